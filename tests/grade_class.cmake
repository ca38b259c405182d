# Grades the folder of mixed answers in grade/ (students in subfolders of
# their own among them, and a feedback file of an earlier run, which is no
# answer) and compares the CSV on
# stdout and every feedback file with the expected ones, byte for byte. An
# answer named on the command line that does not exist gets its row too.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/tests/grade/task.txt" "${SOURCE_DIR}/tests/grade/answers" DESTINATION "${WORK_DIR}")
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" --grade task.txt --require bcnf --feedback feedback answers answers/missing.txt
  WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_FILE "${WORK_DIR}/grades.csv"
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${stderr}")
endif()
set(expected "${SOURCE_DIR}/tests/grade/expected")
file(GLOB_RECURSE wanted RELATIVE "${expected}" "${expected}/*")
foreach(name IN LISTS wanted)
  set(got "${WORK_DIR}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}/${name}" "${got}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    file(READ "${got}" shown)
    message(FATAL_ERROR "${name} differs:\n${shown}")
  endif()
endforeach()
