// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Number.h"

#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

#include "runtime/PowersOfFive.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C locale as a handle of its own, so that conversion never looks at the current locale.
locale_t cLocale() {
    static const locale_t handle = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return handle;
}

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

char decimalSeparatorFromEnvironment() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    char result = '.';
    if (radix && radix[0] != '\0' && radix[1] == '\0') result = radix[0];
    freelocale(loc);
    return result;
}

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
    if (sticky) digits.push_back('1');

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

    std::string canonical;
    canonical.reserve(digits.size() + 16);
    if (negative) canonical.push_back('-');
    canonical += "0.";
    canonical += digits;
    canonical += 'e';
    canonical += std::to_string(position);

    errno = 0;
    char* end = nullptr;
    const long double value = strtold_l(canonical.c_str(), &end, cLocale());
    if (end != canonical.c_str() + canonical.size()) return std::nullopt;
    if (std::isinf(value) || std::isnan(value)) return std::nullopt;
    return value;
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
