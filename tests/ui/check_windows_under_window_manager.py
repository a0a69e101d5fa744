#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's habits under a real window manager (Openbox on Xvfb): a message box leaves the
window manager room for its whole caption; the span chart and Compare Sizes are windows of their
own, one of each, beside the main window, which a click raises above them; Qt's standard options
are taken; at a scale factor that makes the fixed main window larger than the screen, its
top-left corner and title bar are on the screen. Saves screenshots into OUT_DIR.

usage: check_windows_under_window_manager.py TAVRIN WORK_DIR OUT_DIR
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import Desktop  # noqa: E402
from png_pixels import read_png  # noqa: E402

tavrin, work, out = sys.argv[1:4]
os.makedirs(out, exist_ok=True)
ENTRIES = ["2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def geometry(d, window):
    """(x, y, width, height) of the window's client area on the screen."""
    info = d.run("xwininfo", "-id", str(window))
    value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))  # noqa: E731
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def frame_top(d, window):
    extents = re.findall(r"\d+", d.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS").split("=", 1)[-1])
    return int(extents[2]) if len(extents) == 4 else 0


def caption_ink(d, window, path):
    """The light pixels of the window's title bar (its caption's letters, and the buttons' marks,
    which are the same on every box)."""
    x, y, width, _ = geometry(d, window)
    top = frame_top(d, window)
    d.run("scrot", "--overwrite", "-a", "%d,%d,%d,%d" % (x, y - top, width, top), path)
    _, _, rows = read_png(path)
    return sum(1 for row in rows for (r, g, b) in row if min(r, g, b) >= 200)


with Desktop(tavrin, work, ENTRIES) as d:
    # The same caption on a box of a short message ("Error #2.", from a material typed) and on
    # one of a longer message ("Error in input data.", from a wall of no pipe): the title bar shows
    # as much of it on both.
    d.click(d.main, 160, 64)
    d.key("ctrl+a")
    d.key("x")
    short = d.window("^Error$")
    ink_short = caption_ink(d, short, os.path.join(out, "message-box-short-title.png"))
    d.screenshot(os.path.join(out, "message-box-short.png"))
    d.key("Return")
    d.key("ctrl+a")
    d.run("xdotool", "type", "Carbon Steel")
    d.click(d.main, 160, 39)
    d.key("ctrl+a")
    d.run("xdotool", "type", "NOPE")
    d.key("Return")
    long_ = d.window("^Error$")
    ink_long = caption_ink(d, long_, os.path.join(out, "message-box-long-title.png"))
    d.key("Return")
    print("title bar ink: short message %d, long message %d" % (ink_short, ink_long))
    check(ink_long > 0 and abs(ink_short - ink_long) <= ink_long // 10,
          "a short message's box shows its whole caption, as a long message's box does")

def stacking(d):
    return [int(x, 16) for x in re.findall(r"0x[0-9a-f]+", d.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING"))]


def visible_windows(d, title):
    return [int(w) for w in d.run("xdotool", "search", "--onlyvisible", "--name", title).split()]


# The span chart (Ctrl+Shift+H) and Compare Sizes (Ctrl+Shift+T) beside the main window: a click
# on the main window puts it on top; the key again leaves one window of the kind, raised. At a
# scale of 1.5 both still open inside the screen, whole.
with Desktop(tavrin, work, ENTRIES, {"QT_SCALE_FACTOR": "1.5"}) as d:
    d.key("Return")  # Calculate (the size box has the focus)
    for name, keys, title in (("span chart", "ctrl+shift+h", "^Span Chart$"),
                              ("Compare Sizes", "ctrl+shift+t", "^Compare Sizes$")):
        d.key(keys)
        view = d.window(title)
        time.sleep(0.5)
        x, y, width, height = geometry(d, view)
        top = frame_top(d, view)
        print("scale 1.5, %s: client area %dx%d at %d,%d" % (name, width, height, x, y))
        check(x >= 0 and y - top >= 0 and x + width <= 1280 and y + height <= 1024,
              "scale 1.5, " + name + ": inside the screen")
        d.screenshot(os.path.join(out, "%s-scale-1.5.png" % name.lower().replace(" ", "-")))
        d.key("Escape")

with Desktop(tavrin, work, ENTRIES) as d:
    d.click(d.main, 160, 39)
    d.key("Return")  # Calculate
    for name, keys, title in (("span chart", "ctrl+shift+h", "^Span Chart$"),
                              ("Compare Sizes", "ctrl+shift+t", "^Compare Sizes$")):
        d.key(keys)
        view = d.window(title)
        time.sleep(0.5)
        x, y, width, height = geometry(d, view)
        top = frame_top(d, view)
        print("%s: client area %dx%d at %d,%d" % (name, width, height, x, y))
        check(x >= 0 and y - top >= 0 and x + width <= 1280 and y + height <= 1024, name + ": inside the screen")
        check(not re.search(r"0x[0-9a-f]+", d.run("xprop", "-id", str(view), "WM_TRANSIENT_FOR")),
              name + ": not transient for the main window")
        d.click(d.main, 500, 300)
        time.sleep(0.5)
        order = stacking(d)
        check(view in order and d.main in order and order.index(d.main) > order.index(view),
              name + ": the main window on top after a click on it")
        d.screenshot(os.path.join(out, "%s-beside-main-window.png" % name.lower().replace(" ", "-")))
        d.key(keys)
        time.sleep(0.5)
        check(visible_windows(d, title) == [view], name + ": its key again leaves one window")
        order = stacking(d)
        check(order.index(view) > order.index(d.main), name + ": its key again raises it")
        d.click(d.main, 500, 300)

# Qt's standard options, as every Qt program takes them: a style sheet in the "=" form, the style,
# the mirrored layout, an initial geometry and the X11 resource name.
sheet = os.path.join(out, "red.qss")
with open(sheet, "w") as f:
    f.write("QWidget#Form1 { background: rgb(255, 0, 0); }\n")
with Desktop(tavrin, work, ENTRIES, arguments=["-stylesheet=" + sheet, "-style", "fusion", "-reverse",
                                               "-qwindowgeometry", "+20+20", "-name", "tavrin-check"]) as d:
    check(d.program.poll() is None, "Qt's options: the window runs")
    check('"tavrin-check"' in d.run("xprop", "-id", str(d.main), "WM_CLASS"), "Qt's options: -name is the resource name")
    x, y, width, height = geometry(d, d.main)
    path = os.path.join(out, "qt-options-title.png")
    d.run("scrot", "--overwrite", "-a", "%d,%d,%d,%d" % (x + 600, y + 12, 4, 4), path)
    _, _, rows = read_png(path)
    check(all(p[0] >= 240 and p[1] <= 20 and p[2] <= 20 for row in rows for p in row),
          "Qt's options: -stylesheet=FILE is applied (the form's background red)")

# At QT_SCALE_FACTOR=2 the fixed window (1,536 x 1,052 pixels) is larger than the 1280x1024
# screen: it opens with its frame's top-left corner on the screen, the title bar visible.
with Desktop(tavrin, work, ENTRIES, {"QT_SCALE_FACTOR": "2"}) as d:
    x, y, width, height = geometry(d, d.main)
    extents = [int(v) for v in re.findall(r"\d+", d.run("xprop", "-id", str(d.main),
                                                        "_NET_FRAME_EXTENTS").split("=", 1)[-1])]
    left, top = (extents[0], extents[2]) if len(extents) == 4 else (0, 0)
    print("scale 2: client area %dx%d at %d,%d; frame left %d, top %d" % (width, height, x, y, left, top))
    check(width == 1536, "scale 2: the window at twice its size")
    check(x - left >= 0 and y - top >= 0, "scale 2: the frame's top-left corner on the screen")
    d.screenshot(os.path.join(out, "main-window-scale-2.png"))

if failures:
    sys.exit("%d failed" % len(failures))
