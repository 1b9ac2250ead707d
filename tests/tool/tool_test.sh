#!/usr/bin/env bash
# velmora-tool end to end: init-master, stats, dump, check.
set -euo pipefail
: "${TOOL:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }

t init-master || fail "init-master"
for f in category country type coin value mintmark grade service; do
  [[ -f "$work/$f.cdb" ]] || fail "missing $f.cdb"
done
[[ $(head -c 4 "$work/value.cdb") == "1.81" ]] || fail "value.cdb holds the trailer only"
grep -q '^Version=1.81' "$work/settings.ini" || fail "Version stored"

out=$(t stats)
expected=$'country 0\ncategory 0\ntype 0\ncoin 0\ngrade 0\nmintmark 0\nservice 0\ncollection 0\ninventory 0'
[[ "$out" == "$expected" ]] || fail "stats: $out"

t dump || fail "dump"
head -1 "$work/master.dmp" | grep -q $'^Master Database Version 1.81\r$' || fail "dump header"

# A category pointing at a missing country: --no leaves it and fails.
printf '\x01\x00\x02\x00US\x00\x00\x00\x001.81' > "$work/country.cdb"
printf '\x01\x00\x05\x00Cents\x00\x00\x00\x00\x07\x00\x00\x00\x80\x3f\x00\x00\x00\x00\x00\x001.81' > "$work/category.cdb"
if t --no check 2>"$work/err"; then fail "check --no should fail"; fi
grep -q '^Corrupt Master Database: A corrupt record was found in your category table' "$work/err" || fail "prompt on stderr"
grep -q '^Fatal Error: Fatal Error:' "$work/err" || fail "fatal message"
# Answering Yes repairs and saves.
t check 2>/dev/null || fail "check repairs"
t check 2>"$work/err" || fail "clean after repair"
[[ ! -s "$work/err" ]] || fail "no prompts once repaired: $(cat "$work/err")"

# A missing catalogue file is a failure with the read error.
rm "$work/grade.cdb"
if t stats 2>"$work/err" >/dev/null; then fail "stats without grade.cdb"; fi
grep -q '^Read Error: Error reading grade master file.' "$work/err" || fail "read error shown"

# Backup and restore through a backup folder; a missing folder is created,
# one that cannot be created is a failure naming it.
t init-master
printf '\x00\x00\x00\x001.81' > "$work/main.inv"
printf '\x00\x001.81' > "$work/main.col"
mkdir "$work/A"
t --db "$work/main.inv" backup --backup-folder "$work/A" || fail "backup"
[[ $(ls "$work/A" | wc -l) -eq 11 ]] || fail "ten copies and the set record: $(ls "$work/A")"
t --db "$work/main.inv" backup --backup-folder "$work/new/B" || fail "backup to a missing folder"
[[ $(ls "$work/new/B" | wc -l) -eq 11 ]] || fail "backup folder created"
if t --db "$work/main.inv" backup --backup-folder "$work/main.col/B" 2>"$work/err"; then fail "backup under a file"; fi
grep -q '^File I/O Error: File Error 76:' "$work/err" || fail "file error shown: $(cat "$work/err")"
grep -q "$work/main.col/B" "$work/err" || fail "file error names the folder: $(cat "$work/err")"
printf 'junk' > "$work/grade.cdb"
t --db "$work/main.inv" restore --backup-folder "$work/A" || fail "restore"
cmp -s "$work/grade.cdb" "$work/A/grade.cdb" || fail "restored grade.cdb"

if t frobnicate 2>/dev/null; then fail "unknown command"; fi
echo "tool end to end: 1 passed, 0 failed"
