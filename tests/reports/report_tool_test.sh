#!/usr/bin/env bash
# velmora-tool report: the text form of each report kind on the fixture
# database, byte for byte, and its argument errors.
set -euo pipefail
: "${TOOL:?}" "${FIXTURES:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$FIXTURES"/db/* "$work"/
printf '[Database]\nVersion=1.81\nInventory%%20Version=1.81\n' > "$work/settings.ini"
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --db "$work/fixture.inv" --today 2026-12-13 "$@"; }
# run OUT GOLDEN ARGS...: the report must succeed and match its golden file.
run() {
  local out=$1 golden=$2
  shift 2
  t "$@" || fail "report $* failed"
  same "$out" "$golden"
}
same() { cmp -s "$1" "$FIXTURES/$2" || fail "$2 differs: $(diff <(cat -A "$FIXTURES/$2") <(cat -A "$1") | head -5)"; }

# Positions: collections "Canada Box" 0, "Main Album" 1; types "George V" 0,
# "Lincoln Wheat" 1 (the catalogue's key order).
run "$work/inv.txt" inventory.txt report inventory --out "$work/inv.txt"
run "$work/inv2.txt" inventory_main_album_lincoln.txt report inventory --collection 1 --type 1 --out "$work/inv2.txt"
run "$work/want.txt" want_list.txt report list --out "$work/want.txt"
run "$work/sold.txt" sold_list.txt report list --status 4 --out "$work/sold.txt"
run "$work/order.txt" on_order_list_george.txt report list --status 2 --type 0 --out "$work/order.txt"
# Without --type the analysis takes the first type of the alphabetical list.
run "$work/type.txt" type_analysis_george.txt report type --out "$work/type.txt"

if t report list --status 5 --out "$work/x.txt" 2>/dev/null; then fail "status 5 accepted"; fi
if t report type --type 2 --out "$work/x.txt" 2>/dev/null; then fail "type 2 accepted"; fi
if t report inventory 2>/dev/null; then fail "no --out accepted"; fi
if t report inventory --out "$work/missing/x.txt" 2>"$work/err"; then fail "unwritable file accepted"; fi
grep -q "could not write" "$work/err" || fail "unwritable file reported"
[[ ! -e "$work/x.txt" ]] || fail "a failed report wrote a file"
