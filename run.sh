#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora on the bundled
# starter catalogue.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
if [[ -x build/default/src/velmora ]]; then
  exec build/default/src/velmora "$@"
fi
echo "Built. The windows are not ready yet; ready now:"
echo "  build/default/src/tool/velmora-tool   (velmora-tool --help lists its commands)"
