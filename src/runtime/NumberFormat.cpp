// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/Number.h"
#include "runtime/PowersOfFive.h"

namespace tavrin {

namespace {

// The compiler's 128-bit integer, for the products and quotients of 64-bit limbs.
__extension__ typedef unsigned __int128 Unsigned128;

// An unsigned integer of 38,400 bits, little-endian limbs: room for a 64-bit significand times
// 5^16445, the exact decimal value of every extended value, the largest (below 2^16384) and the
// smallest subnormal (2^-16445) among them.
struct Wide {
    static constexpr int Limbs = 600;
    // 5^16445 has 38,185 bits (16445 x log2 5 = 38184.1).
    static_assert(Limbs * 64 >= 64 + 38185);
    std::uint64_t limb[Limbs] = {};
    int used = 0; // limbs below this may be non-zero; the rest are zero

    // *= factor; the product of an extended value's significand and powers of two or five,
    // which always fits.
    void multiply(std::uint64_t factor) {
        Unsigned128 carry = 0;
        for (int i = 0; i < used; ++i) {
            const Unsigned128 p = static_cast<Unsigned128>(limb[i]) * factor + carry;
            limb[i] = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        if (carry != 0) limb[used++] = static_cast<std::uint64_t>(carry);
    }
    void shiftLeft(int bits) {
        for (; bits >= 64; bits -= 64) {
            for (int i = used; i > 0; --i) limb[i] = limb[i - 1];
            limb[0] = 0;
            ++used;
        }
        if (bits != 0) multiply(std::uint64_t{1} << bits);
    }
    bool isZero() const { return used == 0; }
    // /= divisor; returns the remainder.
    std::uint64_t divide(std::uint64_t divisor) {
        std::uint64_t rest = 0;
        for (int i = used - 1; i >= 0; --i) {
            // rest < divisor, so the quotient fits 64 bits: one hardware division.
            std::uint64_t quotient = 0;
#if defined(__x86_64__)
            __asm__("divq %4" : "=a"(quotient), "=d"(rest) : "a"(limb[i]), "d"(rest), "rm"(divisor));
#else
            const Unsigned128 part = (static_cast<Unsigned128>(rest) << 64) | limb[i];
            quotient = static_cast<std::uint64_t>(part / divisor);
            rest = static_cast<std::uint64_t>(part % divisor);
#endif
            limb[i] = quotient;
        }
        while (used > 0 && limb[used - 1] == 0) --used;
        return rest;
    }
};

// The x87 extended layout: 64 bits of significand (with its integer bit), then 15 bits of
// biased exponent and the sign. |value| = significand x 2^scale; `biased` is 0 for subnormals.
struct BinaryParts {
    std::uint64_t significand = 0;
    int biased = 0;
    int scale = 0;
};
BinaryParts binaryParts(long double value) {
    static_assert(std::numeric_limits<long double>::digits == 64);
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    BinaryParts parts;
    std::memcpy(&parts.significand, bytes, sizeof parts.significand);
    parts.biased = (bytes[8] | (bytes[9] << 8)) & 0x7fff;
    parts.scale = (parts.biased == 0 ? 1 : parts.biased) - 16383 - 63;
    return parts;
}

// The exact decimal digits of |value| (finite, not zero) and the power of ten of the last one:
// |value| = digits x 10^lastExponent.
void exactDigits(long double value, std::string& digits, int& lastExponent) {
    const BinaryParts parts = binaryParts(value);
    const std::uint64_t significand = parts.significand;
    const int scale = parts.scale;
    Wide n;
    n.limb[0] = significand;
    n.used = 1;
    lastExponent = 0;
    if (scale >= 0) {
        n.shiftLeft(scale);
    } else {
        // x 2^-k = x 5^k / 10^k
        for (int k = -scale; k > 0; k -= LargestExactPowerOfFive)
            n.multiply(PowersOfFive[std::min(k, LargestExactPowerOfFive)]);
        lastExponent = scale;
    }
    // Nineteen digits at a time, from the last, into the end of a buffer.
    char buffer[Wide::Limbs * 20 + 19];
    char* first = buffer + sizeof buffer;
    while (!n.isZero()) {
        std::uint64_t chunk = n.divide(10000000000000000000ULL);
        for (int i = 0; i < 19; ++i) {
            *--first = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (first + 1 < buffer + sizeof buffer && *first == '0') ++first;
    digits.assign(first, buffer + sizeof buffer);
}

// Powers of ten as exact integers.
constexpr int FastMaxPower = LargestExactPowerOfFive; // a significand times 5^k fits 128 bits
constexpr std::array<Unsigned128, 21> PowersOfTen = [] {
    std::array<Unsigned128, 21> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The digits of |value| (normal, not zero) rounded to `significant` digits in 128-bit integer
// arithmetic, for the values whose scaling to `significant` digits is a multiplication by
// 10^k with 0 <= k <= 27 (roughly 10^-8 to 10^significant: every number a report holds).
// |value| x 10^k = m x 5^k x 2^(scale + k) is then exact in 128 bits, and a shift right
// leaves the quotient and the remainder that decides the rounding. False for other values,
// which the wide path handles. Kept for speed: bench_table's sample table (about 1,800
// numbers a run) and bench_calculation's one calculation. Its digits are held to glibc's
// correctly rounded printing over values of every size and exact ties by
// DecimalDigits.AgreeWithTheCLibrarysCorrectlyRoundedPrinting (test_numbers_posix.cpp).
// The rounded digits as an integer (below 10^significant) go to `rounded`, the power of ten of
// the first digit to `decimalExponent`.
bool fastRounded(std::uint64_t significand, int scale, int significant, Unsigned128& rounded, int& decimalExponent) {
    // The binary exponent of the leading bit gives the decimal one, or one less.
    int exponent = static_cast<int>(std::floor((scale + 63) * 0.30102999566398119521));
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const int k = significant - 1 - exponent;
        if (k < 0 || k > FastMaxPower) return false;
        const Unsigned128 product = static_cast<Unsigned128>(significand) * PowersOfFive[k];
        const int shift = scale + k; // |value| x 10^k = product x 2^shift
        Unsigned128 quotient = 0;
        bool up = false;
        if (shift >= 0) {
            if (shift >= 64) return false;
            quotient = product << shift; // fewer than 21 digits, so no bit is lost
            if (quotient >> shift != product) return false;
        } else {
            if (shift <= -128) return false;
            const int right = -shift;
            quotient = product >> right;
            const Unsigned128 rest = product & ((Unsigned128{1} << right) - 1);
            const Unsigned128 half = Unsigned128{1} << (right - 1);
            up = rest > half || (rest == half && (quotient & 1) != 0); // to nearest, a tie to even
        }
        if (quotient >= PowersOfTen[significant]) continue; // the decimal exponent is one more
        if (up) ++quotient;
        decimalExponent = exponent;
        if (quotient == PowersOfTen[significant]) { // rounding carried into a new digit
            quotient = PowersOfTen[significant - 1];
            ++decimalExponent;
        }
        rounded = quotient;
        return true;
    }
    return false;
}

// fastRounded's integer as its `significant` digit characters.
bool fastDigits(std::uint64_t significand, int scale, int significant, char* digits, int& decimalExponent) {
    Unsigned128 quotient = 0;
    if (!fastRounded(significand, scale, significant, quotient, decimalExponent)) return false;
    // The last digits in 64 bits, two at a time: a 128-bit division is a library call.
    int i = significant - 1;
    for (; quotient > ~std::uint64_t{0}; --i, quotient /= 10)
        digits[i] = static_cast<char>('0' + static_cast<int>(quotient % 10));
    auto low = static_cast<std::uint64_t>(quotient);
    for (; i >= 1; i -= 2, low /= 100) {
        const auto pair = static_cast<unsigned>(low % 100);
        digits[i] = static_cast<char>('0' + pair % 10);
        digits[i - 1] = static_cast<char>('0' + pair / 10);
    }
    if (i == 0) digits[0] = static_cast<char>('0' + low);
    return true;
}

// The digits of |value| (finite, not zero) rounded to `significant`, the slow way: from its
// exact decimal value in the wide integer, so that every system prints the same digits (the C
// library's printf is not used: MinGW's prints long double otherwise than glibc). The one path
// for every value; DecimalDigits.ExactOverTheWholeExtendedRange holds it to exact digits.
DecimalDigits wideDigits(long double value, int significant) {
    DecimalDigits result;
    // The exact digits rounded to nearest, a tie to the even digit, as the C library prints.
    std::string exact;
    int lastExponent = 0;
    exactDigits(value, exact, lastExponent);
    const auto wanted = static_cast<std::size_t>(significant);
    result.exponent = lastExponent + static_cast<int>(exact.size()) - 1;
    if (exact.size() <= wanted) {
        result.digits = exact + std::string(wanted - exact.size(), '0');
        return result;
    }
    result.digits = exact.substr(0, wanted);
    const char next = exact[wanted];
    const bool beyond = exact.find_first_not_of('0', wanted + 1) != std::string::npos;
    const bool up = next > '5' || (next == '5' && (beyond || (result.digits.back() - '0') % 2 == 1));
    if (up) {
        std::size_t i = wanted;
        while (i > 0 && result.digits[i - 1] == '9') result.digits[--i] = '0';
        if (i == 0) {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        } else {
            ++result.digits[i - 1];
        }
    }
    return result;
}

// decimalDigits into a buffer of `significant` (1..20) characters: the digits of |value|, and
// the power of ten of the first as the result. In 128 bits for nearly every value, so that a
// table's thousands of numbers need no string each.
int roundedDigits(long double value, int significant, char* digits) {
    if (value == 0 || !std::isfinite(value)) {
        std::memset(digits, '0', static_cast<std::size_t>(significant));
        return 0;
    }
    int exponent = 0;
    if (const BinaryParts parts = binaryParts(value);
        parts.biased != 0 && fastDigits(parts.significand, parts.scale, significant, digits, exponent))
        return exponent;
    const DecimalDigits wide = wideDigits(value, significant);
    std::memcpy(digits, wide.digits.data(), static_cast<std::size_t>(significant));
    return wide.exponent;
}

} // namespace

DecimalDigits decimalDigits(long double value, int significant) {
    significant = std::clamp(significant, 1, 20);
    char digits[20];
    DecimalDigits result;
    result.negative = std::signbit(value);
    result.exponent = roundedDigits(value, significant, digits);
    result.digits.assign(digits, static_cast<std::size_t>(significant));
    return result;
}

namespace {

// Zero, and every value that rounds to it, without a sign but with the user's separator.
std::string zeroText(char separator) { return std::string("0") + separator + "000"; }

// The report format of the values below 10^15 whose 18 digits fastRounded gives, straight from
// that integer n (|value| ~ n x 10^(exponent - 17)): the digits beyond the third decimal are
// dropped, and the first of them, 5 or more, rounds away from zero, as formatReportNumber does
// with the digit characters. False for every other value. Kept for speed (bench_table: a table
// formats thousands of figures); FormatReportNumber.AgreesWithTheCLibrarysDigitsRoundedByHand
// (200,000 values, test_numbers_posix.cpp) and FollowsTheReportFormat hold it to the rule.
bool thousandthsText(long double value, bool negative, char separator, std::string& text) {
    constexpr int Significant = 18;
    if (value == 0) return false;
    const BinaryParts parts = binaryParts(value);
    Unsigned128 rounded = 0;
    int exponent = 0;
    if (parts.biased == 0 || !fastRounded(parts.significand, parts.scale, Significant, rounded, exponent) ||
        exponent >= 15)
        return false;
    const int dropped = (Significant - 1) - exponent - 3; // digits beyond the third decimal, 0 or more
    std::uint64_t thousandths = 0;
    if (dropped <= 18) {
        const auto n = static_cast<std::uint64_t>(rounded);
        const auto ten = [](int k) { return static_cast<std::uint64_t>(PowersOfTen[k]); }; // 10^k <= 10^18
        thousandths = dropped == 0 ? n : (n + 5 * ten(dropped - 1)) / ten(dropped);
    }
    if (thousandths == 0) {
        text = zeroText(separator);
        return true;
    }
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* first = end;
    for (int i = 0; i < 3; ++i, thousandths /= 10) *--first = static_cast<char>('0' + thousandths % 10);
    *--first = separator;
    do {
        *--first = static_cast<char>('0' + thousandths % 10);
        thousandths /= 10;
    } while (thousandths != 0);
    if (negative) *--first = '-';
    text.assign(first, end);
    return true;
}

} // namespace

std::string formatReportNumber(long double value, char separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    constexpr int Significant = 18;
    const bool negative = std::signbit(value);
    if (std::string text; thousandthsText(value, negative, separator, text)) return text;

    char digits[Significant];
    const int decimalExponent = roundedDigits(value, Significant, digits);
    if (std::all_of(digits, digits + Significant, [](char c) { return c == '0'; })) return zeroText(separator);

    std::string text;
    if (decimalExponent >= Significant) {
        if (negative) text.push_back('-');
        text.push_back(digits[0]);
        std::size_t restEnd = Significant; // the other digits without their trailing zeros
        while (restEnd > 1 && digits[restEnd - 1] == '0') --restEnd;
        if (restEnd > 1) {
            text.push_back(separator);
            text.append(digits + 1, restEnd - 1);
        }
        std::string exponent = std::to_string(decimalExponent);
        if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
        text += 'E';
        text += exponent;
        return text;
    }

    // The value in thousandths, as digit characters: digits x 10^(exponent - 17 + 3). Here the
    // exponent is below 18, so at most four zeros follow the digits. Kept on the stack: a table
    // formats thousands of numbers.
    char units[Significant + 8];
    std::size_t count = 0;
    const int shift = decimalExponent - (Significant - 1) + 3;
    if (shift >= 0) {
        std::memcpy(units, digits, Significant);
        count = Significant;
        for (int k = 0; k < shift; ++k) units[count++] = '0';
    } else if (const int dropped = -shift; dropped <= Significant) {
        count = static_cast<std::size_t>(Significant - dropped);
        std::memcpy(units, digits, count);
        // The first digit dropped is the fourth decimal: 5 or more rounds away from zero.
        if (digits[count] >= '5') {
            std::size_t k = count;
            while (k > 0 && units[k - 1] == '9') units[--k] = '0';
            if (k > 0) {
                ++units[k - 1];
            } else { // all nines: one more digit in front
                std::memmove(units + 1, units, count++);
                units[0] = '1';
            }
        }
    }
    // (More than all digits dropped: the fourth decimal is zero, the value rounds to zero.)
    if (std::all_of(units, units + count, [](char c) { return c == '0'; })) return zeroText(separator);

    if (count < 4) { // at least one integer digit before the three decimals
        const std::size_t pad = 4 - count;
        std::memmove(units + pad, units, count);
        std::memset(units, '0', pad);
        count = 4;
    }
    const std::size_t integerEnd = count - 3;
    std::size_t integerBegin = 0;
    while (integerBegin + 1 < integerEnd && units[integerBegin] == '0') ++integerBegin;
    if (negative) text.push_back('-');
    text.append(units + integerBegin, integerEnd - integerBegin);
    text.push_back(separator);
    text.append(units + integerEnd, 3);
    return text;
}

} // namespace tavrin
