// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked 80-bit extended arithmetic. Each operation checks its operands and result and throws
// MathError the way the floating-point unit's unmasked exceptions did: zero divided by zero, the
// square root of a negative number and any operation on a NaN is an invalid operation, a finite
// number divided by zero is a division by zero, an infinite result of finite operands is an
// overflow. Underflow and inexact results pass silently.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tavrin needs the 80-bit extended type for long double (x86-64)");

namespace tavrin {

using Extended = long double;

namespace xf {
Extended add(Extended a, Extended b);
Extended sub(Extended a, Extended b);
Extended mul(Extended a, Extended b);
Extended div(Extended a, Extended b);
Extended abs(Extended a);  // exact
Extended sqrt(Extended a); // rounded once; the root of -0 is -0
} // namespace xf

// pi and pi/64 as the nearest extended values.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended PiOver64 = Pi / 64; // exact: a power-of-two scaling

} // namespace tavrin
