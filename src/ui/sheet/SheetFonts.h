// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's two typefaces, at the sizes its blocks ask for, and its colours.

#include <QColor>
#include <QFont>
#include <QString>

namespace tavrin::ui {

inline QFont sheetSansFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

inline QFont sheetMonoFont(double points) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

inline const QColor SheetOverStressColour(0xc0, 0x00, 0x00);
inline const QColor SheetRuleColour(0xa0, 0xa0, 0xa0);

} // namespace tavrin::ui
