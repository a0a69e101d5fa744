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
// The separator of the user's regional settings: on POSIX LC_NUMERIC from the environment
// (LC_ALL, LC_NUMERIC, LANG), on Windows the user's locale; '.' when it cannot be told. Changes
// no global state.
char decimalSeparatorFromEnvironment();

// The text-to-number rule: leading blanks (space only), optional sign, digits, optionally the
// separator and more digits, optionally E/e with an optional sign and any number of digits,
// trailing blanks, nothing else. At least one digit or the separator must follow the sign.
// A value beyond the extended range fails; one too small becomes zero or subnormal.
//
//   text              separator   value
//   "42"              '.'         42
//   "   -12.75e-1   " '.'         -1.275         blanks (spaces only) on both sides
//   "2.5e+02"         '.'         250
//   ".5"  "5."        '.'         0.5  5         digits on one side of the separator suffice
//   "1e"  "1E-"       '.'         1  1           the exponent's digits may be left out
//   "."   "-."        '.'         0  -0          the separator alone counts as a number
//   "1,5"             ','         1.5
//   "1e-5000"         '.'         0              too small: zero
//   ""  " "  "+"  "e5" '.'        fails          no digit and no separator
//   "1,5"             '.'         fails          another separator
//   "1 000" "0x10" "inf" "\t7"   fails          no thousands separator, hex, words or tabs
//   "1e5000"          '.'         fails          beyond the extended range
std::optional<long double> parseNumber(const std::string& text, char separator);

// parseNumber; throws ConvertError on failure. For what the user typed (and the settings file
// holds).
long double textToFloat(const std::string& text, char separator);

// A number field of a data file (the catalogue or the alloy file). Those files are shared by
// users of every locale and the shipped ones are written with ".", so a field is read by the
// number rule with the user's separator and, when that fails, with ".". Throws ConvertError
// with the field's text when neither reads.
//
//   "60.3" with ',' -> 60.3 (the shipped files)   "60,3" with ',' -> 60.3
//   "60,3" with '.' -> ConvertError "'60,3' is not a valid floating point value"
long double dataFileTextToFloat(const std::string& text, char separator);

// The report's number format: 18 correctly rounded significant digits, then three decimals
// rounded half away from zero; "0.000" (with the separator) without sign when the rounded digits are all zero;
// from 10^18 up the scientific form d[.ddd]E<at least three digits>.
//
//   2.0625 -> "2.063"    -2.0625 -> "-2.063"   0.0005 -> "0.001"   -0.0004 -> "0.000"
//   999.9995 -> "1000.000"    1234.5 with ',' -> "1234,500"
//   123456789012345678.9 -> "123456789012345679.000"   (18 digits, then three decimals)
//   999999999999999999.5 -> "1E018"   (rounded to 18 digits first, then 10^18 and up)
//   -1.5e20 -> "-1.5E020"   1e4000 -> "1E4000"
std::string formatReportNumber(long double value, char separator);

// The exact decimal digits of a value rounded to `significant` digits (1..20) and the power
// of ten of the first digit: value ~ 0.d1d2... x 10^(exponent+1). Zero gives all zeros, exponent 0.
//   decimalDigits(-1234.5, 3)  -> negative, "123", exponent 3
//   decimalDigits(0.0009996, 3) -> "100", exponent -3   (rounding carries into a new digit)
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(long double value, int significant);

} // namespace tavrin
