#include "calculation/PipeSearch.h"

#include "data/RecordScan.h"
#include "runtime/Ascii.h"

namespace tavrin {

bool findPipe(ProgramState& state, const std::string& sizeText, const std::string& wallText) {
    const std::string size = upperCase(sizeText);
    const std::string wall = upperCase(wallText);
    bool found = false;
    scanRecords(PipeDataFileName, state.pipeBuffer, [&] {
        const PipeRecord& rec = state.pipeBuffer;
        const bool sizeMatch = upperCase(rec.Nps.text()) == size;
        const bool idMatch = upperCase(rec.Identification.text()) == wall;
        const bool scheduleMatch = "SCH " + upperCase(rec.Schedule.text()) == wall;
        const bool wallMatch = upperCase(rec.WallThickness.text()) == wall;
        found = sizeMatch && (idMatch || scheduleMatch || wallMatch);
        return !found;
    });
    return found;
}

bool findGrade(ProgramState& state, const std::string& gradeText) {
    bool found = false;
    scanRecords(AlloyDataFileName, state.alloyBuffer, [&] {
        found = state.alloyBuffer.GradeName.text() == gradeText;
        return !found;
    });
    return found;
}

} // namespace tavrin
