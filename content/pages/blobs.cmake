# The pages, the ticker pieces and the titles, checked and packed by
# vortella-pagec into one blob (see content/pages/README.md); with them the
# record list (the pointer sprites and the hotspots, the issue's
# records.txt), whose hotspots are checked against the pages and packed into
# a blob of its own.
set(pages_bin ${VORTELLA_GENERATED}/content/pages.bin)
set(records_bin ${VORTELLA_GENERATED}/content/records.bin)
file(MAKE_DIRECTORY ${VORTELLA_GENERATED}/content)
# The pages are the files of the issue's pages/ folder that its page list
# (magazine.txt) names, in the list's order; the packer reads the list. A
# file added to the folder is seen by the next build.
file(GLOB page_names CONFIGURE_DEPENDS RELATIVE ${VORTELLA_ISSUE_DIR} ${VORTELLA_ISSUE_DIR}/pages/*.txt)
file(GLOB score_names CONFIGURE_DEPENDS RELATIVE ${VORTELLA_ISSUE_DIR} ${VORTELLA_ISSUE_DIR}/music/*.score)
vortella_issue_inputs(page_files ${page_names} ${score_names})
vortella_issue_inputs(magazine_file magazine.txt)
vortella_issue_inputs(ticker_file ticker.txt)
vortella_issue_inputs(records_file records.txt)
# An issue with charts data: its charts pages must be what the data gives,
# or the build stops here, naming the command that writes them anew.
set(charts_checked "")
set(charts_pack_after "")
if(EXISTS ${VORTELLA_ISSUE_DIR}/releases.txt)
  set(charts_checked ${VORTELLA_GENERATED}/content/charts-checked)
  vortella_issue_inputs(charts_data releases.txt)
  add_custom_command(
    OUTPUT ${charts_checked}
    COMMAND vortella-charts --check ${charts_data} ${VORTELLA_ISSUE_DIR}/pages
    COMMAND ${CMAKE_COMMAND} -E touch ${charts_checked}
    DEPENDS ${VORTELLA_ISSUE_CHECKED} vortella-charts ${charts_data_DEPENDS} ${magazine_file_DEPENDS} ${page_files_DEPENDS}
    COMMENT "Checking the charts pages against the releases data (make them anew: cmake --build BUILD --target vortella-charts-pages)"
    VERBATIM)
  # The pages are packed after the check.
  set(charts_pack_after ${charts_checked})
endif()
# The issue as text, from the same run: beside the blob, for the site, the
# Windows zip and the install's documentation.
set(VORTELLA_ISSUE_HTML ${VORTELLA_GENERATED}/content/issue.html CACHE INTERNAL "")
set(VORTELLA_ISSUE_TEXT ${VORTELLA_GENERATED}/content/issue.txt CACHE INTERNAL "")
# In the browser edition the issue as HTML lies beside the magazine's page,
# which its contents link to.
set(html_magazine "")
if(EMSCRIPTEN)
  set(html_magazine --html-magazine index.html)
endif()
add_custom_command(
  OUTPUT ${pages_bin} ${records_bin} ${VORTELLA_ISSUE_HTML} ${VORTELLA_ISSUE_TEXT}
  COMMAND vortella-pagec --out ${pages_bin} --magazine ${magazine_file} --ticker ${ticker_file}
          --records ${records_file} --records-out ${records_bin}
          --html ${VORTELLA_ISSUE_HTML} ${html_magazine} --text ${VORTELLA_ISSUE_TEXT} --pages ${VORTELLA_ISSUE_DIR}/pages
          --music ${VORTELLA_ISSUE_DIR}/music
  DEPENDS ${VORTELLA_ISSUE_CHECKED} vortella-pagec ${charts_pack_after} ${page_files_DEPENDS} ${magazine_file_DEPENDS} ${ticker_file_DEPENDS}
          ${records_file_DEPENDS}
  COMMENT "Checking and packing the pages and the hotspots"
  VERBATIM)
vortella_blob(BlobPages ${pages_bin} DEPENDS ${pages_bin})
vortella_blob(BlobRecords ${records_bin} DEPENDS ${records_bin})
