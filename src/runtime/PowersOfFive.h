// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The powers of five that fit a 64-bit integer, for the exact decimal conversions both ways:
// 10^k = 5^k x 2^k, so a power of ten up to 10^27 is exact in an extended value's 64-bit
// significand, and a 64-bit significand times 5^k is exact in 128 bits.

#include <array>
#include <cstdint>

namespace tavrin {

// The largest k with 5^k below 2^63 (5^27 is about 7.45e18).
constexpr int LargestExactPowerOfFive = 27;

// PowersOfFive[k] = 5^k for 0 <= k <= LargestExactPowerOfFive.
constexpr std::array<std::uint64_t, LargestExactPowerOfFive + 1> PowersOfFive = [] {
    std::array<std::uint64_t, LargestExactPowerOfFive + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

} // namespace tavrin
