#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The About and nomenclature dialogs under a real window manager (Openbox on Xvfb): each is
transient for the main window, asks for no title-bar buttons, stays above the main window when
the main window is clicked (which hands the activation back to the dialog), goes with the main
window when minimised, and Enter or the window manager's close act as OK. Saves a screenshot of
each dialog after the click on the main window into OUT_DIR.

usage: check_dialogs_under_window_manager.py TAVRIN WORK_DIR OUT_DIR
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import Desktop  # noqa: E402

tavrin, work, out = sys.argv[1:4]
os.makedirs(out, exist_ok=True)
ENTRIES = ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"]
# _MOTIF_WM_HINTS: its flag for the functions field, and the functions behind the minimise,
# maximise and close buttons.
MWM_HINTS_FUNCTIONS = 0x1
MWM_FUNC_BUTTONS = 0x8 | 0x10 | 0x20
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def prop(d, window, name):
    return d.run("xprop", "-id", str(window), name)


def ids(text):
    return [int(x, 16) for x in re.findall(r"0x[0-9a-f]+", text)]


def visible(d, title):
    return bool(d.run("xdotool", "search", "--onlyvisible", "--name", title).split())


with Desktop(tavrin, work, ENTRIES) as d:
    # (opener's point in the main window's client area, the dialog's title)
    for name, point, title in (("about", (732, 14), "^About$"),
                               ("nomenclature", (130, 360), "^Cantilever Pipe Nomenclature$")):
        d.click(d.main, *point)
        dialog = d.window(title)
        check(ids(prop(d, dialog, "WM_TRANSIENT_FOR")) == [d.main], name + ": transient for the main window")
        motif = [int(x, 0) for x in re.findall(r"0x[0-9a-f]+|\b\d+\b",
                                               prop(d, dialog, "_MOTIF_WM_HINTS").split("=", 1)[-1])]
        check(len(motif) >= 2 and motif[0] & MWM_HINTS_FUNCTIONS and motif[1] & MWM_FUNC_BUTTONS == 0,
              name + ": asks for no minimise, maximise or close " + str(motif))

        # A click on the main window (on its report) leaves the dialog on top and active.
        d.click(d.main, 500, 300)
        time.sleep(0.5)
        stacking = ids(d.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))
        check(dialog in stacking and d.main in stacking and stacking.index(dialog) > stacking.index(d.main),
              name + ": above the main window after a click on it")
        active = ids(d.run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
        check(active == [dialog], name + ": the active window after a click on the main window")
        d.screenshot(os.path.join(out, "dialog-%s-after-click-on-main-window.png" % name))

        # Minimising it takes the main window along; activating the main window brings both back.
        d.run("xdotool", "windowminimize", str(dialog))
        time.sleep(0.5)
        check("Iconic" in prop(d, d.main, "WM_STATE"), name + ": minimised with the main window")
        d.run("xdotool", "windowactivate", str(d.main))
        time.sleep(0.5)
        check("Normal" in prop(d, dialog, "WM_STATE") and "Normal" in prop(d, d.main, "WM_STATE"),
              name + ": both back")

        # Enter (the first time) and the window manager's close (Alt+F4, the second) act as OK.
        d.key("Return")
        check(not visible(d, title), name + ": Enter closes it")
        d.click(d.main, *point)
        d.window(title)
        d.key("alt+F4")
        check(not visible(d, title), name + ": the window manager's close closes it")
        check(d.program.poll() is None and visible(d, "^Tavrin$"), name + ": the program runs on")
        active = ids(d.run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
        check(active == [d.main], name + ": the main window is active again")

if failures:
    sys.exit("%d failed" % len(failures))
