#!/usr/bin/env python3
"""Checks the layers of src/: every #include "dir/..." goes along an allowed
edge, and every source file is listed in its folder's CMakeLists.txt.

Run with the source tree as the first argument; prints each fault and exits
with 1 when there is one."""
import os
import re
import sys

CORE = ["platform", "store", "values", "catalogue", "inventory", "exchange", "reports", "statistics"]
UI = ["catalogue/ui", "values/ui", "inventory/ui", "exchange/ui", "reports/ui", "statistics/ui"]
ADAPTERS = ["platform/qt/core", "platform/qt"]

# What each folder may include besides itself.
ALLOWED = {
    "platform": [],
    "store": ["platform"],
    "values": ["store", "platform"],
    "catalogue": ["store", "platform"],
    "inventory": ["values", "store", "platform"],
    "exchange": ["values", "store", "platform"],
    "reports": ["values", "store", "platform"],
    "statistics": ["inventory", "values", "store", "platform"],
    "platform/qt/core": ["platform"],
    "platform/qt": ["platform/qt/core", "platform"],
    "widgets": CORE + ADAPTERS,
    **{ui: CORE + ADAPTERS + ["widgets"] for ui in UI},
    "shell": CORE + ADAPTERS + ["widgets"] + UI,
    "tool": CORE + ["platform/qt/core"],
}
FOLDERS = sorted(ALLOWED, key=len, reverse=True)  # the longest prefix names the folder
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The folder of a path relative to src/, or None outside the layers."""
    for f in FOLDERS:
        if path.startswith(f + "/") and "/" not in path[len(f) + 1:]:
            return f
    return None


def check(src):
    faults = []
    for root, _, files in os.walk(src):
        rel_root = os.path.relpath(root, src)
        if rel_root == ".":
            continue
        folder = rel_root.replace(os.sep, "/")
        sources = [f for f in files if f.endswith((".cpp", ".h"))]
        if not sources:
            continue
        if folder not in ALLOWED:
            faults.append(f"{folder}: a folder of sources outside the layers")
            continue
        cmake = os.path.join(root, "CMakeLists.txt")
        listed = set(re.findall(r"[\w.+-]+\.(?:cpp|h)\b", open(cmake).read())) if os.path.exists(cmake) else set()
        for name in sorted(sources):
            path = f"{folder}/{name}"
            if name not in listed:
                faults.append(f"{path}: not listed in {folder}/CMakeLists.txt")
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                target = folder_of(inc)
                if target is None:
                    if "/" in inc:
                        faults.append(f"{path}: includes {inc}, which is in no folder of the layers")
                    continue
                if target != folder and target not in ALLOWED[folder]:
                    faults.append(f"{path}: includes {inc} ({folder} may not use {target})")
    return faults


def main():
    faults = check(os.path.join(sys.argv[1], "src"))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
