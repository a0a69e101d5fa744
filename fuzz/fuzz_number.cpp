// SPDX-License-Identifier: GPL-3.0-or-later
// The text-to-number rule and the report's number format over arbitrary texts. The first byte
// picks the decimal separator ('.' or ','), the rest is the text.
//
// Checked: an accepted text follows the rule (checked here by a scanner of its own), its value
// is finite and agrees with the C library's reading of the same number to within two units in
// the last place; a refused text either breaks the rule or is beyond the extended range; an
// accepted value formats into a text that the rule reads back to within the format's rounding.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "runtime/Number.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The rule, written out once more: blanks, sign, digits [separator digits], [E/e [sign] digits*],
// blanks; a digit or the separator after the sign.
bool followsRule(const std::string& t, char sep) {
    std::size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    bool digitOrSeparator = false;
    while (i < n && isDigit(t[i])) ++i, digitOrSeparator = true;
    if (i < n && t[i] == sep) {
        ++i, digitOrSeparator = true;
        while (i < n && isDigit(t[i])) ++i;
    }
    if (!digitOrSeparator) return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        while (i < n && isDigit(t[i])) ++i;
    }
    while (i < n && t[i] == ' ') ++i;
    return i == n;
}

// The C library's reading of a text that follows the rule, in the C locale.
long double libraryValue(std::string t, char sep, bool& outOfRange) {
    for (char& c : t)
        if (c == sep) c = '.';
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    errno = 0;
    const long double v = strtold_l(t.c_str(), nullptr, c);
    outOfRange = std::isinf(v);
    return v;
}

bool withinUlps(long double a, long double b, int ulps) {
    long double lo = a, hi = a;
    for (int k = 0; k < ulps; ++k) {
        lo = std::nextafter(lo, -HUGE_VALL);
        hi = std::nextafter(hi, HUGE_VALL);
    }
    return b >= lo && b <= hi;
}

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_number: %s for text of %zu bytes\n", what, text.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto value = tavrin::parseNumber(text, sep);
    const bool rule = followsRule(text, sep);
    if (value && !rule) fail("accepted a text that breaks the rule", text);
    if (!rule) return 0;

    bool outOfRange = false;
    const long double expected = libraryValue(text, sep, outOfRange);
    if (!value) {
        if (!outOfRange) fail("refused a text within range", text);
        return 0;
    }
    if (!std::isfinite(*value)) fail("accepted value is not finite", text);
    if (outOfRange) fail("accepted a value beyond the extended range", text);
    if (!withinUlps(expected, *value, 2)) fail("value differs from the library's", text);

    for (const char s : {'.', ','}) {
        const std::string shown = tavrin::formatReportNumber(*value, s);
        if (shown == "-0.000") fail("negative zero shown with a sign", text);
        const auto back = tavrin::parseNumber(shown, s);
        // Eighteen digits rounded up may step past the largest extended value.
        if (!back && std::fabs(*value) > 1e4931L) continue;
        if (!back) fail("formatted value does not read back", text);
        const long double v = *value;
        const long double tolerance =
            std::fabs(v) >= 1e18L ? std::fabs(v) * 1e-17L : 0.0005L * (1 + 1e-12L) + std::fabs(v) * 1e-17L;
        if (!(std::fabs(*back - v) <= tolerance)) fail("formatted value is off by more than its rounding", text);
    }

    const int significant = 1 + static_cast<int>(data[0] >> 1) % 20;
    const auto d = tavrin::decimalDigits(*value, significant);
    if (d.digits.size() != static_cast<std::size_t>(significant)) fail("wrong number of digits", text);
    for (char c : d.digits)
        if (!isDigit(c)) fail("digits hold a non-digit", text);
    return 0;
}
