// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

#include <algorithm>

#include "data/VarConst.h"
#include "runtime/TextFile.h"

namespace tavrin {

// Moves the entry texts to and from lines of text. Writing and reading both walk the Entries table
// and reach each text through its member pointer, so the order of that table is the line order of
// the file. readFields takes any source with a readLine, which lets a string, a file and a fetch
// function share one loop.
std::string settingsFileText(const EntryTexts& entries) {
    std::string text;
    for (const Entry& entry : Entries) {
        text += entries.*entry.field;
        // The last text gets its line end too, so an empty last entry still counts as a line in
        // entriesFileProblem.
        text += "\r\n";
    }
    return text;
}

namespace {

// One line per field, in order, each field set as soon as its line is read.
template <class Lines>
void readFields(Lines& lines, EntryTexts& entries) {
    for (const Entry& entry : Entries) entries.*entry.field = lines.readLine();
}

} // namespace

EntryTexts parseSettingsText(const std::string& content) {
    EntryTexts entries;
    TextLineReader lines(content);
    readFields(lines, entries);
    return entries;
}

void SaveSettings(const std::string& fileName, const EntryTexts& entries) {
    replaceFileSafely(fileName, settingsFileText(entries));
}

void LoadSettings(const std::string& fileName, EntryTexts& entries) {
    TextFileReader file(fileName);
    readFields(file, entries);
    file.close();
}

EntryTexts readSettingsFrom(const ByteFetch& fetch, const std::string& sourceName) {
    EntryTexts entries;
    LineReader lines(fetch, sourceName);
    readFields(lines, entries);
    return entries;
}

bool settingsFileExists(const std::string& fileName) { return fileExists(fileName); }

EntryTexts defaultEntries(const std::string& ninthSizeItem, const std::string& firstGradeItem, char separator) {
    // A separator of ',' gives "0,1".
    const std::string insulationDensity = std::string("0") + separator + "1";
    // The values are matched to the fields by position alone.
    return EntryTexts{ninthSizeItem, CarbonSteel, firstGradeItem, "STD", "0", insulationDensity, "1",
                      "1",           "0",         "207",          "70"};
}

} // namespace tavrin
