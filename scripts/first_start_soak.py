#!/usr/bin/python3
"""Starts Velmora many times on fresh folders, with the accessibility bus on,
walks its main windows and keeps whatever an abnormal end leaves behind.

    VELMORA_BIN=build/asan/src/velmora /usr/bin/python3 scripts/first_start_soak.py --runs 100 --out /tmp/soak

Each run gets its own display, session bus, accessibility bus, HOME and
VELMORA_HOME (so every start is a first start: the question of the coins
to install is answered as shown, the starter catalogue installed and the
default database made). Accessibility comes on in turn
forced from the start, through the desktop's screen reader setting, or by
that setting turned on while the program starts. Two more processes act as
screen readers: one reads the whole accessibility tree over and over, one
reads every object that announces a change as it announces it. Every other
run walks only the first few windows, to make more starts. A run that ends
other than by its Exit item keeps its folder:
velmora.log (stdout and stderr), the sanitizer logs, and a backtrace from
gdb when a core was written. A summary line per run goes to soak.log.
Needs the GUI driver (../shared/tools/gui, or $VELMORA_GUI).
"""
import argparse, glob, os, random, resource, shutil, signal, subprocess, sys, time

GUI = os.environ.get("VELMORA_GUI", os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../shared/tools/gui"))
sys.path.insert(0, GUI)
import pyatspi  # noqa: E402
import vatspi as V  # noqa: E402
import vharness  # noqa: E402
from vui import UI  # noqa: E402

# Walks the program's tree until told to stop (a separate process: pyatspi is
# not for threads).
READER = r"""
import os, sys, time
sys.path.insert(0, sys.argv[1])
import vatspi as V
pid, stop = int(sys.argv[2]), sys.argv[3]
while not os.path.exists(stop):
    a = V.app("Velmora", tries=1, pid=pid)
    if a is None:
        time.sleep(0.05)
        continue
    try:
        for c in V.descendants(a, skip_hidden_menus=False, max_nodes=3000):
            V.name(c); V.role(c); V.states(c)
            if V.role(c) in ("table", "list", "tree table"):
                try:
                    t = c.queryTable()
                    for r in range(min(t.nRows, 30)):
                        for k in range(t.nColumns):
                            V.name(t.getAccessibleAt(r, k))
                except Exception:
                    pass
    except Exception:
        pass
"""


# Answers every event at once, as a screen reader does: the object that
# changed is read while the program may still be changing it.
LISTENER = r"""
import os, sys, threading
sys.path.insert(0, sys.argv[1])
import pyatspi
import vatspi as V
pid, stop = int(sys.argv[2]), sys.argv[3]

def on_event(e):
    try:
        src = e.source
        if src is None or src.get_process_id() != pid:
            return
        V.name(src); V.role(src); V.states(src)
        for c in V.children(src)[:50]:
            V.name(c); V.role(c); V.states(c)
        if V.role(src) in ("table", "tree table", "table cell"):
            t = (src if V.role(src) != "table cell" else src.parent).queryTable()
            for r in range(min(t.nRows, 20)):
                for k in range(t.nColumns):
                    V.name(t.getAccessibleAt(r, k))
    except Exception:
        pass

def watch():
    import time
    while not os.path.exists(stop):
        time.sleep(0.2)
    pyatspi.Registry.stop()

for kind in ("object:children-changed", "object:state-changed", "object:property-change", "object:visible-data-changed",
             "object:active-descendant-changed", "object:selection-changed", "object:text-changed", "window", "focus"):
    pyatspi.Registry.registerEventListener(on_event, kind)
threading.Thread(target=watch, daemon=True).start()
pyatspi.Registry.start()
"""


def screen_reader(s, on):
    """What a desktop does when the user turns the screen reader on or off."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "ScreenReaderEnabled",
                    "<true>" if on else "<false>"], env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def launch(s, work, binary, mode):
    env = dict(s.env)
    # 0: accessibility forced on from the start; 1: on through the desktop's
    # screen reader setting, read by the program as it starts; 2: the setting
    # turned on only while the program is starting.
    if mode:
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        screen_reader(s, mode == 1)
    env.update(HOME=os.path.join(work, "home"), VELMORA_HOME=os.path.join(work, "data"),
               ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:handle_abort=1:detect_leaks=0:log_path=" +
               os.path.join(work, "asan"),
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=" + os.path.join(work, "ubsan"))
    env.pop("XDG_CONFIG_HOME", None)
    env.pop("XDG_DATA_HOME", None)
    os.makedirs(env["HOME"], exist_ok=True)

    def limits():
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))

    # The accessibility registry runs before the program looks for it.
    V.wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None, 10)
    log = open(os.path.join(work, "velmora.log"), "w")
    s.app = subprocess.Popen(["nice", "-n", "19", binary], env=env, stdout=log, stderr=subprocess.STDOUT,
                             cwd=work, preexec_fn=limits)
    return s.app


def answer_first_run(s, pid, timeout=120):
    """A first start asks which coins to install: answered as shown, every
    region ticked."""
    a = V.app("Velmora", pid=pid)
    if a is None:
        return
    w = V.wait_for(lambda: next((w for w in V.top_windows(a) if V.name(w) == "Starter Catalogue"), None), timeout)
    if w is not None:
        ui = UI(s)
        ui.A = a
        ui.click(V.find(w, "push button", "OK"))


def step(ui, s, done, name, fn):
    if not s.app_running():
        return False
    try:
        fn()
        done.append(name)
    except Exception as e:  # a window that did not answer is noted, the walk goes on
        done.append(f"{name}!{type(e).__name__}({str(e)[:90]})")
        for _ in range(3):
            ui.key("Escape", delay=0.1)
    return s.app_running()


def walk(ui, s, full):
    done = []
    def panel_button(caption, child):
        def f():
            p = ui.child(exact="Main Menu", timeout=1) or ui.panel()
            ui.click(V.find(p, "push button", caption), delay=1.5)
            w = ui.child(child, timeout=15)
            if w is None:
                raise RuntimeError(f"{child} did not open")
            return w
        return f

    def master():
        w = panel_button("Master Coin List", "Master Coin List")()
        t = V.find(w, "table")
        ui.grid_rows(t, 40)
        try:
            if full:  # the next type: a new fill of the grid while it is being read
                ui.click(V.find_all(w, "combo box")[0], delay=0.8)
                ui.key("Down", "Return", delay=0.6)
                ui.grid_rows(V.find(w, "table"), 40)
        finally:
            ui.close_child("Master Coin List")

    def inventory():
        w = panel_button("Kistabel", "Collection Manager")()
        try:
            ui.click(V.find(w, "push button", "Open"), delay=2.0)
            inv = ui.child("Inventory", timeout=10)
            if inv is not None:
                try:
                    for t in V.find_all(inv, "table"):
                        ui.grid_rows(t, 40)
                finally:
                    ui.close_child(V.name(inv))
        finally:
            ui.close_child("Collection Manager")

    def statistics():
        ui.menu("Inventory", "Statistics")
        w = ui.child("Collection Statistics", timeout=15)
        try:
            for tab in V.find_all(w, "page tab") if full else []:
                ui.click(tab, delay=0.8)
        finally:
            ui.close_child("Collection Statistics")

    def options():
        ui.click(ui.menu_title("Options"), delay=1.0)
        ui.child("Configuration", timeout=10)
        ui.close_child("Configuration")

    def about():
        ui.menu("Help", "About Velmora...")
        box = ui.modal(timeout=10)
        ui.box_press(box, "OK")

    def backup():
        panel_button("Backup and Restore", "Backup and Restore")()
        ui.close_child("Backup and Restore")

    def panel_window(caption, child):
        def f():
            panel_button(caption, child)()
            ui.close_child(child)
        return f

    steps = [("master", master), ("statistics", statistics), ("options", options), ("about", about),
             ("backup", backup)]
    if full:
        steps.insert(1, ("inventory", inventory))
        steps += [("values", panel_window("Value Editor", "Market Value Editor")),
                  ("maintenance", panel_window("Master Database Maintenance", "Database Maintenance")),
                  ("exchange", panel_window("Import / Export Data", "Import/Export")),
                  ("reports", panel_window("Standard Reports", "Report Manager"))]
    for name, fn in steps:
        if not step(ui, s, done, name, fn):
            break
    return done


def backtrace(work, binary):
    cores = glob.glob(os.path.join(work, "core*"))
    if not cores:
        return
    out = subprocess.run(["gdb", "-batch", "-ex", "thread apply all bt", binary, cores[0]],
                         capture_output=True, text=True).stdout
    with open(os.path.join(work, "backtrace.txt"), "w") as f:
        f.write(out)


def run_once(i, out, binary, full):
    work = os.path.join(out, f"run-{i:03}")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    s = vharness.Session(workdir=work).start()
    stop = os.path.join(work, "stop-reader")
    reader = listener = None
    verdict, done, start = "ok", [], time.time()
    try:
        mode = i % 3
        app = launch(s, work, binary, mode)
        if mode == 2:
            time.sleep(random.uniform(0.2, 4.0))
            screen_reader(s, True)
        reader = subprocess.Popen(["nice", "-n", "19", "/usr/bin/python3", "-c", READER, GUI, str(app.pid), stop],
                                  env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        listener = subprocess.Popen(["nice", "-n", "19", "/usr/bin/python3", "-c", LISTENER, GUI, str(app.pid), stop],
                                    env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ui = UI(s)
        try:
            answer_first_run(s, app.pid)
            ui.attach(timeout=120, pid=app.pid)
            done = walk(ui, s, full)
            if s.app_running():
                ui.menu("File", "Exit Velmora")
                # A backup prompt or another box on the way out: answer No / OK.
                for _ in range(3):
                    if s.wait_app_exit(8):
                        break
                    box = ui.modal(timeout=2)
                    if box is not None:
                        b = V.find(box, "push button", "No") or V.find(box, "push button", "OK")
                        if b is not None:
                            ui.click(b, delay=1.0)
        except Exception as e:
            done.append(f"driver!{type(e).__name__}:{e}")
        if s.app_running():
            if not s.wait_app_exit(15):
                verdict = "hung"
                s.kill_app()
        rc = s.app.returncode
        if verdict == "ok" and rc != 0:
            verdict = f"signal {-rc}" if rc < 0 else f"exit {rc}"
        if glob.glob(os.path.join(work, "asan*")) or glob.glob(os.path.join(work, "ubsan*")):
            verdict += " +sanitizer"
        log = open(os.path.join(work, "velmora.log"), errors="replace").read()
        if "ASSERT" in log or "qFatal" in log or "terminate called" in log or "ERROR: AddressSanitizer" in log:
            verdict += " +stderr"
    finally:
        open(stop, "w").close()
        for p in (reader, listener):
            if p is None:
                continue
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        s.stop()
    backtrace(work, binary)
    line = f"run {i:03} {'full' if full else 'quick'} a11y{i % 3} {time.time() - start:5.1f}s {verdict}: {' '.join(done)}"
    if verdict == "ok":
        shutil.rmtree(work, ignore_errors=True)
    return verdict, line


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=50)
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--out", default="/tmp/velmora-soak")
    ap.add_argument("--quick-every", type=int, default=2, help="every n-th run only starts and walks a few windows")
    ap.add_argument("--single", type=int, help=argparse.SUPPRESS)
    a = ap.parse_args()
    binary = os.path.abspath(os.environ.get("VELMORA_BIN", "build/asan/src/velmora"))
    os.makedirs(a.out, exist_ok=True)
    if a.single is not None:
        full = a.quick_every <= 0 or a.single % a.quick_every != 0
        verdict, line = run_once(a.single, a.out, binary, full)
        print(line, flush=True)
        return 0 if verdict == "ok" else 1
    bad = 0
    with open(os.path.join(a.out, "soak.log"), "a") as log:
        for i in range(a.first, a.first + a.runs):
            # A process per run: the accessibility library keeps the bus it
            # first connected to, and every run has a bus of its own.
            r = subprocess.run([sys.executable, os.path.abspath(__file__), "--single", str(i), "--out", a.out,
                                "--quick-every", str(a.quick_every)], capture_output=True, text=True)
            line = (r.stdout.strip().splitlines() or [f"run {i:03} driver failed: {r.stderr[-300:]}"])[-1]
            bad += r.returncode != 0
            print(line, flush=True)
            log.write(line + "\n")
            log.flush()
    print(f"{a.runs} runs, {bad} abnormal", flush=True)
    return 1 if bad else 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    sys.exit(main())
