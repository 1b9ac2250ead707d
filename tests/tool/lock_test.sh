#!/usr/bin/env bash
# Two programs at one catalogue: velmora-tool waits for the locks up to
# --wait seconds, then gives up with status 3 and the holder's name, having
# read and written nothing; once the holder lets go it runs.
set -euo pipefail
: "${TOOL:?}"
command -v flock >/dev/null || { echo "flock (util-linux) not found"; exit 77; }
work=$(mktemp -d)
holder=
trap '[[ -n "$holder" ]] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
t() { "$TOOL" --data "$work" --settings "$work/settings.ini" --today 2026-12-13 "$@"; }
now() { date +%s%N; }

t init-master
printf '\x00\x00\x00\x001.81' > "$work/main.inv"
printf '\x00\x001.81' > "$work/main.col"
grep -Eq '^velmora-tool [0-9]+ [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' "$work/velmora.lock" ||
  fail "holder line: $(cat "$work/velmora.lock")"
mkdir "$work/before"
cp "$work"/*.cdb "$work/main.inv" "$work/main.col" "$work/settings.ini" "$work/before/"
unchanged() {
  for f in "$work/before"/*; do cmp -s "$f" "$work/${f##*/}" || fail "$1: ${f##*/} changed"; done
  [[ ! -e "$work/master.dmp" ]] || fail "$1: master.dmp written"
}

# Another program takes the lock file for SECONDS, with the line the
# program would write: flock(1) locks the open file that the subshell then
# keeps as sleep, so that killing that one process lets the lock go.
hold() {
  printf 'velmora 4321 2026-12-14 10:22:05\n' > "$1"
  ( flock 9 && exec sleep "$2" ) 9>>"$1" &
  holder=$!
  for _ in $(seq 250); do
    flock -n "$1" true || return 0
    sleep 0.02
  done
  fail "the holder did not take $1"
}
release() { kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; holder=; }
in_use="is in use by velmora (process 4321) since 2026-12-14 10:22:05."

# The catalogue in use: --wait 1 gives up after a second, whatever the
# command, and says who has it.
hold "$work/velmora.lock" 30
for cmd in stats dump init-master; do
  start=$(now)
  status=0
  t --wait 1 "$cmd" >"$work/out" 2>"$work/err" || status=$?
  took=$(( ($(now) - start) / 1000000 ))
  [[ $status -eq 3 ]] || fail "$cmd: status $status, $(cat "$work/err")"
  [[ $took -ge 950 ]] || fail "$cmd: gave up after $took ms"
  [[ "$(cat "$work/err")" == "velmora-tool: The catalogue in $work $in_use" ]] || fail "$cmd: $(cat "$work/err")"
  [[ ! -s "$work/out" ]] || fail "$cmd printed $(cat "$work/out")"
  unchanged "$cmd"
done
release

# The user database in use, named by --db or by the CurrentDB setting.
hold "$work/main.inv.lock" 30
for db in "--db $work/main.inv" ""; do
  status=0
  # shellcheck disable=SC2086
  t $db --wait 0 update-values 2>"$work/err" || status=$?
  [[ $status -eq 3 ]] || fail "update-values $db: status $status"
  [[ "$(cat "$work/err")" == "velmora-tool: The database $work/main.inv $in_use" ]] || fail "$(cat "$work/err")"
  unchanged "update-values $db"
done
release

# A longer wait outlasts the holder.
hold "$work/velmora.lock" 1
out=$(t --wait 10 stats) || fail "stats once the lock is free"
[[ "$out" == *$'\ncoin 0\n'* ]] || fail "stats: $out"
holder=

# The program itself with the databases open: the tool gives up naming it;
# once the program is gone (killed, as in a crash) its locks are free.
if [[ -n "${VELMORA:-}" ]]; then
  HOME="$work" VELMORA_HOME="$work" QT_QPA_PLATFORM=offscreen "$VELMORA" >/dev/null 2>&1 &
  holder=$!
  for _ in $(seq 1500); do
    grep -q "^velmora $holder " "$work/main.inv.lock" 2>/dev/null && break
    sleep 0.02
  done
  grep -q "^velmora $holder " "$work/main.inv.lock" || fail "the program did not lock its database"
  status=0
  t --wait 1 stats 2>"$work/err" >/dev/null || status=$?
  [[ $status -eq 3 ]] || fail "stats beside the program: status $status"
  grep -q "^velmora-tool: The catalogue in $work is in use by velmora (process $holder) since " "$work/err" ||
    fail "$(cat "$work/err")"
  kill -9 "$holder"
  wait "$holder" 2>/dev/null || true
  holder=
  t --wait 5 stats >/dev/null || fail "stats once the program is gone"
fi

# A lock file that cannot be opened is no reason to wait, and says why.
rm "$work/velmora.lock"
mkdir "$work/velmora.lock"
status=0
t --wait 5 stats 2>"$work/err" >/dev/null || status=$?
[[ $status -eq 3 ]] || fail "unopenable lock file: status $status"
[[ "$(cat "$work/err")" == "velmora-tool: The catalogue in $work cannot be locked against other programs ($work/velmora.lock: Is a directory)." ]] ||
  fail "$(cat "$work/err")"
echo "tool locks: passed"
