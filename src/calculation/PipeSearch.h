// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue lookups of a calculation.

#include <optional>
#include <span>
#include <string>

#include "data/Catalogue.h"

namespace tavrin {

// The first record, in file order, whose size matches `sizeText` and whose identification,
// "SCH " + schedule or wall thickness matches `wallText`, both sides upper-cased (ASCII),
// nothing trimmed; nullopt when none does.
std::optional<PipeRecord> findPipe(std::span<const PipeRecord> pipes, const std::string& sizeText,
                                   const std::string& wallText);

// The first alloy record whose grade name equals `gradeText` exactly; nullopt when none does.
std::optional<AlloyRecord> findGrade(std::span<const AlloyRecord> alloys, const std::string& gradeText);

// The same lookups reading the data files of `catalogue` afresh, each stopping at its match.
// Throw InOutError.
std::optional<PipeRecord> findPipe(const Catalogue& catalogue, const std::string& sizeText,
                                   const std::string& wallText);
std::optional<AlloyRecord> findGrade(const Catalogue& catalogue, const std::string& gradeText);

} // namespace tavrin
