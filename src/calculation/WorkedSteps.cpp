// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/WorkedSteps.h"

namespace tavrin {

Extended StepRecorder::record(const std::string& symbol, const std::string& unit, const std::string& meaning,
                              const std::string& formula, Extended result) {
    if (!steps_) return result;
    values_[symbol] = result;
    WorkedStep step{symbol, unit, meaning, formula, {}, result};
    for (std::size_t open = formula.find('{'); open != std::string::npos; open = formula.find('{', open + 1)) {
        const std::string name = formula.substr(open + 1, formula.find('}', open) - open - 1);
        step.operands.emplace_back(name, values_.at(name));
    }
    steps_->push_back(std::move(step));
    return result;
}

std::string symbolicFormula(const WorkedStep& step) {
    std::string out;
    for (char c : step.formula)
        if (c != '{' && c != '}') out += c;
    return out;
}

} // namespace tavrin
