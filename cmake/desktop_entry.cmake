# Run when installing: writes the desktop entry, whose Exec is the installed
# binary's full path, known only now (--prefix). Needs TREVLO_APP_ID,
# TREVLO_BINDIR, TREVLO_DATADIR and TREVLO_ENTRY_TEMPLATE.
set(binary "${CMAKE_INSTALL_PREFIX}/${TREVLO_BINDIR}/trevlo-squats")
set(TREVLO_INSTALLED_BINARY "${binary}")
# A path with other characters is quoted, then escaped as a string value.
if(binary MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${binary}")
  string(REPLACE "\\" "\\\\" TREVLO_INSTALLED_BINARY "\"${quoted}\"")
endif()
string(REPLACE "%" "%%" TREVLO_INSTALLED_BINARY "${TREVLO_INSTALLED_BINARY}")

file(READ "${TREVLO_ENTRY_TEMPLATE}" template)
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TREVLO_DATADIR}/applications/${TREVLO_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
file(CONFIGURE OUTPUT "${entry}" CONTENT "${template}" @ONLY)
file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
