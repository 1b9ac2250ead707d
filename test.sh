#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the whole
# suite, then the core and the random run of every window against changing
# tables again under AddressSanitizer/UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --test
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
