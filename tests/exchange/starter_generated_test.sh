#!/usr/bin/env bash
# data/starter.csf is the output of scripts/starter_catalogue.py: running
# the script gives the committed file byte for byte.
set -euo pipefail
: "${PYTHON:?}" "${SOURCE:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$PYTHON" "$SOURCE/scripts/starter_catalogue.py" "$work/starter.csf"
if ! cmp -s "$work/starter.csf" "$SOURCE/data/starter.csf"; then
  echo "FAIL: data/starter.csf differs from the script's output; run scripts/starter_catalogue.py" >&2
  diff <(tr -d '\r' < "$SOURCE/data/starter.csf") <(tr -d '\r' < "$work/starter.csf") | head -20 >&2
  exit 1
fi
echo "starter catalogue generated: 1 passed, 0 failed"
