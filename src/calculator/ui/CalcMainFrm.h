#pragma once
// "Nubrane", the desk calculator's window: a display with its indicators, twenty keys that are always
// shown, three pages of function keys and a page of modes, menus, a clock and read-aloud. Every key
// reaches the engine as a keyword (CalcEngine); the window copies the engine's display into its labels
// after each one. The calculation itself lives in the program-wide CalcVariables, so it survives
// closing and reopening the window; M, the registers and the statistics data survive the program.
#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "calculator/CalcDataFiles.h"
#include "calculator/CalcEngine.h"
#include "calculator/CalcVariables.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace orv::platform {
class Speech;
}

namespace orv {

class CalcMainFrm : public QDialog {
    Q_OBJECT

public:
    // speech: the voice to read aloud with; nullptr takes the program's (platform::Voice()).
    explicit CalcMainFrm(CalcVariables& vars = ProgramCalcVariables(), QWidget* parent = nullptr,
                         platform::Speech* speech = nullptr);
    ~CalcMainFrm() override;

    // Creates the window over the program's calculator state, shows it modally and destroys it once
    // closed.
    static int Open(QWidget* parent = nullptr);

    CalcEngine& Engine() { return engine_; }
    const CalcVariables& Vars() const { return vars_; }
    bool ClockShown() const { return engine_.ClockShown; }
    QTimer* ClockTimer() const { return clockTimer_; }
    // True once Initialize_Calculator has run: only such a window saves the memories when it closes.
    bool Initialized() const { return initialized_; }
    // True when this copy handed over to a running one while loading: the window is not shown.
    bool HandedOver() const { return handedOver_; }
    // The keypad key of a control name ("key_plus"), nullptr for none.
    QPushButton* Key(std::string_view control) const;
    // Every keypad key, by control name.
    const std::map<std::string, QPushButton*, std::less<>>& Keys() const { return keys_; }

    // Where the window takes the current time from (tests give a fixed one).
    void SetClockSource(std::function<QDateTime()> now) { now_ = std::move(now); }
    // The clock's two lines for a moment: "SATURDAY DEC 12, 2026" and "07:05:09 PM".
    static QString ClockDateText(const QDateTime& t);
    static QString ClockTimeText(const QDateTime& t);

    // Replacements of the register dialog and the constants picker (tests script a choice; empty: the
    // real dialogs): the first sets MemChoice (-1 cancelled) and MemChoiceDesc for the mode in
    // MemDialogMode, the second ConstantValue (empty: cancelled).
    std::function<void(CalcVariables&)> MemoryDialog;
    std::function<void(CalcVariables&)> ConstantPicker;

    // Files of the registers and the statistics data, in the user's data folder.
    static QString MemoryFilePath();
    static QString DataFilePath();

    // ---- Loading, closing, settings ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize() {}
    void Initialize_Calculator();
    void InitModeMenusAndVoice();
    void Form_QueryUnload();

    // ---- Menus ----
    void mnuFile_Click();
    void mnuEdit_Click();
    void mnuModes_Click();
    void mnuDisplayMode_Click();
    void mnuAngular_Click();
    void mnuOnTop_Click() {}
    void mnuReadOut_Click();
    void mnuFunct_Click(int tab);
    void mnuClose_Click();
    // Closes and unloads a window (Close closes the calculator through it).
    static void UnloadForm(QWidget* window);
    void mnuCopy_Click();
    void mnuPaste_Click();
    void PasteFromClipboard();
    void mnuFixed_Click();
    void mnuSci_Click();
    void mnuNormal_Click();
    void mnuDegree_Click();
    void mnuRadian_Click();
    void mnuGradian_Click();
    void mnuHelpTopics_Click();
    void mnuAbout_Click();
    void SelectTab_Click();

    // ---- Mode page ----
    void DegButton_Click();
    void RadButton_Click();
    void GradButton_Click();
    void StdButton_Click();
    void ScnButton_Click();
    void FxnButton_Click();
    void PrecBox_Click(int index);

    // ---- Keys ----
    // A click on a keypad key by control name: the key's own handler, or its keyword through the engine.
    void ClickKey(std::string_view control);
    // The keyboard (virtual key code and shift state), as the key table maps it.
    void Form_KeyDown(int keyCode, int shift);
    void ExtractKey();
    void key_Time_Click();
    void key_Min_Click();
    void key_Kin_Click();
    void key_Kout_Click();
    void key_XtoK_Click();
    void key_KAC_Click();
    void key_Mplus_Click();
    void key_Mminus_Click();
    void key_Dc_Click();
    void key_EngL_Click();
    void key_EngR_Click();
    void key_PtoR_Click();
    void key_RtoP_Click();
    void key_Del_Click();

    // The windows that other parts of the calculator open from here.
    void ShowHelpWindow();
    void ShowAboutBox();
    void ShowDataWindow();
    void ShowMemoryDialog(CalcVariables& vars);
    void ShowConstantPicker(CalcVariables& vars);

    // ---- Controls ----
    QWidget* Frame1 = nullptr;  // the display panel; it holds the keyboard focus
    QLabel* DisplayBox = nullptr;
    QLabel* ExpoBox = nullptr;
    QLabel* DateBox = nullptr;
    QLabel* OperatorIndicator = nullptr;
    QLabel* CCalc_Indicator = nullptr;
    QLabel* Mem_Indicator = nullptr;
    QLabel* Mode_Indicator = nullptr;
    QLabel* DispMode_Indicator = nullptr;
    QLineEdit* DummyBox = nullptr;
    QTabWidget* SelectTab = nullptr;
    QRadioButton* DegButton = nullptr;
    QRadioButton* RadButton = nullptr;
    QRadioButton* GradButton = nullptr;
    QRadioButton* StdButton = nullptr;
    QRadioButton* ScnButton = nullptr;
    QRadioButton* FxnButton = nullptr;
    QComboBox* PrecBox = nullptr;
    QLabel* PrecLab = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuFunctions = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuModes = nullptr;
    QMenu* mnuDisplayMode = nullptr;
    QMenu* mnuAngular = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuOnTop = nullptr;
    QAction* mnuReadOut = nullptr;
    std::array<QAction*, 4> mnuFunct{};
    QAction* mnuClose = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuFixed = nullptr;
    QAction* mnuSci = nullptr;
    QAction* mnuNormal = nullptr;
    QAction* mnuDegree = nullptr;
    QAction* mnuRadian = nullptr;
    QAction* mnuGradian = nullptr;
    QAction* mnuHelpTopics = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    class EngineVoice;
    class MemoryPort;
    class ConstantPort;
    class ClipboardPort;

    void BuildControls();
    void BuildMenus();
    QWidget* BuildDisplay();
    QWidget* BuildModePage();
    // Runs a handler of this window. No exception leaves it for the event loop: should one reach
    // here, the key shows the plain error (AC clears it) and the window goes on.
    template <class Handler>
    void Guarded(Handler&& handler) noexcept;
    // Copies the engine's display into the labels and mode controls; starts or stops the clock timer.
    void SyncDisplay();
    void TickClock();
    void FocusFrame();
    void LoadDataFiles();
    void SaveDataFiles();
    void ShowFileStatus(const CalcFileStatus& status);

    CalcVariables& vars_;
    platform::Speech* speech_ = nullptr;
    std::unique_ptr<EngineVoice> voice_;
    CalcEngine engine_;
    std::unique_ptr<MemoryPort> memoryPort_;
    std::unique_ptr<ConstantPort> constantPort_;
    std::unique_ptr<ClipboardPort> clipboardPort_;
    std::map<std::string, QPushButton*, std::less<>> keys_;
    std::map<std::string, void (CalcMainFrm::*)(), std::less<>> directKeys_;
    QTimer* clockTimer_ = nullptr;
    std::function<QDateTime()> now_;
    bool initialized_ = false;
    bool handedOver_ = false;
    bool closing_ = false;
    bool filterInstalled_ = false;
};

}  // namespace orv
