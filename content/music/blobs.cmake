# The music: four XM modules composed by vortella-xmcompose from the issue's
# scores (music/ in the issue folder), and the intro's PSID tune assembled
# with acme from its 6502 source there.
set(music_out ${VORTELLA_GENERATED}/content/music)
file(MAKE_DIRECTORY ${music_out})
foreach(n 1 2 3 4)
  vortella_issue_inputs(score music/tune${n}.score)
  add_custom_command(
    OUTPUT ${music_out}/tune${n}.xm
    COMMAND vortella-xmcompose ${score} ${music_out}/tune${n}.xm
    DEPENDS vortella-xmcompose ${score_DEPENDS}
    COMMENT "Composing tune ${n}"
    VERBATIM)
  # A program that composes its tunes carries the score; the module made here
  # checks it all the same.
  if(VORTELLA_COMPOSE_TUNES)
    vortella_blob(BlobTuneScore${n} ${score} DEPENDS ${score_DEPENDS} ${music_out}/tune${n}.xm)
  else()
    vortella_blob(BlobTune${n} ${music_out}/tune${n}.xm DEPENDS ${music_out}/tune${n}.xm)
  endif()
endforeach()

find_program(ACME acme REQUIRED)
vortella_issue_inputs(sid_source music/intro_sid.asm)
add_custom_command(
  OUTPUT ${music_out}/intro.sid
  COMMAND ${ACME} -f plain -o ${music_out}/intro.sid ${sid_source}
  DEPENDS ${sid_source_DEPENDS}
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
