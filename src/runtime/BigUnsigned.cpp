// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/BigUnsigned.h"

#include <algorithm>
#include <bit>

namespace tavrin {

namespace {

// Arithmetic on a number held as 64-bit limbs, lowest first, with this 128-bit type for a product
// or sum that outgrows one limb. Zero is the empty vector and the top limb is never zero.
// bitLength and operator< judge by the limb count and rely on that, so multiplyAdd and subtract,
// which can leave zeros on top, end in trim.
__extension__ typedef unsigned __int128 Unsigned128;

} // namespace

void BigUnsigned::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

std::size_t BigUnsigned::bitLength() const {
    if (limbs_.empty()) return 0;
    return (limbs_.size() - 1) * 64 + static_cast<std::size_t>(64 - std::countl_zero(limbs_.back()));
}

bool BigUnsigned::bit(std::size_t index) const {
    const std::size_t limb = index / 64;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 64)) & 1) != 0;
}

bool BigUnsigned::anyBitBelow(std::size_t index) const {
    const std::size_t whole = std::min(index / 64, limbs_.size());
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs_[i] != 0) return true;
    if (whole == limbs_.size() || index % 64 == 0) return false;
    // For index 70, limb 0 was checked whole above, and the mask 0x3F covers bits 64 to 69.
    return (limbs_[whole] & ((std::uint64_t{1} << (index % 64)) - 1)) != 0;
}

std::uint64_t BigUnsigned::bitsFrom(std::size_t index) const {
    const std::size_t limb = index / 64;
    const unsigned shift = index % 64;
    if (limb >= limbs_.size()) return 0;
    std::uint64_t value = limbs_[limb] >> shift;
    // With shift 0 the limb is already complete, and shifting the next one by 64 would be
    // undefined.
    if (shift != 0 && limb + 1 < limbs_.size()) value |= limbs_[limb + 1] << (64 - shift);
    return value;
}

void BigUnsigned::multiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    Unsigned128 carry = addend;
    for (std::uint64_t& limb : limbs_) {
        // This cannot overflow: the largest product plus the largest carry, (2^64 - 1) * 2^64, is
        // below 2^128.
        const Unsigned128 p = static_cast<Unsigned128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(p);
        carry = p >> 64;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint64_t>(carry));
    trim();
}

void BigUnsigned::multiplyByPowerOfTen(long long power) {
    constexpr std::uint64_t TenToThe19 = 10000000000000000000ULL;
    // 10^19 is the largest power of ten that fits a limb. Power 40 takes two rounds and leaves
    // 10^2 for the last multiplication.
    for (; power >= 19; power -= 19) multiplyAdd(TenToThe19);
    std::uint64_t rest = 1;
    for (; power > 0; --power) rest *= 10;
    if (rest != 1) multiplyAdd(rest);
}

void BigUnsigned::shiftLeft(std::size_t bits) {
    // Zero must stay empty; inserting limbs below it would break the rule on the top limb.
    if (limbs_.empty()) return;
    limbs_.insert(limbs_.begin(), bits / 64, 0);
    const unsigned shift = bits % 64;
    if (shift == 0) return;
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
        const std::uint64_t next = limb >> (64 - shift);
        limb = (limb << shift) | carry;
        carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
}

void BigUnsigned::subtract(const BigUnsigned& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t take = i < other.limbs_.size() ? other.limbs_[i] : 0;
        // Summed in 128 bits because a full limb plus the borrow gives 2^64.
        const Unsigned128 wanted = static_cast<Unsigned128>(take) + borrow;
        borrow = wanted > limbs_[i] ? 1 : 0;
        limbs_[i] = static_cast<std::uint64_t>(static_cast<Unsigned128>(limbs_[i]) - wanted);
    }
    trim();
}

bool operator<(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
    return false;
}

} // namespace tavrin
