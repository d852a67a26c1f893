#pragma once
// The desk calculator's engine: every key reaches it as a keyword through ProcessKey, and what the
// window shows is the CalcDisplay below, which the window only copies into its labels. The engine
// works on a CalcVariables block it is given (the program's one instance, or a test's own).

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

    // True while the clock occupies the display; the next key only stops it.
    bool ClockShown = false;

    // ---- Key dispatch ----
    void ProcessKey(std::string_view keyword);
    void ShowOperator(std::string_view symbol);
    void SpeakText(std::string_view text);
    // Stops the clock and shows the calculator's value again (the Time key while the clock runs).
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
    void ShowFraction(std::string_view text);
    void ShowError();
    // The text of a value in the current display mode (FIX, SCI or 15 significant digits).
    std::string DisplayText(double value) const;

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
    // Ends a pending fraction entry (fraction entry is not built yet: nothing to end).
    void CommitEntry();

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
    void ApplyPending(bool typed, double operand);
    void FailWith(std::string_view message);
    void ResetEntryFlags();
    void FunctionResult(const CalcOutcome& outcome);
    double EntryValue() const;

    CalcVariables& v_;
    CalcDisplay d_;
    CalcSpeaker* speaker_ = nullptr;
};

}  // namespace orv
