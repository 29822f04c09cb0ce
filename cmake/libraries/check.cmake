# The last step of a library (cmake/libraries/CMakeLists.txt): every file it
# must install is under the prefix, and then it is marked built.
#   cmake -DPREFIX=... -DNAME=... -DTARGET=... -DFILES=a|b -P check.cmake
set(missing "")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${PREFIX}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "${NAME} for ${TARGET} installed no ${missing}")
endif()
file(TOUCH "${PREFIX}/.built-${NAME}")
