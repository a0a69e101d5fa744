// SPDX-License-Identifier: GPL-3.0-or-later
// The size, wall and grade lists over an arbitrary catalogue. Input parts (separated by
// "|||\n"): the pipe catalogue's bytes, the alloy file's bytes, a size text for the wall list.
// The wall list is built for that text and for the first items of both size lists.
//
// Checked: size items are known sizes in ascending order, each once; an unknown material gives
// "Error #2." and no items; no wall item is empty or "-", and a size never gets more items
// than three per record of that size; the grade list never repeats a name consecutively.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/Catalogue.h"
#include "lists/Lists.h"
#include "runtime/Number.h"
#include "runtime/RunTimeError.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_lists: %s\n", what);
    std::abort();
}

class CountingSink : public tavrin::MessageSink {
public:
    void showMessage(const std::string& text) override { last = text, ++count; }
    std::string last;
    int count = 0;
};

std::size_t recordsOfSize(const tavrin::Catalogue& catalogue, const std::string& size) {
    std::size_t n = 0;
    catalogue.scanPipes([&](const tavrin::PipeRecord& record) {
        n += record.Nps.text() == size;
        return true;
    });
    return n;
}

void checkWalls(const tavrin::ProgramState& state, const tavrin::Catalogue& catalogue, const std::string& size) {
    try {
        const auto items = tavrin::WallComboItems(state, catalogue, size);
        for (const auto& item : items)
            if (item.empty() || item == "-") fail("the wall list holds an empty text or \"-\"");
        if (items.size() > 3 * recordsOfSize(catalogue, size)) fail("the wall list is longer than its records allow");
        // The list from the records read once is the same list.
        if (tavrin::WallComboItems(state, tavrin::CatalogueRead(catalogue).pipes(), size) != items)
            fail("the wall list from the records read once differs");
    } catch (const tavrin::ConvertError&) {
        // A catalogue wall text that is not a number: the list's own message.
    }
}

void checkSizes(const tavrin::ProgramState& state, const std::vector<std::string>& items) {
    std::size_t previous = 0;
    bool first = true;
    for (const auto& item : items) {
        std::size_t slot = 0;
        while (slot < state.SizeOrder.size() && state.SizeOrder[slot] != item) ++slot;
        if (slot == state.SizeOrder.size()) fail("a size item is not a known size");
        if (!first && slot <= previous) fail("size items are out of order or repeated");
        previous = slot, first = false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrin::Catalogue catalogue(tavrin::fuzz::scratchDir());
    tavrin::fuzz::Parts parts(data, size);
    tavrin::fuzz::writeBytes(tavrin::PipeDataFileName, parts.next());
    tavrin::fuzz::writeBytes(tavrin::AlloyDataFileName, parts.next());
    const std::string wallSize(parts.next());

    tavrin::ProgramState state;
    CountingSink messages;
    tavrin::InitSizeOrder(state);
    tavrin::BuildSizeLists(state, catalogue, messages);

    std::vector<std::string> sizes;
    for (const auto* material : {&tavrin::CarbonSteel, &tavrin::StainlessSteel}) {
        const auto items = tavrin::SizeComboItems(state, *material, messages);
        if (!items) fail("a material name gives no size list");
        checkSizes(state, *items);
        for (std::size_t i = 0; i < items->size() && i < 4; ++i) sizes.push_back((*items)[i]);
    }
    const int before = messages.count;
    if (tavrin::SizeComboItems(state, "carbon steel", messages) || messages.count != before + 1 ||
        messages.last != "Error #2.")
        fail("an unknown material does not give \"Error #2.\" alone");

    checkWalls(state, catalogue, wallSize);
    for (const auto& s : sizes) checkWalls(state, catalogue, s);

    const auto grades = tavrin::GradeComboItems(catalogue);
    for (std::size_t i = 1; i < grades.size(); ++i)
        if (grades[i] == grades[i - 1]) fail("the grade list repeats a name");
    return 0;
}
