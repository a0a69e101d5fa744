// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/PipeLookup.h"

#include <algorithm>
#include <functional>

#include "runtime/Ascii.h"

namespace tavrin {

namespace {

constexpr std::string_view SchedulePrefix = "SCH ";

// A field upper-cased into `out` (room for 10 characters), as a view of it. The loop's bound is
// the capacity itself, which GCC's overflow warning can see at -O3 (through the view's length
// it cannot).
std::string_view upperCasedField(const CountedText<10>& field, char* out) {
    const std::string_view text = field.view();
    std::size_t n = 0;
    for (; n < CountedText<10>::Capacity && n < text.size(); ++n) out[n] = upperCase(text[n]);
    return {out, n};
}

} // namespace

PipeQuery::PipeQuery(std::string_view sizeText, std::string_view wallText)
    : size_(upperCase(std::string(sizeText))), wall_(upperCase(std::string(wallText))) {
    namesSchedule_ = std::string_view(wall_).substr(0, SchedulePrefix.size()) == SchedulePrefix;
}

// The fields are compared in place, building no strings. The comparisons have no effects, so
// the wall is only compared on a record of the size.
bool PipeQuery::matches(const PipeRecord& record) const {
    return equalsUpperCased(record.Nps.view(), size_) &&
           (equalsUpperCased(record.Identification.view(), wall_) ||
            (namesSchedule_ &&
             equalsUpperCased(record.Schedule.view(), std::string_view(wall_).substr(SchedulePrefix.size()))) ||
            equalsUpperCased(record.WallThickness.view(), wall_));
}

std::optional<std::size_t> firstMatch(std::span<const PipeRecord> pipes, const PipeQuery& query) {
    for (std::size_t i = 0; i < pipes.size(); ++i)
        if (query.matches(pipes[i])) return i;
    return std::nullopt;
}

PipeIndex::WallTable::WallTable(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots_.resize(capacity);
}

std::size_t PipeIndex::WallTable::slotOf(std::string_view wall) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = std::hash<std::string_view>()(wall) & mask;
    for (; slots_[at].position != Empty; at = (at + 1) & mask)
        if (std::string_view(slots_[at].text, slots_[at].length) == wall) break;
    return at;
}

void PipeIndex::WallTable::insertFirst(std::string_view wall, std::uint32_t position) {
    Slot& slot = slots_[slotOf(wall)];
    if (slot.position != Empty) return;
    slot.position = position;
    slot.length = static_cast<std::uint8_t>(wall.size());
    std::copy(wall.begin(), wall.end(), slot.text);
    if (++used_ * 2 > slots_.size()) grow(); // at most half full: short probes
}

void PipeIndex::WallTable::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.position != Empty) slots_[slotOf(std::string_view(slot.text, slot.length))] = slot;
}

std::optional<std::uint32_t> PipeIndex::WallTable::find(std::string_view wall) const {
    if (wall.size() >= sizeof Slot::text) return std::nullopt; // longer than any wall a record gives
    const Slot& slot = slots_[slotOf(wall)];
    if (slot.position == Empty) return std::nullopt;
    return slot.position;
}

PipeIndex::PipeIndex(std::span<const PipeRecord> pipes) : pipes_(pipes) {
    char size[10];
    for (std::size_t i = 0; i < pipes.size(); ++i)
        sizes_[std::string(upperCasedField(pipes[i].Nps, size))].positions.push_back(static_cast<std::uint32_t>(i));
}

std::optional<std::size_t> PipeIndex::firstMatch(const PipeQuery& query) {
    const auto size = sizes_.find(query.size());
    if (size == sizes_.end()) return std::nullopt;
    Size& ofSize = size->second;
    if (!ofSize.firstByWall) {
        // Most records of a size differ in their wall thickness alone.
        auto& firstByWall = ofSize.firstByWall.emplace(ofSize.positions.size());
        char identification[10], thickness[10];
        char schedule[SchedulePrefix.size() + 10];
        std::copy(SchedulePrefix.begin(), SchedulePrefix.end(), schedule);
        for (const std::uint32_t position : ofSize.positions) {
            const PipeRecord& record = pipes_[position];
            const std::string_view walls[] = {
                upperCasedField(record.Identification, identification),
                {schedule,
                 SchedulePrefix.size() + upperCasedField(record.Schedule, schedule + SchedulePrefix.size()).size()},
                upperCasedField(record.WallThickness, thickness)};
            // A wall text already there keeps its record: an earlier record wins.
            for (const std::string_view wall : walls) firstByWall.insertFirst(wall, position);
        }
    }
    return ofSize.firstByWall->find(query.wall());
}

const std::vector<std::uint32_t>& PipeIndex::ofSize(const std::string& upperSize) const {
    static const std::vector<std::uint32_t> none;
    const auto found = sizes_.find(upperSize);
    return found == sizes_.end() ? none : found->second.positions;
}

} // namespace tavrin
