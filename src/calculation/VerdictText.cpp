// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/VerdictText.h"

#include "runtime/Ascii.h"
#include "runtime/Number.h"

namespace tavrin {

// The texts are put together from the entries' and the figures' bytes, which are Latin-1 (a
// decimal separator of the user's may be beyond ASCII), and from ASCII words.
std::string verdictWord(const CalculationResult& result) { return result.overStress ? "OVER-STRESS" : "within"; }

VerdictTexts verdictTexts(const CalculationResult& result) {
    const auto figure = [&result](Extended value) { return formatReportNumber(value, result.decimalSeparator); };
    const std::string ratio = figure(result.numbers.ratioPercent);
    const std::string stress = figure(result.numbers.stressMPa);
    const std::string& allowable = result.entries.AllowableStress;
    // A negative ratio (a deflection the other way, or a negative allowable stress) is judged by
    // its magnitude, and the words say so.
    const bool negative = result.numbers.ratioPercent < 0;
    const std::string inMagnitude = negative ? " in magnitude" : "";

    VerdictTexts texts;
    if (result.overStress) {
        texts.spoken = "Stress ratio " + ratio +
                       " %: over-stressed, the bending stress reaches or exceeds the allowable stress" + inMagnitude +
                       ".";
        texts.stress = "OVER-STRESS: stress ratio " + ratio + " %, the bending stress of " + stress +
                       " MPa reaches or exceeds the allowable stress of " + allowable + " MPa" + inMagnitude + ".";
        texts.reportNote = std::string("OVER-STRESS: the bending stress reaches or exceeds the allowable stress, a "
                                       "stress ratio of ") +
                           (negative ? "-100 % or less" : "100 % or more") +
                           " (the bending stress and stress ratio of the report, in red).";
    } else {
        texts.spoken = "Stress ratio " + ratio + " %: within the allowable stress.";
        texts.stress = "Within the allowable stress: stress ratio " + ratio + " %, a bending stress of " + stress +
                       " MPa against the allowable stress of " + allowable + " MPa.";
        texts.reportNote = negative ? "Within the allowable stress: the stress ratio is above -100 %."
                                    : "Within the allowable stress: the stress ratio is below 100 %.";
    }

    const std::optional<Extended>& minimum = result.minimumLength.metres;
    if (!minimum) // an allowable stress and a modulus of opposite signs, an overflow
        texts.minimumLength = "The minimum length for the allowable stress cannot be computed from these entries.";
    else if (*minimum > 0)
        texts.minimumLength = "Minimum length for the allowable stress: " + figure(*minimum) + " m (pipe length " +
                              result.entries.PipeLength + " m).";
    else
        texts.minimumLength = "No minimum length for the allowable stress (no deflection).";
    for (std::string* text : {&texts.spoken, &texts.stress, &texts.minimumLength, &texts.reportNote})
        *text = latin1ToUtf8(*text);
    return texts;
}

} // namespace tavrin
