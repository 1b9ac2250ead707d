#!/usr/bin/env bash
# velmora-tool statistics and history on the report fixture database: the
# CSV byte for byte, the history that update-values appends to, damaged
# history lines, and the argument errors.
set -euo pipefail
: "${TOOL:?}" "${FIXTURES:?}" "${DB:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$DB"/* "$work"/
printf '[Database]\nVersion=1.81\nInventory%%20Version=1.81\n' > "$work/settings.ini"
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --db "$work/fixture.inv" --today 2026-12-13 "$@"; }
same() { cmp -s "$1" "$FIXTURES/$2" || fail "$2 differs: $(diff "$FIXTURES/$2" "$1" | head -5)"; }

# Collections: "Canada Box" 0, "Main Album" 1.
t statistics --out "$work/all.csv" || fail "statistics failed"
same "$work/all.csv" statistics_owned.csv
t statistics --collection 1 --status owned,2,sold --out "$work/main.csv" || fail "statistics of one collection failed"
same "$work/main.csv" statistics_main_album_owned_sold.csv

# No history file yet: the header only; the binary files are not touched.
t history --out "$work/h0.csv" || fail "history without a file failed"
[[ "$(cat "$work/h0.csv")" == "date,collection,records,coins,value,cost,melt" ]] || fail "empty history: $(cat "$work/h0.csv")"
[[ ! -e "$work/fixture.inv.hist" ]] || fail "reading the history wrote one"
# Re-pricing appends the whole inventory and each collection.
printf 'date,collection,records,coins,value,cost\n2026-12-01,Inventory,12,9,20.00,15.50\n2026-12-02,Inventory,x,9,20.00,15.50\n' \
  > "$work/fixture.inv.hist"
t update-values > /dev/null || fail "update-values failed"
t history --out "$work/h1.csv" 2> "$work/err" || fail "history failed"
same "$work/h1.csv" history_after_update.csv
grep -q "1 damaged history lines skipped" "$work/err" || fail "damaged line not reported: $(cat "$work/err")"
grep -q "^2026-12-02,Inventory,x" "$work/fixture.inv.hist" || fail "the damaged line was dropped from the file"

if t statistics --status bogus --out "$work/x.csv" 2>/dev/null; then fail "bad status accepted"; fi
if t statistics --collection 2 --out "$work/x.csv" 2>/dev/null; then fail "collection 2 accepted"; fi
if t statistics 2>/dev/null; then fail "no --out accepted"; fi
if t history 2>/dev/null; then fail "history without --out accepted"; fi
if t statistics --out "$work/missing/x.csv" 2>"$work/err"; then fail "unwritable file accepted"; fi
grep -q "could not write" "$work/err" || fail "unwritable file reported"
[[ ! -e "$work/x.csv" ]] || fail "a failed command wrote a file"
echo ok
