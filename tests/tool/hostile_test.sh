#!/usr/bin/env bash
# velmora-tool end to end, as a careless user and an attacker would use it:
# outputs named onto the data, lock files that are links, a report that
# cannot be written, prices that are no prices, a read-only data folder,
# and the cells of the CSV files meant for spreadsheets.
set -euo pipefail
: "${TOOL:?}"
: "${STARTER:?}"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --db "$work/c.inv" --today 2026-12-13 --wait 0 "$@"; }
sums() { (cd "$work" && md5sum ./*.cdb c.inv c.col c.inv.hist metal-prices.csv 2>/dev/null) || true; }

t init-master >/dev/null && t import-csf "$STARTER" >/dev/null || fail "starter catalogue"
printf '{BEGIN UCSF}\r\n' > "$work/empty.ucsf"
t import-ucsf "$work/empty.ucsf" >/dev/null || fail "empty user database"
t metal-prices --gold 2000 >/dev/null || fail "metal prices"
printf 'Country,Year,Title,Notes\n"=HYPERLINK(""http://x"",""y"")",1909,"+cmd|x",-2+3\nUSA,1921,"@SUM(A1)",x\n' \
  > "$work/evil.csv"
t import-collection "$work/evil.csv" --format csv >/dev/null || fail "import"
t history --out "$work/h.csv" >/dev/null 2>&1 || true
before=$(sums)

# Every output of every command, named onto each file of the data: refused,
# status 2, nothing changed.
data=(country.cdb coin.cdb value.cdb c.inv c.col c.inv.hist metal-prices.csv velmora.lock c.inv.lock
      metal-prices.csv.lock master.commit c.inv.commit)
for f in "${data[@]}"; do
  target="$work/$f"
  for cmd in "melt --out $target" "statistics --out $target" "history --out $target" \
             "report inventory --out $target" "export-text inventory $target" "export-text master $target" \
             "export-csf $target" "export-cvf $target" "export-ucsf $target" \
             "import-collection $work/evil.csv --format csv --dry-run --report $target"; do
    # shellcheck disable=SC2086
    if out=$(t $cmd 2>&1); then fail "$cmd wrote over $f: $out"; fi
    [[ "$out" == *"which the program keeps"* || "$out" == *"one the program keeps"* ]] || fail "$cmd onto $f says: $out"
  done
done
[[ $(sums) == "$before" ]] || fail "an output changed the data"
# The report never replaces the source it reports on.
cp "$work/evil.csv" "$work/evil.keep"
if out=$(t import-collection "$work/evil.csv" --format csv --dry-run --report "$work/evil.csv" 2>&1); then
  fail "report over its source: $out"
fi
[[ "$out" == *"the file being read"* ]] || fail "report over its source says: $out"
cmp -s "$work/evil.csv" "$work/evil.keep" || fail "the source was changed"
# Backups never into the data's own folder.
if out=$(t backup --backup-folder "$work" 2>&1); then fail "backup into the data folder: $out"; fi
[[ "$out" == *"holds the data it would back up"* ]] || fail "backup into the data folder says: $out"
[[ $(sums) == "$before" ]] || fail "a refused output changed the data"

# A report that cannot be written: told before anything is imported.
if out=$(t import-collection "$work/evil.csv" --format csv --report "$work/nodir/r.csv" 2>&1); then
  fail "a report into no folder: $out"
fi
[[ "$out" == *"nothing imported"* ]] || fail "no folder for the report says: $out"
[[ $(sums) == "$before" ]] || fail "an import whose report could not be written changed the data"

# Cells that a spreadsheet would run as formulas get a ' in front: the ids
# of a Tellico file start each report line's second cell.
{
  echo '<tellico><collection type="8">'
  for id in '=HYPERLINK(&quot;http://x&quot;)' '+cmd|x' '-2+3' '@SUM(A1)'; do
    echo "<entry id=\"$id\"><title>Cent</title><country>Nowhere</country><years><year>1909</year></years></entry>"
  done
  echo '</collection></tellico>'
} > "$work/evil.xml"
t import-collection "$work/evil.xml" --dry-run --report "$work/report.csv" >/dev/null || fail "report"
[[ $(grep -c "^[0-9]*,\"\?'[=+@-]" "$work/report.csv") -eq 4 ]] || fail "formula cells in the report: $(cat "$work/report.csv")"

# A lock file that is a link to a database: neither followed nor cut.
for lock in c.inv.lock velmora.lock metal-prices.csv.lock; do
  rm -f "$work/$lock"
  ln -s "$work/c.inv" "$work/$lock"
  if [[ $lock == metal-prices.csv.lock ]]; then
    if out=$(t metal-prices --gold 2100 2>&1); then fail "metal prices through a linked lock: $out"; fi
  elif out=$(t stats 2>&1); then
    fail "stats through a linked lock $lock: $out"
  fi
  [[ "$out" == *"a symbolic link, not a lock file"* ]] || fail "linked $lock says: $out"
  [[ $(sums) == "$before" ]] || fail "the linked $lock changed the data"
  rm "$work/$lock"
done

# Prices are numbers, and none is dated after today.
for bad in "--gold 1e308" "--gold inf" "--gold -1" "--gold 0" "--silver nan"; do
  # shellcheck disable=SC2086
  if out=$(t metal-prices $bad 2>&1); then fail "metal-prices $bad accepted"; fi
  [[ "$out" == *"above 0 and at most 1000000"* ]] || fail "metal-prices $bad says: $out"
done
if out=$(t metal-prices --gold 1900 --date 2062-01-01 2>&1); then fail "a price dated 2062 accepted"; fi
[[ "$out" == *"cannot be dated after today"* ]] || fail "a price of 2062 says: $out"
printf '2062-01-01,1,99999,1\n' >> "$work/metal-prices.csv"
out=$(t metal-prices 2>&1) || fail "metal prices with a line of the future"
[[ "$out" == *"2026-12-13,0.00,2000.00,0.00"* ]] || fail "a line of the future became current: $out"
sed -i '$d' "$work/metal-prices.csv"

# A data folder that cannot be written: the commands that only read run
# without a lock, backup among them; the others still end with status 3.
if [[ $(id -u) -ne 0 ]]; then
  backups=$(mktemp -d)
  chmod a-w "$work"
  out=$(t stats 2>&1) || fail "stats on a read-only folder: $out"
  [[ "$out" == *"cannot be written: read without a lock"* ]] || fail "stats on a read-only folder says: $out"
  t backup --backup-folder "$backups" >/dev/null 2>&1 || fail "backup from a read-only folder"
  [[ -f "$backups/c.inv" && -f "$backups/coin.cdb" ]] || fail "the backup holds: $(ls "$backups")"
  status=0
  t update-values >/dev/null 2>&1 || status=$?
  [[ $status -eq 3 ]] || fail "update-values on a read-only folder ended with $status"
  chmod u+w "$work"
  rm -rf "$backups"
fi
[[ $(sums) == "$before" ]] || fail "the data changed"
echo "hostile: all passed"
