// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window of the program builds its controls with: the two fonts (Fonts.h), a
// caption label sized to its text, and centring on the screen.

#include <QFont>
#include <QRect>
#include <QString>

#include "ui/widgets/Fonts.h"

class QLabel;
class QWidget;

namespace tavrin::ui {

// A plain-text label named `name` at `geometry`, top-left aligned. A label that does not wrap
// grows to its text, so that a wider stand-in font widens it instead of cutting letters off; a
// wrapping one keeps its geometry.
QLabel* captionLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                     const QFont& font = sansFont(), bool wrap = false);

// Moves a top-level window to the middle of the primary screen's available area; one larger
// than the area to its top-left corner.
void centreOnScreen(QWidget* window);

} // namespace tavrin::ui
