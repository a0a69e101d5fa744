// SPDX-License-Identifier: GPL-3.0-or-later
// The CASES reader of tavrin-report --batch over arbitrary bytes. The text is read twice: whole,
// and streamed in blocks of one to seven bytes, so that every record, quote, line end and
// byte-order mark also falls across the reader's block boundaries; both reads must give the
// same cases, or the same refusal on the same line. Whatever is accepted, written back as CSV
// and read again, gives the same cases; a refusal is a CsvError with a line.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/Entries.h"
#include "runtime/Csv.h"
#include "table/CaseCsv.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_cases: %s\n", what);
    std::abort();
}

struct Outcome {
    bool refused = false;
    std::size_t line = 0;
    std::string reason;
    bool named = false;
    std::vector<tavrin::BatchCase> cases;
};

Outcome readCases(const tavrin::ByteFetch& fetch) {
    Outcome outcome;
    try {
        tavrin::CsvReader records(fetch);
        tavrin::CaseReader reader(records);
        outcome.named = reader.named();
        tavrin::BatchCase batchCase;
        while (reader.next(batchCase)) outcome.cases.push_back(batchCase);
    } catch (const tavrin::CsvError& e) {
        outcome.refused = true;
        outcome.line = e.line();
        outcome.reason = e.what();
    }
    return outcome;
}

std::vector<std::string> fieldsOf(const tavrin::BatchCase& batchCase, bool named) {
    std::vector<std::string> fields;
    if (named) fields.push_back(batchCase.name);
    for (const tavrin::Entry& entry : tavrin::Entries) fields.push_back(batchCase.entries.*entry.field);
    return fields;
}

bool sameCases(const Outcome& a, const Outcome& b) {
    if (a.named != b.named || a.cases.size() != b.cases.size()) return false;
    for (std::size_t k = 0; k < a.cases.size(); ++k)
        if (fieldsOf(a.cases[k], a.named) != fieldsOf(b.cases[k], b.named)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome whole = readCases(tavrin::textFetch(text));

    std::size_t offset = 0, turn = 0;
    const Outcome streamed = readCases([&](char* into, std::size_t room) {
        const std::size_t n = std::min({room, text.size() - offset, turn++ % 7 + 1});
        text.copy(into, n, offset);
        offset += n;
        return n;
    });
    if (whole.refused != streamed.refused || whole.line != streamed.line || whole.reason != streamed.reason)
        fail("the streamed read and the whole read end differently");
    if (whole.refused) {
        if (whole.line == 0) fail("a refusal without a line");
        return 0;
    }
    if (!sameCases(whole, streamed)) fail("the streamed read gives other cases");
    std::size_t lastLine = 0;
    for (const tavrin::BatchCase& batchCase : whole.cases) {
        if (batchCase.line <= lastLine) fail("case lines do not increase");
        lastLine = batchCase.line;
    }

    // Written back (header first) and read again: the same cases.
    std::vector<std::string> header;
    if (whole.named) header.emplace_back(tavrin::CaseNameColumn);
    for (const tavrin::Entry& entry : tavrin::Entries) header.push_back(tavrin::entryColumn(entry));
    std::string written = tavrin::csvRecord(header);
    for (const tavrin::BatchCase& batchCase : whole.cases)
        written += tavrin::csvRecord(fieldsOf(batchCase, whole.named));
    const Outcome again = readCases(tavrin::textFetch(written));
    if (again.refused) fail("written cases are refused");
    if (!sameCases(whole, again)) fail("written cases read back differently");
    return 0;
}
