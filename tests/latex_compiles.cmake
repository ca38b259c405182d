# The LaTeX document of a report with every section compiles with the
# machine's pdflatex.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/examples/five_components.txt" DESTINATION "${WORK_DIR}")
# Names with TeX's own characters, a bracket that follows a line break, and
# a name no plain font holds.
string(ASCII 37 percent)
file(WRITE "${WORK_DIR}/odd.txt" "Név_1,Ár${percent},Kód#,A~B\n[x],y\n中,A~B\nKód#->Név_1\nA~B->>Ár${percent}\n")
execute_process(
  COMMAND "${PROGRAM}" -t -c -p -k -m -n --closure A --implies A->D --latex out.tex five_components.txt report.txt
  WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "morvelin: exit status ${status}")
endif()
execute_process(
  COMMAND "${PROGRAM}" --lang en -t -c -p -k -m -n --latex odd.tex odd.txt odd-report.txt
  WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "morvelin on odd names: exit status ${status}")
endif()
foreach(document out odd)
  execute_process(
    COMMAND "${PDFLATEX}" -interaction=nonstopmode -halt-on-error ${document}.tex
    WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT EXISTS "${WORK_DIR}/${document}.pdf")
    message(FATAL_ERROR "pdflatex failed on ${document}.tex:\n${log}")
  endif()
endforeach()
