#!/usr/bin/env bash
# velmora-tool metal-prices and melt on the starter catalogue with a small
# inventory: the price file line by line, the melt CSV byte for byte, damaged
# price lines, a price file that is a folder, the Metal Holdings report and
# the argument errors.
set -euo pipefail
: "${TOOL:?}" "${STARTER:?}" "${FIXTURES:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --db "$work/mine.inv" --today 2026-12-13 "$@"; }

t init-master >/dev/null || fail "init-master"
t import-csf "$STARTER" >/dev/null || fail "import-csf"
t import-ucsf "$FIXTURES/melt.ucsf" >/dev/null || fail "import-ucsf"

# No prices yet: the header only.
[[ "$(t metal-prices)" == "date,silver,gold,platinum" ]] || fail "no prices: $(t metal-prices)"
[[ ! -e "$work/metal-prices.csv" ]] || fail "printing the prices wrote the file"

# Setting some prices keeps the others; every change is a dated line.
out=$(t metal-prices --silver 25 --gold 2000 --date 2026-12-01) || fail "metal-prices set"
[[ "$out" == $'date,silver,gold,platinum\n2026-12-01,25.00,2000.00,0.00' ]] || fail "set prints: $out"
t metal-prices --platinum 950.5 >/dev/null || fail "metal-prices platinum"
printf 'date,silver,gold,platinum\n2026-12-01,25.00,2000.00,0.00\n2026-12-13,25.00,2000.00,950.50\n' > "$work/expected.csv"
cmp -s "$work/metal-prices.csv" "$work/expected.csv" || fail "price file: $(cat "$work/metal-prices.csv")"

# Melt: owned records of every collection, then one collection with the
# wanted records.
t melt --out "$work/melt.csv" || fail "melt"
cmp -s "$work/melt.csv" "$FIXTURES/melt_owned.csv" || fail "melt_owned.csv differs: $(diff "$FIXTURES/melt_owned.csv" "$work/melt.csv")"
[[ "$(t melt --collection 0 --status owned,wanted)" == "$(cat "$FIXTURES/melt_album_owned_wanted.csv")" ]] \
  || fail "melt of collection 0: $(t melt --collection 0 --status owned,wanted)"

# The Metal Holdings report, byte for byte: all collections, then "Box".
t report metal --out "$work/metal.txt" || fail "report metal"
cmp -s "$work/metal.txt" "$FIXTURES/metal_holdings.txt" || fail "metal_holdings.txt differs: $(diff "$FIXTURES/metal_holdings.txt" "$work/metal.txt")"
t report metal --collection 1 --out "$work/metal_box.txt" || fail "report metal of Box"
cmp -s "$work/metal_box.txt" "$FIXTURES/metal_holdings_box.txt" || fail "metal_holdings_box.txt differs: $(diff "$FIXTURES/metal_holdings_box.txt" "$work/metal_box.txt")"

# A damaged line is reported and kept; the latest date is current.
printf '2026-12-0x,1,2,3\n' >> "$work/metal-prices.csv"
out=$(t metal-prices 2> "$work/err") || fail "metal-prices with a damaged line"
[[ "$out" == $'date,silver,gold,platinum\n2026-12-13,25.00,2000.00,950.50' ]] || fail "damaged: $out"
grep -q "1 damaged lines passed over (lines 4)" "$work/err" || fail "damaged line not reported: $(cat "$work/err")"

# A price file that is a folder: the failure is
# reported, nothing is written.
cp "$work/metal-prices.csv" "$work/before.csv"
mv "$work/metal-prices.csv" "$work/keep.csv" && mkdir "$work/metal-prices.csv"
if t metal-prices --silver 30 >/dev/null 2> "$work/err"; then fail "unreadable price file accepted"; fi
grep -Eq "cannot read|could not write" "$work/err" || fail "failure not reported: $(cat "$work/err")"
if t melt >/dev/null 2>&1; then :; else fail "melt without readable prices failed"; fi
rmdir "$work/metal-prices.csv" && mv "$work/keep.csv" "$work/metal-prices.csv"
cmp -s "$work/metal-prices.csv" "$work/before.csv" || fail "a failed command changed the price file"

for bad in "--silver -1" "--silver x" "--gold" "--date 2026-12-01" "--silver 1 --date 12/01/2026" "--copper 1"; do
  # shellcheck disable=SC2086
  if t metal-prices $bad 2>/dev/null; then fail "metal-prices $bad accepted"; fi
done
if t melt --status bogus 2>/dev/null; then fail "bad status accepted"; fi
if t melt --collection 5 2>/dev/null; then fail "collection 5 accepted"; fi
cmp -s "$work/metal-prices.csv" "$work/before.csv" || fail "a refused command changed the price file"

# Another program (a running Velmora) holds the catalogue: prices are still
# set, a command on the databases gives up with status 3.
flock "$work/velmora.lock" sleep 3 &
holder=$!
until ! flock -n "$work/velmora.lock" true; do sleep 0.05; done
t --wait 0 metal-prices --silver 31 >/dev/null || fail "metal-prices while the catalogue is in use"
[[ "$(tail -1 "$work/metal-prices.csv")" == "2026-12-13,31.00,2000.00,950.50" ]] \
  || fail "prices set beside a running program: $(tail -1 "$work/metal-prices.csv")"
status=0
t --wait 0 melt >/dev/null 2>&1 || status=$?
[[ $status == 3 ]] || fail "melt while the catalogue is in use: status $status"
wait "$holder"
echo "metal tool: 1 passed, 0 failed"
