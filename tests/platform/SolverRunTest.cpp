#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/SolverRunView.h"
#include "support/WidgetTest.h"
#include "support/WindowManager.h"

namespace orv::platform {
namespace {

using namespace std::chrono_literals;

// A window with the controls of a solver run, its handlers forwarding to SolverRun as the real
// windows' do, and a stand-in solver: it counts iterations, yields after each and honours the stop
// flag; `atIteration` acts as the user would between two iterations.
class RunWindow : public QWidget {
public:
    explicit RunWindow(WeldSolverState& solver) : solver_(solver) {
        start = new QPushButton(QStringLiteral("Start Iteration"), this);
        stop = new QPushButton(QLatin1String(kStopCaption), this);
        clear = new QPushButton(QStringLiteral("Clear Display"), this);
        input = new QLineEdit(this);
        strip = new QLineEdit(this);
        box = MakeIterationDisplay(this);
        elapsed = new QLabel(this);
        run = std::make_unique<SolverRun>(
            this, solver, SolverRunControls{start, stop, clear, box, elapsed, {input, strip}, {strip}, "|"});
        run->Yield().SetInterval(0ms);
        QObject::connect(start, &QPushButton::clicked, this, [this] { run->Start([this] { Body(); }); });
        QObject::connect(stop, &QPushButton::clicked, this, [this] { run->StopClicked([this] { Body(); }); });
        QObject::connect(clear, &QPushButton::clicked, this, [this] { run->Clear(); });
        solve = [this](const SolverHooks& hooks, SolveResult& result) {
            resumed = solver_.ResumeFlag;
            for (int i = 0; i < 5; ++i) {
                if (solver_.StopFlag) {
                    result.Outcome = SolveOutcome::Stopped;
                    return static_cast<double>(i);  // iterations done
                }
                if (atIteration) atIteration(i);
                hooks.Yield();
            }
            result.Outcome = SolveOutcome::Converged;
            return 42.0;
        };
    }

    void Body() {
        ++depth;
        ++runs;
        maxDepth = std::max(maxDepth, depth);
        last = run->Solve(0, solve);
        --depth;
    }

    QString Log() const { return box->toPlainText(); }

    QPushButton* start;
    QPushButton* stop;
    QPushButton* clear;
    QLineEdit* input;  // locked during a run
    QLineEdit* strip;  // locked during a run, opened by a stop request
    QTextEdit* box;
    QLabel* elapsed;
    std::unique_ptr<SolverRun> run;
    std::function<double(const SolverHooks&, SolveResult&)> solve;
    std::function<void(int)> atIteration;
    SolverRunEnd last;
    bool resumed = false;
    int depth = 0, maxDepth = 0, runs = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (run->QueryClose()) event->ignore();
        else QWidget::closeEvent(event);
    }

private:
    WeldSolverState& solver_;
};

class SolverRunTest : public test::WidgetTest {
protected:
    // The state of the controls: Stop's caption and whether Stop, Start, Clear and the two inputs are enabled.
    struct Controls {
        const char* caption;
        bool stop, start, clear, input, strip;
    };
    static Controls Seen(const RunWindow& w) {
        return {w.stop->text() == QLatin1String(kResumeCaption) ? kResumeCaption : kStopCaption,
                w.stop->isEnabled(), w.start->isEnabled(), w.clear->isEnabled(), w.input->isEnabled(),
                w.strip->isEnabled()};
    }
    static void Expect(const RunWindow& w, const Controls& expected, const char* step) {
        const Controls seen = Seen(w);
        EXPECT_EQ(QString::fromLatin1(seen.caption), QString::fromLatin1(expected.caption)) << step;
        EXPECT_EQ(seen.stop, expected.stop) << step << ": Stop enabled";
        EXPECT_EQ(seen.start, expected.start) << step << ": Start enabled";
        EXPECT_EQ(seen.clear, expected.clear) << step << ": Clear enabled";
        EXPECT_EQ(seen.input, expected.input) << step << ": input enabled";
        EXPECT_EQ(seen.strip, expected.strip) << step << ": strip enabled";
    }

    WeldSolverState solver;
};

// Stop asks; Resume is offered only once the stopped run has returned, and nothing starts a second run
// while one is on the stack (Start, the Stop button's handler, a click on the disabled Resume).
TEST_F(SolverRunTest, StopThenResumeAndNoSecondRunWhileOneIsActive) {
    RunWindow w(solver);
    w.show();
    ASSERT_TRUE(w.run->Reset());
    Expect(w, {kStopCaption, false, true, true, true, true}, "opened");

    int stopAt = 1;
    w.atIteration = [&](int i) {
        if (i == 0) Expect(w, {kStopCaption, true, false, false, false, false}, "running");
        if (i != stopAt) return;
        QTest::mouseClick(w.stop, Qt::LeftButton);
        Expect(w, {kResumeCaption, false, false, true, false, true}, "stop asked");
        EXPECT_TRUE(solver.StopFlag);
        w.run->Start([&] { w.Body(); });
        w.run->StopClicked([&] { w.Body(); });
        QTest::mouseClick(w.stop, Qt::LeftButton);
        EXPECT_FALSE(w.run->EndResumable());
        EXPECT_FALSE(w.run->Reset());
        Expect(w, {kResumeCaption, false, false, true, false, true}, "second starts refused");
    };
    QTest::mouseClick(w.start, Qt::LeftButton);
    EXPECT_EQ(w.maxDepth, 1);
    EXPECT_FALSE(w.resumed);
    EXPECT_FALSE(w.run->Active());
    EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_EQ(w.last.Value, 2.0);
    EXPECT_FALSE(w.last.Closing);
    EXPECT_TRUE(w.Log().endsWith(QStringLiteral("** Iteration ABORTED !\n\n Reference: AISC Construction Manual\n"
                                                "            13th Edition|")));
    EXPECT_TRUE(solver.StopFlag);
    Expect(w, {kResumeCaption, true, true, true, true, true}, "stopped");

    // Resume: a run from the saved centre, Stop offered again, and the located text at its end.
    stopAt = -1;
    QTest::mouseClick(w.stop, Qt::LeftButton);
    EXPECT_TRUE(w.resumed);
    EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Converged);
    EXPECT_EQ(w.last.Value, 42.0);
    EXPECT_TRUE(w.Log().endsWith(QStringLiteral("Manual, 13th Edition|")));
    EXPECT_FALSE(w.Log().contains(QStringLiteral("ABORTED")));
    Expect(w, {kStopCaption, false, true, true, true, true}, "converged");
    // Nothing to resume now: the Stop button's handler does nothing.
    w.run->StopClicked([&] { w.Body(); });
    EXPECT_EQ(w.maxDepth, 1);
    EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Converged);
}

// A close during a run asks first; a confirmed close (or one after a stop request, without asking) waits
// for the run to return, shows nothing of it, and leaves nothing to resume.
TEST_F(SolverRunTest, ACloseDuringARunWaitsForItToReturn) {
    RunWindow w(solver);
    w.show();
    w.atIteration = [&](int i) {
        if (i == 0) {
            messages.QueueAnswer(MsgAnswer::No);
            EXPECT_FALSE(w.close());
        } else if (i == 1) {
            QTest::mouseClick(w.stop, Qt::LeftButton);
            EXPECT_FALSE(w.close());  // no question: the stop is already on its way
            EXPECT_FALSE(w.close());
        }
        EXPECT_TRUE(w.isVisible()) << i;
        EXPECT_TRUE(w.run->Active()) << i;
    };
    QTest::mouseClick(w.start, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.last.Closing);
    EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_FALSE(w.Log().contains(QStringLiteral("ABORTED")));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, QLatin1String(kRunActiveQuestion));
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    // The stopped run's Resume was never offered: the Stop button's handler starts nothing.
    w.run->StopClicked([&] { w.Body(); });
    EXPECT_EQ(w.runs, 1);
    EXPECT_FALSE(solver.ResumeFlag);
}

// The question asked on closing during a run ends the run's work when answered Yes, so Enter on the real box
// answers No: the close is cancelled and the run goes on to its end. While the real box is open the window
// manager's close of the window does nothing either.
TEST_F(SolverRunTest, EnterOnTheCloseQuestionKeepsTheRun) {
    QtMessageBoxes qt;
    SetMessages(&qt);
    RunWindow w(solver);
    w.show();
    QString asked;
    bool closedByEnter = false, stayedWhileAsked = false;
    w.atIteration = [&](int i) {
        if (i != 1) return;
        EXPECT_FALSE(w.close());
        // The question opens from the event loop, before this.
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            if (!box) return;
            if (auto* m = qobject_cast<QMessageBox*>(box.data())) asked = m->text();
            test::CloseFromWindowManager(&w);
            stayedWhileAsked = test::OnScreen(&w);
            QTest::keyClick(box, Qt::Key_Return);
            closedByEnter = !box || !box->isVisible();
            if (box && box->isVisible()) box->close();  // never leave the test waiting on the box
        });
    };
    QTest::mouseClick(w.start, Qt::LeftButton);
    SetMessages(&messages);
    EXPECT_EQ(asked, QLatin1String(kRunActiveQuestion));
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(stayedWhileAsked);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.last.Closing);
    EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Converged);
    EXPECT_EQ(w.last.Value, 42.0);
    EXPECT_TRUE(w.Log().endsWith(QStringLiteral("Manual, 13th Edition|")));
}

// A solve that throws, or whose value is not finite, ends as failed with the value 0: no such value
// reaches a window, and the run's state is left as after any other end.
TEST_F(SolverRunTest, AThrowingOrNonFiniteSolveEndsAsFailed) {
    const struct {
        const char* name;
        std::function<double(const SolverHooks&, SolveResult&)> solve;
    } rows[] = {
        {"throws", [](const SolverHooks&, SolveResult&) -> double { throw std::runtime_error("bad"); }},
        {"NaN",
         [](const SolverHooks&, SolveResult& r) {
             r.Outcome = SolveOutcome::Converged;
             return std::numeric_limits<double>::quiet_NaN();
         }},
        {"infinite",
         [](const SolverHooks&, SolveResult& r) {
             r.Outcome = SolveOutcome::Stopped;
             return -std::numeric_limits<double>::infinity();
         }},
    };
    for (const auto& row : rows) {
        RunWindow w(solver);
        w.show();
        w.solve = row.solve;
        QTest::mouseClick(w.start, Qt::LeftButton);
        EXPECT_EQ(w.last.Result.Outcome, SolveOutcome::Failed) << row.name;
        EXPECT_EQ(w.run->LastOutcome(), SolveOutcome::Failed) << row.name;
        EXPECT_EQ(w.last.Value, 0.0) << row.name;
        EXPECT_TRUE(w.Log().endsWith(QStringLiteral("\n\n ** Iteration FAILED !|"))) << row.name;
        EXPECT_FALSE(w.run->Active()) << row.name;
        EXPECT_TRUE(solver.StopFlag) << row.name;
        Expect(w, {kStopCaption, false, true, true, true, true}, row.name);
        EXPECT_TRUE(messages.Shown().empty()) << row.name;  // no reason to give beyond the log's
    }
}

}  // namespace
}  // namespace orv::platform
