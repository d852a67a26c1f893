/*
 * The calculator's main window: it builds the menu bar, the display panel, three tabbed function
 * keypads plus a mode page and a fixed block of keys, all from the key table, then drives a
 * CalcEngine (engine_) that owns the numbers and the display text. Every button, menu item and
 * mapped key runs through Guarded into a handler that calls the engine, then SyncDisplay copies
 * the engine's CalcDisplay into the labels and mode controls. Small port classes hand the engine
 * speech, the memory and constant dialogs and the clipboard. Form_Load either yields to another
 * running copy or restores state and files, and the first close saves the memory M and the data
 * files.
 */
#include "calculator/ui/CalcMainFrm.h"

#include "calculator/ui/CalcAboutFrm.h"
#include "calculator/ui/CalcConstantFrm.h"
#include "calculator/ui/CalcDataFrm.h"
#include "calculator/ui/CalcHelpFrm.h"
#include "calculator/ui/CalcMemoryFrm.h"
#include "platform/Launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "calculator/CalcDataFiles.h"
#include "calculator/KeyMap.h"
#include "calculator/ui/KeyCodes.h"
#include "core/shared/NumberText.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"
#include "platform/Speech.h"

namespace orv {

namespace {

// Section and key of the read-aloud setting: mnuReadOut_Click stores "1" or "0" there and
// ReadOutSetting reads it back.
const QString kReadOutSection = QStringLiteral("NubraneSetting");
const QString kReadOutKey = QStringLiteral("CalcReadOutLoud");
// The simple memory M lives with the program's other settings (one store per user).
const QString kMemorySection = QStringLiteral("Setting");
// M is stored as NumberText text and read back with ReadLeadingNumber; a value too large to read
// restores as 0.
const QString kMemoryKey = QStringLiteral("MemoryIn");

// The clock writes its lines about four times a second: a second's change shows at once, and the
// process stays idle in between.
constexpr int kClockIntervalMs = 250;

// Keypad layout. Page -1 is the block of keys beside the tabs; pages 0..2 are the function tabs, where
// a group names the frame a key sits in on the third page.
struct KeyCap {
    // Object name of the button, the key of keys_ and the name ClickKey dispatches on, so each
    // entry needs its own.
    const char* control;
    const char* caption;
    // An empty tooltip, as on the Eng keys, shows none.
    const char* tooltip;
    // -1 puts the key in the block beside the tabs; 0..2 picks a function tab's grid.
    int page;
    // Index into the page's grids: only the third page builds a second grid (group 1), so on pages
    // 0 and 1 this must be 0.
    int group;
    int row;
    int col;
};

// Each entry becomes one button; placement comes from row and col, not from the order here, so
// entries can be added anywhere as long as no two share a cell of the same grid.
constexpr KeyCap kKeyCaps[] = {
    // Always shown.
    {"key_7", "7", "Numeral 7", -1, 0, 0, 0}, {"key_8", "8", "Numeral 8", -1, 0, 0, 1},
    {"key_9", "9", "Numeral 9", -1, 0, 0, 2}, {"key_divide", "\u00F7", "Divide", -1, 0, 0, 3},
    {"key_AC", "AC", "Clear Calculation", -1, 0, 0, 4},
    {"key_4", "4", "Numeral 4", -1, 0, 1, 0}, {"key_5", "5", "Numeral 5", -1, 0, 1, 1},
    {"key_6", "6", "Numeral 6", -1, 0, 1, 2}, {"key_multiply", "x", "Multiply", -1, 0, 1, 3},
    {"key_C", "C", "Cancel Input", -1, 0, 1, 4},
    {"key_1", "1", "Numeral One", -1, 0, 2, 0}, {"key_2", "2", "Numeral Two", -1, 0, 2, 1},
    {"key_3", "3", "Numeral 3", -1, 0, 2, 2}, {"key_minus", "-", "Minus", -1, 0, 2, 3},
    {"key_exp", "EXP", "Exponent  [F8]", -1, 0, 2, 4},
    {"key_0", "0", "Numeral Zero", -1, 0, 3, 0}, {"key_dot", ".", "Decimal Point", -1, 0, 3, 1},
    {"key_equal", "=", "Equals", -1, 0, 3, 2}, {"key_plus", "+", "Plus", -1, 0, 3, 3},
    {"key_PI", "PI", "Constant PI  [F9]", -1, 0, 3, 4},
    // 1st Function.
    {"key_Sin", "Sin", "Sine", 0, 0, 0, 0}, {"key_Cos", "Cos", "Cosine", 0, 0, 0, 1},
    {"key_Tan", "Tan", "Tangent", 0, 0, 0, 2}, {"key_Sqr", "x\u00B2", "Square", 0, 0, 0, 3},
    {"key_Sqrt", "x\u00B9/\u00B2", "Square Root", 0, 0, 0, 4},
    {"key_iSin", "iSin", "Inverse Sine", 0, 0, 1, 0}, {"key_iCos", "iCos", "Inverse Cosine", 0, 0, 1, 1},
    {"key_iTan", "iTan", "Inverse Tangent", 0, 0, 1, 2}, {"key_Xy", "x^y", "Raise to the Power", 0, 0, 1, 3},
    {"key_Root", "Root", "Root Extractor", 0, 0, 1, 4},
    {"key_PM", "+/-", "Toogle Number Sign", 0, 0, 2, 0}, {"key_Ers", "Back", "Erase Input", 0, 0, 2, 1},
    {"key_Rcp", "\u00B9/x", "Reciprocal", 0, 0, 2, 2}, {"key_Frc", "ab/c", "Fraction Input", 0, 0, 2, 3},
    {"key_Sexa", "Sexa", "Angle Input", 0, 0, 2, 4},
    {"key_Min", "Min", "Memory In", 0, 0, 3, 0}, {"key_Mr", "MR", "Memory Recall", 0, 0, 3, 1},
    {"key_Kin", "Kin", "Memory In", 0, 0, 3, 2}, {"key_Kout", "Kout", "Memory Recall", 0, 0, 3, 3},
    {"key_Asex", "Asex", "Angular Display", 0, 0, 3, 4},
    // 2nd Function.
    {"key_Log", "Log", "Logarithm", 1, 0, 0, 0}, {"key_Ln", "Ln", "Natural Logarithm", 1, 0, 0, 1},
    {"key_aLog", "aLog", "Anti-Logarithm ", 1, 0, 0, 2}, {"key_aLn", "aLn", "Anti-Natural Logarithm", 1, 0, 0, 3},
    {"key_Fact", "x!", "Factorial", 1, 0, 0, 4},
    {"key_Cube", "x\u00B3", "Cube", 1, 0, 1, 0}, {"key_Cubt", "x\u00B9/\u00B3", "Cube Root", 1, 0, 1, 1},
    {"key_PtoR", "P>R", "Polar to Rectangular", 1, 0, 1, 2}, {"key_RtoP", "R>P", "Rectangular to Polar", 1, 0, 1, 3},
    {"key_XtoY", "X>Y", "Input Swap", 1, 0, 1, 4},
    {"key_Mplus", "M+", "Memory Plus", 1, 0, 2, 0}, {"key_Mminus", "M-", "Memory Minus", 1, 0, 2, 1},
    {"key_XtoK", "X>K", "Memory Swap", 1, 0, 2, 2}, {"key_KAC", "KAC", "Memory Delete", 1, 0, 2, 3},
    {"key_Cnst", "Cnst", "Scientific Constant", 1, 0, 2, 4},
    {"key_EngL", "\u00AB-Eng", "", 1, 0, 3, 0}, {"key_EngR", "Eng-\u00BB", "", 1, 0, 3, 1},
    {"key_Dc", "d/c", "Fraction Converter", 1, 0, 3, 2}, {"com_Random", "Rnd#", "Random number generator", 1, 0, 3, 3},
    {"key_Time", "Time", "Display CLock", 1, 0, 3, 4},
    // 3rd Function: statistics, then hyperbolic functions.
    {"key_Data", "Data", "Add data", 2, 0, 0, 0}, {"key_Del", "Del", "Delete data", 2, 0, 0, 1},
    {"key_Dtn", "Cnt", "Data count", 2, 0, 0, 2}, {"key_Dts", "Sx", "Sum of data", 2, 0, 0, 3},
    {"key_Sqr1", "Sx1", "Sum of data raise to the power 2", 2, 0, 0, 4},
    {"key_Sqr2", "Sx2", "Sum of square of data", 2, 0, 1, 0}, {"key_Ave", "Mean", "Data mean", 2, 0, 1, 1},
    {"key_Strd0", "Sdx", "Population standard deviation", 2, 0, 1, 2},
    {"key_Strd1", "Sdxn", "Sample standard deviation", 2, 0, 1, 3},
    {"key_Sinh", "Sinh", "Hyperbolic Sine", 2, 1, 0, 0}, {"key_Cosh", "Cosh", "Hyperbolic Cosine", 2, 1, 0, 1},
    {"key_Tanh", "Tanh", "Hyperbolic Tangent", 2, 1, 0, 2},
    {"key_ArcSinh", "iSinh", "Inverse Hyperbolic Sine", 2, 1, 1, 0},
    {"key_ArcCosh", "iCosh", "Inverse Hyperbolic Cosine", 2, 1, 1, 1},
    {"key_ArcTanh", "iTanh", "Inverse Hyperbolic Tangent", 2, 1, 1, 2},
};

// Fixed pitch keeps the digits in columns; if the named family is missing, the TypeWriter hint
// lets Qt choose another monospace face.
QFont DisplayFont(int pointSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// The design text shows only until the first SyncDisplay replaces it with the engine's indicator
// text.
QLabel* IndicatorLabel(QWidget* parent, const char* name, const char* designText) {
    auto* label = new QLabel(QString::fromUtf8(designText), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(DisplayFont(8, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The read-aloud setting, read as a number: any value but 0 turns it on (a text that is no number reads 0).
bool ReadOutSetting() {
    // Examples: "1" or "-2" turns read-aloud on, "0" turns it off, a text such as "abc" reads 0
    // and stays off, and a number too large to read (overflow) counts as on.
    const auto read = ReadLeadingNumber(
        platform::GetSetting(platform::kSettingsApplication, kReadOutSection, kReadOutKey, "0").toStdString());
    return read.overflow || read.value != 0.0;
}

// The length is passed explicitly, so the whole byte string is converted as UTF-8 whatever bytes
// it holds.
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// The engine's speech port over the window's voice.
class CalcMainFrm::EngineVoice final : public CalcSpeaker {
public:
    explicit EngineVoice(platform::Speech& speech) : speech_(speech) {}
    // The second argument the engine passes is ignored; every text goes straight to the window's
    // voice.
    void Speak(const std::string& text, int) override { speech_.Speak(FromUtf8(text)); }

private:
    platform::Speech& speech_;
};

// The memory register dialog and the constants picker, opened over the window when the engine asks for them.
class CalcMainFrm::MemoryPort final : public CalcMemoryDialog {
public:
    explicit MemoryPort(CalcMainFrm& frm) : frm_(frm) {}
    // Routed through the window so the MemoryDialog callable, when set, takes the place of the
    // register dialog.
    void Show(CalcVariables& vars) override { frm_.ShowMemoryDialog(vars); }

private:
    CalcMainFrm& frm_;
};

class CalcMainFrm::ConstantPort final : public CalcConstantPicker {
public:
    explicit ConstantPort(CalcMainFrm& frm) : frm_(frm) {}
    // Likewise routed so a set ConstantPicker callable replaces the constants dialog.
    void Show(CalcVariables& vars) override { frm_.ShowConstantPicker(vars); }

private:
    CalcMainFrm& frm_;
};

// The system clipboard for the paste key.
class CalcMainFrm::ClipboardPort final : public CalcClipboard {
public:
    explicit ClipboardPort(CalcMainFrm& frm) : frm_(frm) {}
    // Three outcomes: no MIME data sets failed, text sets hasText with the text, and other data
    // leaves both flags as Read's defaults.
    Read ReadText() override {
        Read read;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data == nullptr) {
            read.failed = true;
        } else if (data->hasText()) {
            read.hasText = true;
            read.text = data->text().toStdString();
        }
        return read;
    }
    void ShowNothingToPaste() override {
        // Shown when the engine finds nothing it can paste; the message is modal over the
        // calculator.
        platform::ShowMessage(&frm_, QString::fromLatin1(kNothingToPaste), platform::MsgButtons::Ok,
                              platform::MsgIcon::Critical, QStringLiteral("Warning"));
    }

private:
    CalcMainFrm& frm_;
};

// Wraps every handler the window connects, so no exception leaves a Qt slot. The inner try
// swallows a second failure while the error is being shown, which keeps the noexcept promise from
// ending the program.
template <class Handler>
void CalcMainFrm::Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        // The engines report bad values as their own errors; anything else that escapes one ends
        // the key as an error, never the program.
        try {
            // ErrorMessage is emptied before ShowError, then the display is synced so the error
            // appears at once.
            vars_.ErrorMessage.clear();
            engine_.ShowError();
            SyncDisplay();
        } catch (...) {
        }
    }
}

// voice_ is built before engine_ and must stay declared before it, since the engine receives its
// pointer; a null speech falls back to the program's voice.
CalcMainFrm::CalcMainFrm(CalcVariables& vars, QWidget* parent, platform::Speech* speech)
    : QDialog(parent),
      vars_(vars),
      speech_(speech ? speech : &platform::Voice()),
      voice_(std::make_unique<EngineVoice>(*speech_)),
      engine_(vars, voice_.get()),
      memoryPort_(std::make_unique<MemoryPort>(*this)),
      constantPort_(std::make_unique<ConstantPort>(*this)),
      clipboardPort_(std::make_unique<ClipboardPort>(*this)),
      now_([] { return QDateTime::currentDateTime(); }) {
    // The ports are wired before Form_Load, because restoring the calculator already runs engine
    // code that may reach them.
    engine_.SetMemoryDialog(memoryPort_.get());
    engine_.SetConstantPicker(constantPort_.get());
    engine_.SetClipboard(clipboardPort_.get());
    // Keys named here bypass engine_.ClickKey and run the window's own handler, which may call
    // several engine steps or open a window.
    directKeys_ = {
        {"key_Time", &CalcMainFrm::key_Time_Click},   {"key_Min", &CalcMainFrm::key_Min_Click},
        {"key_Kin", &CalcMainFrm::key_Kin_Click},     {"key_Kout", &CalcMainFrm::key_Kout_Click},
        {"key_XtoK", &CalcMainFrm::key_XtoK_Click},   {"key_KAC", &CalcMainFrm::key_KAC_Click},
        {"key_Mplus", &CalcMainFrm::key_Mplus_Click}, {"key_Mminus", &CalcMainFrm::key_Mminus_Click},
        {"key_Dc", &CalcMainFrm::key_Dc_Click},       {"key_EngL", &CalcMainFrm::key_EngL_Click},
        {"key_EngR", &CalcMainFrm::key_EngR_Click},   {"key_PtoR", &CalcMainFrm::key_PtoR_Click},
        {"key_RtoP", &CalcMainFrm::key_RtoP_Click},   {"key_Del", &CalcMainFrm::key_Del_Click},
    };
    // Created stopped: key_Time_Click and SyncDisplay start it only while the engine shows the
    // clock, and TickClock stops it once the clock is gone.
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(kClockIntervalMs);
    connect(clockTimer_, &QTimer::timeout, this, [this] { Guarded([this] { TickClock(); }); });
    // Controls must exist before Form_Load, which sets mnuReadOut's check mark and fills PrecBox.
    BuildControls();
    Form_Load();
}

CalcMainFrm::~CalcMainFrm() {
    // Removes the application-wide filter when the window is destroyed while still shown.
    if (filterInstalled_) qApp->removeEventFilter(this);
}

// When another copy took over, the window is never shown and Rejected is returned; since
// initialized_ stayed false, nothing is saved for it.
int CalcMainFrm::Open(QWidget* parent) {
    CalcMainFrm frm(ProgramCalcVariables(), parent);
    if (frm.HandedOver()) return QDialog::Rejected;
    return platform::ExecModal(frm);
}

QString CalcMainFrm::MemoryFilePath() {
    // The registers file sits in the per-user app data folder; SaveDataFiles creates that folder
    // before writing.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/CalcMem.mem");
}

QString CalcMainFrm::DataFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/SdfInput.sdf");
}

QString CalcMainFrm::ClockDateText(const QDateTime& t) {
    // A fixed US English locale keeps the day and month names independent of the system locale:
    // full weekday, short month, day and four-digit year, all upper case.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(t, QStringLiteral("dddd MMM d, yyyy")).toUpper();
}

QString CalcMainFrm::ClockTimeText(const QDateTime& t) {
    // Twelve-hour time with zero-padded fields and the AM or PM marker from the same fixed locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(t, QStringLiteral("hh:mm:ss AP"));
}

// ---------------------------------------------------------------------------------------------------
// Controls

void CalcMainFrm::BuildControls() {
    setObjectName(QStringLiteral("CalcMainFrm"));
    setWindowTitle(QStringLiteral("Nubrane"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 4, 8, 8);
    outer->setSpacing(6);
    // The menus come after the outer layout, since BuildMenus attaches its bar with
    // layout()->setMenuBar.
    BuildMenus();

    outer->addWidget(BuildDisplay());

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    SelectTab = new QTabWidget(this);
    SelectTab->setObjectName(QStringLiteral("SelectTab"));
    SelectTab->setFocusPolicy(Qt::NoFocus);

    const char* const tabNames[] = {"1st Function", "2nd Function", "3rd Function"};
    // Unused slots stay null: pages 0 and 1 fill only [page][0], page 2 fills both groups.
    QGridLayout* pageGrids[3][2] = {};
    for (int page = 0; page < 3; ++page) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(6, 8, 6, 6);
        if (page < 2) {
            pageGrids[page][0] = new QGridLayout;
            v->addLayout(pageGrids[page][0], 1);
        } else {
            const char* const groups[] = {"Standard Deviation Functions", "Hyperbolic Functions"};
            for (int g = 0; g < 2; ++g) {
                auto* box = new QGroupBox(QString::fromLatin1(groups[g]), w);
                pageGrids[page][g] = new QGridLayout(box);
                v->addWidget(box, 1);
            }
        }
        SelectTab->addTab(w, QString::fromLatin1(tabNames[page]));
    }
    // The mode page is tab index 3, the index mnuFixed_Click, mnuSci_Click and the fourth
    // Functions menu item rely on.
    SelectTab->addTab(BuildModePage(), QStringLiteral("Calc Mode"));

    auto* mainKeys = new QGridLayout;
    mainKeys->setSpacing(4);
    for (const KeyCap& cap : kKeyCaps) {
        auto* b = new QPushButton(QString::fromUtf8(cap.caption));
        b->setObjectName(QString::fromLatin1(cap.control));
        b->setToolTip(QString::fromUtf8(cap.tooltip));
        // Keys never take the focus, so it stays on the display frame and the keyboard keeps
        // reaching the event filter; with auto-default off, Enter never presses a key button
        // through the dialog.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        // The always-shown block gets taller keys and, below, a larger bold caption.
        b->setMinimumSize(cap.page < 0 ? QSize(52, 38) : QSize(56, 32));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (cap.page < 0) {
            QFont f = b->font();
            f.setPointSize(f.pointSize() + 2);
            f.setBold(true);
            b->setFont(f);
        }
        // A table entry with a group whose grid was not built here would get a null grid, which is
        // why the group rule on KeyCap holds.
        QGridLayout* grid = cap.page < 0 ? mainKeys : pageGrids[cap.page][cap.group];
        grid->addWidget(b, cap.row, cap.col);
        // The name is copied into the connection so the handler does not depend on the table's
        // pointer; the inner lambda takes it by reference only for the length of the call.
        const std::string control = cap.control;
        connect(b, &QPushButton::clicked, this, [this, control] { Guarded([&] { ClickKey(control); }); });
        keys_.emplace(control, b);
    }
    body->addWidget(SelectTab, 3);
    auto* mainBox = new QWidget(this);
    // The fixed keys go in a plain widget so they share the body row with the tabs in the same 3:3
    // stretch.
    mainBox->setLayout(mainKeys);
    mainKeys->setContentsMargins(0, 0, 0, 0);
    body->addWidget(mainBox, 3);
    outer->addLayout(body, 1);

    // Hidden line edit that mnuCopy_Click fills and selects to produce the clipboard text.
    DummyBox = new QLineEdit(this);
    DummyBox->setObjectName(QStringLiteral("DummyBox"));
    DummyBox->hide();

    // Any tab change may stop the clock; SelectTab_Click does so when the new tab is not the
    // second.
    connect(SelectTab, &QTabWidget::currentChanged, this, [this] { Guarded([this] { SelectTab_Click(); }); });
}

void CalcMainFrm::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("CalcMenuBar"));
    // Attached through the layout so the bar sits above the display instead of covering it.
    layout()->setMenuBar(bar);
    // Creates a named action whose trigger runs the given member function under Guarded.
    auto item = [this](QMenu* menu, const char* name, const char* caption, void (CalcMainFrm::*handler)()) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return a;
    };

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuOnTop = item(mnuFile, "mnuOnTop", "Always On Top", &CalcMainFrm::mnuOnTop_Click);
    mnuFile->addSeparator();
    mnuReadOut = item(mnuFile, "mnuReadOut", "Read Out Loud", &CalcMainFrm::mnuReadOut_Click);
    mnuReadOut->setCheckable(true);
    mnuFile->addSeparator();
    mnuFunctions = mnuFile->addMenu(QStringLiteral("Functions"));
    mnuFunctions->setObjectName(QStringLiteral("mnuFunctions"));
    const char* const functs[] = {"1st Function", "2nd Function", "3rd Function", "Calc Mode"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = mnuFunctions->addAction(QString::fromLatin1(functs[i]));
        a->setObjectName(QStringLiteral("mnuFunct%1").arg(i + 1));
        a->setCheckable(true);
        // i is captured by value, so each Functions item keeps its own tab index.
        connect(a, &QAction::triggered, this, [this, i] { Guarded([&] { mnuFunct_Click(i); }); });
        mnuFunct[static_cast<std::size_t>(i)] = a;
    }
    mnuFile->addSeparator();
    mnuClose = item(mnuFile, "mnuClose", "Close", &CalcMainFrm::mnuClose_Click);
    // The File menu's checks are refreshed each time it opens, not when state changes.
    connect(mnuFile, &QMenu::aboutToShow, this, [this] { Guarded([this] { mnuFile_Click(); }); });

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = item(mnuEdit, "mnuCopy", "Copy Result to Clipboard", &CalcMainFrm::mnuCopy_Click);
    mnuEdit->addSeparator();
    mnuPaste = item(mnuEdit, "mnuPaste", "Paste to Display as Input", &CalcMainFrm::mnuPaste_Click);
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { Guarded([this] { mnuEdit_Click(); }); });

    mnuModes = bar->addMenu(QStringLiteral("&Modes"));
    mnuModes->setObjectName(QStringLiteral("mnuModes"));
    mnuDisplayMode = mnuModes->addMenu(QStringLiteral("Display Mode"));
    mnuDisplayMode->setObjectName(QStringLiteral("mnuDisplayMode"));
    mnuFixed = item(mnuDisplayMode, "mnuFixed", "Fixed Mode", &CalcMainFrm::mnuFixed_Click);
    mnuSci = item(mnuDisplayMode, "mnuSci", "Scientific Mode", &CalcMainFrm::mnuSci_Click);
    mnuNormal = item(mnuDisplayMode, "mnuNormal", "Normal Mode", &CalcMainFrm::mnuNormal_Click);
    mnuModes->addSeparator();
    mnuAngular = mnuModes->addMenu(QStringLiteral("&Angular Mode"));
    mnuAngular->setObjectName(QStringLiteral("mnuAngular"));
    mnuDegree = item(mnuAngular, "mnuDegree", "Degree Mode", &CalcMainFrm::mnuDegree_Click);
    mnuRadian = item(mnuAngular, "mnuRadian", "Radian Mode", &CalcMainFrm::mnuRadian_Click);
    mnuGradian = item(mnuAngular, "mnuGradian", "Gradian Mode", &CalcMainFrm::mnuGradian_Click);
    // These actions are checkable but in no exclusive group: the aboutToShow handlers below set
    // the one check each menu should show.
    for (QAction* a : {mnuFixed, mnuSci, mnuNormal, mnuDegree, mnuRadian, mnuGradian}) a->setCheckable(true);
    connect(mnuModes, &QMenu::aboutToShow, this, [this] { Guarded([this] { mnuModes_Click(); }); });
    connect(mnuDisplayMode, &QMenu::aboutToShow, this, [this] { Guarded([this] { mnuDisplayMode_Click(); }); });
    connect(mnuAngular, &QMenu::aboutToShow, this, [this] { Guarded([this] { mnuAngular_Click(); }); });

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpTopics = item(mnuHelp, "mnuHelpTopics", "Help Topics", &CalcMainFrm::mnuHelpTopics_Click);
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, "mnuAbout", "About Calculator", &CalcMainFrm::mnuAbout_Click);
}

QWidget* CalcMainFrm::BuildDisplay() {
    auto* frame = new QFrame(this);
    Frame1 = frame;
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame takes strong focus and is where FocusFrame returns the focus after every key.
    frame->setFocusPolicy(Qt::StrongFocus);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setLineWidth(2);
    // A pale liquid-crystal panel with dark figures.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    // The display panel's background and text colours, set through the palette so the labels
    // inherit them.
    p.setColor(QPalette::Window, QColor(0xDD, 0xE6, 0xD3));
    p.setColor(QPalette::WindowText, QColor(0x1C, 0x24, 0x1C));
    frame->setPalette(p);

    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(10, 4, 10, 6);
    v->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    OperatorIndicator = IndicatorLabel(frame, "OperatorIndicator", "");
    OperatorIndicator->setMinimumWidth(14);
    CCalc_Indicator = IndicatorLabel(frame, "CCalc_Indicator", "K");
    Mem_Indicator = IndicatorLabel(frame, "Mem_Indicator", "MEM");
    Mode_Indicator = IndicatorLabel(frame, "Mode_Indicator", "DEG");
    DispMode_Indicator = IndicatorLabel(frame, "DispMode_Indicator", "NORM");
    top->addWidget(Mode_Indicator);
    top->addWidget(DispMode_Indicator);
    top->addWidget(Mem_Indicator);
    top->addWidget(CCalc_Indicator);
    top->addStretch(1);
    top->addWidget(OperatorIndicator);
    v->addLayout(top);

    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    DisplayBox = new QLabel(QStringLiteral("0."), frame);
    DisplayBox->setObjectName(QStringLiteral("DisplayBox"));
    DisplayBox->setFont(DisplayFont(22, true));
    DisplayBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for 24 digits in the display font, so long results do not resize the window.
    DisplayBox->setMinimumWidth(DisplayBox->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('8'))));
    ExpoBox = new QLabel(frame);
    ExpoBox->setObjectName(QStringLiteral("ExpoBox"));
    ExpoBox->setFont(DisplayFont(12, true));
    ExpoBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fixed to the width of "-000", room for a signed three-digit exponent.
    ExpoBox->setFixedWidth(ExpoBox->fontMetrics().horizontalAdvance(QStringLiteral("-000")));
    line->addWidget(DisplayBox, 1);
    line->addWidget(ExpoBox);
    v->addLayout(line);

    DateBox = new QLabel(frame);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->setFont(DisplayFont(9, true));
    DateBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least one text line high, so the panel keeps its height while the clock line is empty.
    DateBox->setMinimumHeight(DateBox->fontMetrics().height());
    v->addWidget(DateBox);
    return frame;
}

QWidget* CalcMainFrm::BuildModePage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 8, 8, 8);
    auto* groups = new QHBoxLayout;
    // Creates a named radio button in the given box whose click runs the handler under Guarded.
    auto radio = [this](QWidget* parent, QVBoxLayout* box, const char* name, const char* text,
                        void (CalcMainFrm::*handler)()) {
        auto* b = new QRadioButton(QString::fromLatin1(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        box->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return b;
    };
    auto* angular = new QGroupBox(QStringLiteral("Angular Modes"), page);
    auto* av = new QVBoxLayout(angular);
    DegButton = radio(angular, av, "DegButton", " Degree Mode", &CalcMainFrm::DegButton_Click);
    RadButton = radio(angular, av, "RadButton", " Radian Mode", &CalcMainFrm::RadButton_Click);
    GradButton = radio(angular, av, "GradButton", " Gradian Mode", &CalcMainFrm::GradButton_Click);
    auto* display = new QGroupBox(QStringLiteral("Display Modes"), page);
    auto* dv = new QVBoxLayout(display);
    StdButton = radio(display, dv, "StdButton", " Normal Mode", &CalcMainFrm::StdButton_Click);
    ScnButton = radio(display, dv, "ScnButton", " Scientific Mode", &CalcMainFrm::ScnButton_Click);
    FxnButton = radio(display, dv, "FxnButton", " Fixed Mode", &CalcMainFrm::FxnButton_Click);
    groups->addWidget(angular);
    groups->addWidget(display);
    v->addLayout(groups);

    auto* prec = new QHBoxLayout;
    PrecLab = new QLabel(QStringLiteral("Display Precision [for Fixed & Scientific Modes]"), page);
    PrecLab->setObjectName(QStringLiteral("PrecLab"));
    PrecLab->setTextFormat(Qt::PlainText);
    PrecBox = new QComboBox(page);
    PrecBox->setObjectName(QStringLiteral("PrecBox"));
    // Reached with Tab (a click leaves the focus on the display): the keyboard's only way to the precision.
    PrecBox->setFocusPolicy(Qt::TabFocus);
    PrecBox->setMinimumWidth(PrecBox->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 32);
    // activated fires only on a user choice, never on the setCurrentIndex calls SyncDisplay makes.
    connect(PrecBox, &QComboBox::activated, this, [this](int index) { Guarded([&] { PrecBox_Click(index); }); });
    prec->addWidget(PrecLab, 1);
    prec->addWidget(PrecBox);
    v->addLayout(prec);
    v->addStretch(1);
    return page;
}

// Returns nullptr for a name not in the key table.
QPushButton* CalcMainFrm::Key(std::string_view control) const {
    const auto it = keys_.find(control);
    return it == keys_.end() ? nullptr : it->second;
}

// Copies the engine's display state into the widgets; called after every key, menu and mode
// action. It also starts or stops the clock timer to match engine_.ClockShown.
void CalcMainFrm::SyncDisplay() {
    const CalcDisplay& d = engine_.Display();
    DisplayBox->setText(FromUtf8(d.DisplayBox));
    ExpoBox->setText(FromUtf8(d.ExpoBox));
    DateBox->setText(FromUtf8(d.DateBox));
    OperatorIndicator->setText(FromUtf8(d.OperatorIndicator));
    CCalc_Indicator->setText(FromUtf8(d.CCalc_Indicator));
    Mem_Indicator->setText(FromUtf8(d.Mem_Indicator));
    Mode_Indicator->setText(FromUtf8(d.Mode_Indicator));
    DispMode_Indicator->setText(FromUtf8(d.DispMode_Indicator));

    // Blocks PrecBox's signals while its index is set here, so no listener takes the update for a
    // user choice.
    const QSignalBlocker blockPrec(PrecBox);
    PrecBox->setCurrentIndex(d.PrecBoxIndex);
    PrecBox->setEnabled(d.PrecBoxEnabled);
    PrecLab->setEnabled(d.PrecBoxEnabled);
    StdButton->setChecked(d.DisplayMode == DisplayModeButton::Normal);
    ScnButton->setChecked(d.DisplayMode == DisplayModeButton::Scientific);
    FxnButton->setChecked(d.DisplayMode == DisplayModeButton::Fixed);
    // Radian is checked first, then Gradian, with Degree as the fallback when neither flag is set.
    if (vars_.RadianMode)
        RadButton->setChecked(true);
    else if (vars_.GradianMode)
        GradButton->setChecked(true);
    else
        DegButton->setChecked(true);

    if (engine_.ClockShown && !clockTimer_->isActive())
        clockTimer_->start();
    else if (!engine_.ClockShown && clockTimer_->isActive())
        clockTimer_->stop();
}

void CalcMainFrm::FocusFrame() {
    // Skipped while hidden, as during the constructor's Form_Load.
    if (Frame1 && isVisible()) Frame1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------
// Loading and closing

void CalcMainFrm::Form_Load() {
    vars_.ReadOutLoud = ReadOutSetting();
    mnuReadOut->setChecked(vars_.ReadOutLoud);
    // Another copy of the program runs: it comes to the front and this calculator is not shown.
    if (const platform::InstanceChannel* channel = platform::ProgramChannel();
        channel && channel->PrevInstance() && platform::ActivatePrevInstance(this)) {
        handedOver_ = true;
        return;
    }
    Initialize_Calculator();
}

void CalcMainFrm::InitModeMenusAndVoice() {
    vars_.ReadOutLoud = ReadOutSetting();
    mnuReadOut->setChecked(vars_.ReadOutLoud);
    // Sets the Display Mode and Angular Mode check marks from the current state.
    mnuDisplayMode_Click();
    mnuAngular_Click();
}

void CalcMainFrm::Initialize_Calculator() {
    InitModeMenusAndVoice();
    // The indicators come before the value is redrawn so the restored value shows with its mode
    // and memory marks.
    engine_.RestoreIndicators();

    // The last value again, unless the window closed on an error or this is the first opening.
    if (!vars_.ShownText.empty() && !vars_.ErrorLocked) {
        // Rebuilds an exponent being typed. The mantissa's digits come from LastEntry and its sign
        // from Entry: LastEntry "-2.5" with Entry "3" gives "2.5", and with Entry "-3" gives
        // "-2.5"; with ExponentDigits "12" that second case shows as "-2.5E12".
        if (vars_.ExponentMode) {
            std::string mantissa = vars_.LastEntry;
            if (!mantissa.empty() && mantissa.front() == '-') mantissa.erase(0, 1);
            if (!vars_.Entry.empty() && vars_.Entry.front() == '-') mantissa = "-" + mantissa;
            engine_.ShowExponentEntry(mantissa + "E" + vars_.ExponentDigits, std::nullopt);
        } else {
            engine_.ShowResult(vars_.X);
        }
    } else {
        // A first opening or one after an error starts from a cleared calculator.
        engine_.ProcessKey("AC");
    }

    // The engine's own angle-mode click is re-applied so its state matches the flags, in the same
    // order of priority as SyncDisplay.
    if (vars_.RadianMode)
        engine_.RadButton_Click();
    else if (vars_.GradianMode)
        engine_.GradButton_Click();
    else
        engine_.DegButton_Click();

    const auto read = ReadLeadingNumber(
        platform::GetSetting(platform::kSettingsApplication, kMemorySection, kMemoryKey, "0").toStdString());
    // Unlike the read-aloud setting, an overflowing stored value restores M as 0; a non-numeric
    // one also reads 0.
    vars_.M = read.overflow ? 0.0 : read.value;
    engine_.ShowMemIndicator();

    {
        // Fifteen items, 0 to 14, so an item's index equals its digit count; signals stay blocked
        // while the list is refilled.
        const QSignalBlocker block(PrecBox);
        PrecBox->clear();
        for (int i = 0; i <= 14; ++i) PrecBox->addItem(QString::number(i));
    }
    // Fixed wins when both FixDigits and SciDigits are set; Normal is the fallback when neither
    // is.
    if (vars_.FixDigits)
        engine_.FxnButton_Click();
    else if (vars_.SciDigits)
        engine_.ScnButton_Click();
    else
        engine_.StdButton_Click();
    // The mode button has redrawn the value in its final format: an exponent being typed when the
    // window closed has ended there, so the next key acts on the number shown (a digit starts a new one).

    LoadDataFiles();
    // The only place this is set: it gates Form_QueryUnload's saving of M and the files.
    initialized_ = true;
    SyncDisplay();
}

void CalcMainFrm::ShowFileStatus(const CalcFileStatus& status) {
    // Quiet when the file step succeeded or when the status says no message is wanted.
    if (status.ok || !status.showMessage) return;
    platform::ShowMessage(this, FromUtf8(status.message), platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QString::fromLatin1(kCalcFileMessageTitle));
}

void CalcMainFrm::LoadDataFiles() {
    ShowFileStatus(LoadMemoryFile(vars_.MemoryRegisters, MemoryFilePath().toStdString()));
    ShowFileStatus(LoadDataFile(vars_.StatData, vars_.StatDataEmptied, DataFilePath().toStdString()));
}

void CalcMainFrm::SaveDataFiles() {
    // The app data folder may not exist yet on the first save; mkpath also succeeds when it
    // already does.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    ShowFileStatus(SaveMemoryFile(vars_.MemoryRegisters, MemoryFilePath().toStdString()));
    ShowFileStatus(SaveDataFile(vars_.StatData, vars_.StatDataEmptied, DataFilePath().toStdString()));
}

void CalcMainFrm::Form_Activate() {
    // Only when read-aloud is on does activation pass an empty text to the voice.
    if (vars_.ReadOutLoud) speech_->Speak(QString());
}

void CalcMainFrm::Form_QueryUnload() {
    // Runs once per showing: closeEvent and reject can both run for one close, and showEvent
    // clears closing_ so a window shown again saves again.
    if (closing_) return;
    closing_ = true;
    // Clock and speech stop before saving so neither runs while the window closes.
    engine_.ClockShown = false;
    clockTimer_->stop();
    speech_->Cancel();
    if (!initialized_) return;  // a window that never loaded the memories must not overwrite them
    // Stored as NumberText text, the form Initialize_Calculator reads back with ReadLeadingNumber.
    platform::SaveSetting(platform::kSettingsApplication, kMemorySection, kMemoryKey, FromUtf8(NumberText(vars_.M)));
    SaveDataFiles();
}

void CalcMainFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The flag prevents a second install when the window is shown again without being hidden.
    if (!filterInstalled_) {
        // The window sees the keyboard before its controls, so the key map works wherever the focus is.
        qApp->installEventFilter(this);
        filterInstalled_ = true;
    }
    closing_ = false;
    FocusFrame();
    Form_Activate();
}

void CalcMainFrm::hideEvent(QHideEvent* event) {
    if (filterInstalled_) {
        // Removed on hide so key presses in other windows stop going through this window while it
        // is hidden.
        qApp->removeEventFilter(this);
        filterInstalled_ = false;
    }
    QDialog::hideEvent(event);
}

void CalcMainFrm::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

void CalcMainFrm::reject() {
    // The close box and Close: the memories are saved first; the calculator never refuses to close.
    Form_QueryUnload();
    QDialog::reject();
}

// Takes only key presses meant for widgets of this window and mapped by the key map; everything
// else goes on to its widget unchanged.
bool CalcMainFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Key presses in other windows, such as dialogs opened over the calculator, are left to them.
    if (widget == nullptr || widget->window() != this) return false;
    if (qobject_cast<QMenuBar*>(widget)) return false;  // keyboard navigation of the menus
    const auto* key = static_cast<QKeyEvent*>(event);
    // In the precision list the arrow keys choose the number of decimals (Up is otherwise x^y).
    if (widget == PrecBox && !(key->modifiers() & Qt::KeypadModifier) &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
        return false;
    const VirtualKey vk = ToVirtualKey(key->key(), key->modifiers());
    // Code 0 means the key has no calculator meaning; an unmapped code returns false so the widget
    // still gets the key.
    if (vk.code == 0 || KeyCodeToTarget(vk.code, vk.shift).kind == KeyPressTarget::Kind::None) return false;
    Guarded([&] { Form_KeyDown(vk.code, vk.shift); });
    // Returning true consumes the key, so the focused widget never sees a key the calculator acted
    // on.
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Menus

void CalcMainFrm::mnuFile_Click() {
    // Re-read each time the File menu opens, so the check mark shows the stored setting.
    vars_.ReadOutLoud = ReadOutSetting();
    mnuReadOut->setChecked(vars_.ReadOutLoud);
    // Exactly one of the four Functions items is checked: the one whose index is the current tab.
    for (int i = 0; i < 4; ++i) mnuFunct[static_cast<std::size_t>(i)]->setChecked(SelectTab->currentIndex() == i);
}

// Nothing to copy while the clock or an error is shown: neither is a number.
void CalcMainFrm::mnuEdit_Click() { mnuCopy->setEnabled(!engine_.ClockShown && !vars_.ErrorLocked); }

void CalcMainFrm::mnuModes_Click() {
    mnuDisplayMode_Click();
    mnuAngular_Click();
}

void CalcMainFrm::mnuDisplayMode_Click() {
    const DisplayModeButton mode = engine_.Display().DisplayMode;
    mnuFixed->setChecked(mode == DisplayModeButton::Fixed);
    mnuSci->setChecked(mode == DisplayModeButton::Scientific);
    mnuNormal->setChecked(mode == DisplayModeButton::Normal);
}

// All three marks are cleared first; Degree has priority here, and when no flag is set the Gradian
// mark follows GradianMode, so no mark may show.
void CalcMainFrm::mnuAngular_Click() {
    mnuDegree->setChecked(false);
    mnuRadian->setChecked(false);
    mnuGradian->setChecked(false);
    if (vars_.DegreeMode)
        mnuDegree->setChecked(true);
    else if (vars_.RadianMode)
        mnuRadian->setChecked(true);
    else
        mnuGradian->setChecked(vars_.GradianMode);
}

void CalcMainFrm::mnuReadOut_Click() {
    // The new state is saved at once as "1" or "0", the form ReadOutSetting reads.
    vars_.ReadOutLoud = !vars_.ReadOutLoud;
    mnuReadOut->setChecked(vars_.ReadOutLoud);
    platform::SaveSetting(platform::kSettingsApplication, kReadOutSection, kReadOutKey,
                          vars_.ReadOutLoud ? QStringLiteral("1") : QStringLiteral("0"));
    speech_->Speak(QString());
}

void CalcMainFrm::mnuFunct_Click(int tab) {
    // A real tab change also runs SelectTab_Click through currentChanged; mnuFile_Click then moves
    // the check mark.
    SelectTab->setCurrentIndex(tab);
    mnuFile_Click();
}

// close() runs closeEvent, where Form_QueryUnload saves the memories.
void CalcMainFrm::mnuClose_Click() { UnloadForm(this); }

void CalcMainFrm::UnloadForm(QWidget* window) {
    if (window != nullptr) window->close();
}

void CalcMainFrm::mnuCopy_Click() {
    // The number shown is the one copied: during a fraction entry X still holds the number before it.
    const std::optional<double> value = engine_.ShownValue();
    if (!value) return;  // an error, or a fraction with no value yet ("92/"), has no number to copy
    // The hidden box is filled with NumberText of the shown value and fully selected, so the
    // selection is exactly that text.
    DummyBox->setText(FromUtf8(NumberText(*value)));
    DummyBox->selectAll();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the new text is set.
    clipboard->clear();
    clipboard->setText(DummyBox->selectedText());
}

void CalcMainFrm::mnuPaste_Click() {
    // Leaving the second tab with the clock on stops it here, as a tab change would.
    if (SelectTab->currentIndex() != 1 && engine_.ClockShown) engine_.StopClock();
    // The paste key: with the clock still shown it only stops it; else PasteFromClipboard.
    engine_.ExtractKey();
    SyncDisplay();
    FocusFrame();
}

// The engine's paste, then a sync so the pasted input shows.
void CalcMainFrm::PasteFromClipboard() {
    engine_.PasteFromClipboard();
    SyncDisplay();
}

void CalcMainFrm::mnuFixed_Click() {
    // The Calc Mode tab is brought up so the precision list that Fixed and Scientific use is in
    // view; Normal leaves the tab as it is.
    SelectTab->setCurrentIndex(3);
    FxnButton_Click();
}

void CalcMainFrm::mnuSci_Click() {
    SelectTab->setCurrentIndex(3);
    ScnButton_Click();
}

void CalcMainFrm::mnuNormal_Click() { StdButton_Click(); }
void CalcMainFrm::mnuDegree_Click() { DegButton_Click(); }
void CalcMainFrm::mnuRadian_Click() { RadButton_Click(); }
void CalcMainFrm::mnuGradian_Click() { GradButton_Click(); }

void CalcMainFrm::mnuHelpTopics_Click() { ShowHelpWindow(); }
void CalcMainFrm::mnuAbout_Click() { ShowAboutBox(); }

void CalcMainFrm::ShowHelpWindow() { CalcHelpFrm::Open(vars_, this, speech_); }

void CalcMainFrm::ShowAboutBox() { CalcAboutFrm::Open(this); }

void CalcMainFrm::ShowDataWindow() { CalcDataFrm::Open(vars_, this); }

// A MemoryDialog callable, when set, replaces the register dialog; else CalcMemoryFrm::Choose
// opens modally over this window.
void CalcMainFrm::ShowMemoryDialog(CalcVariables& vars) {
    if (MemoryDialog)
        MemoryDialog(vars);
    else
        CalcMemoryFrm::Choose(vars, this);
}

// A ConstantPicker callable, when set, replaces CalcConstantFrm::Pick.
void CalcMainFrm::ShowConstantPicker(CalcVariables& vars) {
    if (ConstantPicker)
        ConstantPicker(vars);
    else
        CalcConstantFrm::Pick(vars, this);
}

void CalcMainFrm::SelectTab_Click() {
    // The clock keeps running only while the second tab, where the Time key sits, is current.
    if (SelectTab->currentIndex() != 1 && engine_.ClockShown) {
        engine_.StopClock();
        SyncDisplay();
    }
}

// ---------------------------------------------------------------------------------------------------
// Mode page

void CalcMainFrm::DegButton_Click() {
    engine_.DegButton_Click();
    SyncDisplay();
}

void CalcMainFrm::RadButton_Click() {
    engine_.RadButton_Click();
    SyncDisplay();
}

void CalcMainFrm::GradButton_Click() {
    engine_.GradButton_Click();
    SyncDisplay();
}

void CalcMainFrm::StdButton_Click() {
    engine_.StdButton_Click();
    SyncDisplay();
}

void CalcMainFrm::ScnButton_Click() {
    engine_.ScnButton_Click();
    SyncDisplay();
}

void CalcMainFrm::FxnButton_Click() {
    engine_.FxnButton_Click();
    SyncDisplay();
}

// The index is the digit count, since PrecBox holds 0 to 14 in order.
void CalcMainFrm::PrecBox_Click(int index) {
    engine_.PrecBox_Click(index);
    SyncDisplay();
}

// ---------------------------------------------------------------------------------------------------
// Keys

void CalcMainFrm::ClickKey(std::string_view control) {
    // Direct handlers run instead of the engine's dispatch, never in addition to it; either way
    // the display is synced and the focus returns to the frame.
    const auto direct = directKeys_.find(control);
    if (direct != directKeys_.end())
        (this->*(direct->second))();
    else
        engine_.ClickKey(control);
    SyncDisplay();
    FocusFrame();
}

void CalcMainFrm::Form_KeyDown(int keyCode, int shift) {
    // A key either switches to a tab or presses a named key; None does nothing, though eventFilter
    // never passes such keys here.
    const KeyPressTarget target = KeyCodeToTarget(keyCode, shift);
    if (target.kind == KeyPressTarget::Kind::Tab)
        SelectTab->setCurrentIndex(target.tab);
    else if (target.kind == KeyPressTarget::Kind::Key)
        ClickKey(target.control);
}

void CalcMainFrm::ExtractKey() {
    engine_.ExtractKey();
    SyncDisplay();
}

// Runs on each timer tick. If the engine stopped showing the clock, the timer stops itself;
// otherwise only the two clock lines are rewritten, not the whole display.
void CalcMainFrm::TickClock() {
    if (!engine_.ClockShown) {
        clockTimer_->stop();
        return;
    }
    // The time comes from now_, which the constructor sets to the current local time.
    const QDateTime t = now_();
    engine_.ShowClock(ClockDateText(t).toStdString(), ClockTimeText(t).toStdString());
    DisplayBox->setText(FromUtf8(engine_.Display().DisplayBox));
    DateBox->setText(FromUtf8(engine_.Display().DateBox));
}

void CalcMainFrm::key_Time_Click() {
    engine_.key_Time_Click();
    // The engine toggles the clock: when it is now shown, the exponent field is cleared, the clock
    // drawn at once and the timer started; otherwise the timer stops.
    if (engine_.ClockShown) {
        ExpoBox->clear();
        TickClock();
        clockTimer_->start();
    } else {
        clockTimer_->stop();
    }
}

void CalcMainFrm::key_Min_Click() {
    // Stores the shown value in M, then has the engine speak the action.
    engine_.MemoryStore();
    engine_.SpeakText("memory in");
}

// Stores into the memory registers through the engine.
void CalcMainFrm::key_Kin_Click() { engine_.RegisterStore(); }
// The calculator is never top-most ("Always On Top" does nothing), so the register dialog opened by
// these keys shows in front of it as it is.
void CalcMainFrm::key_Kout_Click() { engine_.ClickKey("key_Kout"); }
void CalcMainFrm::key_XtoK_Click() { engine_.ClickKey("key_XtoK"); }
// Deletes from the memory registers through the engine.
void CalcMainFrm::key_KAC_Click() { engine_.RegisterDelete(); }
// Despite the M+ caption, this adds to the memory registers through RegisterAdd.
void CalcMainFrm::key_Mplus_Click() { engine_.RegisterAdd(); }
// M- subtracts through the engine's MemoryMinus.
void CalcMainFrm::key_Mminus_Click() { engine_.MemoryMinus(); }
// The d/c key converts between decimal and fraction forms in the engine.
void CalcMainFrm::key_Dc_Click() { engine_.ConvertDecimalFraction(); }
// The two Eng keys shift the engineering notation left or right.
void CalcMainFrm::key_EngL_Click() { engine_.ShiftEngLeft(); }
void CalcMainFrm::key_EngR_Click() { engine_.ShiftEngRight(); }
// P>R and R>P convert between polar and rectangular forms in the engine.
void CalcMainFrm::key_PtoR_Click() { engine_.PolarToRectKey(); }
void CalcMainFrm::key_RtoP_Click() { engine_.RectToPolarKey(); }

// The Del key does not delete itself: it opens the data window, which edits the statistics data
// held in vars_.
void CalcMainFrm::key_Del_Click() { ShowDataWindow(); }

}  // namespace orv
