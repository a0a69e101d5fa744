// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/WorkedSteps.h"

#include <iterator>
#include <utility>

namespace tavrin {

// Builds the formula text and the operand list alongside each computed value. A named value starts
// as "{name}" with one operand, and combining or enclosing values joins the texts and moves the
// operands along.
TracedExtended TracedExtended::named(const std::string& name, Extended value) {
    TracedExtended v;
    v.value_ = value;
    v.formula_ = "{" + name + "}";
    v.operands_.push_back({name, value});
    return v;
}

TracedExtended TracedExtended::combine(TracedExtended a, const char* op, TracedExtended b, CheckedExtended value) {
    auto operand = [](TracedExtended& x) { return x.isOperation_ ? "(" + x.formula_ + ")" : std::move(x.formula_); };
    TracedExtended v;
    v.value_ = value.value();
    v.formula_ = operand(a) + op + operand(b);
    v.operands_ = std::move(a.operands_);
    // The left side's operands stay ahead of the right side's, matching the order of the braces in
    // the text.
    v.operands_.insert(v.operands_.end(), std::make_move_iterator(b.operands_.begin()),
                       std::make_move_iterator(b.operands_.end()));
    v.isOperation_ = true;
    return v;
}

TracedExtended TracedExtended::enclose(const char* open, TracedExtended a, const char* close, CheckedExtended value) {
    TracedExtended v;
    v.value_ = value.value();
    v.formula_ = open + std::move(a.formula_) + close;
    v.operands_ = std::move(a.operands_);
    return v;
}

TracedExtended RecordingEvaluation::step(Extended& slot, const char* symbol, const char* unit, const char* meaning,
                                         const TracedExtended& value) {
    slot = value.value();
    steps.push_back({symbol, unit, meaning, value.formula(), value.operands(), value.value()});
    // Later steps get only the symbol, so their formulas show this result as one operand instead
    // of repeating its whole expression.
    return TracedExtended::named(symbol, value.value());
}

} // namespace tavrin
