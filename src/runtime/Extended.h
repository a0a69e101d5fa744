// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked 80-bit extended arithmetic. Each operation checks its operands and result and throws
// MathError the way the floating-point unit's unmasked exceptions did: zero divided by zero, the
// square root of a negative number and any operation on a NaN is an invalid operation, a finite
// number divided by zero is a division by zero, an infinite result of finite operands is an
// overflow. Underflow and inexact results pass silently.

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tavrin needs the 80-bit extended type for long double (x86-64)");

namespace tavrin {

using Extended = long double;

namespace xf {

namespace detail {
// The checks of an addition, subtraction or multiplication of a and b whose result r is not
// finite, and of a division: they throw MathError or return r.
Extended checked(Extended a, Extended b, Extended r);
Extended checkedQuotient(Extended a, Extended b, Extended r);
} // namespace detail

// Each operation is one plain long double operation (x87, 80 bits, round to nearest even: the
// same rounding inline as out of line). A finite result needs no check, since a NaN operand,
// 0/0, x/0 and an overflow all give a result that is not finite; the checks run only then.
inline Extended add(Extended a, Extended b) {
    const Extended r = a + b;
    return std::isfinite(r) ? r : detail::checked(a, b, r);
}
inline Extended sub(Extended a, Extended b) {
    const Extended r = a - b;
    return std::isfinite(r) ? r : detail::checked(a, b, r);
}
inline Extended mul(Extended a, Extended b) {
    const Extended r = a * b;
    return std::isfinite(r) ? r : detail::checked(a, b, r);
}
inline Extended div(Extended a, Extended b) {
    const Extended r = a / b;
    return std::isfinite(r) ? r : detail::checkedQuotient(a, b, r);
}
Extended abs(Extended a);  // exact
Extended sqrt(Extended a); // rounded once; the root of -0 is -0

} // namespace xf

// pi and pi/64 as the nearest extended values.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended PiOver64 = Pi / 64; // exact: a power-of-two scaling

} // namespace tavrin
