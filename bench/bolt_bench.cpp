// Time of one bolt group coefficient C: a 4 × 3 group at 3 in, the load 6 in off the centroid; and far
// loads.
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

// Far loads at 3 in spacing and 0°: in moment form (2 × 2 at 3.16E12 in, the table's row; 5 × 5 at
// 1E15 in), and a 3 × 3 at 1E6 in, short of the far range, where the general method stalls on the
// bolt at the centroid and the moment form finds the centre after it.
void BM_BoltGroupCoefficientFar(benchmark::State& state) {
    const struct {
        int m, n;
        double ex;
        const char* label;
    } cases[] = {{2, 2, 3162277660168.0, "2x2 ex 3.16E12"}, {5, 5, 1e15, "5x5 ex 1E15"}, {3, 3, 1e6, "3x3 ex 1E6"}};
    const auto& c = cases[state.range(0)];
    state.SetLabel(c.label);
    for (auto _ : state) {
        auto r = orv::BoltGroupCoefficient(c.m, c.n, 3, 3, c.ex, 0);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BoltGroupCoefficientFar)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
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
