// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/Lists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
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

// An allocator whose resize() leaves new elements of a trivial type unset, for buffers whose
// elements are always written before they are read: zeroing them first cost as much again.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using Buffer = std::vector<T, UninitialisedAllocator<T>>;

// The distinct upper-cased sizes of the records of each material, each at its first record of
// that material, in catalogue order. Empty sizes are never taken. The sizes are kept once each,
// in the order first seen, as a size field's bytes; an open-addressed table of their positions
// finds a record's size in one probe. The order table's texts are entered before the records,
// so that the probe also tells a size's rank.
//
// Records are taken into a buffer and entered Chunk at a time, by a loop that holds the table and
// the lists in registers and asks for each record's table slot Lead records before it reaches it.
// bench_lists, 150 000 records, against a bare scan of the same catalogue timed in turn with it:
// 1.7 to 1.8 times for a catalogue of the 44 sizes; 2.4 to 2.5 times for one of 150 000 distinct
// sizes, idle or with the other core copying 64 MB buffers (entered one record at a time, with the
// collector's fields read from memory for each: 2.7 to 2.85 idle, 3.0 with the copying). About 0.4
// of the distinct sizes' ratio is the table's 2 MB read at random: the same loop reading its slots
// in order instead (a test, not a lookup) took 0.4 less. Tried without gain: a table up to three
// quarters full (1 MB), with linear probes or 16 slots compared at once, the table on huge pages, a
// lead of 8, 24 or 32 records, chunks of 128 or 512, 12-byte keys, a write-prefetch, keys written
// past the caches.
class SizeCollector {
    // A size as a stored size field holds it: its length byte, the characters of its text (at
    // most 10), the bytes past the text zeroed.
    struct Key {
        std::uint64_t low, high; // bytes 0..7 and 8..15, little-endian
        bool operator==(const Key&) const = default;
    };
    // The materials a size is listed under: bit 0 carbon steel, bit 1 stainless steel. Not a
    // character type, so that storing one does not make the compiler read every pointer again.
    enum class Listed : std::uint8_t {};
    // A record taken and not yet entered.
    struct Taken {
        Key key;
        bool stainless;
    };
    // Where a key is looked for: its home slot, and the tag its slot holds above the position.
    struct Place {
        std::uint32_t home, tag;
    };
    // The table and the keys as a loop that enters sizes sees them: locals, which the compiler
    // keeps in registers.
    struct Entering {
        std::uint32_t* table;
        std::uint32_t mask; // slots - 1, which is also the mask of a slot's position
        Key* keys;          // room for every key the loop may add
        std::uint32_t known;
        // The position of `key` in keys; a new key is added there, and `added` set. The table is
        // never full, so the probe ends.
        std::uint32_t sizeOf(const Key& key, Place place, bool& added) {
            for (std::uint32_t at = place.home;; at = (at + 1) & mask) {
                const std::uint32_t slot = table[at];
                if (slot == 0) {
                    table[at] = place.tag | (known + 1);
                    keys[known] = key;
                    added = true;
                    return known++;
                }
                const std::uint32_t size = (slot & mask) - 1;
                if ((slot & ~mask) == place.tag && keys[size] == key) {
                    added = false;
                    return size;
                }
            }
        }
    };

public:
    explicit SizeCollector(const ProgramState& state) {
        makeTable(std::bit_ceil(state.SizeOrder.size() * 2));
        keys_.resize(state.SizeOrder.size());
        Entering entering = enteringFrom(0);
        for (std::size_t slot = 0; slot < state.SizeOrder.size(); ++slot) {
            const std::string& text = state.SizeOrder[slot];
            // A text longer than a size field never matches one; the first slot of a text wins.
            if (text.empty() || text.size() > MaxLength) continue;
            const Key key = keyOf(text);
            bool added;
            entering.sizeOf(key, placeOf(key), added);
            if (added) ranks_.push_back(slot);
        }
        keys_.resize(entering.known);
        listed_.assign(entering.known, Listed{});
    }

    // Keeps a record's size and material; they are entered when Chunk records are kept, or at
    // finish().
    void take(const PipeRecord& record) {
        if (record.Nps.view().empty()) return;
        Taken& next = taken_[takenCount_];
        next.key = keyOf(record.Nps);
        next.stainless = isStainlessSchedule(record.Schedule);
        if (++takenCount_ == Chunk) enterTaken();
    }
    // Room for the sizes of `records` records at once, in the table, the keys and the lists,
    // since growing them as sizes come costs as much again as entering them (bench_lists, 150 000
    // distinct sizes: the keys and lists alone took 4.8 ms grown, 4.2 ms made once); at most for
    // MostExpected, since a catalogue's sizes are mostly few.
    void expect(std::uint64_t records) {
        const std::size_t sizes =
            keys_.size() + static_cast<std::size_t>(std::min<std::uint64_t>(records, MostExpected));
        if (!roomFor(sizes)) makeTable(std::bit_ceil(sizes * 2));
        keys_.reserve(sizes);
        listed_.reserve(sizes);
        for (auto& order : order_) order.reserve(sizes - keys_.size());
    }
    // Enters the records still taken; the lists are complete after it.
    void finish() { enterTaken(); }
    // The sizes of a material ([0] carbon steel, [1] stainless steel) in collection order, once
    // finished.
    const Buffer<std::uint32_t>& order(bool stainless) const { return order_[stainless]; }
    // The text of a size, valid while the collector lives. A key's bytes are those of a size
    // field: the length, then the characters.
    std::string_view text(std::uint32_t size) const {
        const auto* bytes = reinterpret_cast<const char*>(&keys_[size]);
        return {bytes + 1, static_cast<unsigned char>(bytes[0])};
    }
    // The slot of the order table that holds the size's text, if any.
    std::optional<std::size_t> rank(std::uint32_t size) const {
        if (size < ranks_.size()) return ranks_[size];
        return std::nullopt;
    }

private:
    static constexpr std::size_t MaxLength = 10;
    static constexpr std::uint64_t MostExpected = 1u << 18;
    static constexpr std::size_t Chunk = 256, Lead = 16;

    static Key keyOf(std::string_view text) {
        unsigned char bytes[16] = {};
        bytes[0] = static_cast<unsigned char>(text.size());
        std::memcpy(bytes + 1, text.data(), text.size());
        Key key;
        std::memcpy(&key.low, bytes, 8);
        std::memcpy(&key.high, bytes + 8, 8);
        return key;
    }
    // A record's size field upper-cased, read from the record in two loads.
    static Key keyOf(const CountedText<10>& field) {
        static_assert(sizeof(CountedText<10>) == 11 && offsetof(PipeRecord, Nps) == 0);
        const std::size_t length = field.view().size(); // at most 10
        const auto* bytes = reinterpret_cast<const unsigned char*>(&field);
        std::uint64_t low, high;
        std::memcpy(&low, bytes, 8);      // length byte and characters 0..6
        std::memcpy(&high, bytes + 3, 8); // characters 2..9, of which 7..9 are kept
        high >>= 40;
        low = (low & ~std::uint64_t{0xFF}) | length;
        const std::size_t inLow = length + 1; // bytes of the low word that belong to the text
        if (inLow < 8) low &= (std::uint64_t{1} << (8 * inLow)) - 1;
        const std::size_t inHigh = length > 7 ? length - 7 : 0;
        high &= inHigh == 0 ? 0 : (std::uint64_t{1} << (8 * inHigh)) - 1;
        // The length byte, at most 10, is no letter.
        return Key{upperCaseBytes(low), upperCaseBytes(high)};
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
    // The top 32 bits of a product, which depend on every bit of the key: their top bits are a
    // key's home in the table, and the bits below those its tag there.
    static std::uint32_t hashOf(const Key& key) {
        return static_cast<std::uint32_t>(((key.low ^ key.high * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL) >> 32);
    }
    // A slot of a table of 2^bits_ slots: the key's position in keys_ plus one in the low bits_
    // bits (zero: empty), the hash's bits below its home above them. A table at most half full
    // holds fewer than 2^bits_ keys, so the position always fits. A probe compares tags first and
    // reads keys_ only when they agree; four bytes a slot keep the table of 150 000 sizes at 2 MB.
    Place placeOf(const Key& key) const {
        const std::uint64_t hash = hashOf(key);
        return {static_cast<std::uint32_t>(hash >> (32 - bits_)), static_cast<std::uint32_t>(hash << bits_)};
    }
    bool roomFor(std::size_t sizes) const { return sizes * 2 <= table_.size(); }
    Entering enteringFrom(std::uint32_t known) {
        return {table_.data(), static_cast<std::uint32_t>(table_.size() - 1), keys_.data(), known};
    }

    // Enters the records taken: each size is found in the table, or added when new, and listed
    // under the record's material the first time.
    void enterTaken() {
        const std::size_t count = takenCount_;
        takenCount_ = 0;
        const std::size_t known = keys_.size();
        if (!roomFor(known + count)) makeTable(std::bit_ceil((known + count) * 4)); // fewer moves of every key
        // Every record's place first, and the first Lead slots asked for.
        std::array<Place, Chunk> places;
        for (std::size_t i = 0; i < count; ++i) {
            places[i] = placeOf(taken_[i].key);
            if (i < Lead) __builtin_prefetch(&table_[places[i].home], 1);
        }
        keys_.resize(known + count); // room for a new size in each record
        listed_.resize(known + count);
        std::array<std::size_t, 2> listedCount = {order_[0].size(), order_[1].size()};
        order_[0].resize(listedCount[0] + count);
        order_[1].resize(listedCount[1] + count);
        const std::array<std::uint32_t*, 2> orders = {order_[0].data(), order_[1].data()};
        Listed* const listed = listed_.data();
        Entering entering = enteringFrom(static_cast<std::uint32_t>(known));
        for (std::size_t i = 0; i < count; ++i) {
            if (i + Lead < count) __builtin_prefetch(&entering.table[places[i + Lead].home], 1);
            const bool stainless = taken_[i].stainless;
            const auto material = static_cast<std::uint8_t>(stainless + 1);
            bool added;
            const std::uint32_t size = entering.sizeOf(taken_[i].key, places[i], added);
            const auto flags = added ? std::uint8_t{0} : static_cast<std::uint8_t>(listed[size]);
            if (flags & material) continue;
            listed[size] = Listed(flags | material);
            orders[stainless][listedCount[stainless]++] = size;
        }
        keys_.resize(entering.known);
        listed_.resize(entering.known);
        order_[0].resize(listedCount[0]);
        order_[1].resize(listedCount[1]);
    }
    // A table of `slots` slots, the keys entered again from their hashes.
    void makeTable(std::size_t slots) {
        table_.assign(std::max<std::size_t>(slots, 64), 0);
        bits_ = static_cast<unsigned>(std::countr_zero(table_.size()));
        const std::size_t mask = table_.size() - 1;
        for (std::size_t size = 0; size < keys_.size(); ++size) {
            const Place place = placeOf(keys_[size]);
            std::size_t at = place.home;
            while (table_[at] != 0) at = (at + 1) & mask;
            table_[at] = place.tag | static_cast<std::uint32_t>(size + 1);
        }
    }

    Buffer<Key> keys_;
    Buffer<Listed> listed_; // of each size
    std::vector<std::uint32_t> table_;
    unsigned bits_ = 0;              // the table holds 2^bits_ slots
    std::vector<std::size_t> ranks_; // of the order table's texts, the first sizes of keys_
    std::array<Taken, Chunk> taken_;
    std::size_t takenCount_ = 0;
    std::array<Buffer<std::uint32_t>, 2> order_;
};

// The collected sizes of one material in size-table order; every size the table lacks is
// reported, in collection order.
std::vector<std::string> orderSizes(const SizeCollector& collected, bool stainless, MessageSink& messages) {
    std::vector<std::pair<std::size_t, std::uint32_t>> known; // rank, size
    std::string message = "Error #1.";
    const std::size_t prefix = message.size();
    for (const std::uint32_t size : collected.order(stainless)) {
        if (const auto rank = collected.rank(size)) {
            known.emplace_back(*rank, size);
        } else {
            message.replace(prefix, std::string::npos, collected.text(size));
            messages.showMessage(message);
        }
    }
    // Collected sizes are distinct, so no two share a slot.
    std::sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ordered;
    ordered.reserve(known.size());
    for (const auto& entry : known) ordered.emplace_back(collected.text(entry.second));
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

// The lists from the records taken, once the last of them are entered.
void orderSizeLists(ProgramState& state, SizeCollector& collected, MessageSink& messages) {
    collected.finish();
    // List 1 is ordered and checked, with its messages, before list 2.
    state.SizeLists[0] = orderSizes(collected, false, messages);
    state.SizeCounts[0] = static_cast<std::uint32_t>(state.SizeLists[0].size());
    state.SizeLists[1] = orderSizes(collected, true, messages);
    state.SizeCounts[1] = static_cast<std::uint32_t>(state.SizeLists[1].size());
}

} // namespace

void BuildSizeLists(ProgramState& state, const Catalogue& catalogue, MessageSink& messages) {
    // The lists are emptied before the catalogue is opened; the counts are only written when
    // the lists are ordered, so a failed read leaves them as they were.
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();
    // Both materials' sizes come from one read of the catalogue.
    SizeCollector collected(state);
    catalogue.scanPipes([&collected](std::uint64_t records) { collected.expect(records); },
                        [&collected](const PipeRecord& record) {
                            collected.take(record);
                            return true;
                        });
    orderSizeLists(state, collected, messages);
}

void BuildSizeLists(ProgramState& state, std::span<const PipeRecord> pipes, MessageSink& messages) {
    state.SizeLists[0].clear();
    state.SizeLists[1].clear();
    SizeCollector collected(state);
    collected.expect(pipes.size());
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
