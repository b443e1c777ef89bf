# Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on (fortified functions, stack protector and clash
# protection, control-flow protection, read-only relocations bound at
# start), for the optimised builds of this machine. Its optimisation and
# debugging choices stay the build type's.
option(TREVLO_HARDENING "Build with Debian's hardening flags from dpkg-buildflags" ON)
find_program(TREVLO_DPKG_BUILDFLAGS dpkg-buildflags)
if(TREVLO_HARDENING AND TREVLO_DPKG_BUILDFLAGS AND NOT TREVLO_SANITIZE AND NOT EMSCRIPTEN
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${TREVLO_DPKG_BUILDFLAGS}" --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      set(flags "")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*)$")
    set(TREVLO_HARDENING_${kind} ${flags})
  endforeach()
  add_compile_options(${TREVLO_HARDENING_CPPFLAGS} ${TREVLO_HARDENING_CXXFLAGS})
  add_link_options(${TREVLO_HARDENING_LDFLAGS})
endif()
