# What the scripts that build a scratch copy of the issue share
# (added_page/added_page.cmake, added_tune/added_tune.cmake).

# Runs the command ARGN; the script stops when it fails and was to work
# (expect_ok TRUE), or works and was to fail. Its report in scratch_output.
function(scratch_run expect_ok what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${what} succeeded:\n${out}")
  endif()
  set(scratch_output "${out}" PARENT_SCOPE)
endfunction()

# The line a row appended to `text` is on.
function(scratch_line_after text result)
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends n)
  math(EXPR n "${n} + 1")
  set(${result} ${n} PARENT_SCOPE)
endfunction()

# The script stops unless `report` is in `output`.
function(scratch_expect_report what output report)
  string(FIND "${output}" "${report}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${report}\" in the report:\n${output}")
  endif()
endfunction()
