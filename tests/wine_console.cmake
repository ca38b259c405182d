# Runs the Windows program under wine on a console (a tmux pane), as a
# person at a Windows console would: a UTF-8 input's names and the
# program's own texts must show as letters, and the pause must wait.
#
# The program writes to a console in wide characters, so letters beyond any
# one code page show too: é, ő (which a byte write showed as õ) and an arrow
# pasted into a warning.

cmake_minimum_required(VERSION 3.20)

set(session "morvelin-wine-${CASE_NAME}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(ASCII 195 169 e_utf8)  # é in UTF-8
string(ASCII 197 145 o_utf8)  # ő
string(ASCII 226 134 146 arrow_utf8)  # →
file(WRITE "${WORK_DIR}/input.txt" "N${e_utf8}v,B${o_utf8} B${o_utf8},C B${o_utf8}->C A${arrow_utf8}C\n")

execute_process(COMMAND tmux kill-session -t "${session}" ERROR_QUIET)
execute_process(
  COMMAND tmux new-session -d -x 100 -y 30 -s "${session}"
          "cd '${WORK_DIR}' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=-all ${EMULATOR} '${PROGRAM}' input.txt report.txt; echo EXIT=$?; sleep 60"
  RESULT_VARIABLE started)
if(NOT started EQUAL 0)
  message(FATAL_ERROR "tmux could not start")
endif()

# Captures the pane into `out` until it matches `pattern` (at most 30 s).
function(wait_for pattern out)
  foreach(attempt RANGE 120)
    execute_process(COMMAND tmux capture-pane -p -t "${session}" OUTPUT_VARIABLE pane)
    if(pane MATCHES "${pattern}")
      break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.25)
  endforeach()
  set(${out} "${pane}" PARENT_SCOPE)
endfunction()

wait_for("EXIT=|\\.\\.\\." screen)
execute_process(COMMAND tmux send-keys -t "${session}" x)
wait_for("EXIT=" after)
execute_process(COMMAND tmux kill-session -t "${session}" ERROR_QUIET)

foreach(wanted "N${e_utf8}v,B${o_utf8}" "Vesztes${e_utf8}gmentes" "A${arrow_utf8}C" "...")
  string(FIND "${screen}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the console does not show '${wanted}':\n${screen}")
  endif()
endforeach()
string(FIND "${screen}" "EXIT=" exited_early)
if(NOT exited_early EQUAL -1)
  message(FATAL_ERROR "the program did not wait for a key:\n${screen}")
endif()
if(NOT after MATCHES "EXIT=0")
  message(FATAL_ERROR "the program did not end with status 0 after a key:\n${after}")
endif()
