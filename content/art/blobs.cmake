# The magazine's pictures and fonts, drawn by vortella-artgen at build time
# from its own sources (tools/artgen) and the DejaVu outline fonts. The
# hotspots of the record list place and choose the menu's entries, tabs and
# arrows on the background; the entries' titles are the magazine's page titles.
set(art_dir ${VORTELLA_GENERATED}/content/art)
file(MAKE_DIRECTORY ${art_dir})
set(art_files background.bmp font_sheet.bin font_palette.bin intro_font.bin intro_font_palette.bin logo.bin
    logo_palette.bin)
list(TRANSFORM art_files PREPEND ${art_dir}/ OUTPUT_VARIABLE art_outputs)
vortella_issue_inputs(art_inputs records.txt magazine.txt)
add_custom_command(
  OUTPUT ${art_outputs}
  COMMAND vortella-artgen ${art_dir} ${art_inputs}
  DEPENDS ${VORTELLA_ISSUE_CHECKED} vortella-artgen ${art_inputs_DEPENDS}
  COMMENT "Drawing the magazine's art"
  VERBATIM)
add_custom_target(vortella_art DEPENDS ${art_outputs})
add_dependencies(vortella_art vortella_issue_stamps)
vortella_blob(BlobBackground ${art_dir}/background.bmp DEPENDS ${art_outputs})
vortella_blob(BlobFontSheet ${art_dir}/font_sheet.bin DEPENDS ${art_outputs})
vortella_blob(BlobFontPalette ${art_dir}/font_palette.bin DEPENDS ${art_outputs})
vortella_blob(BlobIntroFont ${art_dir}/intro_font.bin DEPENDS ${art_outputs})
vortella_blob(BlobIntroFontPalette ${art_dir}/intro_font_palette.bin DEPENDS ${art_outputs})
vortella_blob(BlobLogo ${art_dir}/logo.bin DEPENDS ${art_outputs})
vortella_blob(BlobLogoPalette ${art_dir}/logo_palette.bin DEPENDS ${art_outputs})
