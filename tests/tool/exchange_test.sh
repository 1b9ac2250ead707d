#!/usr/bin/env bash
# velmora-tool end to end: the exchange file commands.
set -euo pipefail
: "${TOOL:?}"
: "${STARTER:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }

t init-master >/dev/null || fail "init-master"
out=$(t import-csf "$STARTER") || fail "import-csf"
[[ "$out" =~ ^Master\ database\ import\ has\ completed\ successfully\.\ \ Added\ [0-9]+\ records\ to\ the\ database\.$ ]] \
  || fail "import-csf prints: $out"
coins=$(t stats | sed -n 's/^coin //p')
[[ "$out" == *"Added $coins records"* ]] || fail "added count $out vs $coins coins"

# Export, import into a fresh catalogue, export again: the same file.
out=$(t export-csf "$work/a.csf") || fail "export-csf"
[[ "$out" == "Master database export has completed successfully.  Exported $coins records." ]] || fail "export-csf: $out"
mkdir "$work/b"
tb() { "$TOOL" --data "$work/b" --settings "$work/b/settings.ini" "$@"; }
tb init-master >/dev/null
tb import-csf "$work/a.csf" >/dev/null || fail "import into the second catalogue"
tb export-csf "$work/b.csf" >/dev/null
cmp -s "$work/a.csf" "$work/b.csf" || fail "catalogue round trip differs"
# The same file again finds every coin: nothing added.
out=$(tb import-csf "$work/a.csf")
[[ "$out" == *"Added 0 records"* ]] || fail "re-import: $out"

# Values: change one price by hand and read it back.
t export-cvf "$work/v.cvf" >/dev/null || fail "export-cvf"
head -c 13 "$work/v.cvf" | grep -q '^{BEGIN CVF}' || fail "cvf header"
sed -i '2s/~0\.00~/~12.50~/' "$work/v.cvf"
out=$(tb import-cvf "$work/v.cvf") || fail "import-cvf"
[[ "$out" == "Market value update has completed successfully.  Updated prices for $coins records." ]] || fail "import-cvf: $out"
tb export-cvf "$work/w.cvf" >/dev/null
cmp -s "$work/v.cvf" "$work/w.cvf" || fail "value round trip differs"

# The inventory: import replaces the database named by --db without asking.
printf '{BEGIN UCSF}\r\n[COLLECTIONS]\r\nTypes~Album~Desk~\r\n[END COLLECTIONS]\r\n[INVENTORY]\r\n' > "$work/u.csf"
printf 'Small Cents~Lincoln, Wheat Reverse~US~1909~S~VDB~1~0~0~0~0~0~0.010000~0.010000~1909~Types~VF-20~PCGS~1~0~900.000000~850.000000~0.000000~~~~~~~01/02/2020~01/02/2020~12/30/1899~\r\n[NOTES]\r\nA note\r\n[END NOTES]\r\n[END INVENTORY]\r\n{END UCSF}\r\n' >> "$work/u.csf"
out=$(t --db "$work/mine.inv" import-ucsf "$work/u.csf") || fail "import-ucsf"
[[ "$out" == "Inventory database import has completed successfully.  Added 1 records to the database." ]] || fail "import-ucsf: $out"
[[ -f "$work/mine.inv" && -f "$work/mine.col" ]] || fail "database files written"
out=$(t --db "$work/mine.inv" export-ucsf "$work/u2.csf") || fail "export-ucsf"
[[ "$out" == "Inventory database export has completed successfully.  Exported 1 records." ]] || fail "export-ucsf: $out"
cmp -s "$work/u.csf" "$work/u2.csf" || fail "inventory round trip differs: $(diff <(cat -A "$work/u.csf") <(cat -A "$work/u2.csf"))"

# A database copied to another computer (no settings file there) opens as
# it is: reading commands write nothing.
cp -p "$work/mine.inv" "$work/mine.col" "$work/b/"
cp -p "$work/"*.cdb "$work/b/"
before=$(cd "$work/b" && md5sum *.cdb mine.inv mine.col)
tb() { "$TOOL" --data "$work/b" --settings "$work/b/fresh.ini" --db "$work/b/mine.inv" "$@"; }
tb stats >/dev/null || fail "stats on a copied database"
tb export-ucsf "$work/u3.csf" >/dev/null || fail "export-ucsf on a copied database"
[[ $(cd "$work/b" && md5sum *.cdb mine.inv mine.col) == "$before" ]] || fail "reading wrote the database"
cmp -s "$work/u.csf" "$work/u3.csf" || fail "the copied database exports as the original"

# An import whose save fails reports the failure and changes no file.
mv "$work/b/mine.col" "$work/b/col.keep" && mkdir "$work/b/mine.col"
if tb import-ucsf "$work/u.csf" >/dev/null 2>&1; then fail "import whose save fails reported success"; fi
rmdir "$work/b/mine.col" && mv "$work/b/col.keep" "$work/b/mine.col"
[[ $(cd "$work/b" && md5sum *.cdb mine.inv mine.col) == "$before" ]] || fail "a failed import changed a file"

# Delimited text.
out=$(t export-text master "$work/m.txt") || fail "export-text master"
[[ $(wc -l < "$work/m.txt") -eq $((coins + 1)) ]] || fail "one line per coin"
head -1 "$work/m.txt" | grep -q '^SeqNo;CountryAbbrev;.*;SetFlag;'$'\r''$' || fail "master header"
t --db "$work/mine.inv" export-text inventory "$work/i.txt" >/dev/null || fail "export-text inventory"
sed -n 2p "$work/i.txt" | grep -q '^1;Types;US;Small Cents;Lincoln, Wheat Reverse;1909;S;VDB;yes;' || fail "inventory line"

# Failures: a missing file, a bad argument.
if t import-csf "$work/none.csf" 2>/dev/null; then fail "missing file accepted"; fi
if t export-text other "$work/x.txt" 2>/dev/null; then fail "bad kind accepted"; fi
echo "tool exchange end to end: 1 passed, 0 failed"
