// SPDX-License-Identifier: GPL-3.0-or-later
// Every step that tavrin-report --explain prints is redone from the numbers it prints. A step
// line reads "SYMBOL [UNIT] MEANING: SYMBOL = FORMULA = NUMBERS = RESULT", where NUMBERS is the
// formula with each named operand replaced by its value (left out when it would repeat FORMULA
// or RESULT); a formula holds + − × ÷, parentheses, square roots "√(…)" and absolute values
// "|…|". Each printed value stands for every number that rounds to its six digits, so the
// numbers are evaluated as intervals, and the printed result must be a rounding of a value in
// the interval that comes out. An operand named after an earlier step must show that step's
// result: a step shows the values it was computed from, never the one it is about to store.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "ReportRun.h"
#include "cli/ReportCommand.h"
#include "runtime/InputFile.h"
#include "runtime/Number.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

using namespace tavrin;
using namespace tavrin::testing;

namespace {

CommandRun explain(const EntryTexts& entries) { return runWithEntries({"--explain"}, entries); }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The set of exact values a printed number stands for.
struct Interval {
    long double lo, hi;
};

bool isOperator(const std::string& t) { return t == "+" || t == "−" || t == "×" || t == "÷"; }
bool isParenthesis(const std::string& t) { return t == "(" || t == ")"; }
// The square root sign (always followed by a parenthesis) and the bar on either side of an absolute value.
bool isDelimiter(const std::string& t) { return isParenthesis(t) || t == "√" || t == "|"; }
bool isInteger(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

// A number as printed: "6.03000E-02" stands for everything within half a unit of its last
// digit; a plain integer ("1000", a literal of the formula) is exact, and so is zero, which is
// printed only for an exact zero.
std::optional<Interval> printedNumber(const std::string& t) {
    if (isInteger(t)) return Interval{std::stold(t), std::stold(t)};
    const std::size_t e = t.find('E'), point = t.find('.');
    if (e == std::string::npos || point == std::string::npos || point > e) return std::nullopt;
    const std::string mantissa = t.substr(0, e);
    if (mantissa.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
    const int exponent = std::stoi(t.substr(e + 1));
    const int decimals = static_cast<int>(e - point - 1);
    const long double value = std::stold(t);
    const long double half = value == 0 ? 0 : 0.5L * std::pow(10.0L, exponent - decimals);
    return Interval{value - half, value + half};
}

// Splits a formula into delimiters, the operators " + ", " − ", " × ", " ÷ " and the operands
// between them (names may hold blanks: "OD text").
std::vector<std::string> tokens(const std::string& formula) {
    static const std::vector<std::string> operators = {" + ", " − ", " × ", " ÷ ", "√"};
    std::vector<std::string> out;
    std::string operand;
    auto flush = [&] {
        if (!operand.empty()) out.push_back(operand);
        operand.clear();
    };
    for (std::size_t i = 0; i < formula.size();) {
        if (formula[i] == '(' || formula[i] == ')' || formula[i] == '|') {
            flush();
            out.push_back(std::string(1, formula[i++]));
            continue;
        }
        auto op = std::find_if(operators.begin(), operators.end(),
                               [&](const std::string& o) { return formula.compare(i, o.size(), o) == 0; });
        if (op != operators.end()) {
            flush();
            out.push_back(*op == "√" ? *op : op->substr(1, op->size() - 2));
            i += op->size();
        } else {
            operand += formula[i++];
        }
    }
    flush();
    return out;
}

// Evaluates fully grouped numbers ("(a × b) ÷ c": one operator per level of parentheses, "√(a)",
// "|a|") over intervals. Fails the test on anything else.
class IntervalEvaluator {
public:
    explicit IntervalEvaluator(std::vector<std::string> t) : t_(std::move(t)) {}

    std::optional<Interval> evaluate() {
        auto v = expression();
        if (!v || pos_ != t_.size()) return std::nullopt;
        return v;
    }

private:
    std::optional<Interval> expression() {
        auto a = term();
        if (!a || pos_ == t_.size() || !isOperator(t_[pos_])) return a;
        const std::string op = t_[pos_++];
        auto b = term();
        if (!b) return std::nullopt;
        return apply(op, *a, *b);
    }
    std::optional<Interval> term() {
        if (pos_ == t_.size()) return std::nullopt;
        if (t_[pos_] == "√") {
            ++pos_;
            if (pos_ == t_.size() || t_[pos_] != "(") return std::nullopt;
            auto v = term();
            if (!v || v->hi < 0) return std::nullopt;
            return Interval{std::sqrt(std::max(v->lo, 0.0L)), std::sqrt(v->hi)};
        }
        if (t_[pos_] == "(" || t_[pos_] == "|") {
            const std::string close = t_[pos_] == "(" ? ")" : "|";
            const bool absolute = close == "|";
            ++pos_;
            auto v = expression();
            if (!v || pos_ == t_.size() || t_[pos_] != close) return std::nullopt;
            ++pos_;
            if (!absolute || v->lo >= 0) return v;
            if (v->hi <= 0) return Interval{-v->hi, -v->lo};
            return Interval{0, std::max(-v->lo, v->hi)};
        }
        return printedNumber(t_[pos_++]);
    }
    static std::optional<Interval> apply(const std::string& op, Interval a, Interval b) {
        if (op == "+") return Interval{a.lo + b.lo, a.hi + b.hi};
        if (op == "−") return Interval{a.lo - b.hi, a.hi - b.lo};
        long double c[4];
        if (op == "×") {
            c[0] = a.lo * b.lo, c[1] = a.lo * b.hi, c[2] = a.hi * b.lo, c[3] = a.hi * b.hi;
        } else {
            if (b.lo <= 0 && b.hi >= 0) return std::nullopt; // a printed divisor is never near zero
            c[0] = a.lo / b.lo, c[1] = a.lo / b.hi, c[2] = a.hi / b.lo, c[3] = a.hi / b.hi;
        }
        return Interval{*std::min_element(c, c + 4), *std::max_element(c, c + 4)};
    }

    std::vector<std::string> t_;
    std::size_t pos_ = 0;
};

// Checks one printed step; `results` holds the printed result of each earlier step by symbol.
void checkStep(const std::string& line, std::map<std::string, std::string>& results) {
    SCOPED_TRACE(line);
    const std::size_t unitStart = line.find(" [");
    ASSERT_NE(unitStart, std::string::npos);
    const std::string symbol = line.substr(0, unitStart);
    const std::string assignment = ": " + symbol + " = ";
    const std::size_t rhsStart = line.find(assignment);
    ASSERT_NE(rhsStart, std::string::npos);
    const std::vector<std::string> parts = split(line.substr(rhsStart + assignment.size()), " = ");
    ASSERT_GE(parts.size(), 2u);
    ASSERT_LE(parts.size(), 3u);
    const std::vector<std::string> formula = tokens(parts[0]);
    const std::string& result = parts.back();
    // The numbers are printed unless they read the same as the formula or as the result.
    const bool formulaIsNumbers = std::all_of(formula.begin(), formula.end(), [](const std::string& t) {
        return isOperator(t) || isDelimiter(t) || printedNumber(t);
    });
    const std::vector<std::string> numbers = parts.size() == 3  ? tokens(parts[1])
                                             : formulaIsNumbers ? formula
                                                                : tokens(result);

    ASSERT_EQ(numbers.size(), formula.size()) << "the numbers do not follow the formula";
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const std::string& f = formula[i];
        const std::string& n = numbers[i];
        if (isOperator(f) || isDelimiter(f) || isInteger(f)) {
            EXPECT_EQ(n, f) << "token " << i;
            continue;
        }
        EXPECT_TRUE(printedNumber(n)) << "operand " << f << " printed as '" << n << "'";
        auto earlier = results.find(f);
        if (earlier != results.end()) {
            EXPECT_EQ(n, earlier->second) << "operand " << f << " is not the value its step computed";
        }
    }

    const auto value = IntervalEvaluator(numbers).evaluate();
    const auto printed = printedNumber(result);
    ASSERT_TRUE(value) << "the numbers are not a fully grouped formula";
    ASSERT_TRUE(printed) << "the result is not a printed number";
    // The step's own arithmetic is exact to far below the printed digits.
    const long double slack = 1e-15L * std::max(std::fabs(value->lo), std::fabs(value->hi));
    EXPECT_TRUE(printed->lo <= value->hi + slack && value->lo - slack <= printed->hi)
        << "recomputed " << static_cast<double>(value->lo) << " .. " << static_cast<double>(value->hi) << ", printed "
        << result;
    results[symbol] = result;
}

struct ExplainCase {
    const char* name;
    EntryTexts entries;
    int status;
    std::string error;      // standard error
    std::string lastSymbol; // the symbol of the last printed step
    std::size_t minimumSteps;
};

void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

class ExplainRecomputes : public ::testing::TestWithParam<ExplainCase> {
protected:
    void SetUp() override {
        writePipeFile({
            {"2", "60.3", "3.91", "5.44", "-", "STD", "40"},
            {"4", "114.3", "6.02", "16.07", "-", "STD", "40S"},
        });
        writeAlloyFile({{"TP304", "1.02"}, {"TP316", "1.66"}});
    }
    ScratchDir dir;
};

EntryTexts carbonSteel() {
    EntryTexts e = defaultEntries("2", "TP304", '.');
    e.WallDesignation = "STD";
    e.MaxDeflection = "5";
    return e;
}

EntryTexts insulatedStainless() {
    EntryTexts e = defaultEntries("4", "TP316", '.');
    e.Material = "Stainless Steel";
    e.WallDesignation = "SCH 40S";
    e.InsulationThickness = "50";
    e.InsulationDensity = "0.2";
    e.PipeLength = "6";
    e.MaxDeflection = "25";
    e.ElasticModulus = "193";
    e.AllowableStress = "60";
    return e;
}

EntryTexts with(EntryTexts e, std::string EntryTexts::*field, const std::string& text) {
    e.*field = text;
    return e;
}

TEST_P(ExplainRecomputes, EveryPrintedStep) {
    const ExplainCase& c = GetParam();
    const CommandRun o = explain(c.entries);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, c.error);
    std::vector<std::string> printed = lines(o.out);
    if (c.status == 0) {
        // The 27-line report and an empty line come first.
        ASSERT_GT(printed.size(), 28u);
        EXPECT_EQ(printed[27], "");
        printed.erase(printed.begin(), printed.begin() + 28);
    }
    ASSERT_GE(printed.size(), c.minimumSteps);
    std::map<std::string, std::string> results;
    for (const std::string& line : printed) checkStep(line, results);
    EXPECT_EQ(printed.back().substr(0, printed.back().find(" [")), c.lastSymbol);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplainRecomputes,
    ::testing::Values(
        ExplainCase{"CarbonSteel", carbonSteel(), 0, "", "Lmin", 30},
        ExplainCase{"InsulatedStainless", insulatedStainless(), 0, "", "Lmin", 30},
        // An upward deflection: the minimum length takes its magnitude.
        ExplainCase{"UpwardDeflection", with(carbonSteel(), &EntryTexts::MaxDeflection, "-7.5"), 0, "", "Lmin", 30},
        ExplainCase{"NoDeflection", with(carbonSteel(), &EntryTexts::MaxDeflection, "0"), 0, "", "Lmin", 30},
        // A negative modulus has no minimum length: the calculation stands, without its step.
        ExplainCase{"NegativeModulus", with(carbonSteel(), &EntryTexts::ElasticModulus, "-207"), 0, "", "Z_cm3", 30},
        // Length 0: the steps up to the percentage run, then the tip force divides by zero.
        ExplainCase{"LengthZero", with(carbonSteel(), &EntryTexts::PipeLength, "0"), 1,
                    "tavrin-report: Floating point division by zero.\n", "p", 14},
        // A length that is no number: the conversions before it run.
        ExplainCase{"LengthNoNumber", with(insulatedStainless(), &EntryTexts::PipeLength, "abc"), 1,
                    "tavrin-report: 'abc' is not a valid floating point value.\n", "ρi", 9}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
