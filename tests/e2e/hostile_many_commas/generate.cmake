# 300,000 components made of a lone comma, a line each: they name no attribute and share
# one row, which is trivially all distinguished.
string(REPEAT ",\n" 300000 commas)
string(REPEAT ",\n" 300000 echo)
string(ASCII 233 e)
file(WRITE "${WORK_DIR}/input.txt" "${commas}")
file(WRITE "${EXPECTED_DIR}/stdout" "${echo}\n\nVesztes${e}gmentes\n\n")
file(WRITE "${EXPECTED_DIR}/report" "${echo}\nVesztes${e}gmentes")
