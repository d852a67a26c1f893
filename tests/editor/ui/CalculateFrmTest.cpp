#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <functional>

#include "core/weld/DrawnLayoutAdapter.h"
#include "core/weld/IterationLog.h"
#include "core/shared/NumberText.h"
#include "editor/ui/CalculateFrm.h"
#include "support/WidgetTest.h"
#include "support/WindowManager.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using platform::MsgAnswer;

constexpr float kBoardHeight = 487.0f;

const QString kLocated = QStringLiteral(
    "\n\n ** Instantaneous Center LOCATED !\n\n Reference: AISC Steel Construction\n            Manual, 13th Edition");
const QString kAborted =
    QStringLiteral("\n\n ** Iteration ABORTED !\n\n Reference: AISC Construction Manual\n            13th Edition");
const QString kNotConverged = QStringLiteral(
    "\n\n ** Iteration did NOT CONVERGE !\n\n Reference: AISC Construction Manual\n            13th Edition");
const QString kQuestion = QStringLiteral("Iteration is Active. Do you wish to Terminate the process? ");

// Runs fn from the event loop: inside the solver's yields when a run is active.
void Post(std::function<void()> fn) { QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection); }

class CalculateFrmTest : public test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        layout.OriginY = -kBoardHeight;
        layout.Lines.clear();
    }

    void AddWorldLine(double x1, double y1, double x2, double y2) {
        WeldLine line;
        line.StartPt = {static_cast<float>(x1), static_cast<float>(kBoardHeight - y1), kFalse};
        line.EndPt = {static_cast<float>(x2), static_cast<float>(kBoardHeight - y2), kFalse};
        line.Exists = kTrue;
        layout.Lines.push_back(line);
    }
    void SetLoad(int side, double feet, double angle) {
        layout.WeldLoad.Side = static_cast<std::int16_t>(side);
        layout.WeldLoad.Eccentricity = feet;
        layout.WeldLoad.Angle = angle;
    }
    // An L-shaped group (10-in leg, 5-in leg) whose run takes many iterations.
    void DrawLShape(int side = 1, double feet = 0.5) {
        AddWorldLine(3, 2, 3, 12);
        AddWorldLine(3, 2, 8, 2);
        SetLoad(side, feet, 0);
    }

    template <typename T>
    T* Child(CalculateFrm& frm, const char* name) {
        T* w = frm.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList Items(QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    static QString Log(CalculateFrm& frm) { return frm.findChild<QTextEdit*>("IterationDisplayBox")->toPlainText(); }
    static QString Result(CalculateFrm& frm) { return frm.findChild<QLineEdit*>("CBox")->text(); }
    static QColor ResultColour(CalculateFrm& frm) {
        return frm.findChild<QLineEdit*>("CBox")->palette().color(QPalette::Text);
    }
    // Pixels of the result box as drawn on screen that look red or black (the text; the box is white).
    static int RedPixels(CalculateFrm& frm) {
        return CountPixels(frm, [](QColor c) { return c.red() > 180 && c.green() < 100 && c.blue() < 100; });
    }
    static int BlackPixels(CalculateFrm& frm) {
        return CountPixels(frm, [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; });
    }
    static int CountPixels(CalculateFrm& frm, const std::function<bool(QColor)>& match) {
        const QImage image = frm.findChild<QLineEdit*>("CBox")->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += match(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    static QPushButton* Button(CalculateFrm& frm, const char* name) { return frm.findChild<QPushButton*>(name); }
    static QComboBox* List(CalculateFrm& frm, const char* name) { return frm.findChild<QComboBox*>(name); }

    // Shows the window (which starts its run) and waits until that run has returned.
    void ShowAndWait(CalculateFrm& frm) {
        frm.show();
        ASSERT_TRUE(WaitUntil([&] { return !Result(frm).isEmpty() || !messages.Shown().empty() || Log(frm).contains("FAILED"); }));
        ASSERT_FALSE(frm.RunActive());
    }

    // Chooses a list item the way a user does: open the list with the keyboard and pick.
    static void Choose(QComboBox* list, int index) {
        list->setFocus();
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    }

    LayoutState layout;
    WeldSolverState solver;
};

TEST_F(CalculateFrmTest, ControlsCaptionsAndListItems) {
    CalculateFrm frm(layout, solver);
    EXPECT_EQ(frm.windowTitle(), "Weld Group Capacity");
    EXPECT_EQ(Items(List(frm, "DesignMethod")), QStringList({"  Nominal", "  ASD", "  LRFD"}));
    EXPECT_EQ(Items(List(frm, "ElectrodeBox")),
              QStringList({"  E60XX", "  E70XX", "  E80XX", "  E90XX", "  E100XX", "  E110XX"}));
    EXPECT_EQ(Items(List(frm, "SizeBox")),
              QStringList({"  1/16\"", "  1/8\"", "  3/16\"", "  1/4\"", "  5/16\"", "  3/8\"", "  7/16\"", "  1/2\"",
                           "  9/16\"", "  5/8\"", "  11/16\"", "  3/4\"", "  13/16\"", "  7/8\"", "  15/16\"", "  1\""}));
    EXPECT_EQ(Items(List(frm, "WeldStripBox")), QStringList({"  1/4\"", "  1/8\"", "  1/16\"", "  1/32\"", "  1/64\""}));
    EXPECT_EQ(Button(frm, "StartIterationButton")->text(), "ReStart Iteration");
    EXPECT_EQ(Button(frm, "StopIterationButton")->text(), "Stop Iteration");
    EXPECT_EQ(Button(frm, "ClearDisplayButton")->text(), "Clear Display");
    QStringList labels;
    for (QLabel* l : frm.findChildren<QLabel*>()) labels << l->text();
    for (const char* caption :
         {"AISC Design Method", "Weld Electrode Type", "Weld Size", "Weld Segment Iteration Length"})
        EXPECT_TRUE(labels.contains(caption)) << caption;
    Child<QLabel>(frm, "ElapsedIndicator");

    // The defaults: 1/32 in strips, 1/4 in, E90XX, Nominal.
    EXPECT_EQ(List(frm, "WeldStripBox")->currentIndex(), 3);
    EXPECT_EQ(List(frm, "SizeBox")->currentIndex(), 3);
    EXPECT_EQ(List(frm, "ElectrodeBox")->currentIndex(), 3);
    EXPECT_EQ(List(frm, "DesignMethod")->currentIndex(), 0);
    EXPECT_EQ(frm.ElectrodeStrength(), 90.0);
    EXPECT_EQ(frm.WeldSizeInches(), 0.25);
    EXPECT_EQ(frm.DesignFactor(), 1.0);
    EXPECT_EQ(Child<QLabel>(frm, "MethodLabel")->text(), "Weld Group Nominal Strength, KIPS");
    EXPECT_FALSE(frm.RunActive());

    // Filling the lists again replaces their items.
    frm.Initialize_WeldBox();
    EXPECT_EQ(List(frm, "DesignMethod")->count(), 3);
    EXPECT_EQ(List(frm, "ElectrodeBox")->count(), 6);
    EXPECT_EQ(List(frm, "SizeBox")->count(), 16);
    EXPECT_EQ(List(frm, "WeldStripBox")->count(), 5);
}

TEST_F(CalculateFrmTest, RunStartsOnShowAndLocatesTheSixtyInchLine) {
    AddWorldLine(1, 3, 61, 3);
    SetLoad(1, 0, 0);
    CalculateFrm frm(layout, solver);
    ShowAndWait(frm);
    // 0.6 x 0.70710678 x 60 x 1.5 kips per ksi per inch, times 90 ksi and 1/4 in.
    EXPECT_NEAR(frm.UnitCapacity(), 0.6 * std::sqrt(2.0) / 2 * 60 * 1.5, 1e-9);
    EXPECT_EQ(Result(frm), "859.13474  ");
    EXPECT_EQ(ResultColour(frm), QColor(0, 0, 0));
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Concentric);
    EXPECT_EQ(Log(frm), "Iterating Instantaneous Center:\n : xRo  = [Calculation skipped]\n"
                        " : yRo  = [Calculation skipped]" + kLocated);
    EXPECT_TRUE(Child<QLabel>(frm, "ElapsedIndicator")->text().startsWith(QString::fromUtf8("Iteration Elapsed Time  \u00bb   ")));
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
    EXPECT_EQ(Button(frm, "StopIterationButton")->text(), "Stop Iteration");
    EXPECT_TRUE(Button(frm, "StartIterationButton")->isEnabled());
    EXPECT_TRUE(Button(frm, "ClearDisplayButton")->isEnabled());
    for (const char* name : {"WeldStripBox", "ElectrodeBox", "SizeBox", "DesignMethod"})
        EXPECT_TRUE(List(frm, name)->isEnabled()) << name;
    EXPECT_EQ(solver.StripsPerInch, 32);
    EXPECT_TRUE(solver.StopFlag);
    EXPECT_GT(BlackPixels(frm), 20);
    EXPECT_EQ(RedPixels(frm), 0);

    // No run is active: the close box closes at once, without the question, and saves the choices.
    frm.close();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Setting("KelvaroSetting", "WeldStrip"), "3");
    EXPECT_EQ(Setting("KelvaroSetting", "WeldClass"), "3");
}

// A load 1E28 in from the 60-in line is located: its unit capacity times the eccentricity is the line's
// pure-moment capacity, 542.958 kip-in per ksi per inch by a direct sum over its strips turning about its middle.
TEST_F(CalculateFrmTest, AFarLoadIsLocated) {
    AddWorldLine(1, 3, 61, 3);
    SetLoad(1, 1e28 / 12, 0);
    CalculateFrm frm(layout, solver);
    ShowAndWait(frm);
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
    EXPECT_TRUE(Log(frm).endsWith(kLocated));
    EXPECT_EQ(Result(frm), "0.00000  ");
    EXPECT_EQ(ResultColour(frm), QColor(0, 0, 0));
    EXPECT_NEAR(frm.UnitCapacity() * 1e28, 542.958, 0.005 * 542.958);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CalculateFrmTest, ChangingMethodElectrodeOrSizeRescalesWithoutANewRun) {
    AddWorldLine(1, 3, 61, 3);
    SetLoad(1, 0, 0);
    CalculateFrm frm(layout, solver);
    ShowAndWait(frm);
    const QString log = Log(frm);
    QLabel* method = Child<QLabel>(frm, "MethodLabel");
    const struct { const char* list; int index; const char* result; const char* label; } steps[] = {
        {"DesignMethod", 1, "429.56737  ", "Weld Group Allowable Strength, KIPS"},
        {"DesignMethod", 2, "644.35105  ", "Weld Group Design Strength, KIPS"},
        {"DesignMethod", 0, "859.13474  ", "Weld Group Nominal Strength, KIPS"},
        {"ElectrodeBox", 1, "668.21591  ", "Weld Group Nominal Strength, KIPS"},   // 70 / 90
        {"SizeBox", 4, "835.26989  ", "Weld Group Nominal Strength, KIPS"},        // 5/16 in
        {"ElectrodeBox", 5, "1312.56696  ", "Weld Group Nominal Strength, KIPS"},  // 110 ksi
    };
    for (const auto& s : steps) {
        Choose(List(frm, s.list), s.index);
        EXPECT_EQ(Result(frm), s.result) << s.list << " " << s.index;
        EXPECT_EQ(method->text(), s.label);
        EXPECT_EQ(ResultColour(frm), QColor(0, 0, 0));
    }
    EXPECT_EQ(Log(frm), log);
    EXPECT_FALSE(frm.RunActive());
}

TEST_F(CalculateFrmTest, StopThenResumeCarriesOnFromTheSavedCentre) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);  // events at every iteration, so the click lands inside the run
    bool checkedDuringRun = false;
    frm.show();
    Post([&] {
        ASSERT_TRUE(frm.RunActive());
        // During a run only the method list stays open.
        EXPECT_FALSE(List(frm, "WeldStripBox")->isEnabled());
        EXPECT_FALSE(List(frm, "ElectrodeBox")->isEnabled());
        EXPECT_FALSE(List(frm, "SizeBox")->isEnabled());
        EXPECT_TRUE(List(frm, "DesignMethod")->isEnabled());
        EXPECT_FALSE(Button(frm, "StartIterationButton")->isEnabled());
        EXPECT_FALSE(Button(frm, "ClearDisplayButton")->isEnabled());
        QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton);
        // The run has not returned yet: Resume is shown but cannot start a second run.
        EXPECT_TRUE(frm.RunActive());
        EXPECT_EQ(Button(frm, "StopIterationButton")->text(), "Resume Iteration");
        EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
        EXPECT_TRUE(Button(frm, "ClearDisplayButton")->isEnabled());
        EXPECT_TRUE(List(frm, "WeldStripBox")->isEnabled());
        checkedDuringRun = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return !Result(frm).isEmpty(); }));
    EXPECT_TRUE(checkedDuringRun);
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
    EXPECT_TRUE(Log(frm).endsWith(kAborted));
    EXPECT_EQ(ResultColour(frm), QColor(255, 0, 0));
    const double stoppedValue = frm.UnitCapacity() * 90 * 0.25;
    EXPECT_EQ(Result(frm), "** " + QString::fromStdString(FormatNumber(stoppedValue, "0.00000  ")));
    QPushButton* stop = Button(frm, "StopIterationButton");
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(stop->text(), "Resume Iteration");
    EXPECT_TRUE(Button(frm, "StartIterationButton")->isEnabled());
    EXPECT_GT(RedPixels(frm), 20);  // drawn red, not only set so

    // Resume: the log starts afresh at the X saved by the stop, with Y 0 (angle 0: no turn).
    const double savedX = solver.SavedXRo;
    bool checkedDuringResume = false;
    Post([&] {
        ASSERT_TRUE(frm.RunActive());
        // A resumed run locks the electrode and size lists as a started run does; the method stays open.
        EXPECT_FALSE(List(frm, "WeldStripBox")->isEnabled());
        EXPECT_FALSE(List(frm, "ElectrodeBox")->isEnabled());
        EXPECT_FALSE(List(frm, "SizeBox")->isEnabled());
        EXPECT_FALSE(Button(frm, "StartIterationButton")->isEnabled());
        EXPECT_FALSE(Button(frm, "ClearDisplayButton")->isEnabled());
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_EQ(stop->text(), "Stop Iteration");
        EXPECT_EQ(Result(frm), "");
        Choose(List(frm, "DesignMethod"), 1);  // ASD, taken into the result when the run ends
        checkedDuringResume = true;
    });
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_FALSE(frm.RunActive());
    EXPECT_TRUE(checkedDuringResume);
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
    EXPECT_EQ(Result(frm), QString::fromStdString(FormatNumber(frm.UnitCapacity() * 90 * 0.25 * 0.5, "0.00000  ")));
    EXPECT_EQ(Child<QLabel>(frm, "MethodLabel")->text(), "Weld Group Allowable Strength, KIPS");
    EXPECT_TRUE(List(frm, "ElectrodeBox")->isEnabled());
    EXPECT_TRUE(List(frm, "SizeBox")->isEnabled());
    EXPECT_TRUE(List(frm, "WeldStripBox")->isEnabled());
    EXPECT_TRUE(Button(frm, "ClearDisplayButton")->isEnabled());
    EXPECT_TRUE(Button(frm, "StartIterationButton")->isEnabled());
    const QString first = "Iterating Instantaneous Center:\n : xRo  = " +
                          QString::fromStdString(FormatLogCoordinate(savedX)) + "\n : yRo  =  0.000000000";
    EXPECT_TRUE(Log(frm).startsWith(first)) << Log(frm).left(200).toStdString();
    EXPECT_TRUE(Log(frm).endsWith(kLocated));
    EXPECT_EQ(ResultColour(frm), QColor(0, 0, 0));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(stop->text(), "Stop Iteration");
    const double resumed = frm.UnitCapacity();

    // A fresh run from the start finds the same strength.
    QTest::mouseClick(Button(frm, "StartIterationButton"), Qt::LeftButton);
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
    EXPECT_NEAR(frm.UnitCapacity(), resumed, 1e-4);
}

TEST_F(CalculateFrmTest, ClearDisplayEndsTheChanceToResume) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);
    frm.show();
    // Stop, and clear the log while the stopping run has not yet returned.
    Post([&] {
        QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton);
        QTest::mouseClick(Button(frm, "ClearDisplayButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(WaitUntil([&] { return !Result(frm).isEmpty(); }));
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
    EXPECT_EQ(Button(frm, "StopIterationButton")->text(), "Stop Iteration");

    // Clear after the run returned: the same.
    QTest::mouseClick(Button(frm, "StartIterationButton"), Qt::LeftButton);
    ASSERT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
    Post([&] { QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton); });
    QTest::mouseClick(Button(frm, "StartIterationButton"), Qt::LeftButton);
    ASSERT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
    ASSERT_TRUE(Button(frm, "StopIterationButton")->isEnabled());
    QTest::mouseClick(Button(frm, "ClearDisplayButton"), Qt::LeftButton);
    EXPECT_EQ(Log(frm), "");
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
    EXPECT_EQ(Button(frm, "StopIterationButton")->text(), "Stop Iteration");
    EXPECT_FALSE(solver.ResumeFlag);
}

TEST_F(CalculateFrmTest, RescalingAStoppedResultKeepsItMarked) {
    // Electrode and size changes end the chance to resume; a method change does not.
    const struct { const char* list; int index; double ksi, inches, factor; bool resumable; } rows[] = {
        {"SizeBox", 7, 90, 0.5, 1.0, false},       // 1/2 in
        {"ElectrodeBox", 5, 110, 0.25, 1.0, false},  // E110XX
        {"DesignMethod", 2, 90, 0.25, 0.75, true},  // LRFD
    };
    for (const auto& row : rows) {
        // Each row opens with the defaults (the previous row's close saved its choice).
        StoreSetting("KelvaroSetting", "WeldSize", "3");
        StoreSetting("KelvaroSetting", "WeldClass", "3");
        StoreSetting("KelvaroSetting", "DesignMethod", "0");
        DrawLShape();
        CalculateFrm frm(layout, solver);
        frm.Yield().SetInterval(0ms);
        frm.show();
        Post([&] { QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton); });
        ASSERT_TRUE(WaitUntil([&] { return !Result(frm).isEmpty(); }));
        ASSERT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
        const QString log = Log(frm);
        Choose(List(frm, row.list), row.index);
        const double v = frm.UnitCapacity() * row.ksi * row.inches * row.factor;
        EXPECT_EQ(Result(frm), "** " + QString::fromStdString(FormatNumber(v, "0.00000  "))) << row.list;
        EXPECT_EQ(ResultColour(frm), QColor(255, 0, 0)) << row.list;
        EXPECT_EQ(Log(frm), log) << row.list;
        QPushButton* stop = Button(frm, "StopIterationButton");
        EXPECT_EQ(stop->isEnabled(), row.resumable) << row.list;
        EXPECT_EQ(stop->text(), row.resumable ? "Resume Iteration" : "Stop Iteration") << row.list;
        EXPECT_TRUE(Button(frm, "StartIterationButton")->isEnabled()) << row.list;
        frm.close();
        layout.Lines.clear();
    }
}

TEST_F(CalculateFrmTest, StopDuringTheLastConvergingIterationShowsTheLocatedResult) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);
    ShowAndWait(frm);
    ASSERT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
    const QString located = Result(frm);
    // Every iteration logs its centre and then lets events run; the converged centre is logged once
    // more at the end. A click seen after entry k lands in the k-th iteration.
    const QString entry = QStringLiteral("Iterating Instantaneous Center:");
    const int entries = static_cast<int>(Log(frm).count(entry));
    ASSERT_GE(entries, 3);
    const struct { int clickAfter; SolveOutcome outcome; } rows[] = {
        {entries - 2, SolveOutcome::Stopped},    // one iteration still to go
        {entries - 1, SolveOutcome::Converged},  // the last iteration has already converged
    };
    for (const auto& row : rows) {
        bool clicked = false;
        std::function<void()> watch = [&] {
            if (!frm.RunActive()) return;
            if (Log(frm).count(entry) >= row.clickAfter) {
                QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton);
                clicked = Button(frm, "StopIterationButton")->text() == "Resume Iteration";
                return;
            }
            Post(watch);
        };
        Post(watch);
        QTest::mouseClick(Button(frm, "StartIterationButton"), Qt::LeftButton);
        ASSERT_FALSE(frm.RunActive());
        ASSERT_TRUE(clicked) << row.clickAfter;
        EXPECT_EQ(frm.LastOutcome(), row.outcome) << row.clickAfter;
        QPushButton* stop = Button(frm, "StopIterationButton");
        if (row.outcome == SolveOutcome::Converged) {
            // The solver's outcome decides, not the stop request: a located result, nothing to resume.
            EXPECT_EQ(Result(frm), located);
            EXPECT_EQ(ResultColour(frm), QColor(0, 0, 0));
            EXPECT_TRUE(Log(frm).endsWith(kLocated));
            EXPECT_FALSE(stop->isEnabled());
            EXPECT_EQ(stop->text(), "Stop Iteration");
        } else {
            EXPECT_TRUE(Result(frm).startsWith("** "));
            EXPECT_TRUE(Log(frm).endsWith(kAborted));
            EXPECT_TRUE(stop->isEnabled());
            EXPECT_EQ(stop->text(), "Resume Iteration");
        }
        EXPECT_TRUE(Button(frm, "ClearDisplayButton")->isEnabled());
        EXPECT_TRUE(Button(frm, "StartIterationButton")->isEnabled());
    }
}

TEST_F(CalculateFrmTest, ClosingDuringARunAsksAndClosesOnlyAfterTheRunReturns) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);
    frm.show();
    bool answeredNo = false, answeredYes = false;
    Post([&] {
        Choose(List(frm, "DesignMethod"), 2);  // the method list stays open during a run
        messages.QueueAnswer(MsgAnswer::No);
        frm.close();
        // No: the run goes on, the settings were saved all the same.
        EXPECT_TRUE(frm.isVisible());
        EXPECT_TRUE(frm.RunActive());
        EXPECT_EQ(Setting("KelvaroSetting", "DesignMethod"), "2");
        answeredNo = true;
        Post([&] {
            ASSERT_TRUE(frm.RunActive());
            messages.QueueAnswer(MsgAnswer::Yes);
            QTest::keyClick(&frm, Qt::Key_Escape);  // Escape closes through the same question
            EXPECT_TRUE(frm.isVisible());           // still open: the run has not returned
            EXPECT_TRUE(frm.RunActive());
            answeredYes = true;
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return !frm.isVisible(); }));
    EXPECT_TRUE(answeredNo);
    EXPECT_TRUE(answeredYes);
    EXPECT_FALSE(frm.RunActive());
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
    EXPECT_FALSE(Log(frm).contains("ABORTED"));  // the closing run's texts are not shown
    ASSERT_EQ(messages.Shown().size(), 2u);
    for (const auto& m : messages.Shown()) {
        EXPECT_EQ(m.text, kQuestion);
        EXPECT_EQ(m.buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Orvendal");
        EXPECT_TRUE(m.defaultNo) << "Enter keeps the run";
    }
}

// While the question is open no other close gets through (the window manager's, Escape, close()): the window
// never leaves the screen under its run, so no second Calculate can open inside a hidden one. No keeps the
// window and the run; Yes ends the run, and the window closes once the run has returned.
TEST_F(CalculateFrmTest, NoCloseGetsThroughWhileTheQuestionIsOpen) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);
    frm.show();
    int asked = 0;
    bool stayedWhileAsked[2] = {false, false};
    bool keptByNo = false;
    messages.OnShow = [&](const platform::MessageRequest& m) {
        if (m.text != kQuestion || asked >= 2) return;
        stayedWhileAsked[asked++] = test::StaysThroughEveryClose(&frm);
    };
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::Yes);
    Post([&] {
        QTest::keyClick(&frm, Qt::Key_Escape);
        Post([&] {  // the question has been answered No
            keptByNo = asked == 1 && test::OnScreen(&frm) && frm.RunActive();
            test::CloseFromWindowManager(&frm);
        });
    });
    ASSERT_TRUE(WaitUntil([&] { return !frm.isVisible(); }));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(stayedWhileAsked[0]);
    EXPECT_TRUE(stayedWhileAsked[1]);
    EXPECT_TRUE(keptByNo);
    EXPECT_FALSE(frm.RunActive());
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Stopped);
    EXPECT_EQ(messages.PendingAnswers(), 0u);
}

TEST_F(CalculateFrmTest, ClosingWhileAStopIsPendingWaitsWithoutAsking) {
    DrawLShape();
    CalculateFrm frm(layout, solver);
    frm.Yield().SetInterval(0ms);
    frm.show();
    Post([&] {
        QTest::mouseClick(Button(frm, "StopIterationButton"), Qt::LeftButton);
        frm.close();
        EXPECT_TRUE(frm.isVisible());
    });
    ASSERT_TRUE(WaitUntil([&] { return !frm.isVisible(); }));
    EXPECT_FALSE(frm.RunActive());
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CalculateFrmTest, SettingsAreWrittenOnCloseAndReadBack) {
    {
        CalculateFrm frm(layout, solver);
        Choose(List(frm, "WeldStripBox"), 1);
        Choose(List(frm, "SizeBox"), 9);
        Choose(List(frm, "ElectrodeBox"), 0);
        Choose(List(frm, "DesignMethod"), 1);
        frm.close();
    }
    EXPECT_EQ(Setting("KelvaroSetting", "WeldStrip"), "1");
    EXPECT_EQ(Setting("KelvaroSetting", "WeldSize"), "9");
    EXPECT_EQ(Setting("KelvaroSetting", "WeldClass"), "0");
    EXPECT_EQ(Setting("KelvaroSetting", "DesignMethod"), "1");
    CalculateFrm again(layout, solver);
    EXPECT_EQ(again.WeldStripIndex(), 1);
    EXPECT_EQ(List(again, "SizeBox")->currentIndex(), 9);
    EXPECT_EQ(again.WeldSizeInches(), 10.0 / 16);
    EXPECT_EQ(again.ElectrodeStrength(), 60.0);
    EXPECT_EQ(again.DesignFactor(), 0.5);
    EXPECT_EQ(Child<QLabel>(again, "MethodLabel")->text(), "Weld Group Allowable Strength, KIPS");
}

// Over a settings file the user may not write, or not read, the window opened again in the same run shows
// the four choices the user left, the trouble told once and the file kept as it was.
TEST_F(CalculateFrmTest, ChoicesLastTheRunWhenTheSettingsFileCannotBeWritten) {
    OverUnwritableSettingsFiles({}, [this](const test::SettingsFileMode& c, const QString& path) {
        {
            CalculateFrm frm(layout, solver);
            EXPECT_EQ(frm.WeldStripIndex(), c.readable ? 2 : 3);
            Choose(List(frm, "WeldStripBox"), 1);
            Choose(List(frm, "SizeBox"), 9);
            Choose(List(frm, "ElectrodeBox"), 0);
            Choose(List(frm, "DesignMethod"), 1);
            frm.close();
        }
        CalculateFrm again(layout, solver);
        EXPECT_EQ(again.WeldStripIndex(), 1);
        EXPECT_EQ(List(again, "SizeBox")->currentIndex(), 9);
        EXPECT_EQ(List(again, "ElectrodeBox")->currentIndex(), 0);
        EXPECT_EQ(List(again, "DesignMethod")->currentIndex(), 1);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.contains(path)) << messages.Shown()[0].text.toStdString();
    });
}

TEST_F(CalculateFrmTest, StoredIndexesAreCappedRoundedOrMendedToTheDefault) {
    const struct { const char* key; const char* list; const char* stored; int expected; } rows[] = {
        {"WeldSize", "SizeBox", "20", 15},               // capped: 1 in
        {"WeldStrip", "WeldStripBox", "2.5", 2},         // halves to even: 1/16 in
        {"DesignMethod", "DesignMethod", "7", 2},        // capped: LRFD
        {"WeldClass", "ElectrodeBox", "3.5", 4},         // halves to even
        {"WeldClass", "ElectrodeBox", "5.5", 5},         // capped before rounding
        {"WeldSize", "SizeBox", " 1 ", 1},
        {"WeldSize", "SizeBox", "1e1", 10},
        {"WeldSize", "SizeBox", "1e400", 3},             // out of range: default
        {"WeldClass", "ElectrodeBox", "abc", 3},         // not a number: default
        {"WeldClass", "ElectrodeBox", "4abc", 3},
        {"WeldClass", "ElectrodeBox", "", 3},
        {"WeldStrip", "WeldStripBox", "-1", 3},          // below 0: default
        {"DesignMethod", "DesignMethod", "nan", 0},
        {"DesignMethod", "DesignMethod", "-0.2", 0},
        {"WeldStrip", "WeldStripBox", "-0.2", 3},        // below 0 even though it rounds to 0
    };
    for (const auto& r : rows) {
        StoreSetting("KelvaroSetting", r.key, r.stored);
        CalculateFrm frm(layout, solver);
        EXPECT_EQ(List(frm, r.list)->currentIndex(), r.expected) << r.key << " = \"" << r.stored << "\"";
        StoreSetting("KelvaroSetting", r.key, "3");
    }
    // Every value the window works with comes from a valid choice.
    StoreSetting("KelvaroSetting", "WeldSize", "x");
    StoreSetting("KelvaroSetting", "WeldClass", "-4");
    StoreSetting("KelvaroSetting", "DesignMethod", "?");
    StoreSetting("KelvaroSetting", "WeldStrip", "");
    CalculateFrm frm(layout, solver);
    EXPECT_EQ(frm.WeldSizeInches(), 0.25);
    EXPECT_EQ(frm.ElectrodeStrength(), 90.0);
    EXPECT_EQ(frm.DesignFactor(), 1.0);
    EXPECT_EQ(frm.WeldStripIndex(), 3);
}

TEST_F(CalculateFrmTest, LoadOnTheLeftShowsTheMirroredGroupsResult) {
    auto run = [&](auto draw) {
        layout.Lines.clear();
        draw();
        CalculateFrm frm(layout, solver);
        ShowAndWait(frm);
        EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Converged);
        return Result(frm);
    };
    const QString leftLoad = run([&] { DrawLShape(0, 0.5); });
    const QString rightLoad = run([&] { DrawLShape(1, 0.5); });
    const QString mirrored = run([&] {
        AddWorldLine(8, 2, 8, 12);
        AddWorldLine(8, 2, 3, 2);
        SetLoad(1, 0.5, 0);
    });
    EXPECT_EQ(leftLoad, mirrored);
    EXPECT_NE(leftLoad, rightLoad);
    // Unit strengths 3.611680 (load on the short leg's far side) and 3.881333 of the method written apart
    // from the program (tests/core/weld/tools/weld_ic.py), times 90 ksi and 1/4 in.
    EXPECT_NEAR(leftLoad.toDouble(), 3.611680 * 22.5, 3e-3);
    EXPECT_NEAR(rightLoad.toDouble(), 3.881333 * 22.5, 3e-3);
}

TEST_F(CalculateFrmTest, OpenRunsModallyOverTheProgramsLayout) {
    const LayoutState saved = PublicLayout();
    AddWorldLine(1, 3, 61, 3);
    SetLoad(1, 0, 0);
    PublicLayout() = layout;
    platform::SetModals(nullptr);  // the real modal loop
    QString shown;
    bool wasModal = false;
    int polls = 0;
    std::function<void()> poll = [&] {
        auto* frm = qobject_cast<CalculateFrm*>(QApplication::activeModalWidget());
        const bool giveUp = ++polls > 1000;  // never hang the test program
        if (frm && ((!frm->RunActive() && !Result(*frm).isEmpty()) || giveUp)) {
            shown = Result(*frm);
            wasModal = frm->isModal();
            frm->close();
            return;
        }
        QTimer::singleShot(5, poll);
    };
    QTimer::singleShot(0, poll);
    CalculateFrm::Open();
    PublicLayout() = saved;
    EXPECT_EQ(shown, "859.13474  ");
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(Setting("KelvaroSetting", "WeldSize"), "3");
}

TEST_F(CalculateFrmTest, NothingToAnalyseWarnsInsteadOfLocating) {
    layout.Lines.resize(1);  // the blank drawing
    CalculateFrm frm(layout, solver);
    ShowAndWait(frm);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "No weld segment is long enough to analyse.");
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_EQ(Result(frm), "");
    EXPECT_FALSE(Log(frm).contains("LOCATED"));
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
}

// A line of a million inches has more strips at any strip length than the solver takes: refused at once,
// without allocating them, with a warning and the failed outcome.
TEST_F(CalculateFrmTest, GroupTooLargeForTheStripLengthWarnsAndFails) {
    AddWorldLine(1, 1, 1, 1000001);
    CalculateFrm frm(layout, solver);
    const auto start = std::chrono::steady_clock::now();
    ShowAndWait(frm);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Failed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The weld group is too large to analyse at this strip length.");
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_TRUE(Log(frm).endsWith("\n\n ** Iteration FAILED !"));
    EXPECT_EQ(Result(frm), "");
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
}

TEST_F(CalculateFrmTest, NotConvergedAndFailedRunsShowNoValidResult) {
    DrawLShape();
    solver.MaxIterations = 2;
    {
        CalculateFrm frm(layout, solver);
        ShowAndWait(frm);
        EXPECT_EQ(frm.LastOutcome(), SolveOutcome::NotConverged);
        EXPECT_TRUE(Log(frm).endsWith(kNotConverged));
        EXPECT_TRUE(Result(frm).startsWith("** "));
        EXPECT_EQ(ResultColour(frm), QColor(255, 0, 0));
        EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());  // nothing to resume
        frm.close();
    }
    solver.MaxIterations = 10000;
    layout.ZoomFactor = 0.0f;  // a transform no drawing can have
    CalculateFrm frm(layout, solver);
    ShowAndWait(frm);
    EXPECT_EQ(frm.LastOutcome(), SolveOutcome::Failed);
    EXPECT_TRUE(Log(frm).endsWith("\n\n ** Iteration FAILED !"));
    EXPECT_EQ(Result(frm), "");
    EXPECT_FALSE(Button(frm, "StopIterationButton")->isEnabled());
}

}  // namespace
}  // namespace orv
