# The memory running out under a limit: a message, status 4, the old
# report as it was and no temporary file; and a reader that goes away
# (a closed pipe): a message, status 1, no temporary file.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${BENCH}" generate chain 200000 OUTPUT_FILE "${WORK_DIR}/chain.txt" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "no problem generated")
endif()
file(WRITE "${WORK_DIR}/report.txt" "old")
execute_process(COMMAND "${PRLIMIT}" --as=40000000 "${PROGRAM}" chain.txt report.txt
                WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_QUIET ERROR_VARIABLE stderr RESULT_VARIABLE status)
file(READ "${WORK_DIR}/report.txt" report)
file(GLOB left "${WORK_DIR}/*.tmp")
string(FIND "${stderr}" "elfogyott a mem" said)
if(NOT status EQUAL 4 OR NOT report STREQUAL "old" OR left OR said EQUAL -1)
  message(FATAL_ERROR "out of memory: status ${status}, report '${report}', left ${left}: ${stderr}")
endif()

execute_process(COMMAND bash -c "\"$0\" chain.txt piped.txt 2>err.txt | head -c 100 >/dev/null; echo \${PIPESTATUS[0]}" "${PROGRAM}"
                WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE piped_status OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ "${WORK_DIR}/err.txt" stderr)
file(GLOB left "${WORK_DIR}/*.tmp")
string(FIND "${stderr}" "stdout" said)
if(NOT piped_status STREQUAL "1" OR left OR said EQUAL -1)
  message(FATAL_ERROR "closed pipe: status ${piped_status}, left ${left}: ${stderr}")
endif()
