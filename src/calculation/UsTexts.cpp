// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/UsTexts.h"

#include "calculation/Formulas.h"
#include "calculation/Units.h"
#include "runtime/Ascii.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

// Writes a calculation's SI values as US customary texts. usTexts drives the work: it fills the
// result lines in display order, then the entry texts, then the verdict, sending stresses and the
// elastic modulus through usPressureText and other quantities through usFigure. Both helpers catch
// MathError and return its message, so an overflowing figure fills its own place and the figures
// after it are still written.
std::string usFigure(Extended (*convert)(Extended), Extended si, char separator) {
    try {
        return formatReportNumber(convert(si), separator);
    } catch (const MathError& e) {
        return e.message();
    }
}

std::string usPressureText(Extended pascals, char separator) {
    try {
        // The unit follows the magnitude: 206 GPa is about 29.9 million psi, under the 100 million
        // limit, so it is written in ksi.
        const us::Figure figure = us::pressure(pascals);
        return formatReportNumber(figure.value, separator) + " " + std::string(figure.unit);
    } catch (const MathError& e) {
        return e.message();
    }
}

namespace {

// Lets the ratio, already a percentage, go through the same convert parameter as the other
// figures.
Extended unchanged(Extended value) { return value; }

// A pressure's figure and unit apart, for a line of the results.
UsFigureLine pressureLine(std::string quantity, Extended pascals, char separator) {
    std::string text = latin1ToUtf8(usPressureText(pascals, separator));
    const std::size_t space = text.rfind(' ');
    // The units psi, ksi and Msi share the ending "si", which tells a figure from an overflow
    // message: "5332.530 psi" splits into "5332.530" and "psi", while a message stays whole with
    // an empty unit.
    if (space == std::string::npos || !text.ends_with("si")) return {std::move(quantity), std::move(text), ""};
    return {std::move(quantity), text.substr(0, space), text.substr(space + 1)};
}

} // namespace

UsTexts usTexts(const CalculationResult& result) {
    const char sep = result.decimalSeparator;
    const CantileverResults& r = result.results;
    UsTexts texts;
    const auto line = [&](const char* quantity, Extended (*convert)(Extended), Extended si, const char* unit) {
        texts.results.push_back({quantity, latin1ToUtf8(usFigure(convert, si, sep)), unit});
    };
    line("Total weight of pipe", us::pounds, r.Wt, "lb");
    line("Weight of empty pipe", us::pounds, r.Wp, "lb");
    line("Weight of fluid", us::pounds, r.Wf, "lb");
    // The report's insulation weight, the insulation and its jacket together (kg).
    line("Weight of insulation and jacket", us::pounds, result.numbers.insulationWeight, "lb");
    line("Deflection force", us::poundsForce, r.F, "lbf");
    line("Deflection moment", us::footPoundsForce, r.M, "ft\u00b7lbf");
    texts.results.push_back(pressureLine("Max. bending stress", r.sigma, sep));
    line("Stress ratio", unchanged, result.numbers.ratioPercent, "%");
    line("Wall thickness", us::inches, r.WT, "in");
    line("Outer diameter (OD)", us::inches, r.OD, "in");
    line("Inner diameter (ID)", us::inches, r.ID, "in");
    line("Moment of inertia", us::inches4, r.I, "in\u2074");
    line("Section modulus (Z)", us::inches3, r.Z, "in\u00b3");
    line("Unit weight (catalogue)", us::poundsPerFoot, r.w, "lb/ft");
    if (result.minimumLength.metres) line("Minimum length", us::feet, *result.minimumLength.metres, "ft");

    for (std::size_t i = 0; i < Entries.size(); ++i) {
        // Entries are recognised by member pointer, not by position, so reordering the table keeps
        // each unit right; an entry matching no branch keeps its empty text.
        const auto field = Entries[i].field;
        std::string& text = texts.entries[i];
        if (field == &EntryTexts::InsulationThickness)
            text = usFigure(us::inches, r.t, sep) + " in";
        else if (field == &EntryTexts::PipeLength)
            text = usFigure(us::feet, r.L, sep) + " ft";
        else if (field == &EntryTexts::MaxDeflection)
            text = usFigure(us::inches, r.delta, sep) + " in";
        else if (field == &EntryTexts::ElasticModulus)
            text = usPressureText(r.E, sep);
        else if (field == &EntryTexts::AllowableStress)
            text = usPressureText(r.sigmaA, sep);
        text = latin1ToUtf8(text);
    }
    texts.verdict = verdictTexts(result, UnitSystem::Us);
    return texts;
}

} // namespace tavrin
