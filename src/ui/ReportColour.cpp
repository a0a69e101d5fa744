// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportColour.h"

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

namespace {

// WCAG 2 relative luminance of an sRGB colour.
double relativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

QColor overStressRed(const QColor& background) {
    constexpr double Wanted = 4.5;
    // Beyond these lightnesses the colour reads as maroon or pink rather than red.
    constexpr int Darkest = 25;
    constexpr int Lightest = 75;
    // Move away from the background: darker on a light one, lighter on a dark one, in steps
    // of one per cent from pure red (50 %), and take the first red that is clear enough.
    const bool darkBackground = background.lightnessF() < 0.5;
    const int step = darkBackground ? 1 : -1;
    const int last = darkBackground ? Lightest : Darkest;
    for (int lightness = 50;; lightness += step) {
        const QColor red = QColor::fromHslF(0.0f, 1.0f, float(lightness) / 100.0f);
        if (lightness == last || contrastRatio(red, background) >= Wanted) return red;
    }
}

} // namespace tavrin::ui
