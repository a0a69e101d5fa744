// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/WorkedStepText.h"

#include <cstdlib>

namespace tavrin {

// Turns recorded steps into lines of text. The formula is shown with its names, then with the
// operands' values, then with the result, and a part that reads the same as the one before it is
// left out. The braces in the stored formula serve both versions: one drops them, the other puts
// the next operand's value in their place.
std::string scientific6(Extended value, char separator) {
    const DecimalDigits d = decimalDigits(value, 6);
    const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
    // A zero has no meaningful exponent or sign, so both are set aside here and it reads
    // "0.00000E+00", never "-0.00000E+00".
    const int exponent = zero ? 0 : d.exponent;
    std::string text = d.negative && !zero ? "-" : "";
    text += d.digits.substr(0, 1);
    text += separator;
    text += d.digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const std::string digits = std::to_string(std::abs(exponent));
    // The exponent gets at least two digits: 2 becomes "02", while 12 stays as it is.
    text += (digits.size() < 2 ? "0" : "") + digits;
    return text;
}

std::string symbolicFormula(const WorkedStep& step) {
    std::string out;
    for (char c : step.formula)
        if (c != '{' && c != '}') out += c;
    return out;
}

std::string numericFormula(const WorkedStep& step, char separator) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < step.formula.size(); ++i) {
        if (step.formula[i] == '{') {
            // The operands were collected in the order their names appear in the formula.
            out += scientific6(step.operands.at(next++).value, separator);
            // Moves to the closing brace, and the loop's own increment then steps past it.
            i = step.formula.find('}', i);
        } else {
            out += step.formula[i];
        }
    }
    return out;
}

std::string workedStepLine(const WorkedStep& step, char separator) {
    std::string line = step.symbol + " [" + step.unit + "] " + step.meaning + ": " + step.symbol + " = ";
    const std::string symbolic = symbolicFormula(step);
    const std::string numeric = numericFormula(step, separator);
    line += symbolic;
    if (numeric != symbolic) line += " = " + numeric;
    const std::string result = scientific6(step.result, separator);
    if (result != numeric) line += " = " + result;
    return line;
}

std::vector<std::string> workedStepLines(const WorkedSteps& steps, char separator) {
    std::vector<std::string> lines;
    lines.reserve(steps.size());
    for (const WorkedStep& step : steps) lines.push_back(workedStepLine(step, separator));
    return lines;
}

} // namespace tavrin
