// SPDX-License-Identifier: GPL-3.0-or-later
// The record scan and the counted texts over arbitrary file bytes. The input is written as
// both data files; each is scanned whole and once more stopping half-way.
//
// Checked: the scan reads exactly size / record size records, each record handed over holds the
// file's bytes of that record, a whole read gives the same records, and no text is longer than
// its field's capacity.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
    const std::string path = tavrin::fuzz::inScratch(fileName);
    std::size_t seen = 0;
    tavrin::scanRecords<Record>(path, [&](const Record& record) {
        if (std::memcmp(&record, bytes.data() + seen * sizeof(Record), sizeof(Record)) != 0)
            fail("the record handed over does not hold the file's bytes");
        checkRecord(record);
        ++seen;
        return true;
    });
    if (seen != expected) fail("the scan read a wrong number of records");
    const std::vector<Record> all = tavrin::readRecords<Record>(path);
    if (all.size() != expected || (expected && std::memcmp(all.data(), bytes.data(), expected * sizeof(Record)) != 0))
        fail("the whole read differs from the scan");

    // A caller's stop condition ends the scan at once, at that record.
    if (expected == 0) return;
    const std::size_t stopAt = (expected + 1) / 2;
    seen = 0;
    const Record* last = nullptr;
    Record lastCopy{};
    tavrin::scanRecords<Record>(path, [&](const Record& record) {
        lastCopy = record;
        last = &lastCopy;
        return ++seen < stopAt;
    });
    if (seen != stopAt) fail("the scan went on after its stop condition");
    if (!last || std::memcmp(last, bytes.data() + (stopAt - 1) * sizeof(Record), sizeof(Record)) != 0)
        fail("the scan did not stop at the record it was told to");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scanAll<tavrin::PipeRecord>(tavrin::PipeDataFileName, bytes);
    scanAll<tavrin::AlloyRecord>(tavrin::AlloyDataFileName, bytes);
    return 0;
}
