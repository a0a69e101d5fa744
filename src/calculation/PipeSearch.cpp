#include "calculation/PipeSearch.h"

#include <string_view>

#include "data/RecordScan.h"
#include "runtime/Ascii.h"

namespace tavrin {

namespace {

// A field's text in place: the search looks at every record, so it builds no strings.
template <std::size_t N>
std::string_view textOf(const CountedText<N>& field) {
    return std::string_view(field.chars, field.length <= N ? field.length : N);
}

char upperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// upperCase(text) == upper, for a key that is upper-cased already.
bool upperEquals(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperByte(text[i]) != upper[i]) return false;
    return true;
}

} // namespace

bool findPipe(ProgramState& state, const std::string& sizeText, const std::string& wallText) {
    const std::string size = upperCase(sizeText);
    const std::string wall = upperCase(wallText);
    // A schedule matches when the wall entry is "SCH " followed by it.
    const bool wallNamesSchedule = std::string_view(wall).substr(0, 4) == "SCH ";
    const std::string_view wallSchedule = std::string_view(wall).substr(wallNamesSchedule ? 4 : 0);
    bool found = false;
    scanRecords(PipeDataFileName, state.pipeBuffer, [&] {
        const PipeRecord& rec = state.pipeBuffer;
        const bool sizeMatch = upperEquals(textOf(rec.Nps), size);
        const bool idMatch = upperEquals(textOf(rec.Identification), wall);
        const bool scheduleMatch = wallNamesSchedule && upperEquals(textOf(rec.Schedule), wallSchedule);
        const bool wallMatch = upperEquals(textOf(rec.WallThickness), wall);
        found = sizeMatch && (idMatch || scheduleMatch || wallMatch);
        return !found;
    });
    return found;
}

bool findGrade(ProgramState& state, const std::string& gradeText) {
    bool found = false;
    scanRecords(AlloyDataFileName, state.alloyBuffer, [&] {
        found = textOf(state.alloyBuffer.GradeName) == gradeText;
        return !found;
    });
    return found;
}

} // namespace tavrin
