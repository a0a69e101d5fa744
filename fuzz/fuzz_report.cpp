// SPDX-License-Identifier: GPL-3.0-or-later
// The whole report path: an arbitrary catalogue, alloy file and eleven entries through the
// calculation. Input parts (separated by "|||\n"): the pipe catalogue's bytes, the alloy
// file's bytes, the settings text with the entries. The entries' first byte also picks the
// decimal separator ('.' when even, ',' when odd) before they are read.
//
// Checked: the calculation either reports "Error in input data.", throws one of the run-time
// errors, or returns 27 lines; the over-stress flag follows the stress ratio.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "calculation/Calculation.h"
#include "calculation/ReportText.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_report: %s\n", what);
    std::abort();
}

class CountingSink : public tavrin::MessageSink {
public:
    void showMessage(const std::string& text) override {
        if (text != "Error in input data.") fail("an unexpected message");
        ++count;
    }
    int count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrin::Catalogue catalogue(tavrin::fuzz::scratchDir());
    tavrin::fuzz::Parts parts(data, size);
    tavrin::fuzz::writeBytes(tavrin::PipeDataFileName, parts.next());
    tavrin::fuzz::writeBytes(tavrin::AlloyDataFileName, parts.next());
    const std::string settings(parts.next());

    const tavrin::EntryTexts entries = tavrin::parseSettingsText(settings);
    tavrin::ProgramState state;
    state.decimalSeparator = !settings.empty() && (settings[0] & 1) ? ',' : '.';
    CountingSink messages;
    try {
        const auto report =
            tavrin::Calculate(state, catalogue, entries, tavrin::gradeBoxEnabled(entries.Material), messages);
        if (!report) {
            if (messages.count == 0) fail("no report and no message");
            return 0;
        }
        if (tavrin::reportLines(*report).size() != 27) fail("the report does not have 27 lines");
        const long double ratio = state.results.r;
        if (report->overStress != !(ratio < 100 && ratio > -100))
            fail("the over-stress flag does not follow the ratio");
    } catch (const tavrin::RunTimeError&) {
        // Conversion, arithmetic and file errors end the calculation with their message.
    }
    return 0;
}
