# 300,000 lone arrows, each at the start of its line: dependencies with both
# sides empty, which change nothing.
string(REPEAT "\n->" 300000 arrows)
string(REPEAT "->\n" 300000 echo)
string(ASCII 233 e)
file(WRITE "${WORK_DIR}/input.txt" "A,B B,C${arrows}")
file(WRITE "${EXPECTED_DIR}/stdout" "A,B\nB,C\n\n${echo}\n\nVesztes${e}ges\n\n")
file(WRITE "${EXPECTED_DIR}/report" "A,B\nB,C\n\n${echo}\nVesztes${e}ges")
