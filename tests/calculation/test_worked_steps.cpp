// SPDX-License-Identifier: GPL-3.0-or-later
// The worked steps come from the calculation's own evaluation: recording them changes no stored
// bit and no failure, each step shows the formula with its grouping and the operands it used,
// and the step text formats what was recorded.

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "calculation/Formulas.h"
#include "calculation/ReportText.h"
#include "calculation/WorkedStepText.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"

using namespace tavrin;

namespace {

// Runs a cantilever calculation with and without a step recorder, compares the two bit for bit,
// and checks the formulas and text lines built from the recorded steps. Pipe data and entries are
// packed as texts into one input value, and a run gives back the results together with the message
// of the error that stopped it. Recorded steps are matched to the stored result fields through a
// table keyed by step symbol. Equality is value plus sign, so 0 and -0 differ, and a NaN would not
// match even itself.
bool sameBits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// Keys must be spelled exactly as the steps' symbols, because at() throws on one that is absent. A
// completed calculation must also show as many distinct symbols as this table has entries, so a
// newly recorded quantity needs a line here.
const std::map<std::string, Extended CantileverResults::*> ResultBySymbol = {
    {"OD", &CantileverResults::OD},   {"WT", &CantileverResults::WT},   {"t", &CantileverResults::t},
    {"ρf", &CantileverResults::rhoF}, {"ρi", &CantileverResults::rhoI}, {"L", &CantileverResults::L},
    {"w", &CantileverResults::w},     {"p", &CantileverResults::p},     {"Wp", &CantileverResults::Wp},
    {"Wf", &CantileverResults::Wf},   {"Wi", &CantileverResults::Wi},   {"Wj", &CantileverResults::Wj},
    {"Wt", &CantileverResults::Wt},   {"I", &CantileverResults::I},     {"Z", &CantileverResults::Z},
    {"ID", &CantileverResults::ID},   {"σ", &CantileverResults::sigma}, {"σa", &CantileverResults::sigmaA},
    {"r", &CantileverResults::r},     {"F", &CantileverResults::F},     {"E", &CantileverResults::E},
    {"M", &CantileverResults::M},     {"δ", &CantileverResults::delta},
};

// What a calculation is computed from: the entries, the pipe's record and, when a grade applies,
// the grade's record.
struct Inputs {
    EntryTexts entries;
    PipeRecord pipe{};
    // Empty means no grade applies and the calculation receives a null pointer, which differs from
    // a grade whose percentage text is empty: that one fails to parse.
    std::optional<AlloyRecord> grade;
};

// The parameters are nearly all strings, so swapped arguments still compile; note that the
// allowable stress comes before the modulus. The percentage is used only when grade is true.
Inputs texts(std::string od, std::string wall, std::string weight, std::string t, std::string rhoF, std::string rhoI,
             std::string length, std::string deflection, std::string allowable, std::string modulus, bool grade = false,
             std::string percent = "") {
    Inputs in;
    in.entries.InsulationThickness = t;
    in.entries.FluidDensity = rhoF;
    in.entries.InsulationDensity = rhoI;
    in.entries.PipeLength = length;
    in.entries.MaxDeflection = deflection;
    in.entries.AllowableStress = allowable;
    in.entries.ElasticModulus = modulus;
    in.pipe.OutsideDiameter.assign(od);
    in.pipe.WallThickness.assign(wall);
    in.pipe.UnitWeight.assign(weight);
    if (grade) {
        in.grade = AlloyRecord{};
        in.grade->WeightPercent.assign(percent);
    }
    return in;
}

// Unpacks the inputs for the real calculation, with the point as decimal separator. The grade
// pointer refers into the inputs, so they must outlive the call.
void computeCantilever(const Inputs& in, CantileverResults& results, WorkedSteps* steps) {
    computeCantilever(in.entries, in.pipe, in.grade ? &*in.grade : nullptr, '.', results, steps);
}

struct Outcome {
    CantileverResults results;
    std::string failure; // the run-time error's message, "" when none
};

// The results are filled in place, so what was stored before an error remains in the outcome and
// can be compared too. Only RunTimeError is caught; another exception would end the test.
Outcome compute(const Inputs& in, WorkedSteps* steps) {
    Outcome run;
    try {
        computeCantilever(in, run.results, steps);
    } catch (const RunTimeError& e) {
        run.failure = e.what();
    }
    return run;
}

TEST(WorkedSteps, RecordingChangesNoStoredBitAndNoFailure) {
    struct Case {
        const char* name;
        Inputs in;
        std::string failure;
        const char* lastStep; // the symbol of the last step that completed
    } cases[] = {
        {"carbon steel", texts("60.3", "3.91", "5.44", "0", "1", "0.1", "1", "5", "70", "207"), "", "Wt"},
        {"stainless, insulated",
         texts("114.3", "6.02", "16.07", "50", "1", "0.2", "6", "25", "60", "193", true, "1.66"), "", "Wt"},
        {"negative insulation", texts("21.3", "2.77", "1.27", "-50", "0.8", "0.2", "0.7", "-3", "90", "200"), "", "Wt"},
        {"length underflows", texts("60.3", "3.91", "5.44", "0", "1", "0.1", "1e-2000", "5", "70", "207"),
         "Floating point division by zero", "p"},
        {"length and deflection 0", texts("60.3", "3.91", "5.44", "0", "1", "0.1", "0", "0", "70", "207"),
         "Invalid floating point operation", "p"},
        {"diameter overflows", texts("1e1300", "3.91", "5.44", "0", "1", "0.1", "1", "5", "70", "207"),
         "Floating point overflow", "ID"},
        {"no wall", texts("21.3", "0", "1", "0", "1", "0.1", "1", "5", "70", "207"), "Invalid floating point operation",
         "M"},
        {"fluid density no number", texts("60.3", "3.91", "5.44", "0", "abc", "0.1", "1", "5", "70", "207"),
         "'abc' is not a valid floating point value", "t"},
        {"empty percentage", texts("60.3", "3.91", "5.44", "0", "1", "0.1", "1", "5", "70", "207", true, ""),
         "'' is not a valid floating point value", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedSteps steps;
        const Outcome plain = compute(c.in, nullptr);
        const Outcome recorded = compute(c.in, &steps);
        EXPECT_EQ(plain.failure, c.failure);
        EXPECT_EQ(recorded.failure, c.failure);
        for (const auto& [symbol, field] : ResultBySymbol)
            EXPECT_TRUE(sameBits(plain.results.*field, recorded.results.*field)) << symbol;

        // The steps recorded before a failure are kept, and the failing one adds none. The check
        // is fatal because back() on an empty list is undefined.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().symbol, c.lastStep);
        // Each quantity's last step shows the value that was stored.
        std::map<std::string, Extended> shown;
        // Steps run in order, so a later step with the same symbol overwrites an earlier one and
        // the map ends with the final value.
        for (const WorkedStep& step : steps) shown[step.symbol] = step.result;
        for (const auto& [symbol, value] : shown)
            EXPECT_TRUE(sameBits(value, recorded.results.*ResultBySymbol.at(symbol))) << symbol;
        if (c.failure.empty()) {
            // Each symbol shown was found in the table above, so equal sizes prove that no table
            // entry lacks a step. After a failure the list is shorter, hence the condition.
            EXPECT_EQ(shown.size(), ResultBySymbol.size());
            WorkedSteps scalings;
            // Both calls read the same results, so only the recording can make a difference.
            const ReportNumbers a = reportNumbers(plain.results), b = reportNumbers(plain.results, &scalings);
            for (auto n :
                 {&ReportNumbers::insulationWeight, &ReportNumbers::forceKgf, &ReportNumbers::momentKgfm,
                  &ReportNumbers::stressMPa, &ReportNumbers::outsideDiameterMm, &ReportNumbers::insideDiameterMm,
                  &ReportNumbers::wallThicknessMm, &ReportNumbers::inertiaCm4, &ReportNumbers::modulusCm3})
                EXPECT_TRUE(sameBits(a.*n, b.*n));
            EXPECT_EQ(scalings.size(), 8u);
        }
    }
}

TEST(WorkedSteps, StepShowsItsGroupingAndTheOperandsItUsed) {
    WorkedSteps steps;
    CantileverResults r;
    computeCantilever(texts("60.3", "3.91", "5.44", "50", "1", "0.1", "2", "5", "70", "207"), r, &steps);
    reportNumbers(r, &steps);
    // The pointers refer into the step list, so both recording calls must come before this; a
    // later append could move the steps.
    std::map<std::string, const WorkedStep*> bySymbol;
    for (const WorkedStep& step : steps) bySymbol[step.symbol] = &step;

    const WorkedStep& force = *bySymbol.at("F");
    EXPECT_EQ(force.formula, "((({E} × 3) × {I}) × {δ}) ÷ (({L} × {L}) × {L})");
    std::vector<std::string> names;
    for (const StepOperand& o : force.operands) names.push_back(o.name);
    // Operands are listed once per occurrence in formula order, so L appears three times, while
    // the constant 3 stays in the formula text. Index 3 is therefore the first L, the typed length
    // of 2.
    EXPECT_EQ(names, (std::vector<std::string>{"E", "I", "δ", "L", "L", "L"}));
    EXPECT_TRUE(sameBits(force.operands[0].value, r.E));
    EXPECT_TRUE(sameBits(force.operands[3].value, 2.0L));
    EXPECT_EQ(symbolicFormula(force), "(((E × 3) × I) × δ) ÷ ((L × L) × L)");

    // An entry is named by its quantity, not by its control.
    EXPECT_EQ(symbolicFormula(*bySymbol.at("t")), "insulation thickness text ÷ 1000");
    EXPECT_EQ(symbolicFormula(*bySymbol.at("δ")), "max. deflection text ÷ 1000");

    // A report scaling reads the stored value, not the one it is about to produce.
    const WorkedStep& kgf = *bySymbol.at("F_kgf");
    EXPECT_EQ(kgf.formula, "{F} ÷ {g}");
    EXPECT_TRUE(sameBits(kgf.operands[0].value, r.F));
    EXPECT_TRUE(sameBits(kgf.result, r.F / 9.81L));
    // By hand: F = 3 x 207e9 x 2.76647e-7 x 0.005 / 2^3 = 107.374 N, over 9.81 = 10.9453 kgf.
    EXPECT_EQ(workedStepLine(kgf, '.'),
              "F_kgf [kgf] tip force: F_kgf = F ÷ g = 1.07374E+02 ÷ 9.81000E+00 = 1.09453E+01");
}

TEST(WorkedSteps, TracedValueComputesAsTheCheckedOne) {
    const TracedExtended a = TracedExtended::named("a", 1.0L / 3), b = TracedExtended::named("b", 7);
    const TracedExtended q = (a - b) / (a * 3);
    // By value: (1/3 − 7) ÷ (1/3 × 3) is about −6.667. Bit equality requires the traced type to
    // round in the same order as the checked one.
    EXPECT_TRUE(sameBits(q.value(),
                         ((CheckedExtended(1.0L / 3) - CheckedExtended(7)) / (CheckedExtended(1.0L / 3) * 3)).value()));
    EXPECT_EQ(q.formula(), "({a} − {b}) ÷ ({a} × 3)");
    EXPECT_EQ(q.operands().size(), 3u);

    const TracedExtended zero = TracedExtended::named("z", 0);
    EXPECT_THROW(a / zero, MathError);
    // The kind has to be inspected, since a nonzero value over zero and 0 ÷ 0 both throw
    // MathError.
    try {
        (void)(zero / zero);
        ADD_FAILURE() << "0 / 0 passed";
    } catch (const MathError& e) {
        EXPECT_EQ(e.kind(), MathError::Kind::InvalidOperation);
    }

    // The absolute value and the root delimit themselves: no parentheses around them, none added inside.
    const TracedExtended root = sqrt(abs(a - b) / 3) * a;
    EXPECT_TRUE(
        sameBits(root.value(),
                 (sqrt(abs(CheckedExtended(1.0L / 3) - CheckedExtended(7)) / 3) * CheckedExtended(1.0L / 3)).value()));
    EXPECT_EQ(root.formula(), "√(|{a} − {b}| ÷ 3) × {a}");
    EXPECT_EQ(root.operands().size(), 3u);
    EXPECT_EQ(sqrt(abs(b)).formula(), "√(|{b}|)");
    // The root of a negative number is an invalid operation, traced or not; that of -0 is -0.
    for (const Extended x : {-1.0L, -std::numeric_limits<Extended>::denorm_min()}) {
        // The unary plus turns each lambda into a plain function pointer, giving both the one type
        // the braced list needs. The inputs include the negative number closest to zero, so the
        // refusal must depend on sign, not size.
        for (auto attempt : {+[](Extended v) { (void)sqrt(CheckedExtended(v)); },
                             +[](Extended v) { (void)sqrt(TracedExtended::named("x", v)); }}) {
            try {
                attempt(x);
                ADD_FAILURE() << "the root of " << static_cast<double>(x) << " passed";
            } catch (const MathError& e) {
                EXPECT_EQ(e.kind(), MathError::Kind::InvalidOperation);
            }
        }
    }
    EXPECT_TRUE(sameBits(sqrt(TracedExtended::named("z", -0.0L)).value(), -0.0L));
    EXPECT_TRUE(sameBits(abs(TracedExtended::named("n", -2.5L)).value(), 2.5L));
}

TEST(WorkedStepText, LinesOmitWhatWouldRepeat) {
    // Six significant digits are kept, so 123456789 rounds to 1.23457E+08. Negative zero loses its
    // sign, and the exponent has at least two digits but grows to three for 1e100.
    const std::pair<Extended, const char*> numbers[] = {
        {0, "0.00000E+00"},      {-0.0L, "0.00000E+00"},   {0.0603L, "6.03000E-02"},
        {-2.5L, "-2.50000E+00"}, {1e100L, "1.00000E+100"}, {123456789, "1.23457E+08"},
    };
    for (const auto& [value, text] : numbers) EXPECT_EQ(scientific6(value, '.'), text);
    EXPECT_EQ(scientific6(0.0603L, ','), "6,03000E-02");

    // Putting in the operand's value would print 5.44000E+00 twice, so the line goes straight from
    // the name to the result.
    WorkedStep copy{"w", "kg/m", "unit weight", "{w text}", {{"w text", 5.44L}}, 5.44L};
    EXPECT_EQ(workedStepLine(copy, '.'), "w [kg/m] unit weight: w = w text = 5.44000E+00");
    // Without operands there is nothing to substitute, so the formula is followed directly by the
    // result.
    WorkedStep literal{"p", "%", "none", "0", {}, 0};
    EXPECT_EQ(workedStepLine(literal, '.'), "p [%] none: p = 0 = 0.00000E+00");
    // Here substitution adds information: a becomes 2,00000E+00 while the literal 1 stays as
    // written, and the decimal comma applies to operand and result alike.
    WorkedStep sum{"S", "kg", "sum", "{a} + 1", {{"a", 2}}, 3};
    EXPECT_EQ(workedStepLine(sum, ','), "S [kg] sum: S = a + 1 = 2,00000E+00 + 1 = 3,00000E+00");
}

} // namespace
