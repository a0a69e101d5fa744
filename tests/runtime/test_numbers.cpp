// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Number.h"
#include "runtime/RunTimeError.h"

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
        const long double want = std::strtold(text.c_str(), nullptr); // the test runs in the C locale
        const std::optional<long double> got = parseNumber(text, '.');
        ASSERT_TRUE(got.has_value()) << text;
        ASSERT_EQ(*got, want) << text;
        ASSERT_EQ(std::signbit(*got), std::signbit(want)) << text;
    }
}

// Long digit strings and powers of ten over the whole extended range, subnormals and the
// largest values among them, go through the program's own exact conversion: bit for bit the C
// library's correctly rounded one.
TEST(ParseNumber, AgreesWithTheCLibraryOnLongDecimalsOverTheWholeRange) {
    std::mt19937_64 random(4932);
    std::vector<std::string> texts = {"1.18973149535723176502e+4932",
                                      "1.18973149535723176508e+4932",
                                      "3.64519953188247460252840593361941982e-4951",
                                      "1.8e-4951",
                                      "1.9e-4951",
                                      "3.3621031431120935062626778173217526e-4932",
                                      "0.1000000000000000000013"};
    for (int i = 0; i < 3000; ++i) {
        std::string digits;
        const std::size_t length = 20 + random() % 60;
        for (std::size_t k = 0; k < length; ++k) digits.push_back(static_cast<char>('0' + random() % 10));
        const int exponent = static_cast<int>(random() % 9880) - 4950;
        texts.push_back((random() % 2 ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                        std::to_string(exponent));
    }
    for (const std::string& text : texts) {
        const long double want = std::strtold(text.c_str(), nullptr);
        const std::optional<long double> got = parseNumber(text, '.');
        if (std::isinf(want)) {
            EXPECT_FALSE(got.has_value()) << text;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << text;
        ASSERT_EQ(*got, want) << text;
        ASSERT_EQ(std::signbit(*got), std::signbit(want)) << text;
    }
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

// Far beyond a report's numbers the digits come from the value's whole exact decimal expansion,
// the same on every system.
TEST(DecimalDigits, ExactOverTheWholeExtendedRange) {
    const std::pair<long double, std::pair<const char*, int>> cases[] = {
        {std::numeric_limits<long double>::max(), {"11897314953572317650", 4932}},
        {std::numeric_limits<long double>::min(), {"33621031431120935063", -4932}},
        {std::numeric_limits<long double>::denorm_min(), {"36451995318824746025", -4951}},
        {1e4000L, {"10000000000000000000", 4000}},
        {1e-4000L, {"99999999999999999999", -4001}},
        {123456789e300L, {"12345678900000000000", 308}},
    };
    for (const auto& [value, expected] : cases) {
        const DecimalDigits d = decimalDigits(value, 20);
        EXPECT_EQ(d.digits, expected.first);
        EXPECT_EQ(d.exponent, expected.second) << expected.first;
    }
    EXPECT_EQ(formatReportNumber(-std::numeric_limits<long double>::max(), '.'), "-1.18973149535723177E4932");
    EXPECT_EQ(formatReportNumber(std::numeric_limits<long double>::denorm_min(), '.'), "0.000");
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
