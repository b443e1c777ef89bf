# The desktop front end: an SDL2 window, SDL2_ttf texts and SDL2_image PNG
# screenshots, over the shared art in frontend/art (trevlo_art). It knows
# nothing of the headless driver: the executable links both, and hands the
# driver the desktop's PNG writers (frontend/shared/png_writers.h).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
# The app's face is found through fontconfig's library, not a program run before the window.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The bidirectional algorithm and the Unicode line-breaking rules, for the
# languages of scripts of their own (the browser has its own of both).
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
# The X server's resources (Xft.dpi), which SDL does not read.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# The session bus (sd-bus), for the desktop's appearance from the settings portal.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)

set(TREVLO_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf, used when fontconfig finds none")

file(GLOB TREVLO_DESKTOP_SOURCES CONFIGURE_DEPENDS
  frontend/desktop/*.cpp platform/sdl/*.cpp platform/linux/*.cpp)
add_library(trevlo_desktop STATIC ${TREVLO_DESKTOP_SOURCES})
target_link_libraries(trevlo_desktop PUBLIC trevlo_frontend
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image PkgConfig::FONTCONFIG PkgConfig::X11 PkgConfig::SYSTEMD
  PkgConfig::FRIBIDI PkgConfig::UNIBREAK)
target_compile_definitions(trevlo_desktop PRIVATE TREVLO_FONT_DIR="${TREVLO_FONT_DIR}")
target_compile_options(trevlo_desktop PRIVATE ${TREVLO_WARNINGS})
