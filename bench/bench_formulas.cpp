// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions and formulas of one calculation alone, without the catalogue files: the plain
// calculation that "Calculate" runs, and the same with its worked steps recorded.

#include <benchmark/benchmark.h>

#include "calculation/Formulas.h"
#include "calculation/WorkedSteps.h"
#include "runtime/Number.h"

namespace {

using namespace tavrin;

// A stainless pipe with insulation, so that every formula runs on non-zero values.
struct BenchInputs {
    EntryTexts entries;
    PipeRecord pipe{};
    AlloyRecord grade{};
};

BenchInputs benchInputs() {
    BenchInputs in;
    in.entries = {"2", "Stainless Steel", "TP304", "STD", "50", "0.2", "1", "6", "10", "193", "138"};
    in.pipe.OutsideDiameter.assign("60.3");
    in.pipe.WallThickness.assign("3.91");
    in.pipe.UnitWeight.assign("5.44");
    in.grade.WeightPercent.assign("1.02");
    return in;
}

void BM_Formulas(benchmark::State& bench) {
    const BenchInputs in = benchInputs();
    CantileverResults results;
    for (auto _ : bench) {
        computeCantilever(in.entries, in.pipe, &in.grade, '.', results);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_Formulas)->Unit(benchmark::kNanosecond);

void BM_FormulasWithWorkedSteps(benchmark::State& bench) {
    const BenchInputs in = benchInputs();
    CantileverResults results;
    for (auto _ : bench) {
        WorkedSteps steps;
        computeCantilever(in.entries, in.pipe, &in.grade, '.', results, &steps);
        benchmark::DoNotOptimize(steps.data());
    }
}
BENCHMARK(BM_FormulasWithWorkedSteps)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
