# The app's catalogues: each language of po/LINGUAS compiled, checked, to
# build/locale/LL/LC_MESSAGES/trevlo-squats.mo, where the app run from the
# build folder finds them, and installed to share/locale. The test language
# "xx" (po/pseudo-po.sh) is made from the template beside them and never
# installed.
include(GNUInstallDirs)
find_program(TREVLO_MSGFMT msgfmt REQUIRED)
find_program(TREVLO_XGETTEXT xgettext REQUIRED)

set(TREVLO_LOCALE_DIR "${CMAKE_BINARY_DIR}/locale")
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" linguas_lines ENCODING UTF-8 REGEX "^[^#]")
set(TREVLO_LANGUAGES "")
foreach(line IN LISTS linguas_lines)
  string(REGEX REPLACE "[ \t]+" ";" words "${line}")
  foreach(language IN LISTS words)
    if(NOT language STREQUAL "")
      list(APPEND TREVLO_LANGUAGES "${language}")
    endif()
  endforeach()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS po/LINGUAS)

set(catalogues "")
foreach(language IN LISTS TREVLO_LANGUAGES)
  set(po "${CMAKE_SOURCE_DIR}/po/${language}.po")
  set(mo "${TREVLO_LOCALE_DIR}/${language}/LC_MESSAGES/trevlo-squats.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TREVLO_LOCALE_DIR}/${language}/LC_MESSAGES"
    COMMAND "${TREVLO_MSGFMT}" --check -o "${mo}" "${po}"
    DEPENDS "${po}"
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND catalogues "${mo}")
  install(FILES "${mo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/locale/${language}/LC_MESSAGES")
endforeach()

set(TREVLO_TEST_MO "${TREVLO_LOCALE_DIR}/xx/LC_MESSAGES/trevlo-squats.mo")
add_custom_command(OUTPUT "${TREVLO_TEST_MO}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TREVLO_LOCALE_DIR}/xx/LC_MESSAGES"
  COMMAND bash "${CMAKE_SOURCE_DIR}/po/pseudo-po.sh" "${CMAKE_SOURCE_DIR}/po/trevlo-squats.pot"
          "${CMAKE_BINARY_DIR}/po/xx.po"
  COMMAND "${TREVLO_MSGFMT}" --check -o "${TREVLO_TEST_MO}" "${CMAKE_BINARY_DIR}/po/xx.po"
  DEPENDS "${CMAKE_SOURCE_DIR}/po/trevlo-squats.pot" "${CMAKE_SOURCE_DIR}/po/pseudo-po.sh"
  COMMENT "Making the test language xx")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/po")
add_custom_target(trevlo_catalogues ALL DEPENDS ${catalogues} "${TREVLO_TEST_MO}")
