// Timing of the drawing board at 500, 2,000 and 10,000 weld segments, laid out as a zigzag chain or
// as a grid of crossing lines (half horizontal, half vertical). The window benchmarks drive the real
// main window offscreen, each handler followed by a repaint of the board: Zoom Extents, Refresh,
// storing a drawn line (the second click), Open of a document, and pointer moves with the End snap
// (a line under way) and with the Intersection snap.
// Targets: each of Zoom Extents, Refresh, storing a line and Open at 10,000 within 25 times its own
// time at 500; a move within 2 ms, also with the Intersection snap on the 10,000 grid; a move with the
// Intersection snap over 32,767 lines in a narrow band within 50 ms. Run by hand:
//   build/board_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "WindowBenchMain.h"

#include "editor/Snaps.h"

#ifdef ORVENDAL_BENCH_WITH_QT
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "editor/LayoutFile.h"
#include "editor/ui/MainFrm.h"
#endif

#include <cmath>
#include <memory>
#include <string>
#include <utility>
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

// n segments on the board. A chain is a zigzag polyline in rows (n - 1 joints); at 500 it has 50
// segments a row, 0.13 apart, in 10 rows. A grid has n / 2 horizontal lines over the board's width
// and n / 2 vertical ones over its height, every horizontal crossing every vertical one.
std::vector<orv::WeldLine> Drawing(bool chain, int n) {
    std::vector<orv::WeldLine> lines;
    lines.reserve(static_cast<std::size_t>(n));
    if (chain) {
        const int perRow = static_cast<int>(std::lround(50 * std::sqrt(n / 500.0)));
        const int rows = (n + perRow - 1) / perRow;
        const float dx = 6.5f / static_cast<float>(perRow);
        const float dy = 4.5f / static_cast<float>(rows);
        float x = 0.2f, y = 0.3f;
        for (int i = 0; i < n; ++i) {
            const float nx = 0.2f + static_cast<float>((i + 1) % perRow) * dx;
            const float ny = 0.3f + static_cast<float>((i + 1) / perRow) * dy + ((i % 2) ? dy * 4 / 9 : 0.0f);
            lines.push_back(Segment(x, y, nx, ny));
            x = nx;
            y = ny;
        }
    } else {
        const int half = n / 2;
        const float hStep = 0.018f * 250 / static_cast<float>(half);
        const float vStep = 0.0265f * 250 / static_cast<float>(half);
        for (int i = 0; i < half; ++i) {
            const float v = 0.2f + static_cast<float>(i) * hStep;
            lines.push_back(Segment(0.1f, v, 6.8f, v));
            const float u = 0.1f + static_cast<float>(i) * vStep;
            lines.push_back(Segment(u, 0.1f, u, 4.9f));
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].LineID = "Line Number " + std::to_string(i + 1);
    return lines;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"chain", "n"});
    for (int chain : {1, 0})
        for (int n : {500, 2000, 10000}) b->Args({chain, n});
}

void GridSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"chain", "n"});
    for (int n : {500, 2000, 10000}) b->Args({0, n});
}

bool IsChain(const benchmark::State& st) { return st.range(0) != 0; }
int Count(const benchmark::State& st) { return static_cast<int>(st.range(1)); }

#ifdef ORVENDAL_BENCH_WITH_QT
// The main window over a drawing of its own, shown offscreen with the drawing on the board.
struct Window {
    orv::LayoutState layout;
    std::unique_ptr<orv::editor::MainFrm> frm;

    explicit Window(std::vector<orv::WeldLine> lines) {
        frm = std::make_unique<orv::editor::MainFrm>(layout);
        frm->show();
        layout.Lines = std::move(lines);
        frm->RefreshButton_Click();
        Paint();
    }
    void Paint() { frm->Controls().DrawingBoard->repaint(); }
};

void BM_ZoomExtents(benchmark::State& st) {
    Window w(Drawing(IsChain(st), Count(st)));
    for (auto _ : st) {
        w.frm->ZoomExtentButton_Click();
        w.Paint();
    }
}
BENCHMARK(BM_ZoomExtents)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_Refresh(benchmark::State& st) {
    Window w(Drawing(IsChain(st), Count(st)));
    for (auto _ : st) {
        w.frm->RefreshButton_Click();
        w.Paint();
    }
}
BENCHMARK(BM_Refresh)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The second click of a drawn line: the line is stored and drawn. It is taken away again between
// iterations so the drawing keeps its size.
void BM_StoreLine(benchmark::State& st) {
    Window w(Drawing(IsChain(st), Count(st)));
    for (auto _ : st) {
        st.PauseTiming();
        w.frm->DrawingBoard_MouseMove(0, 0, 1.0, 1.0);
        w.frm->DrawingBoard_MouseDown(1, 0, 1.0, 1.0);
        w.frm->DrawingBoard_MouseMove(0, 0, 2.0, 1.5);
        st.ResumeTiming();
        w.frm->DrawingBoard_MouseDown(1, 0, 2.0, 1.5);
        w.Paint();
        st.PauseTiming();
        if (w.layout.Lines.size() != static_cast<std::size_t>(Count(st) + 1)) st.SkipWithError("no line stored");
        w.layout.Lines.pop_back();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_StoreLine)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// File ▸ Open of a saved drawing, after the reader: the window shows it.
void BM_Open(benchmark::State& st) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.wld");
    {
        orv::LayoutState doc;
        doc.Lines = Drawing(IsChain(st), Count(st));
        doc.LineCounter = Count(st);
        if (!orv::editor::SaveWeldFile(doc, path.toStdString()).ok()) st.SkipWithError("cannot write the document");
    }
    Window w(std::vector<orv::WeldLine>(1));
    for (auto _ : st) {
        if (!w.frm->OpenAndShowData(path)) st.SkipWithError("cannot open the document");
        w.Paint();
    }
}
BENCHMARK(BM_Open)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// A pointer move in DRAW with a line under way and the End snap: hit test, snap, snap marker, the
// band erased and drawn, the command-line echo and the status bar.
void BM_MouseMoveInDraw(benchmark::State& st) {
    Window w(Drawing(IsChain(st), Count(st)));
    w.frm->Controls().mnuEndPoint->trigger();
    w.frm->DrawingBoard_MouseMove(0, 0, 1.0, 1.0);
    w.frm->DrawingBoard_MouseDown(1, 0, 1.0, 1.0);
    double x = 6.0;
    for (auto _ : st) {
        x = x > 6.9 ? 3.0 : x + 0.01;
        w.frm->DrawingBoard_MouseMove(0, 0, x, 5.0);
        w.Paint();
    }
}
BENCHMARK(BM_MouseMoveInDraw)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// A pointer move with the Intersection snap over the middle of a grid, where crossings lie under
// the pointer at every step.
void BM_MouseMoveIntersection(benchmark::State& st) {
    Window w(Drawing(IsChain(st), Count(st)));
    w.frm->Controls().mnuIntersection->trigger();
    double x = 2.0;
    for (auto _ : st) {
        x = x > 5.0 ? 2.0 : x + 0.0137;
        w.frm->DrawingBoard_MouseMove(0, 0, x, 2.5);
        w.Paint();
    }
}
BENCHMARK(BM_MouseMoveIntersection)->Apply(GridSizes)->Unit(benchmark::kMicrosecond);

// The most lines a document holds, 32,767, within a band 0.05 in wide across the board, none crossing
// another: every one passes within the snap's reach of a pointer in the band. Level lines are parallel;
// sloped ones (a rise of 1 in over 6 in) each turn a little more than the one before (by up to 0.025 in
// over the 6 in), so no two are parallel and every pair has to be tried for a crossing.
std::vector<orv::WeldLine> Band(bool sloped) {
    constexpr int kLines = 32767;
    std::vector<orv::WeldLine> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const float d = 0.05f * static_cast<float>(i) / kLines;
        lines.push_back(sloped ? Segment(0.5f, 2.0f + d / 2, 6.5f, 3.0f + d) : Segment(0.5f, 2.5f + d, 6.5f, 2.5f + d));
        lines.back().LineID = "Line Number " + std::to_string(i + 1);
    }
    return lines;
}

// A pointer move with the Intersection snap along the middle of the band.
void BM_MouseMoveIntersectionBand(benchmark::State& st) {
    const bool sloped = st.range(0) != 0;
    Window w(Band(sloped));
    w.frm->Controls().mnuIntersection->trigger();
    double x = 2.0;
    for (auto _ : st) {
        x = x > 5.0 ? 2.0 : x + 0.0137;
        w.frm->DrawingBoard_MouseMove(0, 0, x, sloped ? 2.02 + (x - 0.5) / 6 : 2.525);
        w.Paint();
    }
}
BENCHMARK(BM_MouseMoveIntersectionBand)->ArgName("sloped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Open records the document in the recent-files list, in the benchmark's own settings folder.
int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
