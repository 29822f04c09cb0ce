# The intro's texts, checked and packed by vortella-introc: twelve texts (the
# normal set's lines 1..5 and scroller, then the alternate set's), each ended
# by a line feed.
set(intro_texts_bin ${VORTELLA_GENERATED}/content/intro_texts.bin)
file(MAKE_DIRECTORY ${VORTELLA_GENERATED}/content)
vortella_issue_inputs(intro_text intro.txt)
vortella_issue_inputs(intro_values magazine.txt)
add_custom_command(
  OUTPUT ${intro_texts_bin}
  COMMAND vortella-introc ${intro_text} ${intro_texts_bin}
  DEPENDS ${VORTELLA_ISSUE_CHECKED} vortella-introc ${intro_text_DEPENDS} ${intro_values_DEPENDS}
  COMMENT "Checking the intro texts"
  VERBATIM)
vortella_blob(BlobIntroTexts ${intro_texts_bin} DEPENDS ${intro_texts_bin})
