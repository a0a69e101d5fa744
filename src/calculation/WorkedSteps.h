// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked steps of a calculation: every conversion and formula in the order it ran, with the
// values it was computed from, so that a reviewer can redo each one by hand.
//
// A formula is written once, as a template over an evaluation (PlainEvaluation or
// RecordingEvaluation below) and in the evaluation's value type. The plain evaluation computes
// with CheckedExtended and records nothing. The recording one computes with TracedExtended,
// whose operators do the same checked operations and also build the formula text and collect
// the operands as they are used; its result is what the step stores and what it shows, so a
// step can only show the numbers it was really computed from.

#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "runtime/CheckedExtended.h"
#include "runtime/Number.h"

namespace tavrin {

struct StepOperand {
    std::string name; // e.g. "E", "π", "insulation thickness text"
    Extended value = 0;
};

struct WorkedStep {
    std::string symbol;  // the quantity, e.g. "F"
    std::string unit;    // e.g. "N"; "-" for a plain number
    std::string meaning; // e.g. "tip force for the deflection"
    // The formula with every named operand in braces, e.g. "((({E} × 3) × {I}) × {δ}) ÷ (({L} × {L}) × {L})".
    std::string formula;
    // The value of each braced operand as the formula used it, in order of appearance.
    std::vector<StepOperand> operands;
    Extended result = 0;
};

using WorkedSteps = std::vector<WorkedStep>;

// An extended value together with the formula that produced it. Each operator (and abs, sqrt)
// computes its value with CheckedExtended's, so it rounds and fails exactly as the plain
// calculation does. In the formula text an operand that is itself an operation is put in
// parentheses.
class TracedExtended {
public:
    // An integer literal of a formula, shown as its digits.
    template <std::integral Integer>
    TracedExtended(Integer literal) : value_(static_cast<Extended>(literal)), formula_(std::to_string(literal)) {}
    // A named value: shown as its name in the formula, its value among the operands.
    static TracedExtended named(const std::string& name, Extended value);

    Extended value() const { return value_; }
    const std::string& formula() const { return formula_; }
    const std::vector<StepOperand>& operands() const { return operands_; }

    friend TracedExtended operator+(TracedExtended a, TracedExtended b) {
        const CheckedExtended value = CheckedExtended(a.value_) + CheckedExtended(b.value_);
        return combine(std::move(a), " + ", std::move(b), value);
    }
    friend TracedExtended operator-(TracedExtended a, TracedExtended b) {
        const CheckedExtended value = CheckedExtended(a.value_) - CheckedExtended(b.value_);
        return combine(std::move(a), " − ", std::move(b), value);
    }
    friend TracedExtended operator*(TracedExtended a, TracedExtended b) {
        const CheckedExtended value = CheckedExtended(a.value_) * CheckedExtended(b.value_);
        return combine(std::move(a), " × ", std::move(b), value);
    }
    friend TracedExtended operator/(TracedExtended a, TracedExtended b) {
        const CheckedExtended value = CheckedExtended(a.value_) / CheckedExtended(b.value_);
        return combine(std::move(a), " ÷ ", std::move(b), value);
    }
    // Shown as "|a|" and "√(a)": delimited, so never put in parentheses as an operand.
    friend TracedExtended abs(TracedExtended a) {
        const CheckedExtended value = abs(CheckedExtended(a.value_));
        return enclose("|", std::move(a), "|", value);
    }
    friend TracedExtended sqrt(TracedExtended a) {
        const CheckedExtended value = sqrt(CheckedExtended(a.value_));
        return enclose("√(", std::move(a), ")", value);
    }

private:
    TracedExtended() = default;
    static TracedExtended combine(TracedExtended a, const char* op, TracedExtended b, CheckedExtended value);
    static TracedExtended enclose(const char* open, TracedExtended a, const char* close, CheckedExtended value);

    Extended value_ = 0;
    std::string formula_;
    std::vector<StepOperand> operands_;
    bool isOperation_ = false;
};

// The evaluations a formula template is instantiated with. Each offers:
//   Value                          the value type the formulas compute with;
//   named(name, value)             a value under its name (a constant, a stored result);
//   text(name, text)               a number text converted by the run time's rule (may throw);
//   field(name, text)              a number field of a data file, by the data files' rule;
//   step(slot, symbol, unit, meaning, value)
//                                  stores a step's result into `slot` and returns it as the
//                                  value named `symbol` for the steps that follow.

// The calculation itself: nothing but the checked arithmetic.
struct PlainEvaluation {
    using Value = CheckedExtended;
    char separator = '.'; // the decimal separator of number texts
    Value named(const char*, Extended value) { return Value(value); }
    Value text(const char*, const std::string& text) { return Value(textToFloat(text, separator)); }
    Value field(const char*, const std::string& text) { return Value(dataFileTextToFloat(text, separator)); }
    Value step(Extended& slot, const char*, const char*, const char*, Value value) {
        slot = value.value();
        return value;
    }
};

// Only the conversions of the entries' texts, in the order the formulas make them (may throw);
// the catalogue's fields and the arithmetic are left out, so nothing else can fail.
struct EntryCheckEvaluation {
    struct Value {
        Value() = default;
        Value(Extended) {}
        friend Value operator+(Value, Value) { return {}; }
        friend Value operator-(Value, Value) { return {}; }
        friend Value operator*(Value, Value) { return {}; }
        friend Value operator/(Value, Value) { return {}; }
    };
    char separator = '.';
    Value named(const char*, Extended) { return {}; }
    Value text(const char*, const std::string& text) {
        textToFloat(text, separator);
        return {};
    }
    Value field(const char*, const std::string&) { return {}; }
    Value step(Extended&, const char*, const char*, const char*, Value value) { return value; }
};

// The calculation with each step appended to `steps` as it completes; a step that fails is not.
struct RecordingEvaluation {
    using Value = TracedExtended;
    WorkedSteps& steps;
    char separator = '.'; // the decimal separator of number texts
    Value named(const char* name, Extended value) { return Value::named(name, value); }
    Value text(const char* name, const std::string& text) { return Value::named(name, textToFloat(text, separator)); }
    Value field(const char* name, const std::string& text) {
        return Value::named(name, dataFileTextToFloat(text, separator));
    }
    Value step(Extended& slot, const char* symbol, const char* unit, const char* meaning, const Value& value);
};

} // namespace tavrin
