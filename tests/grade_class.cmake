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

# What grading passes over is named, and what it cannot do is said.
function(grade_again out_stderr out_status)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --grade task.txt ${ARGN}
                  WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_QUIET ERROR_VARIABLE stderr RESULT_VARIABLE status)
  set(${out_stderr} "${stderr}" PARENT_SCOPE)
  set(${out_status} "${status}" PARENT_SCOPE)
endfunction()
function(expect_stderr stderr status want_status want)
  string(FIND "${stderr}" "${want}" at)
  if(NOT status EQUAL want_status OR at EQUAL -1)
    message(FATAL_ERROR "expected status ${want_status} and '${want}' on stderr, got ${status}: ${stderr}")
  endif()
endfunction()

# JSON documents among the answers would be graded by the next run.
grade_again(stderr status --json answers/json answers)
expect_stderr("${stderr}" "${status}" 2 "a JSON-mappa nem lehet")
if(EXISTS "${WORK_DIR}/answers/json")
  message(FATAL_ERROR "the refused JSON folder was made")
endif()

# A file where the JSON folder should be: the JSON is blamed, not the feedback.
file(WRITE "${WORK_DIR}/afile" "")
grade_again(stderr status --json afile answers)
expect_stderr("${stderr}" "${status}" 1 "a JSON-dokumentum nem")

if(NOT WINDOWS)
  # A dangling link and a link to a folder are named, not graded, not followed.
  file(MAKE_DIRECTORY "${WORK_DIR}/linked")
  file(COPY "${SOURCE_DIR}/tests/grade/answers/01_whole.txt" DESTINATION "${WORK_DIR}/linked")
  file(CREATE_LINK "nowhere.txt" "${WORK_DIR}/linked/dangling.txt" SYMBOLIC)
  file(CREATE_LINK "${WORK_DIR}/linked" "${WORK_DIR}/linked/loop" SYMBOLIC)
  grade_again(stderr status linked)
  expect_stderr("${stderr}" "${status}" 0 "kihagyva: linked/dangling.txt")
  expect_stderr("${stderr}" "${status}" 0 "kihagyva: linked/loop")

  # A full disk under the CSV is an error with words.
  if(EXISTS /dev/full)
    execute_process(COMMAND "${PROGRAM}" --grade task.txt linked WORKING_DIRECTORY "${WORK_DIR}"
                    OUTPUT_FILE /dev/full ERROR_VARIABLE stderr RESULT_VARIABLE status)
    expect_stderr("${stderr}" "${status}" 1 "stdout")
  endif()
endif()

# A broken UTF-16 task is refused with the reason.
file(COPY "${SOURCE_DIR}/tests/grade/answers/07_broken_utf16.txt" DESTINATION "${WORK_DIR}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --grade 07_broken_utf16.txt answers
                WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_QUIET ERROR_VARIABLE stderr RESULT_VARIABLE status)
expect_stderr("${stderr}" "${status}" 1 "UTF-16")

if(NOT WINDOWS)
  # The run's own outputs in the folder it grades are no answers, found by
  # what they are, not by their names; a student's file that has a feedback
  # file's name is never replaced; every row, an unreadable one too, gets a
  # feedback file; a name a spreadsheet would run as a formula is not.
  file(MAKE_DIRECTORY "${WORK_DIR}/own")
  file(COPY "${SOURCE_DIR}/tests/grade/answers/01_whole.txt" DESTINATION "${WORK_DIR}/own")
  file(WRITE "${WORK_DIR}/own/01_whole.txt.visszajelzes.txt" "a student's own notes\n")
  file(WRITE "${WORK_DIR}/own/empty.txt" "")
  file(WRITE "${WORK_DIR}/=1+1.txt" "A,B\n")
  execute_process(COMMAND "${PROGRAM}" --grade ../task.txt . --feedback .
                  WORKING_DIRECTORY "${WORK_DIR}/own" OUTPUT_FILE "${WORK_DIR}/own/g.csv"
                  ERROR_FILE "${WORK_DIR}/own/g.err" RESULT_VARIABLE status)
  file(READ "${WORK_DIR}/own/g.csv" csv)
  file(READ "${WORK_DIR}/own/g.err" err)
  execute_process(COMMAND "${PROGRAM}" --grade task.txt =1+1.txt WORKING_DIRECTORY "${WORK_DIR}"
                  OUTPUT_VARIABLE formula RESULT_VARIABLE status)
  string(APPEND csv "${formula}")
  foreach(want "./01_whole.txt," "./empty.txt,nem" "'=1+1.txt,")
    string(FIND "${csv}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${want}' not in the grades:\n${csv}")
    endif()
  endforeach()
  foreach(unwanted "g.csv" "g.err")
    string(FIND "${csv}" "./${unwanted}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the run graded its own ${unwanted}:\n${csv}")
    endif()
    string(FIND "${err}" "kihagyva: ./${unwanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "passing over ${unwanted} is not said: ${err}")
    endif()
  endforeach()
  file(READ "${WORK_DIR}/own/01_whole.txt.visszajelzes.txt" kept)
  if(NOT kept STREQUAL "a student's own notes\n" OR NOT EXISTS "${WORK_DIR}/own/01_whole.txt-2.visszajelzes.txt")
    message(FATAL_ERROR "a student's file was replaced, or the feedback not written beside it: ${kept}")
  endif()
  if(NOT EXISTS "${WORK_DIR}/own/empty.txt.visszajelzes.txt")
    message(FATAL_ERROR "the empty answer has no feedback file")
  endif()
endif()
