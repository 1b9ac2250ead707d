#!/usr/bin/python3
"""File > Import Collection through the accessibility driver, as a user does
it: starts Velmora on a fresh folder, brings in a Numista export of some
forty rows (four alike rows of a dime two types share, a token, a
commemorative the catalogue lacks), checks the format told, that fifteen
rows of the preview show at once, that one coin chosen settles the four
alike rows, that the import runs to the summary's table of the rows not
imported, and saves screenshots.

    /usr/bin/python3 scripts/import_collection_gui.py [OUTDIR]

Needs the GUI driver (../shared/tools/gui, or $VELMORA_GUI) and the built
program ($VELMORA_BIN, else build/default/src/velmora).
"""
import os, sys, tempfile, time

GUI = os.environ.get("VELMORA_GUI", os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../shared/tools/gui"))
sys.path.insert(0, GUI)
import vatspi as V  # noqa: E402
import vharness  # noqa: E402
from vui import UI  # noqa: E402

HEADER = '"Country","Title","Face value","Year","Mintmark","Comment","Grade","Internal ID"\n'


def export(path):
    rows = []
    for year in range(1959, 1990):
        rows.append(("United States", '1 Cent "Lincoln Memorial Cent"', "0.01", year, "D", "", "XF"))
    for _ in range(4):
        rows.append(("United States", "1 Dime", "0.10", 1916, "", "", "F"))
    rows.append(("United States", "Token - Good for 5 Cents in Trade", "", 1890, "", "", ""))
    rows.append(("United States", "\u00bd Dollar - Apollo 11 50th Anniversary", "0.5", 2019, "D", "", "UNC"))
    rows.append(("United States", '25 Cents "Washington Quarter" (Delaware)', "0.25", 1999, "S", "Proof", "PF65"))
    with open(path, "w", encoding="utf-8") as f:
        f.write(HEADER)
        for i, r in enumerate(rows):
            f.write(",".join('"%s"' % str(v).replace('"', '""') for v in r) + ',"%d"\n' % (5000 + i))
    return len(rows)


def fail(s, message):
    print("FAIL:", message)
    s.stop()
    sys.exit(1)


def main():
    work = tempfile.mkdtemp(prefix="velmora-import-gui-")
    out = sys.argv[1] if len(sys.argv) > 1 else work
    home, data = os.path.join(work, "home"), os.path.join(work, "data")
    source = os.path.join(work, "collection.csv")
    count = export(source)
    s = vharness.Session(workdir=work).start()
    app = s.start_app(home, data)
    a = V.app("Velmora", pid=app.pid)
    if a is None:
        fail(s, "Velmora did not appear on the accessibility bus")
    # A first run asks which coins to install: all of them.
    dialog = V.wait_for(lambda: next((w for w in V.top_windows(a) if V.name(w) == "Starter Catalogue"), None), 60)
    ui = UI(s)
    ui.A = a
    if dialog is not None:
        ui.click(V.find(dialog, "push button", "OK"))
    ui.attach(timeout=120, pid=app.pid)
    ui.menu("File", "Import Collection...")
    w = ui.child("Import Collection", timeout=10)
    if w is None:
        fail(s, "the wizard did not open")
    ui.fill(V.find(w, "text", "File:"), source)
    ui.click(V.find(w, "push button", "Next >"), delay=2.0)
    told = next((n for n in ui.labels(w) if n.startswith("Read as")), None)
    print("format:", told)
    if told != "Read as Numista (told from the file): %d rows." % count:
        fail(s, "the format told: %r" % told)
    table = V.find(w, "table", "Rows")
    gx, gy, gw, gh = V.extents(table)
    tab = table.queryTable()
    shown = 0
    for r in range(tab.nRows):
        x, y, cw, ch = V.extents(tab.getAccessibleAt(r, 0))
        if ch > 0 and gy < y and y + ch <= gy + gh:
            shown += 1
    print("rows shown at once:", shown)
    s.screenshot(os.path.join(out, "import-preview.png"))
    if shown < 15:
        fail(s, "only %d rows of the preview show" % shown)
    counts = next(n for n in ui.labels(w) if n.startswith("matched"))
    print("before:", counts)
    # The first of the alike dimes: its coin chosen once for all four.
    rows = ui.grid_rows(table)
    dime = next(i for i, r in enumerate(rows) if "1 Dime 1916" in r[3])
    ui.click_cell(table, dime, 0)
    coin = V.find(w, "combo box", "Coin:") or V.find(w, "combo box", "Coin")
    ui.choose(coin, "Winged Liberty Head (Mercury) 1916")
    time.sleep(1.0)
    after = next(n for n in ui.labels(w) if n.startswith("matched"))
    print("after:", after)
    if "ambiguous 0" not in after:
        fail(s, "the alike rows were not settled: %s" % after)
    ui.click(V.find(w, "push button", "Import"), delay=3.0)
    summary = V.wait_for(lambda: V.find(w, "table", "Rows not imported"), 20)
    if summary is None:
        fail(s, "no summary")
    not_in = ui.grid_rows(summary)
    print("not imported:", not_in)
    s.screenshot(os.path.join(out, "import-summary.png"))
    if not any("Token" in r[2] for r in not_in) or not any("Apollo" in r[2] for r in not_in):
        fail(s, "the token and the commemorative should be among the rows not imported")
    ui.click(V.find(w, "push button", "Open the Inventory"), delay=2.0)
    if ui.child("Inventory", timeout=10) is None:
        fail(s, "the inventory did not open")
    s.screenshot(os.path.join(out, "import-inventory.png"))
    print("screenshots in", out)
    s.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
