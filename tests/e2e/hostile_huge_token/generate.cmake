# One component of ten mebibytes: read and echoed whole, lossless by itself.
string(REPEAT "A" 10485760 token)
string(ASCII 233 e)
file(WRITE "${WORK_DIR}/input.txt" "\n${token}\n")
file(WRITE "${EXPECTED_DIR}/stdout" "${token}\n\n\nVesztes${e}gmentes\n\n")
file(WRITE "${EXPECTED_DIR}/report" "${token}\n\nVesztes${e}gmentes")
