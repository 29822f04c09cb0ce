# The pages, the ticker pieces and the titles, checked and packed by
# vortella-pagec into one blob (see content/pages/README.md); with them the
# record list (the pointer sprites and the hotspots, content/records), whose
# hotspots are checked against the pages and packed into a blob of its own.
set(pages_bin ${VORTELLA_GENERATED}/content/pages.bin)
set(records_bin ${VORTELLA_GENERATED}/content/records.bin)
file(MAKE_DIRECTORY ${VORTELLA_GENERATED}/content)
# The pages are the files 01.txt, 02.txt, ... here, the n-th page the n-th
# file; a new file is seen by the next build.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
list(SORT page_files)
set(page_number 0)
foreach(page IN LISTS page_files)
  math(EXPR page_number "${page_number} + 1")
  if(page_number LESS 10)
    set(expected 0${page_number}.txt)
  else()
    set(expected ${page_number}.txt)
  endif()
  get_filename_component(name ${page} NAME)
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "${page}:0: the pages are 01.txt, 02.txt, ... with no gap; "
                        "page ${page_number} would be ${expected}")
  endif()
endforeach()
if(page_number EQUAL 0)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_DIR}/01.txt:0: the issue has no pages")
endif()
get_filename_component(content_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(magazine_file ${content_dir}/magazine.txt)
set(ticker_file ${content_dir}/ticker.txt)
set(records_file ${content_dir}/records/records.txt)
# The issue as text, from the same run: beside the blob, for the site, the
# Windows zip and the install's documentation.
set(VORTELLA_ISSUE_HTML ${VORTELLA_GENERATED}/content/issue.html CACHE INTERNAL "")
set(VORTELLA_ISSUE_TEXT ${VORTELLA_GENERATED}/content/issue.txt CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${pages_bin} ${records_bin} ${VORTELLA_ISSUE_HTML} ${VORTELLA_ISSUE_TEXT}
  COMMAND vortella-pagec --out ${pages_bin} --magazine ${magazine_file} --ticker ${ticker_file}
          --records ${records_file} --records-out ${records_bin}
          --html ${VORTELLA_ISSUE_HTML} --text ${VORTELLA_ISSUE_TEXT} ${page_files}
  DEPENDS vortella-pagec ${page_files} ${magazine_file} ${ticker_file} ${records_file}
  COMMENT "Checking and packing the pages and the hotspots"
  VERBATIM)
vortella_blob(BlobPages ${pages_bin} DEPENDS ${pages_bin})
vortella_blob(BlobRecords ${records_bin} DEPENDS ${records_bin})
