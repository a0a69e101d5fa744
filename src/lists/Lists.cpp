// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/Lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "runtime/Ascii.h"
#include "runtime/Number.h"

namespace tavrin {

namespace {

// A schedule of stainless-steel pipe: 5S, 10S, 40S or 80S in either letter case. The stored
// field's length byte and first three characters are compared as one word, without branches:
// catalogues mix schedules in no order a branch predictor could follow.
bool isStainlessSchedule(const CountedText<10>& schedule) {
    std::uint32_t word = 0; // length, then the characters, little-endian
    std::memcpy(&word, &schedule, sizeof word);
    constexpr auto pack = [](std::uint32_t length, char a, char b, char c) {
        return length | std::uint32_t(static_cast<unsigned char>(a)) << 8 |
               std::uint32_t(static_cast<unsigned char>(b)) << 16 | std::uint32_t(static_cast<unsigned char>(c)) << 24;
    };
    // "S" | 0x20 is "s", and no other character becomes "s" that way.
    const std::uint32_t two = (word & 0x00FFFFFFu) | 0x00200000u;
    const std::uint32_t three = word | 0x20000000u;
    return (two == pack(2, '5', 's', 0)) | (three == pack(3, '1', '0', 's')) | (three == pack(3, '4', '0', 's')) |
           (three == pack(3, '8', '0', 's'));
}

// The nominal sizes in ascending standard order; slot 1 is the smallest.
constexpr std::array<std::string_view, 44> StandardSizes = {
    "1/8", "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "2 1/2", "3",  "3 1/2", "4",  "5",  "6",
    "8",   "10",  "12",  "14",  "16",  "18", "20",    "22",    "24", "26",    "28", "30",    "32", "34", "36",
    "38",  "40",  "42",  "44",  "46",  "48", "52",    "56",    "60", "64",    "68", "72",    "76", "80"};

// A size list entry holds at most 10 characters.
constexpr std::size_t SizeEntryCapacity = 10;

// The distinct upper-cased sizes of the records of each material, each at its first record of
// that material, in catalogue order. Empty sizes are never taken. Records are looked at in
// place: a size field is upper-cased once for each distinct stored text, so that a pass over a
// large catalogue costs little more than reading it.
class SizeCollector {
public:
    void take(const PipeRecord& record) {
        if (record.Nps.length == 0) return;
        const std::size_t size = sizeIndex(record.Nps);
        const bool stainless = isStainlessSchedule(record.Schedule);
        std::vector<char>& seen = seen_[stainless];
        if (seen[size]) return;
        seen[size] = true;
        lists_[stainless].push_back(sizes_[size]);
    }
    // [0] carbon steel, [1] stainless steel.
    std::array<std::vector<std::string>, 2>& lists() { return lists_; }

private:
    // A stored size field as two words: its length byte and the characters of its text, the
    // bytes past the text zeroed. Read from the record in place, in two loads.
    struct Key {
        std::uint64_t low = 0, high = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const CountedText<10>& field) {
        static_assert(sizeof(CountedText<10>) == 11 && offsetof(PipeRecord, Nps) == 0);
        const std::size_t length = field.view().size(); // at most 10
        const auto* bytes = reinterpret_cast<const unsigned char*>(&field);
        Key key;
        std::memcpy(&key.low, bytes, 8);      // length byte and characters 0..6
        std::memcpy(&key.high, bytes + 8, 3); // characters 7..9
        const std::size_t inLow = length + 1; // bytes of the low word that belong to the text
        if (inLow < 8) key.low &= (std::uint64_t{1} << (8 * inLow)) - 1;
        const std::size_t inHigh = length > 7 ? length - 7 : 0;
        key.high &= inHigh == 0 ? 0 : (std::uint64_t{1} << (8 * inHigh)) - 1;
        return key;
    }

    // The index in sizes_ of the upper-cased size of a stored size text, found in a small
    // open-addressed table of the distinct stored texts.
    std::size_t sizeIndex(const CountedText<10>& field) {
        const Key key = keyOf(field);
        const std::string_view nps = field.view();
        if (slots_.empty()) slots_.resize(256);
        const std::size_t mask = slots_.size() - 1;
        std::size_t at =
            static_cast<std::size_t>((key.low * 0x9E3779B97F4A7C15ULL ^ key.high * 0xC2B2AE3D27D4EB4FULL) >> 40) & mask;
        for (; slots_[at].used; at = (at + 1) & mask)
            if (slots_[at].key == key) return slots_[at].index;

        std::string upper = upperCase(std::string(nps));
        if (upper.size() > SizeEntryCapacity) upper.resize(SizeEntryCapacity);
        std::size_t index = sizes_.size();
        for (std::size_t i = 0; i < sizes_.size(); ++i)
            if (sizes_[i] == upper) index = i;
        if (index == sizes_.size()) {
            sizes_.push_back(std::move(upper));
            seen_[0].push_back(false);
            seen_[1].push_back(false);
        }
        slots_[at] = Slot{key, index, true};
        if (++stored_ * 8 > slots_.size()) grow(); // sparse: few collisions to mispredict
        return index;
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.used) continue;
            std::size_t at = static_cast<std::size_t>(
                                 (slot.key.low * 0x9E3779B97F4A7C15ULL ^ slot.key.high * 0xC2B2AE3D27D4EB4FULL) >> 40) &
                             mask;
            while (slots_[at].used) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    struct Slot {
        Key key;
        std::size_t index = 0;
        bool used = false;
    };
    std::vector<std::string> sizes_;        // the distinct upper-cased sizes
    std::array<std::vector<char>, 2> seen_; // per material, whether a size is listed
    std::vector<Slot> slots_;               // stored text -> index in sizes_
    std::size_t stored_ = 0;
    std::array<std::vector<std::string>, 2> lists_;
};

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

namespace {

void orderSizeLists(ProgramState& state, SizeCollector& collected, MessageSink& messages) {
    std::vector<std::string> carbon = std::move(collected.lists()[0]);
    std::vector<std::string> stainless = std::move(collected.lists()[1]);
    // List 1 is ordered and checked, with its messages, before list 2.
    state.SizeLists[0] = orderSizes(state, carbon, messages);
    state.SizeCounts[0] = static_cast<std::uint32_t>(state.SizeLists[0].size());
    state.SizeLists[1] = orderSizes(state, stainless, messages);
    state.SizeCounts[1] = static_cast<std::uint32_t>(state.SizeLists[1].size());
}

} // namespace

void BuildSizeLists(ProgramState& state, const Catalogue& catalogue, MessageSink& messages) {
    // The lists are emptied before the catalogue is opened; the counts are only written when
    // the lists are ordered, so a failed read leaves them as they were.
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();
    // Both materials' sizes come from one read of the catalogue.
    SizeCollector collected;
    catalogue.scanPipes([&collected](const PipeRecord& record) {
        collected.take(record);
        return true;
    });
    orderSizeLists(state, collected, messages);
}

void BuildSizeLists(ProgramState& state, std::span<const PipeRecord> pipes, MessageSink& messages) {
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();
    SizeCollector collected;
    for (const PipeRecord& record : pipes) collected.take(record);
    orderSizeLists(state, collected, messages);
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

std::optional<std::vector<std::string>> buildSizeComboItems(ProgramState& state, const Catalogue& catalogue,
                                                            const std::string& material, MessageSink& messages) {
    InitSizeOrder(state);
    BuildSizeLists(state, catalogue, messages);
    return SizeComboItems(state, material, messages);
}

std::optional<std::vector<std::string>> buildSizeComboItems(ProgramState& state, std::span<const PipeRecord> pipes,
                                                            const std::string& material, MessageSink& messages) {
    InitSizeOrder(state);
    BuildSizeLists(state, pipes, messages);
    return SizeComboItems(state, material, messages);
}

namespace {

// The wall list of one size from its records, handed to `forEach` as a function of the record
// visitor: identifications, then schedules, then the other texts ascending by value.
template <class ForEachRecord>
std::vector<std::string> wallItems(char separator, const std::string& sizeText, ForEachRecord&& forEach) {
    // Every designation found goes to its key's bucket, in collection order; a text matching no
    // key is left over for the thickness ordering.
    std::array<std::vector<std::string>, DesignationKeys.size()> buckets;
    std::vector<std::string> leftovers;

    auto take = [&](std::string_view text) {
        for (std::size_t k = 0; k < DesignationKeys.size(); ++k) {
            if (equalsUpperCased(text, DesignationKeys[k])) {
                buckets[k].push_back(k < IdentificationKeys ? std::string(DesignationKeys[k])
                                                            : "SCH " + std::string(DesignationKeys[k]));
                return;
            }
        }
        if (!text.empty() && text != "-") leftovers.emplace_back(text);
    };

    forEach([&](const PipeRecord& record) {
        if (record.Nps.view() == sizeText) {
            take(record.Schedule.view());
            take(record.Identification.view());
            take(record.WallThickness.view());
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
            keyed.emplace_back(dataFileTextToFloat(leftovers[i], separator), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : keyed) items.push_back(std::move(leftovers[entry.second]));
    } else {
        for (auto& text : leftovers) items.push_back(std::move(text));
    }
    return items;
}

} // namespace

std::vector<std::string> WallComboItems(const ProgramState& state, const Catalogue& catalogue,
                                        const std::string& sizeText) {
    return wallItems(state.decimalSeparator, sizeText, [&](auto&& visit) { catalogue.scanPipes(visit); });
}

std::vector<std::string> WallComboItems(const ProgramState& state, std::span<const PipeRecord> pipes,
                                        const std::string& sizeText) {
    return wallItems(state.decimalSeparator, sizeText, [&](auto&& visit) {
        for (const PipeRecord& record : pipes) visit(record);
    });
}

void GradeComboItems(const Catalogue& catalogue, const std::function<void(const std::string&)>& append) {
    std::string previous;
    catalogue.scanAlloys([&](const AlloyRecord& record) {
        const std::string_view name = record.GradeName.view();
        if (name != previous) {
            previous = name;
            append(previous);
        }
        return true;
    });
}

std::vector<std::string> GradeComboItems(const Catalogue& catalogue) {
    std::vector<std::string> items;
    GradeComboItems(catalogue, [&](const std::string& item) { items.push_back(item); });
    return items;
}

} // namespace tavrin
