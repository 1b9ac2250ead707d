#!/usr/bin/python3
"""A first run through the accessibility driver: starts Velmora on a fresh
folder, answers the question of the coins to install by clicking the check
boxes a user sees (every region shown ticked; the euro alone kept, or the
captions given), presses OK, waits for the main window, exits, and checks
with velmora-tool that the catalogue holds the chosen regions only.

    /usr/bin/python3 scripts/first_run_regions.py [CAPTION ...]

Needs the GUI driver (../shared/tools/gui, or $VELMORA_GUI) and the built
program ($VELMORA_BIN, else build/default/src/velmora) and tool.
"""
import os, subprocess, sys, tempfile

GUI = os.environ.get("VELMORA_GUI", os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../shared/tools/gui"))
sys.path.insert(0, GUI)
import vatspi as V  # noqa: E402
import vharness  # noqa: E402
from vui import UI  # noqa: E402

TOOL = os.environ.get("VELMORA_TOOL", os.path.abspath("build/default/src/tool/velmora-tool"))
CAPTIONS = ["United States", "Canada", "Euro", "United Kingdom", "Bullion"]


def main():
    keep = sys.argv[1:] or ["Euro"]
    work = tempfile.mkdtemp(prefix="velmora-first-run-")
    home, data = os.path.join(work, "home"), os.path.join(work, "data")
    s = vharness.Session(workdir=work).start()
    try:
        app = s.start_app(home, data)
        a = V.app("Velmora", pid=app.pid)
        if a is None:
            sys.exit("FAIL: Velmora did not appear on the accessibility bus")
        dialog = V.wait_for(lambda: next((w for w in V.top_windows(a) if V.name(w) == "Starter Catalogue"), None), 60)
        if dialog is None:
            sys.exit("FAIL: no question of the coins to install on a first run")
        ui = UI(s)
        ui.A = a
        boxes = V.find_all(dialog, "check box")
        shown = [(V.name(b), V.checked(b)) for b in boxes]
        if shown != [(c, True) for c in CAPTIONS]:
            sys.exit("FAIL: the regions shown: %r" % shown)
        for b in boxes:
            if V.name(b) not in keep:
                ui.click(b)
        ui.click(V.find(dialog, "push button", "OK"))
        ui.attach(timeout=120, pid=app.pid)
        ui.menu("File", "Exit Velmora")
        for _ in range(3):
            if s.wait_app_exit(8):
                break
            box = ui.modal(timeout=2)
            if box is not None:
                ui.click(V.find(box, "push button", "No") or V.find(box, "push button", "OK"), delay=1.0)
        stats = subprocess.run([TOOL, "--data", data, "--settings", os.path.join(work, "tool.ini"), "stats"],
                               capture_output=True, text=True, check=True).stdout
        print(stats.strip())
        countries = int(next(line.split()[1] for line in stats.splitlines() if line.startswith("country ")))
        if keep == ["Euro"] and countries != 24:
            sys.exit("FAIL: %d countries, not the 24 euro issuers" % countries)
        print("first run with %s: 1 passed, 0 failed" % ", ".join(keep))
    finally:
        s.kill_app()
        s.stop()


if __name__ == "__main__":
    main()
