#!/usr/bin/env python3
"""The layer check on small trees: an include against the layers, a file
missing from its folder's list, and a clean tree."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import check_layers  # noqa: E402


def tree(files):
    root = tempfile.mkdtemp()
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    return root


class LayerCheck(unittest.TestCase):
    def faults(self, files):
        return check_layers.check(tree(files))

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.faults({
            "store/CMakeLists.txt": "add_library(x Keys.cpp Keys.h)",
            "store/Keys.h": '#include "platform/Ui.h"\n',
            "store/Keys.cpp": '#include "store/Keys.h"\n#include <vector>\n',
            "shell/CMakeLists.txt": "frmMain.cpp",
            "shell/frmMain.cpp": '#include "inventory/ui/frmMaster.h"\n#include "widgets/ChildWindow.h"\n',
        }), [])

    def test_includes_against_the_layers_are_faults(self):
        cases = [
            ("store/Load.cpp", '#include "exchange/Exchange.h"', "store may not use exchange"),
            ("platform/qt/QtUi.cpp", '#include "store/Format.h"', "platform/qt may not use store"),
            ("values/Values.cpp", '#include "inventory/GridLayout.h"', "values may not use inventory"),
            ("catalogue/ui/frmDatabase.cpp", '#include "exchange/ui/frmImport.h"',
             "catalogue/ui may not use exchange/ui"),
            ("widgets/ChildWindow.cpp", '#include "shell/frmMain.h"', "widgets may not use shell"),
            ("tool/main.cpp", '#include "widgets/Commands.h"', "tool may not use widgets"),
            ("inventory/Search.cpp", '#include "nowhere/x.h"', "in no folder of the layers"),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path):
                folder = os.path.dirname(path)
                found = self.faults({path: include + "\n", f"{folder}/CMakeLists.txt": os.path.basename(path)})
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])

    def test_a_file_missing_from_its_list_is_a_fault(self):
        found = self.faults({"store/CMakeLists.txt": "Keys.cpp", "store/Keys.cpp": "", "store/Extra.cpp": ""})
        self.assertEqual(found, ["store/Extra.cpp: not listed in store/CMakeLists.txt"])


if __name__ == "__main__":
    unittest.main()
