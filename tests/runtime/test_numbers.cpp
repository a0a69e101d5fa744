// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "support/CommaLocale.h"

using namespace tavrin;

namespace {

struct ParseCase {
    std::string text;
    char separator;
    std::optional<long double> expected; // nullopt: refused
};

} // namespace

TEST(ParseNumber, AcceptsAndRefusesByTheRule) {
    const ParseCase cases[] = {
        {"0", '.', 0.0L},
        {"42", '.', 42.0L},
        {"-3.25", '.', -3.25L},
        {"+3.25", '.', 3.25L},
        {"1e", '.', 1.0L},
        {"1e+", '.', 1.0L},
        {"1E-", '.', 1.0L},
        {"2.5E2", '.', 250.0L},
        {"2.5e+02", '.', 250.0L},
        {".5", '.', 0.5L},
        {"5.", '.', 5.0L},
        {"-.5", '.', -0.5L},
        {" 7 ", '.', 7.0L},
        {"   -12.75e-1   ", '.', -1.275L},
        {"0007.2500", '.', 7.25L},
        {"0.1", '.', 0.1L},
        {"1e-5000", '.', 0.0L},
        {"0e999999", '.', 0.0L},
        {"1,5", ',', 1.5L},
        {".", '.', 0.0L}, // the separator alone: no digit, but not nothing
        {"-.", '.', -0.0L},
        {" .e5 ", '.', 0.0L},
        {",", ',', 0.0L},
        {"", '.', std::nullopt},
        {" ", '.', std::nullopt},
        {"+", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {"e5", '.', std::nullopt},
        {"+e5", '.', std::nullopt},
        {"1,5", '.', std::nullopt},
        {"1.5", ',', std::nullopt},
        {"1.5.", '.', std::nullopt},
        {"1e5e", '.', std::nullopt},
        {"1e5.0", '.', std::nullopt},
        {"0x10", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1 000", '.', std::nullopt},
        {"\t7", '.', std::nullopt},
        {"7\t", '.', std::nullopt},
        {"--1", '.', std::nullopt},
        {"1e5000", '.', std::nullopt},
        {"-1e5000", '.', std::nullopt},
        {"1.2\n", '.', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' separator '" + std::string(1, c.separator) + "'");
        const auto got = parseNumber(c.text, c.separator);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(ParseNumber, ConvertsCorrectlyRoundedToExtended) {
    // 0.1 and 1/3 are not exact: the result must be the nearest extended value, which the
    // compiler's own literal conversion gives.
    EXPECT_EQ(*parseNumber("0.1", '.'), 0.1L);
    EXPECT_EQ(*parseNumber("0.333333333333333333333333333333", '.'), 0.333333333333333333333333333333L);
    EXPECT_EQ(*parseNumber("1.18973149535723176502e+4932", '.'), std::numeric_limits<long double>::max());
    EXPECT_FALSE(parseNumber("1.18973149535723176509e+4932", '.').has_value()); // rounds to infinity
    const long double subnormal = *parseNumber("4e-4950", '.');
    EXPECT_GT(subnormal, 0.0L);
    EXPECT_LT(subnormal, std::numeric_limits<long double>::min());
    EXPECT_TRUE(std::signbit(*parseNumber("-0", '.')));
}

// Texts of up to 20 digits with powers of ten on both sides of what needs the library's
// conversion: every one must read as the C library reads it, bit for bit.
TEST(ParseNumber, AgreesWithTheCLibraryOnShortDecimals) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(c, static_cast<locale_t>(nullptr));
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    std::vector<std::string> texts = {
        "9999999999999999999", "18446744073709551615", "1e27", "1e28", "1e-27", "3e-28", "0.1", "7.603", "1e-8",
        "123456789.123456789", "9223372036854775808e9"};
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(next() % 10000000000000000000ULL);
        digits.resize(1 + next() % digits.size());
        const int point = static_cast<int>(next() % (digits.size() + 1));
        std::string text = (next() % 4 == 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        if (next() % 2) text += "e" + std::to_string(static_cast<int>(next() % 70) - 35);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const long double want = strtold_l(text.c_str(), nullptr, c);
        const std::optional<long double> got = parseNumber(text, '.');
        ASSERT_TRUE(got.has_value()) << text;
        ASSERT_EQ(*got, want) << text;
        ASSERT_EQ(std::signbit(*got), std::signbit(want)) << text;
    }
    freelocale(c);
}

TEST(ParseNumber, HandlesVeryLongDigitStrings) {
    // An exponent of 100000 digits whose value is 1.
    EXPECT_EQ(*parseNumber("1e" + std::string(99999, '0') + "1", '.'), 10.0L);
    EXPECT_FALSE(parseNumber("1e1" + std::string(100000, '0'), '.').has_value());
    EXPECT_EQ(*parseNumber("1e-1" + std::string(100000, '0'), '.'), 0.0L);
    EXPECT_EQ(*parseNumber("0e1" + std::string(100000, '0'), '.'), 0.0L);
    // Leading zeros shift nothing; long digit runs are rounded correctly.
    EXPECT_EQ(*parseNumber(std::string(100000, '0') + "3.5", '.'), 3.5L);
    EXPECT_EQ(*parseNumber("0." + std::string(100000, '0') + "1e100001", '.'), 1.0L);
    // 2^-64 lies exactly halfway between 1 and the next extended value; ties go to even (1),
    // while any non-zero digit far behind the tie must round up.
    const std::string half = "1." + std::string(19, '0') + "542101086242752217003726400434970855712890625";
    EXPECT_EQ(*parseNumber(half, '.'), 1.0L);
    const long double above = *parseNumber(half + std::string(50000, '0') + "1", '.');
    EXPECT_EQ(above, std::nextafter(1.0L, 2.0L));
}

TEST(TextToFloat, UsesTheGivenSeparatorAndThrowsConvertError) {
    EXPECT_EQ(textToFloat("1,5", ','), 1.5L);
    try {
        textToFloat("1.5", ',');
        FAIL() << "expected ConvertError";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
    EXPECT_EQ(textToFloat("1.5", '.'), 1.5L);
    EXPECT_THROW(textToFloat("", '.'), ConvertError);
}

// Data-file fields: the user's separator first, then ".", and nothing else.
TEST(DataFileTextToFloat, ReadsTheUsersSeparatorThenThePoint) {
    struct Case {
        std::string text;
        char separator;
        std::optional<long double> value; // nullopt: ConvertError naming the text
    } cases[] = {
        {"60.3", ',', 60.3L}, // the shipped files under a comma locale
        {"60,3", ',', 60.3L}, // a file written with the user's separator
        {" -1.5E2 ", ',', -150.0L},   {"60.3", '.', 60.3L},
        {"60,3", '.', std::nullopt}, // a comma is no separator where the user's is "."
        {"1,5.5", ',', std::nullopt}, {"1.5e99999", ',', std::nullopt}, // overflow with either separator
        {"", ',', std::nullopt},      {"abc", ',', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' separator '" + std::string(1, c.separator) + "'");
        if (c.value) {
            EXPECT_EQ(dataFileTextToFloat(c.text, c.separator), *c.value);
        } else {
            try {
                dataFileTextToFloat(c.text, c.separator);
                ADD_FAILURE() << "no error";
            } catch (const ConvertError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid floating point value");
            }
        }
    }
}

TEST(DecimalDigits, GivesCorrectlyRoundedDigitsAndExponent) {
    const DecimalDigits d = decimalDigits(-1234.5L, 3);
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.digits, "123"); // 1234.5 to three digits: 123e1 (the 4 is dropped)
    EXPECT_EQ(d.exponent, 3);
    const DecimalDigits up = decimalDigits(0.0009996L, 3);
    EXPECT_EQ(up.digits, "100");
    EXPECT_EQ(up.exponent, -3);
    const DecimalDigits zero = decimalDigits(0.0L, 5);
    EXPECT_EQ(zero.digits, "00000");
    EXPECT_EQ(zero.exponent, 0);
    EXPECT_EQ(decimalDigits(0.1L, 20).digits, "10000000000000000000"); // 0.1L = 0.1000000000000000000013...
    EXPECT_EQ(decimalDigits(1.0L / 3, 18).digits, "333333333333333333");
}

// The digits are worked out exactly; the C library's printing of the same value to the same
// number of digits is the reference, over values of every size and over exact ties.
TEST(DecimalDigits, AgreeWithTheCLibrarysCorrectlyRoundedPrinting) {
    auto reference = [](long double value, int significant) {
        char buffer[128];
        const int n = std::snprintf(buffer, sizeof buffer, "%.*Le", significant - 1, std::fabs(value));
        DecimalDigits d;
        d.negative = std::signbit(value);
        int k = 0;
        for (; k < n && buffer[k] != 'e'; ++k)
            if (buffer[k] >= '0' && buffer[k] <= '9') d.digits.push_back(buffer[k]);
        d.exponent = std::atoi(buffer + k + 1);
        return d;
    };
    std::vector<long double> values = {0.5L,    1.5L,   2.5L,     0.125L,  0.375L,     1e18L,    999999999999999999.5L,
                                       0.1L,    7.603L, -17.513L, 1234.5L, 0.0009996L, 4e-4950L, 1e4000L,
                                       3.0L / 7};
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 4000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const long double mantissa = static_cast<long double>(state >> 1) / 9223372036854775808.0L + 0.5L;
        values.push_back(std::ldexp(i % 2 ? -mantissa : mantissa, static_cast<int>(state % 600) - 300));
    }
    // Most of a report's numbers lie between 10^-9 and 10^19, where the digits are worked out in
    // 128 bits: more of those, and decimal texts whose values sit next to a rounding tie.
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const long double mantissa = static_cast<long double>(state >> 1) / 9223372036854775808.0L + 0.5L;
        values.push_back(std::ldexp(mantissa, static_cast<int>(state % 100) - 36));
        values.push_back(
            std::strtold((std::to_string(state % 1000000) + "5e-" + std::to_string(state % 12)).c_str(), nullptr));
    }
    for (const long double v : values) {
        for (const int significant : {1, 2, 3, 6, 17, 18, 20}) {
            const DecimalDigits got = decimalDigits(v, significant), want = reference(v, significant);
            ASSERT_EQ(got.digits, want.digits) << static_cast<double>(v) << " to " << significant;
            ASSERT_EQ(got.exponent, want.exponent) << static_cast<double>(v) << " to " << significant;
            ASSERT_EQ(got.negative, want.negative);
        }
    }
}

namespace {

struct FormatCase {
    long double value;
    char separator;
    const char* expected;
};

} // namespace

TEST(FormatReportNumber, FollowsTheReportFormat) {
    const FormatCase cases[] = {
        {2.0625L, '.', "2.063"},
        {-2.0625L, '.', "-2.063"},
        {2.0624L, '.', "2.062"},
        {0.0005L, '.', "0.001"},
        {-0.0005L, '.', "-0.001"},
        {-0.0004L, '.', "0.000"},
        {0.0L, '.', "0.000"},
        {-0.0L, '.', "0.000"},
        {1e-30L, '.', "0.000"},
        {0.0L, ',', "0,000"},
        {-0.0004L, ',', "0,000"},
        {3.6e-4951L, ',', "0,000"},
        {0.5L, '.', "0.500"},
        {12.0L, '.', "12.000"},
        {999.9995L, '.', "1000.000"},
        {1234.5L, ',', "1234,500"},
        {123456789012345678.9L, '.', "123456789012345679.000"},
        {999999999999999999.0L, '.', "999999999999999999.000"},
        {1e18L, '.', "1E018"},
        {-1.5e20L, '.', "-1.5E020"},
        {-1.5e20L, ',', "-1,5E020"},
        {1.23456789012345678e300L, '.', "1.23456789012345678E300"},
        {1e4000L, '.', "1E4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatReportNumber(c.value, c.separator), c.expected);
    }
}

TEST(FormatReportNumber, RoundsTheEighteenDigitsFirst) {
    // 999999999999999999.5 has more than 18 significant digits: it rounds to 10^18 first and
    // then takes the scientific form.
    EXPECT_EQ(formatReportNumber(999999999999999999.5L, '.'), "1E018");
    // 0.1 is 0.1000000000000000000013... in extended; the 18 digits end in zeros.
    EXPECT_EQ(formatReportNumber(0.1L, '.'), "0.100");
}

namespace {

// The report format by hand from the C library's 18 correctly rounded digits: thousandths =
// digits x 10^(exponent - 14), the digits beyond them dropped, the first of those 5 or more
// rounding away from zero; then the separator before the last three.
std::string reportFormatFromCLibrary(long double value) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.17Le", std::fabs(value));
    const std::string digits = std::string(1, printed[0]) + std::string(printed + 2, 17);
    const int exponent = std::atoi(std::strchr(printed, 'e') + 1);
    std::string units;
    if (exponent >= 14) {
        units = digits + std::string(static_cast<std::size_t>(exponent - 14), '0');
    } else if (const int keep = 18 - (14 - exponent); keep >= 0) {
        units = digits.substr(0, static_cast<std::size_t>(keep));
        if (digits[static_cast<std::size_t>(keep)] >= '5') {
            std::size_t i = units.size();
            while (i > 0 && units[i - 1] == '9') units[--i] = '0';
            if (i == 0)
                units.insert(0, "1");
            else
                ++units[i - 1];
        }
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size()));
    if (units.empty()) return "0.000";
    if (units.size() < 4) units.insert(0, 4 - units.size(), '0');
    units.insert(units.size() - 3, ".");
    return (std::signbit(value) ? "-" : "") + units;
}

} // namespace

TEST(FormatReportNumber, AgreesWithTheCLibrarysDigitsRoundedByHand) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> power(-7, 14);
    std::uniform_int_distribution<std::int64_t> numerator(0, std::int64_t{1} << 40);
    std::uniform_int_distribution<int> halvings(1, 20);
    for (int i = 0; i < 200000; ++i) {
        long double value = 0;
        if (i % 2 == 0) { // anything from 1e-7 to 1e15, with an extended significand
            value = static_cast<long double>(unit(random)) * std::pow(10.0L, power(random)) *
                    (1 + static_cast<long double>(unit(random)) * 1e-17L);
        } else { // a dyadic fraction: exact ties at the fourth decimal come up often
            value = std::ldexp(static_cast<long double>(numerator(random)), -halvings(random));
        }
        if (i % 3 == 0) value = -value;
        if (std::fabs(value) >= 1e15L) continue;
        ASSERT_EQ(formatReportNumber(value, '.'), reportFormatFromCLibrary(value)) << static_cast<double>(value);
    }
}

TEST(DecimalSeparatorFromEnvironment, ReadsTheLocaleOrFallsBack) {
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(decimalSeparatorFromEnvironment(), '.');
    setenv("LC_ALL", "no_such_LOCALE.none", 1);
    EXPECT_EQ(decimalSeparatorFromEnvironment(), '.');
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// A real comma locale, made for the test: the separator comes from the locale's own data.
TEST(DecimalSeparatorFromEnvironment, ReadsARealCommaLocale) {
    try {
        const tavrin::testing::CommaLocale comma;
        EXPECT_EQ(decimalSeparatorFromEnvironment(), ',');
    } catch (const std::runtime_error& e) {
        FAIL() << e.what();
    }
}

#if defined(__SANITIZE_ADDRESS__)
#include <argz.h>
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a leak check in a child process finds after `leak` ran there: 0 nothing (or only what
// the suppressions hide), 1 a leak.
// Overwrites the stack below the caller's frame, so that no pointer left there by a call that
// returned keeps its block reachable.
__attribute__((noinline)) void clobberStack() {
    volatile char bytes[16384];
    for (char& byte : const_cast<char(&)[16384]>(bytes)) byte = 0;
}

int leakCheckAfter(void (*leak)()) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        leak();
        clobberStack();
        ::_exit(__lsan_do_recoverable_leak_check() != 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

char* volatile kept = nullptr;

} // namespace
#endif

// The C library's LOCPATH leak is hidden from LeakSanitizer, however the symboliser names the
// function that makes it; a leak of the program's own is still found.
TEST(DecimalSeparatorFromEnvironment, OnlyTheCLibrarysLocpathLeakIsSuppressed) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "LeakSanitizer runs in the sanitizer build";
#else
    tavrin::testing::CommaLocale comma; // brings the suppressions in, as every comma-locale test does
    EXPECT_EQ(leakCheckAfter([] {
                  char* list = nullptr;
                  std::size_t length = 0;
                  ::argz_add_sep(&list, &length, "/usr/lib/locale:/tmp", ':'); // as newlocale() does
                  kept = list;
                  kept = nullptr; // dropped: a leak made by the C library
              }),
              0);
    EXPECT_EQ(leakCheckAfter([] {
                  kept = new char[40];
                  kept = nullptr; // dropped: a leak of the program's own
              }),
              1);
#endif
}
