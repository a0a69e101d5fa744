// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/Number.h"

#include <cmath>
#include <cstdio>

namespace tavrin {

DecimalDigits decimalDigits(long double value, int significant) {
    if (significant < 1) significant = 1;
    if (significant > 20) significant = 20;
    DecimalDigits result;
    result.negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value)) {
        result.digits.assign(static_cast<std::size_t>(significant), '0');
        return result;
    }
    // glibc prints the exact binary value correctly rounded to the digits asked for. The
    // output's decimal point follows the current locale and may be any character (or several
    // bytes), so only the digits and the exponent are picked out of it.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*Le", significant - 1, std::fabs(value));
    int k = 0;
    for (; k < length && buffer[k] != 'e'; ++k)
        if (buffer[k] >= '0' && buffer[k] <= '9') result.digits.push_back(buffer[k]);
    if (k < length) result.exponent = std::atoi(buffer + k + 1);
    return result;
}

namespace {

// Adds one unit to a string of decimal digits; may make it one digit longer.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool allZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// Zero, and every value that rounds to it, without a sign but with the user's separator.
std::string zeroText(char separator) { return std::string("0") + separator + "000"; }

} // namespace

std::string formatReportNumber(long double value, char separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    constexpr int Significant = 18;
    const DecimalDigits d = decimalDigits(value, Significant);
    if (allZero(d.digits)) return zeroText(separator);

    std::string text;
    if (d.exponent >= Significant) {
        if (d.negative) text.push_back('-');
        text.push_back(d.digits[0]);
        std::string rest = d.digits.substr(1);
        const auto last = rest.find_last_not_of('0');
        rest.erase(last == std::string::npos ? 0 : last + 1);
        if (!rest.empty()) {
            text.push_back(separator);
            text += rest;
        }
        std::string exponent = std::to_string(d.exponent);
        if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
        text += 'E';
        text += exponent;
        return text;
    }

    // The value in thousandths: digits x 10^(exponent - 17 + 3).
    std::string units;
    const int shift = d.exponent - (Significant - 1) + 3;
    if (shift >= 0) {
        units = d.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const int dropped = -shift;
        if (dropped <= Significant) {
            units = d.digits.substr(0, static_cast<std::size_t>(Significant - dropped));
            // The first digit dropped is the fourth decimal: 5 or more rounds away from zero.
            if (d.digits[static_cast<std::size_t>(Significant - dropped)] >= '5') incrementDigits(units);
        }
        // More than all digits dropped: the fourth decimal is zero, the value rounds to zero.
    }
    if (units.empty() || allZero(units)) return zeroText(separator);

    if (units.size() < 4) units.insert(0, 4 - units.size(), '0');
    const auto first = units.find_first_not_of('0');
    const std::size_t integerEnd = units.size() - 3;
    const std::size_t integerBegin = std::min(first, integerEnd - 1);
    if (d.negative) text.push_back('-');
    text.append(units, integerBegin, integerEnd - integerBegin);
    text.push_back(separator);
    text.append(units, integerEnd, 3);
    return text;
}

} // namespace tavrin
