// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation from the entries to the report: search, grade lookup, formulas, report text.

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "calculation/Calculation.h"
#include "calculation/Formulas.h"
#include "calculation/ReportText.h"
#include "calculation/Verdict.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// A calculation as the report shows it: its lines and its verdict.
struct Report {
    std::vector<std::string> lines;
    bool overStress = false;
};

EntryTexts nps2Std() {
    EntryTexts e = defaultEntries("2", "TP304", '.');
    e.PipeLength = "1";
    e.MaxDeflection = "1";
    return e;
}

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "2.77", "3.93", "-", "", "10"},
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"2", "60.3", "5.54", "7.48", "-", "XS", "80"},
            {"2", "60.3", "3.91", "5.44", "-", "", "40S"},
        });
        writeAlloyFile({{"TP304", "1.02"}, {"TP316", "1.66"}});
    }

    std::optional<Report> run(const EntryTexts& e, bool gradeEnabled = false) {
        const auto result = Calculate(state, dir.catalogue(), e, gradeEnabled, sink);
        if (!result) return std::nullopt;
        return Report{reportLines(*result), result->overStress};
    }

    // The message of the run-time error a calculation raises, "" when none.
    std::string failure(const EntryTexts& e, bool gradeEnabled = false) {
        try {
            run(e, gradeEnabled);
        } catch (const RunTimeError& err) {
            return err.what();
        }
        return "";
    }

    ScratchDir dir;
    ProgramState state;
    RecordingSink sink;
};

// NPS 2 STD (OD 60.3 mm, wall 3.91 mm, 5.44 kg/m), L = 1 m, tip deflection 1 mm, E = 207 GPa,
// allowable 70 MPa, no insulation, water-filled. By hand:
//   ID = 60.3 - 2 x 3.91 = 52.48 mm
//   I  = pi/64 x (60.3^4 - 52.48^4) = 276 647 mm4 = 27.665 cm4
//   Z  = 2 I / OD = 9 175.7 mm3 = 9.176 cm3
//   F  = 3 E I d / L^3 = 3 x 207e9 x 2.76647e-7 x 0.001 = 171.80 N = 17.513 kgf
//   M  = F L = 171.80 N m = 17.513 kgf m
//   s  = M / Z = 171.80 / 9.1757e-6 = 18.723 MPa;  r = 18.723 / 70 = 26.747 %
//   Wf = pi/4 x 0.05248^2 x 1 x 1000 = 2.163 kg;  Wt = 5.44 + 2.163 = 7.603 kg
TEST_F(CalculationTest, HandCalculationOfTwoInchStandardPipe) {
    auto report = run(nps2Std());
    ASSERT_TRUE(report);
    const std::vector<std::string> expected = {
        "Total Weigth of pipe [Kgf]   = 7.603",
        "-------------------------------------------------",
        "Weigth of empty pipe [Kgf]   = 5.440",
        "Weigth of fluid      [Kgf]   = 2.163",
        "Weigth of insulation [Kgf]   = 0.000",
        "-------------------------------------------------",
        "Deflection force     [Kgf]   = 17.513",
        "Deflection moment    [Kgf.m] = 17.513",
        "Max. bending stress  [MPa]   = 18.723",
        "Stress ratio         [%]     = 26.747",
        "-------------------------------------------------",
        "Pipe Data:",
        "",
        "Nominal pipe size   : 2\"",
        "Identification      : STD, SCH 40",
        "Pipe material       : Carbon Steel",
        "",
        "Wall Thickness      : 3.91 mm",
        "Outer diameter (OD) : 60.300 mm",
        "Inner diameter (ID) : 52.480 mm",
        "Moment of inertia   : 27.665 cm4",
        "Section modulus (Z) : 9.176 cm3",
        "",
        "Fluid density       : 1",
        "Insulation density  : 0.1",
        "Insulation tickness : 0 mm",
        "Pipe length         : 1 m",
    };
    EXPECT_EQ(report->lines, expected);
    EXPECT_FALSE(report->overStress);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_NEAR(static_cast<double>(state.results.F), 171.7978, 1e-3);
}

// A negative deflection bends the pipe the other way: the figures keep their signs, and the
// pipe is over-stressed as it would be pushed the usual way.
TEST_F(CalculationTest, NegativeDeflectionOverStressesByMagnitude) {
    EntryTexts e = nps2Std();
    e.PipeLength = "3";
    e.MaxDeflection = "-50";
    const auto result = Calculate(state, dir.catalogue(), e, false, sink);
    ASSERT_TRUE(result);
    const std::vector<std::string> lines = reportLines(*result);
    EXPECT_EQ(lines[8], "Max. bending stress  [MPa]   = -104.018");
    EXPECT_EQ(lines[9], "Stress ratio         [%]     = -148.596");
    EXPECT_TRUE(result->overStress);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(isRedReportLine(i, true), i == 8 || i == 9);
}

TEST_F(CalculationTest, WallEntryMatchesIdentificationScheduleOrThicknessText) {
    struct Case {
        std::string size, wall;
        const char* expectedWall; // wall thickness of the record found; nullptr: none found
    } cases[] = {
        {"2", "STD", "3.91"},    {"2", "std", "3.91"},   {"2", "SCH 40", "3.91"},  {"2", "sch 40", "3.91"},
        {"2", "SCH 80", "5.54"}, {"2", "5.54", "5.54"},  {"2", "SCH 40s", "3.91"}, {"2", "40", nullptr},
        {"2", "3.910", nullptr}, {"2", " STD", nullptr}, {"2", "STD ", nullptr},   {"2", "SCH  40", nullptr},
        {"3", "STD", nullptr},   {"2 ", "STD", nullptr}, {"2", "", "2.77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size + " / " + c.wall);
        sink.messages.clear();
        EntryTexts e = nps2Std();
        e.NominalSize = c.size;
        e.WallDesignation = c.wall;
        auto report = run(e);
        if (c.expectedWall) {
            ASSERT_TRUE(report);
            EXPECT_EQ(report->lines[17], std::string("Wall Thickness      : ") + c.expectedWall + " mm");
        } else {
            EXPECT_FALSE(report);
            EXPECT_EQ(sink.messages, std::vector<std::string>{"Error in input data."});
        }
    }
}

TEST_F(CalculationTest, FirstMatchingRecordInFileOrderWins) {
    writePipeFile({
        {"4", "114.3", "6.02", "16.07", "-", "STD", ""},
        {"4", "114.3", "9.99", "16.07", "-", "", "STD"}, // never reached
        {"4", "114.3", "STD", "16.07", "-", "", ""},
    });
    EntryTexts e = nps2Std();
    e.NominalSize = "4";
    auto report = run(e);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[17], "Wall Thickness      : 6.02 mm");
}

TEST_F(CalculationTest, RunTimeFailuresComeInConversionOrder) {
    struct Case {
        std::string what;
        void (*edit)(EntryTexts&);
        std::string message;
    } cases[] = {
        {"bad length", [](EntryTexts& e) { e.PipeLength = "abc"; }, "'abc' is not a valid floating point value"},
        {"empty length", [](EntryTexts& e) { e.PipeLength = ""; }, "'' is not a valid floating point value"},
        {"thickness before length",
         [](EntryTexts& e) {
             e.InsulationThickness = "x";
             e.PipeLength = "y";
         },
         "'x' is not a valid floating point value"},
        {"zero length", [](EntryTexts& e) { e.PipeLength = "0"; }, "Floating point division by zero"},
        {"zero length and deflection",
         [](EntryTexts& e) {
             e.PipeLength = "0";
             e.MaxDeflection = "0";
         },
         "Invalid floating point operation"},
        {"zero allowable", [](EntryTexts& e) { e.AllowableStress = "0"; }, "Floating point division by zero"},
        {"huge modulus", [](EntryTexts& e) { e.ElasticModulus = "1e4930"; }, "Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryTexts e = nps2Std();
        c.edit(e);
        EXPECT_EQ(failure(e), c.message);
    }
}

// The entries' own conversions, checked before a table calculates any pair, fail with the
// message that the calculation itself would give first, whichever two entries are bad.
TEST_F(CalculationTest, EntryCheckFailsAsTheCalculationFailsFirst) {
    const std::vector<std::string EntryTexts::*> numbers = {
        &EntryTexts::InsulationThickness, &EntryTexts::InsulationDensity, &EntryTexts::FluidDensity,
        &EntryTexts::PipeLength,          &EntryTexts::MaxDeflection,     &EntryTexts::ElasticModulus,
        &EntryTexts::AllowableStress};
    for (auto first : numbers) {
        for (auto second : numbers) {
            EntryTexts e = nps2Std();
            e.*first = "first";
            if (second != first) e.*second = "second";
            std::string checked;
            try {
                checkEntryNumbers(e, '.');
            } catch (const ConvertError& err) {
                checked = err.what();
            }
            EXPECT_EQ(checked, failure(e));
            EXPECT_NE(checked, "");
        }
    }
    EXPECT_NO_THROW(checkEntryNumbers(nps2Std(), '.'));
    EntryTexts comma = nps2Std();
    comma.InsulationDensity = "0,1";
    EXPECT_NO_THROW(checkEntryNumbers(comma, ','));
    EXPECT_THROW(checkEntryNumbers(comma, '.'), ConvertError);
}

TEST_F(CalculationTest, CatalogueValuesThatBreakTheFormulas) {
    writePipeFile({
        {"1", "0", "1", "1", "-", "STD", ""},         // OD 0: Z divides by zero
        {"2", "60.3", "0", "1", "-", "STD", ""},      // wall 0: I = 0, stress is 0 / 0
        {"3", "88.9", "5.49", "1,2", "-", "STD", ""}, // unit weight with a comma
    });
    EntryTexts e = nps2Std();
    e.NominalSize = "1";
    EXPECT_EQ(failure(e), "Floating point division by zero");
    e.NominalSize = "2";
    EXPECT_EQ(failure(e), "Invalid floating point operation");
    e.NominalSize = "3";
    EXPECT_EQ(failure(e), "'1,2' is not a valid floating point value");
}

TEST_F(CalculationTest, InsulationAndJacketWeights) {
    struct Case {
        std::string thickness, density;
        bool wiZero, wjZero;
    } cases[] = {
        {"0", "0.2", true, true},
        {"50", "0", true, true},
        {"50", "0.2", false, false},
        {"-50", "0.2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness + " mm at " + c.density);
        EntryTexts e = nps2Std();
        e.InsulationThickness = c.thickness;
        e.InsulationDensity = c.density;
        ASSERT_TRUE(run(e));
        EXPECT_EQ(state.results.Wi == 0, c.wiZero);
        EXPECT_EQ(state.results.Wj == 0, c.wjZero);
    }
    // 50 mm at 0.2 around 60.3 mm: Wi = pi x 0.05 x 0.1103 x 200 = 3.465 kg;
    // Wj = pi x 0.0006 x 0.1609 x 2710 = 0.822 kg.
    EntryTexts e = nps2Std();
    e.InsulationThickness = "50";
    e.InsulationDensity = "0.2";
    auto report = run(e);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[4], "Weigth of insulation [Kgf]   = 4.287");
}

TEST_F(CalculationTest, GradeLookup) {
    EntryTexts e = nps2Std();
    e.Material = "Stainless Steel";
    e.Grade = "TP316";
    auto report = run(e, true);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[2], "Weigth of empty pipe [Kgf]   = 5.530"); // 5.44 x 1.0166
    EXPECT_EQ(report->lines[15], "Pipe material       : Stainless Steel, TP316");

    // A grade the file lacks (here by letter case) ends the calculation; the weight of some
    // other grade is never reported.
    e.Grade = "tp316";
    EXPECT_FALSE(run(e, true));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error in input data."});

    writeAlloyFile({});
    sink.messages.clear();
    e.Grade = "TP316";
    EXPECT_FALSE(run(e, true));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error in input data."});

    // With the grade box disabled the alloy file is never opened.
    std::remove("SSMaterialData 01.dbs");
    e.Material = "Carbon Steel";
    report = run(e, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[15], "Pipe material       : Carbon Steel");
    EXPECT_EQ(state.results.p, 0);
}

TEST_F(CalculationTest, MissingOrReadOnlyCatalogue) {
    makeReadOnly(dir.file("PipeData 01.dbs")); // the program only reads it
    EXPECT_TRUE(run(nps2Std()));
    // Windows removes no read-only file: write permission back first.
    std::filesystem::permissions(dir.file("PipeData 01.dbs"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::remove(dir.file("PipeData 01.dbs").c_str());
    EXPECT_EQ(failure(nps2Std()), "File not found");
}

// Each calculation reads the data files as they are then: a catalogue or grade replaced between
// two calculations is seen by the second.
TEST_F(CalculationTest, ReplacedDataFilesAreSeenByTheNextCalculation) {
    EntryTexts e = nps2Std();
    e.Material = StainlessSteel;
    e.Grade = "TP316";
    auto first = run(e, true);
    ASSERT_TRUE(first);
    writePipeFile({{"2", "60.3", "5.54", "7.48", "-", "STD", "80"}});
    writeAlloyFile({{"TP316", "50"}});
    auto second = run(e, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->lines[17], "Wall Thickness      : 3.91 mm");
    EXPECT_EQ(second->lines[17], "Wall Thickness      : 5.54 mm");
    EXPECT_NEAR(static_cast<double>(state.results.p), 50.0, 1e-12);
}

TEST_F(CalculationTest, ReportRepeatsEntryTextsAsTyped) {
    EntryTexts e = nps2Std();
    e.PipeLength = "2.50";
    e.FluidDensity = " 1.0 ";
    auto report = run(e);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[23], "Fluid density       :  1.0 ");
    EXPECT_EQ(report->lines[26], "Pipe length         : 2.50 m");
}

TEST_F(CalculationTest, CommaSeparatorReadsAndWritesCommas) {
    state.decimalSeparator = ',';
    writePipeFile({{"2", "60,3", "3,91", "5,44", "-", "STD", "40"}});
    EntryTexts e = nps2Std();
    e.InsulationDensity = "0,1";
    auto report = run(e);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->lines[0], "Total Weigth of pipe [Kgf]   = 7,603");
}

// Under a comma locale the shipped data files (written with ".") still read, grade
// percentage included; the entries keep the user's separator and the report writes it.
TEST_F(CalculationTest, CommaSeparatorStillReadsDataFilesWrittenWithThePoint) {
    EntryTexts e = nps2Std();
    e.InsulationThickness = "25.5";
    auto withPoint = run(e, true);
    ASSERT_TRUE(withPoint);

    state.decimalSeparator = ',';
    e.InsulationThickness = "25,5";
    e.InsulationDensity = "0,1";
    std::optional<Report> withComma;
    EXPECT_NO_THROW(withComma = run(e, true));
    EntryTexts typedWithPoint = e;
    typedWithPoint.PipeLength = "1.0"; // what the user types keeps the one rule
    EXPECT_THROW(run(typedWithPoint, true), ConvertError);

    ASSERT_TRUE(withComma);
    ASSERT_EQ(withComma->lines.size(), withPoint->lines.size());
    int numbers = 0;
    for (std::size_t i = 0; i < withPoint->lines.size(); ++i) {
        // The computed numbers ("... = 7.603"), the same values with the user's separator.
        const std::size_t at = withPoint->lines[i].find("= ");
        if (at == std::string::npos) continue;
        std::string expected = withPoint->lines[i].substr(at);
        for (char& ch : expected)
            if (ch == '.') ch = ',';
        EXPECT_EQ(withComma->lines[i].substr(at), expected) << "line " << i + 1;
        ++numbers;
    }
    EXPECT_EQ(numbers, 8);
}

TEST(OverStress, DecidedOnTheUnroundedRatio) {
    CantileverResults r;
    r.r = 100;
    EXPECT_TRUE(isOverStress(r.r));
    r.r = std::nextafter(100.0L, 0.0L); // shows as 100.000 but is below
    EXPECT_FALSE(isOverStress(r.r));
    EXPECT_EQ(formatReportNumber(r.r, '.'), "100.000");
}

// A pipe pushed the other way is stressed as much: the verdict goes by the ratio's magnitude.
TEST(OverStress, DecidedOnTheMagnitudeOfTheRatio) {
    const struct {
        Extended ratio;
        bool over;
    } cases[] = {
        {-100, true},      {std::nextafter(-100.0L, 0.0L), false},
        {-148.596L, true}, {-99.5L, false},
        {0, false},        {99.9L, false},
        {1e30L, true},     {-1e30L, true},
    };
    for (const auto& c : cases) EXPECT_EQ(isOverStress(c.ratio), c.over) << formatReportNumber(c.ratio, '.');
}

TEST(IdentificationLine, AllEightCombinations) {
    struct Case {
        std::string api, id, schedule, line;
    } cases[] = {
        {"-", "", "", "Identification      : "},
        {"-", "", "40", "Identification      : SCH 40"},
        {"-", "XS", "", "Identification      : XS"},
        {"-", "XS", "80", "Identification      : XS, SCH 80"},
        {"", "", "", "Identification      : API "},
        {"5L", "", "40", "Identification      : API 5L, SCH 40"},
        {"5L", "STD", "", "Identification      : API 5L, STD"},
        {"5L", "STD", "40", "Identification      : API 5L, STD, SCH 40"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(identificationLine(makePipe({"2", "60.3", "3.91", "5.44", c.api, c.id, c.schedule})), c.line);
    }
}

} // namespace
