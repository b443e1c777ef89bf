# cmake -DLIST=build/installed-files.txt -P cmake/uninstall.cmake
# Removes the files the last `cmake --install` of this build listed (what it
# put in its prefix), then the folders it leaves empty under that prefix.
# What a Debian package installed is not in that list and stays.
if(NOT EXISTS "${LIST}")
  message(FATAL_ERROR "Nothing to remove: ${LIST} does not exist (no `cmake --install` from this build).")
endif()
file(STRINGS "${LIST}" files)
set(folders "")
foreach(file IN LISTS files)
  if(file STREQUAL "")
    continue()
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()
# Folders emptied by the removal, deepest first, up to (not including) the
# share, bin and man folders that others use too.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  while(IS_DIRECTORY "${folder}" AND NOT folder MATCHES "/(bin|share|man|applications|metainfo|doc|man1|apps|icons)$")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    message(STATUS "Removing the empty folder: ${folder}")
    # Empty, as just seen.
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
file(REMOVE "${LIST}")
