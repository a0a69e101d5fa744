// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExplainMode.h"

#include <ostream>

#include "calculation/WorkedStepText.h"

namespace tavrin::cli {

void printWorkedSteps(const WorkedSteps& steps, char separator, std::ostream& out) {
    for (const std::string& line : workedStepLines(steps, separator)) out << line << '\n';
}

} // namespace tavrin::cli
