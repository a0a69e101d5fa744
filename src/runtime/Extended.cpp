// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Extended.h"

#include <cmath>

#include "runtime/RunTimeError.h"

// Each operation is one plain long double operation (x87, 80 bits, round to nearest even)
// between checks of its operands and result. These functions live out of line so that every
// caller gets exactly that one rounding.

namespace tavrin::xf {

namespace {

void checkOperands(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b)) throw MathError(MathError::Kind::InvalidOperation);
}

Extended checkResult(Extended r, Extended a, Extended b) {
    if (std::isnan(r)) throw MathError(MathError::Kind::InvalidOperation);
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) throw MathError(MathError::Kind::Overflow);
    return r;
}

} // namespace

Extended add(Extended a, Extended b) {
    checkOperands(a, b);
    return checkResult(a + b, a, b);
}

Extended sub(Extended a, Extended b) {
    checkOperands(a, b);
    return checkResult(a - b, a, b);
}

Extended mul(Extended a, Extended b) {
    checkOperands(a, b);
    return checkResult(a * b, a, b);
}

Extended div(Extended a, Extended b) {
    checkOperands(a, b);
    if (b == 0) {
        if (a == 0) throw MathError(MathError::Kind::InvalidOperation);
        throw MathError(MathError::Kind::DivisionByZero);
    }
    return checkResult(a / b, a, b);
}

Extended abs(Extended a) {
    checkOperands(a, a);
    return std::fabs(a);
}

Extended sqrt(Extended a) {
    checkOperands(a, a);
    if (a < 0) throw MathError(MathError::Kind::InvalidOperation);
    return std::sqrt(a);
}

} // namespace tavrin::xf
