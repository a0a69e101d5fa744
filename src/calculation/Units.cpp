// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/Units.h"

#include <cstdint>
#include <limits>

#include "runtime/CheckedExtended.h"

namespace tavrin {

namespace us {

namespace {

// value × numerator ÷ denominator, each operand an integer the extended type holds exactly
// (every one below is under 2^64); value ÷ denominator × numerator when the product would pass
// the extended range, so that only a result beyond it overflows.
Extended scaled(Extended value, std::uint64_t numerator, std::uint64_t denominator) {
    const Extended largest = std::numeric_limits<Extended>::max() / static_cast<Extended>(numerator);
    if (xf::abs(value) > largest) return ((CheckedExtended(value) / denominator) * numerator).value();
    return ((CheckedExtended(value) * numerator) / denominator).value();
}

// The definitions as exact ratios.
//   1 in = 254 / 10^4 m                     1 ft = 3048 / 10^4 m
//   1 lb = 45359237 / 10^8 kg
//   1 lbf = 45359237 × 980665 / 10^13 N = 44482216152605 / 10^13 N
//   1 ft·lbf = 3048 × 44482216152605 / 10^17 N·m = 13558179483314004 / 10^16 N·m
//   1 psi = 1 lbf / (254 / 10^4 m)² = 44482216152605 / (64516 × 10^5) Pa
constexpr std::uint64_t Lbf = 44482216152605;             // N × 10^13
constexpr std::uint64_t FootLbf = 13558179483314004;      // N·m × 10^16
constexpr std::uint64_t InchSquaredTimes1e5 = 6451600000; // 254² × 10^5

} // namespace

Extended inches(Extended metres) { return scaled(metres, 10000, 254); }
Extended feet(Extended metres) { return scaled(metres, 10000, 3048); }
Extended pounds(Extended kilograms) { return scaled(kilograms, 100000000, 45359237); }
Extended poundsForce(Extended newtons) { return scaled(newtons, 10000000000000, Lbf); }
Extended footPoundsForce(Extended newtonMetres) { return scaled(newtonMetres, 10000000000000000, FootLbf); }
Extended psi(Extended pascals) { return scaled(pascals, InchSquaredTimes1e5, Lbf); }
Extended inches4(Extended metres4) { return scaled(metres4, 10000000000000000, 4162314256); } // 254⁴
Extended inches3(Extended metres3) { return scaled(metres3, 1000000000000, 16387064); }       // 254³
Extended poundsPerFoot(Extended kilogramsPerMetre) { return scaled(kilogramsPerMetre, 30480000, 45359237); }

Figure pressure(Extended pascals) {
    const Extended inPsi = psi(pascals);
    const Extended magnitude = xf::abs(inPsi);
    if (magnitude < 100000) return {inPsi, "psi"};
    if (magnitude < 100000000) return {xf::div(inPsi, 1000), "ksi"};
    return {xf::div(inPsi, 1000000), "Msi"};
}

Numbers numbers(const CantileverResults& r) {
    Numbers n;
    n.totalWeight = pounds(r.Wt);
    n.pipeWeight = pounds(r.Wp);
    n.fluidWeight = pounds(r.Wf);
    n.insulationWeight = pounds(xf::add(r.Wi, r.Wj)); // the report's insulation and jacket together
    n.force = poundsForce(r.F);
    n.moment = footPoundsForce(r.M);
    n.stress = psi(r.sigma);
    n.ratioPercent = r.r;
    n.outsideDiameter = inches(r.OD);
    n.insideDiameter = inches(r.ID);
    n.wallThickness = inches(r.WT);
    n.inertia = inches4(r.I);
    n.modulus = inches3(r.Z);
    n.unitWeight = poundsPerFoot(r.w);
    n.length = feet(r.L);
    n.deflection = inches(r.delta);
    n.insulationThickness = inches(r.t);
    n.allowableStress = psi(r.sigmaA);
    n.elasticModulus = psi(r.E);
    return n;
}

} // namespace us

} // namespace tavrin
