# Placeholder tunes until the music lands.
foreach(name BlobIntroSid BlobTune1 BlobTune2 BlobTune3 BlobTune4)
  vortella_blob(${name} ${CMAKE_CURRENT_LIST_DIR}/placeholder.bin)
endforeach()
