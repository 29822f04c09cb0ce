vortella_blob(BlobRecords ${CMAKE_CURRENT_LIST_DIR}/records.txt INTS)
