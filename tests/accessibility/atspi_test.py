"""Motrix as a screen reader meets it: the real program on the desktop's accessibility
interface (AT-SPI), run by run_on_bus.sh on a display and a bus of its own.

- Every screen of `Motrix --list-screens`, reached by its --do steps: each control that
  takes the focus has a name and the role of a control; a push button's action is Press,
  never Toggle; the only check box is "Reminders On", every other choice a radio button;
  the command bar holds push buttons only.
- One whole flow driven by AT-SPI actions alone, each step checked in the log with
  motrix-cli: a fill-up added from the dashboard (whose odometer, only painted, is read
  before and after), then edited in History.

usage: atspi_test.py MOTRIX MOTRIX_CLI
Exits 0 when everything holds, 1 with the faults, 77 when the bus cannot be reached.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 30  # seconds for any one condition; a loaded machine is slow, never this slow

try:
    import pyatspi
    from gi.repository import Atspi
except Exception as error:  # the runner checked the import; a broken binding still skips
    print(f"SKIPPED: the AT-SPI binding cannot be loaded: {error}")
    sys.exit(SKIP)

MOTRIX, CLI = sys.argv[1], sys.argv[2]

# The roles a control of the program may have on the bus: edits, buttons, choices, lists.
CONTROL_ROLES = {"text", "push button", "radio button", "check box", "combo box", "spin button",
                 "tree", "tree table", "table", "list"}
CHECK_BOXES = {"Reminders On"}  # the program's one check box

faults = []


def fault(text):
    print("FAULT:", text)
    faults.append(text)


class Timeout(Exception):
    pass


def wait_for(what, condition, timeout=TIMEOUT):
    """The condition's first true value, asked again until it comes."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception:  # an object may go while it is read; ask again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(0.05)


def children(obj):
    return [c for c in (obj.getChildAtIndex(i) for i in range(obj.childCount)) if c is not None]


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do(obj, name):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise AssertionError(f"{obj.getRoleName()} {obj.name!r} has no action {name}: {actions(obj)}")


class Program:
    """One start of Motrix on a device folder, and its windows on the bus."""

    def __init__(self, device, *args):
        self.process = subprocess.Popen([MOTRIX, "--device", device, "--scale", "1", *args])
        self.app = wait_for("Motrix on the accessibility bus", self._find_app)
        try:  # read every property afresh: a window's controls change while it is open
            self.app.set_cache_mask(Atspi.Cache.NONE)
        except Exception:
            pass

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        return [w for w in children(self.app) if showing(w) and w.childCount > 0]

    def window(self, count):
        """The top window once `count` windows (the dashboard and the dialogs over it) show."""
        wanted = lambda: len(self.windows()) == count and self.windows()[-1]
        return wait_for(f"{count} windows", wanted)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def controls(window):
    """The controls of a window: the children of its surface and of its command bar."""
    return [c for part in children(window) for c in children(part)]


def find(window, role, name):
    def look():
        for c in controls(window):
            if c.getRoleName() == role and c.name == name and showing(c):
                return c
        return None
    return wait_for(f"{role} {name!r}", look)


def check_screen(name, window):
    parts = children(window)
    for index, part in enumerate(parts):
        for c in children(part):
            role, spoken, acts = c.getRoleName(), c.name.strip(), actions(c)
            where = f"{name}: {role} {c.name!r}"
            # The parts after the dialog's own surface are its command bar.
            if index > 0 and role != "push button":
                fault(f"{where}: in the command bar, not a push button")
            if not (c.getState().contains(pyatspi.STATE_FOCUSABLE) and showing(c)):
                continue
            if not spoken:
                fault(f"{where} has no name")
            if role not in CONTROL_ROLES:
                fault(f"{where}: not the role of a control")
            if role == "push button" and ("Press" not in acts or "Toggle" in acts):
                fault(f"{where}: actions {acts}")
            if role == "check box" and spoken not in CHECK_BOXES:
                fault(f"{where}: a choice announced as a check box")


def screens(device):
    listing = subprocess.run([MOTRIX, "--list-screens"], capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        name, *steps = line.split()
        program = Program(device, *[a for s in steps for a in ("--do", s)])
        try:
            check_screen(name, program.window(len(steps) + 1))
        except Timeout as error:
            fault(f"{name}: {error}")
        finally:
            program.close()


def log(device, label):
    out = subprocess.run([CLI, "--device", device, "log", label], capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def flow(device, label):
    program = Program(device)
    try:
        dashboard = program.window(1)
        find(dashboard, "label", "Odometer: 48213.7 Miles")  # painted drums, said
        do(find(dashboard, "push button", "Fuel"), "Press")
        fuel = program.window(2)
        for field, value in (("Odometer", "48561.3"), ("Qty", "11.4"), ("Price", "2.31")):
            find(fuel, "text", field).queryEditableText().setTextContents(value)
        do(find(fuel, "push button", "Save"), "Press")
        program.window(1)
        records = wait_for("the fill-up in the log", lambda: log(device, label))
        typed = [(r["odometer"], r["qty"], r["price"]) for r in records]
        if typed != [(48561.3, 11.4, 2.31)]:
            fault(f"the fill-up in the log: {records}")
        find(dashboard, "label", "Odometer: 48561.3 Miles")

        do(find(dashboard, "push button", "History"), "Press")
        history = program.window(2)
        entries = wait_for("the list of entries", lambda: next(c for c in controls(history) if c.name == "Entries"))
        wait_for("a row in the list", lambda: entries.queryTable().nRows >= 1)
        entries.queryTable().addRowSelection(0)
        do(find(history, "push button", "Edit"), "Press")
        editor = program.window(3)
        check_screen("record editor", editor)  # opens on a chosen entry only, so not in the list
        find(editor, "text", "Invoice").queryEditableText().setTextContents("R-77")
        do(find(editor, "push button", "Save"), "Press")
        program.window(2)
        wait_for("the edited entry in the log", lambda: any(r["Invoice"].strip() == "R-77" for r in log(device, label)))
        records = log(device, label)
        if [(r["odometer"], r["qty"], r["price"], r["Invoice"].strip()) for r in records] != [
                (48561.3, 11.4, 2.31, "R-77")]:
            fault(f"the edited entry in the log: {records}")
    except Timeout as error:
        fault(f"flow: {error}")
    finally:
        program.close()


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print(f"SKIPPED: the accessibility bus cannot be reached: {error}")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="motrix-a11y-device-") as device:
        vehicles = os.path.join(device, "vehicles.json")
        with open(vehicles, "w") as f:
            json.dump({"Vehicles": [{"Year": 2004, "Make": "Honda", "Model": "Civic", "Plate": "ABC123",
                                     "Odometer": 48213.7}], "AddedRepairTypes": []}, f)
        subprocess.run([CLI, "--device", device, "json-to-db", vehicles], check=True)
        label = subprocess.run([CLI, "--device", device, "vehicles"], capture_output=True, text=True,
                               check=True).stdout.splitlines()[0]
        started = time.monotonic()
        screens(device)
        flow(device, label)
        print(f"{len(faults)} faults in {time.monotonic() - started:.1f} s")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
