// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's named constants and its shared state. The state lives in one object that
// every procedure takes, so each test can start from a fresh one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataType.h"
#include "data/Release.h"
#include "runtime/Extended.h"

namespace tavrin {

// The release, as the About box, the calculation sheet and --version name it: the project's
// version in the top-level CMakeLists.txt (data/Release.h).
inline const std::string ProgramVersion(TavrinRelease);
inline const std::string PipeDataFileName = "PipeData 01.dbs";
inline const std::string AlloyDataFileName = "SSMaterialData 01.dbs";
inline const std::string SettingsFileName = "TVR01.ini";
inline const std::string CarbonSteel = "Carbon Steel";
inline const std::string StainlessSteel = "Stainless Steel";

inline constexpr Extended SheetThickness = 0.0006L; // m, aluminium jacket sheet
inline constexpr Extended SheetDensity = 2710.0L;   // kg/m3, that sheet
inline constexpr Extended WaterDensity = 1000.0L;   // kg/m3

// The working values of the latest calculation, all in extended precision.
struct CantileverResults {
    Extended OD = 0;     // m, outside diameter
    Extended WT = 0;     // m, wall thickness
    Extended t = 0;      // m, insulation thickness
    Extended rhoF = 0;   // fluid density relative to water
    Extended rhoI = 0;   // insulation density relative to water
    Extended L = 0;      // m, length
    Extended w = 0;      // kg/m, catalogue unit weight
    Extended p = 0;      // %, alloy weight increase
    Extended Wp = 0;     // kg, empty pipe
    Extended Wf = 0;     // kg, fluid
    Extended Wi = 0;     // kg, insulation
    Extended Wj = 0;     // kg, sheet jacket
    Extended Wt = 0;     // kg, total
    Extended I = 0;      // m4, second moment of area
    Extended Z = 0;      // m3, section modulus
    Extended ID = 0;     // m, bore
    Extended sigma = 0;  // Pa, bending stress
    Extended sigmaA = 0; // Pa, allowable stress
    Extended r = 0;      // %, stress ratio
    Extended F = 0;      // N, tip force
    Extended E = 0;      // Pa, modulus of elasticity
    Extended M = 0;      // N m, fixed-end moment
    Extended delta = 0;  // m, tip deflection
};

// Slots 1..44 of the nominal size table are used; the rest stay empty.
inline constexpr std::size_t SizeOrderSlots = 100;

struct ProgramState {
    // The decimal separator of the user's regional settings, with which the entries and the
    // catalogue's numbers are read and the report's numbers written. The front end sets it at
    // start and again when the user's settings change.
    char decimalSeparator = '.';

    // Nominal sizes in ascending order, index 0 = slot 1.
    std::array<std::string, SizeOrderSlots> SizeOrder{};
    // Size lists per material: [0] carbon steel, [1] stainless steel. Only the first
    // SizeCounts[i] entries are valid; the counts change only when a build orders them.
    std::array<std::vector<std::string>, 2> SizeLists{};
    std::array<std::uint32_t, 2> SizeCounts{};

    CantileverResults results{};
};

} // namespace tavrin
