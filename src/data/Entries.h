// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eleven entries of the main window: their texts, and the one table that says for each
// where it is kept in the settings file, which control shows it, with what caption and in
// what unit. The settings file, the window, the calculation and the command-line tools all
// go through this table, so that an entry is added or moved in one place.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/VarConst.h"

namespace tavrin {

// The entry texts, exactly as the controls show them. Any text is valid, the empty one too.
struct EntryTexts {
    std::string NominalSize;
    std::string Material;
    std::string Grade;
    std::string WallDesignation;
    std::string InsulationThickness;
    std::string InsulationDensity;
    std::string FluidDensity;
    std::string PipeLength;
    std::string MaxDeflection;
    std::string ElasticModulus;
    std::string AllowableStress;

    static constexpr std::size_t Count = 11;
    bool operator==(const EntryTexts&) const = default;
};

// One row of the entry table.
struct Entry {
    std::string EntryTexts::*field; // its text in EntryTexts
    int settingsLine;               // its line in the settings file, from 1
    std::string_view control;       // the control of the main window that shows it
    std::string_view caption;       // the caption of the label beside that control
    std::string_view meaning;       // what the text gives, in words
    std::string_view unit;          // the unit of a number entry, "" for a name or a ratio
    std::string_view key;           // snake_case name of the entry; entryColumn adds the unit
};

// The entries in settings-file order, which is also the order of every loop over them. The
// edit boxes do not come in the order of their numbers.
inline constexpr std::array<Entry, EntryTexts::Count> Entries{{
    {&EntryTexts::NominalSize, 1, "ComboBox1", "N.P.S. (Inch)", "nominal pipe size", "", "size"},
    {&EntryTexts::Material, 2, "ComboBox2", "Pipe Material", "pipe material", "", "material"},
    {&EntryTexts::Grade, 3, "ComboBox3", "AS / SS Material", "alloy or stainless grade", "", "grade"},
    {&EntryTexts::WallDesignation, 4, "ComboBox4", "Wall Thk. (mm)", "schedule, identification or wall thickness", "",
     "wall"},
    {&EntryTexts::InsulationThickness, 5, "Edit2", "Insul. Thck. (mm)", "insulation thickness", "mm",
     "insulation_thickness"},
    {&EntryTexts::InsulationDensity, 6, "Edit3", "Insul. Density", "insulation density relative to water", "",
     "insulation_density"},
    {&EntryTexts::FluidDensity, 7, "Edit4", "Fluid Density", "fluid density relative to water", "", "fluid_density"},
    {&EntryTexts::PipeLength, 8, "Edit5", "Pipe Length (m)", "pipe length", "m", "pipe_length"},
    {&EntryTexts::MaxDeflection, 9, "Edit1", "Max. Deflection (mm)", "maximum tip deflection", "mm", "max_deflection"},
    {&EntryTexts::ElasticModulus, 10, "Edit6", "Mod. of Elast. (GPa)", "modulus of elasticity", "GPa",
     "elastic_modulus"},
    {&EntryTexts::AllowableStress, 11, "Edit7", "Allow. Stress (MPa)", "allowable stress", "MPa", "allowable_stress"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i].settingsLine != static_cast<int>(i + 1)) return false;
        return true;
    }(),
    "the entry table is in settings-file order");

// The name of an entry's column in the CSV tables (the all-sizes table, a batch of cases): its
// key, and for a number with a unit "_" and the unit in lower case ("pipe_length_m").
inline std::string entryColumn(const Entry& entry) {
    std::string column(entry.key);
    if (!entry.unit.empty()) {
        column += '_';
        for (char c : entry.unit) column += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return column;
}

// The items of the material box, in their order.
inline const std::array<std::string, 2> MaterialItems = {CarbonSteel, StainlessSteel};

// The grade rule: the grade box and its caption are enabled exactly when the material text
// differs from the first material item, "Carbon Steel" (whole text, case counting). The
// calculation looks the grade up only then.
inline bool gradeBoxEnabled(const std::string& materialText) { return materialText != MaterialItems.front(); }

} // namespace tavrin
