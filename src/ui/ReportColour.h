// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour of the report's over-stress lines. Pure red reads poorly on both white (4.0:1)
// and a dark theme's background (under 4:1), so the red is taken from the background's
// lightness: a little darker on light backgrounds, lighter on dark ones.

#include <QColor>

namespace tavrin::ui {

// A red (hue 0, fully saturated) that stands out from `background` by a contrast ratio of at
// least 4.5:1 (WCAG 2 level AA for body text) whenever a red between 25 % and 75 % HSL
// lightness can; otherwise the red at that limit, the best the hue allows.
QColor overStressRed(const QColor& background);

} // namespace tavrin::ui
