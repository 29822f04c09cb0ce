# The pages, the ticker pieces and the titles, checked and packed by
# vortella-pagec into one blob (see content/pages/README.md); with them the
# record list (the pointer sprites and the hotspots, the issue's
# records.txt), whose hotspots are checked against the pages and packed into
# a blob of its own.
set(pages_bin ${VORTELLA_GENERATED}/content/pages.bin)
set(records_bin ${VORTELLA_GENERATED}/content/records.bin)
file(MAKE_DIRECTORY ${VORTELLA_GENERATED}/content)
# The pages are the files 01.txt, 02.txt, ... of the issue's pages/ folder,
# the n-th page the n-th file; a new file is seen by the next build.
file(GLOB page_names CONFIGURE_DEPENDS RELATIVE ${VORTELLA_ISSUE_DIR}/pages ${VORTELLA_ISSUE_DIR}/pages/*.txt)
list(SORT page_names)
set(page_number 0)
set(page_inputs "")
foreach(name IN LISTS page_names)
  math(EXPR page_number "${page_number} + 1")
  if(page_number LESS 10)
    set(expected 0${page_number}.txt)
  else()
    set(expected ${page_number}.txt)
  endif()
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "${VORTELLA_ISSUE_DIR}/pages/${name}:0: the pages are 01.txt, 02.txt, ... with no gap; "
                        "page ${page_number} would be ${expected}")
  endif()
  list(APPEND page_inputs pages/${name})
endforeach()
if(page_number EQUAL 0)
  message(FATAL_ERROR "${VORTELLA_ISSUE_DIR}/pages/01.txt:0: the issue has no pages")
endif()
vortella_issue_inputs(page_files ${page_inputs})
vortella_issue_inputs(magazine_file magazine.txt)
vortella_issue_inputs(ticker_file ticker.txt)
vortella_issue_inputs(records_file records.txt)
# The issue as text, from the same run: beside the blob, for the site, the
# Windows zip and the install's documentation.
set(VORTELLA_ISSUE_HTML ${VORTELLA_GENERATED}/content/issue.html CACHE INTERNAL "")
set(VORTELLA_ISSUE_TEXT ${VORTELLA_GENERATED}/content/issue.txt CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${pages_bin} ${records_bin} ${VORTELLA_ISSUE_HTML} ${VORTELLA_ISSUE_TEXT}
  COMMAND vortella-pagec --out ${pages_bin} --magazine ${magazine_file} --ticker ${ticker_file}
          --records ${records_file} --records-out ${records_bin}
          --html ${VORTELLA_ISSUE_HTML} --text ${VORTELLA_ISSUE_TEXT} ${page_files}
  DEPENDS vortella-pagec ${page_files_DEPENDS} ${magazine_file_DEPENDS} ${ticker_file_DEPENDS}
          ${records_file_DEPENDS}
  COMMENT "Checking and packing the pages and the hotspots"
  VERBATIM)
vortella_blob(BlobPages ${pages_bin} DEPENDS ${pages_bin})
vortella_blob(BlobRecords ${records_bin} DEPENDS ${records_bin})
