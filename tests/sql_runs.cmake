# The counterexample's SQL script, run by a real database: on a lossy
# problem the last query must return the all-a row; on a lossless one no
# script may be written.

cmake_minimum_required(VERSION 3.20)

function(run_program input script)
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" --sql "${script}" "${input}" report.txt
    WORKING_DIRECTORY "${WORK_DIR}"
    INPUT_FILE "${WORK_DIR}/.stdin"
    OUTPUT_QUIET
    ERROR_VARIABLE stderr
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status} for ${input}: ${stderr}")
  endif()
  set(stderr "${stderr}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/.stdin" "")

# Three components that pairwise share an attribute, and a name with a
# quote in it and one with an accent, so that quoting is put to work.
string(ASCII 195 169 e_utf8)
file(WRITE "${WORK_DIR}/lossy.txt" "A,B\"x B\"x,C${e_utf8} A,C${e_utf8} A,C${e_utf8}->B\"x\n")
run_program(lossy.txt lossy.sql)
execute_process(COMMAND "${SQLITE3}" -batch -bail :memory:
                INPUT_FILE "${WORK_DIR}/lossy.sql"
                OUTPUT_VARIABLE rows ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sqlite3 failed on the script: ${errors}")
endif()
string(REPLACE "\n" ";" rows "${rows}")
if(NOT "a|a|a" IN_LIST rows)
  message(FATAL_ERROR "the join adds no all-a row: ${rows}")
endif()

file(COPY "${SOURCE_DIR}/examples/five_components.txt" DESTINATION "${WORK_DIR}")
run_program(five_components.txt lossless.sql)
if(EXISTS "${WORK_DIR}/lossless.sql")
  message(FATAL_ERROR "a script was written for a lossless decomposition")
endif()
if(NOT stderr MATCHES "SQL")
  message(FATAL_ERROR "no word on why no script was written: ${stderr}")
endif()

# NUL bytes inside names: the script names them \x00, and sqlite3 reads it.
file(COPY "${SOURCE_DIR}/tests/sql/nul_in_names.txt" DESTINATION "${WORK_DIR}")
run_program(nul_in_names.txt nulls.sql)  # not nul.sql: a device on Windows
execute_process(COMMAND "${SQLITE3}" -batch -bail :memory:
                INPUT_FILE "${WORK_DIR}/nulls.sql"
                OUTPUT_VARIABLE rows ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT rows MATCHES "a\\|a\\|a\\|a")
  message(FATAL_ERROR "sqlite3 on the script of NUL names: ${status} ${errors} ${rows}")
endif()
if(NOT stderr MATCHES "x00")
  message(FATAL_ERROR "no warning about the NUL byte: ${stderr}")
endif()
