#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <chrono>
#include <functional>
#include <memory>

#include "coefficients/ui/CcalculatorFrm.h"
#include "coefficients/ui/WeldPictures.h"
#include "core/shared/NumberText.h"
#include "core/weld/StandardShapes.h"
#include "support/WidgetTest.h"
#include "support/InputRoads.h"
#include "support/WindowManager.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orv {
namespace {

using namespace std::chrono_literals;
using platform::MsgAnswer;
using platform::MsgIcon;

const QString kMidpoint = QStringLiteral("             Midpoint");
const QString kLocated = QStringLiteral(
    "\n\n ** Instantaneous Center LOCATED !\n\n Reference: AISC Steel Construction\n            Manual, 13th Edition\n");
const QString kAborted =
    QStringLiteral("\n\n ** Iteration ABORTED !\n\n Reference: AISC Construction Manual\n            13th Edition\n");
const QString kNotConverged = QStringLiteral(
    "\n\n ** Iteration did NOT CONVERGE !\n\n Reference: AISC Construction Manual\n            13th Edition\n");

// Runs fn from the event loop: inside the solver's yields when a run is active.
void Post(std::function<void()> fn) { QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection); }

class CcalculatorFrmTest : public test::WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        params = WeldParamSets{};
    }
    void TearDown() override {
        frm.reset();
        WidgetTest::TearDown();
    }

    void Open() {
        frm = std::make_unique<CcalculatorFrm>(params, solver);
        frm->show();
        QApplication::setActiveWindow(frm.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    // Closes the window as the close box does and opens a new one, as the menu would.
    void Reopen() {
        frm->close();
        ASSERT_FALSE(frm->isVisible());
        frm.reset();
        Open();
    }

    QString Cell(int row) { return frm->Grid().TextMatrix(row, 1); }
    QString Result() { return frm->findChild<QLineEdit*>("CBox")->text(); }
    QColor ResultColour() { return frm->findChild<QLineEdit*>("CBox")->palette().color(QPalette::Text); }
    QString Log() { return frm->findChild<QTextEdit*>("IterationDisplayBox")->toPlainText(); }
    QString Elapsed() { return frm->findChild<QLabel*>("ElapsedIndicator")->text(); }
    QPushButton* Button(const char* name) { return frm->findChild<QPushButton*>(name); }
    QPushButton* Start() { return Button("StartIterationButton"); }
    QPushButton* Stop() { return Button("StopIterationButton"); }
    QPushButton* ClearDisplay() { return Button("ClearDisplayButton"); }
    QListWidget* List() { return frm->findChild<QListWidget*>("WeldView"); }
    QComboBox* Strips() { return frm->findChild<QComboBox*>("WeldStripBox"); }

    // The keys go wherever the focus is, as they do for a user.
    static void Keys(const QString& text) {
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QPoint CellCentre(int row) {
        auto& g = frm->Grid();
        return g.visualRect(g.model()->index(row, 0)).center();
    }
    void ClickCell(int row) { QTest::mouseClick(frm->Grid().viewport(), Qt::LeftButton, {}, CellCentre(row)); }
    void ChooseConfiguration(int n) {
        QListWidgetItem* item = List()->item(n - 1);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(item).center());
    }
    void ChooseStrip(int index) {
        Strips()->setFocus();
        while (Strips()->currentIndex() < index) QTest::keyClick(Strips(), Qt::Key_Down);
        while (Strips()->currentIndex() > index) QTest::keyClick(Strips(), Qt::Key_Up);
    }
    // Types the four inputs from the first row down with the keyboard alone; an empty text empties
    // the cell with Delete.
    void TypeInputs(const QString& L, const QString& kL, const QString& aL, const QString& angle) {
        ClickCell(0);
        for (const QString& v : {L, kL, aL, angle}) {
            if (v.isEmpty()) {
                Key(Qt::Key_Delete);
                Key(Qt::Key_Down);
            } else if (v.startsWith('-')) {
                // A minus cannot start an edit: empty the cell and open it with F2 first.
                Key(Qt::Key_Delete);
                Key(Qt::Key_F2);
                Keys(v);
                Key(Qt::Key_Return);
            } else {
                Keys(v);
                Key(Qt::Key_Return);
            }
        }
    }
    void ClickStart() { QTest::mouseClick(Start(), Qt::LeftButton); }

    // A converged result to invalidate: configuration 2, 10 x 10, aL 10, angle 0 at 1/4-inch strips.
    void RunConverged() {
        ChooseStrip(0);
        TypeInputs("10", "10", "10", "0");
        ClickStart();
        ASSERT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
        ASSERT_FALSE(Result().isEmpty());
    }

    WeldParamSets params;
    WeldSolverState solver;
    std::unique_ptr<CcalculatorFrm> frm;
};

TEST_F(CcalculatorFrmTest, FirstOpening) {
    Open();
    EXPECT_EQ(frm->windowTitle(), "Weld Group Coefficient Calculator    -    [Weld Configuration 1]");
    ASSERT_EQ(List()->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(List()->item(i)->text(), "Weld Configuration " + QString::number(i + 1));
        EXPECT_EQ(List()->item(i)->data(Qt::UserRole).toString(), "weld" + QString::number(i + 1));
        EXPECT_FALSE(List()->item(i)->icon().isNull());
    }
    EXPECT_EQ(List()->currentRow(), 0);
    QStringList strips;
    for (int i = 0; i < Strips()->count(); ++i) strips << Strips()->itemText(i);
    EXPECT_EQ(strips, QStringList({"  1/4\"", "  1/8\"", "  1/16\"", "  1/32\"", "  1/64\""}));
    EXPECT_EQ(Strips()->currentIndex(), 3);
    EXPECT_EQ(frm->ConfigIndex(), 1);

    // The grid: labels in column 0 (inputs red, outputs blue), both centroid rows Midpoint.
    auto& g = frm->Grid();
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.ColWidth(0), 2288);
    EXPECT_EQ(g.ColWidth(1), 1480);
    EXPECT_EQ(g.RowHeightMin(), 340);
    const char* labels[] = {"   Base Length, L",        "   Length, kL",          "   Eccentricity, aL",
                            "   Load Rotation Angle,  Ø", "   Centroid Distance, xL", "   Centroid Distance, yL"};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(g.TextMatrix(r, 0), QString::fromUtf8(labels[r]));
        EXPECT_EQ(g.CellForeColorAt(r, 0), r < 4 ? QColor(255, 0, 0) : QColor(0, 0, 255));
        EXPECT_EQ(g.CellAlignmentAt(r, 0), platform::CellAlignment::LeftCenter);
    }
    EXPECT_EQ(g.CellForeColorAt(4, 1), QColor(255, 0, 0));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(r), "");
    EXPECT_EQ(Cell(4), kMidpoint);
    EXPECT_EQ(Cell(5), kMidpoint);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), 1);

    EXPECT_EQ(Start()->text(), "Start Iteration");
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
    EXPECT_EQ(ClearDisplay()->text(), "Clear Display");
    EXPECT_TRUE(ClearDisplay()->isEnabled());
    QStringList texts;
    for (QLabel* l : frm->findChildren<QLabel*>()) texts << l->text();
    for (const char* caption : {"Parameters:", "Weld Segment Iteration Length", "Weld Group Coefficient,  C"})
        EXPECT_TRUE(texts.contains(caption)) << caption;
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(solver.StopFlag);
}

TEST_F(CcalculatorFrmTest, StoredStripAndConfigurationAreCappedAndValidated) {
    const struct {
        const char* strip;
        const char* view;
        int stripIndex;
        int config;
    } cases[] = {
        {"9", "12", 4, 9},   // capped from above
        {"2", "5", 2, 5},
        {"-1", "0", 3, 1},   // below the lists: the defaults, never a list without a choice
        {"abc", "x", 3, 1},  // not a number
        {"", "-7", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.strip) + " / " + c.view);
        StoreSetting("KelvaroSetting", "WeldStrip", c.strip);
        StoreSetting("KelvaroSetting", "WeldView", c.view);
        Open();
        EXPECT_EQ(Strips()->currentIndex(), c.stripIndex);
        EXPECT_EQ(frm->WeldStripIndex(), c.stripIndex);
        EXPECT_EQ(frm->ConfigIndex(), c.config);
        EXPECT_EQ(List()->currentRow(), c.config - 1);
        EXPECT_EQ(frm->windowTitle(),
                  "Weld Group Coefficient Calculator    -    [Weld Configuration " + QString::number(c.config) + "]");
        frm->close();
        EXPECT_EQ(Setting("KelvaroSetting", "WeldStrip"), QString::number(c.stripIndex));
        EXPECT_EQ(Setting("KelvaroSetting", "WeldView"), QString::number(c.config));
        frm.reset();
    }
}

// Over a settings file the user may not write, or not read, the window opens with what it can read; the
// trouble is told once, the window opened again in the same run shows the strip and the configuration the
// user chose, and the file keeps every key.
TEST_F(CcalculatorFrmTest, ChoicesLastTheRunWhenTheSettingsFileCannotBeWritten) {
    OverUnwritableSettingsFiles({}, [this](const test::SettingsFileMode& c, const QString& path) {
        Open();
        EXPECT_EQ(frm->WeldStripIndex(), c.readable ? 2 : 3);
        EXPECT_EQ(frm->ConfigIndex(), c.readable ? 5 : 1);
        ChooseStrip(1);
        ChooseConfiguration(3);
        Reopen();
        EXPECT_EQ(Strips()->currentIndex(), 1);
        EXPECT_EQ(frm->ConfigIndex(), 3);
        EXPECT_EQ(List()->currentRow(), 2);
        frm->close();
        frm.reset();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.contains(path)) << messages.Shown()[0].text.toStdString();
    });
}

TEST_F(CcalculatorFrmTest, TypingAValueFormatsItMovesDownAndRefreshesTheCentroids) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    Keys("12.5");
    EXPECT_TRUE(frm->Editor().Visible());
    EXPECT_EQ(frm->Editor().text(), "12.5");
    EXPECT_EQ(Cell(0), "");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0), "12.500     ");
    EXPECT_EQ(frm->Grid().Row(), 1);
    EXPECT_FALSE(frm->Editor().Visible());
    EXPECT_EQ(Cell(4), "");  // kL still empty
    Keys("6");
    Key(Qt::Key_Return);
    // Angle, leg 12.5 and top 6: xL = 6²/2 / 18.5, yL = 12.5 - (12.5²/2 + 6 × 12.5) / 18.5.
    EXPECT_EQ(Cell(4), QString::fromStdString(FormatNumber(18.0 / 18.5, "0.000     ")));
    EXPECT_EQ(Cell(5), QString::fromStdString(FormatNumber(12.5 - (78.125 + 75.0) / 18.5, "0.000     ")));
    EXPECT_EQ(params[7].BaseLength, "");  // saved only when leaving the configuration or closing
}

// Typing 7 on a cell holding 3.000 opens the editor with 7; a double click or F2 opens it with the
// cell's text, caret at the end; Esc restores and commits nothing.
TEST_F(CcalculatorFrmTest, StartingAndCancellingAnEdit) {
    Open();
    RunConverged();
    const QString result = Result();
    ClickCell(0);
    frm->Grid().SetTextMatrix(0, 1, "3.000     ");
    Keys("7");
    EXPECT_EQ(frm->Editor().text(), "7");
    EXPECT_EQ(frm->Editor().SelStart(), 1);
    Keys("7");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(frm->Editor().Visible());
    EXPECT_EQ(frm->Editor().text(), "3.000     ");
    EXPECT_EQ(Cell(0), "3.000     ");
    EXPECT_EQ(Result(), result);  // Esc never empties the result
    EXPECT_TRUE(frm->isVisible());

    QTest::mouseDClick(frm->Grid().viewport(), Qt::LeftButton, {}, CellCentre(0));
    ASSERT_TRUE(frm->Editor().Visible());
    EXPECT_EQ(frm->Editor().text(), "3.000");
    EXPECT_EQ(frm->Editor().SelStart(), 5);
    Key(Qt::Key_Escape);
    Key(Qt::Key_F2);
    ASSERT_TRUE(frm->Editor().Visible());
    EXPECT_EQ(frm->Editor().text(), "3.000");
    EXPECT_EQ(frm->Editor().SelStart(), 5);
    Key(Qt::Key_Escape);

    // A minus cannot start an edit from the grid, but can be typed in the open editor.
    Key(Qt::Key_Minus);
    EXPECT_FALSE(frm->Editor().Visible());
    Keys("5-");
    EXPECT_EQ(frm->Editor().text(), "5-");
    Key(Qt::Key_Escape);
    // Neither the centroid rows nor the labels can be edited.
    ClickCell(4);
    Keys("5");
    Key(Qt::Key_F2);
    EXPECT_FALSE(frm->Editor().Visible());
    EXPECT_EQ(Cell(4), kMidpoint);
}

// A committed value that differs at three decimals from the cell's withdraws the result, the log,
// the elapsed time and Stop, whatever commits it: a key, or the mouse taking the focus elsewhere.
TEST_F(CcalculatorFrmTest, AChangedValueWithdrawsTheResult) {
    const struct {
        const char* name;
        const char* before;  // the cell's text
        const char* typed;
        std::function<void(CcalculatorFrmTest&)> commit;
        bool invalidates;
    } cases[] = {
        {"3.0004 to 3 by Enter", "3.0004", "3", [](CcalculatorFrmTest&) { Key(Qt::Key_Return); }, false},
        {"3 to 3.001 by Enter", "3.000     ", "3.001", [](CcalculatorFrmTest&) { Key(Qt::Key_Return); }, true},
        {"3 to 3.001 by Up", "3.000     ", "3.001", [](CcalculatorFrmTest&) { Key(Qt::Key_Up); }, true},
        {"3 to 3.001 by Tab", "3.000     ", "3.001", [](CcalculatorFrmTest&) { Key(Qt::Key_Tab); }, true},
        {"3 to 3 by Down", "3.000     ", "3", [](CcalculatorFrmTest&) { Key(Qt::Key_Down); }, false},
        {"0 to -0.0001 by Enter", "0.000     ", "-0.0001", [](CcalculatorFrmTest&) { Key(Qt::Key_Return); }, false},
        {"3 to 4 by a click on another cell", "3.000     ", "4", [](CcalculatorFrmTest& t) { t.ClickCell(3); },
         true},
        {"3 to 4 by a click on the configuration list", "3.000     ", "4",
         [](CcalculatorFrmTest& t) { QTest::mouseClick(t.List()->viewport(), Qt::LeftButton, {}, {2, 2}); }, true},
        {"empty to 0", "", "0", [](CcalculatorFrmTest&) { Key(Qt::Key_Return); }, true},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunConverged();
        ASSERT_FALSE(Log().isEmpty());
        frm->Grid().SetTextMatrix(1, 1, c.before);
        ClickCell(1);
        const QString typed = QString::fromLatin1(c.typed);
        if (typed.startsWith('-')) {
            // The minus goes in front once the editor is open.
            Keys(typed.mid(1));
            Key(Qt::Key_Home);
            Keys("-");
            ASSERT_EQ(frm->Editor().text(), typed);
        } else {
            Keys(typed);
        }
        c.commit(*this);
        EXPECT_FALSE(frm->Editor().Visible());
        EXPECT_EQ(Result().isEmpty(), c.invalidates);
        EXPECT_EQ(Log().isEmpty(), c.invalidates);
        EXPECT_EQ(Elapsed().isEmpty(), c.invalidates);
        EXPECT_EQ(Stop()->text(), "Stop Iteration");
        EXPECT_FALSE(Stop()->isEnabled());
        frm->Grid().SetTextMatrix(1, 1, "10");
        QApplication::setActiveWindow(frm.get());
    }
}

TEST_F(CcalculatorFrmTest, DeleteEmptiesOnlyTheCell) {
    StoreSetting("KelvaroSetting", "WeldView", "6");
    Open();
    ChooseStrip(0);
    TypeInputs("6", "3", "2", "0");
    EXPECT_EQ(Cell(4), "0.750     ");
    ClickStart();
    const QString result = Result();
    ASSERT_FALSE(result.isEmpty());
    ClickCell(1);
    frm->findChild<QLineEdit*>("EdiTxtA")->setText("stale");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Cell(1), "");
    EXPECT_EQ(frm->Editor().text(), "");
    EXPECT_EQ(Result(), result);
    EXPECT_EQ(Cell(4), "0.750     ");  // the centroid cells stay as they are
}

TEST_F(CcalculatorFrmTest, CentroidDistancesOfEveryConfiguration) {
    const struct {
        int config;
        const char* L;
        const char* kL;
        QString xL, yL;
    } cases[] = {
        {6, "6", "3", "0.750     ", kMidpoint},
        {7, "6", "3", "0.750     ", kMidpoint},
        {8, "4", "2", "0.333     ", "1.333     "},
        {9, "4", "2", "0.333     ", "1.333     "},
        {6, "6", "0", "0.000     ", kMidpoint},  // kL = 0: the web alone
        {8, "4", "0", "0.000     ", "2.000     "},
        {2, "4", "2", kMidpoint, kMidpoint},
        {5, "4", "2", kMidpoint, kMidpoint},
        // L given, kL empty: nothing to compute.
        {1, "4", "", kMidpoint, kMidpoint},
        {4, "4", "", kMidpoint, kMidpoint},
        {6, "4", "", "", kMidpoint},
        {7, "4", "", "", kMidpoint},
        {8, "4", "", "", ""},
        {9, "4", "", "", ""},
        {7, "0", "3", "", kMidpoint},  // no shape, no centroid
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.config) + " L " + c.L + " kL " + c.kL);
        ChooseConfiguration(c.config);
        ASSERT_EQ(frm->ConfigIndex(), c.config);
        TypeInputs(c.L, c.kL, "1", "0");
        EXPECT_EQ(Cell(4), c.xL);
        EXPECT_EQ(Cell(5), c.yL);
    }
}

// For every configuration the window shows the core's own C for the same inputs and strips.
TEST_F(CcalculatorFrmTest, EveryConfigurationShowsTheCoresCoefficient) {
    const ShapeProcedure procedures[] = {ShapeTwoVertical,      ShapeTwoVertical,  ShapeTwoHorizontal,
                                         ShapeBoxKLWide,        ShapeBoxLWide,     ShapeChannelWebLeft,
                                         ShapeChannelWebRight,  ShapeAngleLegLeft, ShapeAngleLegRight};
    Open();
    ChooseStrip(1);  // 1/8 inch
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        ChooseConfiguration(n);
        TypeInputs("8", "5", "4", "15");
        ClickStart();
        WeldSolverState own;
        own.StopFlag = false;
        own.StripsPerInch = 8;
        own.DisplayTarget = 2;
        SolveResult r;
        const double c = procedures[n - 1](8, n == 1 ? 0 : 5, 4, 15, 0, own, {}, &r);
        ASSERT_EQ(r.Outcome, SolveOutcome::Converged);
        EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
        EXPECT_EQ(Result(), QString::fromStdString(FormatNumber(c, "0.00000  ")));
        EXPECT_EQ(ResultColour(), QColor(0, 0, 0));
        EXPECT_EQ(solver.StripsPerInch, 8);
        EXPECT_EQ(solver.DisplayTarget, 1);
        EXPECT_TRUE(Log().startsWith("Iterating Instantaneous Center:\n : xRo  = "));
        EXPECT_TRUE(Log().endsWith(kLocated));
        EXPECT_TRUE(Elapsed().startsWith(QString::fromUtf8("Iteration Elapsed Time  \u00bb   ")));
        EXPECT_FALSE(Stop()->isEnabled());
        EXPECT_TRUE(Start()->isEnabled());
        EXPECT_TRUE(List()->isEnabled());
        EXPECT_TRUE(solver.StopFlag);
    }
}

// The Manual's tables at 1/32-inch strips: two vertical lines L = kL = aL = 10 at 0°, and the
// channel with its web away from the load at k = 0.5, a = 0.2.
TEST_F(CcalculatorFrmTest, TheManualsCoefficients) {
    Open();
    ChooseConfiguration(2);
    TypeInputs("10", "10", "10", "0");
    ClickStart();
    EXPECT_NEAR(Result().toDouble(), 1.771, 0.002);
    ChooseConfiguration(6);
    TypeInputs("10", "5", "2", "0");
    ClickStart();
    EXPECT_NEAR(Result().toDouble(), 4.11, 0.005);
    EXPECT_EQ(solver.StripsPerInch, 32);
}

// "1" and 309 zeros, beyond the largest number; "1" and 308 zeros, within it.
const std::string kBeyondRangeText = "1" + std::string(309, '0');
const std::string kLargestText = "1" + std::string(308, '0');
const char* const kBeyondRange = kBeyondRangeText.c_str();
const char* const kLargest = kLargestText.c_str();

TEST_F(CcalculatorFrmTest, MissingOrInvalidInputsAreRefused) {
    const struct {
        int config;
        const char *L, *kL, *aL, *angle;
        const char* message;  // nullptr: it runs
    } cases[] = {
        {1, "10", "", "5", "0", "Incomplete Parameter Input ! "},  // kL is required although not used
        {3, "10", "5", "", "0", "Incomplete Parameter Input ! "},
        {3, "10", "5", "5", "", "Incomplete Parameter Input ! "},
        {2, "0", "5", "5", "0", "Invalid Length Input !  "},
        {2, "-4", "5", "5", "0", "Invalid Length Input !  "},
        {4, "4", "-1", "5", "0", "Invalid Length Input !  "},
        {1, "4", "-1", "5", "0", nullptr},  // configuration 1 takes kL as 0
        {2, "10", "5", "5", kLargest, nullptr},  // a whole number of turns and some degrees
        {7, "4", "2", "-3", "-20", nullptr},  // eccentricity and angle may be negative
    };
    Open();
    ChooseStrip(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.config) + " " + c.L + " " + c.kL + " " + c.aL + " " + c.angle);
        ChooseConfiguration(c.config);
        TypeInputs(c.L, c.kL, c.aL, c.angle);
        messages.ClearShown();
        frm->findChild<QLineEdit*>("CBox")->setText("old");
        ClickStart();
        if (c.message) {
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].text, c.message);
            EXPECT_EQ(messages.Shown()[0].title, "Warning:");
            EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
            // Back to the opened state; nothing ran.
            EXPECT_EQ(Result(), "");
            EXPECT_EQ(Log(), "");
            EXPECT_FALSE(Stop()->isEnabled());
        } else {
            EXPECT_TRUE(messages.Shown().empty());
            EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
        }
        EXPECT_TRUE(Start()->isEnabled());
        EXPECT_TRUE(List()->isEnabled());
        EXPECT_TRUE(Strips()->isEnabled());
        EXPECT_TRUE(ClearDisplay()->isEnabled());
        EXPECT_TRUE(solver.StopFlag);
    }
}

// A number beyond the range of numbers typed into a cell is refused as it is committed, by the Enter key, the
// Tab key or a click elsewhere: the row's invalid-input message, and the cell keeps its earlier text, so the
// result shown beside it still stands. A text beyond the range that reaches a cell all the same (kept from an
// earlier opening) is refused by the run, by its name too.
TEST_F(CcalculatorFrmTest, ANumberBeyondTheRangeIsRefusedAndTheCellKeepsItsText) {
    Open();
    ChooseStrip(0);
    ChooseConfiguration(2);
    TypeInputs("10", "5", "5", "30");
    ClickStart();
    ASSERT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
    const QString result = Result();
    const QString cells[4] = {Cell(0), Cell(1), Cell(2), Cell(3)};
    const char* const expected[4] = {"Invalid Length Input !  ", "Invalid Length Input !  ",
                                     "Invalid Eccentricity Input !  ", "Invalid Load Rotation Angle Input !  "};
    for (int row = 0; row < 4; ++row) {
        for (Qt::Key finish : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_unknown}) {
            SCOPED_TRACE("row " + std::to_string(row) + " key " + std::to_string(finish));
            messages.ClearShown();
            ClickCell(row);
            Keys(kBeyondRange);
            ASSERT_TRUE(frm->findChild<QLineEdit*>("EdiTxtA")->isVisible());
            if (finish == Qt::Key_unknown) ClickCell(row == 0 ? 1 : 0);  // a click elsewhere commits
            else Key(finish);
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].text, expected[row]);
            EXPECT_EQ(messages.Shown()[0].title, "Warning:");
            EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
            EXPECT_EQ(Cell(row), cells[row]);
            EXPECT_EQ(Result(), result);
            EXPECT_EQ(ResultColour(), QColor(0, 0, 0));
        }
    }
    // The run takes the kept values: the same result again.
    messages.ClearShown();
    ClickStart();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Result(), result);

    const struct {
        int row;
        const char* message;
    } kept[] = {{0, "Invalid Length Input !  "}, {2, "Invalid Eccentricity Input !  "},
                {3, "Invalid Load Rotation Angle Input !  "}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.row);
        frm.reset();
        params = WeldParamSets{};
        QString* texts[4] = {&params[1].BaseLength, &params[1].KLength, &params[1].Eccentricity, &params[1].LoadAngle};
        *texts[0] = "10";
        *texts[1] = "5";
        *texts[2] = "5";
        *texts[3] = "0";
        *texts[k.row] = QString::fromLatin1(kBeyondRange);
        StoreSetting("KelvaroSetting", "WeldView", "2");
        Open();
        ASSERT_EQ(Cell(k.row), QString::fromLatin1(kBeyondRange));
        messages.ClearShown();
        ClickStart();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, k.message);
        EXPECT_EQ(Result(), "");
    }
}

// Lengths so unequal that the longer, scaled against the shorter, needs more strips than can be
// analysed (100,000 : 1 at 1/32 in: 2 x 100,000 x 32 = 6,400,000 strips): the run fails and the window
// says why, as the capacity window does.
TEST_F(CcalculatorFrmTest, AGroupTooLargeForItsStripLengthIsExplained) {
    Open();
    ChooseConfiguration(2);
    TypeInputs("100000", "1", "1", "0");
    ClickStart();
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Failed);
    EXPECT_EQ(Result(), "");
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The weld group is too large to analyse at this strip length.");
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_FALSE(Stop()->isEnabled());
}

// An eccentricity beyond the number range once scaled (the largest number over lengths of half an inch) is
// named as the cause.
TEST_F(CcalculatorFrmTest, AnEccentricityBeyondUseIsExplained) {
    Open();
    ChooseStrip(0);
    ChooseConfiguration(2);
    TypeInputs("0.5", "0.5", kLargest, "0");
    ClickStart();
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Failed);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The eccentricity is too large to analyse.");
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_TRUE(Start()->isEnabled());
}

// Far eccentricities, up to the largest number, converge: the coefficient shown is located (black), and C x aL
// keeps one value, the group's pure-moment capacity in the coefficient's units, which a direct sum over the
// strips turning about the centroid puts at 24.1215.
TEST_F(CcalculatorFrmTest, FarEccentricitiesAreLocated) {
    Open();
    ChooseStrip(4);  // 1/64 in
    ChooseConfiguration(2);
    double first = 0;
    for (const std::string& aL :
         {"1" + std::string(8, '0'), "1" + std::string(20, '0'), "1" + std::string(100, '0'),
          "1" + std::string(307, '0'), kLargestText}) {
        SCOPED_TRACE("aL of " + std::to_string(aL.size()) + " digits");
        TypeInputs("10", "10", QString::fromStdString(aL), "0");
        ClickStart();
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
        EXPECT_TRUE(Log().endsWith(kLocated));
        EXPECT_EQ(Result(), "0.00000  ");
        EXPECT_EQ(ResultColour(), QColor(0, 0, 0));
        const double cTimesAL = frm->LastC() * LeadingNumber(aL);
        if (first == 0) first = cTimesAL;
        EXPECT_NEAR(cTimesAL, first, 1e-6 * first);
        EXPECT_NEAR(cTimesAL, 24.1215, 0.005 * 24.1215);
    }
    // Lengths of 10 and 5 with the largest eccentricity too.
    TypeInputs("10", "5", kLargest, "0");
    ClickStart();
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
    EXPECT_TRUE(messages.Shown().empty());
}

// Angles are reduced by whole turns exactly before use: 1E20 degrees is 280 degrees (1E20 = 360 x
// 277777777777777777 + 280), and 1E20 + 0 typed out gives what 280 and -80 give.
TEST_F(CcalculatorFrmTest, AnglesAreReducedByWholeTurnsFirst) {
    Open();
    ChooseStrip(0);
    ChooseConfiguration(2);
    auto coefficient = [&](const QString& angle) {
        TypeInputs("10", "5", "5", angle);
        ClickStart();
        EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged) << angle.toStdString();
        return Result();
    };
    const QString at280 = coefficient("280");
    EXPECT_EQ(coefficient("-80"), at280);
    EXPECT_EQ(coefficient("1" + QString(20, '0')), at280);
    EXPECT_NE(coefficient("0"), at280);
}

// A paste into the grid's editor goes through the editor's key filter: "abc", "inf" or "nan" never
// become a value, a number does.
TEST_F(CcalculatorFrmTest, APasteTakesOnlyWhatCouldBeTyped) {
    Open();
    for (const char* pasted : {"abc", "inf", "nan", "1e309", "+5", "2..5"}) {
        SCOPED_TRACE(pasted);
        ClickCell(2);
        Key(Qt::Key_F2);
        ASSERT_TRUE(frm->Editor().Visible());
        frm->Editor().setText("4");
        frm->Editor().selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(&frm->Editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(frm->Editor().text(), "4");
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(2), "4.000     ");
    }
    ClickCell(2);
    Key(Qt::Key_F2);
    frm->Editor().selectAll();
    QGuiApplication::clipboard()->setText("-12.5");
    QTest::keyClick(&frm->Editor(), Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(2), "-12.500     ");
}

// An input method's text and a key of more than one character never reach a cell past the editor's filter.
TEST_F(CcalculatorFrmTest, InputMethodsAndLongKeysGetNoRefusedCharacterIntoACell) {
    Open();
    ClickCell(2);
    Keys("5");
    ASSERT_TRUE(frm->Editor().Visible());
    ASSERT_TRUE(frm->Editor().hasFocus());
    EXPECT_FALSE(orv::test::TakesInputMethod(&frm->Editor()));
    orv::test::ExpectNoRoadPastTheFilter(&frm->Editor(), "5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(2), "5.000     ");
}

// Stop acts within about a tenth of a second on a group whose every evaluation is long (1.28 million
// strips): the window's events run while the strips are made, between the solver's evaluations and within
// them, in the search for the first equilibrium and for others alike. Bounds generous for a loaded machine.
TEST_F(CcalculatorFrmTest, StopActsQuicklyOnAVeryLongGroup) {
    Open();
    ChooseConfiguration(2);
    ChooseStrip(4);
    TypeInputs("10000", "1", "10", "0");
    QElapsedTimer clock;
    qint64 clickedAt = -1, firstTick = -1, lastTick = -1, longestGap = 0, ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        ++ticks;
        if (lastTick >= 0) longestGap = std::max(longestGap, now - lastTick);
        if (firstTick < 0) firstTick = now;
        lastTick = now;
        if (clickedAt < 0 && now >= firstTick + 400) {
            clickedAt = now;
            QTest::mouseClick(Stop(), Qt::LeftButton);
        }
    });
    clock.start();
    Post([&] { ticker.start(); });
    ClickStart();
    const qint64 returnedAt = clock.elapsed();
    ticker.stop();
    ASSERT_GE(clickedAt, 0) << "the run ended before the stop, after " << returnedAt << " ms";
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_LT(returnedAt - clickedAt, 1000) << "from Stop to the end of the run";
    EXPECT_GT(ticks, 10);
    EXPECT_LT(firstTick, 300) << "the events wait for the strips to be made";
    EXPECT_LT(longestGap, 500) << "longest time without events";
    std::printf("stop latency %lld ms, longest gap between events %lld ms, %lld ticks in %lld ms\n",
                static_cast<long long>(returnedAt - clickedAt), static_cast<long long>(longestGap),
                static_cast<long long>(ticks), static_cast<long long>(returnedAt));
}

TEST_F(CcalculatorFrmTest, StopShowsTheLastValueInRedAndResumeCarriesOn) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    TypeInputs("10", "5", "5", "30");
    frm->Yield().SetInterval(0ms);
    bool checked = false;
    Post([&] {
        ASSERT_TRUE(frm->RunActive());
        EXPECT_FALSE(Start()->isEnabled());
        EXPECT_FALSE(ClearDisplay()->isEnabled());
        EXPECT_FALSE(List()->isEnabled());
        EXPECT_FALSE(Strips()->isEnabled());
        EXPECT_TRUE(Stop()->isEnabled());
        QTest::mouseClick(Stop(), Qt::LeftButton);
        EXPECT_TRUE(frm->RunActive());
        // Until the run has returned: no resume, no other configuration, no edits.
        EXPECT_EQ(Stop()->text(), "Resume Iteration");
        EXPECT_FALSE(Stop()->isEnabled());
        EXPECT_FALSE(List()->isEnabled());
        EXPECT_TRUE(Strips()->isEnabled());
        EXPECT_TRUE(ClearDisplay()->isEnabled());
        frm->WeldView_ItemClick(3);
        EXPECT_EQ(frm->ConfigIndex(), 8);
        frm->StopIterationButton_Click();
        EXPECT_TRUE(frm->RunActive());
        frm->Grid().setFocus();
        Keys("9");
        EXPECT_FALSE(frm->Editor().Visible());
        checked = true;
    });
    ClickStart();
    EXPECT_TRUE(checked);
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_TRUE(Log().endsWith(kAborted));
    EXPECT_EQ(ResultColour(), QColor(255, 0, 0));
    EXPECT_EQ(Result(), "** " + QString::fromStdString(FormatNumber(frm->LastC(), "0.00000  ")));
    EXPECT_EQ(Stop()->text(), "Resume Iteration");
    EXPECT_TRUE(Stop()->isEnabled());
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_EQ(Cell(0), "10.000     ");

    // Resume: the log starts afresh from the saved centre and the run converges, in black.
    frm->Yield().SetInterval(20ms);
    QTest::mouseClick(Stop(), Qt::LeftButton);
    EXPECT_FALSE(frm->RunActive());
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
    EXPECT_TRUE(Log().endsWith(kLocated));
    EXPECT_EQ(ResultColour(), QColor(0, 0, 0));
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
    const double resumed = frm->LastC();

    // A fresh start finds the same coefficient.
    ClickStart();
    EXPECT_NEAR(frm->LastC(), resumed, 1e-4);
}

// Changing a value after a stop ends the resumable state, also when the mouse commits it by
// clicking Resume: the run would otherwise continue other inputs from the old centre.
TEST_F(CcalculatorFrmTest, AValueCommittedByClickingResumeEndsTheStop) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    TypeInputs("10", "5", "5", "30");
    frm->Yield().SetInterval(0ms);
    Post([&] { QTest::mouseClick(Stop(), Qt::LeftButton); });
    ClickStart();
    ASSERT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    ASSERT_EQ(Stop()->text(), "Resume Iteration");
    ClickCell(0);
    Keys("12");
    QTest::mouseClick(Stop(), Qt::LeftButton);
    EXPECT_EQ(Cell(0), "12.000     ");
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);  // no run
    EXPECT_FALSE(solver.ResumeFlag);
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
}

// Delete empties a cell without ending the stop; the Resume that follows is refused for the missing
// input, and no run is left looking active to the solver (its stop flag stays raised).
TEST_F(CcalculatorFrmTest, AResumeRefusedForAnEmptiedCellLeavesNoRunBehind) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    TypeInputs("10", "5", "5", "30");
    frm->Yield().SetInterval(0ms);
    Post([&] { QTest::mouseClick(Stop(), Qt::LeftButton); });
    ClickStart();
    ASSERT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    ClickCell(0);
    Key(Qt::Key_Delete);
    ASSERT_EQ(Stop()->text(), "Resume Iteration");
    QTest::mouseClick(Stop(), Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Incomplete Parameter Input ! ");
    EXPECT_FALSE(frm->RunActive());
    EXPECT_TRUE(solver.StopFlag);
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
    EXPECT_TRUE(Start()->isEnabled());
    EXPECT_EQ(Result(), "");
}

TEST_F(CcalculatorFrmTest, ClearDisplayKeepsTheResultAndEndsTheStop) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    TypeInputs("10", "5", "5", "30");
    frm->Yield().SetInterval(0ms);
    Post([&] { QTest::mouseClick(Stop(), Qt::LeftButton); });
    ClickStart();
    const QString stopped = Result();
    ASSERT_TRUE(stopped.startsWith("** "));
    QTest::mouseClick(ClearDisplay(), Qt::LeftButton);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Elapsed(), "");
    EXPECT_EQ(Result(), stopped);
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
    EXPECT_FALSE(solver.ResumeFlag);

    // A Clear Display between the stop request and the run's return leaves no Resume either.
    Post([&] {
        QTest::mouseClick(Stop(), Qt::LeftButton);
        QTest::mouseClick(ClearDisplay(), Qt::LeftButton);
    });
    ClickStart();
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
}

TEST_F(CcalculatorFrmTest, ARunThatDoesNotConvergeIsMarkedAndCannotResume) {
    Open();
    solver.MaxIterations = 1;
    ChooseConfiguration(8);
    TypeInputs("10", "5", "5", "30");
    ClickStart();
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::NotConverged);
    EXPECT_TRUE(Log().endsWith(kNotConverged));
    EXPECT_TRUE(Result().startsWith("** "));
    EXPECT_EQ(ResultColour(), QColor(255, 0, 0));
    EXPECT_EQ(Stop()->text(), "Stop Iteration");
    EXPECT_FALSE(Stop()->isEnabled());
}

TEST_F(CcalculatorFrmTest, EachConfigurationKeepsItsTextsWhileTheProgramRuns) {
    Open();
    ChooseStrip(0);
    TypeInputs("10", "10", "10", "0");
    ClickStart();
    const QString result = Result();
    // Clicking the configuration already selected keeps the texts and the result.
    ChooseConfiguration(1);
    EXPECT_EQ(Cell(0), "10.000     ");
    EXPECT_EQ(Result(), result);
    ChooseConfiguration(9);
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Cell(0), "");
    EXPECT_EQ(frm->windowTitle(), "Weld Group Coefficient Calculator    -    [Weld Configuration 9]");
    TypeInputs("4", "2", "1", "");
    ChooseConfiguration(1);
    EXPECT_EQ(Cell(0), "10.000     ");
    EXPECT_EQ(Cell(3), "0.000     ");
    ChooseConfiguration(9);
    EXPECT_EQ(Cell(0), "4.000     ");
    EXPECT_EQ(Cell(4), "0.333     ");
    // A value typed and left open when the window closes is kept too.
    ClickCell(3);
    Keys("45");
    Reopen();
    EXPECT_EQ(frm->ConfigIndex(), 9);
    EXPECT_EQ(List()->currentRow(), 8);
    EXPECT_EQ(Cell(0), "4.000     ");
    EXPECT_EQ(Cell(3), "45.000     ");
    EXPECT_EQ(Cell(5), "1.333     ");
    EXPECT_EQ(Strips()->currentIndex(), 0);
    ChooseConfiguration(1);
    EXPECT_EQ(Cell(2), "10.000     ");
    EXPECT_EQ(params[8].BaseLength, "4.000     ");
}

TEST_F(CcalculatorFrmTest, ClosingDuringARunAsksFirst) {
    StoreSetting("KelvaroSetting", "WeldView", "8");
    Open();
    TypeInputs("10", "5", "5", "30");
    frm->Yield().SetInterval(0ms);
    // No: the run goes on and shows its result.
    messages.QueueAnswer(MsgAnswer::No);
    Post([&] { frm->close(); });
    ClickStart();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Iteration is Active. Do you wish to Terminate the process? ");
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.Shown()[0].title, platform::ProgramTitle());
    EXPECT_TRUE(messages.Shown()[0].defaultNo) << "Enter keeps the run";
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Converged);
    EXPECT_TRUE(Log().endsWith(kLocated));

    // Yes: the window closes once the run has returned, without its result texts.
    messages.QueueAnswer(MsgAnswer::Yes);
    bool stillOpenDuringRun = false;
    Post([&] {
        frm->close();
        stillOpenDuringRun = frm->isVisible() && frm->RunActive();
    });
    ClickStart();
    EXPECT_TRUE(stillOpenDuringRun);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_FALSE(Log().contains("ABORTED"));
    EXPECT_EQ(params[7].BaseLength, "10.000     ");
    EXPECT_EQ(Setting("KelvaroSetting", "WeldView"), "8");

    // Without a run the window closes at once, without a question.
    messages.ClearShown();
    Open();
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(messages.Shown().empty());
}

// While the question is open no other close gets through (the window manager's, Escape, the close its own
// controls call): the window never leaves the screen under its run. No keeps the window and the run; Yes
// ends the run, and the window closes once the run has returned.
TEST_F(CcalculatorFrmTest, NoCloseGetsThroughWhileTheQuestionIsOpen) {
    Open();
    ChooseConfiguration(2);
    TypeInputs("15000", "1", "0.3", "10");  // a box whose run takes long
    frm->Yield().SetInterval(0ms);
    int asked = 0;
    bool stayedWhileAsked[2] = {false, false};
    bool keptByNo = false;
    messages.OnShow = [&](const platform::MessageRequest& m) {
        if (!m.text.startsWith("Iteration is Active") || asked >= 2) return;
        stayedWhileAsked[asked++] = test::StaysThroughEveryClose(frm.get());
    };
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::Yes);
    Post([&] {
        QTest::keyClick(frm.get(), Qt::Key_Escape);
        Post([&] {  // the question has been answered No
            keptByNo = asked == 1 && test::OnScreen(frm.get()) && frm->RunActive();
            QTest::keyClick(frm.get(), Qt::Key_Escape);
        });
    });
    ClickStart();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(stayedWhileAsked[0]);
    EXPECT_TRUE(stayedWhileAsked[1]);
    EXPECT_TRUE(keptByNo);
    EXPECT_FALSE(frm->RunActive());
    EXPECT_EQ(frm->LastOutcome(), SolveOutcome::Stopped);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(messages.PendingAnswers(), 0u);
}

TEST_F(CcalculatorFrmTest, EachConfigurationShowsItsOwnDrawnPicture) {
    Open();
    std::vector<QImage> seen;
    for (int n = 1; n <= 9; ++n) {
        ChooseConfiguration(n);
        const QPixmap shown = frm->findChild<QLabel*>("WeldImage")->pixmap();
        ASSERT_FALSE(shown.isNull());
        const QImage image = shown.toImage();
        EXPECT_EQ(image.size(), QSize(260, 260));
        EXPECT_EQ(image, WeldConfigurationPicture(n).toImage());
        for (const QImage& other : seen) EXPECT_NE(image, other);
        seen.push_back(image);
    }
    EXPECT_TRUE(WeldConfigurationPicture(0).isNull());
    EXPECT_TRUE(WeldConfigurationPicture(10).isNull());
}

// The weld lines where each picture's table says they are: pixels of the weld colour along the
// left, right, top and bottom sides of the group's frame.
TEST_F(CcalculatorFrmTest, PicturesDrawTheWeldsOfTheirConfiguration) {
    struct Sides {
        bool left, right, top, bottom;
    };
    const Sides expected[] = {
        {true, true, false, false},   // 1, 2: two verticals
        {true, true, false, false},
        {false, false, true, true},   // 3: two horizontals
        {true, true, true, true},     // 4, 5: boxes
        {true, true, true, true},
        {true, false, true, true},    // 6: channel, web away from the load
        {false, true, true, true},    // 7: web toward the load
        {true, false, true, false},   // 8: angle, leg away from the load
        {false, true, true, false},   // 9: leg toward the load
    };
    const QColor weld = WeldLineColour();
    auto isWeld = [&](const QImage& img, int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return std::abs(c.red() - weld.red()) + std::abs(c.green() - weld.green()) + std::abs(c.blue() - weld.blue()) <
               60;
    };
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const QImage img = WeldConfigurationPicture(n).toImage();
        // The weld pixels' extent: its four sides.
        int minX = 260, maxX = -1, minY = 260, maxY = -1;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 260; ++x)
                if (isWeld(img, x, y)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0);
        const int midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
        EXPECT_EQ(isWeld(img, minX + 1, midY), expected[n - 1].left);
        EXPECT_EQ(isWeld(img, maxX - 1, midY), expected[n - 1].right);
        EXPECT_EQ(isWeld(img, midX, minY + 1), expected[n - 1].top);
        EXPECT_EQ(isWeld(img, midX, maxY - 1), expected[n - 1].bottom);
    }
}

}  // namespace
}  // namespace orv
