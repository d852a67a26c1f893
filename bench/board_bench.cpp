// Timing of the drawing board with 500 weld segments: one mouse move in DRAW with the End snap while
// a line is under way (hit test, snap, rubber band, status bar), the geometry of that move alone, and
// the rebuild of the crossing list. Target: a move within 2 ms, so the band keeps up with the
// pointer. Run by hand:
//   build/board_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "editor/Intersections.h"
#include "editor/Snaps.h"

#ifdef ORVENDAL_BENCH_WITH_QT
#include <QAction>
#include <QApplication>

#include "editor/ui/MainFrm.h"
#endif

#include <cmath>
#include <memory>
#include <vector>

namespace {

orv::WeldLine Segment(float x1, float y1, float x2, float y2) {
    orv::WeldLine l;
    l.StartPt = {x1, y1, orv::kFalse};
    l.EndPt = {x2, y2, orv::kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, orv::kFalse};
    l.Exists = orv::kTrue;
    return l;
}

// 500 segments on the board: a zigzag chain (499 joints) when chain, else a grid of 250 horizontal
// and 250 vertical lines (62,500 crossings, the worst case for the rebuild).
std::vector<orv::WeldLine> Drawing(bool chain) {
    std::vector<orv::WeldLine> lines;
    lines.reserve(500);
    if (chain) {
        float x = 0.2f, y = 0.3f;
        for (int i = 0; i < 500; ++i) {
            const float nx = 0.2f + static_cast<float>((i + 1) % 50) * 0.13f;
            const float ny = 0.3f + static_cast<float>((i + 1) / 50) * 0.45f + ((i % 2) ? 0.2f : 0.0f);
            lines.push_back(Segment(x, y, nx, ny));
            x = nx;
            y = ny;
        }
    } else {
        for (int i = 0; i < 250; ++i) {
            const float v = 0.2f + static_cast<float>(i) * 0.018f;
            lines.push_back(Segment(0.1f, v, 6.8f, v));
            lines.push_back(Segment(0.1f + static_cast<float>(i) * 0.0265f, 0.1f,
                                    0.1f + static_cast<float>(i) * 0.0265f, 4.9f));
        }
    }
    return lines;
}

// The geometry of one move in DRAW with the End snap and ortho: the hit test, the snap (off every
// line, so both walk the whole list), the ortho pull.
void BM_MoveGeometry(benchmark::State& st) {
    const auto lines = Drawing(st.range(0) != 0);
    std::vector<orv::BoardPoint> crossings;
    bool found = false;
    orv::editor::FindAllIntersections(lines, crossings, found);
    const orv::BoardPoint start{1, 1, orv::kFalse};
    float x = 6.9f;
    for (auto _ : st) {
        x = x > 6.9f ? 6.85f : x + 0.0001f;
        const auto hit = orv::editor::FindLineAtPoint(lines, x, 5.0f, orv::editor::kHitTolerance);
        orv::BoardPoint snap;
        const bool snapped =
            orv::editor::FindSnapPoint({lines, crossings, start}, x, 5.0f, orv::editor::kSnapEnd, snap);
        const auto p = orv::editor::ApplyOrtho(start, snap.X, snap.Y, true);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(snapped);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MoveGeometry)->ArgName("chain")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RebuildCrossings(benchmark::State& st) {
    const auto lines = Drawing(st.range(0) != 0);
    std::vector<orv::BoardPoint> crossings;
    for (auto _ : st) {
        bool found = false;
        orv::editor::FindAllIntersections(lines, crossings, found);
        benchmark::DoNotOptimize(crossings.data());
    }
    st.counters["crossings"] = static_cast<double>(crossings.size());
}
BENCHMARK(BM_RebuildCrossings)->ArgName("chain")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

#ifdef ORVENDAL_BENCH_WITH_QT
// The window's own handler on the offscreen board: hit test, End snap, snap marker, the band erased
// and drawn, the command-line echo and the status bar.
void BM_MouseMoveInDraw(benchmark::State& st) {
    orv::LayoutState layout;
    auto frm = std::make_unique<orv::editor::MainFrm>(layout);
    layout.Lines = Drawing(st.range(0) != 0);
    frm->RefreshButton_Click();
    frm->mnuEndPoint->trigger();
    frm->DrawingBoard_MouseMove(0, 0, 1.0, 1.0);
    frm->DrawingBoard_MouseDown(1, 0, 1.0, 1.0);
    double x = 6.0;
    for (auto _ : st) {
        x = x > 6.9 ? 3.0 : x + 0.01;
        frm->DrawingBoard_MouseMove(0, 0, x, 5.0);
    }
}
BENCHMARK(BM_MouseMoveInDraw)->ArgName("chain")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef ORVENDAL_BENCH_WITH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
