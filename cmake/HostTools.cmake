# The content tools (art, pages, intro texts, charts, tunes, the SID opening,
# icon, embed, and the check that runs them all) run on the build machine. A native build writes them into an
# export file,
#   <build>/vortella-host-tools.cmake
# and a cross build for another target imports them from there with
#   -DVORTELLA_HOST_TOOLS=<native build>/vortella-host-tools.cmake
# so the content steps run the native tools under the same target names.
# The target vortella-host-tools builds them all (the build preset
# host-tools: cmake --build --preset host-tools).
#
# A cross build whose export file is not there yet makes it when configuring:
# it configures the preset host-tools into that file's folder (for the same
# issue, with the same compiler launchers) and builds the tools there. Each
# build of the cross build then brings them up to date first (the target
# vortella_host_tools_current), so the content is never made by stale tools.
set(VORTELLA_HOST_TOOL_TARGETS vortella-artgen vortella-charts vortella-check vortella-embed vortella-icon vortella-introc
    vortella-pagec vortella-sidopening vortella-xmcompose)

# Before the targets are made: a cross build imports the tools.
macro(vortella_import_host_tools)
  if(VORTELLA_HOST_TOOLS)
    if(NOT EXISTS "${VORTELLA_HOST_TOOLS}")
      vortella_make_host_tools()
    endif()
    include(${VORTELLA_HOST_TOOLS})
    foreach(tool IN LISTS VORTELLA_HOST_TOOL_TARGETS)
      if(NOT TARGET ${tool})
        message(FATAL_ERROR "${VORTELLA_HOST_TOOLS} does not provide ${tool}")
      endif()
    endforeach()
  endif()
endmacro()

# After the targets are made: a native build exports them.
macro(vortella_export_host_tools)
  if(NOT VORTELLA_HOST_TOOLS)
    export(TARGETS ${VORTELLA_HOST_TOOL_TARGETS} FILE ${CMAKE_BINARY_DIR}/vortella-host-tools.cmake)
    add_custom_target(vortella-host-tools)
    add_dependencies(vortella-host-tools ${VORTELLA_HOST_TOOL_TARGETS})
  else()
    get_filename_component(vortella_host_dir "${VORTELLA_HOST_TOOLS}" DIRECTORY)
    vortella_host_build_jobs(vortella_host_jobs)
    # A make of its own, not the cross build's job server.
    add_custom_target(vortella_host_tools_current
                      COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS ${CMAKE_COMMAND} --build
                              ${vortella_host_dir} --target vortella-host-tools --parallel ${vortella_host_jobs}
                      COMMENT "The content tools in ${vortella_host_dir}, up to date" VERBATIM)
    vortella_targets_under(vortella_cross_targets ${CMAKE_SOURCE_DIR})
    foreach(target IN LISTS vortella_cross_targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT target STREQUAL "vortella_host_tools_current")
        add_dependencies(${target} vortella_host_tools_current)
      endif()
    endforeach()
  endif()
endmacro()

# The targets of DIR and the folders below it, into VAR.
function(vortella_targets_under var dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vortella_targets_under(below ${subdir})
    list(APPEND targets ${below})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# As many jobs as the edition scripts take: the cores, at most 6.
function(vortella_host_build_jobs var)
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  if(jobs GREATER 6)
    set(jobs 6)
  endif()
  set(${var} ${jobs} PARENT_SCOPE)
endfunction()

# The native build VORTELLA_HOST_TOOLS names, configured with the preset
# host-tools and its tools built. The cross toolchain's settings of
# pkg-config stay out of it.
function(vortella_make_host_tools)
  get_filename_component(dir "${VORTELLA_HOST_TOOLS}" DIRECTORY)
  get_filename_component(name "${VORTELLA_HOST_TOOLS}" NAME)
  if(NOT name STREQUAL "vortella-host-tools.cmake")
    message(FATAL_ERROR "VORTELLA_HOST_TOOLS: no file ${VORTELLA_HOST_TOOLS} (a native build's "
                        "vortella-host-tools.cmake)")
  endif()
  set(args)
  if(DEFINED VORTELLA_ISSUE)
    list(APPEND args "-DVORTELLA_ISSUE=${VORTELLA_ISSUE}")
  endif()
  foreach(language C CXX)
    if(CMAKE_${language}_COMPILER_LAUNCHER)
      list(APPEND args "-DCMAKE_${language}_COMPILER_LAUNCHER=${CMAKE_${language}_COMPILER_LAUNCHER}")
    endif()
  endforeach()
  set(native ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
             --unset=VORTELLA_WINDOWS_PREFIX --unset=VORTELLA_WEB_PREFIX ${CMAKE_COMMAND})
  vortella_host_build_jobs(jobs)
  message(STATUS "No content tools in ${dir} yet: making them (the preset host-tools)")
  execute_process(COMMAND ${native} --preset host-tools -B ${dir} ${args} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(COMMAND ${native} --build ${dir} --target vortella-host-tools --parallel ${jobs}
                    OUTPUT_QUIET RESULT_VARIABLE failed)
  endif()
  if(failed OR NOT EXISTS "${VORTELLA_HOST_TOOLS}")
    message(FATAL_ERROR "The content tools in ${dir} could not be made (above): configure and build them "
                        "with the presets host-tools")
  endif()
endfunction()
