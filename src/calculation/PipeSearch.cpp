// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/PipeSearch.h"

#include <string_view>

#include "data/RecordScan.h"
#include "runtime/Ascii.h"

namespace tavrin {

bool findPipe(ProgramState& state, const std::string& sizeText, const std::string& wallText) {
    const std::string size = upperCase(sizeText);
    const std::string wall = upperCase(wallText);
    // A schedule matches when the wall entry is "SCH " followed by it.
    const bool wallNamesSchedule = std::string_view(wall).substr(0, 4) == "SCH ";
    const std::string_view wallSchedule = std::string_view(wall).substr(wallNamesSchedule ? 4 : 0);
    bool found = false;
    // Every record is looked at, so the fields are compared in place, building no strings.
    scanRecords(PipeDataFileName, state.pipeBuffer, [&] {
        const PipeRecord& rec = state.pipeBuffer;
        // The comparisons have no effects, so the wall is only compared on a record of the size.
        found = equalsUpperCased(rec.Nps.view(), size) &&
                (equalsUpperCased(rec.Identification.view(), wall) ||
                 (wallNamesSchedule && equalsUpperCased(rec.Schedule.view(), wallSchedule)) ||
                 equalsUpperCased(rec.WallThickness.view(), wall));
        return !found;
    });
    return found;
}

bool findGrade(ProgramState& state, const std::string& gradeText) {
    bool found = false;
    scanRecords(AlloyDataFileName, state.alloyBuffer, [&] {
        found = state.alloyBuffer.GradeName.view() == gradeText;
        return !found;
    });
    return found;
}

} // namespace tavrin
