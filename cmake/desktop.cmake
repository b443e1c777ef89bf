# The desktop front end: an SDL2 window, SDL2_ttf texts and SDL2_image PNG
# screenshots, over the shared art in frontend/art (plain C++).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)

set(TREVLO_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf, used when fontconfig finds none")

add_library(trevlo_art STATIC frontend/art/art.cpp)
target_include_directories(trevlo_art PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(trevlo_art PRIVATE ${TREVLO_WARNINGS})

file(GLOB TREVLO_DESKTOP_SOURCES CONFIGURE_DEPENDS
  frontend/desktop.cpp frontend/desktop/*.cpp platform/sdl/*.cpp)
add_library(trevlo_desktop STATIC ${TREVLO_DESKTOP_SOURCES})
target_link_libraries(trevlo_desktop PUBLIC trevlo_driver trevlo_art
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
target_compile_definitions(trevlo_desktop PRIVATE TREVLO_FONT_DIR="${TREVLO_FONT_DIR}")
target_compile_options(trevlo_desktop PRIVATE ${TREVLO_WARNINGS})

# The front-end tests also check the renderer, the window and the art.
function(trevlo_link_desktop_tests)
  if(TARGET test_frontend)
    target_link_libraries(test_frontend PRIVATE trevlo_desktop)
    # The window test closes the window as a window manager would, through Xlib.
    find_package(X11)
    if(X11_FOUND)
      target_link_libraries(test_frontend PRIVATE X11::X11)
      target_compile_definitions(test_frontend PRIVATE TREVLO_TEST_X11)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL trevlo_link_desktop_tests)
