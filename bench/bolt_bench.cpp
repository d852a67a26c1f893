// Time of one bolt group coefficient C: a 4 × 3 group at 3 in, the load 6 in off the centroid.
#include <benchmark/benchmark.h>

#include "coefficients/BoltFunctions.h"

namespace {

void BM_BoltGroupCoefficient4x3(benchmark::State& state) {
    const double angle = static_cast<double>(state.range(0));
    for (auto _ : state) {
        auto r = orv::BoltGroupCoefficient(4, 3, 3, 3, 6, angle);
        benchmark::DoNotOptimize(r);
    }
}
// Repetitions give the median among the aggregates; angles 0° and 30° are the table's usual cases,
// 75° one where the first method needs many halved steps.
BENCHMARK(BM_BoltGroupCoefficient4x3)
    ->Arg(0)
    ->Arg(30)
    ->Arg(75)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_BoltMomentCoefficient4x3(benchmark::State& state) {
    for (auto _ : state) {
        auto r = orv::BoltMomentCoefficient(4, 3, 3, 3);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BoltMomentCoefficient4x3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
