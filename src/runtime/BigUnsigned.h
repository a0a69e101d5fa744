// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An unsigned integer of any size, with the few operations that the exact conversion of a
// decimal text to an extended value takes: multiplying by and adding a small number, shifting
// left, comparing and subtracting.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrin {

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value) {
        if (value != 0) limbs_.push_back(value);
    }

    bool isZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one set; 0 for zero.
    std::size_t bitLength() const;
    // Bit `index` (0 the lowest).
    bool bit(std::size_t index) const;
    // Whether any bit below `index` is set.
    bool anyBitBelow(std::size_t index) const;
    // The bits from `index` up, as a number (the caller knows there are at most 64 of them).
    std::uint64_t bitsFrom(std::size_t index) const;

    // *this = *this x factor + addend
    void multiplyAdd(std::uint64_t factor, std::uint64_t addend = 0);
    // *this = *this x 10^power
    void multiplyByPowerOfTen(long long power);
    void shiftLeft(std::size_t bits);
    // *this -= other, which is not larger.
    void subtract(const BigUnsigned& other);

    friend bool operator<(const BigUnsigned& a, const BigUnsigned& b);

private:
    void trim();
    std::vector<std::uint64_t> limbs_; // little-endian, no zero limb at the top
};

} // namespace tavrin
