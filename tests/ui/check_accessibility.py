#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets from the window, read through AT-SPI (run it under a D-Bus session
of its own: dbus-run-session). The eleven entry boxes are labelled by their captions and the
report area is named by its heading; after each Calculate the report's description states the
verdict in words; the sketch and the nomenclature picture have names, and the nomenclature is
reached from the report's context menu (Shift+F10); the span chart states every curve's figures
at the entered length as text; in Compare Sizes Tab reaches the sort controls and the buttons.

usage: check_accessibility.py TAVRIN WORK_DIR
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import Desktop  # noqa: E402

tavrin, work = sys.argv[1:3]
ENTRIES = ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"]
CAPTIONS = ["N.P.S. (Inch)", "Pipe Material", "AS / SS Material", "Wall Thk. (mm)", "Insul. Thck. (mm)",
            "Insul. Density", "Fluid Density", "Pipe Length (m)", "Max. Deflection (mm)", "Mod. of Elast. (GPa)",
            "Allow. Stress (MPa)"]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def nodes(root):
    """The nodes under root; the items of lists and tables are left out (each is a call over D-Bus)."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            if node.getRoleName() not in ("list", "table", "tree", "tree table"):
                stack.extend(node[i] for i in range(node.childCount))
        except Exception:  # a node that went away while being read
            pass


def find(root, role=None, name=None, starts=None, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        for node in nodes(root):
            try:
                if role and node.getRoleName() != role:
                    continue
                if name is not None and node.name != name:
                    continue
                if starts is not None and not node.name.startswith(starts):
                    continue
                return node
            except Exception:
                continue
        time.sleep(0.2)
    return None


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def press(button):
    button.queryAction().doAction(0)
    time.sleep(0.5)


def application():
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.name == "tavrin":
                return app
        return None
    return Desktop.wait_for(found, "tavrin on the accessibility bus", 30)


# The accessibility bus and its registry up before the program starts, so that it does not wait
# for them.
pyatspi.Registry.getDesktop(0)
with Desktop(tavrin, work, ENTRIES, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as d:
    app = application()
    main = find(app, "filler", "Tavrin")

    # Each entry box is labelled by its caption, the combo boxes too (their own name is their text).
    controls = [(n, n.getRoleName(), labelled_by(n)) for n in nodes(main)
                if n.getRoleName() in ("combo box", "text")]
    labels = [n.name for n in nodes(main) if n.getRoleName() == "label"]
    for caption in CAPTIONS:
        boxes = [(role, n.name) for n, role, by in controls if caption in by]
        check(caption in labels and len(boxes) == 1, "labelled by %r: %s" % (caption, boxes))
    report = [n for n, role, by in controls if role == "text" and "Calculattion Report:" in by]
    check(len(report) == 1 and report[0].name == "Calculattion Report:", "the report area is named by its heading")
    report = report[0]

    # The verdict in words after each Calculate: within, then over the allowable stress.
    calculate = find(main, "push button", "Calculate")
    deflection = [n for n, role, by in controls if "Max. Deflection (mm)" in by][0]
    for value, verdict in (("5", "within the allowable stress."),
                           ("500", "over-stressed, the bending stress reaches or exceeds the allowable stress."),
                           ("5", "within the allowable stress.")):
        deflection.queryEditableText().setTextContents(value)
        press(calculate)
        lines = text_of(report).split("\n")
        ratio = lines[9].split("= ", 1)[1] if len(lines) > 9 and "= " in lines[9] else "?"
        expected = "Stress ratio %s %%: %s" % (ratio, verdict)
        check(report.description == expected, "verdict for a deflection of %s mm: %r" % (value, report.description))
    entered_ratio = ratio

    # The sketch is named; the nomenclature from the context menu, without the mouse.
    check(find(main, name="Cantilever pipe sketch") is not None, "the sketch has a name")
    # (A popup menu is no child of the application in the tree: it is walked by its keys, as a
    # screen reader's user walks it. Nomenclature... is its last item.)
    d.run("xdotool", "windowactivate", "--sync", str(d.main))
    d.key("shift+F10")
    d.key("Up")  # from no item to the last
    d.key("Return")
    picture = find(app, name="Cantilever pipe nomenclature")
    check(picture is not None, "Shift+F10, Up, Enter: the nomenclature, from the report's context menu")
    check(picture is not None and picture.getRoleName() in ("image", "label"),
          "the nomenclature's picture has a name")
    d.key("Escape")

    # The span chart's figures at the entered length, as text.
    d.run("xdotool", "windowactivate", "--sync", str(d.main))
    d.key("ctrl+shift+h")
    figures = find(app, "label", starts="At the entered length:", seconds=30)
    check(figures is not None and "stress ratio %s %%" % entered_ratio in figures.name and
          "tip force, STD" in figures.name, "the span chart's figures at the entered length: %r" % (
              figures.name if figures else None))
    check(figures is not None and figures.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the figures take the keyboard focus")
    d.key("Escape")

    # Compare Sizes: Tab goes from the table to the sort controls and on to the buttons.
    d.run("xdotool", "windowactivate", "--sync", str(d.main))
    d.key("ctrl+shift+t")
    table = find(app, "table", "Every size and wall for the entries", seconds=30)
    check(table is not None, "Compare Sizes opens")
    d.window("^Compare Sizes$")
    focused = []
    for _ in range(5):
        d.key("Tab")
        node = next((n for n in nodes(app) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)
        focused.append((node.getRoleName(), node.name, labelled_by(node)) if node else None)
    check(any(f and "Sort by:" in f[2] for f in focused), "Tab reaches the Sort by list: %s" % focused)
    check(any(f and f[0] == "push button" and f[1] == "Close" for f in focused), "Tab reaches Close: %s" % focused)
    export = find(app, "push button", "Export CSV...")
    check(export is not None and export.getState().contains(pyatspi.STATE_FOCUSABLE), "Export CSV... takes the focus")

if failures:
    sys.exit("%d failed" % len(failures))
