#!/usr/bin/env bash
# velmora-tool end to end: install-starter with regions, and a region added
# later beside what the user changed.
set -euo pipefail
: "${TOOL:?}"
: "${STARTER:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { VELMORA_STARTER="$STARTER" "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }
stat() { t stats | grep "^$1 " | cut -d' ' -f2; }

# Everything, as a first run does by default.
t install-starter >/dev/null || fail "install-starter"
all=$(stat coin)
all_countries=$(stat country)

# Only the euro: its 24 issuers.
t install-starter --regions euro >/dev/null || fail "euro"
[[ $(stat country) -eq 24 ]] || fail "euro countries: $(t stats)"
euro=$(stat coin)
[[ $euro -gt 0 && $euro -lt $all ]] || fail "euro coins $euro of $all"

# The user's own country stays when the other regions are added.
printf '{BEGIN CSF}\r\n[COUNTRY]\r\nXX~Freedonia~Ducat~\r\n[CATEGORY]\r\n[END CATEGORY]\r\n[END COUNTRY]\r\n[TYPE]\r\n[END TYPE]\r\n' \
  > "$work/xx.csf"
t import-csf "$work/xx.csf" >/dev/null || fail "own country"
out=$(t install-starter --regions us,canada,uk,bullion --add) || fail "add"
grep -q '^added countries 3, categories ' <<<"$out" || fail "add prints: $out"
[[ $(stat coin) -eq $all ]] || fail "every coin after adding the rest: $(stat coin) of $all"
[[ $(stat country) -eq $((all_countries + 1)) ]] || fail "countries: $(t stats)"
# Adding again adds nothing.
out=$(t install-starter --regions us,canada,euro,uk,bullion --add) || fail "add again"
grep -q '^added countries 0, categories 0, types 0, coins 0$' <<<"$out" || fail "add again prints: $out"

# A list that names no region is refused, and changes nothing.
before=$(cd "$work" && md5sum ./*.cdb)
for bad in mars "" "us,mars"; do
  set +e
  t install-starter --regions "$bad" >/dev/null 2>&1; status=$?
  set -e
  [[ $status -eq 2 ]] || fail "--regions '$bad' status $status"
done
[[ $(cd "$work" && md5sum ./*.cdb) == "$before" ]] || fail "a refused list changed the catalogue"
echo "install-starter regions: 1 passed, 0 failed"
