# Two bytes past a limit of one mebibyte: refused with the limit and the way
# past it, before the problem is read or anything written.
string(REPEAT "A," 524288 names)
string(ASCII 225 a)
file(WRITE "${WORK_DIR}/input.txt" "${names}B\n")
file(WRITE "${EXPECTED_DIR}/stdout" "")
file(WRITE "${EXPECTED_DIR}/stderr" "morvelin: a bemeneti f${a}jl nagyobb, mint 1 MB: input.txt (nagyobb korl${a}t: --max-input N)\n")
