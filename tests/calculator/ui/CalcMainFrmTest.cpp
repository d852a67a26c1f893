#include <QClipboard>
#include <QComboBox>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <sys/resource.h>

#include <cfloat>
#include <stdexcept>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "calculator/CalcDataFiles.h"
#include "calculator/ui/CalcDataFrm.h"
#include "calculator/ui/CalcMainFrm.h"
#include "calculator/ui/CalcMemoryFrm.h"
#include "platform/Speech.h"
#include "support/FileFaults.h"
#include "support/WidgetTest.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orv {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// One key press: a Qt key and its modifiers.
struct Press {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, blocking while nothing happens, for the given time.
void IdleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class CalcMainFrmTest : public test::WidgetTest {
protected:
    // The data files of each test in a folder of its own.
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(dataDir.isValid());
        setenv("XDG_DATA_HOME", dataDir.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        frm.reset();
        WidgetTest::TearDown();
    }

    CalcMainFrm& Open() {
        frm.reset();
        frm = std::make_unique<CalcMainFrm>(vars, nullptr, &speech);
        frm->SetClockSource([this] { return now; });
        frm->show();
        Pump();
        return *frm;
    }

    // Clicks a keypad key as a user would: its page of the tabs first when it lies on one.
    void Click(const std::string& control) {
        QPushButton* b = frm->Key(control);
        ASSERT_NE(b, nullptr) << control;
        for (int page = 0; page < frm->SelectTab->count(); ++page)
            if (frm->SelectTab->widget(page)->isAncestorOf(b)) frm->SelectTab->setCurrentIndex(page);
        ASSERT_TRUE(b->isVisible()) << control;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Clicks(const std::vector<std::string>& controls) {
        for (const auto& c : controls) Click(c);
    }
    void Type(const std::vector<Press>& presses, QWidget* target = nullptr) {
        for (const Press& p : presses) QTest::keyClick(target ? target : frm->Frame1, static_cast<Qt::Key>(p.key), p.mods);
    }
    // DisplayBox, then "[ExpoBox]" when the exponent box is not blank.
    QString Shown() const {
        QString s = frm->DisplayBox->text();
        if (!frm->ExpoBox->text().trimmed().isEmpty()) s += "[" + frm->ExpoBox->text() + "]";
        return s;
    }

    QTemporaryDir dataDir;
    CalcVariables vars;
    platform::RecordingSpeech speech;
    std::unique_ptr<CalcMainFrm> frm;
    QDateTime now{QDate(2026, 12, 12), QTime(19, 5, 9)};
};

// Every key of the table, with its caption and tooltip, on its page: twenty beside the tabs, twenty
// on each of the first two pages and fifteen on the third.
TEST_F(CalcMainFrmTest, KeypadHasEveryKeyOnItsPage) {
    Open();
    struct Row {
        const char* control;
        const char* caption;
        const char* tooltip;
    };
    const std::vector<std::pair<int, std::vector<Row>>> pages = {
        {-1, {{"key_0", "0", "Numeral Zero"}, {"key_1", "1", "Numeral One"}, {"key_2", "2", "Numeral Two"},
              {"key_3", "3", "Numeral 3"}, {"key_4", "4", "Numeral 4"}, {"key_5", "5", "Numeral 5"},
              {"key_6", "6", "Numeral 6"}, {"key_7", "7", "Numeral 7"}, {"key_8", "8", "Numeral 8"},
              {"key_9", "9", "Numeral 9"}, {"key_dot", ".", "Decimal Point"}, {"key_plus", "+", "Plus"},
              {"key_minus", "-", "Minus"}, {"key_multiply", "x", "Multiply"}, {"key_divide", "\u00F7", "Divide"},
              {"key_equal", "=", "Equals"}, {"key_exp", "EXP", "Exponent  [F8]"},
              {"key_PI", "PI", "Constant PI  [F9]"}, {"key_AC", "AC", "Clear Calculation"},
              {"key_C", "C", "Cancel Input"}}},
        {0, {{"key_PM", "+/-", "Toogle Number Sign"}, {"key_Ers", "Back", "Erase Input"},
             {"key_Min", "Min", "Memory In"}, {"key_Mr", "MR", "Memory Recall"}, {"key_Asex", "Asex", "Angular Display"},
             {"key_Tan", "Tan", "Tangent"}, {"key_Sin", "Sin", "Sine"}, {"key_Cos", "Cos", "Cosine"},
             {"key_Sqr", "x\u00B2", "Square"}, {"key_iTan", "iTan", "Inverse Tangent"},
             {"key_iSin", "iSin", "Inverse Sine"}, {"key_iCos", "iCos", "Inverse Cosine"},
             {"key_Xy", "x^y", "Raise to the Power"}, {"key_Root", "Root", "Root Extractor"},
             {"key_Kout", "Kout", "Memory Recall"}, {"key_Kin", "Kin", "Memory In"},
             {"key_Frc", "ab/c", "Fraction Input"}, {"key_Sexa", "Sexa", "Angle Input"},
             {"key_Sqrt", "x\u00B9/\u00B2", "Square Root"}, {"key_Rcp", "\u00B9/x", "Reciprocal"}}},
        {1, {{"key_Time", "Time", "Display CLock"}, {"key_Cubt", "x\u00B9/\u00B3", "Cube Root"},
             {"key_Cube", "x\u00B3", "Cube"}, {"key_Dc", "d/c", "Fraction Converter"}, {"key_Log", "Log", "Logarithm"},
             {"key_Ln", "Ln", "Natural Logarithm"}, {"com_Random", "Rnd#", "Random number generator"},
             {"key_KAC", "KAC", "Memory Delete"}, {"key_PtoR", "P>R", "Polar to Rectangular"},
             {"key_RtoP", "R>P", "Rectangular to Polar"}, {"key_aLn", "aLn", "Anti-Natural Logarithm"},
             {"key_aLog", "aLog", "Anti-Logarithm "}, {"key_XtoY", "X>Y", "Input Swap"},
             {"key_XtoK", "X>K", "Memory Swap"}, {"key_Cnst", "Cnst", "Scientific Constant"},
             {"key_Fact", "x!", "Factorial"}, {"key_Mminus", "M-", "Memory Minus"}, {"key_Mplus", "M+", "Memory Plus"},
             {"key_EngL", "\u00AB-Eng", ""}, {"key_EngR", "Eng-\u00BB", ""}}},
        {2, {{"key_Tanh", "Tanh", "Hyperbolic Tangent"}, {"key_Sinh", "Sinh", "Hyperbolic Sine"},
             {"key_Cosh", "Cosh", "Hyperbolic Cosine"}, {"key_ArcTanh", "iTanh", "Inverse Hyperbolic Tangent"},
             {"key_ArcSinh", "iSinh", "Inverse Hyperbolic Sine"},
             {"key_ArcCosh", "iCosh", "Inverse Hyperbolic Cosine"}, {"key_Data", "Data", "Add data"},
             {"key_Del", "Del", "Delete data"}, {"key_Dtn", "Cnt", "Data count"}, {"key_Dts", "Sx", "Sum of data"},
             {"key_Sqr1", "Sx1", "Sum of data raise to the power 2"}, {"key_Sqr2", "Sx2", "Sum of square of data"},
             {"key_Ave", "Mean", "Data mean"}, {"key_Strd0", "Sdx", "Population standard deviation"},
             {"key_Strd1", "Sdxn", "Sample standard deviation"}}},
    };
    std::size_t total = 0;
    for (const auto& [page, rows] : pages) {
        for (const Row& row : rows) {
            QPushButton* b = frm->Key(row.control);
            ASSERT_NE(b, nullptr) << row.control;
            EXPECT_EQ(b->text(), QString::fromUtf8(row.caption)) << row.control;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(row.tooltip)) << row.control;
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << row.control;
            if (page < 0)
                EXPECT_FALSE(frm->SelectTab->isAncestorOf(b)) << row.control;
            else
                EXPECT_TRUE(frm->SelectTab->widget(page)->isAncestorOf(b)) << row.control;
        }
        total += rows.size();
    }
    EXPECT_EQ(frm->Keys().size(), total);
    const QStringList tabs = {"1st Function", "2nd Function", "3rd Function", "Calc Mode"};
    ASSERT_EQ(frm->SelectTab->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frm->SelectTab->tabText(i), tabs[i]);
    const auto groups = frm->SelectTab->widget(2)->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->title(), "Standard Deviation Functions");
    EXPECT_EQ(groups[1]->title(), "Hyperbolic Functions");
}

TEST_F(CalcMainFrmTest, FirstOpeningShowsZeroInDegreeAndNormalMode) {
    StoreSetting("Setting", "MemoryIn", "0");
    Open();
    EXPECT_EQ(frm->windowTitle(), "Nubrane");
    EXPECT_EQ(Shown(), "0.");
    EXPECT_EQ(frm->Mode_Indicator->text(), "DEGREE");
    EXPECT_EQ(frm->DispMode_Indicator->text(), "NORM");
    EXPECT_EQ(frm->Mem_Indicator->text(), "");
    EXPECT_EQ(frm->CCalc_Indicator->text(), "");
    EXPECT_TRUE(frm->DegButton->isChecked());
    EXPECT_TRUE(frm->StdButton->isChecked());
    EXPECT_FALSE(frm->PrecBox->isEnabled());
    EXPECT_FALSE(frm->PrecLab->isEnabled());
    EXPECT_EQ(frm->PrecBox->count(), 15);
    EXPECT_EQ(frm->PrecLab->text(), "Display Precision [for Fixed & Scientific Modes]");
    EXPECT_TRUE(frm->DisplayBox->font().fixedPitch());
    EXPECT_TRUE(QFontInfo(frm->DisplayBox->font()).fixedPitch());
    EXPECT_EQ(frm->focusWidget(), frm->Frame1);
}

TEST_F(CalcMainFrmTest, KeypadClicksDriveTheDisplay) {
    Open();
    struct Row {
        std::vector<std::string> keys;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {{"key_1", "key_2", "key_plus", "key_7", "key_equal"}, "19."},
        {{"key_2", "key_plus", "key_3", "key_multiply", "key_4", "key_equal"}, "14."},
        {{"key_9", "key_divide", "key_4", "key_equal"}, "2.25"},
        {{"key_2", "key_Xy", "key_1", "key_0", "key_equal"}, "1024."},
        {{"key_1", "key_dot", "key_5", "key_exp", "key_2", "key_0"}, "1.5[ 20]"},
        {{"key_5", "key_PM"}, "-5."},
        {{"key_4", "key_5", "key_Ers"}, "4."},
        {{"key_7", "key_C"}, "0."},
        {{"key_PI"}, "3.14159265358979"},
        {{"key_1", "key_0", "key_0", "key_0", "key_Log"}, "3."},
        {{"key_1", "key_divide", "key_0", "key_equal", "key_5"}, "*Divide by Zero*"},
        {{"key_1", "key_divide", "key_0", "key_equal", "key_AC"}, "0."},
        {{"key_9", "key_Sqrt"}, "3."},
        {{"key_5", "key_Fact"}, "120."},
    };
    for (const Row& row : rows) {
        Click("key_AC");
        Clicks(row.keys);
        EXPECT_EQ(Shown(), row.shown) << row.keys.front() << " ... " << row.keys.back();
    }
    // The operator indicator follows the pending operator and "=" blanks it.
    Clicks({"key_AC", "key_2", "key_multiply"});
    EXPECT_EQ(frm->OperatorIndicator->text(), "x");
    Click("key_divide");
    EXPECT_EQ(frm->OperatorIndicator->text(), "\u00F7");
    Clicks({"key_3", "key_equal"});
    EXPECT_EQ(frm->OperatorIndicator->text(), "");
    // A repeated operator turns constant mode on.
    Clicks({"key_AC", "key_2", "key_plus", "key_plus"});
    EXPECT_EQ(frm->CCalc_Indicator->text(), "K");
}

// The keyboard works wherever the focus is, numeric pad included, and Esc and Enter are calculator
// keys, not the dialog's.
TEST_F(CalcMainFrmTest, KeyboardAndNumericPadDriveTheDisplay) {
    Open();
    struct Row {
        std::vector<Press> presses;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {{{Qt::Key_1}, {Qt::Key_2}, {Qt::Key_Plus, kShift}, {Qt::Key_7}, {Qt::Key_Equal}}, "19."},
        {{{Qt::Key_3, kPad}, {Qt::Key_Asterisk, kPad}, {Qt::Key_4, kPad}, {Qt::Key_Enter, kPad}}, "12."},
        {{{Qt::Key_9, kPad}, {Qt::Key_Slash, kPad}, {Qt::Key_4, kPad}, {Qt::Key_Return}}, "2.25"},
        {{{Qt::Key_8, kPad}, {Qt::Key_Minus, kPad}, {Qt::Key_1, kPad}, {Qt::Key_Period, kPad}, {Qt::Key_5, kPad},
          {Qt::Key_Plus, kPad}, {Qt::Key_0, kPad}, {Qt::Key_Enter, kPad}},
         "6.5"},
        {{{Qt::Key_5}, {Qt::Key_Asterisk, kShift}, {Qt::Key_6}, {Qt::Key_Return}}, "30."},
        {{{Qt::Key_7}, {Qt::Key_Minus}, {Qt::Key_2}, {Qt::Key_Slash}, {Qt::Key_5}, {Qt::Key_Equal}}, "6.6"},
        {{{Qt::Key_2}, {Qt::Key_Up}, {Qt::Key_1}, {Qt::Key_0}, {Qt::Key_Return}}, "1024."},
        {{{Qt::Key_1}, {Qt::Key_AsciiCircum, kShift}, {Qt::Key_5}}, "1.[ 05]"},
        {{{Qt::Key_1}, {Qt::Key_F8}, {Qt::Key_1}, {Qt::Key_2}}, "1.[ 12]"},
        {{{Qt::Key_F9}}, "3.14159265358979"},
        {{{Qt::Key_4}, {Qt::Key_5}, {Qt::Key_Backspace}}, "4."},
        {{{Qt::Key_7}, {Qt::Key_Escape}}, "0."},
        {{{Qt::Key_1}, {Qt::Key_Slash}, {Qt::Key_0}, {Qt::Key_Return}, {Qt::Key_5}}, "*Divide by Zero*"},
        {{{Qt::Key_1}, {Qt::Key_Slash}, {Qt::Key_0}, {Qt::Key_Return}, {Qt::Key_Delete}}, "0."},
        {{{Qt::Key_Period}, {Qt::Key_2}, {Qt::Key_5}}, "0.25"},
        // Shift with / and . still means divide and the point.
        {{{Qt::Key_9}, {Qt::Key_Question, kShift}, {Qt::Key_3}, {Qt::Key_Return}}, "3."},
        {{{Qt::Key_1}, {Qt::Key_Greater, kShift}, {Qt::Key_5}}, "1.5"},
    };
    // A key may land on a key button, the mode page's list or the tabs: it still means its key.
    QWidget* targets[] = {frm->Frame1, frm->Key("key_7"), frm->PrecBox, frm->SelectTab};
    int n = 0;
    for (const Row& row : rows) {
        Type({{Qt::Key_Delete}});
        QWidget* target = targets[n++ % 4];
        Type(row.presses, target);
        EXPECT_EQ(Shown(), row.shown) << "row " << n;
    }
    EXPECT_TRUE(frm->isVisible());  // Esc cleared the entry; it did not close the window
    // F1..F4 show the four pages.
    for (int i = 0; i < 4; ++i) {
        Type({{Qt::Key_F1 + i}});
        EXPECT_EQ(frm->SelectTab->currentIndex(), i);
    }
}

TEST_F(CalcMainFrmTest, MenusHaveTheirCaptions) {
    Open();
    const std::vector<std::pair<QMenu*, QStringList>> menus = {
        {frm->mnuFile, {"Always On Top", "", "Read Out Loud", "", "Functions", "", "Close"}},
        {frm->mnuFunctions, {"1st Function", "2nd Function", "3rd Function", "Calc Mode"}},
        {frm->mnuEdit, {"Copy Result to Clipboard", "", "Paste to Display as Input"}},
        {frm->mnuModes, {"Display Mode", "", "&Angular Mode"}},
        {frm->mnuDisplayMode, {"Fixed Mode", "Scientific Mode", "Normal Mode"}},
        {frm->mnuAngular, {"Degree Mode", "Radian Mode", "Gradian Mode"}},
        {frm->mnuHelp, {"Help Topics", "", "About Calculator"}},
    };
    for (const auto& [menu, captions] : menus) {
        QStringList shown;
        for (QAction* a : menu->actions()) shown << (a->isSeparator() ? QString() : a->text());
        EXPECT_EQ(shown, captions) << menu->title().toStdString();
    }
    EXPECT_EQ(frm->mnuFile->title(), "&File");
    EXPECT_EQ(frm->mnuEdit->title(), "&Edit");
    EXPECT_EQ(frm->mnuModes->title(), "&Modes");
    EXPECT_EQ(frm->mnuHelp->title(), "&Help");
}

TEST_F(CalcMainFrmTest, FunctionsMenuShowsPagesAndFileMenuChecksTheShownOne) {
    Open();
    for (int i = 0; i < 4; ++i) {
        frm->mnuFunct[i]->trigger();
        EXPECT_EQ(frm->SelectTab->currentIndex(), i);
    }
    frm->SelectTab->setCurrentIndex(1);
    frm->mnuFile->popup(frm->mapToGlobal(QPoint(0, 0)));
    Pump();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frm->mnuFunct[i]->isChecked(), i == 1);
    frm->mnuFile->hide();
    // Always On Top does nothing.
    const Qt::WindowFlags flags = frm->windowFlags();
    frm->mnuOnTop->trigger();
    EXPECT_EQ(frm->windowFlags(), flags);
    EXPECT_TRUE(frm->isVisible());
    // Help Topics and About Calculator are present and leave the calculator as it was.
    frm->mnuHelpTopics->trigger();
    frm->mnuAbout->trigger();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(Shown(), "0.");
}

TEST_F(CalcMainFrmTest, ReadOutLoudIsToggledStoredAndReadBack) {
    StoreSetting("NubraneSetting", "CalcReadOutLoud", "1");
    Open();
    EXPECT_TRUE(vars.ReadOutLoud);
    EXPECT_TRUE(frm->mnuReadOut->isChecked());
    frm->mnuReadOut->trigger();
    EXPECT_FALSE(vars.ReadOutLoud);
    EXPECT_FALSE(frm->mnuReadOut->isChecked());
    EXPECT_EQ(Setting("NubraneSetting", "CalcReadOutLoud"), "0");
    frm->mnuReadOut->trigger();
    EXPECT_EQ(Setting("NubraneSetting", "CalcReadOutLoud"), "1");
    // Changed elsewhere: opening the File menu shows the stored state. Any number but 0 means on.
    for (const auto& [stored, on] : std::vector<std::pair<QString, bool>>{{"0", false}, {"7", true}, {"x", false}}) {
        StoreSetting("NubraneSetting", "CalcReadOutLoud", stored);
        frm->mnuFile->popup(frm->mapToGlobal(QPoint(0, 0)));
        Pump();
        frm->mnuFile->hide();
        EXPECT_EQ(frm->mnuReadOut->isChecked(), on) << stored.toStdString();
        EXPECT_EQ(vars.ReadOutLoud, on) << stored.toStdString();
    }
}

TEST_F(CalcMainFrmTest, ModesMenuSelectsTheModeButtons) {
    Open();
    frm->SelectTab->setCurrentIndex(0);
    frm->mnuRadian->trigger();
    EXPECT_EQ(frm->Mode_Indicator->text(), "RADIAN");
    EXPECT_TRUE(frm->RadButton->isChecked());
    EXPECT_EQ(frm->SelectTab->currentIndex(), 0);  // the angle modes leave the page
    frm->mnuGradian->trigger();
    EXPECT_EQ(frm->Mode_Indicator->text(), "GRADIAN");
    EXPECT_TRUE(vars.GradianMode);

    Clicks({"key_2", "key_divide", "key_3", "key_equal"});
    frm->mnuFixed->trigger();
    EXPECT_EQ(frm->SelectTab->currentIndex(), 3);
    EXPECT_TRUE(frm->FxnButton->isChecked());
    EXPECT_EQ(frm->DispMode_Indicator->text(), "FIX");
    EXPECT_EQ(Shown(), "1.");  // fixed mode chosen for the first time: no decimals
    EXPECT_TRUE(frm->PrecBox->isEnabled());
    EXPECT_TRUE(frm->PrecLab->isEnabled());
    frm->PrecBox->setCurrentIndex(4);
    emit frm->PrecBox->activated(4);
    EXPECT_EQ(Shown(), "0.6667");

    frm->SelectTab->setCurrentIndex(0);
    frm->mnuSci->trigger();
    EXPECT_EQ(frm->SelectTab->currentIndex(), 3);
    EXPECT_EQ(frm->DispMode_Indicator->text(), "SCI");
    EXPECT_EQ(Shown(), "7.[-01]");
    frm->SelectTab->setCurrentIndex(0);
    frm->mnuNormal->trigger();
    EXPECT_EQ(frm->SelectTab->currentIndex(), 0);
    EXPECT_EQ(frm->DispMode_Indicator->text(), "NORM");
    EXPECT_EQ(Shown(), "0.66666666666667");
    EXPECT_FALSE(frm->PrecBox->isEnabled());

    // Opening the menu checks the current modes.
    frm->mnuFixed->trigger();
    frm->mnuModes->popup(frm->mapToGlobal(QPoint(0, 0)));
    Pump();
    frm->mnuModes->hide();
    EXPECT_TRUE(frm->mnuFixed->isChecked());
    EXPECT_FALSE(frm->mnuSci->isChecked());
    EXPECT_FALSE(frm->mnuNormal->isChecked());
    EXPECT_TRUE(frm->mnuGradian->isChecked());
    EXPECT_FALSE(frm->mnuDegree->isChecked());
    EXPECT_EQ(frm->PrecBox->currentIndex(), 4);  // the fixed mode's own precision came back

    // The option buttons themselves, clicked.
    QTest::mouseClick(frm->DegButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, frm->DegButton->height() / 2));
    EXPECT_EQ(frm->Mode_Indicator->text(), "DEGREE");
    QTest::mouseClick(frm->StdButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, frm->StdButton->height() / 2));
    EXPECT_EQ(frm->DispMode_Indicator->text(), "NORM");
}

// Keyboard only: Tab reaches the precision list on the mode page, the arrow keys choose the number of
// decimals there, and the next key goes back to the calculation.
TEST_F(CalcMainFrmTest, PrecisionIsChosenWithTheKeyboard) {
    Open();
    QApplication::setActiveWindow(frm.get());
    Pump();
    Type({{Qt::Key_2}, {Qt::Key_Slash}, {Qt::Key_3}, {Qt::Key_Return}, {Qt::Key_F4}});
    frm->mnuFixed->trigger();
    EXPECT_EQ(Shown(), "1.");
    // Tab until the list has the focus (the tab bar's scroll buttons come first when the tabs do not fit).
    for (int i = 0; i < 4 && !frm->PrecBox->hasFocus(); ++i) Type({{Qt::Key_Tab}}, QApplication::focusWidget());
    ASSERT_TRUE(frm->PrecBox->hasFocus());
    for (int i = 0; i < 4; ++i) QTest::keyClick(frm->PrecBox, Qt::Key_Down);
    EXPECT_EQ(frm->PrecBox->currentIndex(), 4);
    EXPECT_EQ(Shown(), "0.6667");
    QTest::keyClick(frm->PrecBox, Qt::Key_Up);  // back one: in the list Up is no power key
    EXPECT_EQ(frm->PrecBox->currentIndex(), 3);
    EXPECT_EQ(Shown(), "0.667");
    EXPECT_EQ(frm->OperatorIndicator->text(), "");
    Type({{Qt::Key_5}}, frm->PrecBox);
    EXPECT_EQ(Shown(), "5.");  // typed, as typed
    EXPECT_TRUE(frm->Frame1->hasFocus());
}

TEST_F(CalcMainFrmTest, CopyPutsTheFullValueOnTheClipboard) {
    Open();
    Click("key_PI");
    frm->mnuFixed->trigger();
    emit frm->PrecBox->activated(2);
    EXPECT_EQ(Shown(), "3.14");
    frm->mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.14159265358979");
    Clicks({"key_AC", "key_1", "key_dot", "key_5", "key_exp", "key_2", "key_0", "key_equal"});
    frm->mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5E+20");
    // During a fraction entry the fraction shown is copied, not the number before it; a fraction with no
    // value yet leaves the clipboard as it was.
    Clicks({"key_AC", "key_7", "key_plus", "key_3", "key_Frc", "key_4"});
    frm->mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.75");
    Clicks({"key_AC", "key_9", "key_2", "key_Frc"});
    frm->mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.75");
    Clicks({"key_3"});
    frm->mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "30.6666666666667");
}

// An error shows no number, so Copy copies nothing and the clipboard keeps what it held (it used to take the
// number behind the error: 9, 0, 90); the item is greyed while the error shows. After AC the shown number is
// copied again.
TEST_F(CalcMainFrmTest, CopyDuringAnErrorLeavesTheClipboardAsItWas) {
    Open();
    const struct {
        std::vector<std::string> keys;
        const char* shown;
    } rows[] = {
        {{"key_9", "key_exp", "key_9", "key_9", "key_multiply", "key_9", "key_equal"}, "*Infinity*"},
        {{"key_5", "key_divide", "key_0", "key_equal"}, "*Divide by Zero*"},
        {{"key_9", "key_0", "key_Tan"}, "*Out of Range*"},  // in degrees
        {{"key_2", "key_dot", "key_5", "key_Fact"}, "*Error*"},
    };
    auto editMenuOffersCopy = [&] {
        frm->mnuEdit->popup(frm->mapToGlobal(QPoint(0, 0)));
        Pump();
        frm->mnuEdit->hide();
        return frm->mnuCopy->isEnabled();
    };
    for (const auto& row : rows) {
        Click("key_AC");
        QGuiApplication::clipboard()->setText(QStringLiteral("held"));
        Clicks(row.keys);
        ASSERT_EQ(Shown(), row.shown);
        frm->mnuCopy->trigger();  // the item as it was before the menu was opened
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "held") << row.shown;
        EXPECT_FALSE(editMenuOffersCopy()) << row.shown;
        frm->mnuCopy_Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "held") << row.shown;
        EXPECT_EQ(Shown(), row.shown);
        Clicks({"key_AC", "key_4", "key_2"});
        EXPECT_TRUE(editMenuOffersCopy()) << row.shown;
        frm->mnuCopy->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "42") << row.shown;
    }
}

TEST_F(CalcMainFrmTest, PasteTakesTheLeadingNumberOfTheClipboard) {
    Open();
    struct Row {
        const char* clip;
        const char* shown;
    };
    const Row rows[] = {
        {"  42abc", "42."}, {"abc", "0."}, {"-2.5e-3 kips", "-0.0025"}, {"1E150", "*Infinity*"}, {"1E999", "*Infinity*"},
    };
    for (const Row& row : rows) {
        Click("key_AC");
        QGuiApplication::clipboard()->setText(QString::fromLatin1(row.clip));
        frm->mnuPaste->trigger();
        EXPECT_EQ(Shown(), row.shown) << row.clip;
    }
    // The pasted number is an operand.
    Click("key_AC");
    QGuiApplication::clipboard()->setText("12");
    frm->mnuPaste->trigger();
    Clicks({"key_plus", "key_3", "key_equal"});
    EXPECT_EQ(Shown(), "15.");
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(CalcMainFrmTest, PasteOfAnEmptyClipboardWarnsAndSpeaks) {
    StoreSetting("NubraneSetting", "CalcReadOutLoud", "1");
    Open();
    Click("key_7");
    speech.spoken.clear();
    QGuiApplication::clipboard()->setText("   ");
    frm->mnuPaste->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Nothing to paste. Clipboard is EMPTY !");
    EXPECT_EQ(messages.Shown()[0].title, "Warning");
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(speech.spoken, std::vector<QString>{"Nothing to paste. Clipboard is EMPTY !"});
    EXPECT_EQ(Shown(), "7.");
}

// A refused paste leaves the exponent entry running. It used to end exponent entry but keep "1E+99",
// so the next digit made "1E+995" and its reading ended the program.
TEST_F(CalcMainFrmTest, RefusedPasteLeavesTheEntryAsItWas) {
    Open();
    QGuiApplication::clipboard()->clear();
    Clicks({"key_4", "key_Min", "key_1", "key_exp", "key_9", "key_9"});
    frm->mnuPaste->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Nothing to paste. Clipboard is EMPTY !");
    Click("key_5");
    EXPECT_EQ(Shown(), "1.[ 95]");

    Clicks({"key_AC", "key_6", "key_exp"});
    frm->mnuPaste->trigger();
    Clicks({"key_8", "key_0", "key_0"});
    EXPECT_EQ(Shown(), "6.[ 00]");
    Clicks({"key_plus", "key_1", "key_equal"});
    EXPECT_EQ(Shown(), "7.");
    EXPECT_TRUE(frm->isVisible());
}

// ab/c on an exponent entry does nothing, so Back erases an exponent digit and typing goes on in the
// exponent. It used to make "6E+08/.", and Back 9 5 then built "6E+0895", which ended the program.
TEST_F(CalcMainFrmTest, FractionKeyOnAnExponentEntryDoesNothing) {
    Open();
    Clicks({"key_6", "key_exp", "key_8", "key_Frc"});
    EXPECT_EQ(Shown(), "6.[ 08]");
    Clicks({"key_Ers", "key_9", "key_5"});
    EXPECT_EQ(Shown(), "6.[ 95]");
    Clicks({"key_divide", "key_2", "key_equal"});
    EXPECT_EQ(Shown(), "3.[ 95]");
}

// The largest 64-bit values, which the statistics file may hold, are listed by their 15 digits; the
// listed text is not read back (it lies beyond the range).
TEST_F(CalcMainFrmTest, DataWindowListsTheLargestValues) {
    std::vector<std::uint8_t> bytes;
    EncodeDataFile({DBL_MAX, -DBL_MAX, 2.5}, false, bytes);
    QDir().mkpath(QFileInfo(CalcMainFrm::DataFilePath()).path());
    QFile file(CalcMainFrm::DataFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    Open();
    ASSERT_EQ(vars.StatData.size(), 3u);
    QStringList listed;
    modals.Queue([&](QDialog& d) {
        auto& f = dynamic_cast<CalcDataFrm&>(d);
        for (int i = 0; i < f.ItemBox->topLevelItemCount(); ++i) listed << f.ItemBox->topLevelItem(i)->text(1);
        return QDialog::Accepted;
    });
    Click("key_Del");
    EXPECT_EQ(listed, (QStringList{"   1.79769313486232E+308", "   -1.79769313486232E+308", "   2.5"}));
    Click("key_Dtn");
    EXPECT_EQ(Shown(), "3.");
    Click("key_Ave");  // the two extremes cancel: 2.5 / 3
    EXPECT_EQ(Shown(), "0.83333333333333");
    Clicks({"key_AC", "key_Sqr2"});  // the squares overflow the 64-bit range
    EXPECT_EQ(Shown(), "*Empty Data*");
}

// Should a handler meet an exception anyway, the key ends as an error and the window goes on.
TEST_F(CalcMainFrmTest, AnExceptionInAHandlerEndsTheKeyNotTheProgram) {
    Open();
    frm->MemoryDialog = [](CalcVariables&) { throw std::runtime_error("the dialog could not be built"); };
    Clicks({"key_5", "key_Kin"});
    EXPECT_EQ(Shown(), "*Error*");
    Clicks({"key_AC", "key_2", "key_plus", "key_3", "key_equal"});
    EXPECT_EQ(Shown(), "5.");
    Type({{Qt::Key_Delete}});
    EXPECT_EQ(Shown(), "0.");
}

TEST_F(CalcMainFrmTest, ClockTicksOnATimerAndAKeyOnlyStopsIt) {
    Open();
    Clicks({"key_1", "key_2"});
    Click("key_Time");
    EXPECT_TRUE(frm->ClockShown());
    EXPECT_EQ(frm->DisplayBox->text(), "07:05:09 PM");
    EXPECT_EQ(frm->DateBox->text(), "SATURDAY DEC 12, 2026");
    EXPECT_EQ(frm->ExpoBox->text(), "");
    ASSERT_TRUE(frm->ClockTimer()->isActive());
    EXPECT_GE(frm->ClockTimer()->interval(), 200);
    EXPECT_LE(frm->ClockTimer()->interval(), 500);

    // The time moves on by itself, with the event loop free in between.
    now = now.addSecs(1);
    EXPECT_TRUE(WaitUntil([&] { return frm->DisplayBox->text() == "07:05:10 PM"; }, 2000));
    now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
    EXPECT_TRUE(WaitUntil([&] { return frm->DateBox->text() == "FRIDAY JAN 1, 2027"; }, 2000));
    EXPECT_EQ(frm->DisplayBox->text(), "12:00:01 AM");

    // Edit > Copy is off while the clock shows.
    frm->mnuEdit->popup(frm->mapToGlobal(QPoint(0, 0)));
    Pump();
    frm->mnuEdit->hide();
    EXPECT_FALSE(frm->mnuCopy->isEnabled());

    // A digit only stops the clock: the value comes back and the digit is not typed.
    Click("key_5");
    EXPECT_FALSE(frm->ClockShown());
    EXPECT_FALSE(frm->ClockTimer()->isActive());
    EXPECT_EQ(Shown(), "12.");
    EXPECT_EQ(frm->DateBox->text(), "");
    Click("key_5");
    EXPECT_EQ(Shown(), "125.");
    frm->mnuEdit->popup(frm->mapToGlobal(QPoint(0, 0)));
    Pump();
    frm->mnuEdit->hide();
    EXPECT_TRUE(frm->mnuCopy->isEnabled());
}

TEST_F(CalcMainFrmTest, ClockStopsOnEveryRoad) {
    Open();
    struct Road {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Road> roads = {
        {"Time again", [&] { Click("key_Time"); }},
        {"keyboard", [&] { Type({{Qt::Key_Plus, kShift}}); }},
        {"another page", [&] { frm->SelectTab->setCurrentIndex(0); }},
        {"paste", [&] { frm->mnuPaste->trigger(); }},
        // Min and Kin lie on another page: pressed through their handlers, as the clock still shows.
        {"Kin", [&] { frm->ClickKey("key_Kin"); }},
        {"Min", [&] { frm->ClickKey("key_Min"); }},
        // M+, M- and KAC stop it first, then open the register dialog (closed here without a choice).
        {"M+", [&] { Click("key_Mplus"); }},
        {"M-", [&] { Click("key_Mminus"); }},
        {"KAC", [&] { Click("key_KAC"); }},
    };
    for (const Road& road : roads) {
        Clicks({"key_AC", "key_4", "key_2"});
        Click("key_Time");
        ASSERT_TRUE(frm->ClockShown()) << road.name;
        road.act();
        EXPECT_FALSE(frm->ClockShown()) << road.name;
        EXPECT_FALSE(frm->ClockTimer()->isActive()) << road.name;
        EXPECT_EQ(Shown(), "42.") << road.name;
    }
    EXPECT_TRUE(messages.Shown().empty());  // paste with the clock shown only stopped it
    // Time while an error is shown does nothing.
    Clicks({"key_1", "key_divide", "key_0", "key_equal"});
    Click("key_Time");
    EXPECT_FALSE(frm->ClockShown());
    EXPECT_EQ(Shown(), "*Divide by Zero*");
}

// The register dialog itself, closed with Exit: the entry goes on as if the key had not been pressed.
// With a register chosen (a row and the dialog's button) the key ends the entry.
TEST_F(CalcMainFrmTest, RegisterDialogClosedWithExitLetsTheEntryGoOn) {
    Open();
    const auto answer = [&](bool choose) {
        modals.Queue([choose](QDialog& d) {
            auto& f = static_cast<CalcMemoryFrm&>(d);
            f.show();
            if (choose) {
                QTreeWidgetItem* first = f.ItemBox->topLevelItem(0);
                const QRect r = f.ItemBox->visualItemRect(first);
                QTest::mouseClick(f.ItemBox->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
                QTest::mouseClick(f.OKButton, Qt::LeftButton);
            } else {
                QTest::mouseClick(f.ExitButton, Qt::LeftButton);
            }
            return f.result();
        });
    };
    struct Row {
        std::vector<std::string> keys;  // the last key before the digit opens the dialog
        bool choose;
        QString shown;  // after the digit 5
    };
    const std::vector<Row> rows = {
        {{"key_2", "key_exp", "key_3", "key_XtoK"}, false, "2.[ 35]"},
        {{"key_3", "key_Frc", "key_4", "key_Mplus"}, false, "3/45."},
        {{"key_5", "key_Kin"}, false, "55."},
        {{"key_5", "key_Mminus"}, false, "55."},
        {{"key_2", "key_exp", "key_3", "key_Mplus"}, true, "5."},
    };
    for (const Row& row : rows) {
        vars.MemoryRegisters[0] = MemRegister{};
        Click("key_AC");
        answer(row.choose);
        Clicks(row.keys);
        EXPECT_EQ(modals.PendingActions(), 0u) << row.keys.back();
        Click("key_5");
        EXPECT_EQ(Shown(), row.shown) << row.keys.back();
        EXPECT_EQ(vars.MemoryRegisters[0].Value, row.choose ? 2000.0 : 0.0) << row.keys.back();
    }
}

// "92 ab/c", Time, M+: the fraction cannot be evaluated. M+ stops the clock first, and its error
// stays on the display while the timer would tick, and after the next key, until AC.
TEST_F(CalcMainFrmTest, ClockStoppedByAnErrorLeavesTheErrorShown) {
    Open();
    int opened = 0;
    frm->MemoryDialog = [&](CalcVariables& v) { ++opened; v.MemChoice = 0; };
    Clicks({"key_9", "key_2", "key_Frc", "key_Time"});
    ASSERT_TRUE(frm->ClockShown());
    Click("key_Mplus");
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    EXPECT_FALSE(frm->ClockShown());
    EXPECT_FALSE(frm->ClockTimer()->isActive());
    IdleFor(600);  // two ticks' time
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    EXPECT_EQ(frm->DateBox->text(), "");
    Click("key_5");
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    EXPECT_EQ(opened, 0);
    Click("key_AC");
    EXPECT_EQ(Shown(), "0.");
}

// Another page shown while the clock runs over a fraction being typed gives back the fraction, which
// goes on; the conversion key then takes it (10/8 = 1.25).
TEST_F(CalcMainFrmTest, ClockStopGivesBackTheFractionBeingTyped) {
    Open();
    Clicks({"key_1", "key_0", "key_Frc", "key_8", "key_Time"});
    frm->SelectTab->setCurrentIndex(0);
    EXPECT_FALSE(frm->ClockShown());
    EXPECT_EQ(Shown(), "10/8.");
    Clicks({"key_Time", "key_RtoP"});
    EXPECT_EQ(Shown(), "10/8.");
    Clicks({"key_0", "key_equal"});
    EXPECT_EQ(Shown(), "1.25");
}

// The clock costs (almost) nothing while it shows: the process sleeps between its ticks.
TEST_F(CalcMainFrmTest, ClockLeavesTheProcessIdle) {
    Open();
    frm->SetClockSource([] { return QDateTime::currentDateTime(); });
    Click("key_Time");
    int ticks = 0;
    QObject::connect(frm->ClockTimer(), &QTimer::timeout, [&] { ++ticks; });
    const double before = CpuSeconds();
    IdleFor(1000);
    const double used = CpuSeconds() - before;
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 5);
    EXPECT_LT(used, 0.2) << "CPU seconds in one second of clock";
    EXPECT_TRUE(frm->ClockShown());
}

TEST_F(CalcMainFrmTest, CloseSavesTheMemoryAndTheNextRunFindsIt) {
    StoreSetting("NubraneSetting", "CalcReadOutLoud", "1");
    Open();
    Clicks({"key_1", "key_2", "key_dot", "key_5"});
    speech.spoken.clear();
    Click("key_Min");
    EXPECT_EQ(frm->Mem_Indicator->text(), "MEM");
    EXPECT_EQ(speech.spoken, std::vector<QString>{"memory in"});
    Click("key_Time");
    frm->mnuClose->trigger();
    Pump();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_FALSE(frm->ClockShown());
    EXPECT_EQ(Setting("Setting", "MemoryIn"), "12.5");
    EXPECT_GE(speech.cancels, 1);

    // A new run of the program: fresh state, the memory comes from the settings.
    vars = CalcVariables{};
    Open();
    EXPECT_DOUBLE_EQ(vars.M, 12.5);
    EXPECT_EQ(frm->Mem_Indicator->text(), "MEM");
    EXPECT_EQ(Shown(), "0.");
    // The window's close box saves too.
    vars.M = -3.25;
    frm->close();
    Pump();
    EXPECT_EQ(Setting("Setting", "MemoryIn"), "-3.25");
    for (const char* stored : {"abc", "1E999"}) {
        StoreSetting("Setting", "MemoryIn", stored);
        vars = CalcVariables{};
        Open();
        EXPECT_EQ(vars.M, 0.0) << stored;
        EXPECT_EQ(frm->Mem_Indicator->text(), "") << stored;
    }
}

// The registers and the statistics data are written on close and read on the next opening.
TEST_F(CalcMainFrmTest, RegistersAndStatisticsDataSurviveTheProgram) {
    Open();
    frm->MemoryDialog = [](CalcVariables& v) {
        v.MemChoice = 41;
        v.MemChoiceDesc = "bolt pitch";
    };
    Clicks({"key_7", "key_dot", "key_5"});
    Click("key_Kin");
    Click("key_AC");  // Kin leaves the entry open
    for (const char* digit : {"key_2", "key_4", "key_9"}) Clicks({digit, "key_Data"});
    EXPECT_EQ(vars.StatData, (std::vector<double>{2, 4, 9}));
    frm->close();
    Pump();
    EXPECT_TRUE(QFileInfo::exists(CalcMainFrm::MemoryFilePath()));
    EXPECT_EQ(QFileInfo(CalcMainFrm::DataFilePath()).size(), 12 + 10 * 3);

    vars = CalcVariables{};  // the next run
    Open();
    EXPECT_EQ(vars.MemoryRegisters[41].Value, 7.5);
    EXPECT_EQ(vars.MemoryRegisters[41].Description, "bolt pitch");
    EXPECT_EQ(vars.StatData, (std::vector<double>{2, 4, 9}));
    Click("key_Ave");
    EXPECT_EQ(Shown(), "5.");
    EXPECT_TRUE(messages.Shown().empty());
}

// Every value deleted in the data window is stored as such ("all deleted", not "never any data") and
// read so at the next opening; the statistics keys then find no data.
TEST_F(CalcMainFrmTest, DataDeletedInTheDataWindowStaysDeletedAtTheNextRun) {
    Open();
    for (const char* digit : {"key_2", "key_4"}) Clicks({digit, "key_Data"});
    modals.Queue([this](QDialog& d) {
        auto& f = dynamic_cast<CalcDataFrm&>(d);
        f.show();
        QTest::mouseClick(f.AllButton, Qt::LeftButton);
        messages.QueueAnswer(platform::MsgAnswer::Yes);
        QTest::mouseClick(f.DeleteButton, Qt::LeftButton);
        EXPECT_EQ(f.ItemBox->topLevelItemCount(), 0);
        QTest::mouseClick(f.ExitButton, Qt::LeftButton);
        return f.result();
    });
    Click("key_Del");
    EXPECT_TRUE(vars.StatData.empty());
    Click("key_Ave");
    EXPECT_EQ(Shown(), "*Empty Data*");
    frm->close();
    Pump();
    EXPECT_EQ(QFileInfo(CalcMainFrm::DataFilePath()).size(), 4);

    vars = CalcVariables{};  // the next run reads it back and writes it again the same way
    Open();
    EXPECT_TRUE(vars.StatData.empty());
    EXPECT_TRUE(vars.StatDataEmptied);
    frm->close();
    Pump();
    EXPECT_EQ(QFileInfo(CalcMainFrm::DataFilePath()).size(), 4);
    EXPECT_TRUE(messages.Shown().size() == 1u);  // only the question before deleting
}

// A damaged file says so when the calculator opens; the next close keeps it beside as "<name>.damaged"
// before it writes what the calculator holds.
TEST_F(CalcMainFrmTest, DamagedDataFilesAreKeptBesideAtTheNextClose) {
    QDir().mkpath(QFileInfo(CalcMainFrm::MemoryFilePath()).absolutePath());
    const QByteArray damaged("\x0c\x20\x01\x00\xff\xff\xff\x7f", 8);
    for (const QString& path : {CalcMainFrm::MemoryFilePath(), CalcMainFrm::DataFilePath()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    Open();
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 0.0);
    EXPECT_TRUE(vars.StatData.empty());
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_TRUE(messages.Shown()[0].text.contains("CalcMem.mem.damaged")) << messages.Shown()[0].text.toStdString();
    EXPECT_TRUE(messages.Shown()[1].text.contains("SdfInput.sdf.damaged")) << messages.Shown()[1].text.toStdString();
    for (const auto& m : messages.Shown()) EXPECT_EQ(m.title, "Warning:");
    frm->close();
    Pump();
    EXPECT_EQ(QFileInfo(CalcMainFrm::MemoryFilePath()).size(), 1000);
    EXPECT_EQ(QFileInfo(CalcMainFrm::DataFilePath()).size(), 2);
    for (const QString& path : {CalcMainFrm::MemoryFilePath(), CalcMainFrm::DataFilePath()}) {
        QFile kept(path + ".damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(kept.readAll(), damaged);
    }
}

// A register file whose last record's description length is damaged: the 99 registers before it are
// there, the message says the file is kept, and closing saves them without losing the damaged file.
TEST_F(CalcMainFrmTest, ARegisterFileDamagedAtItsEndKeepsTheRegistersBefore) {
    QDir().mkpath(QFileInfo(CalcMainFrm::MemoryFilePath()).absolutePath());
    QByteArray file;
    for (int i = 0; i < 100; ++i) {
        const double v = i + 1;
        file.append(reinterpret_cast<const char*>(&v), 8);
        file.append(i == 99 ? QByteArray("\xff\xff", 2) : QByteArray("\x01\x00", 2));
        if (i < 99) file.append('A' + i % 26);
    }
    {
        QFile f(CalcMainFrm::MemoryFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    Open();
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 1.0);
    EXPECT_EQ(vars.MemoryRegisters[98].Value, 99.0);
    EXPECT_EQ(vars.MemoryRegisters[98].Description, std::string(1, static_cast<char>('A' + 98 % 26)));
    EXPECT_EQ(vars.MemoryRegisters[99].Value, 0.0);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 7:  ")) << messages.Shown()[0].text.toStdString();
    EXPECT_TRUE(messages.Shown()[0].text.contains("CalcMem.mem.damaged"));
    frm->close();
    Pump();
    QFile kept(CalcMainFrm::MemoryFilePath() + ".damaged");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), file);
    // The next opening finds the 99 registers in a sound file, without a message.
    messages.ClearShown();
    vars.MemoryRegisters = {};
    Open();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(vars.MemoryRegisters[98].Value, 99.0);
}

// The data files as the user may not read them, in a folder the user may write: write-only (mode 200)
// or no permission at all (mode 000). The opening says that they could not be read and will be kept; the
// close keeps them as "<name>.damaged" and saves what the calculator holds (never empty files in their
// place), in files the next run reads and saves again.
TEST_F(CalcMainFrmTest, DataFilesThatCannotBeReadAreKeptBesideAtTheClose) {
    const QString folder = QFileInfo(CalcMainFrm::MemoryFilePath()).absolutePath();
    QByteArray registers;
    for (int i = 0; i < 100; ++i) {
        const double v = i + 1;
        registers.append(reinterpret_cast<const char*>(&v), 8);
        registers.append(i < 10 ? QByteArray("\x1d\x00", 2) + QByteArray(29, 'a' + i) : QByteArray(2, '\0'));
    }
    ASSERT_EQ(registers.size(), 1290);
    QByteArray data = QByteArray::fromHex("0c2001000400000000000000");
    for (const char* v : {"000000000000f03f", "0000000000000040", "0000000000000840", "0000000000001040"})
        data += QByteArray::fromHex("0500") + QByteArray::fromHex(v);
    ASSERT_EQ(data.size(), 52);
    const std::pair<QString, QByteArray> files[] = {{CalcMainFrm::MemoryFilePath(), registers},
                                                    {CalcMainFrm::DataFilePath(), data}};
    const struct {
        const char* name;
        QFileDevice::Permissions permissions;
    } cases[] = {
        {"mode 200", QFileDevice::WriteOwner},
        {"mode 000", QFileDevice::Permissions()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frm.reset();
        vars = CalcVariables{};  // a new run
        messages.ClearShown();
        QDir().mkpath(folder);
        for (const auto& [path, bytes] : files) {
            QFile::remove(path + ".damaged");
            QFile::remove(path);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            ASSERT_TRUE(f.setPermissions(c.permissions));
        }
        ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir.path().toStdString()));
        ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
        {
            test::AsOrdinaryUser user;
            if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
            Open();
            ASSERT_EQ(messages.Shown().size(), 2u);
            EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 13:  Permission denied"));
            EXPECT_TRUE(messages.Shown()[0].text.contains("It will be kept as CalcMem.mem.damaged before it is saved over."))
                << messages.Shown()[0].text.toStdString();
            EXPECT_TRUE(messages.Shown()[1].text.contains("SdfInput.sdf.damaged")) << messages.Shown()[1].text.toStdString();
            frm->MemoryDialog = [](CalcVariables& v) {
                v.MemChoice = 4;
                v.MemChoiceDesc = "weld size";
            };
            Clicks({"key_7", "key_Data", "key_Dtn", "key_AC", "key_2", "key_Kin"});
            frm->close();
            Pump();
            EXPECT_EQ(messages.Shown().size(), 2u);  // the close saved without a message

            // The next run finds what this one saved, without a message, and can save over it again.
            vars = CalcVariables{};
            Open();
            EXPECT_EQ(messages.Shown().size(), 2u);
            EXPECT_EQ(vars.MemoryRegisters[4].Value, 2.0);
            EXPECT_EQ(vars.MemoryRegisters[4].Description, "weld size");
            Clicks({"key_AC", "key_Dtn"});
            EXPECT_EQ(Shown(), "1.");
            Clicks({"key_3", "key_Data"});
            frm->close();
            Pump();
            EXPECT_EQ(messages.Shown().size(), 2u);
        }
        for (const auto& [path, bytes] : files) {
            QFile kept(path + ".damaged");
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << path.toStdString();
            EXPECT_EQ(kept.readAll(), bytes);
        }
        EXPECT_EQ(QFileInfo(CalcMainFrm::DataFilePath()).size(), 12 + 10 * 2);
    }
}

// A close whose saves fail keeps the old files and tells each file once, by its path, with what happens:
// it was not saved, the data stay as the user left them until the program ends (the calculator opened
// again in the same run shows them, not the older files'), and the next close tries again, which writes
// both once the trouble is mended. The trouble: a data folder the user may not write (mode 555), or data
// files the user may not write (mode 444).
TEST_F(CalcMainFrmTest, AfterAFailedSaveAtTheCloseTheCalculatorReopensAsTheUserLeftIt) {
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir.path().toStdString()));
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
    const QString folder = QFileInfo(CalcMainFrm::MemoryFilePath()).absolutePath();
    const QString files[] = {CalcMainFrm::MemoryFilePath(), CalcMainFrm::DataFilePath()};
    const QString what[] = {"The memory registers", "The statistics data"};
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QFileDevice::Permissions rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions rwx = rw | QFileDevice::ExeOwner;
    const QFileDevice::Permissions r = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions rx = r | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const struct {
        const char* name;
        std::function<bool(bool mended)> set;
    } cases[] = {
        {"folder 555", [&](bool mended) { return QFile::setPermissions(folder, mended ? rwx : rx); }},
        {"files 444",
         [&](bool mended) {
             return QFile::setPermissions(files[0], mended ? rw : r) && QFile::setPermissions(files[1], mended ? rw : r);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vars = CalcVariables{};  // a new run, its files from the last one
        messages.ClearShown();
        for (const QString& path : files) QFile::remove(path);
        Open();
        for (const char* digit : {"key_2", "key_4", "key_9"}) Clicks({digit, "key_Data"});
        frm->close();
        Pump();
        ASSERT_TRUE(messages.Shown().empty());
        const QByteArray oldRegisters = bytesOf(files[0]);
        const QByteArray oldData = bytesOf(files[1]);

        Open();
        frm->MemoryDialog = [](CalcVariables& v) {
            v.MemChoice = 41;
            v.MemChoiceDesc = "bolt pitch";
        };
        Clicks({"key_AC", "key_7", "key_dot", "key_5", "key_Kin", "key_AC", "key_3", "key_Data", "key_Dtn"});
        EXPECT_EQ(Shown(), "4.");
        ASSERT_TRUE(c.set(false));
        frm->mnuClose->trigger();
        Pump();
        EXPECT_FALSE(frm->isVisible());
        ASSERT_EQ(messages.Shown().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const platform::MessageRequest& m = messages.Shown()[static_cast<std::size_t>(i)];
            EXPECT_EQ(m.text, "Error No. 13:  Permission denied\n\n" + files[i] + " was not saved. " + what[i] +
                                  " stay as you left them until the program ends (the calculator opened again "
                                  "shows them), and the next Close tries again.");
            EXPECT_EQ(m.title, "Warning:");
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
        }
        EXPECT_EQ(bytesOf(files[0]), oldRegisters);
        EXPECT_EQ(bytesOf(files[1]), oldData);

        // Opened again in this run: as the user left it, without a message.
        messages.ClearShown();
        Open();
        EXPECT_TRUE(messages.Shown().empty());
        Click("key_Dtn");
        EXPECT_EQ(Shown(), "4.");
        EXPECT_EQ(vars.MemoryRegisters[41].Value, 7.5);
        EXPECT_EQ(vars.MemoryRegisters[41].Description, "bolt pitch");

        // Mended, the next close writes both, and the next run reads them.
        ASSERT_TRUE(c.set(true));
        frm->mnuClose->trigger();
        Pump();
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(QFileInfo(files[1]).size(), 12 + 10 * 4);
        EXPECT_NE(bytesOf(files[0]), oldRegisters);
        vars = CalcVariables{};
        Open();
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(vars.StatData, (std::vector<double>{2, 4, 9, 3}));
        EXPECT_EQ(vars.MemoryRegisters[41].Value, 7.5);
        EXPECT_EQ(vars.MemoryRegisters[41].Description, "bolt pitch");
        frm.reset();
    }
}

// The settings file as the user may read but not write it (444), or not read it at all (000, write-only
// 200), holding M, Read Out Loud and the other windows' keys. The calculator opens with what it can read
// (M 7 and Read Out Loud from a readable file; else 0 and off); the trouble is told once, with the file's
// path and reason; a Min, a Read Out Loud click and the close leave the file as it was, and the calculator
// opened again in the same run shows M, MEM and Read Out Loud as the user left them.
TEST_F(CalcMainFrmTest, ASettingsFileThatCannotBeWrittenLosesNeitherTheUsersValuesNorItsKeys) {
    OverUnwritableSettingsFiles({dataDir.path()}, [this](const test::SettingsFileMode& c, const QString& path) {
        vars = CalcVariables{};
        Open();
        EXPECT_EQ(vars.M, c.readable ? 7.0 : 0.0);
        EXPECT_EQ(frm->Mem_Indicator->text(), c.readable ? "MEM" : "");
        EXPECT_EQ(frm->mnuReadOut->isChecked(), c.readable);
        EXPECT_EQ(messages.Shown().size(), c.readable ? 0u : 1u);
        Clicks({"key_AC", "key_5", "key_Min"});
        frm->mnuReadOut->trigger();
        frm->mnuClose->trigger();
        Pump();
        EXPECT_FALSE(frm->isVisible());
        ASSERT_EQ(messages.Shown().size(), 1u);
        const platform::MessageRequest& told = messages.Shown()[0];
        EXPECT_TRUE(told.text.startsWith("Error No. 13:  Permission denied")) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(path + (c.readable ? " could not be written" : " could not be read")))
            << told.text.toStdString();

        Open();
        EXPECT_EQ(vars.M, 5.0);
        EXPECT_EQ(frm->Mem_Indicator->text(), "MEM");
        EXPECT_EQ(frm->mnuReadOut->isChecked(), !c.readable);
        EXPECT_EQ(vars.ReadOutLoud, !c.readable);
        frm->close();
        Pump();
        EXPECT_EQ(messages.Shown().size(), 1u);
    });
}

TEST_F(CalcMainFrmTest, ReopeningInOneRunRestoresValueModesAndConstantMode) {
    Open();
    frm->mnuFixed->trigger();
    emit frm->PrecBox->activated(4);
    frm->mnuRadian->trigger();
    Clicks({"key_2", "key_divide", "key_3", "key_equal"});
    EXPECT_EQ(Shown(), "0.6667");
    frm->close();
    Open();
    EXPECT_EQ(Shown(), "0.6667");
    EXPECT_EQ(frm->DispMode_Indicator->text(), "FIX");
    EXPECT_EQ(frm->Mode_Indicator->text(), "RADIAN");
    EXPECT_TRUE(frm->FxnButton->isChecked());
    EXPECT_TRUE(frm->RadButton->isChecked());
    EXPECT_EQ(frm->PrecBox->currentIndex(), 4);
    EXPECT_TRUE(frm->PrecBox->isEnabled());

    // Constant mode K comes back.
    frm->mnuNormal->trigger();
    Clicks({"key_AC", "key_2", "key_plus", "key_plus"});
    frm->close();
    Open();
    EXPECT_EQ(frm->CCalc_Indicator->text(), "K");
    Clicks({"key_5", "key_equal"});
    EXPECT_EQ(Shown(), "7.");

    // Closed on an error: the next opening starts from AC.
    Clicks({"key_AC", "key_1", "key_divide", "key_0", "key_equal"});
    frm->close();
    Open();
    EXPECT_EQ(Shown(), "0.");
    EXPECT_FALSE(vars.ErrorLocked);
}

// Closed while an exponent is being typed: the next opening shows the number in its final format and
// the entry has ended there, so the next key acts on the number shown: a digit starts a new number,
// Back has nothing to erase, an operator takes the number. In fixed mode the same, in its format.
TEST_F(CalcMainFrmTest, ReopeningDuringAnExponentEntryEndsItAtTheNumberShown) {
    const struct {
        bool fixed;
        std::vector<std::string> after;  // keys pressed after reopening
        const char* shown;
    } cases[] = {
        {false, {}, "-12000."},
        {false, {"key_5"}, "5."},
        {false, {"key_Ers"}, "-12000."},
        {false, {"key_Ers", "key_plus", "key_1", "key_equal"}, "-11999."},
        {false, {"key_plus", "key_1", "key_equal"}, "-11999."},
        {false, {"key_exp"}, "-12000."},  // no exponent entry to go on with
        {true, {}, "-12000.00"},
        {true, {"key_7"}, "7."},
    };
    Open();
    for (const auto& c : cases) {
        if (c.fixed) {
            frm->mnuFixed->trigger();
            emit frm->PrecBox->activated(2);
        } else {
            frm->mnuNormal->trigger();
        }
        Clicks({"key_AC", "key_1", "key_PM", "key_2", "key_exp", "key_3"});
        EXPECT_EQ(Shown(), "-12.[ 03]");
        frm->close();
        Open();
        Clicks(c.after);
        EXPECT_EQ(Shown(), c.shown) << c.after.size() << (c.after.empty() ? "" : c.after[0]);
        EXPECT_EQ(vars.X, TextValue(frm->DisplayBox->text().toStdString()).value_or(-1)) << c.shown;
    }
    // A typed exponent that the display cannot show as a number: the error, as a mode change gives it.
    frm->mnuNormal->trigger();
    Clicks({"key_AC", "key_1", "key_2", "key_3", "key_exp", "key_9", "key_9"});
    frm->close();
    Open();
    EXPECT_EQ(Shown(), "*Infinity*");
}

TEST_F(CalcMainFrmTest, SpeechFollowsTheKeysAndClosingCancelsIt) {
    StoreSetting("NubraneSetting", "CalcReadOutLoud", "1");
    Open();
    speech.spoken.clear();
    Clicks({"key_1", "key_plus", "key_2", "key_multiply", "key_3", "key_equal", "key_PM"});
    Type({{Qt::Key_Escape}});
    Clicks({"key_1", "key_divide", "key_0", "key_equal"});
    const std::vector<QString> expected = {"1", "+", "2", "times", "3", "= 7", "negative",
                                           "1", "divided by", "0", "Error :::: Divide by Zero"};
    EXPECT_EQ(speech.spoken, expected);

    // Nothing is read over an error or the clock, but a key that stops the clock speaks its word.
    speech.spoken.clear();
    Click("key_7");
    EXPECT_TRUE(speech.spoken.empty());
    Clicks({"key_AC", "key_4", "key_Time"});
    speech.spoken.clear();
    Click("key_minus");
    EXPECT_EQ(speech.spoken, std::vector<QString>{"minus"});
    EXPECT_EQ(Shown(), "4.");

    // Read-aloud off: silence.
    frm->mnuReadOut->trigger();
    speech.spoken.clear();
    Clicks({"key_1", "key_plus", "key_2", "key_equal"});
    for (const QString& s : speech.spoken) EXPECT_TRUE(s.isEmpty()) << s.toStdString();

    const int before = speech.cancels;
    frm->close();
    EXPECT_EQ(speech.cancels, before + 1);
}

// The keys that call their procedure directly, each reaching its own (values by hand: a 3-4-5
// triangle, 2 at 60 degrees, 1500 = 1.5E03).
TEST_F(CalcMainFrmTest, ConversionKeysReachTheirProcedures) {
    Open();
    struct Row {
        std::vector<std::string> keys;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {{"key_0", "key_dot", "key_7", "key_5", "key_Dc"}, "3/4."},
        {{"key_2", "key_PtoR", "key_6", "key_0", "key_equal"}, "1."},
        {{"key_2", "key_PtoR", "key_6", "key_0", "key_equal", "key_XtoY"}, "1.73205080756888"},
        {{"key_3", "key_RtoP", "key_4", "key_equal"}, "5."},
        {{"key_3", "key_RtoP", "key_4", "key_equal", "key_XtoY"}, "53.130102354156"},
        {{"key_1", "key_5", "key_0", "key_0", "key_equal", "key_EngL", "key_EngL"}, "1.5[ 03]"},
        {{"key_1", "key_5", "key_0", "key_0", "key_equal", "key_EngR", "key_EngR"}, "1500000.[-03]"},
        // While an error shows they do nothing.
        {{"key_1", "key_divide", "key_0", "key_equal", "key_Dc", "key_EngL", "key_PtoR"}, "*Divide by Zero*"},
    };
    for (const Row& row : rows) {
        Click("key_AC");
        Clicks(row.keys);
        EXPECT_EQ(Shown(), row.shown) << row.keys.front() << " ... " << row.keys.back();
    }
}

TEST_F(CalcMainFrmTest, RegisterKeysOpenTheDialogInTheirMode) {
    Open();
    std::vector<int> modes;
    frm->MemoryDialog = [&](CalcVariables& v) {
        modes.push_back(v.MemDialogMode);
        v.MemChoice = 3;
    };
    vars.MemoryRegisters[3].Value = 10;
    Click("key_2");
    Click("key_Mplus");
    EXPECT_EQ(vars.MemoryRegisters[3].Value, 12);
    Click("key_Mminus");
    EXPECT_EQ(vars.MemoryRegisters[3].Value, 10);
    EXPECT_EQ(Shown(), "2.");  // adding to a register leaves the display
    Click("key_XtoK");
    EXPECT_EQ(vars.MemoryRegisters[3].Value, 2);
    EXPECT_EQ(Shown(), "10.");
    Click("key_Kout");
    EXPECT_EQ(Shown(), "2.");
    Click("key_KAC");
    EXPECT_EQ(modes, (std::vector<int>{3, 4, 2, 1, 5}));
    // Cnst takes the picker's value; cancelled, nothing changes.
    frm->ConstantPicker = [](CalcVariables& v) { v.ConstantValue = "9.80665  "; };
    Click("key_Cnst");
    EXPECT_EQ(Shown(), "9.80665");
    frm->ConstantPicker = [](CalcVariables& v) { v.ConstantValue.clear(); };
    Click("key_Cnst");
    EXPECT_EQ(Shown(), "9.80665");
}

// While an error is shown Min, M+ and M- store nothing: the register dialog (the real one) does not
// open, M and the registers keep their values and the error stays. After AC M+ opens it again.
TEST_F(CalcMainFrmTest, MemoryKeysStoreNothingWhileAnErrorIsShown) {
    Open();
    vars.MemoryRegisters[0] = {4.0, "gusset"};
    modals.Queue([](QDialog& d) {
        auto& f = static_cast<CalcMemoryFrm&>(d);
        f.show();
        QTreeWidgetItem* first = f.ItemBox->topLevelItem(0);
        const QRect r = f.ItemBox->visualItemRect(first);
        QTest::mouseClick(f.ItemBox->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 60, r.center().y()));
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        return f.result();
    });
    messages.QueueAnswer(platform::MsgAnswer::Yes);  // "Do you wish to OVERWRITE Reg-001 ?"
    Clicks({"key_5", "key_Min", "key_AC"});
    Clicks({"key_9", "key_exp", "key_9", "key_9", "key_multiply", "key_9", "key_equal"});
    ASSERT_EQ(Shown(), "*Infinity*");
    for (const char* key : {"key_Mplus", "key_Mminus", "key_Min"}) {
        Click(key);
        EXPECT_EQ(Shown(), "*Infinity*") << key;
    }
    EXPECT_TRUE(modals.Shown().empty());
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 4.0);
    EXPECT_EQ(vars.M, 5.0);
    EXPECT_EQ(frm->Mem_Indicator->text(), "MEM");
    Clicks({"key_AC", "key_Mr"});
    EXPECT_EQ(Shown(), "5.");

    Clicks({"key_AC", "key_2", "key_Mplus"});
    EXPECT_EQ(modals.Shown(), std::vector<QString>{"Memory ADD"});
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 6.0);
    EXPECT_EQ(vars.MemoryRegisters[0].Description, "gusset");
}

TEST_F(CalcMainFrmTest, KinStoresTheDisplayedValueInTheChosenRegister) {
    Open();
    int opened = 0;
    frm->MemoryDialog = [&](CalcVariables& v) {
        ++opened;
        EXPECT_EQ(v.MemDialogMode, 0);
        v.MemChoice = 6;
        v.MemChoiceDesc = "span";
    };
    Clicks({"key_2", "key_dot", "key_5"});
    Click("key_Kin");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(vars.MemoryRegisters[6].Value, 2.5);
    EXPECT_EQ(vars.MemoryRegisters[6].Description, "span");
    // Cancelled: nothing changes. While an error shows, or with the clock, no dialog opens.
    frm->MemoryDialog = [&](CalcVariables& v) { ++opened; v.MemChoice = -1; };
    Clicks({"key_AC", "key_9"});
    Click("key_Kin");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(vars.MemoryRegisters[6].Value, 2.5);
    Clicks({"key_1", "key_divide", "key_0", "key_equal"});
    Click("key_Kin");
    Clicks({"key_AC", "key_Time"});
    frm->ClickKey("key_Kin");
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(frm->ClockShown());
}

}  // namespace
}  // namespace orv
