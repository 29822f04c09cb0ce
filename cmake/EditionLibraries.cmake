# The prefix of the static libraries an edition links, for the editions'
# toolchain files (cmake/mingw-w64.cmake, cmake/emscripten.cmake):
#   vortella_edition_libraries(EDITION NAME)
# NAME is the variable that holds the prefix the build was given
# (VORTELLA_PREFIX, through the presets): taken as it is. When it is empty,
# scripts/build-libs.sh EDITION finds the prefix under the cache
# (~/.cache/vortella, or $VORTELLA_CACHE), named by the libraries' versions,
# and builds into it what it lacks; its failure stops the configure. The
# prefix goes into the environment variable NAME, where try_compile's inner
# projects, which read the toolchain file again, find it (and take it).
#
# A build folder configured before against another prefix forgets what it
# found there (each cached value that names the old prefix, and pkg-config's
# record of its checks), so the libraries are looked up in the new one.
set(vortella_edition_libraries_root "${CMAKE_CURRENT_LIST_DIR}/..")

function(vortella_edition_libraries edition name)
  if(NOT ${name} AND NOT "$ENV{${name}}" STREQUAL "")
    return()
  endif()
  if(${name})
    set(prefix "${${name}}")
  else()
    message(STATUS "The ${edition} edition's libraries (scripts/build-libs.sh ${edition})")
    execute_process(COMMAND bash "${vortella_edition_libraries_root}/scripts/build-libs.sh" ${edition}
                    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed OR NOT IS_DIRECTORY "${prefix}")
      message(FATAL_ERROR "scripts/build-libs.sh ${edition} made no prefix of the libraries (above); "
                          "or set VORTELLA_PREFIX to one")
    endif()
    message(STATUS "The ${edition} edition's libraries: ${prefix}")
  endif()
  if(DEFINED CACHE{VORTELLA_LIBRARIES_PREFIX} AND NOT VORTELLA_LIBRARIES_PREFIX STREQUAL prefix)
    message(STATUS "The libraries were found in ${VORTELLA_LIBRARIES_PREFIX} before: looking them up again")
    get_cmake_property(names CACHE_VARIABLES)
    foreach(name IN LISTS names)
      get_property(value CACHE ${name} PROPERTY VALUE)
      string(FIND "${value}" "${VORTELLA_LIBRARIES_PREFIX}" at)
      if(name MATCHES "^__pkg_config_checked_" OR (NOT at EQUAL -1 AND NOT name STREQUAL "VORTELLA_LIBRARIES_PREFIX"))
        unset(${name} CACHE)
      endif()
    endforeach()
  endif()
  set(VORTELLA_LIBRARIES_PREFIX "${prefix}" CACHE INTERNAL "The prefix the edition's libraries were found in")
  set(ENV{${name}} "${prefix}")
endfunction()
