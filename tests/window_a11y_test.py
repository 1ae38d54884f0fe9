#!/usr/bin/python3
"""The window as a screen reader meets it, through the real accessibility bus
(AT-SPI): run the program on a private X server inside a private D-Bus session
and ask the bus what it shows.

Usage (window_a11y_test.sh runs it so): dbus-run-session -- python3 THIS RINGWERK
Exit status 0: every check held; 1: a check failed (each is printed).
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets bus events arrive for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.05)
        try:
            if condition():
                return True
        except Exception:  # the tree may be half built while the window starts
            pass
    return False


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def main():
    program = sys.argv[1]
    server, display = start_x_server()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", LC_ALL="de_DE.UTF-8", LANG="", LC_NUMERIC="")
    app_process = subprocess.Popen([program], env=env)
    try:
        run_checks(app_process.pid)
    finally:
        app_process.terminate()
        try:
            app_process.wait(5)
        except subprocess.TimeoutExpired:
            app_process.kill()
        server.terminate()
        server.wait()
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


def run_checks(pid):
    desktop = pyatspi.Registry.getDesktop(0)

    def find_app():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    if not wait_for(lambda: find_app() is not None and any(
            n.getRole() == pyatspi.ROLE_PUSH_BUTTON for n in walk(find_app()))):
        check(False, "the window appears on the accessibility bus")
        return
    app = find_app()

    def by_name(name):
        return [n for n in walk(app) if n.name == name]

    # Fields and lists say what they are for; the second list says it is the
    # Dragonscale material; no bevel is presented as anything.
    nodes = list(walk(app))
    for name in ["Brustumfang", "Ärmelumfang", "Zusatzabst. Brustumfang", "Zusatzabst. Ärmelumfang", "Torsolänge",
                 "Zusatzlänge Torso", "Ärmellänge", "Dichte", "Innendurchmesser", "Drahtstärke",
                 "Innendurchmesser Dragonscale", "Drahtstärke Dragonscale"]:
        found = [n for n in by_name(name) if n.getRole() == pyatspi.ROLE_TEXT]
        check(len(found) == 1, f"one text field named {name!r}")
    lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    check(sorted(n.name for n in lists) == ["Material", "Material Dragonscale"],
          f"the lists are named 'Material' and 'Material Dragonscale' (got {[n.name for n in lists]})")
    framed = [n for n in nodes if n.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_SEPARATOR)
              and n.name == "Muster:"]
    check(not framed, "no bevel announced as a frame named 'Muster:'")
    separators = [n for n in nodes if n.getRole() == pyatspi.ROLE_SEPARATOR]
    check(len(separators) == 2 and all(not s.getState().contains(pyatspi.STATE_SHOWING) and s.name == ""
                                       for s in separators),
          "the two bevels are nameless separators that are not showing")

    boxes = {caption: [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL and n.name == caption]
             for caption in ("Ringanzahl", "Drahtlänge", "Gewicht")}
    for caption, found in boxes.items():
        check(len(found) == 1, f"one result box named {caption!r} before the first estimate")
    if any(len(found) != 1 for found in boxes.values()):
        return

    heard = []

    def listener(event):
        heard.append((event.type, event.source.name if event.source else None))

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name",
                                           "object:text-changed")

    # Press "&Berechnen" as an assistive tool does: through its action.
    button = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and "Berechnen" in n.name]
    check(len(button) == 1, "one button 'Berechnen'")
    if not button:
        return
    action = button[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)

    expected = {"Ringanzahl": "22353", "Drahtlänge": "1657,00", "Gewicht": "13,360"}
    for caption, value in expected.items():
        box = boxes[caption][0]
        check(wait_for(lambda: box.name == f"{caption}: {value}"),
              f"the result box reads {caption}: {value!r} (got {box.name!r})")
        text = box.queryText()
        check(text.getText(0, -1) == value, f"its text interface gives {value!r} (got {text.getText(0, -1)!r})")
    pump(0.5)
    for caption, value in expected.items():
        check(any(t.startswith("object:property-change:accessible-name") and n == f"{caption}: {value}"
                  for t, n in heard), f"the change of {caption!r} was announced")
        check(any(t.startswith("object:text-changed:insert") and n == f"{caption}: {value}" for t, n in heard),
              f"the new text of {caption!r} was announced")
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name",
                                             "object:text-changed")


if __name__ == "__main__":
    sys.exit(main())
