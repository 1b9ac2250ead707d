#!/usr/bin/env bash
# Loading both full-size databases as a whole process (velmora-tool stats)
# against reading the same ten files from the page cache (cat).
# usage: bench/load_vs_cat.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/default}
runs=${2:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/velmora-generate" "$dir"
files=("$dir"/{category,country,type,coin,value,mintmark,grade,service}.cdb "$dir/main.inv" "$dir/main.col")
tool=("$build/src/tool/velmora-tool" --data "$dir" --settings "$dir/velmora.ini" --db "$dir/main.inv" stats)
"${tool[@]}" >/dev/null  # warm the page cache
cat "${files[@]}" >/dev/null

# Median wall time in milliseconds of RUNS runs of a command.
median() {
  local t=()
  for ((i = 0; i < runs; i++)); do
    local s e
    s=$(date +%s%N)
    "$@" >/dev/null
    e=$(date +%s%N)
    t+=($(((e - s) / 1000)))
  done
  printf '%s\n' "${t[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%.1f", $1 / 1000 }'
}
tool_ms=$(median "${tool[@]}")
cat_ms=$(median cat "${files[@]}")
bytes=$(cat "${files[@]}" | wc -c)
echo "ten files: $bytes bytes"
echo "velmora-tool stats: $tool_ms ms (median of $runs)"
echo "cat of the ten files: $cat_ms ms (median of $runs)"
awk -v a="$tool_ms" -v b="$cat_ms" 'BEGIN { printf "ratio: %.1fx\n", a / b }'
