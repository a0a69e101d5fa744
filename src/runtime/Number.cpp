// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Number.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/BigUnsigned.h"
#include "runtime/PlatformSystem.h"
#include "runtime/PowersOfFive.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept for the conversion. Beyond the longest exact decimal expansion that
// can matter for rounding an extended value, further digits only decide ties, which one
// non-zero sticky digit decides the same way.
constexpr std::size_t MaxKeptDigits = 20000;
// Exponents beyond this are saturated while scanning; anything past the extended range is
// decided without the library.
constexpr long long ExponentClamp = 1000000000LL;
// Position of the first significant digit (value = 0.ddd x 10^position) beyond which the
// value certainly overflows (the extended maximum is about 1.19e4932) or certainly
// underflows to zero (the smallest subnormal is about 3.65e-4951).
constexpr long long OverflowPosition = 4934;
constexpr long long UnderflowPosition = -4952;

// The conversion without the library: at most 19 digits (an exact 64-bit integer) and powers of
// ten up to 10^27, each exact in the 64-bit significand (10^k = 5^k x 2^k).
constexpr std::size_t FastDigits = 19;
constexpr long long FastMaxPower = LargestExactPowerOfFive;
constexpr std::array<long double, FastMaxPower + 1> PowersOfTen = [] {
    std::array<long double, FastMaxPower + 1> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<long double>(PowersOfFive[i]) * static_cast<long double>(std::uint64_t{1} << i);
    return p;
}();

} // namespace

namespace {

// The x87 extended layout: 64 bits of significand (with its integer bit), then 15 bits of biased
// exponent and the sign.
constexpr int ExponentBias = 16383;
constexpr long long LowestNormalExponent = 1 - ExponentBias;       // of the leading bit
constexpr long long HighestExponent = 0x7ffe - ExponentBias;       // of the leading bit
constexpr long long LowestBitExponent = LowestNormalExponent - 63; // of a subnormal's last bit

long double extendedFromParts(bool negative, std::uint64_t significand, int biased) {
    static_assert(std::numeric_limits<long double>::digits == 64);
    long double value = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    const unsigned top = static_cast<unsigned>(biased) | (negative ? 0x8000U : 0U);
    bytes[8] = static_cast<unsigned char>(top & 0xff);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// number x 2^scale (number not zero; `sticky`: a little more than that), rounded to the nearest
// extended value, a tie to the even one; nothing when that is beyond the extended range.
std::optional<long double> roundedToExtended(bool negative, const BigUnsigned& number, long long scale, bool sticky) {
    const auto length = static_cast<long long>(number.bitLength());
    const long long leading = length - 1 + scale; // the power of two of the leading bit
    // Bits kept: 64, or fewer for a subnormal, down to those of weight 2^LowestBitExponent.
    const long long kept = std::min<long long>(64, leading - LowestBitExponent + 1);
    if (kept < 0) return negative ? -0.0L : 0.0L; // below half the smallest subnormal
    const long long dropped = length - kept;
    std::uint64_t significand = 0;
    bool up = false;
    if (dropped <= 0) {
        significand = number.bitsFrom(0) << (-dropped);
    } else {
        significand = number.bitsFrom(static_cast<std::size_t>(dropped));
        if (kept < 64) significand &= (std::uint64_t{1} << kept) - 1;
        const bool half = number.bit(static_cast<std::size_t>(dropped - 1));
        const bool rest = sticky || number.anyBitBelow(static_cast<std::size_t>(dropped - 1));
        up = half && (rest || (significand & 1) != 0);
    }
    long long lastBit = leading - kept + 1; // the power of two of the significand's last bit
    if (up) {
        if (significand == ~std::uint64_t{0} >> (64 - std::max<long long>(kept, 1))) { // all ones: carries
            significand = kept == 0 ? 1 : std::uint64_t{1} << (kept - 1);
            ++lastBit;
        } else {
            ++significand;
        }
    }
    if (significand == 0) return negative ? -0.0L : 0.0L;
    const long long top = lastBit + 63 - std::countl_zero(significand);
    if (top > HighestExponent) return std::nullopt;
    if (top < LowestNormalExponent) // subnormal: the last bit stands for 2^LowestBitExponent
        return extendedFromParts(negative, significand << (lastBit - LowestBitExponent), 0);
    return extendedFromParts(negative, significand << std::countl_zero(significand),
                             static_cast<int>(top + ExponentBias));
}

// digits x 10^power exactly, rounded once to an extended value (`sticky`: a little more than
// the digits say). A negative power divides: the quotient's 66 leading bits and whether a
// remainder is left decide the rounding.
std::optional<long double> convertExactly(bool negative, const std::string& digits, long long power, bool sticky) {
    BigUnsigned number;
    for (std::size_t i = 0; i < digits.size(); i += 19) {
        const std::size_t count = std::min<std::size_t>(19, digits.size() - i);
        std::uint64_t chunk = 0, scale = 1;
        for (std::size_t k = 0; k < count; ++k, scale *= 10)
            chunk = chunk * 10 + static_cast<std::uint64_t>(digits[i + k] - '0');
        number.multiplyAdd(scale, chunk);
    }
    if (power >= 0) {
        number.multiplyByPowerOfTen(power);
        return roundedToExtended(negative, number, 0, sticky);
    }
    BigUnsigned divisor(1);
    divisor.multiplyByPowerOfTen(-power);
    // Scaled so that the quotient has 66 or 67 bits: 64 to keep, one to round, one more.
    constexpr long long QuotientBits = 67;
    const long long shift =
        QuotientBits - 1 - (static_cast<long long>(number.bitLength()) - static_cast<long long>(divisor.bitLength()));
    if (shift >= 0)
        number.shiftLeft(static_cast<std::size_t>(shift));
    else
        divisor.shiftLeft(static_cast<std::size_t>(-shift));
    BigUnsigned quotient;
    for (long long bit = QuotientBits; bit >= 0; --bit) {
        BigUnsigned part = divisor;
        part.shiftLeft(static_cast<std::size_t>(bit));
        quotient.shiftLeft(1);
        if (!(number < part)) {
            number.subtract(part);
            quotient.multiplyAdd(1, 1);
        }
    }
    return roundedToExtended(negative, quotient, -shift, sticky || !number.isZero());
}

} // namespace

char decimalSeparatorFromEnvironment() { return platform::userDecimalSeparator(); }

std::optional<long double> parseNumber(const std::string& text, char separator) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t intBegin = i;
    while (i < n && isDigit(text[i])) ++i;
    const std::size_t intEnd = i;

    std::size_t fracBegin = i, fracEnd = i;
    bool hasSeparator = false;
    if (i < n && text[i] == separator) {
        hasSeparator = true;
        ++i;
        fracBegin = i;
        while (i < n && isDigit(text[i])) ++i;
        fracEnd = i;
    }
    // Only a text with neither a digit nor the separator after the sign fails here: a lone
    // separator (".", "-.", ".e5") reads as zero.
    if (intEnd == intBegin && !hasSeparator) return std::nullopt;

    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        while (i < n && isDigit(text[i])) {
            if (exponent < ExponentClamp) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponent > ExponentClamp) exponent = ExponentClamp;
        if (expNegative) exponent = -exponent;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    // The mantissa's digits as one string: value = 0.<digits> x 10^(intLen + exponent).
    std::string digits;
    digits.reserve(std::min<std::size_t>((intEnd - intBegin) + (fracEnd - fracBegin), MaxKeptDigits + 1));
    long long position = static_cast<long long>(intEnd - intBegin) + exponent;
    bool sticky = false;
    auto take = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            const char c = text[k];
            if (digits.empty() && c == '0') {
                --position; // a leading zero moves the first significant digit right
                continue;
            }
            if (digits.size() < MaxKeptDigits)
                digits.push_back(c);
            else if (c != '0')
                sticky = true;
        }
    };
    take(intBegin, intEnd);
    take(fracBegin, fracEnd);

    if (digits.empty()) return negative ? -0.0L : 0.0L; // zero whatever the exponent
    if (position > OverflowPosition) return std::nullopt;
    if (position < UnderflowPosition) return negative ? -0.0L : 0.0L;

    while (!digits.empty() && digits.back() == '0') digits.pop_back();

    // Few digits and a small power of ten: the digits as an integer and the power are both exact
    // extended values, so one multiplication or division, rounded as every extended operation
    // is, gives the correctly rounded value without the library.
    if (digits.size() <= FastDigits) {
        const long long power = position - static_cast<long long>(digits.size());
        if (power >= -FastMaxPower && power <= FastMaxPower) {
            std::uint64_t integer = 0;
            for (const char c : digits) integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
            const long double scaled = power >= 0 ? static_cast<long double>(integer) * PowersOfTen[power]
                                                  : static_cast<long double>(integer) / PowersOfTen[-power];
            return negative ? -scaled : scaled;
        }
    }

    // Many digits or a large power of ten: exactly, in integers.
    return convertExactly(negative, digits, position - static_cast<long long>(digits.size()), sticky);
}

long double textToFloat(const std::string& text, char separator) {
    const auto value = parseNumber(text, separator);
    if (!value) throw ConvertError(text);
    return *value;
}

long double dataFileTextToFloat(const std::string& text, char separator) {
    auto value = parseNumber(text, separator);
    if (!value && separator != '.') value = parseNumber(text, '.');
    if (!value) throw ConvertError(text);
    return *value;
}

} // namespace tavrin
