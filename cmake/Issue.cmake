# The issue a build makes: a folder of content only (issues/NAME: its
# magazine.txt, pages, record list, intro texts, ticker, charts data and
# scores), named by VORTELLA_ISSUE, the shipped issue unless another is named.
#
# A build step that reads the issue depends on its files through
# vortella_issue_inputs, which gives each file with a stamp of its own: the
# stamps hold each file's path and SHA-256 and are rewritten, by a step that
# runs with every build, only when those change. So an edit rebuilds what
# reads the file even when the file's time does not move forward (a folder
# swapped for an older copy, a file restored from an archive, another issue
# named), and nothing else is rebuilt.
get_filename_component(vortella_shipped_dir "${CMAKE_CURRENT_LIST_DIR}/../issues/2026-12" ABSOLUTE)
set(VORTELLA_ISSUE "${vortella_shipped_dir}" CACHE PATH
    "The issue folder the build makes (issues/NAME; a relative path is taken from the source folder)")
get_filename_component(VORTELLA_ISSUE_DIR "${VORTELLA_ISSUE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_LIST_DIR}/..")
if(NOT IS_DIRECTORY "${VORTELLA_ISSUE_DIR}")
  message(FATAL_ERROR "VORTELLA_ISSUE: ${VORTELLA_ISSUE_DIR} is not a folder (an issue is a folder: issues/NAME)")
endif()
if(NOT EXISTS "${VORTELLA_ISSUE_DIR}/magazine.txt")
  message(FATAL_ERROR "${VORTELLA_ISSUE_DIR}/magazine.txt:0: the issue folder has no magazine.txt "
                      "(the issue's titles; copy one from issues/ to start)")
endif()
get_filename_component(VORTELLA_ISSUE_NAME "${VORTELLA_ISSUE_DIR}" NAME)
# Whether the build makes the shipped issue: its own checks (label shipped,
# and the tests that skip themselves on another issue) judge its content.
if(VORTELLA_ISSUE_DIR STREQUAL vortella_shipped_dir)
  set(VORTELLA_ISSUE_SHIPPED 1)
else()
  set(VORTELLA_ISSUE_SHIPPED 0)
endif()
# Which folder this build makes, for the scripts that read the issue beside
# a build (its seeds for the fuzzer, its scores for the browser checks).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/issue-folder.txt CONTENT "${VORTELLA_ISSUE_DIR}\n")

set(VORTELLA_ISSUE_STAMPS ${CMAKE_BINARY_DIR}/generated/issue-stamps)
# Every file of the folder, seen again at each build (a file added or taken
# away reconfigures).
file(GLOB_RECURSE vortella_issue_files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${VORTELLA_ISSUE_DIR}"
     "${VORTELLA_ISSUE_DIR}/*")
list(SORT vortella_issue_files)
set(vortella_issue_stamp_files "")
foreach(f IN LISTS vortella_issue_files)
  list(APPEND vortella_issue_stamp_files ${VORTELLA_ISSUE_STAMPS}/${f}.stamp)
endforeach()
if(NOT TARGET vortella_issue_stamps)
  add_custom_target(
    vortella_issue_stamps
    COMMAND ${CMAKE_COMMAND} -DISSUE=${VORTELLA_ISSUE_DIR} -DOUT=${VORTELLA_ISSUE_STAMPS}
            -P ${CMAKE_CURRENT_LIST_DIR}/IssueStamps.cmake
    BYPRODUCTS ${vortella_issue_stamp_files}
    COMMENT "Looking for changes in the issue ${VORTELLA_ISSUE_NAME}"
    VERBATIM)
endif()
# Write the stamps once at configure time too, so that every stamp a step
# depends on exists before the first build's steps are planned.
execute_process(COMMAND ${CMAKE_COMMAND} -DISSUE=${VORTELLA_ISSUE_DIR} -DOUT=${VORTELLA_ISSUE_STAMPS}
                        -P ${CMAKE_CURRENT_LIST_DIR}/IssueStamps.cmake COMMAND_ERROR_IS_FATAL ANY)

# The issue's files RELATIVE... as absolute paths into ${var}, and into
# ${var}_DEPENDS the same with their stamps, for a step's DEPENDS.
function(vortella_issue_inputs var)
  set(paths "")
  set(depends "")
  foreach(rel IN LISTS ARGN)
    list(APPEND paths ${VORTELLA_ISSUE_DIR}/${rel})
    list(APPEND depends ${VORTELLA_ISSUE_DIR}/${rel} ${VORTELLA_ISSUE_STAMPS}/${rel}.stamp)
  endforeach()
  set(${var} ${paths} PARENT_SCOPE)
  set(${var}_DEPENDS ${depends} PARENT_SCOPE)
endfunction()
