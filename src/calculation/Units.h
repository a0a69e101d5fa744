// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// US customary units: every conversion from the SI value the calculation holds, each written
// once from the exact definitions
//     1 in = 25.4 mm        1 ft = 0.3048 m        1 lb = 0.45359237 kg
//     1 lbf = 1 lb × gn, gn = 9.80665 m/s² (so 1 lbf = 4.4482216152605 N exactly)
//     1 psi = 1 lbf/in²
// Each factor is a ratio of two integers that the extended type holds exactly, and a value is
// converted by one checked multiplication and one checked division, so a converted figure
// carries no error of a decimal constant rounded to binary. A value so large that the product
// would overflow is divided first; MathError only when the converted value itself is beyond
// the extended range.
//
// The weights are masses: the metric figures show kilograms as kilograms-force, the US ones
// pounds (1 kgf = 1/0.45359237 lbf, the same figure as the mass in lb). The tip force and the
// moment are converted from newtons with gn; the metric report divides by 9.81 instead, so a
// US force is not its kgf figure ÷ 0.45359237 but the calculated force in lbf.

#include <string_view>

#include "data/UnitSystem.h"
#include "data/VarConst.h"
#include "runtime/Extended.h"

namespace tavrin {

namespace us {

Extended inches(Extended metres);
Extended feet(Extended metres);
Extended pounds(Extended kilograms);                // lb
Extended poundsForce(Extended newtons);             // lbf
Extended footPoundsForce(Extended newtonMetres);    // ft·lbf
Extended psi(Extended pascals);                     // lbf/in²
Extended inches4(Extended metres4);                 // in⁴
Extended inches3(Extended metres3);                 // in³
Extended poundsPerFoot(Extended kilogramsPerMetre); // lb/ft

// A stress or a modulus with the unit that keeps its figure short: psi while the magnitude is
// below 100 000 psi, ksi (1000 psi) while it is below 100 000 ksi, Msi (10^6 psi) beyond; at
// most five integer digits up to 10^11 psi. A table column keeps psi whatever the magnitude.
struct Figure {
    Extended value = 0;
    std::string_view unit; // "psi", "ksi" or "Msi"
};
Figure pressure(Extended pascals);

// The figures of a calculation in US units, from its SI values; weights in lb, lengths of the
// section and the deflection and insulation in in, the pipe length in ft, stresses and the
// modulus in psi. Throws MathError if a conversion overflows.
struct Numbers {
    Extended totalWeight, pipeWeight, fluidWeight, insulationWeight; // lb
    Extended force;                                                  // lbf
    Extended moment;                                                 // ft·lbf
    Extended stress;                                                 // psi
    Extended ratioPercent;                                           // %, as calculated
    Extended outsideDiameter, insideDiameter, wallThickness;         // in
    Extended inertia;                                                // in⁴
    Extended modulus;                                                // in³, the section modulus Z
    Extended unitWeight;                                             // lb/ft, the catalogue's
    Extended length;                                                 // ft
    Extended deflection, insulationThickness;                        // in
    Extended allowableStress, elasticModulus;                        // psi
};
Numbers numbers(const CantileverResults& results);

} // namespace us

} // namespace tavrin
