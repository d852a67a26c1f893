#pragma once
// The desk calculator's engine: every key reaches it as a keyword through ProcessKey, and what the
// window shows is the CalcDisplay below, which the window only copies into its labels. The engine
// works on a CalcVariables block it is given (the program's one instance, or a test's own).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/CalcMath.h"
#include "calculator/CalcVariables.h"

namespace orv {

// Speech output (the window gives the real voice; tests a recorder). Speak returns at once; the text
// is queued and may be spoken over other speech (priority 2).
class CalcSpeaker {
public:
    virtual ~CalcSpeaker() = default;
    virtual void Speak(const std::string& text, int priority) = 0;
};

// The memory register dialog. Shown modally for vars.MemDialogMode (0 IN, 1 RECALL, 2 SWAP, 3 ADD,
// 4 MINUS, 5 DELETE); it leaves the chosen register in vars.MemChoice (-1 when cancelled) and the
// typed description in vars.MemChoiceDesc. In mode 5 it clears the registers the user ticked itself.
class CalcMemoryDialog {
public:
    virtual ~CalcMemoryDialog() = default;
    virtual void Show(CalcVariables& vars) = 0;
};

// The constants picker. Shown modally; it leaves the chosen value text in vars.ConstantValue, or
// the empty text when the user cancels.
class CalcConstantPicker {
public:
    virtual ~CalcConstantPicker() = default;
    virtual void Show(CalcVariables& vars) = 0;
};

// The clipboard as the paste key reads it.
class CalcClipboard {
public:
    struct Read {
        bool failed = false;  // the clipboard could not be read
        bool hasText = false;
        std::string text;
    };
    virtual ~CalcClipboard() = default;
    virtual Read ReadText() = 0;
    // The message box kNothingToPaste: OK button, critical icon, title "Warning".
    virtual void ShowNothingToPaste() = 0;
};

inline constexpr const char* kNothingToPaste = "Nothing to paste. Clipboard is EMPTY !";

// The local date and time now as an OLE Automation date: days since 30 December 1899, the time of day
// as the fraction, to the second.
double OleDateNow();

enum class DisplayModeButton { Normal, Fixed, Scientific };

// What the window shows: the labels beside and on the display and the state of the mode controls.
struct CalcDisplay {
    std::string DisplayBox;         // mantissa or message
    std::string ExpoBox;            // blank or "-" followed by two exponent digits
    std::string DateBox;            // the clock's date line
    std::string OperatorIndicator;  // pending operator symbol
    std::string CCalc_Indicator;    // "K" in constant mode
    std::string Mem_Indicator;      // "MEM"
    std::string Mode_Indicator;     // "DEGREE", "RADIAN", "GRADIAN"
    std::string DispMode_Indicator; // "NORM", "FIX", "SCI"
    DisplayModeButton DisplayMode = DisplayModeButton::Normal;
    int PrecBoxIndex = -1;          // selected item of the precision box ("0".."14"), -1 none
    bool PrecBoxEnabled = false;
};

// True for a keyword that ProcessKey dispatches (exact, case-sensitive).
bool IsCalcKeyword(std::string_view keyword);

// What "=" reads aloud for the shown number: "= 2times 10 to the power3", "= negative 12.5".
std::string EqualsSpokenText(std::string_view displayBox, std::string_view expoBox);

class CalcEngine {
public:
    explicit CalcEngine(CalcVariables& vars, CalcSpeaker* speaker = nullptr);

    CalcVariables& Vars() { return v_; }
    const CalcVariables& Vars() const { return v_; }
    const CalcDisplay& Display() const { return d_; }
    void SetSpeaker(CalcSpeaker* speaker) { speaker_ = speaker; }
    void SetMemoryDialog(CalcMemoryDialog* dialog) { memoryDialog_ = dialog; }
    void SetConstantPicker(CalcConstantPicker* picker) { constantPicker_ = picker; }
    void SetClipboard(CalcClipboard* clipboard) { clipboard_ = clipboard; }
    // The clock the random key reads (OleDateNow unless a test sets another).
    std::function<double()> OleClock = OleDateNow;

    // Kept by the calculator window for as long as it lives.
    double SexaValue = 0.0;        // running total of a sexagesimal entry, degrees
    std::string ImproperText;      // the fraction last evaluated, as one num/den
    int ConvertPressCount = 0;     // makes successive d/c presses alternate the two fraction forms

    // True while the clock occupies the display; the next key only stops it.
    bool ClockShown = false;

    // ---- Key dispatch ----
    void ProcessKey(std::string_view keyword);
    void ShowOperator(std::string_view symbol);
    void SpeakText(std::string_view text);
    // Stops the clock and shows the calculator's number again (the Time key while the clock runs, and
    // every other key first): the entry as typed while one goes on.
    void StopClock();
    // The Time key: nothing while an error is shown; otherwise the clock turns on or off (off shows the
    // calculator's value again). While ClockShown the window's timer writes the texts with ShowClock.
    void key_Time_Click();
    // The keyboard: a key code and shift state (KeyCodeToTarget) act as a click on their keypad key.
    // Returns the tab page to show for F1..F4, nothing otherwise.
    std::optional<int> Form_KeyDown(int keyCode, int shift);
    void ShowClock(std::string_view dateText, std::string_view timeText);
    // The K and MEM indicators as the state says: the window lights them again when it opens.
    void RestoreIndicators();
    // A click on a keypad key that sends a keyword, by control name ("key_plus"): lights the operator
    // symbol, processes the keyword and speaks the key's word. False for a key that is not one of them.
    bool ClickKey(std::string_view control);

    // ---- Router and evaluator ----
    void RouteInput();
    void AppendDigit();
    void ExponentEntry();
    void ProcessOperator();
    void PushOperator();
    void Evaluate();

    // ---- Display operations ----
    void ShowResult(double value);
    void ShowNumber(double x);
    void ShowValue(std::optional<double> value, std::string_view text);
    void ShowExponentEntry(std::string_view text, std::optional<double> value);
    bool TakeShownX(std::string_view text, std::optional<double> value);
    void ShowFraction(std::string_view text);
    void ShowError();
    // The text of a value in the current display mode (FIX, SCI or 15 significant digits).
    std::string DisplayText(double value) const;
    // The display's range, ±9.99999999999999E+99: a value whose exponent, in its standard text or in
    // the display mode's text, exceeds 99 cannot be shown.
    bool BeyondDisplayRange(double value) const;
    // Shows the calculator's number again (after the clock, in a new display mode): while a fraction
    // or an exponent is being typed, the entry as typed, so that the number shown stays the number
    // the next key takes; else X in the display mode. An error shown stays.
    void ShowCurrentNumber();

    // ---- One-operand functions ----
    void ClearEntry();
    void ChangeSign();
    void Square();
    void Cube();
    void SquareRoot();
    void CubeRoot();
    void Log10();
    void AntiLog10();
    void NaturalLog();
    void AntiLn();
    void Reciprocal();
    void Factorial();
    void Sine();
    void Cosine();
    void Tangent();

    // ---- Erase and reset ----
    void ClearAll();
    void EraseInput();
    void EraseDigit();
    void EraseFractionChar();
    void EraseExponentDigit();
    // Ends a pending fraction entry: its value becomes X. False (and the error "Divide by Zero" shown,
    // X unchanged) when the fraction cannot be evaluated; the key that asked then does nothing more.
    bool CommitEntry();

    // ---- The entry and the keys that end it ----
    // Every key that takes the shown number (operators, "=", the functions, Min, M+, M-, Kin, X>K,
    // d/c, P>R, R>P, X>Y, the engineering shifts, Sexa, Asex, Data) starts here: a fraction being
    // typed is evaluated, and exponent and sign entry end. False, with an error shown, when there is
    // no number to take: a fraction that cannot be evaluated, or a number beyond the display's range
    // (the error Infinity, before any dialog opens); the key then does nothing more and stores
    // nothing. The typed text stays in Entry for the key to read; the key empties Entry once it has
    // used it (EndEntry, or its own step), so the next digit starts a new number.
    bool TakeShownNumber();
    // The key has used the shown number: a digit now starts a new number, and an operator that
    // follows takes the number the key left (the typed text, else the shown value).
    void EndEntry();
    // The keys that put a number of their own on the display (PI, MR, Kout, Cnst, a paste, X>K):
    // whatever entry runs ends, a fraction included, and the number replaces it.
    void ReplaceNumber(double value);
    // The same with the leading number of a text (0 when it has none); a number beyond the 64-bit
    // range shows the error "Infinity".
    void ReplaceNumberFromText(std::string_view text);
    // Ends exponent, sign, sexagesimal and fraction entry (a fraction is abandoned) and empties Entry.
    void EndEveryEntry();

    // ---- Fractions ----
    void EnterFractionKey();
    // The value of a fraction text "a/b" or "w/n/d" (also sets ImproperText); the text's own number
    // when it has no "/"; nothing when it cannot be evaluated (a zero denominator).
    std::optional<double> EvaluateFraction(std::string_view text);
    // The number the display stands for, as a key would take it: a fraction being typed by its value
    // (nothing while it has none, as "92/"), otherwise X; nothing while an error is shown. Changes nothing.
    std::optional<double> ShownValue();
    void ConvertDecimalFraction();  // d/c

    // ---- Sexagesimal, random, hyperbolic and inverse functions ----
    void SexagesimalInput();
    void ShowSexagesimal();
    void RandomNumber();
    void HyperbolicTangent();
    void HyperbolicSine();
    void HyperbolicCosine();
    void InverseHyperbolicTangent();
    void InverseHyperbolicSine();
    void InverseHyperbolicCosine();
    void InverseTangent();
    void InverseCosine();
    void InverseSine();

    // ---- Statistics ----
    void AddDataItem();
    void StatisticsFunction(std::string_view keyword);

    // ---- Polar and rectangular ----
    void PolarToRectKey();   // P>R
    void RectToPolarKey();   // R>P
    void CompletePolarToRect();
    void CompleteRectToPolar();
    void SwapXY();

    // ---- Engineering shift ----
    void ShiftEngLeft();   // «-Eng
    void ShiftEngRight();  // Eng-»

    // ---- Memory and registers ----
    void MemoryStore();     // Min
    void MemoryRecall();    // MR
    void RegisterStore();   // Kin
    void RegisterRecall();  // Kout
    void RegisterSwap();    // X>K
    void RegisterAdd();     // M+
    void MemoryMinus();     // M-
    void RegisterDelete();  // KAC
    void RecallConstant();  // Cnst
    void PasteFromClipboard();
    void ExtractKey();      // the paste key
    // "MEM" beside the display while M is not 0 (the window calls it after setting M at start-up).
    void ShowMemIndicator();

    // ---- Display and angle modes ----
    void DegButton_Click();
    void RadButton_Click();
    void GradButton_Click();
    void StdButton_Click();
    void FxnButton_Click();
    void ScnButton_Click();
    // The user picks an item of the precision box (ignored while the box is disabled).
    void PrecBox_Click(int index);
    void PrecBox_Change();
    std::optional<int> GetPrecisionIndex() const;
    void RefreshDisplay();

private:
    // The operand of an operator or "=" into Entry: the number typed (or given by a conversion), else
    // the number the last key left for an operator (LastValueText), which is used up.
    void TakeOperatorOperand();
    void ApplyPending(bool typed, double operand);
    void FailWith(std::string_view message);
    // True for a value the display can show; otherwise the error Infinity is shown (X = value). The
    // range rule of every number shown with its value (ShowValue, ShowExponentEntry); a number a key
    // takes is checked by TakeShownNumber.
    bool ShowableNumber(double value);
    void ResetEntryFlags();
    void FunctionResult(const CalcOutcome& outcome);
    double EntryValue() const;

    // Common start of the keys called directly (not through ProcessKey): a running clock stops, and
    // nothing else happens while an error is shown. False when the key is to do nothing more.
    bool DirectKeyMayAct();
    // Whatever the engine writes on the display ends the clock: the clock never writes over it.
    void EndClockDisplay();
    bool ShowMemoryDialog(int mode);
    // The register keys that take the shown number (Kin, X>K, M+, M-): the number is taken and the
    // dialog opened for the mode. True with a register chosen. A dialog closed without a choice leaves
    // the calculator as the key found it, the entry going on; false then, and false when the fraction
    // being typed cannot be evaluated (its error shown, no dialog).
    bool ChooseRegisterForShownNumber(int mode);
    void ShiftEng(bool right);

    CalcVariables& v_;
    CalcDisplay d_;
    CalcSpeaker* speaker_ = nullptr;
    CalcMemoryDialog* memoryDialog_ = nullptr;
    CalcConstantPicker* constantPicker_ = nullptr;
    CalcClipboard* clipboard_ = nullptr;
    bool sexaNegative_ = false;  // the degrees of the running sexagesimal entry are negative
};

}  // namespace orv
