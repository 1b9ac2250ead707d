#!/usr/bin/env bash
# velmora-tool end to end: import-collection.
set -euo pipefail
: "${TOOL:?}"
: "${STARTER:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --db "$work/c.inv" --today 2026-12-13 "$@"; }
files() { (cd "$work" && md5sum ./*.cdb c.inv c.col); }

t init-master >/dev/null && t import-csf "$STARTER" >/dev/null || fail "starter catalogue"
printf '{BEGIN UCSF}\r\n' > "$work/empty.ucsf"
t import-ucsf "$work/empty.ucsf" >/dev/null || fail "empty user database"

# Three US coins that match, a dime of two types, a German mark (Germany is
# in the catalogue with its euro coins, the mark is not).
cat > "$work/numista.csv" <<'CSV'
"Country","Title","Face value","Year","Mintmark","Grade","Buying price (USD)","Collection","N# number (with link)"
"United States","1 Cent - Lincoln VDB","0.01","1909","S","XF","850.00","Cents","N# 1"
"USA","1 Dime - Mercury","0.1","1916","D","VF","","",""
"United States of America","1 Dollar - Morgan","1","1921","","UNC","30","",""
"United States","1 Dime","0.1","1916","","F","","",""
"Germany","5 Mark - Wilhelm II","5","1913","A","VF","40","","N# 99"
CSV
before=$(files)

# A dry run writes nothing but its report.
out=$(t import-collection "$work/numista.csv" --dry-run --report "$work/dry.csv") || fail "dry run"
[[ "$out" == $'matched 3\nadded to catalogue 0\nambiguous 1\nskipped 1' ]] || fail "dry run prints: $out"
[[ $(files) == "$before" ]] || fail "a dry run changed a file"
[[ $(wc -l < "$work/dry.csv") -eq 6 ]] || fail "one report line a row: $(cat "$work/dry.csv")"
grep -q '^4,,ambiguous,,2 coins of the catalogue fit' "$work/dry.csv" || fail "ambiguous line: $(cat "$work/dry.csv")"
grep -q '^5,,skipped,,not in the catalogue: no type of that face value and year' "$work/dry.csv" || fail "skipped line"
grep -q '^1,,matched,"United States, Lincoln, Wheat Reverse, 1909, S, VDB",' "$work/dry.csv" || fail "matched line"
out=$(t import-collection "$work/numista.csv" --format numista --missing add --pick first --dry-run)
[[ "$out" == $'matched 4\nadded to catalogue 1\nambiguous 0\nskipped 0' ]] || fail "dry run with add and pick: $out"
[[ $(files) == "$before" ]] || fail "a dry run changed a file"

# The import itself: every row in, both databases written.
out=$(t import-collection "$work/numista.csv" --missing add --pick first --collection "From Numista" \
      --report "$work/r.csv") || fail "import"
[[ "$out" == $'matched 4\nadded to catalogue 1\nambiguous 0\nskipped 0' ]] || fail "import prints: $out"
t stats | grep -qx 'inventory 5' || fail "five records: $(t stats)"
grep -q '^5,,added to catalogue,"Germany, 5 Mark - Wilhelm II, 1913, A",' "$work/r.csv" || fail "added line: $(cat "$work/r.csv")"
t export-text inventory "$work/i.txt" >/dev/null
[[ $(cut -d';' -f2 "$work/i.txt" | sed 1d | sort -u) == "From Numista" ]] || fail "--collection names every record's collection"

# A spreadsheet with a mapping file.
printf 'Land\tMuenze\tJahr\tStatus\r\nUS\tMorgan Dollar\t1921\twish\r\nUS\tMorgan Dollar\t1921\tpass\r\n' > "$work/mine.tsv"
printf 'Country=Land\nTitle=Muenze\nYear=Jahr\nStatus=Status\n' > "$work/mine.map"
out=$(t import-collection "$work/mine.tsv" --format csv --map "$work/mine.map") || fail "spreadsheet"
[[ "$out" == $'matched 1\nadded to catalogue 0\nambiguous 0\nskipped 1' ]] || fail "spreadsheet prints: $out"

# Errors: nothing imported, a message naming the file and the problem, status 2.
before=$(files)
printf '"Title","Year"\n"x","1909"\n' > "$work/bad.csv"
set +e
err=$(t import-collection "$work/bad.csv" --format numista 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 2 ]] || fail "bad file status $status"
[[ "$err" == *"$work/bad.csv"*"Missing required column Country"* ]] || fail "bad file message: $err"
if t import-collection "$work/none.csv" 2>/dev/null; then fail "missing file accepted"; fi
if t import-collection "$work/numista.csv" --format ods 2>/dev/null; then fail "bad format accepted"; fi
if t import-collection "$work/numista.csv" --map "$work/none.map" 2>/dev/null; then fail "missing mapping accepted"; fi
[[ $(files) == "$before" ]] || fail "a failed import changed a file"
echo "tool import-collection end to end: 1 passed, 0 failed"
