# The pages, the ticker pieces and the titles, checked and packed by
# vortella-pagec into one blob (see content/pages/README.md).
set(pages_bin ${VORTELLA_GENERATED}/content/pages.bin)
file(MAKE_DIRECTORY ${VORTELLA_GENERATED}/content)
set(page_files "")
foreach(n 01 02 03 04 05 06 07 08 09 10 11 12 13)
  list(APPEND page_files ${CMAKE_CURRENT_LIST_DIR}/${n}.txt)
endforeach()
set(magazine_file ${CMAKE_CURRENT_LIST_DIR}/../magazine.txt)
set(ticker_file ${CMAKE_CURRENT_LIST_DIR}/../ticker.txt)
# The issue as text, from the same run: beside the blob, for the site, the
# Windows zip and the install's documentation.
set(VORTELLA_ISSUE_HTML ${VORTELLA_GENERATED}/content/issue.html CACHE INTERNAL "")
set(VORTELLA_ISSUE_TEXT ${VORTELLA_GENERATED}/content/issue.txt CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${pages_bin} ${VORTELLA_ISSUE_HTML} ${VORTELLA_ISSUE_TEXT}
  COMMAND vortella-pagec --out ${pages_bin} --magazine ${magazine_file} --ticker ${ticker_file}
          --html ${VORTELLA_ISSUE_HTML} --text ${VORTELLA_ISSUE_TEXT} ${page_files}
  DEPENDS vortella-pagec ${page_files} ${magazine_file} ${ticker_file}
  COMMENT "Checking and packing the pages"
  VERBATIM)
vortella_blob(BlobPages ${pages_bin} DEPENDS ${pages_bin})
