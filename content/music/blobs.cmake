# The music: the tunes the issue file lists ("tune NAME" lines, in their
# order: music/NAME.score), composed by vortella-xmcompose into XM modules
# tune1.xm, tune2.xm, ... by their place; and the intro's PSID tune
# assembled with acme from its 6502 source there. The program learns the
# tunes from <content/blobs.h>: BlobTunes (or BlobTuneScores, when it
# composes them itself), with their count.
set(music_out ${VORTELLA_GENERATED}/content/music)
file(MAKE_DIRECTORY ${music_out})
set(magazine ${VORTELLA_ISSUE_DIR}/magazine.txt)
# The list is read here, so an edit of the file configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${magazine})
file(READ ${magazine} magazine_text)
set(tune_names "")
set(line_no 0)
while(NOT magazine_text STREQUAL "")
  string(FIND "${magazine_text}" "\n" nl)
  if(nl EQUAL -1)
    set(line "${magazine_text}")
    set(magazine_text "")
  else()
    string(SUBSTRING "${magazine_text}" 0 ${nl} line)
    math(EXPR nl "${nl} + 1")
    string(SUBSTRING "${magazine_text}" ${nl} -1 magazine_text)
  endif()
  math(EXPR line_no "${line_no} + 1")
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line MATCHES "^tune ([a-z0-9-]+)$")
    set(name ${CMAKE_MATCH_1})
    if(NOT EXISTS ${VORTELLA_ISSUE_DIR}/music/${name}.score)
      message(FATAL_ERROR "${magazine}:${line_no}: tune ${name}: the issue has no music/${name}.score")
    endif()
    list(APPEND tune_names ${name})
  endif()
endwhile()
if(NOT tune_names)
  message(FATAL_ERROR "${magazine}:${line_no}: the issue lists no tune (\"tune NAME\": music/NAME.score)")
endif()

# The list as the build took it, one name a line (tune n's score is
# music/NAME.score of the n-th line), for the checks that compose the scores
# again beside the build's modules.
list(JOIN tune_names "\n" tune_list)
file(CONFIGURE OUTPUT ${music_out}/tunes.txt CONTENT "${tune_list}\n")

set(tune_blobs "")
set(n 0)
foreach(name IN LISTS tune_names)
  math(EXPR n "${n} + 1")
  vortella_issue_inputs(score music/${name}.score)
  add_custom_command(
    OUTPUT ${music_out}/tune${n}.xm
    COMMAND vortella-xmcompose ${score} ${music_out}/tune${n}.xm
    DEPENDS ${VORTELLA_ISSUE_CHECKED} vortella-xmcompose ${score_DEPENDS}
    COMMENT "Composing tune ${n} (${name})"
    VERBATIM)
  # A program that composes its tunes carries the score; the module made here
  # checks it all the same.
  if(VORTELLA_COMPOSE_TUNES)
    vortella_blob(BlobTuneScore${n} ${score} DEPENDS ${score_DEPENDS} ${music_out}/tune${n}.xm)
    list(APPEND tune_blobs BlobTuneScore${n})
  else()
    vortella_blob(BlobTune${n} ${music_out}/tune${n}.xm DEPENDS ${music_out}/tune${n}.xm)
    list(APPEND tune_blobs BlobTune${n})
  endif()
endforeach()
if(VORTELLA_COMPOSE_TUNES)
  vortella_blob_table(BlobTuneScores ${tune_blobs})
else()
  vortella_blob_table(BlobTunes ${tune_blobs})
endif()

find_program(ACME acme REQUIRED)
vortella_issue_inputs(sid_source music/intro_sid.asm)
add_custom_command(
  OUTPUT ${music_out}/intro.sid
  COMMAND ${ACME} -f plain -o ${music_out}/intro.sid ${sid_source}
  DEPENDS ${VORTELLA_ISSUE_CHECKED} ${sid_source_DEPENDS}
  COMMENT "Assembling the intro tune"
  VERBATIM)
vortella_blob(BlobIntroSid ${music_out}/intro.sid DEPENDS ${music_out}/intro.sid)

# The intro song's first 1.5 s rendered ahead of time by the player's own
# emulation: the player plays it while it builds its tables at start-up. An
# emulation that plays no openings (libsidplay2's) gets an empty one, 130 kB
# less in its program.
if(VORTELLA_SID STREQUAL "sidplayfp")
  add_custom_command(
    OUTPUT ${music_out}/intro.opening
    COMMAND vortella-sidopening ${music_out}/intro.sid 2 1.5 ${music_out}/intro.opening
    DEPENDS vortella-sidopening ${music_out}/intro.sid
    COMMENT "Rendering the intro song's opening"
    VERBATIM)
else()
  file(CONFIGURE OUTPUT ${music_out}/intro.opening CONTENT "")
endif()
vortella_blob(BlobIntroOpening ${music_out}/intro.opening DEPENDS ${music_out}/intro.opening)
