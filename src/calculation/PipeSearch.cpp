// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/PipeSearch.h"

#include <string_view>

#include "runtime/Ascii.h"

namespace tavrin {

namespace {

// The match of one record against a size and a wall entry, both upper-cased once.
class PipeMatch {
public:
    PipeMatch(const std::string& sizeText, const std::string& wallText)
        : size_(upperCase(sizeText)), wall_(upperCase(wallText)) {
        // A schedule matches when the wall entry is "SCH " followed by it.
        namesSchedule_ = std::string_view(wall_).substr(0, 4) == "SCH ";
    }
    // The fields are compared in place, building no strings. The comparisons have no effects,
    // so the wall is only compared on a record of the size.
    bool operator()(const PipeRecord& rec) const {
        return equalsUpperCased(rec.Nps.view(), size_) &&
               (equalsUpperCased(rec.Identification.view(), wall_) ||
                (namesSchedule_ && equalsUpperCased(rec.Schedule.view(), std::string_view(wall_).substr(4))) ||
                equalsUpperCased(rec.WallThickness.view(), wall_));
    }

private:
    std::string size_;
    std::string wall_;
    bool namesSchedule_ = false;
};

} // namespace

std::optional<PipeRecord> findPipe(std::span<const PipeRecord> pipes, const std::string& sizeText,
                                   const std::string& wallText) {
    const PipeMatch matches(sizeText, wallText);
    for (const PipeRecord& rec : pipes)
        if (matches(rec)) return rec;
    return std::nullopt;
}

std::optional<AlloyRecord> findGrade(std::span<const AlloyRecord> alloys, const std::string& gradeText) {
    for (const AlloyRecord& rec : alloys)
        if (rec.GradeName.view() == gradeText) return rec;
    return std::nullopt;
}

std::optional<PipeRecord> findPipe(const Catalogue& catalogue, const std::string& sizeText,
                                   const std::string& wallText) {
    const PipeMatch matches(sizeText, wallText);
    std::optional<PipeRecord> found;
    catalogue.scanPipes([&](const PipeRecord& rec) {
        if (matches(rec)) found = rec;
        return !found;
    });
    return found;
}

std::optional<AlloyRecord> findGrade(const Catalogue& catalogue, const std::string& gradeText) {
    std::optional<AlloyRecord> found;
    catalogue.scanAlloys([&](const AlloyRecord& rec) {
        if (rec.GradeName.view() == gradeText) found = rec;
        return !found;
    });
    return found;
}

} // namespace tavrin
