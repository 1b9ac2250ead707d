#!/usr/bin/env python3
"""Checks the layers of src/ against src/layers.txt, the one place where they
are written:

- the table itself: known sections, each folder once, every link to a folder
  written above it (so the layers cannot go round), core folders linking
  only core folders, no folder linking a program;
- every include, in any form ("..." or <...>, any spacing, comments and line
  splices, in every source or header and in whatever file they include),
  resolves to a file, and goes from a folder to itself or to a folder it
  reaches along the table's links; an include through a macro cannot be
  followed and is a fault;
- every target_link_libraries of src/ links exactly the folders the table
  gives, publicly (so that a folder's users link what it links);
- no core folder links Qt, directly or through another library, or includes
  a Qt header;
- every source file is listed in its own folder's CMakeLists.txt (a name in a
  comment does not count), and no folder lists another's sources;
- the diagram in CONTRIBUTING.md is the table's.

Run with the source tree as the first argument; prints each fault and exits
with 1 when there is one. With --diagram, prints the diagram instead."""
import os
import re
import sys

TABLE = "src/layers.txt"
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx")
SECTIONS = {"core": "core, no Qt", "adapters": "Qt adapters", "windows": "windows", "programs": "programs"}
QT_LINK = re.compile(r"Qt\d*::|Qt\d+[A-Z_]")
QT_HEADER = re.compile(r"Q[A-Za-z]")


# The table ------------------------------------------------------------------

class Layers:
    def __init__(self):
        self.folders = []  # in the table's order
        self.section = {}  # folder -> section
        self.links = {}  # folder -> folders it links
        self._reach = {}

    def reach(self, folder):
        """Every folder that folder reaches along the links, itself left out."""
        if folder not in self._reach:
            seen, todo = set(), list(self.links.get(folder, []))
            while todo:
                f = todo.pop()
                if f not in seen:
                    seen.add(f)
                    todo.extend(self.links.get(f, []))
            self._reach[folder] = seen
        return self._reach[folder]


def read_table(text):
    """The layers and the faults of the table's own text."""
    layers, faults, section = Layers(), [], None
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{TABLE}:{number}"
        m = re.fullmatch(r"\[(\w+)\]", line)
        if m:
            section = m.group(1)
            if section not in SECTIONS:
                faults.append(f"{where}: no section [{section}] (there are {', '.join(SECTIONS)})")
            continue
        m = re.fullmatch(r"([\w/]+):(.*)", line)
        if not m or section is None:
            faults.append(f"{where}: not a line 'folder: links' under a [section]")
            continue
        folder, links = m.group(1), m.group(2).split()
        if folder in layers.section:
            faults.append(f"{where}: {folder} is written twice")
            continue
        for link in links:
            if link not in layers.section:
                faults.append(f"{where}: {folder} links {link}, which is not written above it")
            elif section == "core" and layers.section[link] != "core":
                faults.append(f"{where}: the core folder {folder} links {link}, which is not core")
            elif layers.section[link] == "programs":
                faults.append(f"{where}: {folder} links the program {link}")
        layers.folders.append(folder)
        layers.section[folder] = section
        layers.links[folder] = [link for link in links if link in layers.section and link != folder]
    return layers, faults


def diagram(layers):
    """The diagram of CONTRIBUTING.md: the table by section, aligned."""
    width = max((len(f) for f in layers.folders), default=0) + 2
    lines, section = [], None
    for folder in layers.folders:
        if layers.section[folder] != section:
            section = layers.section[folder]
            lines.append(SECTIONS.get(section, section) + ":")
        lines.append(("  " + (folder + ":").ljust(width) + " ".join(layers.links[folder])).rstrip())
    return "\n".join(lines) + "\n"


def contributing_diagram(text):
    """The first fenced block under the heading '## Layers', or None."""
    m = re.search(r"^## Layers\n(?:(?!^## ).*\n)*?```\n((?:(?!```).*\n)*?)```", text, re.M)
    return m.group(1) if m else None


# Sources --------------------------------------------------------------------

RAW_STRING = re.compile(r'"([^()\\\s]{0,16})\(')


def strip_comments(text):
    """C and C++ text with its line splices joined and every comment made a
    space, strings and character literals kept."""
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            out.append(" ")
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(" " + "\n" * text.count("\n", i, j))
            i = j
        elif c == '"' and RAW_STRING.match(text, i) and re.search(r"(?:^|\W)(?:u8|u|U|L)?R$", text[max(0, i - 4):i]):
            m = RAW_STRING.match(text, i)
            end = text.find(")" + m.group(1) + '"', m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(text[i:j])
            i = j
        elif c == '"' or (c == "'" and not _digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _digit_separator(text, i):
    """Whether the ' at i is inside a number (1'000), not a character."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_.'"):
        j -= 1
    return j < i and text[j].isdigit()


DIRECTIVE = re.compile(r"^[ \t]*(?:#|%:)[ \t]*(?:include|include_next|import)\b[ \t]*(.*)$", re.M)


def includes(text):
    """(form, name) of every include: form '"' or '<', or None for a macro."""
    found = []
    for arg in DIRECTIVE.findall(strip_comments(text)):
        m = re.match(r'"([^"]*)"|<([^>]*)>', arg)
        if m and m.group(1) is not None:
            found.append(('"', m.group(1)))
        elif m:
            found.append(("<", m.group(2)))
        else:
            found.append((None, arg.strip()))
    return found


# CMake ----------------------------------------------------------------------

def cmake_commands(text):
    """(command, arguments) of each command, comments left out."""
    clean, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        bracket = re.compile(r"\[(=*)\[").match(text, i + 1 if c == "#" else i)
        if bracket and (c == "#" or c == "["):
            end = text.find("]" + bracket.group(1) + "]", bracket.end())
            j = n if end < 0 else end + len(bracket.group(1)) + 2
            if c == "[":
                clean.append('"' + text[bracket.end():j - len(bracket.group(1)) - 2] + '"')
            i = j
        elif c == "#":
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            clean.append(text[i:j + 1])
            i = j + 1
        else:
            clean.append(c)
            i += 1
    clean = "".join(clean)
    commands, pos = [], 0
    for m in re.finditer(r"\b(\w+)[ \t]*\(", clean):
        if m.start() < pos:
            continue
        depth, j = 1, m.end()
        while j < len(clean) and depth:
            if clean[j] == '"':
                j = clean.find('"', j + 1)
                j = len(clean) if j < 0 else j
            depth += {"(": 1, ")": -1}.get(clean[j], 0)
            j += 1
        args = [q if q else u for q, u in re.findall(r'"((?:\\.|[^"\\])*)"|([^\s()"]+)', clean[m.end():j - 1])]
        commands.append((m.group(1).lower(), args))
        pos = j
    return commands


class Target:
    def __init__(self, name, folder, kind):
        self.name, self.folder, self.kind = name, folder, kind
        self.links = []  # (visibility, item)
        self.qt = []  # the Qt commands run on it (qt_add_resources ...)


LIBRARY_WORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "EXCLUDE_FROM_ALL", "GLOBAL"}
EXECUTABLE_WORDS = {"WIN32", "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL"}
VISIBILITY = {"PUBLIC": "PUBLIC", "INTERFACE": "PUBLIC", "LINK_PUBLIC": "PUBLIC", "PRIVATE": "PRIVATE",
              "LINK_PRIVATE": "PRIVATE", "LINK_INTERFACE_LIBRARIES": "PUBLIC"}


def read_cmake(src):
    """Every target of src/ and the sources each folder's CMakeLists.txt lists."""
    targets, listed, pending = {}, {}, []
    for root, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
            commands = cmake_commands(f.read())
        names = listed.setdefault(folder, [])
        for command, args in commands:
            if not args:
                continue
            kind = {"add_library": "library", "qt_add_library": "library", "add_executable": "executable",
                    "qt_add_executable": "executable"}.get(command)
            if kind:
                if "ALIAS" in args or "IMPORTED" in args:
                    continue
                words = LIBRARY_WORDS if kind == "library" else EXECUTABLE_WORDS
                targets[args[0]] = Target(args[0], folder, kind)
                names.extend(a for a in args[1:] if a not in words)
            elif command == "target_sources":
                names.extend(a for a in args[1:] if a not in VISIBILITY)
            elif command == "target_link_libraries":
                pending.append((args[0], args[1:]))
            elif command.startswith(("qt_", "qt6_")):
                pending.append((args[0], command))
    for name, args in pending:
        if name not in targets:
            continue
        if isinstance(args, str):
            targets[name].qt.append(args)
            continue
        visibility = "PUBLIC"
        for a in args:
            if a in VISIBILITY:
                visibility = VISIBILITY[a]
            elif a not in ("debug", "optimized", "general"):
                targets[name].links.append((visibility, a))
    return targets, listed


def linked_targets(item, targets):
    """The targets of src/ a link item names, generator expressions opened."""
    if item in targets:
        return [item]
    return [t for t in re.findall(r"[\w.+-]+", item) if t in targets]


# The check ------------------------------------------------------------------

def check(root):
    src = os.path.join(root, "src")
    faults = []
    table_path = os.path.join(root, TABLE)
    if not os.path.exists(table_path):
        return [f"{TABLE}: missing"]
    with open(table_path, encoding="utf-8") as f:
        layers, table_faults = read_table(f.read())
    faults += table_faults
    faults += check_diagram(root, layers)
    targets, listed = read_cmake(src)
    faults += check_sources(src, layers, listed)
    faults += check_links(layers, targets)
    return faults


def check_diagram(root, layers):
    path = os.path.join(root, "CONTRIBUTING.md")
    text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
    drawn = contributing_diagram(text)
    if drawn is None:
        return ["CONTRIBUTING.md: no diagram of the layers (a ``` block under '## Layers')"]
    if drawn != diagram(layers):
        return [f"CONTRIBUTING.md: the diagram of the layers is not {TABLE}'s "
                f"(tests/layers/check_layers.py --diagram prints it)"]
    return []


def check_sources(src, layers, listed):
    faults, scanned = [], set()
    todo = []  # (path relative to src, folder)
    tops = {f.split("/")[0] for f in layers.folders}
    for folder in layers.folders:
        if not os.path.isdir(os.path.join(src, folder)):
            faults.append(f"{TABLE}: {folder} is no folder of src/")
    for root, dirs, files in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        sources = sorted(f for f in files if f.endswith(SOURCE_SUFFIXES))
        if not sources:
            continue
        if folder not in layers.section:
            where = "src/" if folder == "." else folder
            faults.append(f"{where}: a folder of sources outside the layers")
            continue
        names = {os.path.normpath(n.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "").replace(
            "${CMAKE_CURRENT_LIST_DIR}/", "")) for n in listed.get(folder, [])}
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES) and "/" in name and "$" not in name:
                faults.append(f"{folder}/CMakeLists.txt: lists {name}, which is not in {folder}")
        for name in sources:
            if name not in names:
                faults.append(f"{folder}/{name}: not listed in {folder}/CMakeLists.txt")
            todo.append(f"{folder}/{name}")
    while todo:
        path = todo.pop(0)
        if path in scanned:
            continue
        scanned.add(path)
        folder = os.path.dirname(path)
        with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for form, name in includes(text):
            fault, target = resolve(src, path, form, name, tops)
            if fault:
                faults.append(f"{path}: {fault}")
            if target is None:
                if form == "<" and layers.section.get(folder) == "core" and QT_HEADER.match(name):
                    faults.append(f"{path}: includes the Qt header {name} in the core")
                continue
            used = os.path.dirname(target)
            if used not in layers.section:
                faults.append(f"{path}: includes {name}, which is in no folder of the layers")
                continue
            if used != folder and used not in layers.reach(folder):
                faults.append(f"{path}: includes {name} ({folder} may not use {used})")
            if not target.endswith(SOURCE_SUFFIXES):
                todo.append(target)  # what it includes counts too
    return faults


def resolve(src, path, form, name, tops):
    """(fault or None, the included file relative to src/ or None) of an
    include: "..." looks beside the file first, then in src/; <...> only in
    src/. A quoted name must be found; a <name> outside src/'s folders is a
    system or library header."""
    if form is None:
        return f"includes through a macro ({name}), which the layers cannot follow", None
    places = ([os.path.dirname(path)] if form == '"' else []) + [""]
    for place in places:
        full = os.path.normpath(os.path.join(src, place, name))
        if os.path.isfile(full):
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            if rel.startswith("../"):
                return f"includes {name}, which is in no folder of the layers", None
            return None, rel
    first = os.path.normpath(name).split(os.sep)[0]
    if first in tops or first == "..":
        return f"includes {name}, which is no file", None
    if form == '"':
        if "/" in name:
            return f"includes {name}, which is in no folder of the layers", None
        return f"includes {name}, which is no file (a library header is included with <...>)", None
    return None, None


def check_links(layers, targets):
    faults = []
    for folder in layers.folders:
        own = [t for t in targets.values() if t.folder == folder]
        cmake = f"{folder}/CMakeLists.txt"
        if not own:
            faults.append(f"{cmake}: no library or program for {folder}")
            continue
        linked = {}
        for t in own:
            for visibility, item in t.links:
                for used in folders_linked(item, targets, layers, set()):
                    if used == folder:
                        continue
                    linked.setdefault(used, t.name)
                    if visibility != "PUBLIC" and t.kind == "library":
                        faults.append(f"{cmake}: {t.name} links {used} privately; its users would not link it")
        for used in sorted(set(linked) - set(layers.links[folder])):
            faults.append(f"{cmake}: {linked[used]} links {used}, which {TABLE} does not give {folder}")
        for used in layers.links[folder]:
            if used not in linked:
                faults.append(f"{cmake}: does not link {used}, which {TABLE} gives {folder}")
        if layers.section[folder] == "core":
            for t in own:
                qt = qt_linked(t, targets, layers, [])
                if qt:
                    item, through = qt
                    via = f" through {' and '.join(through)}" if through else ""
                    faults.append(f"{cmake}: the core library {t.name} links Qt ({item}{via})")
    return faults


def folders_linked(item, targets, layers, seen):
    """The layer folders a link item brings in; a target outside the layers
    (an INTERFACE collection in src/CMakeLists.txt) stands for what it links."""
    found = []
    for name in linked_targets(item, targets):
        t = targets[name]
        if t.folder in layers.section:
            found.append(t.folder)
        elif name not in seen:
            seen.add(name)
            for _, inner in t.links:
                found += folders_linked(inner, targets, layers, seen)
    return found


def qt_linked(target, targets, layers, through, seen=None):
    """(Qt item, targets it comes through) when target links Qt, else None.
    Another core library is not looked into: its own fault tells where Qt
    came in."""
    seen = set() if seen is None else seen
    seen.add(target.name)
    if target.qt:
        return target.qt[0], through
    for _, item in target.links:
        if QT_LINK.search(item):
            return item, through
        for name in linked_targets(item, targets):
            if name not in seen and layers.section.get(targets[name].folder) != "core":
                found = qt_linked(targets[name], targets, layers, through + [name], seen)
                if found:
                    return found
    return None


def main():
    args = [a for a in sys.argv[1:] if a != "--diagram"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..")
    if "--diagram" in sys.argv[1:]:
        with open(os.path.join(root, TABLE), encoding="utf-8") as f:
            print(diagram(read_table(f.read())[0]), end="")
        return 0
    faults = check(root)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
