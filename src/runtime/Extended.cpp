// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Extended.h"

#include <cmath>

#include "runtime/RunTimeError.h"

namespace tavrin::xf {

namespace {

void checkOperands(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b)) throw MathError(MathError::Kind::InvalidOperation);
}

// A NaN here arose from operands that were not NaN, such as infinity minus infinity. An infinity
// inherited from an infinite operand is returned, not reported.
Extended checkResult(Extended r, Extended a, Extended b) {
    if (std::isnan(r)) throw MathError(MathError::Kind::InvalidOperation);
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) throw MathError(MathError::Kind::Overflow);
    return r;
}

} // namespace

namespace detail {

Extended checked(Extended a, Extended b, Extended r) {
    checkOperands(a, b);
    return checkResult(r, a, b);
}

Extended checkedQuotient(Extended a, Extended b, Extended r) {
    checkOperands(a, b);
    // Tested before checkResult, which would take the infinity of 1/0 for an overflow. This also
    // matches -0.
    if (b == 0) {
        if (a == 0) throw MathError(MathError::Kind::InvalidOperation);
        throw MathError(MathError::Kind::DivisionByZero);
    }
    return checkResult(r, a, b);
}

} // namespace detail

Extended abs(Extended a) {
    checkOperands(a, a);
    return std::fabs(a);
}

Extended sqrt(Extended a) {
    checkOperands(a, a);
    // -0 is not below 0 and passes. No result check is needed, since the root of what remains is
    // neither NaN nor an overflow.
    if (a < 0) throw MathError(MathError::Kind::InvalidOperation);
    return std::sqrt(a);
}

} // namespace tavrin::xf
