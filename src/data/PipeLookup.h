// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pipe lookup of a calculation: the first record, in file order, whose size upper-cased
// equals the size entry upper-cased and whose identification, "SCH " followed by its schedule,
// or wall thickness, upper-cased, equals the wall entry upper-cased (ASCII letters only,
// nothing trimmed). Two ways to the same record: one scan for an operation that looks up one
// pipe, and an index for one that looks up many (a table, a batch).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DataType.h"

namespace tavrin {

// A size entry and a wall entry as the lookup compares them: upper-cased once.
class PipeQuery {
public:
    PipeQuery(std::string_view sizeText, std::string_view wallText);
    const std::string& size() const { return size_; }
    const std::string& wall() const { return wall_; }
    bool matches(const PipeRecord& record) const;

private:
    std::string size_;
    std::string wall_;
    bool namesSchedule_ = false; // the wall entry starts with "SCH "
};

// The position of the first record of `pipes` that `query` matches, by one scan that stops there.
std::optional<std::size_t> firstMatch(std::span<const PipeRecord> pipes, const PipeQuery& query);

// The records of one catalogue read by what a lookup can match: for each upper-cased size, the
// positions of its records in file order (one pass when the index is made) and, made at the
// size's first lookup from those records alone, a table from each wall text that one of them
// answers to (its identification, "SCH " + schedule, wall thickness, each upper-cased) to the
// first such record. A lookup costs two hashes of short texts whatever the catalogue's size,
// so a table or a batch grows linearly with it. A table looks up the walls of one size one
// after the other, so it works in that size's table while it is in the cache: bench_table's
// table of 100 times the sample's records with the wall tables made for all sizes at once, in
// file order, took 208 ms against 19.5 ms for 10 times (10.7, the target 11), made per size
// 160 ms against 19.4 ms (8.2).
class PipeIndex {
public:
    // `pipes` must outlive the index.
    explicit PipeIndex(std::span<const PipeRecord> pipes);
    // The same record as firstMatch over the records the index was made from.
    std::optional<std::size_t> firstMatch(const PipeQuery& query);
    // The positions of the records whose upper-cased size is `upperSize`, in file order.
    const std::vector<std::uint32_t>& ofSize(const std::string& upperSize) const;

private:
    // An open-addressed table from a wall text (at most 14 bytes) to a record position, the
    // text kept in its slot: a lookup mostly reads one slot, where std::unordered_map reads a
    // bucket and two nodes, each a cache miss once a size has many walls. bench_table, one size
    // of 150 000 walls: looking up every wall took 182 to 193 ms with std::unordered_map, 121
    // ms with this table, and the table of that size went from 3.7 to 4.0 times the bare scan
    // of its rows (the target 3) to 2.1 to 2.3 times.
    class WallTable {
    public:
        explicit WallTable(std::size_t expected);
        void insertFirst(std::string_view wall, std::uint32_t position); // a text already there keeps its own
        std::optional<std::uint32_t> find(std::string_view wall) const;

    private:
        static constexpr std::uint32_t Empty = ~std::uint32_t{0};
        struct Slot {
            std::uint32_t position = Empty;
            std::uint8_t length = 0;
            char text[15] = {};
        };
        std::size_t slotOf(std::string_view wall) const;
        void grow();
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
    };

    struct Size {
        std::vector<std::uint32_t> positions;
        std::optional<WallTable> firstByWall;
    };
    std::span<const PipeRecord> pipes_;
    std::unordered_map<std::string, Size> sizes_;
};

} // namespace tavrin
