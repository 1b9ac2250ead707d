#!/usr/bin/env bash
# Desktop integration: the desktop file and the metainfo validate, and
# `cmake --install` into a temporary prefix gives a program, a tool, a
# starter catalogue, help, icons, desktop file and metainfo where they
# belong, the installed tool finding the installed starter catalogue.
set -euo pipefail
: "${SOURCE:?}" "${BUILD:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.velmora.Velmora

desktop-file-validate "$SOURCE/data/$id.desktop" || fail "desktop file"
appstreamcli validate --no-net "$SOURCE/data/$id.metainfo.xml" || fail "metainfo"
# The two name the same program and icon.
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$SOURCE/data/$id.metainfo.xml" \
  || fail "metainfo launches another desktop file"
grep -qx "Icon=$id" "$SOURCE/data/$id.desktop" || fail "desktop file names another icon"

prefix="$work/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
for f in bin/velmora bin/velmora-tool share/velmora/starter.csf share/doc/velmora/help/contents.html \
         share/doc/velmora/help/101.html share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/16x16/apps/$id.png \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
  [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
[[ -x "$prefix/bin/velmora" && -x "$prefix/bin/velmora-tool" ]] || fail "programs not executable"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "installed desktop file"
# Every PNG is the size its folder says.
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
  [[ "${w}x${h}" == "$size" ]] || fail "$png is ${w}x${h}"
done

# The installed tool, with no help from the environment or the source tree,
# finds the installed starter catalogue and imports it.
data="$work/data"
mkdir "$data"
t() { env -u VELMORA_STARTER "$prefix/bin/velmora-tool" --data "$data" --settings "$data/settings.ini" "$@"; }
used=$(cd "$work" && t install-starter) || fail "install-starter"
[[ "$(realpath "$used")" == "$(realpath "$prefix/share/velmora/starter.csf")" ]] || fail "used $used"
coins=$(t stats | sed -n 's/^coin //p')
[[ "$coins" =~ ^[0-9]+$ && "$coins" -gt 0 ]] || fail "no coins after the starter catalogue: $(t stats)"
types=$(t stats | sed -n 's/^type //p')
[[ "$types" -gt 0 ]] || fail "no types"
echo "installed and started: $coins coins, $types types"
