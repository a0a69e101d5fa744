// SPDX-License-Identifier: GPL-3.0-or-later
// The record scan and the counted texts over arbitrary file bytes. The input is written as
// both data files; each is scanned whole and once more stopping half-way.
//
// Checked: the scan reads exactly size / record size records, the buffer holds the file's
// bytes of the record read last, and no text is longer than its field's capacity.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "data/RecordScan.h"
#include "data/VarConst.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_records: %s\n", what);
    std::abort();
}

template <std::size_t N>
void checkText(const tavrin::CountedText<N>& field) {
    const std::string text = field.text();
    if (text.size() > N) fail("a text is longer than its field");
    if (text.size() != std::min<std::size_t>(field.length, N)) fail("a text ignores its length byte");
    if (std::memcmp(text.data(), field.chars, text.size()) != 0) fail("a text differs from its field's bytes");
    tavrin::CountedText<N> copy;
    copy.assign(text);
    if (copy.text() != text) fail("a text does not survive being stored again");
}

void checkRecord(const tavrin::PipeRecord& r) {
    checkText(r.Nps), checkText(r.OutsideDiameter), checkText(r.WallThickness), checkText(r.UnitWeight);
    checkText(r.ApiDesignation), checkText(r.Identification), checkText(r.Schedule);
}
void checkRecord(const tavrin::AlloyRecord& r) {
    checkText(r.SpareText), checkText(r.GradeName), checkText(r.WeightPercent);
}

template <class Record>
void scanAll(const std::string& fileName, std::string_view bytes) {
    tavrin::fuzz::writeBytes(fileName, bytes);
    const std::size_t expected = bytes.size() / sizeof(Record);
    Record buffer{};
    std::size_t seen = 0;
    tavrin::scanRecords(fileName, buffer, [&] {
        if (std::memcmp(&buffer, bytes.data() + seen * sizeof(Record), sizeof(Record)) != 0)
            fail("the buffer does not hold the record's bytes");
        checkRecord(buffer);
        ++seen;
        return true;
    });
    if (seen != expected) fail("the scan read a wrong number of records");

    // A caller's stop condition ends the scan at once and leaves that record in the buffer.
    if (expected == 0) return;
    const std::size_t stopAt = (expected + 1) / 2;
    seen = 0;
    tavrin::scanRecords(fileName, buffer, [&] { return ++seen < stopAt; });
    if (seen != stopAt) fail("the scan went on after its stop condition");
    if (std::memcmp(&buffer, bytes.data() + (stopAt - 1) * sizeof(Record), sizeof(Record)) != 0)
        fail("the buffer does not hold the record the scan stopped at");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrin::fuzz::enterScratchDir();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scanAll<tavrin::PipeRecord>(tavrin::PipeDataFileName, bytes);
    scanAll<tavrin::AlloyRecord>(tavrin::AlloyDataFileName, bytes);
    return 0;
}
