// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/WorkedSteps.h"

#include <utility>

namespace tavrin {

TracedExtended TracedExtended::named(const std::string& name, Extended value) {
    TracedExtended v;
    v.value_ = value;
    v.formula_ = "{" + name + "}";
    v.operands_.push_back({name, value});
    return v;
}

TracedExtended TracedExtended::combine(const TracedExtended& a, const char* op, const TracedExtended& b,
                                       CheckedExtended value) {
    auto operand = [](const TracedExtended& x) { return x.isOperation_ ? "(" + x.formula_ + ")" : x.formula_; };
    TracedExtended v;
    v.value_ = value.value();
    v.formula_ = operand(a) + op + operand(b);
    v.operands_ = a.operands_;
    v.operands_.insert(v.operands_.end(), b.operands_.begin(), b.operands_.end());
    v.isOperation_ = true;
    return v;
}

TracedExtended RecordingEvaluation::step(Extended& slot, const char* symbol, const char* unit, const char* meaning,
                                         const TracedExtended& value) {
    slot = value.value();
    steps.push_back({symbol, unit, meaning, value.formula(), value.operands(), value.value()});
    return TracedExtended::named(symbol, value.value());
}

} // namespace tavrin
