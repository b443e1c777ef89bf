# Installing the desktop app as Linux apps are installed, and its Debian
# package: `cmake --install build [--prefix DIR]`, `cpack -G DEB` in build/.
include(GNUInstallDirs)

set(TREVLO_HOMEPAGE_URL "https://www.morvane.com" CACHE STRING "The app's home page, named by its metainfo and package")
set(TREVLO_SCREENSHOTS_URL "https://www.morvane.com/trevlo-squats/screenshots" CACHE STRING
    "Where docs/shots/*.png are published, for the screenshots of the metainfo")
set(TREVLO_PACKAGE_MAINTAINER "Morvane <packages@morvane.com>" CACHE STRING
    "The Maintainer of the Debian package, \"Name <address>\"")
# A build folder configured before the maintainer had an address takes the new default.
if(TREVLO_PACKAGE_MAINTAINER STREQUAL "Morvane")
  set(TREVLO_PACKAGE_MAINTAINER "Morvane <packages@morvane.com>" CACHE STRING
      "The Maintainer of the Debian package, \"Name <address>\"" FORCE)
endif()
if(NOT TREVLO_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "TREVLO_PACKAGE_MAINTAINER is \"${TREVLO_PACKAGE_MAINTAINER}\"; "
                      "a Debian Maintainer is written \"Name <address>\", such as \"Morvane <packages@morvane.com>\"")
endif()

# The app's id on the desktop is the one the window gives itself.
file(STRINGS "${CMAKE_SOURCE_DIR}/platform/linux/app_id.h" app_id_line REGEX "linux_app_id = \"[^\"]+\"")
if(NOT app_id_line MATCHES "linux_app_id = \"([^\"]+)\"")
  message(FATAL_ERROR "platform/linux/app_id.h names no linux_app_id")
endif()
set(TREVLO_APP_ID "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS platform/linux/app_id.h)

target_compile_definitions(trevlo-squats PRIVATE TREVLO_VERSION="${PROJECT_VERSION}")
install(TARGETS trevlo-squats RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Icons in the hicolor sizes, drawn by the app's art as the window's icon is.
set(TREVLO_ICON_SIZES 16 24 32 48 64 128 256 512)
# trevlo-make-icons is the browser build's icon tool (web/CMakeLists.txt).
set(icon_dir "${CMAKE_BINARY_DIR}/dist/icons/hicolor")
set(icon_files "")
foreach(size IN LISTS TREVLO_ICON_SIZES)
  list(APPEND icon_files "${icon_dir}/${size}x${size}/apps/${TREVLO_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND trevlo-make-icons --hicolor "${icon_dir}" "${TREVLO_APP_ID}" ${TREVLO_ICON_SIZES}
  DEPENDS trevlo-make-icons
  COMMENT "Drawing the desktop icons")

# The package's changelog, compressed as Debian keeps it (a native package's changelog.gz).
configure_file(dist/linux/changelog.in "${CMAKE_BINARY_DIR}/dist/changelog" @ONLY)
# The man page, compressed as Debian keeps them.
configure_file(dist/linux/trevlo-squats.1.in "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1" @ONLY)
find_program(TREVLO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1.gz"
  COMMAND "${TREVLO_GZIP}" -9nf --keep "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1"
  DEPENDS "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1"
  COMMENT "Compressing the man page")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/dist/changelog.gz"
  COMMAND "${TREVLO_GZIP}" -9nf --keep "${CMAKE_BINARY_DIR}/dist/changelog"
  DEPENDS "${CMAKE_BINARY_DIR}/dist/changelog"
  COMMENT "Compressing the changelog")
add_custom_target(trevlo_desktop_files ALL
  DEPENDS ${icon_files} "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1.gz" "${CMAKE_BINARY_DIR}/dist/changelog.gz")

configure_file(dist/linux/app.metainfo.xml.in "${CMAKE_BINARY_DIR}/dist/${TREVLO_APP_ID}.metainfo.xml" @ONLY)
install(DIRECTORY "${icon_dir}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES "${CMAKE_BINARY_DIR}/dist/${TREVLO_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_BINARY_DIR}/dist/trevlo-squats.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES dist/linux/copyright "${CMAKE_BINARY_DIR}/dist/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trevlo-squats)

# The desktop entry starts the binary by its full path, so that a launcher
# finds it outside PATH too.
install(CODE "
  set(TREVLO_APP_ID \"${TREVLO_APP_ID}\")
  set(TREVLO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TREVLO_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(TREVLO_ENTRY_TEMPLATE \"${CMAKE_SOURCE_DIR}/dist/linux/app.desktop.in\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/desktop_entry.cmake\")
")

# What `cmake --install` put in its prefix, kept apart from the install
# manifest that cpack's staging overwrites: the `uninstall` target removes
# exactly these files. A staging install (cpack's, or one into DESTDIR) leaves
# the list as it was.
set(TREVLO_INSTALLED_LIST "${CMAKE_BINARY_DIR}/installed-files.txt")
install(CODE "
  set(TREVLO_INSTALLED_LIST \"${TREVLO_INSTALLED_LIST}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/record_installed.cmake\")
")
add_custom_target(uninstall
  COMMAND "${CMAKE_COMMAND}" -DLIST=${TREVLO_INSTALLED_LIST} -P "${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake"
  COMMENT "Removing what cmake --install put in its prefix")

# The Debian package: its library dependencies come from dpkg-shlibdeps; the
# fonts are needed to start at all, notify-send only to show reminders
# outside the window.
set(CPACK_PACKAGE_NAME trevlo-squats)
set(CPACK_PACKAGE_VENDOR "Morvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "squat-training programme of eight levels")
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Trevlo Squats coaches you through a squat programme of eight levels, each"
  "of three training days of five sets with counted rests. After every day"
  "your answer (too hard, just right, too easy) moves the programme back,"
  "keeps it or moves it on. It keeps a lifetime total and a log of the days"
  "trained, and reminds you two days after each training day.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TREVLO_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${TREVLO_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Arabic and Devanagari faces are small and in one package; the CJK faces
# are large and only recommended: without them Chinese and Japanese speak English.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libnotify-bin, fonts-noto-cjk")
# spd-say, for --voice.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
include(CPack)

# Installs into a temporary folder and builds the package, then checks both.
if(TREVLO_BUILD_TESTS AND NOT TREVLO_SANITIZE)
  add_test(NAME install_check
           COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/check_install.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}")
  trevlo_test_environment()
endif()
