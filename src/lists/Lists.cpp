// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/Lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "runtime/Ascii.h"
#include "runtime/Number.h"

namespace tavrin {

namespace {

// A schedule of stainless-steel pipe: 5S, 10S, 40S or 80S in either letter case. The stored
// field's length byte and first three characters are compared as one word, without branches:
// catalogues mix schedules in no order a branch predictor could follow. bench_lists, 150 000
// records: the size lists took 2.1 to 2.3 times a bare scan with this test, 3.8 to 4.4 times
// (the target 3) comparing the text with each of the four.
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
    // The four comparisons as integers, or-ed without a branch.
    return (int{two == pack(2, '5', 's', 0)} | int{three == pack(3, '1', '0', 's')} |
            int{three == pack(3, '4', '0', 's')} | int{three == pack(3, '8', '0', 's')}) != 0;
}

// The nominal sizes in ascending standard order; slot 1 is the smallest.
constexpr std::array<std::string_view, 44> StandardSizes = {
    "1/8", "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "2 1/2", "3",  "3 1/2", "4",  "5",  "6",
    "8",   "10",  "12",  "14",  "16",  "18", "20",    "22",    "24", "26",    "28", "30",    "32", "34", "36",
    "38",  "40",  "42",  "44",  "46",  "48", "52",    "56",    "60", "64",    "68", "72",    "76", "80"};

// The distinct upper-cased sizes of the records of each material, each at its first record of
// that material, in catalogue order. Empty sizes are never taken. Each record costs one probe of
// an open-addressed table of the distinct upper-cased sizes, held as two words each and
// upper-cased eight bytes at a time, which also keeps whether a size is listed for each
// material. bench_lists, 150 000 records: with std::unordered_map from the upper-cased text the
// lists took 4.95 times a bare scan of a catalogue of the 44 sizes (the target 3) and 55 times
// one of 150 000 distinct sizes; with this table 1.85 and 13.3 times.
class SizeCollector {
public:
    void take(const PipeRecord& record) {
        if (record.Nps.view().empty()) return;
        const bool stainless = isStainlessSchedule(record.Schedule);
        Slot& slot = slotOf(keyOf(record.Nps));
        const auto material = static_cast<std::uint8_t>(1u << stainless);
        if (slot.listed & material) return;
        slot.listed |= material;
        char text[16];
        std::memcpy(text, &slot.key.low, 8);
        std::memcpy(text + 8, &slot.key.high, 8);
        lists_[stainless].emplace_back(text + 1, static_cast<unsigned char>(text[0]));
    }
    // [0] carbon steel, [1] stainless steel.
    std::array<std::vector<std::string>, 2>& lists() { return lists_; }

private:
    // A stored size field upper-cased, as two words: its length byte and the characters of its
    // text (at most 10), the bytes past the text zeroed. Read from the record in two loads.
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
        key.low = (key.low & ~std::uint64_t{0xFF}) | length;
        const std::size_t inLow = length + 1; // bytes of the low word that belong to the text
        if (inLow < 8) key.low &= (std::uint64_t{1} << (8 * inLow)) - 1;
        const std::size_t inHigh = length > 7 ? length - 7 : 0;
        key.high &= inHigh == 0 ? 0 : (std::uint64_t{1} << (8 * inHigh)) - 1;
        key.low = upperCaseBytes(key.low); // the length byte, at most 10, is no letter
        key.high = upperCaseBytes(key.high);
        return key;
    }
    // Each byte of `word` from a to z made A to Z, the others left, all eight at once.
    static std::uint64_t upperCaseBytes(std::uint64_t word) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        const std::uint64_t low7 = word & ~highs;
        const std::uint64_t fromA = low7 + (0x80 - 'a') * ones;     // high bit: the byte is 'a' or more
        const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * ones; // high bit: more than 'z'
        const std::uint64_t lower = fromA & ~pastZ & ~word & highs;
        return word ^ (lower >> 2); // 0x80 >> 2 is the case bit 0x20
    }
    static std::size_t hashOf(const Key& key) {
        // The high half of a product depends on every bit of the text.
        return static_cast<std::size_t>(((key.low ^ key.high * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL) >> 32);
    }

    // `listed` has bit 0 for carbon steel, bit 1 for stainless.
    struct Slot {
        Key key;
        std::uint8_t used = 0;
        std::uint8_t listed = 0;
    };

    // The slot of a size, taken when new.
    Slot& slotOf(const Key& key) {
        if ((used_ + 1) * 2 > slots_.size()) grow(); // at most half full: short probes
        Slot& slot = probe(key);
        if (!slot.used) {
            slot.key = key;
            slot.used = 1;
            ++used_;
        }
        return slot;
    }
    Slot& probe(const Key& key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hashOf(key) & mask;
        while (slots_[at].used && !(slots_[at].key == key)) at = (at + 1) & mask;
        return slots_[at];
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.used) probe(slot.key) = slot;
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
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
    std::string message;
    for (const std::string* size : unknown) messages.showMessage(message.assign("Error #1.").append(*size));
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
