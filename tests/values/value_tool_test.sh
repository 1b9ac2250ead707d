#!/usr/bin/env bash
# velmora-tool end to end: value and update-values on a small catalogue.
set -euo pipefail
: "${TOOL:?}"
work=$(mktemp -d)
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }

# The database files in their binary layout: a count, the records (texts
# with a 2-byte length), the version mark.
files() {
  perl -e '
    use strict;
    my ($dir, $mode) = @ARGV;
    sub T { pack("s<", length $_[0]) . $_[0] }
    sub put { open(my $f, ">:raw", "$dir/$_[0]") or die; print $f $_[1] . "1.81"; close $f }
    if ($mode eq "write") {
      put("country.cdb", pack("s<", 1) . T("US") . T("United States") . T("Dollar"));
      put("category.cdb", pack("s<", 1) . T("Cents") . pack("s<s<s<f<s<s<s<", 1793, 0, 0, 0.01, 0, 0, 0));
      put("type.cdb", pack("s<", 1) . T("Lincoln") . pack("s<s<s<s<f<f<", 0, 1909, 0, 0, 3.11, 0.01)
          . T("") . T("") . T("") . pack("s<" x 31, (0) x 31) . T("") . T(""));
      my $coin = sub { pack("s<s<s<", 0, 0, $_[0]) . T($_[1]) . T($_[2]) . T("") . pack("s<s<s<", -1, 0, 0) };
      put("coin.cdb", pack("l<", 2) . $coin->(1909, "", "VDB") . $coin->(1909, "S", "VDB"));
      put("value.cdb", pack("f<" x 11, 1, 2, 3, 5, 10, 20, 40, 100, 200, 300, 600) . pack("f<" x 11, (-1) x 11));
      my @grades = (["PO-1", 1], ["G-4", 4], ["AU-55", 55], ["MS-62", 62], ["MS-63", 63], ["MS-65", 65], ["MS-66", 66]);
      put("grade.cdb", pack("s<", scalar @grades) . join("", map { T($_->[0]) . T("") . pack("s<s<", $_->[1], 0) } @grades));
      my $inv = sub {
        my ($type, $mint, $grade, $value) = @_;
        pack("s<s<s<f<f<s<", 0, 0, 0, 0.01, 0.01, 1909) . T("Cents") . T($type) . T("US") . pack("s<", 1909)
          . T($mint) . T("VDB") . pack("s<s<s<", -1, 0, 0) . T("") . T($grade) . T("") . pack("s<s<d<d<", 1, 0, 0, $value)
          . T("") . pack("d<d<", 0, 0) . T("") . T("") . pack("d<", 0) . T("") . pack("d<", 0) . T("") . T("") . T("");
      };
      put("main.inv", pack("l<", 3) . $inv->("Lincoln", "", " MS-62 ", 1) . $inv->("Lincoln", "S", "G-4", 5)
          . $inv->("Wheat", "", "G-4", 7));
      put("main.col", pack("s<", 0));
    } else {
      # Prints dValue of every inventory record.
      open(my $f, "<:raw", "$dir/main.inv") or die; local $/; my $b = <$f>; my $p = 0;
      my $take = sub { my $v = substr($b, $p, $_[0]); $p += $_[0]; $v };
      my $text = sub { my $n = unpack("s<", $take->(2)); $take->($n) };
      my $n = unpack("l<", $take->(4));
      for (1 .. $n) {
        $take->(6 + 8 + 2); $text->() for 1 .. 3; $take->(2); $text->() for 1 .. 2; $take->(6);
        $text->() for 1 .. 3; $take->(4 + 8); my $value = unpack("d<", $take->(8));
        $text->(); $take->(16); $text->() for 1 .. 2; $take->(8); $text->(); $take->(8); $text->() for 1 .. 3;
        print "$value\n";
      }
    }' "$work" "$1"
}

t init-master || fail "init-master"
files write
printf '[Database]\nInventory%%20Version=1.81\n' >> "$work/settings.ini"

check() {  # expected, then the arguments of value
  local expected=$1; shift
  local out
  out=$(t value "$@") || fail "value $* failed"
  [[ "$out" == "$expected" ]] || fail "value $*: $out, expected $expected"
}
check 80 MS-62 0 --round off
check 160 AU-55 0 --round off
check 0.2575 PO-1 0 --round off
check 267 MS-66 0 --round off
check 265 MS-66 0                      # rounding on by default
check 0.25 PO-1 0
check 0.01 MS-62 0 --interpolate off --round off
check 200 MS-65 0 --interpolate off
check 0 MS-66 0 --interpolate off      # no column: the face value, rounded
check -1 G-4 1 --interpolate off       # rare
check -1 G-4 1                         # nothing known to interpolate from
check 0.01 AU-55 1 --round off
check 0.01 Unknown 0 --round off

# The settings give the defaults.
printf '[Config]\nInterpolateValues=False\nRoundValues=False\n' >> "$work/settings.ini"
check 0.01 MS-62 0
check 80 MS-62 0 --interpolate on

for bad in "MS-62" "MS-62 2" "MS-62 x" "MS-62 0 --round maybe" "MS-62 0 --round"; do
  # shellcheck disable=SC2086
  if t value $bad >/dev/null 2>&1; then fail "value $bad should fail"; fi
done

t --db "$work/main.inv" update-values 2>"$work/err" || fail "update-values"
grep -q '^Market Value Update Complete: All coins in your inventory have been updated' "$work/err" \
  || fail "completion message: $(cat "$work/err")"
# Direct lookup (the settings): MS-62 has no column, so the face value; the
# rare coin and the unknown type keep their values.
[[ "$(files read | tr '\n' ' ')" == "0.00999999977648258 5 7 " ]] || fail "values after update: $(files read)"

sed -i '/InterpolateValues/d;/RoundValues/d' "$work/settings.ini"
t --db "$work/main.inv" update-values 2>/dev/null || fail "update-values, interpolating"
[[ "$(files read | tr '\n' ' ')" == "80 5 7 " ]] || fail "values after update: $(files read)"

if t --db "$work/none.inv" update-values 2>/dev/null; then fail "update-values without a database"; fi
echo "value tool end to end: passed"
