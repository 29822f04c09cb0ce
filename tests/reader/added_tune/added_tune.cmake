# Adds a fifth tune to a scratch copy of the issue folder and builds that
# copy with the build's own tools (the music's project beside this file and
# the page packer):
#   1. with the issue file listing five tunes ("tune NAME"), the music's
#      build composes five modules in the listed order and the embedded
#      content names five tunes;
#   2. a listed tune without its score stops the configure at its line;
#   3. the page packer refuses a tune row past the issue's tunes at the
#      row's line, and a listed tune without its tab, naming the tune;
#   4. the reader started on the five modules plays tune 5 at a click on its
#      tab and shows its title and composer, and the art drawn with the
#      tab's row shows a tab there and changes nothing else (plays_tune.cpp).
#   cmake -DISSUE=issues/NAME -DWORK=DIR -DHOST_TOOLS=FILE -DPAGEC=EXE -DARTGEN=EXE -DPLAYS=EXE
#         -P added_tune.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
set(copy ${WORK}/issue)
set(build ${WORK}/build)
set(magazine ${copy}/magazine.txt)
set(records ${copy}/records.txt)
set(title "Fifth Of The Issue")
set(composer "Quinn")
# The fifth tune's tab, beside the fourth's.
set(tab "439  17  21  15 200 200 255   tune 5 mark 170 60 60")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${ISSUE}/ DESTINATION ${copy})
file(READ ${magazine} magazine_text)
file(READ ${records} records_text)

include(${here}/../scratch_issue.cmake)

# 1. The tune list with a fifth tune (music/five.score, the third tune's
# notes under a title of its own).
set(listed "${magazine_text}tune five\n")
file(WRITE ${magazine} "${listed}")
file(READ ${copy}/music/tune3.score score)
string(REGEX REPLACE "\ntitle [^\n]*" "\ntitle ${title}" score "${score}")
string(REGEX REPLACE "\ncomposer [^\n]*" "\ncomposer ${composer}" score "${score}")
file(WRITE ${copy}/music/five.score "${score}")
set(configure ${CMAKE_COMMAND} -S ${here} -B ${build} -DVORTELLA_ISSUE=${copy} -DVORTELLA_HOST_TOOLS=${HOST_TOOLS})
scratch_run(TRUE "configuring the music's build" ${configure})
scratch_run(TRUE "the music's build of five tunes" ${CMAKE_COMMAND} --build ${build})
set(music ${build}/generated/content/music)
set(modules "")
foreach(n 1 2 3 4 5)
  list(APPEND modules ${music}/tune${n}.xm)
endforeach()
file(READ ${music}/tune5.xm head LIMIT 60)
scratch_expect_report("the fifth module" "${head}" "${title}")
file(READ ${build}/generated/content/blobs.h header)
scratch_expect_report("the embedded content" "${header}" "BlobTunesCount = 5;")
scratch_expect_report("the embedded content" "${header}" "BlobTunes[5] = {BlobTune1, BlobTune2, BlobTune3, BlobTune4, BlobTune5};")

# 2. A tune whose score is not there.
scratch_line_after("${listed}" row)
file(WRITE ${magazine} "${listed}tune missing\n")
scratch_run(FALSE "configuring with a tune without its score" ${configure})
set(out "${scratch_output}")
# (cmake's report may break the line after the place)
scratch_expect_report("a tune without its score" "${out}" "${magazine}:${row}:")
scratch_expect_report("a tune without its score" "${out}" "music/missing.score")

# 3. The record list against the issue's tunes, through the page packer.
file(WRITE ${magazine} "${magazine_text}")
set(packed ${WORK}/pages.bin)
set(packed_list ${WORK}/records.bin)
function(pack expect_ok what)
  scratch_run(${expect_ok} "${what}: the packer" ${PAGEC} --out ${packed} --magazine ${magazine} --ticker
              ${copy}/ticker.txt --records ${records} --records-out ${packed_list} --pages ${copy}/pages)
  set(pack_output "${scratch_output}" PARENT_SCOPE)
endfunction()
scratch_line_after("${records_text}" row)
file(WRITE ${records} "${records_text}${tab}\n")
pack(FALSE "a tab for a fifth tune of four")
scratch_expect_report("a tab for a fifth tune of four" "${pack_output}"
              "${records}:${row}: hotspot 22 plays tune 5, but the issue lists 4 tunes")
string(REGEX REPLACE "\n[ 0-9]+ 200 200 255   tune 4 [^\n]*" "" untabbed "${records_text}")
file(WRITE ${records} "${untabbed}")
scratch_line_after("${untabbed}" last)
math(EXPR last "${last} - 1")
pack(FALSE "a tune without its tab")
scratch_expect_report("a tune without its tab" "${pack_output}" "${records}:${last}: no hotspot plays tune 4 (tune4)")
file(WRITE ${records} "${records_text}")
pack(TRUE "the copy as it is")

# 4. The reader on the five tunes, and the art with the fifth tab.
file(WRITE ${magazine} "${listed}")
file(WRITE ${records} "${records_text}${tab}\n")
pack(TRUE "five tunes and the fifth tab")
file(MAKE_DIRECTORY ${WORK}/art)
scratch_run(TRUE "drawing the art with a fifth tab" ${ARTGEN} ${WORK}/art ${records} ${magazine})
file(WRITE ${records} "${records_text}")
scratch_run(TRUE "the reader on five tunes" ${PLAYS} ${packed} ${packed_list} ${WORK}/art/background.bmp 439 17 21 15
            "${title}" "${composer}" ${modules})
