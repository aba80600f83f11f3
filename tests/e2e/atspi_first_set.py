#!/usr/bin/python3
"""The built program driven through the desktop's accessibility bus, as a screen reader user does.

On a fresh data root under Xvfb with a private D-Bus session and the AT-SPI bus: the first launch's
prompts are answered (and a button under the open alert is found locked), a set is added on the
sample workout's first entry, and the set is found in LOG by the sqlite3 client.

Exit 77 (skipped) where Xvfb, D-Bus, the AT-SPI bus or pyatspi cannot start; the run bounds its own
time."""

import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
DEADLINE = time.monotonic() + 150


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(SKIP)


def fail(why):
    print("FAILED: " + why)
    raise SystemExit(1)


def wait_for(what, probe, seconds=20.0, step=0.2):
    end = min(time.monotonic() + seconds, DEADLINE)
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= end:
            fail("timed out waiting for " + what)
        time.sleep(step)


class Session:
    def __init__(self, program):
        self.program = program
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="tolvane-atspi-")
        self.env = dict(os.environ)

    def start(self, args, **kwargs):
        p = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(p)
        return p

    def bring_up(self):
        for tool in ("Xvfb", "dbus-daemon"):
            if not shutil.which(tool):
                skip(tool + " is not installed")
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(p)), None)
        if not launcher:
            skip("the AT-SPI bus launcher is not installed")
        read, write = os.pipe()
        xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                          pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        display = b""
        end = time.monotonic() + 10
        while not display.endswith(b"\n") and time.monotonic() < end and xvfb.poll() is None:
            chunk = os.read(read, 16)
            if not chunk:
                break
            display += chunk
        os.close(read)
        if not display.strip():
            skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display.decode().strip()
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().decode().strip()
        if not address:
            skip("no private D-Bus session")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["XDG_RUNTIME_DIR"] = self.root
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.start([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            import pyatspi  # noqa: F401 (needs the session above)
        except Exception as error:  # pylint: disable=broad-except
            skip("pyatspi cannot be loaded: %s" % error)

    def launch_program(self):
        env = dict(self.env)
        env.update({"TOLVANE_HOME": os.path.join(self.root, "home"), "QT_QPA_PLATFORM": "xcb",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "LANG": "en_US.UTF-8",
                    "LANGUAGE": "en_US", "TZ": "UTC"})
        self.app = subprocess.Popen([self.program, "--device", "phone-4.7"], env=env, stdin=subprocess.DEVNULL,
                                    stdout=open(os.path.join(self.root, "program.log"), "w"),
                                    stderr=subprocess.STDOUT)
        self.processes.append(self.app)

    def tear_down(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.processes):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        fail("usage: atspi_first_set.py PROGRAM")
    session = Session(sys.argv[1])
    try:
        session.bring_up()
        run(session)
    finally:
        log = os.path.join(session.root, "program.log")
        if os.path.exists(log) and os.environ.get("TOLVANE_E2E_VERBOSE"):
            print(open(log).read())
        session.tear_down()


def run(session):
    import pyatspi

    def desktop():
        try:
            found = pyatspi.Registry.getDesktop(0)
            found.childCount  # pylint: disable=pointless-statement
            return found
        except Exception:  # the registry is not up (yet)
            return None

    end = time.monotonic() + 10
    while desktop() is None:
        if time.monotonic() > end:
            skip("the AT-SPI registry did not start")
        time.sleep(0.2)

    session.launch_program()

    def application():
        if session.app.poll() is not None:
            fail("the program ended with %s" % session.app.returncode)
        root = desktop()
        for i in range(root.childCount if root else 0):
            try:
                app = root.getChildAtIndex(i)
                if app is not None and app.name.lower() == "tolvane":
                    return app
            except Exception:  # an application that went away
                continue
        return None

    app = wait_for("the program on the accessibility bus", application, 30)

    def showing(node):
        states = node.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)

    class Seen:
        """A node with what was read of it during one walk (objects come and go meanwhile)."""

        def __init__(self, node, shown, role, name):
            self.node, self.shown, self.role, self.name = node, shown, role, name

    def nodes(include_hidden=False):
        """Depth first; below a node that is not showing, nothing (but the node itself)."""
        out = []

        def walk(node, depth):
            if node is None or depth > 40:
                return
            try:
                shown = showing(node)
                role = node.getRole()
                name = node.name
                count = node.childCount
            except Exception:  # a node that went away
                return
            if shown or include_hidden:
                out.append(Seen(node, shown, role, name))
            if not shown:
                return
            for i in range(count):
                try:
                    child = node.getChildAtIndex(i)
                except Exception:
                    continue
                walk(child, depth + 1)

        try:
            count = app.childCount
        except Exception:
            return out
        for i in range(count):
            try:
                walk(app.getChildAtIndex(i), 0)
            except Exception:
                continue
        return out

    def find(name, roles, include_hidden=False):
        return next((n.node for n in nodes(include_hidden) if n.name == name and n.role in roles), None)

    def find_role(role):
        return next((n.node for n in nodes() if n.role == role and n.name), None)

    def shown_names():
        return sorted({"%s(%s)" % (n.name, n.role) for n in nodes() if n.name})

    def press(node):
        try:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() == "press":
                    return action.doAction(i)
        except Exception:  # gone meanwhile
            pass
        return False

    BUTTON = (pyatspi.ROLE_PUSH_BUTTON,)
    FIELD = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)

    # First launch: the health sheet and the calorie question. While an alert is up, what is
    # under it is neither shown nor pressed.
    answered_alert = False
    answered_sheet = False
    locked_checked = False
    end = min(time.monotonic() + 60, DEADLINE)
    while time.monotonic() < end and not (answered_alert and answered_sheet):
        alert = find_role(pyatspi.ROLE_ALERT)
        if alert is not None:
            turn_all = find("Turn All Categories On", BUTTON, include_hidden=True)
            if turn_all is not None and not locked_checked:
                if showing(turn_all):
                    fail("a button under the alert is reported as showing")
                press(turn_all)
                time.sleep(0.5)
                allow = find("Allow", BUTTON, include_hidden=True)
                if allow is not None and allow.getState().contains(pyatspi.STATE_ENABLED):
                    fail("a button under the alert was pressed: Allow became enabled")
                locked_checked = True
            no = find("No", BUTTON)
            if no is None:
                fail("the alert has no No: " + ", ".join(shown_names()))
            press(no)
            answered_alert = True
            time.sleep(0.5)
            continue
        dont = find("Don't Allow", BUTTON)
        if dont is not None:
            press(dont)
            answered_sheet = True
            time.sleep(0.5)
            continue
        time.sleep(0.3)
    if not answered_alert:
        fail("no calorie question came: " + ", ".join(shown_names()))
    if not locked_checked:
        fail("the health sheet was not under the calorie question")

    def clear_hints():
        for _ in range(10):
            hint = find_role(pyatspi.ROLE_DIALOG)
            if hint is None:
                return
            press(hint)
            time.sleep(0.3)

    # The Workouts tab, the sample workout, the pencil of its first entry.
    workouts = wait_for("the Workouts tab", lambda: find("Workouts", (pyatspi.ROLE_PAGE_TAB,)))
    clear_hints()
    press(workouts)
    time.sleep(0.5)
    clear_hints()
    sample = wait_for("the sample workout", lambda: find_role(pyatspi.ROLE_LIST_ITEM))
    press(sample)
    time.sleep(0.5)
    clear_hints()
    pencil = wait_for("a pencil", lambda: find("Log sets", BUTTON))
    try:
        first_entry = pencil.parent.name if pencil.parent is not None else ""
    except Exception:
        first_entry = ""
    press(pencil)
    time.sleep(0.5)
    clear_hints()

    weight = wait_for("the weight field", lambda: find("Weight", FIELD))
    reps = wait_for("the repetitions field", lambda: find("Repetitions", FIELD))
    weight.queryEditableText().setTextContents("50")
    reps.queryEditableText().setTextContents("1x0")  # the number pad takes no letter: "10"
    if reps.queryText().getText(0, -1) != "10":
        fail("the repetitions field holds %r" % reps.queryText().getText(0, -1))
    press(wait_for("Add set", lambda: find("Add set", BUTTON)))
    time.sleep(0.5)

    # The set in LOG, read by the sqlite3 client.
    home = os.path.join(session.root, "home")

    def logged():
        files = glob.glob(os.path.join(home, "**", "database.sql"), recursive=True)
        if not files:
            return None
        return subprocess.run(["sqlite3", files[0], "SELECT exercise_name, weight, reps FROM LOG"],
                              capture_output=True, text=True, timeout=10).stdout.strip().splitlines()

    rows = wait_for("the set in LOG", logged, 10)
    # The first stored set brings the one-time rotate hint half a second later.
    time.sleep(0.5)
    clear_hints()
    # Back on the rows, the first entry's pencil says that it was logged today.
    back = wait_for("the back button", lambda: next(
        (n.node for n in nodes() if n.role in BUTTON and (n.name or "").startswith("Back to")), None))
    press(back)

    def logged_pencil():
        pencils = [n.node for n in nodes() if n.role in BUTTON and n.name == "Log sets"]
        try:
            return pencils and pencils[0].description == "Logged today" and pencils[1].description != "Logged today"
        except Exception:
            return False

    wait_for("the first pencil logged today, the next one not", logged_pencil, 10)
    print("LOG:", rows, "first entry:", first_entry)
    if len(rows) != 1 or not rows[0].endswith("|50|10"):
        fail("LOG holds %r" % rows)
    if first_entry and not first_entry.startswith(rows[0].split("|")[0]):
        fail("the set went to %r, not the first entry %r" % (rows[0], first_entry))
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
