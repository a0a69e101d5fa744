#include "settings/Settings.h"

#include "data/VarConst.h"
#include "runtime/TextFile.h"

#include <algorithm>

namespace tavrin {

std::array<std::string*, EntryTexts::Count> EntryTexts::fields() {
    return {&NominalSize,   &Material,         &Grade,        &WallDesignation, &InsulationThickness, &InsulationDensity,
            &FluidDensity,  &PipeLength,       &MaxDeflection, &ElasticModulus, &AllowableStress};
}

std::array<const std::string*, EntryTexts::Count> EntryTexts::fields() const {
    return {&NominalSize,   &Material,         &Grade,        &WallDesignation, &InsulationThickness, &InsulationDensity,
            &FluidDensity,  &PipeLength,       &MaxDeflection, &ElasticModulus, &AllowableStress};
}

std::string settingsFileText(const EntryTexts& entries) {
    std::string text;
    for (const std::string* field : entries.fields()) {
        text += *field;
        text += "\r\n";
    }
    return text;
}

EntryTexts parseSettingsText(const std::string& content) {
    // Byte 26 (Ctrl-Z) ends the file.
    const std::size_t end = std::min(content.find('\x1a'), content.size());
    EntryTexts entries;
    std::size_t pos = 0;
    for (std::string* field : entries.fields()) {
        std::string line;
        if (pos < end) {
            while (pos < end && content[pos] != '\n') {
                // No CR is ever part of a value: a CR before LF ends the line, a lone CR is dropped.
                if (content[pos] != '\r') line += content[pos];
                ++pos;
            }
            if (pos < end) ++pos; // the LF
        }
        *field = std::move(line); // past the end every line reads empty
    }
    return entries;
}

void SaveSettings(const EntryTexts& entries) { replaceFileSafely(SettingsFileName, settingsFileText(entries)); }

EntryTexts LoadSettings() { return parseSettingsText(readWholeFile(SettingsFileName)); }

bool settingsFileExists() { return fileExists(SettingsFileName); }

EntryTexts defaultEntries(const std::string& ninthSizeItem, const std::string& firstGradeItem, char separator) {
    const std::string insulationDensity = std::string("0") + separator + "1";
    return EntryTexts{ninthSizeItem, CarbonSteel, firstGradeItem, "STD", "0", insulationDensity, "1", "1", "0", "207",
                      "70"};
}

} // namespace tavrin
