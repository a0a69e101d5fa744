// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/Lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/RecordScan.h"
#include "runtime/Ascii.h"
#include "runtime/Number.h"

namespace tavrin {

namespace {

// The nominal sizes in ascending standard order; slot 1 is the smallest.
constexpr std::array<std::string_view, 44> StandardSizes = {
    "1/8", "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "2 1/2", "3",  "3 1/2", "4",  "5",  "6",
    "8",   "10",  "12",  "14",  "16",  "18", "20",    "22",    "24", "26",    "28", "30",    "32", "34", "36",
    "38",  "40",  "42",  "44",  "46",  "48", "52",    "56",    "60", "64",    "68", "72",    "76", "80"};

// A size list entry holds at most 10 characters.
constexpr std::size_t SizeEntryCapacity = 10;

bool isStainlessSchedule(const std::string& upperSchedule) {
    return upperSchedule == "5S" || upperSchedule == "10S" || upperSchedule == "40S" || upperSchedule == "80S";
}

// One pass over the catalogue: the distinct upper-cased sizes of the records of one material,
// each at its first record of that material, in catalogue order. Empty sizes are never taken.
std::vector<std::string> collectSizes(ProgramState& state, bool stainless) {
    std::vector<std::string> sizes;
    std::unordered_set<std::string> seen;
    scanRecords(PipeDataFileName, state.pipeBuffer, [&] {
        std::string size = upperCase(state.pipeBuffer.Nps.text());
        if (!size.empty() && isStainlessSchedule(upperCase(state.pipeBuffer.Schedule.text())) == stainless &&
            seen.insert(size).second) {
            if (size.size() > SizeEntryCapacity) size.resize(SizeEntryCapacity);
            sizes.push_back(std::move(size));
        }
        return true;
    });
    return sizes;
}

// Puts the collected sizes of one material into size-table order and reports, in collection
// order, every size the table lacks. Returns the ordered list.
std::vector<std::string> orderSizes(const ProgramState& state, const std::vector<std::string>& collected,
                                    MessageSink& messages) {
    // Rank of each size text: its first non-empty slot.
    std::unordered_map<std::string_view, std::size_t> rank;
    for (std::size_t slot = 0; slot < state.SizeOrder.size(); ++slot) {
        const std::string& text = state.SizeOrder[slot];
        if (!text.empty()) rank.emplace(text, slot);
    }

    std::vector<std::pair<std::size_t, const std::string*>> known;
    std::vector<const std::string*> unknown;
    for (const std::string& size : collected) {
        auto it = rank.find(size);
        if (it != rank.end())
            known.emplace_back(it->second, &size);
        else
            unknown.push_back(&size);
    }
    // Collected sizes are distinct, so no two share a slot.
    std::sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::string> ordered;
    ordered.reserve(known.size());
    for (const auto& entry : known) ordered.push_back(*entry.second);
    for (const std::string* size : unknown) messages.showMessage("Error #1." + *size);
    return ordered;
}

// The wall designation keys in the order they are listed. The first three are identifications
// (listed as they are), the rest schedules (listed with the "SCH " prefix).
constexpr std::array<std::string_view, 18> DesignationKeys = {
    "STD", "XS", "XXS", "5", "5S", "10", "10S", "20", "30", "40", "40S", "60", "80", "80S", "100", "120", "140", "160"};
constexpr std::size_t IdentificationKeys = 3;

} // namespace

void InitSizeOrder(ProgramState& state) {
    state.SizeOrder.fill(std::string());
    for (std::size_t i = 0; i < StandardSizes.size(); ++i) state.SizeOrder[i] = std::string(StandardSizes[i]);
}

std::optional<std::size_t> sizeOrderRank(const std::string& size) {
    const auto found = std::find(StandardSizes.begin(), StandardSizes.end(), std::string_view(size));
    if (found == StandardSizes.end()) return std::nullopt;
    return static_cast<std::size_t>(found - StandardSizes.begin());
}

void BuildSizeLists(ProgramState& state, MessageSink& messages) {
    // The lists are emptied before the catalogue is opened; the counts are only written when
    // the lists are ordered, so a failed read leaves them as they were.
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();

    state.SizeLists[0] = collectSizes(state, false);
    state.SizeLists[1] = collectSizes(state, true);

    std::vector<std::string> carbon = std::move(state.SizeLists[0]);
    std::vector<std::string> stainless = std::move(state.SizeLists[1]);
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();

    // List 1 is ordered and checked, with its messages, before list 2.
    state.SizeLists[0] = orderSizes(state, carbon, messages);
    state.SizeCounts[0] = static_cast<std::uint32_t>(state.SizeLists[0].size());
    state.SizeLists[1] = orderSizes(state, stainless, messages);
    state.SizeCounts[1] = static_cast<std::uint32_t>(state.SizeLists[1].size());
}

std::optional<std::vector<std::string>> SizeComboItems(const ProgramState& state, const std::string& material,
                                                       MessageSink& messages) {
    std::size_t list;
    if (material == CarbonSteel) {
        list = 0;
    } else if (material == StainlessSteel) {
        list = 1;
    } else {
        messages.showMessage("Error #2.");
        return std::nullopt;
    }
    // Entries past the end of a list are empty texts (a failed build can leave a count that
    // is larger than its emptied list).
    const std::vector<std::string>& entries = state.SizeLists[list];
    std::vector<std::string> items;
    items.reserve(state.SizeCounts[list]);
    for (std::size_t i = 0; i < state.SizeCounts[list]; ++i)
        items.push_back(i < entries.size() ? entries[i] : std::string());
    return items;
}

std::optional<std::vector<std::string>> buildSizeComboItems(ProgramState& state, const std::string& material,
                                                            MessageSink& messages) {
    InitSizeOrder(state);
    BuildSizeLists(state, messages);
    return SizeComboItems(state, material, messages);
}

std::vector<std::string> WallComboItems(ProgramState& state, const std::string& sizeText) {
    // Every designation found goes to its key's bucket, in collection order; a text matching no
    // key is left over for the thickness ordering.
    std::array<std::vector<std::string>, DesignationKeys.size()> buckets;
    std::vector<std::string> leftovers;

    auto take = [&](const std::string& text) {
        std::string upper = upperCase(text);
        for (std::size_t k = 0; k < DesignationKeys.size(); ++k) {
            if (upper == DesignationKeys[k]) {
                buckets[k].push_back(k < IdentificationKeys ? std::move(upper) : "SCH " + upper);
                return;
            }
        }
        if (!text.empty() && text != "-") leftovers.push_back(text);
    };

    scanRecords(PipeDataFileName, state.pipeBuffer, [&] {
        const PipeRecord& record = state.pipeBuffer;
        if (record.Nps.text() == sizeText) {
            take(record.Schedule.text());
            take(record.Identification.text());
            take(record.WallThickness.text());
        }
        return true;
    });

    std::vector<std::string> items;
    for (auto& bucket : buckets)
        for (auto& text : bucket) items.push_back(std::move(text));

    // The wall thicknesses ascending by value, equal values in collection order. A single
    // leftover is never compared, so it is listed as it is, number or not; with two or more,
    // each is converted, in collection order, and the first that is no number fails the list.
    if (leftovers.size() >= 2) {
        std::vector<std::pair<long double, std::size_t>> keyed;
        keyed.reserve(leftovers.size());
        for (std::size_t i = 0; i < leftovers.size(); ++i)
            keyed.emplace_back(dataFileTextToFloat(leftovers[i], state.decimalSeparator), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : keyed) items.push_back(std::move(leftovers[entry.second]));
    } else {
        for (auto& text : leftovers) items.push_back(std::move(text));
    }
    return items;
}

void GradeComboItems(ProgramState& state, const std::function<void(const std::string&)>& append) {
    std::string previous;
    scanRecords(AlloyDataFileName, state.alloyBuffer, [&] {
        const std::string_view name = state.alloyBuffer.GradeName.view();
        if (name != previous) {
            previous = name;
            append(previous);
        }
        return true;
    });
}

std::vector<std::string> GradeComboItems(ProgramState& state) {
    std::vector<std::string> items;
    GradeComboItems(state, [&](const std::string& item) { items.push_back(item); });
    return items;
}

} // namespace tavrin
