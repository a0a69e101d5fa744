// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts checked against glibc, the reference of a POSIX system: its correctly rounded
// printing (%Le, whose digits other C libraries print otherwise), and the decimal separator of
// a locale named in the environment (compiled with localedef).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/Number.h"
#include "support/CommaLocale.h"

using namespace tavrin;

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
