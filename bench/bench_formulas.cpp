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
CalculationTexts benchTexts() {
    return CalculationTexts{.outsideDiameter = "60.3",
                            .wallThickness = "3.91",
                            .unitWeight = "5.44",
                            .insulationThickness = "50",
                            .fluidDensity = "1",
                            .insulationDensity = "0.2",
                            .pipeLength = "6",
                            .maxDeflection = "10",
                            .allowableStress = "138",
                            .elasticModulus = "193",
                            .gradeApplies = true,
                            .weightPercent = "1.02"};
}

void BM_Formulas(benchmark::State& bench) {
    const CalculationTexts texts = benchTexts();
    CantileverResults results;
    for (auto _ : bench) {
        computeCantilever(texts, results);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_Formulas)->Unit(benchmark::kNanosecond);

void BM_FormulasWithWorkedSteps(benchmark::State& bench) {
    const CalculationTexts texts = benchTexts();
    CantileverResults results;
    for (auto _ : bench) {
        WorkedSteps steps;
        computeCantilever(texts, results, &steps);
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
