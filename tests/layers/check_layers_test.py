#!/usr/bin/env python3
"""The layer check on small trees built in a temporary folder: a clean tree
passes, and each way around the layers (an include in another form or
file, a link the table does not give, Qt in the core, a source listed only
in a comment, a table that goes round, a diagram that differs) is a fault."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import check_layers  # noqa: E402

LAYERS = """\
# A small copy of the program's layers.
[core]
platform:
store:            platform
values:           store
catalogue:        store
inventory:        values
exchange:         values

[adapters]
platform/qt/core: platform
platform/qt:      platform/qt/core

[windows]
widgets:          platform/qt store
catalogue/ui:     widgets catalogue
inventory/ui:     widgets inventory
exchange/ui:      widgets exchange
shell:            catalogue/ui inventory/ui exchange/ui

[programs]
tool:             exchange platform/qt/core
"""

DIAGRAM = """\
core, no Qt:
  platform:
  store:            platform
  values:           store
  catalogue:        store
  inventory:        values
  exchange:         values
Qt adapters:
  platform/qt/core: platform
  platform/qt:      platform/qt/core
windows:
  widgets:          platform/qt store
  catalogue/ui:     widgets catalogue
  inventory/ui:     widgets inventory
  exchange/ui:      widgets exchange
  shell:            catalogue/ui inventory/ui exchange/ui
programs:
  tool:             exchange platform/qt/core
"""

# The sources of each folder, listed in its CMakeLists.txt.
SOURCES = {
    "platform": {"Ui.h": "#pragma once\n#include <string>\n"},
    "store": {"Keys.h": '#pragma once\n#include "platform/Ui.h"\n',
              "Keys.cpp": '#include "Keys.h"\n#include <vector>\n'},
    "values": {"Values.h": '#include "store/Keys.h"\n'},
    "catalogue": {"Editing.h": '#include "store/Keys.h"\n'},
    "inventory": {"GridLayout.h": '#include "values/Values.h"\n'},
    "exchange": {"ExchangeView.h": "", "Exchange.h": '#include "values/Values.h"\n'},
    "platform/qt/core": {"QtCorePlatform.h": '#include <QSettings>\n#include "platform/Ui.h"\n'},
    "platform/qt": {"QtUi.h": '#include "platform/qt/core/QtCorePlatform.h"\n'},
    # Through platform/qt and store: platform, reached through both.
    "widgets": {"ChildWindow.h": '#include <QWidget>\n#include <fmt/format.h>\n#include "platform/Ui.h"\n',
                "CoinGrid.cpp": '#include "widgets/ChildWindow.h"\n// #include "inventory/GridLayout.h"\n'
                                '/* #include "inventory/GridLayout.h" */\n',
                "Commands.h": ""},
    "catalogue/ui": {"frmDatabase.cpp": '#include "catalogue/Editing.h"\n#include "widgets/ChildWindow.h"\n'},
    "inventory/ui": {"frmMaster.h": '#include "inventory/GridLayout.h"\n'},
    "exchange/ui": {"frmImport.h": '#include "exchange/Exchange.h"\n'},
    "shell": {"frmMain.cpp": '#include "inventory/ui/frmMaster.h"\n#include "widgets/ChildWindow.h"\n'
                             '#include "exchange/ui/frmImport.h"\n#include "platform/qt/core/QtCorePlatform.h"\n',
              "frmMain.h": "", "main.cpp": '#include "shell/frmMain.h"\n'},
    "tool": {"main.cpp": '#include "exchange/Exchange.h"\n#include "platform/qt/core/QtCorePlatform.h"\n'},
}
TARGETS = {"platform/qt/core": "velmora_qtcore", "platform/qt": "velmora_qtui", "tool": "velmora-tool"}
QT = {"platform/qt/core": "Qt6::Core", "platform/qt": "Qt6::Widgets", "widgets": "Qt6::Widgets Qt6::PrintSupport"}


def target(folder):
    return TARGETS.get(folder, "velmora_" + folder.replace("/", "_"))


def cmake(folder, links):
    """A folder's CMakeLists.txt as the program writes it."""
    sources = " ".join(sorted(SOURCES[folder]))
    used = " ".join([target(f) for f in links] + QT.get(folder, "").split())
    if folder == "tool":
        return f"add_executable(velmora-tool\n  {sources})\ntarget_link_libraries(velmora-tool PRIVATE {used})\n"
    if folder == "shell":
        sources = sources.replace(" main.cpp", "")
        return (f"# The main window.\nadd_library(velmora_shell STATIC\n  {sources})\n"
                f"target_link_libraries(velmora_shell PUBLIC {used})\n"
                "qt_add_resources(velmora_shell velmora_help PREFIX /help FILES x.html)\n"
                "add_executable(velmora main.cpp)\ntarget_link_libraries(velmora PRIVATE velmora_shell)\n")
    return (f"# The {folder} folder.\nadd_library({target(folder)} STATIC\n  {sources})\n"
            f"target_link_libraries({target(folder)} PUBLIC {used})\n")


def clean_tree():
    """Path -> text of a tree that passes: the table, the diagram, and every
    folder's sources and CMakeLists.txt."""
    layers, faults = check_layers.read_table(LAYERS)
    assert not faults, faults
    files = {"src/layers.txt": LAYERS, "CONTRIBUTING.md": f"# Working\n\n## Layers\n\n```\n{DIAGRAM}```\n\n## Names\n",
             "src/CMakeLists.txt": "add_library(velmora_core INTERFACE)\n"
                                   "target_link_libraries(velmora_core INTERFACE velmora_catalogue velmora_exchange)\n"}
    for folder in layers.folders:
        files[f"src/{folder}/CMakeLists.txt"] = cmake(folder, layers.links[folder])
        for name, text in SOURCES[folder].items():
            files[f"src/{folder}/{name}"] = text
    return files


def with_files(files, changes):
    """files with changes made: a text replaces or adds a file, None removes
    it, and (old, new) replaces a part of it."""
    files = dict(files)
    for path, change in changes.items():
        if change is None:
            del files[path]
        elif isinstance(change, tuple):
            assert change[0] in files[path], (path, change[0])
            files[path] = files[path].replace(change[0], change[1], 1)
        else:
            files[path] = change
    return files


def listed(folder, *names):
    """A change adding names to a folder's list."""
    return (f"add_library({target(folder)} STATIC\n ", f"add_library({target(folder)} STATIC\n  {' '.join(names)}")


class LayerCheck(unittest.TestCase):
    def faults(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return check_layers.check(root)

    def expect(self, cases):
        """Each case: a name, the changes to the clean tree, and the parts of
        the faults expected, one each."""
        for name, changes, expected in cases:
            with self.subTest(name):
                files = with_files(clean_tree(), changes)
                if "src/layers.txt" in changes and "src/layers.txt" in files and "CONTRIBUTING.md" not in changes:
                    layers = check_layers.read_table(files["src/layers.txt"])[0]
                    files["CONTRIBUTING.md"] = f"## Layers\n\n```\n{check_layers.diagram(layers)}```\n"
                found = self.faults(files)
                self.assertEqual(len(found), len(expected), found)
                for part in expected:
                    self.assertTrue(any(part in fault for fault in found), (part, found))

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.faults(clean_tree()), [])

    def test_includes_against_the_layers_are_faults(self):
        self.expect([
            ("store uses exchange", {"src/store/Keys.cpp": '#include "exchange/Exchange.h"\n'},
             ["store may not use exchange"]),
            ("an adapter uses the core above platform", {"src/platform/qt/QtUi.h": '#include "store/Keys.h"\n'},
             ["platform/qt may not use store"]),
            ("values uses inventory", {"src/values/Values.h": '#include "inventory/GridLayout.h"\n'},
             ["values may not use inventory"]),
            ("a window folder uses another",
             {"src/catalogue/ui/frmDatabase.cpp": '#include "exchange/ui/frmImport.h"\n'},
             ["catalogue/ui may not use exchange/ui"]),
            ("a window folder uses a core folder it does not link",
             {"src/catalogue/ui/frmDatabase.cpp": '#include "exchange/ExchangeView.h"\n'},
             ["catalogue/ui may not use exchange"]),
            ("widgets uses shell", {"src/widgets/Commands.h": '#include "shell/frmMain.h"\n'},
             ["widgets may not use shell"]),
            ("the tool uses widgets", {"src/tool/main.cpp": '#include "widgets/Commands.h"\n'},
             ["tool may not use widgets"]),
            ("a folder that is no layer", {"src/inventory/GridLayout.h": '#include "nowhere/x.h"\n'},
             ["in no folder of the layers"]),
        ])

    def test_every_form_of_an_include_is_followed(self):
        upward = "widgets may not use inventory"
        grid = "src/widgets/CoinGrid.cpp"
        self.expect([(form, {grid: text}, [upward]) for form, text in [
            ("no space", '#include"inventory/GridLayout.h"\n'),
            ("angle brackets", "#include <inventory/GridLayout.h>\n"),
            ("angle brackets, no space", "#include<inventory/GridLayout.h>\n"),
            ("spaces around the hash", '  #  include   "inventory/GridLayout.h"\n'),
            ("a tab", '#\tinclude\t"inventory/GridLayout.h"\n'),
            ("a comment before it", '/* grid */ #include "inventory/GridLayout.h"\n'),
            ("a comment inside it", '#/**/include "inventory/GridLayout.h"\n'),
            ("a line splice", '#include \\\n  "inventory/GridLayout.h"\n'),
            ("a digraph", '%:include "inventory/GridLayout.h"\n'),
            ("include_next", '#include_next <inventory/GridLayout.h>\n'),
            ("from the folder above", '#include "../inventory/GridLayout.h"\n'),
            ("after a string that looks like a comment", 'const char* s = "/*";\n#include "inventory/GridLayout.h"\n'),
            ("after a character", "char q = '\"'; /* \"\n*/ #include <inventory/GridLayout.h>\n"),
            ("after a number with separators", "int n = 1'000; /* '\n*/ #include <inventory/GridLayout.h>\n"),
            ("after a raw string", 'auto r = R"x(" /* )x";\n#include "inventory/GridLayout.h"\n'),
        ]] + [
            ("angle brackets into a window folder",
             {"src/catalogue/ui/frmDatabase.cpp": "#include <inventory/ui/frmMaster.h>\n"},
             ["catalogue/ui may not use inventory/ui"]),
            ("a name beside the file into a subfolder", {"src/inventory/GridLayout.h": '#include "ui/frmMaster.h"\n'},
             ["inventory may not use inventory/ui"]),
            ("a macro", {grid: '#define GRID "inventory/GridLayout.h"\n#include GRID\n'}, ["through a macro (GRID)"]),
            ("a macro of a system header", {grid: "#include VELMORA_HEADER\n"}, ["through a macro (VELMORA_HEADER)"]),
            ("a quoted file of a layer that is not there", {grid: '#include "store/Gone.h"\n'},
             ["store/Gone.h, which is no file"]),
            ("a bracketed file of a layer that is not there", {grid: "#include <store/Gone.h>\n"},
             ["store/Gone.h, which is no file"]),
            ("a quoted name found nowhere", {grid: '#include "Gone.h"\n'}, ["Gone.h, which is no file"]),
            ("out of src/", {grid: '#include "../../CONTRIBUTING.md"\n'}, ["in no folder of the layers"]),
            ("through a file that is no source",
             {grid: '#include "widgets/Columns.def"\n',
              "src/widgets/Columns.def": '#include "inventory/GridLayout.h"\n'},
             ["widgets/Columns.def: includes inventory/GridLayout.h (" + upward]),
            ("a Qt header in the core", {"src/store/Keys.cpp": "#include <QString>\n"}, ["the Qt header QString"]),
        ])

    def test_every_kind_of_source_is_read_and_listed(self):
        cases = []
        for suffix in check_layers.SOURCE_SUFFIXES:
            name = "Grid" + suffix
            cases.append((suffix + " read", {f"src/widgets/{name}": '#include "inventory/GridLayout.h"\n',
                                             "src/widgets/CMakeLists.txt": listed("widgets", name)},
                          ["widgets may not use inventory"]))
            cases.append((suffix + " listed", {f"src/widgets/{name}": ""}, [f"widgets/{name}: not listed"]))
        self.expect(cases)

    def test_a_file_missing_from_its_list_is_a_fault(self):
        added = "src/store/Extra.cpp"
        self.expect([
            ("not named", {added: ""}, ["store/Extra.cpp: not listed in store/CMakeLists.txt"]),
            ("named in a comment", {added: "", "src/store/CMakeLists.txt": ("# The", "# Extra.cpp: the")},
             ["store/Extra.cpp: not listed"]),
            ("named in a comment inside the list",
             {added: "", "src/store/CMakeLists.txt": listed("store", "# Extra.cpp\n ")},
             ["store/Extra.cpp: not listed"]),
            ("named in a bracket comment",
             {added: "", "src/store/CMakeLists.txt": listed("store", "#[[ Extra.cpp ]]")},
             ["store/Extra.cpp: not listed"]),
            ("named in another command",
             {added: "", "src/store/CMakeLists.txt": "set(unused Extra.cpp)\n" + cmake("store", ["platform"])},
             ["store/Extra.cpp: not listed"]),
            ("another folder's source in the list",
             {"src/widgets/CMakeLists.txt": listed("widgets", "../inventory/Grid.cpp"), "src/inventory/Grid.cpp": "",
              "src/inventory/CMakeLists.txt": listed("inventory", "Grid.cpp")},
             ["lists ../inventory/Grid.cpp, which is not in widgets"]),
            ("a folder of sources outside the layers", {"src/extra/x.cpp": ""}, ["extra: a folder of sources outside"]),
            ("a source in src/ itself", {"src/x.h": ""}, ["src/: a folder of sources outside"]),
        ])
        self.expect([("listed by target_sources", {added: "", "src/store/CMakeLists.txt": (
            "target_link", "target_sources(velmora_store PRIVATE Extra.cpp)\ntarget_link")}, [])])

    def test_links_against_the_table_are_faults(self):
        cat_ui = "src/catalogue/ui/CMakeLists.txt"
        table_gives_exchange = ("catalogue/ui:     widgets catalogue", "catalogue/ui:     widgets catalogue exchange")
        self.expect([
            ("an include the table allows but the link is missing",
             {"src/layers.txt": table_gives_exchange,
              "src/catalogue/ui/frmDatabase.cpp": '#include "exchange/ExchangeView.h"\n'},
             ["catalogue/ui/CMakeLists.txt: does not link exchange"]),
            ("a link the table does not give", {cat_ui: ("velmora_catalogue)", "velmora_catalogue velmora_exchange)")},
             ["velmora_catalogue_ui links exchange, which src/layers.txt does not give catalogue/ui"]),
            ("a link in a generator expression",
             {cat_ui: ("velmora_catalogue)", "velmora_catalogue $<LINK_ONLY:velmora_exchange>)")},
             ["links exchange, which"]),
            ("a link through a collection of src/",
             {cat_ui: ("velmora_catalogue)", "velmora_catalogue velmora_core)")}, ["links exchange, which"]),
            ("a link in another command",
             {cat_ui: ("velmora_widgets ", "velmora_widgets)\ntarget_link_libraries(velmora_catalogue_ui PUBLIC ")},
             []),
            ("a private link of a library", {"src/values/CMakeLists.txt": ("PUBLIC", "PRIVATE")},
             ["velmora_values links store privately"]),
            ("a link only in a comment", {cat_ui: ("velmora_catalogue)", ")  # velmora_catalogue")},
             ["does not link catalogue"]),
            ("a folder without a library", {"src/catalogue/ui/CMakeLists.txt": "# Nothing yet.\n"},
             ["no library or program for catalogue/ui", "frmDatabase.cpp: not listed",
              "shell/CMakeLists.txt: does not link catalogue/ui"]),
        ])

    def test_qt_in_the_core_is_a_fault(self):
        self.expect([
            ("directly", {"src/store/CMakeLists.txt": ("PUBLIC velmora_platform", "PUBLIC velmora_platform Qt6::Core")},
             ["the core library velmora_store links Qt (Qt6::Core)"]),
            ("the old name",
             {"src/store/CMakeLists.txt": ("PUBLIC velmora_platform", "PUBLIC velmora_platform Qt::Core")},
             ["links Qt (Qt::Core)"]),
            ("through a collection of src/",
             {"src/CMakeLists.txt": "add_library(gui_bits INTERFACE)\n"
                                    "target_link_libraries(gui_bits INTERFACE Qt6::Gui)\n",
              "src/values/CMakeLists.txt": ("PUBLIC velmora_store", "PUBLIC velmora_store gui_bits")},
             ["velmora_values links Qt (Qt6::Gui through gui_bits)"]),
            ("only where it comes in", {"src/platform/CMakeLists.txt": ("PUBLIC ", "PUBLIC Qt6::Core")},
             ["velmora_platform links Qt (Qt6::Core)"]),
            ("through an adapter",
             {"src/store/CMakeLists.txt": ("PUBLIC velmora_platform", "PUBLIC velmora_platform velmora_qtcore")},
             ["velmora_store links Qt (Qt6::Core through velmora_qtcore)",
              "velmora_store links platform/qt/core, which"]),
            ("through a Qt command", {"src/store/CMakeLists.txt": "qt_add_resources(velmora_store icons FILES a.png)\n"
                                      + cmake("store", ["platform"])}, ["links Qt (qt_add_resources)"]),
        ])

    def test_a_table_that_goes_wrong_is_a_fault(self):
        table = "src/layers.txt"
        self.expect([
            ("a cycle", {table: ("platform:\n", "platform: store\n")},
             ["platform links store, which is not written above it"]),
            ("a folder linking itself", {table: ("values:           store", "values:           values store")},
             ["values links values, which is not written above it"]),
            ("a link to no folder", {table: ("values:           store", "values:           store nowhere")},
             ["values links nowhere, which is not written above it"]),
            ("a folder written twice", {table: ("[programs]\n", "[programs]\nstore: platform\n")},
             ["store is written twice"]),
            ("a section that is no section", {table: ("[programs]", "[tools]")}, ["no section [tools]"]),
            ("a line outside a section", {table: ("# A small", "stray: platform\n# A small")},
             ["not a line 'folder: links'"]),
            ("a folder that is not there", {table: ("[programs]\n", "[programs]\nplugins:\n")},
             ["plugins is no folder of src/", "plugins/CMakeLists.txt: no library"]),
            ("no table", {table: None}, ["src/layers.txt: missing"]),
        ])
        # Links to the wrong kind of folder, written above it.
        for text, expected in [
            ("[core]\nplatform:\n[adapters]\nplatform/qt/core: platform\n[core]\nstore: platform/qt/core\n",
             "the core folder store links platform/qt/core, which is not core"),
            ("[core]\nplatform:\n[programs]\ntool: platform\n[windows]\nshell: tool\n", "shell links the program tool"),
        ]:
            with self.subTest(expected):
                faults = check_layers.read_table(text)[1]
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])

    def test_a_diagram_that_differs_is_a_fault(self):
        diagram_fault = "CONTRIBUTING.md: the diagram of the layers is not src/layers.txt's"
        self.expect([
            ("a link drawn that the table lacks",
             {"CONTRIBUTING.md": ("  tool:             exchange", "  tool:             catalogue exchange")},
             [diagram_fault]),
            ("a link in the table not drawn",
             {"src/layers.txt": ("tool:             exchange", "tool:             catalogue exchange"),
              "CONTRIBUTING.md": clean_tree()["CONTRIBUTING.md"],
              "src/tool/CMakeLists.txt": ("PRIVATE ", "PRIVATE velmora_catalogue ")}, [diagram_fault]),
            ("no diagram", {"CONTRIBUTING.md": "## Layers\n\nNone.\n\n## Names\n```\nx\n```\n"},
             ["no diagram of the layers"]),
        ])


if __name__ == "__main__":
    unittest.main()
