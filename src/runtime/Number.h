// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text to number and number to text, with the user's decimal separator passed explicitly.
// Nothing here depends on the C library's current locale.

#include <optional>
#include <string>

namespace tavrin {

// The decimal separator of the user's regional settings is no global: the front ends find it
// (the window from the system locale, the command line from the environment) and keep it in
// the program state, from where it is passed to every conversion and format.
// Reads LC_NUMERIC from the environment (LC_ALL, LC_NUMERIC, LANG) and returns that locale's
// decimal separator, '.' when it cannot be told. Changes no global state.
char decimalSeparatorFromEnvironment();

// The text-to-number rule: leading blanks (space only), optional sign, digits, optionally the
// separator and more digits, optionally E/e with an optional sign and any number of digits,
// trailing blanks, nothing else. At least one digit or the separator must follow the sign.
// A value beyond the extended range fails; one too small becomes zero or subnormal.
std::optional<long double> parseNumber(const std::string& text, char separator);

// parseNumber; throws ConvertError on failure. For what the user typed (and the settings file
// holds).
long double textToFloat(const std::string& text, char separator);

// A number field of a data file (the catalogue or the alloy file). Those files are shared by
// users of every locale and the shipped ones are written with ".", so a field is read by the
// number rule with the user's separator and, when that fails, with ".". Throws ConvertError
// with the field's text when neither reads.
long double dataFileTextToFloat(const std::string& text, char separator);

// The report's number format: 18 correctly rounded significant digits, then three decimals
// rounded half away from zero; "0.000" (with the separator) without sign when the rounded digits are all zero;
// from 10^18 up the scientific form d[.ddd]E<at least three digits>.
std::string formatReportNumber(long double value, char separator);

// The exact decimal digits of a value rounded to `significant` digits (1..20) and the power
// of ten of the first digit: value ~ 0.d1d2... x 10^(exponent+1). Zero gives all zeros, exponent 0.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(long double value, int significant);

} // namespace tavrin
