#!/bin/bash
# Benchmarks of the table work, whole program runs:
#   bench/tables.sh [BUILD_DIR] [--large]
# For each table: its size, the minimal dependencies found (--discover), the
# wall time and peak memory of the run (the best of three). The published
# data sets come from Debian's R packages (r-base-core's iris, r-cran-mlbench's
# BreastCancer and LetterRecognition), converted here when Rscript has them;
# the synthetic ones from morvelin_make_table. With --large: a 1,000,000-row
# search and ten dependencies checked on a 10,000,000-row CSV file.
set -euo pipefail
build=${1:-build}
large=${2:-}
program=$build/morvelin
maker=$build/morvelin_make_table
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if command -v Rscript >/dev/null && Rscript -e 'library(mlbench)' >/dev/null 2>&1; then
  Rscript -e "library(mlbench);
    data(BreastCancer); write.csv(BreastCancer, '$work/breast-cancer.csv', row.names=FALSE, na='');
    data(LetterRecognition); write.csv(LetterRecognition, '$work/letter.csv', row.names=FALSE, na='');
    write.csv(iris, '$work/iris.csv', row.names=FALSE)" >/dev/null
else
  echo "(Rscript with mlbench missing: apt-get install r-cran-mlbench; the published data sets are skipped)"
fi
"$maker" 20000 12 1 0 dense >"$work/dense-20000x12.csv"
"$maker" 100000 20 2 1 planted >"$work/planted-100000x20.csv"
if [ "$large" = --large ]; then
  "$maker" 1000000 20 7 1 planted >"$work/planted-1000000x20.csv"
fi

# The best of three runs: seconds and peak kilobytes.
measure() {
  local best="" memory=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" </dev/null >"$work/out" 2>/dev/null || true
    read -r seconds kilobytes <"$work/time"
    if [ -z "$best" ] || awk "BEGIN{exit !($seconds < $best)}"; then best=$seconds memory=$kilobytes; fi
  done
  echo "$best $memory"
}

printf '%-28s %12s %10s %9s %9s\n' "table" "rows x cols" "min. FDs" "seconds" "peak MB"
for file in "$work"/*.csv; do
  name=$(basename "$file" .csv)
  rows=$(($(wc -l <"$file") - 1))
  cols=$(head -1 "$file" | tr ',' '\n' | wc -l)
  read -r seconds kilobytes < <(measure "$program" --lang en --table "$file" --discover -)
  found=$(grep -o 'hold in the table: [0-9]*' "$work/out" | grep -o '[0-9]*$' || echo "?")
  printf '%-28s %12s %10s %9s %9s\n' "$name" "${rows}x$cols" "$found" "$seconds" "$((kilobytes / 1024))"
done

if [ "$large" = --large ]; then
  "$maker" 10000000 14 3 1 planted >"$work/rows-10000000.csv"
  printf 'c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13\n\nc2->c11\nc3->c12\nc4->c13\nc6->c7\nc8->c10\nc2,c4->c3\nc12->c8\nc11->c2\nc10->c4\nc13->c6\n' >"$work/ten.txt"
  bytes=$(stat -c %s "$work/rows-10000000.csv")
  read -r seconds kilobytes < <(measure "$program" --lang en --table "$work/rows-10000000.csv" --check "$work/ten.txt" -)
  echo
  echo "10 dependencies checked on 10,000,000 rows ($((bytes / 1000000)) MB): $seconds s," \
    "$(awk "BEGIN{printf \"%.0f\", $bytes / 1000000 / $seconds}") MB/s, peak $((kilobytes / 1024)) MB"
fi
