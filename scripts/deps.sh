#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
packages=(qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6sql6-sqlite libsqlite3-dev libquazip1-qt6-dev qt6-image-formats-plugins libfmt-dev libicu-dev cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev python3)
[[ "${1:-}" == "--test" ]] && packages+=(xvfb xauth desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
