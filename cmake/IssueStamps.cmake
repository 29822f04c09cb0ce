# Writes OUT/FILE.stamp for every file of the issue folder ISSUE: the file's
# path and SHA-256, rewritten only when they change (so the stamp's time says
# when the file last changed, whatever the file's own time says).
#   cmake -DISSUE=FOLDER -DOUT=FOLDER -P IssueStamps.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ISSUE}" "${ISSUE}/*")
foreach(f IN LISTS files)
  file(SHA256 "${ISSUE}/${f}" sum)
  set(stamp "${ISSUE}/${f}\n${sum}\n")
  set(old "")
  if(EXISTS "${OUT}/${f}.stamp")
    file(READ "${OUT}/${f}.stamp" old)
  endif()
  if(NOT old STREQUAL stamp)
    file(WRITE "${OUT}/${f}.stamp" "${stamp}")
  endif()
endforeach()
