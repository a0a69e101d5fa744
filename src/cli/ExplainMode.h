// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tavrin-report --explain: after the report (or, when the calculation fails, in its place) the
// worked steps that ran, one line each, as the core writes them.

#include <iosfwd>

#include "calculation/WorkedSteps.h"

namespace tavrin::cli {

void printWorkedSteps(const WorkedSteps& steps, char separator, std::ostream& out);

} // namespace tavrin::cli
