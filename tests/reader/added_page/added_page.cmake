# Adds a 14th page to a scratch copy of the issue folder and builds that
# copy's content with the build's own tools (the project beside this file):
#   1. the copy as it is builds;
#   2. with the page file and its title but no hotspot, the build stops at
#      the record list's last line: no hotspot opens page 14;
#   3. with one row more in the record list (a tab on the menu art's free
#      left edge) it builds, and the reader started on what it built opens
#      page 14 at a click on the tab (opens_page.cpp);
#   4. with that row on the page view instead, the build stops at the row's
#      line: the menu art has no room there;
#   5. with a label too wide for the tab, the build stops at the row's line.
#   cmake -DISSUE=issues/NAME -DWORK=DIR -DHOST_TOOLS=FILE -DOPENS=EXE -P added_page.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
set(copy ${WORK}/issue)
set(build ${WORK}/build)
set(records ${copy}/records.txt)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${ISSUE}/ DESTINATION ${copy})
file(READ ${records} records_text)

include(${here}/../scratch_issue.cmake)

function(build_content expect_ok what)
  scratch_run(${expect_ok} "${what}: the content build" ${CMAKE_COMMAND} --build ${build})
  set(build_output "${scratch_output}" PARENT_SCOPE)
endfunction()

function(expect_report what report)
  scratch_expect_report("${what}" "${build_output}" "${report}")
endfunction()

scratch_run(TRUE "configuring the content build" ${CMAKE_COMMAND} -S ${here} -B ${build} -DVORTELLA_ISSUE=${copy}
            -DVORTELLA_HOST_TOOLS=${HOST_TOOLS})
build_content(TRUE "the copy as it is")

file(COPY_FILE ${here}/14.txt ${copy}/pages/added.txt)
file(APPEND ${copy}/magazine.txt "page added = Added Page.\n")
build_content(FALSE "page 14 without a hotspot")
scratch_line_after("${records_text}" last)
math(EXPR last "${last} - 1")
expect_report("page 14 without a hotspot" "${records}:${last}: no hotspot opens page 14")

set(x 20)
set(y 90)
set(w 34)
set(h 11)
file(WRITE ${records} "${records_text}${x} ${y} ${w} ${h} 140 140 255   page 14 tab NEW mark 190 60 60\n")
build_content(TRUE "page 14 with its hotspot")
set(generated ${build}/generated/content)
scratch_run(TRUE "the reader on the new content" ${OPENS} ${generated}/pages.bin ${generated}/records.bin
            ${generated}/art/background.bmp ${x} ${y} ${w} ${h} 14 " Page fourteen, added to a copy of the content folder.")

file(WRITE ${records} "${records_text}100 300 34 11 140 140 255   page 14 tab NEW\n")
build_content(FALSE "page 14 on the page view")
scratch_line_after("${records_text}" row)
expect_report("page 14 on the page view" "${records}:${row}: hotspot 22 lies on the page view")

file(WRITE ${records} "${records_text}${x} ${y} ${w} ${h} 140 140 255   page 14 tab ADDITION\n")
build_content(FALSE "a label wider than its tab")
expect_report("a label wider than its tab" "${records}:${row}: \"ADDITION\" is")
