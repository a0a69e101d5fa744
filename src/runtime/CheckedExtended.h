// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An extended value whose + − × ÷, abs and sqrt are the checked operations of xf: each one
// rounds once to the 80-bit format (to nearest even) and throws MathError for an invalid
// operation, a division by zero or an overflow, exactly as xf::add, sub, mul, div, abs and sqrt
// do. A formula written with it reads as its algebra, grouping and all:
//     F = (((E * 3) * I) * delta) / ((L * L) * L)
// Integer literals convert exactly. Any other value is wrapped explicitly, so that a double
// literal cannot slip into a formula unnoticed.

#include <concepts>

#include "runtime/Extended.h"

namespace tavrin {

class CheckedExtended {
public:
    constexpr CheckedExtended() = default;
    constexpr explicit CheckedExtended(Extended value) : value_(value) {}
    template <std::integral Integer>
    constexpr CheckedExtended(Integer literal) : value_(static_cast<Extended>(literal)) {}

    constexpr Extended value() const { return value_; }

    friend CheckedExtended operator+(CheckedExtended a, CheckedExtended b) {
        return CheckedExtended(xf::add(a.value_, b.value_));
    }
    friend CheckedExtended operator-(CheckedExtended a, CheckedExtended b) {
        return CheckedExtended(xf::sub(a.value_, b.value_));
    }
    friend CheckedExtended operator*(CheckedExtended a, CheckedExtended b) {
        return CheckedExtended(xf::mul(a.value_, b.value_));
    }
    friend CheckedExtended operator/(CheckedExtended a, CheckedExtended b) {
        return CheckedExtended(xf::div(a.value_, b.value_));
    }
    friend CheckedExtended abs(CheckedExtended a) { return CheckedExtended(xf::abs(a.value_)); }
    friend CheckedExtended sqrt(CheckedExtended a) { return CheckedExtended(xf::sqrt(a.value_)); }

private:
    Extended value_ = 0;
};

} // namespace tavrin
