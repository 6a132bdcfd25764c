# SPDX-License-Identifier: GPL-3.0-or-later
# Runs korvan-cli on one script and compares what it did with the expected text:
# its standard output, then "--- stderr" and its standard error when there is any,
# then "--- status N".
#
#   cmake -DCLI=path/korvan-cli -DSCRIPT=x.kv -DEXPECTED=x.json.expected
#         [-DARGS=--json] [-DSTDIN=1] [-DUPDATE=1] -P run_cli_script.cmake
#
# With STDIN the script is fed on standard input instead of being named. With UPDATE
# the expected file is (re)written from what the program did: read it before
# committing it.
foreach(variable CLI SCRIPT EXPECTED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_cli_script.cmake needs -D${variable}=...")
  endif()
endforeach()

separate_arguments(arguments UNIX_COMMAND "${ARGS}")
if(STDIN)
  execute_process(COMMAND "${CLI}" ${arguments}
    INPUT_FILE "${SCRIPT}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
else()
  execute_process(COMMAND "${CLI}" ${arguments} "${SCRIPT}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
endif()

set(actual "${out}")
if(NOT err STREQUAL "")
  string(APPEND actual "--- stderr\n${err}")
endif()
string(APPEND actual "--- status ${status}\n")

if(UPDATE)
  file(WRITE "${EXPECTED}" "${actual}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()

file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name "${EXPECTED}" NAME)
  set(actualFile "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
  file(WRITE "${actualFile}" "${actual}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${actualFile}")
  message(FATAL_ERROR "korvan-cli ${ARGS} ${SCRIPT}: output differs from ${EXPECTED} (actual in ${actualFile})")
endif()
