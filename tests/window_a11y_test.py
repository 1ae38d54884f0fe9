#!/usr/bin/python3
"""The window as a screen reader meets it, through the real accessibility bus
(AT-SPI): run the program on a private X server inside a private D-Bus session
and ask the bus what it shows. Keys, clicks and the clipboard go through the
X server (xdotool, xclip), as a user's do.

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


# Generous: a sanitizer build starting beside other tests can take many
# seconds to show its window, and a condition that holds ends the wait at once.
def wait_for(condition, seconds=30.0):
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


display = None


def x_tool(*args, **kwargs):
    return subprocess.run(list(args), env=dict(os.environ, DISPLAY=display), check=True, **kwargs)


def click(node, button=1):
    """Clicks the middle of a node, where the bus says it is."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x_tool("xdotool", "mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
           "click", str(button))
    pump(0.3)


def keys(*names):
    x_tool("xdotool", "key", "--delay", "50", *names)
    pump(0.3)


class Clipboard:
    """Holds `text` in an X selection while in use, as a copying program does."""

    def __init__(self, selection, text):
        self.process = subprocess.Popen(["xclip", "-selection", selection, "-quiet"], stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        env=dict(os.environ, DISPLAY=display))
        self.process.stdin.write(text.encode())
        self.process.stdin.close()
        time.sleep(0.3)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def main():
    global display
    program = sys.argv[1]
    server, display = start_x_server()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", LC_ALL="de_DE.UTF-8", LANG="", LC_NUMERIC="")
    app_process = subprocess.Popen([program], env=env)
    try:
        layout = run_checks(app_process.pid)
        if layout:
            for scale in ("1.5", "2"):
                check_scaled_extents(program, env, scale, layout)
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
    layout = drawn_layout(app, pid)
    # The icon comes from the program's own resources, which a build that
    # leaves them out would miss without a word but a warning on stderr.
    check(wait_for(lambda: sorted(window_icon_sizes(pid)) == [16, 32, 64, 128], 10),
          f"the window carries its icon at 16, 32, 64 and 128 pixels (got {window_icon_sizes(pid)})")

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
                                           "object:property-change:accessible-description", "object:text-changed")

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
    # The button, where a screen reader's focus stays, describes the results.
    summary = "Ringanzahl: 22353; Drahtlänge: 1657,00 m; Gewicht: 13,360 kg"
    check(button[0].description == summary, f"the button describes the results (got {button[0].description!r})")
    check(any(t.startswith("object:property-change:accessible-description") and n == button[0].name
              for t, n in heard), "the button's new description was announced")
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name",
                                             "object:property-change:accessible-description", "object:text-changed")

    check_units(nodes, boxes)
    check_pasting_and_the_open_list(app, nodes, button[0], boxes)
    check_results_after_alt_b(app, boxes)
    check_planning_window(app, boxes)
    return layout


def check_planning_window(app, boxes):
    """Ctrl+P opens the planning window: its weave comparison is a table whose
    columns have their headings, its cells are read one by one (the first row,
    the main window's 4 in 1, with the main window's results), and its fields
    carry their units."""
    keys("ctrl+p")

    def planning():  # a window of the application, as the main window is
        return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                if w is not None and w.name.startswith("Planung")]

    if not wait_for(lambda: planning()):
        check(False, "Ctrl+P opens a window 'Planung …' on the bus")
        return
    window = planning()[0]

    def tables():
        return [n for n in walk(window) if n.getRole() == pyatspi.ROLE_TABLE
                and n.getState().contains(pyatspi.STATE_SHOWING)]

    if not wait_for(lambda: tables()):
        check(False, "the planning window shows a table")
        return
    table = tables()[0].queryTable()
    headings = [table.getColumnHeader(c).name if table.getColumnHeader(c) else None for c in range(table.nColumns)]
    check(table.nRows == 10 and headings[:6] == ["Muster", "Königsmuster", "Ringanzahl", "Drahtlänge (m)",
                                                 "Gewicht (kg)", "Verhältnis Innen-Ø/Draht"],
          f"the weave table has 10 rows under its headings (got {table.nRows} rows, {headings})")
    row = [table.getAccessibleAt(0, c).name for c in range(min(table.nColumns, 5))]
    results = [boxes[caption][0].queryText().getText(0, -1) for caption in ("Ringanzahl", "Drahtlänge", "Gewicht")]
    check(row == ["4 in 1", "nein"] + results, f"its first row is read cell by cell as {results} (got {row})")
    spare = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("Reserve")]
    check(len(spare) == 1 and "Prozent" in spare[0].name,
          f"the spare field says its unit (got {[(n.name, n.description) for n in spare]})")
    keys("Escape")


def find_app(desktop, pid):
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


# Controls whose place on the screen is compared under a scale factor: the
# button, a field, a list and a result box, by role and name.
PLACED = [(pyatspi.ROLE_PUSH_BUTTON, "Berechnen"), (pyatspi.ROLE_TEXT, "Brustumfang"),
          (pyatspi.ROLE_COMBO_BOX, "Material"), (pyatspi.ROLE_LABEL, "Gewicht")]


def x_window_origin(pid):
    """Where the X server has the program's window, in screen pixels."""
    ids = x_tool("xdotool", "search", "--onlyvisible", "--pid", str(pid), capture_output=True, text=True).stdout.split()
    info = x_tool("xwininfo", "-id", ids[0], capture_output=True, text=True).stdout
    value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in info.splitlines() if ":" in line}
    return int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"])


def window_icon_sizes(pid):
    """The widths of the pictures in the program's window's _NET_WM_ICON."""
    ids = x_tool("xdotool", "search", "--onlyvisible", "--pid", str(pid), capture_output=True, text=True).stdout.split()
    if not ids:
        return []
    # As numbers: by default xprop draws an icon as text art.
    out = x_tool("xprop", "-id", ids[0], "-notype", "-f", "_NET_WM_ICON", "32c", " = $0+\\n", "_NET_WM_ICON",
                 capture_output=True, text=True).stdout
    if "=" not in out:
        return []
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split() if v.isdigit()]
    sizes, i = [], 0
    while i + 1 < len(values):
        width, height = values[i], values[i + 1]
        sizes.append(width)
        i += 2 + width * height
    return sizes


def drawn_layout(app, pid):
    """Each placed control's extents relative to the window, unscaled."""
    wx, wy = x_window_origin(pid)
    layout = {}
    for role, name in PLACED:
        found = [n for n in walk(app) if n.getRole() == role and n.name.replace("&", "") == name]
        e = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        layout[(role, name)] = (e.x - wx, e.y - wy, e.width, e.height)
    return layout


def check_scaled_extents(program, env, scale, layout):
    """With QT_SCALE_FACTOR the window is drawn larger; the bus must report
    each control where it is drawn, in screen pixels, and the control at a
    drawn point must be the one drawn there."""
    scaled = subprocess.Popen([program], env=dict(env, QT_SCALE_FACTOR=scale))
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        if not wait_for(lambda: any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                    for n in walk(find_app(desktop, scaled.pid)))):
            check(False, f"the window scaled by {scale} appears on the bus")
            return
        pump(0.5)
        app = find_app(desktop, scaled.pid)
        wx, wy = x_window_origin(scaled.pid)
        factor = float(scale)
        for (role, name), (x, y, width, height) in layout.items():
            node = [n for n in walk(app) if n.getRole() == role and n.name.replace("&", "") == name][0]
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            drawn = (wx + round(x * factor), wy + round(y * factor), round(width * factor), round(height * factor))
            got = (e.x, e.y, e.width, e.height)
            check(all(abs(a - b) <= 1 for a, b in zip(got, drawn)),
                  f"scaled by {scale}, {name!r} is reported where it is drawn, {drawn} (got {got})")
            # A screen reader's pointer on the control's middle finds it, or
            # the part of it drawn there (a list's edit box).
            cx, cy = drawn[0] + drawn[2] // 2, drawn[1] + drawn[3] // 2
            at = app.getChildAtIndex(0).queryComponent().getAccessibleAtPoint(cx, cy, pyatspi.DESKTOP_COORDS)
            while at is not None and not (at.getRole() == role and at.name.replace("&", "") == name):
                at = at.parent
            check(at is not None, f"scaled by {scale}, the control drawn at {cx},{cy} is {name!r}")
        check_scaled_open_list(app, scale)
    finally:
        scaled.terminate()
        scaled.wait(5)


def check_scaled_open_list(app, scale):
    """The opened list's items lie in the list, and the item at a point is
    the one drawn there."""
    first = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_COMBO_BOX and n.name == "Material"][0]
    click([n for n in walk(first) if n.getRole() == pyatspi.ROLE_TEXT][0])
    keys("F4")

    def opened():
        lists = [n for n in walk(first) if n.getRole() == pyatspi.ROLE_LIST]
        return lists[0] if lists and lists[0].getState().contains(pyatspi.STATE_SHOWING) else None

    if not wait_for(lambda: opened() is not None):
        check(False, f"scaled by {scale}, F4 opens the list")
        return
    shown = opened().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    items = [n for n in walk(opened()) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    highlighted = [n for n in items if n.getState().contains(pyatspi.STATE_SELECTED)]
    if len(highlighted) != 1:
        check(False, f"scaled by {scale}, the opened list highlights one item (got {len(highlighted)})")
        return
    e = highlighted[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inside = (shown.x <= e.x and e.x + e.width <= shown.x + shown.width and shown.y <= e.y
              and e.y + e.height <= shown.y + shown.height and e.height > 0)
    check(inside, f"scaled by {scale}, the highlighted item {highlighted[0].name!r} lies in the opened list "
                  f"{(shown.x, shown.y, shown.width, shown.height)} (got {(e.x, e.y, e.width, e.height)})")
    at = opened().queryComponent().getAccessibleAtPoint(e.x + e.width // 2, e.y + e.height // 2,
                                                          pyatspi.DESKTOP_COORDS)
    check(at is not None and at.name == highlighted[0].name,
          f"scaled by {scale}, the item at its middle is {highlighted[0].name!r} (got {at.name if at else None!r})")
    keys("Escape")


def check_units(nodes, boxes):
    """Every field says its unit; the length box which length is which ring set."""
    units = {"Brustumfang": "cm", "Ärmelumfang": "cm", "Zusatzabst. Brustumfang": "cm",
             "Zusatzabst. Ärmelumfang": "cm", "Torsolänge": "cm", "Zusatzlänge Torso": "cm", "Ärmellänge": "cm",
             "Dichte": "g/cm³", "Innendurchmesser": "mm", "Drahtstärke": "mm",
             "Innendurchmesser Dragonscale": "mm", "Drahtstärke Dragonscale": "mm"}
    for name, unit in units.items():
        found = [n.description for n in nodes if n.getRole() == pyatspi.ROLE_TEXT and n.name == name]
        check(found == [unit], f"{name!r} is described as {unit!r} (got {found})")
    length = boxes["Drahtlänge"][0].description
    check(length.startswith("m; mit Dragonscale") and length.index("Ringsatz 1") < length.index("Ringsatz 2"),
          f"the length box says which length is which ring set (got {length!r})")


def check_pasting_and_the_open_list(app, nodes, button, boxes):
    """A copied line with its line break, pasted and middle-clicked through the
    X server, is taken up to the break; the opened list shows on the bus with
    the shown item highlighted."""
    def one(role, name):
        found = [n for n in walk(app) if n.getRole() == role and n.name == name]
        return found[0] if len(found) == 1 else None

    def text_of(node):
        return node.queryText().getText(0, -1)

    dragonscale = one(pyatspi.ROLE_CHECK_BOX, "Dragonscale")
    second = one(pyatspi.ROLE_COMBO_BOX, "Material Dragonscale")
    first = one(pyatspi.ROLE_COMBO_BOX, "Material")
    density = one(pyatspi.ROLE_TEXT, "Dichte")
    if not all([dragonscale, second, first, density]):
        check(False, "the check box, both lists and the density field are on the bus")
        return
    click(dragonscale)
    check(wait_for(lambda: second.getState().contains(pyatspi.STATE_ENABLED)), "Dragonscale enables the second list")

    # Ctrl+V of "Titan" and a line break into the second list.
    second_text = [n for n in walk(second) if n.getRole() == pyatspi.ROLE_TEXT]
    click(second_text[0])
    keys("ctrl+a")
    with Clipboard("clipboard", "Titan\n"):
        keys("ctrl+v")
    check(wait_for(lambda: text_of(second_text[0]) == "Titan"),
          f"the pasted line is 'Titan' (got {text_of(second_text[0])!r})")
    button.queryAction().doAction(0)
    weight = boxes["Gewicht"][0]
    check(wait_for(lambda: weight.name == "Gewicht: 28,860"),
          f"the second ring set weighs as titanium: 28,860 kg (got {weight.name!r})")

    # A middle click pastes the primary selection, "Gold" and "Silber" on two
    # lines, into the emptied first list.
    first_text = [n for n in walk(first) if n.getRole() == pyatspi.ROLE_TEXT]
    click(first_text[0])
    keys("ctrl+a", "Delete")
    with Clipboard("primary", "Gold\nSilber"):
        click(first_text[0], button=2)
    check(wait_for(lambda: text_of(first_text[0]) == "Gold"),
          f"the middle click pastes 'Gold' (got {text_of(first_text[0])!r})")
    check(wait_for(lambda: text_of(density) == "19,30"), f"the density is gold's 19,30 (got {text_of(density)!r})")

    # F4 opens the list: its items are on the bus, the shown one highlighted.
    keys("F4")

    def items():
        lists = [n for n in walk(first) if n.getRole() == pyatspi.ROLE_LIST]
        return [n for n in walk(lists[0]) if n.getRole() == pyatspi.ROLE_LIST_ITEM] if lists else []

    check(wait_for(lambda: len(items()) == 27), f"the opened list shows its 27 items (got {len(items())})")
    selected = [n.name for n in items() if n.getState().contains(pyatspi.STATE_SELECTED)]
    check(selected == ["Gold"], f"the shown item 'Gold' is highlighted (got {selected})")
    keys("Escape")
    check(text_of(first_text[0]) == "Gold", "Escape leaves the list's text")

    # Closed again and the focus in a field: the list's items are not shown,
    # and the field is the one object that reports the focus.
    chest = one(pyatspi.ROLE_TEXT, "Brustumfang")
    click(chest)
    check(wait_for(lambda: chest.getState().contains(pyatspi.STATE_FOCUSED)), "a click focuses 'Brustumfang'")
    shown = [n.name for n in items() if n.getState().contains(pyatspi.STATE_SHOWING)
             or n.getState().contains(pyatspi.STATE_VISIBLE)]
    check(len(items()) == 27 and not shown, f"the closed list's items are neither showing nor visible (got {shown})")
    focused = [(n.getRoleName(), n.name) for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    check(focused == [("text", "Brustumfang")], f"only the focused field reports the focus (got {focused})")


def check_results_after_alt_b(app, boxes):
    """Alt+B in a field leaves the focus there. A screen reader that follows
    the focus hears the results through a notification that appears, which
    Orca speaks wherever the focus is (its name), each time."""
    chest = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_TEXT and n.name == "Brustumfang"][0]
    if not wait_for(lambda: chest.getState().contains(pyatspi.STATE_FOCUSED)):
        check(False, "'Brustumfang' has the focus before Alt+B")
        return
    heard = []

    def listener(event):
        # What Orca does on a notification that appears: speak it.
        if event.detail1 == 1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(event.source.name)

    def summary():
        values = {caption: box[0].queryText().getText(0, -1) for caption, box in boxes.items()}
        return (f"Ringanzahl: {values['Ringanzahl']}; Drahtlänge: {values['Drahtlänge']} m; "
                f"Gewicht: {values['Gewicht']} kg")

    pyatspi.Registry.registerEventListener(listener, "object:state-changed:showing")
    for press in ("first", "second"):
        heard.clear()
        keys("alt+b")
        wait_for(lambda: heard, 5)
        focused = [n.name for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)]
        check(heard == [summary()] and focused == ["Brustumfang"],
              f"Alt+B in 'Brustumfang' ({press} press, same results): the focus stays there "
              f"(got {focused}) and a notification reads {heard}")
    pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:showing")


if __name__ == "__main__":
    sys.exit(main())
