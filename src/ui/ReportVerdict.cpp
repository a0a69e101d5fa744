// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportVerdict.h"

#include "calculation/Calculation.h"
#include "ui/Latin1Text.h"

namespace tavrin::ui {

// Puts the outcome of a calculation into one sentence. The ratio is cut from the report as text,
// while the wording follows overStress alone.
QString reportVerdict(const std::vector<std::string>& reportLines, bool overStress) {
    // The stress ratio line reads "Stress ratio         [%]     = 29.719": the figure follows "= ".
    const auto index = std::size_t(tavrin::Report::LastOverStressLine);
    const std::string line = index < reportLines.size() ? reportLines[index] : std::string();
    const std::size_t equals = line.find("= ");
    // The + 2 steps over "= ", so a line ending in "= 29.719" gives "29.719"; a report too short,
    // or a line without "= ", gives an empty ratio.
    const QString ratio = fromBytes(equals == std::string::npos ? std::string() : line.substr(equals + 2));
    return overStress ? QStringLiteral("Stress ratio %1 %: over-stressed, the bending stress reaches or exceeds the "
                                       "allowable stress.")
                            .arg(ratio)
                      : QStringLiteral("Stress ratio %1 %: within the allowable stress.").arg(ratio);
}

} // namespace tavrin::ui
