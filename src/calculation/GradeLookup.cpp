// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/GradeLookup.h"

namespace tavrin {

// Walks the records in order and returns a copy of the first match, ignoring any later duplicates.
std::optional<AlloyRecord> findGrade(std::span<const AlloyRecord> alloys, const std::string& gradeText) {
    for (const AlloyRecord& rec : alloys)
        if (rec.GradeName.view() == gradeText) return rec;
    return std::nullopt;
}

} // namespace tavrin
