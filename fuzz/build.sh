#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || sudo apt-get install -y clang libclang-rt-14-dev
out=build/fuzz
mkdir -p "$out"
core=$(ls src/{platform,store,values,inventory,exchange,catalogue,reports,statistics}/*.cpp)
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc -Ifuzz)
# The core once as objects, then one program per target.
objs=()
for f in $core; do
  o="$out/$(echo "$f" | tr / _).o"
  if [[ ! -f "$o" || "$f" -nt "$o" ]]; then
    clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" -c "$f" -o "$o"
  fi
  objs+=("$o")
done
for t in csf cvf ucsf tables commit history sources prices backup_set; do
  clang++ "${flags[@]}" "fuzz/fuzz_$t.cpp" "${objs[@]}" -lfmt -o "$out/fuzz_$t"
done
# The container reader with Qt, QuaZip and SQLite (not instrumented
# themselves; the reader and the core are).
qt=(Qt6Core quazip1-qt6 sqlite3)
if pkg-config --exists "${qt[@]}"; then
  o="$out/src_platform_qt_core_QtContainers.cpp.o"
  qtflags=($(pkg-config --cflags "${qt[@]}") -fPIC)
  if [[ ! -f "$o" || src/platform/qt/core/QtContainers.cpp -nt "$o" ]]; then
    clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" "${qtflags[@]}" \
      -c src/platform/qt/core/QtContainers.cpp -o "$o"
  fi
  clang++ "${flags[@]}" "${qtflags[@]}" fuzz/fuzz_containers.cpp "$o" "${objs[@]}" -lfmt \
    $(pkg-config --libs "${qt[@]}") -o "$out/fuzz_containers"
fi
echo "built $out/fuzz_{csf,cvf,ucsf,tables,commit,history,sources,prices,backup_set,containers}"
