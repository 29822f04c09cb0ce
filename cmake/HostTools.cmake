# The content tools (art, pages, intro texts, charts, tunes, the SID opening,
# icon, embed, and the check that runs them all) run on the build machine. A native build writes them into an
# export file,
#   <build>/vortella-host-tools.cmake
# and a cross build for another target imports them from there with
#   -DVORTELLA_HOST_TOOLS=<native build>/vortella-host-tools.cmake
# so the content steps run the native tools under the same target names.
# The target vortella-host-tools builds them all (the build preset
# host-tools: cmake --build --preset host-tools).
set(VORTELLA_HOST_TOOL_TARGETS vortella-artgen vortella-charts vortella-check vortella-embed vortella-icon vortella-introc
    vortella-pagec vortella-sidopening vortella-xmcompose)

# Before the targets are made: a cross build imports the tools.
macro(vortella_import_host_tools)
  if(VORTELLA_HOST_TOOLS)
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
  endif()
endmacro()
