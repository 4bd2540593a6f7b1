"""Reads the main window's lists as a screen reader reads a combo box, over AT-SPI: each list's
value is the text it offers, and the item of its list that is marked selected. Then it opens the
presets' list, points at another item and leaves with Esc, which chooses nothing; chooses the
"Standard" preset with the mouse, as a user would; and waits for the six string lists to read the
new tuning and to send the news of it (the text replaced, the new item selected): those lists are
set by the program, not by the user.

    lists.py PROGRAM

Runs the program itself, on the session bus and X display it is given, and ends it. Every wait
polls against a deadline, so a slow machine only takes longer.
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SECONDS = float(os.environ.get("FRETLOOM_TEST_WAIT_SECONDS", "90"))
STRINGS = [f"String {n} tuning" for n in range(1, 7)]
# Where readers find the controls: the window and its containers, not the board's 150 markers.
CONTAINERS = {Atspi.Role.APPLICATION, Atspi.Role.FRAME, Atspi.Role.WINDOW, Atspi.Role.FILLER}

program = None


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, explain=None):
    """Returns probe's first true answer, handling the bus's news meanwhile; explain() tells
    what was found instead, should the deadline pass."""
    context = GLib.MainContext.default()
    end = time.monotonic() + SECONDS
    problem = ""
    while True:
        while context.iteration(False):
            pass
        try:
            answer = probe()
        except GLib.Error as error:  # an object may go while the window is being built
            answer, problem = None, f" ({error.message})"
        if answer:
            return answer
        ended = program.poll() is not None
        if ended or time.monotonic() > end:
            if explain:
                explain()
            if ended:
                fail(f"{what}: the program ended first, with status {program.returncode}")
            fail(f"{what}: not within {SECONDS:.0f} seconds{problem}")
        time.sleep(0.05)


def the_application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == program.pid:
            return app
    return None


def lists_of(app):
    """The combo boxes a reader reaches from the window, by name."""
    found, todo = {}, [app]
    while todo:
        node = todo.pop()
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None:
                continue
            role = child.get_role()
            if role == Atspi.Role.COMBO_BOX:
                found[child.get_name()] = child
            elif role in CONTAINERS:
                todo.append(child)
    return found


def value(box):
    """What a reader reads as a combo box's value where the toolkit offers no selection
    interface: its text."""
    if "Text" not in box.get_interfaces():
        return None
    return Atspi.Text.get_text(box, 0, -1)


def selected_items(box):
    """The names of the items of the box's list that are marked selected."""
    if box.get_child_count() != 1:
        return None
    items = box.get_child_at_index(0)
    if items is None or items.get_role() != Atspi.Role.LIST:
        return None
    names = []
    for i in range(items.get_child_count()):
        item = items.get_child_at_index(i)
        if item is not None and item.get_state_set().contains(Atspi.StateType.SELECTED):
            names.append(item.get_name())
    return names


def readings(lists, names):
    return {name: (value(lists[name]), selected_items(lists[name])) for name in names}


def expect(lists, wanted, when):
    """Waits until every named list reads its wanted entry, as text and as its one selected item."""
    wanted_readings = {name: (entry, [entry]) for name, entry in wanted.items()}

    def explain():
        got = readings(lists, wanted)
        for name in wanted:
            if got[name] != wanted_readings[name]:
                print(f"  {name!r} reads {got[name][0]!r}, selected items {got[name][1]!r}; "
                      f"wanted {wanted[name]!r}", file=sys.stderr)

    wait_for(f"{when}, the lists reading their entries",
             lambda: readings(lists, wanted) == wanted_readings, explain)


def click(component):
    box = component.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def main():
    global program
    Atspi.init()
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the program on the accessibility bus", the_application)
        names = STRINGS + ["Key", "Scale", "Tonic", "Tuning presets"]
        lists = wait_for("the window's lists", lambda: (found := lists_of(app)).keys() >= set(names) and found)

        expect(lists, dict(zip(STRINGS, ["D", "A", "F", "C", "G", "D"])) | {
            "Key": "E", "Scale": "Custom Scale", "Tonic": "E", "Tuning presets": "Down One Step"},
            "At start-up")

        news = []

        def hear(event):
            try:
                if event.type.startswith("object:text-changed"):
                    news.append(("text", event.source.get_name(), event.any_data))
                elif event.detail1:
                    box = event.source.get_parent().get_parent()
                    news.append(("selected", box.get_name(), event.source.get_name()))
            except (GLib.Error, AttributeError):
                pass  # news of an object already gone

        listener = Atspi.EventListener.new(hear)
        listener.register("object:text-changed:insert")
        listener.register("object:state-changed:selected")

        # While the list is open, its selected item is the one the user points at; once it is
        # closed with Esc, it is the chosen entry again.
        presets = lists["Tuning presets"]
        expanded = Atspi.StateType.EXPANDED
        click(presets)
        wait_for("the presets' open list", lambda: presets.get_state_set().contains(expanded))
        subprocess.run(["xdotool", "key", "Up"], check=True)
        wait_for("the item pointed at", lambda: selected_items(presets) == ["Down One-Half Step"])
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        wait_for("the presets' list closed", lambda: not presets.get_state_set().contains(expanded))
        expect(lists, {"Tuning presets": "Down One Step"}, "After Esc in the open list")

        click(presets)
        wait_for("the presets' open list", lambda: presets.get_state_set().contains(expanded))
        items = presets.get_child_at_index(0)
        standard = wait_for("the item Standard", lambda: next(
            (item for i in range(items.get_child_count())
             if (item := items.get_child_at_index(i)).get_name() == "Standard"), None))
        click(standard)

        tuning = dict(zip(STRINGS, ["E", "B", "G", "D", "A", "E"]))
        expect(lists, tuning | {"Tuning presets": "Standard"}, "After choosing Standard")

        wait_for("the news of every string's new note", lambda: all(
            ("text", name, entry) in news and ("selected", name, entry) in news
            for name, entry in tuning.items()))
    finally:
        program.terminate()
        program.wait()
    print("The lists read D A F C G D in Down One Step and E B G D A E in Standard.")


main()
