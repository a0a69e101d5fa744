// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExplainMode.h"

#include <cstdlib>

#include "runtime/Number.h"

namespace tavrin::cli {

// Formats one calculation step as a line of text, from symbol through formula to result, with
// numbers in scientific form.
std::string scientific6(Extended value, char separator) {
    const DecimalDigits d = decimalDigits(value, 6);
    // A zero loses its sign and gets exponent 0, whatever decimalDigits reports.
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    const int exponent = zero ? 0 : d.exponent;
    std::string text = d.negative && !zero ? "-" : "";
    text += d.digits.substr(0, 1);
    text += separator;
    text += d.digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const std::string digits = std::to_string(std::abs(exponent));
    // The exponent has at least two digits: 5 gives "E+05", -12 gives "E-12".
    text += (digits.size() < 2 ? "0" : "") + digits;
    return text;
}

std::string workedStepLine(const WorkedStep& step, char separator) {
    auto value = [separator](Extended v) { return scientific6(v, separator); };
    std::string line = step.symbol + " [" + step.unit + "] " + step.meaning + ": " + step.symbol + " = ";
    const std::string symbolic = symbolicFormula(step);
    const std::string numeric = numericFormula(step, value);
    line += symbolic;
    // A part that would repeat the one before it is left out, so a formula without values to put
    // in appears once.
    if (numeric != symbolic) line += " = " + numeric;
    const std::string result = value(step.result);
    if (result != numeric) line += " = " + result;
    return line;
}

} // namespace tavrin::cli
