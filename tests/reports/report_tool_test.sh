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
same() { cmp -s "$1" "$FIXTURES/$2" || fail "$2 differs: $(diff <(cat -A "$FIXTURES/$2") <(cat -A "$1") | head -5)"; }

# Positions: collections "Canada Box" 0, "Main Album" 1; types "George V" 0,
# "Lincoln Wheat" 1 (the catalogue's key order).
t report inventory --out "$work/inv.txt" && same "$work/inv.txt" inventory.txt
t report inventory --collection 1 --type 1 --out "$work/inv2.txt" && same "$work/inv2.txt" inventory_main_album_lincoln.txt
t report list --out "$work/want.txt" && same "$work/want.txt" want_list.txt
t report list --status 4 --out "$work/sold.txt" && same "$work/sold.txt" sold_list.txt
t report list --status 2 --type 0 --out "$work/order.txt" && same "$work/order.txt" on_order_list_george.txt
# Without --type the analysis takes the first type of the alphabetical list.
t report type --out "$work/type.txt" && same "$work/type.txt" type_analysis_george.txt

if t report list --status 5 --out "$work/x.txt" 2>/dev/null; then fail "status 5 accepted"; fi
if t report type --type 2 --out "$work/x.txt" 2>/dev/null; then fail "type 2 accepted"; fi
if t report inventory 2>/dev/null; then fail "no --out accepted"; fi
if t report inventory --out "$work/missing/x.txt" 2>"$work/err"; then fail "unwritable file accepted"; fi
grep -q "could not write" "$work/err" || fail "unwritable file reported"
[[ ! -e "$work/x.txt" ]] || fail "a failed report wrote a file"
