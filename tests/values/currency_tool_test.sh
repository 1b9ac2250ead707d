#!/usr/bin/env bash
# velmora-tool exchange-rates and currencies on the starter catalogue: the
# rate file line by line, the face-value floor of a Canadian dollar before
# and after a CAD rate (a US dollar keeps its floor), damaged lines, a rate
# file that is a folder, the refused rates and dates, and the rates set
# beside a running Velmora.
set -euo pipefail
: "${TOOL:?}" "${STARTER:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }

t init-master >/dev/null || fail "init-master"
t import-csf "$STARTER" >/dev/null || fail "import-csf"
# The position of the first dollar coin of a country, from the dump.
t dump >/dev/null || fail "dump"
dollar() {
  awk -v k="KEY: $1 " '/^\[COIN\]/{c=1;next} /^\[/{c=0}
    c && index($0, k) && /\^0000001\.0000000\^0000001\.0000000\^/ {print $1 + 0; exit}' "$work/master.dmp"
}
cad=$(dollar CAN); usd=$(dollar US)
[[ -n "$cad" && -n "$usd" ]] || fail "no dollar coins in the dump"

# No rates yet: the header only, nothing written. A US dollar without
# market values is worth its face value; a Canadian one, with no rate for
# its currency, has no floor.
[[ "$(t exchange-rates)" == "date,currency,home,rate" ]] || fail "no rates: $(t exchange-rates)"
[[ ! -e "$work/exchange-rates.csv" ]] || fail "printing the rates wrote the file"
[[ "$(t value G-4 "$usd" --round off)" == "1" ]] || fail "US dollar: $(t value G-4 "$usd" --round off)"
[[ "$(t value G-4 "$cad" --round off)" == "0" ]] || fail "Canadian dollar without a rate: $(t value G-4 "$cad" --round off)"

# Rates: each a dated line; the listing gives the current rate by code.
out=$(t exchange-rates --set CAD=0.75 --date 2026-12-01) || fail "set CAD"
[[ "$out" == $'date,currency,home,rate\n2026-12-01,CAD,USD,0.75' ]] || fail "set prints: $out"
out=$(t exchange-rates --set cad=0.72 --set EUR=1.08) || fail "set CAD and EUR"
[[ "$out" == $'date,currency,home,rate\n2026-12-13,CAD,USD,0.72\n2026-12-13,EUR,USD,1.08' ]] || fail "listing: $out"
printf 'date,currency,home,rate\n2026-12-01,CAD,USD,0.75\n2026-12-13,CAD,USD,0.72\n2026-12-13,EUR,USD,1.08\n' > "$work/expected.csv"
cmp -s "$work/exchange-rates.csv" "$work/expected.csv" || fail "rate file: $(cat "$work/exchange-rates.csv")"
[[ "$(t value G-4 "$cad" --round off)" == "0.72" ]] || fail "Canadian dollar at 0.72: $(t value G-4 "$cad" --round off)"
[[ "$(t value G-4 "$usd" --round off)" == "1" ]] || fail "US dollar after the rates: $(t value G-4 "$usd" --round off)"

# The currencies: the built-in ones; a damaged line of the user's file is
# reported and passed over, the others read.
t currencies | grep -qx "Canada,Dollar,CAD" || fail "currencies: $(t currencies)"
[[ "$(t currencies | grep -c ',Euro,EUR,[0-9]*$')" == 25 ]] || fail "euro issuers: $(t currencies | grep -c ',Euro,EUR')"
t currencies | grep -qx "Germany,Euro,EUR,2002" || fail "Germany's euro: $(t currencies | grep Germany)"
printf 'country,unit,code\nCanada,Dollar,USD\nCanada;Dollar\n' > "$work/currencies.csv"
t currencies 2> "$work/err" | grep -qx "Canada,Dollar,USD" || fail "the file's line over the built-in one"
grep -q "currencies.csv: 1 damaged lines passed over (lines 3)" "$work/err" || fail "damaged currency line: $(cat "$work/err")"
[[ "$(t value G-4 "$cad" --round off 2>/dev/null)" == "1" ]] || fail "Canada as USD: $(t value G-4 "$cad" --round off)"
rm "$work/currencies.csv"

# A damaged rate line is reported and kept; the latest date is current.
printf '2026-12-0x,CAD,USD,1\n2026-12-05,EUR,USD,0\n' >> "$work/exchange-rates.csv"
out=$(t exchange-rates 2> "$work/err") || fail "exchange-rates with damaged lines"
[[ "$out" == $'date,currency,home,rate\n2026-12-13,CAD,USD,0.72\n2026-12-13,EUR,USD,1.08' ]] || fail "damaged: $out"
grep -q "exchange-rates.csv: 2 damaged lines passed over (lines 5, 6)" "$work/err" || fail "not reported: $(cat "$work/err")"

# Refused: nothing is written.
cp "$work/exchange-rates.csv" "$work/before.csv"
for bad in "--set EUR=0" "--set EUR=-1" "--set EUR=nan" "--set EUR=inf" "--set EUR=1000000" "--set EUR=1,08" \
           "--set EUR" "--set EURO=1" "--set USD=1" "--set EUR=1.1 --date 2026-12-14" "--set EUR=1.1 --date 12/01/2026" \
           "--date 2026-12-01" "--set CAD=0.7 --set EUR=0" "--rate EUR=1"; do
  # shellcheck disable=SC2086
  if t exchange-rates $bad >/dev/null 2>&1; then fail "exchange-rates $bad accepted"; fi
done
cmp -s "$work/exchange-rates.csv" "$work/before.csv" || fail "a refused command changed the rate file"

# A rate file that is a folder: reported, nothing written.
mv "$work/exchange-rates.csv" "$work/keep.csv" && mkdir "$work/exchange-rates.csv"
if t exchange-rates --set EUR=1.1 >/dev/null 2> "$work/err"; then fail "unreadable rate file accepted"; fi
grep -Eq "cannot read|could not write" "$work/err" || fail "failure not reported: $(cat "$work/err")"
rmdir "$work/exchange-rates.csv" && mv "$work/keep.csv" "$work/exchange-rates.csv"

# Another program (a running Velmora) holds the catalogue: rates are still set.
flock "$work/velmora.lock" sleep 3 &
holder=$!
until ! flock -n "$work/velmora.lock" true; do sleep 0.05; done
t --wait 0 exchange-rates --set GBP=1.27 >/dev/null 2>&1 || fail "exchange-rates while the catalogue is in use"
[[ "$(tail -1 "$work/exchange-rates.csv")" == "2026-12-13,GBP,USD,1.27" ]] \
  || fail "rate set beside a running program: $(tail -1 "$work/exchange-rates.csv")"
wait "$holder"
echo "currency tool: 1 passed, 0 failed"
