# Run last when installing: writes the list of what this install put in its
# prefix to TREVLO_INSTALLED_LIST, for the uninstall target. A staging
# install (into DESTDIR, or cpack's folder) leaves the list as it was.
if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
  set(listed "${CMAKE_INSTALL_MANIFEST_FILES}")
  list(REMOVE_DUPLICATES listed)
  list(JOIN listed "\n" text)
  file(WRITE "${TREVLO_INSTALLED_LIST}" "${text}\n")
endif()
