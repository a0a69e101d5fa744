// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two systems of units that the views can show their figures in: the report's metric units
// (the default) and US customary units (calculation/Units.h converts to them). Header-only, so
// that the remembered sheet details and the sheet module, which links none of the core, name
// the choice as the command lines do.

#include <optional>
#include <string_view>

namespace tavrin {

enum class UnitSystem { Metric, Us };

// "metric" and "us", as the command lines and the remembered sheet details name them.
inline std::string_view unitSystemName(UnitSystem system) { return system == UnitSystem::Us ? "us" : "metric"; }

inline std::optional<UnitSystem> unitSystemNamed(std::string_view name) {
    if (name == "metric") return UnitSystem::Metric;
    if (name == "us") return UnitSystem::Us;
    return std::nullopt;
}

} // namespace tavrin
