// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's two typefaces, at the sizes its blocks ask for, and its colours.

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/widgets/Fonts.h"

namespace tavrin::ui {

inline QFont sheetSansFont(double points, bool bold = false) { return sansFontInPoints(points, bold); }

inline QFont sheetMonoFont(double points) { return monoFontInPoints(points); }

inline const QColor SheetOverStressColour(0xc0, 0x00, 0x00);
inline const QColor SheetRuleColour(0xa0, 0xa0, 0xa0);

} // namespace tavrin::ui
