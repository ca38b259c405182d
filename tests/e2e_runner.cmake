# Runs the built program on one end-to-end case and compares bytes.
#
# A case folder holds:
#   args           one command-line argument per line (default: input.txt,
#                  report.txt); an empty file means no argument at all
#   input.txt      copied into a fresh working folder; must be unchanged after
#   inputs/        further files copied into the working folder (read by the run)
#   report.before  copied to report.txt before the run
#   dirs           folders to create in the working folder, one per line
#   input_at       where to put input.txt instead (a path in the folder)
#   report_at      where the report is expected instead of report.txt
#   stdout         the expected standard output, byte for byte
#   report         the expected bytes of report.txt; without it, the run must
#                  leave report.txt as it was (absent, or report.before)
#   status         the expected exit status (default 0)
#   stderr         the expected standard error, byte for byte
#   stderr_contains  text that standard error must contain instead
#                  (without either, standard error must be empty)
#   files/         further files the run must write (a decomposition), each
#                  expected with its bytes as they stand, on Windows too
#   unix_only      present: skipped for a Windows build
#   locale         the LC_ALL to run under (default C: the program's own
#                  Windows-1250 bytes, whatever the machine's locale); not
#                  for a Windows build, which keeps its bytes anyway
#   generate.cmake instead of fixed files: a script run with WORK_DIR set
#                  that writes input.txt there and the expected files
#                  (stdout, report, stderr) into WORK_DIR/.expected
#
# Expected files use LF line ends; for a Windows build, whose streams are in
# text mode, every LF of stdout, stderr and report is expected as CR LF.

cmake_minimum_required(VERSION 3.20)

function(fail message)
  message(FATAL_ERROR "${CASE_DIR}: ${message}")
endfunction()

function(hex_of file out)
  file(READ "${file}" hex HEX)
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

function(crlf hex out)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1;" bytes "${hex}")
  set(result "")
  foreach(byte IN LISTS bytes)
    if(byte STREQUAL "0a")
      string(APPEND result "0d0a")
    else()
      string(APPEND result "${byte}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(expect_bytes what expected_file actual_file)
  if(NOT WINDOWS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected_file}" "${actual_file}"
                    RESULT_VARIABLE differ)
    if(differ EQUAL 0)
      return()
    endif()
  endif()
  hex_of("${expected_file}" expected)
  if(WINDOWS)
    crlf("${expected}" expected)
  endif()
  hex_of("${actual_file}" actual)
  if(NOT expected STREQUAL actual)
    file(READ "${actual_file}" shown)
    fail("${what} differs\n expected hex: ${expected}\n   actual hex: ${actual}\n actual text:\n${shown}")
  endif()
endfunction()

if(WINDOWS AND EXISTS "${CASE_DIR}/unix_only")
  message("skipped: the case needs a Unix system")
  return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(EXPECTED_DIR "${CASE_DIR}")
if(EXISTS "${CASE_DIR}/generate.cmake")
  set(EXPECTED_DIR "${WORK_DIR}/.expected")
  file(MAKE_DIRECTORY "${EXPECTED_DIR}")
  include("${CASE_DIR}/generate.cmake")
  file(COPY "${WORK_DIR}/input.txt" DESTINATION "${EXPECTED_DIR}")
endif()
# The lines of a case file, or `default` when the case has no such file.
function(case_lines name default out)
  if(EXISTS "${CASE_DIR}/${name}")
    file(STRINGS "${CASE_DIR}/${name}" lines ENCODING UTF-8)
  else()
    set(lines "${default}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

case_lines(input_at input.txt input_at)
set(input_path "${WORK_DIR}/${input_at}")
case_lines(report_at report.txt report_at)
set(report_path "${WORK_DIR}/${report_at}")
if(EXISTS "${CASE_DIR}/report.before")
  configure_file("${CASE_DIR}/report.before" "${report_path}" COPYONLY)
endif()
case_lines(dirs "" dirs)
foreach(dir IN LISTS dirs)
  file(MAKE_DIRECTORY "${WORK_DIR}/${dir}")
endforeach()
if(EXISTS "${CASE_DIR}/input.txt")
  configure_file("${CASE_DIR}/input.txt" "${input_path}" COPYONLY)
endif()
# Further files the run reads (a problem to compare with).
if(IS_DIRECTORY "${CASE_DIR}/inputs")
  file(GLOB further "${CASE_DIR}/inputs/*")
  file(COPY ${further} DESTINATION "${WORK_DIR}")
endif()

case_lines(args "input.txt;report.txt" args)
case_lines(status 0 status)

# The Windows program pays no heed to the locale, but wine does: it needs
# one that spells the accented file names.
if(NOT WINDOWS)
  case_lines(locale C locale)
  set(ENV{LC_ALL} "${locale}")
endif()
file(WRITE "${WORK_DIR}/.stdin" "")
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${WORK_DIR}"
  INPUT_FILE "${WORK_DIR}/.stdin"
  OUTPUT_FILE "${WORK_DIR}/.stdout"
  ERROR_FILE "${WORK_DIR}/.stderr"
  RESULT_VARIABLE result)

file(READ "${WORK_DIR}/.stderr" stderr)
if(NOT result STREQUAL status)
  fail("exit status ${result}, expected ${status}; stderr: ${stderr}")
endif()
expect_bytes("stdout" "${EXPECTED_DIR}/stdout" "${WORK_DIR}/.stdout")
if(EXISTS "${EXPECTED_DIR}/report")
  if(NOT EXISTS "${report_path}")
    fail("no report was written at ${report_path}")
  endif()
  expect_bytes("report" "${EXPECTED_DIR}/report" "${report_path}")
elseif(EXISTS "${CASE_DIR}/report.before")
  hex_of("${CASE_DIR}/report.before" before)
  hex_of("${report_path}" after)
  if(NOT before STREQUAL after)
    fail("the report was changed, but no report was expected")
  endif()
elseif(EXISTS "${report_path}")
  fail("a report was created, but none was expected")
endif()
if(EXISTS "${EXPECTED_DIR}/stderr")
  expect_bytes("stderr" "${EXPECTED_DIR}/stderr" "${WORK_DIR}/.stderr")
elseif(EXISTS "${CASE_DIR}/stderr_contains")
  file(READ "${CASE_DIR}/stderr_contains" wanted)
  string(STRIP "${wanted}" wanted)
  string(FIND "${stderr}" "${wanted}" at)
  if(at EQUAL -1)
    fail("stderr does not mention '${wanted}': ${stderr}")
  endif()
elseif(NOT stderr STREQUAL "")
  fail("unexpected stderr: ${stderr}")
endif()
file(GLOB written_files RELATIVE "${CASE_DIR}/files" "${CASE_DIR}/files/*")
foreach(name IN LISTS written_files)
  if(NOT EXISTS "${WORK_DIR}/${name}")
    fail("${name} was not written")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${CASE_DIR}/files/${name}" "${WORK_DIR}/${name}"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    file(READ "${WORK_DIR}/${name}" shown)
    fail("${name} differs:\n${shown}")
  endif()
endforeach()
if(EXISTS "${EXPECTED_DIR}/input.txt")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                  "${EXPECTED_DIR}/input.txt" "${input_path}" RESULT_VARIABLE changed)
  if(NOT changed EQUAL 0)
    fail("the input file was changed")
  endif()
endif()
