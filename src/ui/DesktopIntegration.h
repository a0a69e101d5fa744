// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What ties the window to the desktop it runs on: the program's icon (task bar, Alt+Tab) and
// F1, which opens the user guide with the desktop's own viewer.

#include <QIcon>
#include <QString>

class QWidget;

namespace tavrin::ui {

// The icon of the installed icon theme when there is one ("tavrin"), else the program's own copy
// of the same drawing.
QIcon programIcon();

// The user guide's file: beside the program (a build copies it there), else where an install
// puts it (fixed at build time). Empty when neither exists.
QString userGuideFile();

// Ties the program to its desktop entry (tavrin.desktop, by which Wayland finds the icon), gives
// every window of the program its icon, and gives `window` the F1 key, which opens the user
// guide with the desktop's viewer; a guide that is missing or cannot be opened is said in a
// message box.
void integrateWithDesktop(QWidget* window);

} // namespace tavrin::ui
