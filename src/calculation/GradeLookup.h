// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grade lookup of a calculation; the pipe lookup is CatalogueRead::findPipe (data/PipeLookup.h).

#include <optional>
#include <span>
#include <string>

#include "data/DataType.h"

namespace tavrin {

// The first alloy record whose grade name equals `gradeText` exactly; nullopt when none does.
std::optional<AlloyRecord> findGrade(std::span<const AlloyRecord> alloys, const std::string& gradeText);

} // namespace tavrin
