// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet details reader over arbitrary bytes: it takes nothing past its bounds, and what it
// takes is written back and read again as the same texts, the written text stable.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/SheetDetailsText.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_sheet_details: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tavrin::SheetDetailsRead read = tavrin::parseSheetDetails(text);
    if (size > tavrin::MaxSheetDetailsBytes && read.problem.empty()) fail("a file past its bound was taken");
    if (!read.problem.empty()) {
        if (read.texts != tavrin::SheetDetailTexts{} || read.given != tavrin::SheetDetailKeysGiven{} ||
            !read.units.empty())
            fail("a refused file gave texts");
        return 0;
    }
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        if (tavrin::utf8Characters(read.texts[i]) > tavrin::MaxSheetDetailCharacters) fail("a field past its bound");
        if (!read.given[i] && !read.texts[i].empty()) fail("a text for a key not given");
    }
    const std::string written = tavrin::sheetDetailsText(read.texts, read.given, read.units);
    const tavrin::SheetDetailsRead again = tavrin::parseSheetDetails(written);
    if (!again.problem.empty()) fail("written details were refused");
    if (again.texts != read.texts || again.given != read.given || again.units != read.units)
        fail("written details read back differently");
    if (tavrin::sheetDetailsText(again.texts, again.given, again.units) != written) fail("the file text is not stable");
    return 0;
}
