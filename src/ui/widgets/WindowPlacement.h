// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a view of the results (Compare Sizes, the span chart) opens: a window of its own beside
// the main window, inside the available area of the main window's screen, so that the main
// window stays in sight and can be raised above it.

#include <QRect>
#include <QSize>

class QWidget;

namespace tavrin::ui {

// Room the window manager's frame takes around a window's client area (title bar and borders),
// allowed for before the window is shown and its frame known.
constexpr int WindowFrameAllowance = 32;
// The gap between the main window's frame and the window beside it.
constexpr int WindowPlacementGap = 6;

// The client-area geometry beside `main` (its frame, global coordinates) within `available`:
// on the side with more room (the right on a tie), as wide as `wanted` when that fits, never
// narrower than `minimum`; when even that does not fit beside, against the available area's
// left edge, over the main window's left part (its entries) as little as it can, so that the
// report stays in view; top level with the main window's; the whole frame inside `available`.
QRect besideGeometry(const QRect& main, const QRect& available, QSize wanted, QSize minimum);

// Gives `window` (a top-level window) its geometry beside `main` on main's screen: besideGeometry
// of `wanted` and `minimum`.
void placeBeside(QWidget* window, const QWidget* main, QSize wanted, QSize minimum);

} // namespace tavrin::ui
