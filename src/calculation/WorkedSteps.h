// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A record of every conversion and formula of one calculation, in the order they ran, so that
// a reviewer can redo each step by hand.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Extended.h"

namespace tavrin {

struct WorkedStep {
    std::string symbol;  // the quantity, e.g. "F"
    std::string unit;    // e.g. "N"; "-" for a plain number
    std::string meaning; // e.g. "tip force for the deflection"
    // The formula with every operand in braces, e.g. "((({E} × 3) × {I}) × {δ}) ÷ (({L} × {L}) × {L})".
    std::string formula;
    // The value of each braced operand at the time of the step, in order of appearance.
    std::vector<std::pair<std::string, Extended>> operands;
    Extended result = 0;
};

using WorkedSteps = std::vector<WorkedStep>;

// Records the steps of a calculation when given a list, and otherwise only passes results on.
// Every braced name of a formula must have been given a value before, by value() or as the
// symbol of an earlier record().
class StepRecorder {
public:
    explicit StepRecorder(WorkedSteps* steps) : steps_(steps) {}
    void value(const std::string& name, Extended v) {
        if (steps_) values_[name] = v;
    }
    Extended record(const std::string& symbol, const std::string& unit, const std::string& meaning,
                    const std::string& formula, Extended result);

private:
    WorkedSteps* steps_;
    std::map<std::string, Extended> values_;
};

// The formula with the braces removed ("(((E × 3) × I) × δ) ÷ ...").
std::string symbolicFormula(const WorkedStep& step);
// The formula with each operand replaced by `formatValue(value)`.
template <class Format>
std::string numericFormula(const WorkedStep& step, Format formatValue) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < step.formula.size(); ++i) {
        if (step.formula[i] == '{') {
            std::size_t close = step.formula.find('}', i);
            out += next < step.operands.size() ? formatValue(step.operands[next].second) : "?";
            ++next;
            i = close;
        } else {
            out += step.formula[i];
        }
    }
    return out;
}

} // namespace tavrin
