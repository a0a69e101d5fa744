// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the file that remembers the sheet's title block (sheet.ini): an INI group
// "[sheet]" with one "key=value" line per field, values escaped as Qt's INI settings write them
// (so files written by earlier versions read as before), and the sheet's units ("units=us");
// a file without them is a metric one. Reading is bounded: a file of at most
// MaxSheetDetailsBytes, fields of at most MaxSheetDetailCharacters; past either, nothing of the
// file is taken.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

inline constexpr std::size_t MaxSheetDetailsBytes = 64 * 1024;
inline constexpr std::size_t MaxSheetDetailCharacters = 300;

// The keys of the six fields, in the order of SheetDetailTexts.
inline constexpr std::array<const char*, 6> SheetDetailKeys = {"project",     "calculation", "revision",
                                                               "prepared_by", "checked_by",  "date"};

// The six texts (UTF-8) in the order of the keys; empty when not in the file.
using SheetDetailTexts = std::array<std::string, 6>;

// Which of the six keys a file holds (in the order of the keys).
using SheetDetailKeysGiven = std::array<bool, 6>;

// The key of the units the sheet shows its figures in.
inline constexpr char SheetUnitsKey[] = "units";

struct SheetDetailsRead {
    SheetDetailTexts texts;
    SheetDetailKeysGiven given{}; // none when the text was not taken
    std::string units;            // the units' value as written ("metric", "us"), empty when not given
    std::string problem;          // empty when the text was taken; else why nothing was, for a message
};

// The fields of a file's text. Unknown keys, other groups, comments and lines without "=" are
// passed over; a key given twice counts with its last line.
SheetDetailsRead parseSheetDetails(std::string_view text);

// The file's text for the fields: the group, then the keys in alphabetical order, those not
// `written` left out, and the units last when they are given.
std::string sheetDetailsText(const SheetDetailTexts& texts,
                             const SheetDetailKeysGiven& written = {true, true, true, true, true, true},
                             std::string_view units = {});

// The number of characters of a UTF-8 text (bytes that do not continue a character).
std::size_t utf8Characters(std::string_view text);

} // namespace tavrin
