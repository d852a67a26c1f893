// Timing of a long paste of digits into the real windows' filtered boxes, offscreen: the bolt table's cell
// editor (column 1, digits only) and the calculation mode's eccentricity box, at 100,000 and 1,000,000
// characters. A box holds at most 32,767 characters, so both sizes cost about what a full box costs: a
// paste never grows with the square of its length. Run by hand:
//   build/paste_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "WindowBenchMain.h"

#ifdef ORVENDAL_BENCH_WITH_QT
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

#include "coefficients/ui/BoltCalcFrm.h"
#include "editor/ui/MainFrm.h"
#include "editor/ui/MainFrmControls.h"

namespace {

// Ctrl+V on the box, as the keys send it, with the digits on the clipboard; the box emptied before each.
void PasteDigits(benchmark::State& st, QLineEdit* box) {
    QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(st.range(0)), QLatin1Char('7')));
    for (auto _ : st) {
        st.PauseTiming();
        box->clear();
        st.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
        benchmark::DoNotOptimize(box->text().size());
    }
    st.counters["kept"] = static_cast<double>(box->text().size());
}

void BM_PasteIntoBoltCell(benchmark::State& st) {
    orv::BoltCalcFrm frm;
    frm.show();
    frm.cFlex->SetRowCol(1, 1);
    PasteDigits(st, frm.EdiTxt);
}
BENCHMARK(BM_PasteIntoBoltCell)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PasteIntoEccentricityBox(benchmark::State& st) {
    orv::LayoutState layout;
    orv::editor::MainFrm frm(layout);
    frm.show();
    PasteDigits(st, frm.Controls().EcInput);
}
BENCHMARK(BM_PasteIntoEccentricityBox)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
#endif

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
