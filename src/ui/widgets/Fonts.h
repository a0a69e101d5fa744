// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two typefaces, the Liberation stand-ins for "MS Sans Serif" and "Courier New":
// in pixels for the windows, in points for the printed sheet. Header-only, because the sheet
// module, which links none of the window's library, sets its text in the same faces.

#include <QFont>
#include <QString>

namespace tavrin::ui {

// "MS Sans Serif" 8 pt and "Courier New" 10 pt at 96 dpi.
constexpr int DefaultFontPixels = 11;
constexpr int ReportFontPixels = 13;

inline QFont sansFace(bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

inline QFont monoFace() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

inline QFont sansFont(int pixels = DefaultFontPixels, bool bold = false) {
    QFont font = sansFace(bold);
    font.setPixelSize(pixels);
    return font;
}

inline QFont monoFont(int pixels = ReportFontPixels) {
    QFont font = monoFace();
    font.setPixelSize(pixels);
    return font;
}

inline QFont sansFontInPoints(double points, bool bold = false) {
    QFont font = sansFace(bold);
    font.setPointSizeF(points);
    return font;
}

inline QFont monoFontInPoints(double points) {
    QFont font = monoFace();
    font.setPointSizeF(points);
    return font;
}

} // namespace tavrin::ui
