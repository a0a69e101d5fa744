// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/VerdictText.h"

#include "calculation/Units.h"
#include "calculation/UsTexts.h"
#include "runtime/Ascii.h"
#include "runtime/Number.h"

namespace tavrin {

std::string verdictWord(const CalculationResult& result) { return result.overStress ? "OVER-STRESS" : "within"; }

VerdictTexts verdictTexts(const CalculationResult& result, UnitSystem units) {
    const char separator = result.decimalSeparator;
    const auto figure = [separator](Extended value) { return formatReportNumber(value, separator); };
    const bool usUnits = units == UnitSystem::Us;
    const std::string ratio = figure(result.numbers.ratioPercent);
    // The stresses with their units: "… MPa", or "… psi" and the allowable stress as typed.
    const std::string stress =
        usUnits ? usPressureText(result.results.sigma, separator) : figure(result.numbers.stressMPa) + " MPa";
    const std::string allowable = usUnits ? usPressureText(result.results.sigmaA, separator) + " (" +
                                                result.entries.AllowableStress + " MPa as typed)"
                                          : result.entries.AllowableStress + " MPa";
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
                       " reaches or exceeds the allowable stress of " + allowable + inMagnitude + ".";
        texts.reportNote = std::string("OVER-STRESS: the bending stress reaches or exceeds the allowable stress, a "
                                       "stress ratio of ") +
                           (negative ? "-100 % or less" : "100 % or more") +
                           " (the bending stress and stress ratio of the report, in red).";
    } else {
        texts.spoken = "Stress ratio " + ratio + " %: within the allowable stress.";
        texts.stress = "Within the allowable stress: stress ratio " + ratio + " %, a bending stress of " + stress +
                       " against the allowable stress of " + allowable + ".";
        texts.reportNote = negative ? "Within the allowable stress: the stress ratio is above -100 %."
                                    : "Within the allowable stress: the stress ratio is below 100 %.";
    }

    const std::optional<Extended>& minimum = result.minimumLength.metres;
    if (!minimum) // an allowable stress and a modulus of opposite signs, an overflow
        texts.minimumLength = "The minimum length for the allowable stress cannot be computed from these entries.";
    else if (*minimum > 0 && usUnits)
        texts.minimumLength = "Minimum length for the allowable stress: " + usFigure(us::feet, *minimum, separator) +
                              " ft (pipe length " + usFigure(us::feet, result.results.L, separator) + " ft, " +
                              result.entries.PipeLength + " m as typed).";
    else if (*minimum > 0)
        texts.minimumLength = "Minimum length for the allowable stress: " + figure(*minimum) + " m (pipe length " +
                              result.entries.PipeLength + " m).";
    else
        texts.minimumLength = "No minimum length for the allowable stress (no deflection).";
    // The texts are put together from the entries' and the figures' bytes, which are Latin-1 (a
    // decimal separator of the user's may be beyond ASCII), and from ASCII words.
    for (std::string* text : {&texts.spoken, &texts.stress, &texts.minimumLength, &texts.reportNote})
        *text = latin1ToUtf8(*text);
    return texts;
}

} // namespace tavrin
