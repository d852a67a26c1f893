// Timing of the instantaneous-center solver on the standard weld shapes at 32 strips per inch:
// one solve (a few representative configurations) and the whole table sweep. Run by hand:
//   build/weld_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/weld/DrawnLayoutAdapter.h"
#include "core/weld/StandardShapes.h"

namespace {

orv::WeldSolverState QuietState() {
    orv::WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 2;
    state.StripsPerInch = 32;
    return state;
}

const orv::ShapeProcedure Shapes[] = {orv::ShapeTwoVertical,     orv::ShapeTwoHorizontal, orv::ShapeBoxKLWide,
                                      orv::ShapeBoxLWide,        orv::ShapeChannelWebLeft, orv::ShapeChannelWebRight,
                                      orv::ShapeAngleLegLeft,    orv::ShapeAngleLegRight};

// One solve: shape index, k x 10, a x 100, angle.
void BM_StandardShapeSolve(benchmark::State& st) {
    auto state = QuietState();
    const auto shape = Shapes[st.range(0)];
    const double k = st.range(1) / 10.0, a = st.range(2) / 100.0, angle = static_cast<double>(st.range(3));
    long iterations = 0;
    for (auto _ : st) {
        orv::SolveResult r;
        benchmark::DoNotOptimize(shape(10, 10 * k, 10 * a, angle, 0, state, {}, &r));
        iterations = r.Iterations;
    }
    st.counters["solver_iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_StandardShapeSolve)
    ->Args({4, 5, 50, 0})    // channel, k 0.5, a 0.5
    ->Args({0, 10, 100, 0})  // two vertical lines, k 1, a 1
    ->Args({2, 10, 50, 30})  // box, k 1, a 0.5, 30 degrees
    ->Args({6, 5, 20, 45})   // angle, k 0.5, a 0.2, 45 degrees
    ->Args({1, 20, 10, 75})  // two horizontal lines, k 2, a 0.1, 75 degrees (a hard case)
    ->Unit(benchmark::kMillisecond);

void BM_StandardShapeSweep(benchmark::State& st) {
    auto state = QuietState();
    const double ks[] = {0, 0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2};
    const double as[] = {0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3};
    const double angles[] = {0, 15, 30, 45, 60, 75};
    std::vector<double> times;  // of every solve, for its median
    for (auto _ : st) {
        double sum = 0;
        times.clear();
        for (auto shape : Shapes)
            for (double k : ks)
                for (double a : as)
                    for (double angle : angles) {
                        const auto t0 = std::chrono::steady_clock::now();
                        sum += shape(10, 10 * k, 10 * a, angle, 0, state, {}, nullptr);
                        times.push_back(std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0).count());
                    }
        benchmark::DoNotOptimize(sum);
    }
    std::sort(times.begin(), times.end());
    st.counters["solves"] = static_cast<double>(times.size());
    st.counters["median_solve_ms"] = times[times.size() / 2];
    st.counters["p99_solve_ms"] = times[times.size() * 99 / 100];
    st.counters["max_solve_ms"] = times.back();
}
BENCHMARK(BM_StandardShapeSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

// A drawn group of many short segments: 500 segments of 3 in on a circle (radius about 239 in), under loads
// with a small lever arm (arg: eccentricity in inches), at 32 strips per inch, as the capacity window runs it.
void BM_CircleOf500Segments(benchmark::State& st) {
    auto state = QuietState();
    constexpr int kSegments = 500;
    constexpr double kPi = 3.14159265358979323846;
    const double radius = 3.0 / (2.0 * std::sin(kPi / kSegments));
    std::vector<orv::WeldSegment> group;
    for (int i = 0; i < kSegments; ++i) {
        const double a0 = 2.0 * kPi * i / kSegments, a1 = 2.0 * kPi * (i + 1) / kSegments;
        group.push_back({{radius * std::cos(a0), radius * std::sin(a0)}, {radius * std::cos(a1), radius * std::sin(a1)},
                         0.0, 0.0});
    }
    const double e = static_cast<double>(st.range(0));
    long iterations = 0;
    for (auto _ : st) {
        const orv::SolveResult r = orv::SolveICR(group, e, 0.0, 70.0, 0.25, 1.0, state, {});
        benchmark::DoNotOptimize(r.P);
        iterations = r.Iterations;
    }
    st.counters["solver_iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_CircleOf500Segments)->Arg(1)->Arg(12)->Arg(100)->Unit(benchmark::kMillisecond);

// Far loads, as the two windows run them: the capacity window's 60-in line drawn on the board at 1/32 in (arg:
// the eccentricity's decimal exponent, inches), an L of 10 and 5 in drawn likewise (its center off the
// centroid), and the coefficient window's configuration 2 (L 10, kL 10) at 1/64 in (arg: aL's exponent).
void BM_FarDrawnLine(benchmark::State& st) {
    auto state = QuietState();
    orv::LayoutState layout;
    layout.UnitScale = 1.0f;
    layout.ZoomFactor = 1.0f;
    layout.OriginY = -487.0f;
    layout.Lines.clear();
    const bool lShape = st.range(1) != 0;
    auto add = [&](float x1, float y1, float x2, float y2) {
        orv::WeldLine line;
        line.StartPt = {x1, 487.0f - y1, orv::kFalse};
        line.EndPt = {x2, 487.0f - y2, orv::kFalse};
        line.Exists = orv::kTrue;
        layout.Lines.push_back(line);
    };
    if (lShape) {
        add(3, 2, 3, 12);
        add(3, 2, 8, 2);
    } else {
        add(1, 3, 61, 3);
    }
    layout.WeldLoad.Side = 1;
    layout.WeldLoad.Eccentricity = std::pow(10.0, static_cast<double>(st.range(0))) / 12;
    long iterations = 0;
    for (auto _ : st) {
        const orv::SolveResult r = orv::AnalyzeDrawnGroup(layout, 1.0, 1.0, state);
        benchmark::DoNotOptimize(r.P);
        iterations = r.Iterations;
        if (r.Outcome != orv::SolveOutcome::Converged) st.SkipWithError("not converged");
    }
    st.counters["solver_iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_FarDrawnLine)
    ->Args({6, 0})->Args({12, 0})->Args({28, 0})->Args({30, 0})
    ->Args({6, 1})->Args({12, 1})->Args({28, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FarConfigurationTwo(benchmark::State& st) {
    auto state = QuietState();
    state.StripsPerInch = 64;
    const double aL = std::pow(10.0, static_cast<double>(st.range(0)));
    long iterations = 0;
    for (auto _ : st) {
        orv::SolveResult r;
        benchmark::DoNotOptimize(orv::ShapeTwoVertical(10, 10, aL, 0, 0, state, {}, &r));
        iterations = r.Iterations;
        if (r.Outcome != orv::SolveOutcome::Converged) st.SkipWithError("not converged");
    }
    st.counters["solver_iterations"] = static_cast<double>(iterations);
}
BENCHMARK(BM_FarConfigurationTwo)->Arg(6)->Arg(8)->Arg(20)->Arg(100)->Arg(307)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
