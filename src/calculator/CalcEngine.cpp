#include "calculator/CalcEngine.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "calculator/KeyMap.h"
#include "calculator/NumberLimits.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

namespace orv {

namespace {

// Full precision as the calculator carries a computed value between keys: 15 significant digits.
const std::string& FullPattern() {
    static const std::string pattern = "0." + std::string(100, '#') + "E+00";
    return pattern;
}

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool HasExponentMark(std::string_view s) { return s.find_first_of("Ee") != std::string_view::npos; }

std::string ExpoBoxText(std::string_view s) {
    const std::string_view lastTwo = s.size() >= 2 ? s.substr(s.size() - 2) : s;
    return (s.find('+') != std::string_view::npos ? " " : "-") + std::string(lastTwo);
}

using KeyHandler = void (*)(CalcEngine&, std::string_view keyword);

// Entry flags that most keys end: exponent entry, the sign change that allows EXP, sexagesimal entry.
void ResetFlags(CalcEngine& e) {
    auto& v = e.Vars();
    v.ExponentMode = false;
    v.SignChanged = false;
    v.SexaCount.reset();
}

void KeyDigit(CalcEngine& e, std::string_view kw) { e.Vars().Token = std::string(kw); }

void KeyOperator(CalcEngine& e, std::string_view kw) {
    if (!e.TakeShownNumber()) return;
    ResetFlags(e);
    if (kw == "xy")
        e.Vars().Token = "expt";
    else if (kw == "root")
        e.Vars().Token = "invexpt";
    else
        e.Vars().Token = std::string(kw);
}

void KeyCancel(CalcEngine& e, std::string_view) {
    e.Vars().FractionText.clear();
    e.Vars().FractionMode = false;
    ResetFlags(e);
    e.ClearEntry();
}

// x², √, ∛, x³ run before the flags are reset; the other functions after.
// A fraction being typed is evaluated first; when it cannot be, the error shows and the key does
// nothing more.
template <void (CalcEngine::*Fn)()>
void KeyFunctionThenReset(CalcEngine& e, std::string_view) {
    if (!e.TakeShownNumber()) return;
    (e.*Fn)();
    ResetFlags(e);
}

template <void (CalcEngine::*Fn)()>
void KeyResetThenFunction(CalcEngine& e, std::string_view) {
    if (!e.TakeShownNumber()) return;
    ResetFlags(e);
    (e.*Fn)();
}

void KeyFraction(CalcEngine& e, std::string_view) {
    e.Vars().FractionMode = true;
    e.Vars().Token = "/";
    e.EnterFractionKey();
    e.Vars().Token.clear();
}

void KeySwapXY(CalcEngine& e, std::string_view) {
    // The fraction being typed is the value that goes into the Y register.
    if (!e.TakeShownNumber()) return;
    e.SwapXY();
    ResetFlags(e);
    e.Vars().FractionMode = false;
}

void KeyMemoryRecall(CalcEngine& e, std::string_view) { e.MemoryRecall(); }

// A refused paste ("Nothing to paste") leaves everything as it was, the entry included.
void KeyPaste(CalcEngine& e, std::string_view) { e.PasteFromClipboard(); }

void KeyRegisterRecall(CalcEngine& e, std::string_view) { e.RegisterRecall(); }
void KeyRegisterSwap(CalcEngine& e, std::string_view) { e.RegisterSwap(); }
void KeyConstant(CalcEngine& e, std::string_view) { e.RecallConstant(); }

// The running sexagesimal count stays: it is this key's own entry.
void KeySexa(CalcEngine& e, std::string_view) {
    if (!e.TakeShownNumber()) return;
    e.SexagesimalInput();
}

void KeyAsex(CalcEngine& e, std::string_view) {
    if (!e.TakeShownNumber()) return;
    e.ShowSexagesimal();
    ResetFlags(e);
    e.Vars().Token.clear();
    e.EndEntry();
}

void KeyRandom(CalcEngine& e, std::string_view) {
    e.Vars().RandomShown = true;
    e.RandomNumber();
}

void KeyData(CalcEngine& e, std::string_view) {
    if (!e.TakeShownNumber()) return;
    ResetFlags(e);
    e.AddDataItem();
}

// The statistics keys abandon a fraction being typed without evaluating it.
void KeyStatistics(CalcEngine& e, std::string_view kw) { e.StatisticsFunction(kw); }

void KeyDot(CalcEngine& e, std::string_view) {
    if (!e.Vars().FractionMode) e.Vars().Token = "dot";
}

void KeySign(CalcEngine& e, std::string_view) {
    auto& v = e.Vars();
    if (v.ExponentMode) {
        v.ExponentNegative = !v.ExponentNegative;
        v.Token.clear();
        e.ExponentEntry();
        return;
    }
    if (!v.Entry.empty()) v.SignChanged = true;
    if (v.FractionMode)
        v.Token = "-";
    else
        e.ChangeSign();
}

void KeyExp(CalcEngine& e, std::string_view) {
    auto& v = e.Vars();
    v.SexaCount.reset();
    // The exponent goes on a typed mantissa, never on a computed number that has an exponent already.
    if ((!v.Entry.empty() || v.SignChanged) && !v.FractionMode && !v.ExponentMode &&
        !HasExponentMark(v.LastEntry)) {
        // Every exponent entry starts from +00: a sign or digits of an earlier one must not carry over.
        v.ExponentMode = true;
        v.ExponentDigits.clear();
        v.ExponentNegative = false;
        v.Token = "00";
    }
}

void KeyPi(CalcEngine& e, std::string_view) {
    if (e.Vars().ExponentMode) return;
    e.ReplaceNumber(PI);
}

void KeyErase(CalcEngine& e, std::string_view) {
    e.Vars().SexaCount.reset();
    e.EraseInput();
}

void KeyNothing(CalcEngine&, std::string_view) {}

const std::unordered_map<std::string_view, KeyHandler>& KeywordTable() {
    static const std::unordered_map<std::string_view, KeyHandler> table = {
        {"0", KeyDigit}, {"1", KeyDigit}, {"2", KeyDigit}, {"3", KeyDigit}, {"4", KeyDigit},
        {"5", KeyDigit}, {"6", KeyDigit}, {"7", KeyDigit}, {"8", KeyDigit}, {"9", KeyDigit},
        {"+", KeyOperator}, {"-", KeyOperator}, {"*", KeyOperator}, {"/", KeyOperator},
        {"=", KeyOperator}, {"xy", KeyOperator}, {"root", KeyOperator},
        {"C", KeyCancel},
        {"sqr", KeyFunctionThenReset<&CalcEngine::Square>},
        {"sqrt", KeyFunctionThenReset<&CalcEngine::SquareRoot>},
        {"cubt", KeyFunctionThenReset<&CalcEngine::CubeRoot>},
        {"cube", KeyFunctionThenReset<&CalcEngine::Cube>},
        {"log", KeyResetThenFunction<&CalcEngine::Log10>},
        {"alog", KeyResetThenFunction<&CalcEngine::AntiLog10>},
        {"ln", KeyResetThenFunction<&CalcEngine::NaturalLog>},
        {"aln", KeyResetThenFunction<&CalcEngine::AntiLn>},
        {"tan", KeyResetThenFunction<&CalcEngine::Tangent>},
        {"sin", KeyResetThenFunction<&CalcEngine::Sine>},
        {"cos", KeyResetThenFunction<&CalcEngine::Cosine>},
        {"rcp", KeyResetThenFunction<&CalcEngine::Reciprocal>},
        {"fact", KeyResetThenFunction<&CalcEngine::Factorial>},
        {"dot", KeyDot},
        {"pm", KeySign},
        {"exp", KeyExp},
        {"PI", KeyPi},
        {"ers", KeyErase},
        {"AC", KeyNothing},  // ProcessKey resets after the table, also while an error is shown
        {"data", KeyData}, {"frc", KeyFraction}, {"x-y", KeySwapXY}, {"mo", KeyMemoryRecall},
        {"xtract", KeyPaste}, {"ko", KeyRegisterRecall}, {"xk", KeyRegisterSwap}, {"cnst", KeyConstant},
        {"sexa", KeySexa}, {"asex", KeyAsex}, {"rand", KeyRandom},
        {"tanh", KeyResetThenFunction<&CalcEngine::HyperbolicTangent>},
        {"sinh", KeyResetThenFunction<&CalcEngine::HyperbolicSine>},
        {"cosh", KeyResetThenFunction<&CalcEngine::HyperbolicCosine>},
        {"itanh", KeyResetThenFunction<&CalcEngine::InverseHyperbolicTangent>},
        {"isinh", KeyResetThenFunction<&CalcEngine::InverseHyperbolicSine>},
        {"icosh", KeyResetThenFunction<&CalcEngine::InverseHyperbolicCosine>},
        {"iTan", KeyResetThenFunction<&CalcEngine::InverseTangent>},
        {"iCos", KeyResetThenFunction<&CalcEngine::InverseCosine>},
        {"iSin", KeyResetThenFunction<&CalcEngine::InverseSine>},
        {"sqr1", KeyStatistics}, {"sqr2", KeyStatistics}, {"dts", KeyStatistics},
        {"dtn", KeyStatistics}, {"ave", KeyStatistics}, {"strd0", KeyStatistics}, {"strd1", KeyStatistics},
    };
    return table;
}

}  // namespace

bool IsCalcKeyword(std::string_view keyword) { return KeywordTable().contains(keyword); }

CalcEngine::CalcEngine(CalcVariables& vars, CalcSpeaker* speaker) : v_(vars), speaker_(speaker) {}

// ---------------------------------------------------------------------------------------------------
// Key dispatch

void CalcEngine::ProcessKey(std::string_view keyword) {
    if (ClockShown) {
        StopClock();
        return;
    }
    ClockShown = false;
    v_.Token.clear();
    if (!v_.ErrorLocked) {
        const auto& table = KeywordTable();
        const auto it = table.find(keyword);
        if (it != table.end()) it->second(*this, keyword);
    }
    if (keyword == "AC") ClearAll();
    if (!v_.FractionMode) v_.FractionText.clear();
    RouteInput();
    ClockShown = false;
}

void CalcEngine::ShowOperator(std::string_view symbol) {
    if (IsNumberText(Trimmed(d_.DisplayBox))) d_.OperatorIndicator = std::string(symbol);
}

void CalcEngine::SpeakText(std::string_view text) {
    if (!v_.ReadOutLoud || speaker_ == nullptr || text.empty()) return;
    if (!IsNumberText(Trimmed(d_.DisplayBox))) return;  // never read over an error or the clock
    speaker_->Speak(std::string(text), 2);
}

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}

double CaptionNumber(std::string_view caption) {
    const auto read = ReadLeadingNumber(caption);
    return read.overflow ? 0.0 : read.value;
}

}  // namespace

std::string EqualsSpokenText(std::string_view displayBox, std::string_view expoBox) {
    const double m = CaptionNumber(displayBox);
    const double e = CaptionNumber(expoBox);
    std::string t = NumberText(m);
    if (e != 0.0) {
        t += "E" + NumberText(e);
        ReplaceAll(t, "E-", "times 10 to the power negative");
        ReplaceAll(t, "E+", "times 10 to the power");
        ReplaceAll(t, "E", "times 10 to the power");
    }
    if (Trimmed(t).starts_with('-')) t = "negative " + std::string(Trimmed(t).substr(1));
    return "= " + t;
}

bool CalcEngine::ClickKey(std::string_view control) {
    const KeypadKey* key = FindKeypadKey(control);
    if (key == nullptr) return false;
    if (key->keyword == "=") {
        d_.OperatorIndicator.clear();
        ProcessKey("=");
        if (v_.ReadOutLoud && speaker_ != nullptr && IsNumberText(Trimmed(d_.DisplayBox)))
            speaker_->Speak(EqualsSpokenText(d_.DisplayBox, d_.ExpoBox), 2);
        return true;
    }
    if (key->keyword == "pm") {
        ProcessKey("pm");
        if (Trimmed(d_.DisplayBox).starts_with('-')) SpeakText("negative");
        return true;
    }
    if (key->hasIndicator) ShowOperator(key->indicator);
    ProcessKey(key->keyword);
    if (key->hasSpoken) SpeakText(key->spoken);
    return true;
}

void CalcEngine::StopClock() {
    EndClockDisplay();
    d_.ExpoBox.clear();
    ShowCurrentNumber();
}

void CalcEngine::EndClockDisplay() {
    ClockShown = false;
    d_.DateBox.clear();
}

void CalcEngine::key_Time_Click() {
    if (v_.ErrorLocked) return;
    if (ClockShown) {
        StopClock();
        return;
    }
    ClockShown = true;
    d_.ExpoBox.clear();
    d_.DateBox.clear();
}

std::optional<int> CalcEngine::Form_KeyDown(int keyCode, int shift) {
    const KeyPressTarget target = KeyCodeToTarget(keyCode, shift);
    if (target.kind == KeyPressTarget::Kind::Tab) return target.tab;
    if (target.kind == KeyPressTarget::Kind::Key) ClickKey(target.control);
    return std::nullopt;
}

void CalcEngine::ShowClock(std::string_view dateText, std::string_view timeText) {
    if (!ClockShown) return;
    d_.DateBox = std::string(dateText);
    d_.DisplayBox = std::string(timeText);
}

void CalcEngine::RestoreIndicators() {
    d_.CCalc_Indicator = v_.OperatorList && v_.OperatorList->size() % 2 == 0 ? "K" : "";
    d_.Mem_Indicator = v_.M != 0.0 ? "MEM" : "";
}

// ---------------------------------------------------------------------------------------------------
// Router and evaluator

// The entry is always a number the display has shown (ShowValue refuses one beyond the range), so
// it reads as the value shown.
double CalcEngine::EntryValue() const { return TextValue(v_.Entry).value_or(v_.X); }

void CalcEngine::RouteInput() {
    int n = static_cast<int>(v_.Entry.size());
    if (v_.Entry.find('-') != std::string::npos) --n;
    if (v_.Entry.find('.') != std::string::npos) --n;
    if (v_.Token.empty()) return;
    if (v_.FractionMode) {
        EnterFractionKey();
        return;
    }
    if (v_.ExponentMode) {
        ExponentEntry();
        return;
    }
    if (v_.Token == "dot" || IsNumberText(v_.Token)) {
        if (n >= 15) return;  // a 16th digit is ignored
        v_.DigitTyped = true;
        if (!v_.ErrorLocked) AppendDigit();
        return;
    }
    if (v_.Token == "Error") {
        ShowError();
        return;
    }
    if (!v_.DigitTyped) v_.Entry = "0.0";
    if (!v_.ErrorLocked) ProcessOperator();
}

void CalcEngine::AppendDigit() {
    // A number with an exponent is complete once exponent entry has ended: the digit starts a new one
    // ("1E+99" never becomes "1E+995").
    if (!v_.ExponentMode && HasExponentMark(v_.Entry)) v_.Entry.clear();
    if (v_.Entry.empty()) {
        v_.Entry = v_.Token == "dot" ? "0." : v_.Token;
    } else if (v_.Token == "dot") {
        if (v_.Entry.find('.') == std::string::npos) v_.Entry += '.';
    } else if (v_.Entry.find('.') == std::string::npos && EntryValue() == 0.0) {
        v_.Entry = TextValue(v_.Token).value_or(1.0) == 0.0 ? "0" : v_.Token;  // a leading zero is replaced
    } else {
        v_.Entry += v_.Token;
    }
    if (v_.ValueInjected)
        ShowValue(v_.InjectedValue, v_.Entry);
    else
        ShowValue(std::nullopt, v_.Entry);
    v_.LastValueText.clear();
    if (!v_.Entry.empty()) v_.LastEntry = v_.Entry;
    if (v_.ValueInjected) {
        // A computed number is shown as formatted but used at full precision.
        v_.Entry.clear();
        v_.LastValueText = v_.FullText;
        v_.ValueInjected = false;
    }
}

void CalcEngine::ExponentEntry() {
    const bool negativeMantissa = Trimmed(v_.Entry).starts_with('-');
    const bool nothing = v_.Token.empty() || v_.Token == "dot";
    if (v_.ExponentDigits.empty())
        v_.ExponentDigits = nothing ? std::string("00") : v_.Token;
    else if (!nothing)
        v_.ExponentDigits += v_.Token;
    std::string digits = v_.ExponentDigits;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.erase(0, 1);
    if (digits.size() > 2) digits = digits.substr(digits.size() - 2);  // the two digits typed last
    while (digits.size() < 2) digits.insert(0, "0");
    v_.ExponentDigits = (v_.ExponentNegative ? "-" : "+") + digits;
    // The sign stands once, and it is the sign the entry shows now.
    std::string mantissa = v_.LastEntry;
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.erase(0, 1);
    if (negativeMantissa) mantissa.insert(0, "-");
    v_.Entry = mantissa + "E" + v_.ExponentDigits;
    ShowExponentEntry(v_.Entry, std::nullopt);
    v_.Token.clear();
}

void CalcEngine::ProcessOperator() {
    if (IsOperatorKeyword(v_.Token)) {
        if (!v_.Entry.empty()) {
            CompletePolarToRect();
            CompleteRectToPolar();
        }
        PushOperator();
    } else if (v_.Token == "=") {
        CompletePolarToRect();
        CompleteRectToPolar();
        Evaluate();
    } else {
        v_.ConversionKeyUsed = false;
        return;
    }
    if (!v_.PtoRPending && !v_.RtoPPending) {
        if (v_.Result && !v_.ResultIsError)
            v_.SecondValue = v_.Result;
        else
            v_.SecondValue.reset();
    }
    v_.PtoRPending = false;
    v_.RtoPPending = false;
    v_.ConversionKeyUsed = false;
}

void CalcEngine::TakeOperatorOperand() {
    if (v_.Entry.empty()) v_.Entry = v_.LastValueText;
    // Used up either way: a number left behind would be the operand of a later operator while the
    // display shows another ("3 P>R 0 C =" shows 3, and "+" took the 0 the C key had left).
    v_.LastValueText.clear();
}

void CalcEngine::PushOperator() {
    TakeOperatorOperand();
    const bool typed = !v_.Entry.empty();
    const double operand = typed ? EntryValue() : 0.0;
    if (typed) v_.OperatorList.reset();
    // Constant mode: the 2nd, 4th, ... press of one operator key with nothing typed between turns it on.
    if (!v_.OperatorList || v_.Token != v_.Op0() || typed)
        v_.OperatorList = std::vector<std::string>{v_.Token};
    else
        v_.OperatorList->push_back(v_.Token);
    if (v_.OperatorList->size() % 2 == 0) {
        v_.KValue = v_.X;
        v_.KOperator = (*v_.OperatorList)[1];
        d_.CCalc_Indicator = "K";
    } else {
        v_.KValue.reset();
        v_.KOperator.clear();
        d_.CCalc_Indicator.clear();
    }
    ApplyPending(typed, operand);
    if (v_.ErrorLocked) return;
    ReduceStacks(v_.OperandList, v_.OperatorStack, OperatorLevel(v_.Token));
    v_.OperatorStack.push_back(v_.Token);
    v_.Entry.clear();
}

void CalcEngine::Evaluate() {
    TakeOperatorOperand();
    // A repeated "=" in constant mode repeats the constant operation on the last result.
    if (v_.Entry.empty() && !v_.KOperator.empty() && v_.KValue && v_.Result && !v_.ResultIsError)
        v_.Entry = NumberText(*v_.Result);
    const bool typed = !v_.Entry.empty();
    ApplyPending(typed, typed ? EntryValue() : 0.0);
    v_.OperatorStack.clear();
    v_.Entry.clear();
    v_.OperandList.clear();
    if (v_.Result && !v_.ResultIsError) v_.OperandList.push_back(*v_.Result);
}

void CalcEngine::ApplyPending(bool typed, double operand) {
    const std::string previousOp0 = v_.Op0();
    CalcOutcome outcome;
    bool restart = false;
    if (v_.KOperator.empty() && typed && !v_.OperatorStack.empty()) {
        v_.OperandList.push_back(operand);
        outcome = EvaluateStacks(v_.OperandList, v_.OperatorStack);
    } else {
        // Constant mode, nothing typed, or nothing pending: the calculation restarts from the typed
        // number or the displayed value; in constant mode "=" applies the constant to it.
        const double start = typed ? operand : v_.X;
        outcome = CalcOutcome::Ok(start);
        if (v_.KValue && !v_.KOperator.empty() && v_.Token == "=")
            outcome = ApplyConstantStep(v_.KOperator, start, *v_.KValue);
        restart = true;
    }
    if (outcome.failed) {
        FailWith(outcome.message);
        return;
    }
    double result = outcome.value;
    if (BeyondDisplayRange(result)) {
        FailWith(kInfinity);
        return;
    }
    if (StandardExponent(result) < -99) result = 0.0;
    v_.Result = result;
    v_.ResultIsError = false;
    if (restart) {
        v_.OperandList.assign(1, result);
        v_.OperatorStack.clear();
    }
    if (v_.Token == "=" || v_.Token == previousOp0) ShowResult(result);
}

void CalcEngine::FailWith(std::string_view message) {
    v_.Result.reset();
    v_.ResultIsError = true;
    v_.ErrorMessage = std::string(message);
    ShowError();
}

// ---------------------------------------------------------------------------------------------------
// Display

std::string CalcEngine::DisplayText(double value) const {
    if (v_.FixDigits) return FormatNumber(value, "0." + std::string(static_cast<std::size_t>(*v_.FixDigits), '0'));
    if (v_.SciDigits)
        return FormatNumber(value, "0." + std::string(static_cast<std::size_t>(*v_.SciDigits), '0') + "E+00");
    return NumberText(value);
}

bool CalcEngine::BeyondDisplayRange(double value) const {
    // Both texts count: scientific mode may round 9.96E+99 up to 1.0E+100.
    return value != 0.0 && std::max(StandardExponent(value), TextExponent(DisplayText(value))) > 99;
}

bool CalcEngine::ShowableNumber(double value) {
    if (!BeyondDisplayRange(value)) return true;
    // The last two exponent digits would show a wrong number ("1." with "00" for 1E+100).
    v_.X = value;
    v_.ShownText = NumberText(value);
    v_.ErrorMessage = std::string(kInfinity);
    ShowError();
    return false;
}

void CalcEngine::ShowResult(double value) { ShowValue(value, ""); }

void CalcEngine::ShowNumber(double x) {
    v_.ValueInjected = true;
    if (!std::isfinite(x)) {
        v_.InjectedValue = 0.0;
        v_.FullText.clear();
        v_.RandomShown = false;
        v_.Token = "Error";
        v_.ErrorMessage = std::string(kUndefined);
        return;
    }
    v_.InjectedValue = x;
    v_.FullText = FormatNumber(x, FullPattern());
    v_.Token = v_.RandomShown ? FormatNumber(x, "0.000") : DisplayText(x);
    v_.RandomShown = false;
    if (BeyondDisplayRange(x)) {
        v_.Token = "Error";
        v_.ErrorMessage = std::string(kInfinity);
    } else if (StandardExponent(x) < -99) {
        v_.Token = "0";
    }
}

void CalcEngine::ShowValue(std::optional<double> value, std::string_view text) {
    EndClockDisplay();
    std::string s;
    if (!text.empty()) {
        s = std::string(text);
    } else {
        double shown = value.value_or(0.0);
        if (StandardExponent(shown) < -99) shown = 0.0;  // below the display's range
        if (v_.RandomShown)
            s = FormatNumber(shown, "0.000");
        else if (v_.FixDigits || v_.SciDigits)
            s = DisplayText(shown);
        else
            s = FitTo15Digits(NumberText(shown));
    }
    s = Check15Digits(s);
    if (!TakeShownX(text, value)) return;
    const auto p = s.find_first_of("Ee");
    if (p != std::string::npos) {
        std::string mantissa = s.substr(0, p);
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        d_.DisplayBox = mantissa;
        d_.ExpoBox = ExpoBoxText(s);
    } else if (s.find("\xC2\xB0") != std::string::npos) {
        d_.DisplayBox = s;  // degrees, minutes and seconds stand as they are
    } else {
        d_.DisplayBox = s.find('.') == std::string::npos ? s + "." : s;
    }
}

// X and its text from a shown value, or from the text when there is no value. A value the display
// cannot show (a redraw in another mode) and a number text beyond the 64-bit range are the error
// Infinity (false: nothing more is shown). A text alone is an entry shown as typed, which the key that
// takes it checks (TakeShownNumber).
bool CalcEngine::TakeShownX(std::string_view text, std::optional<double> value) {
    if (value && !ShowableNumber(*value)) return false;
    std::optional<double> x = value;
    if (!x) x = TextValue(text);
    if (!x) {
        v_.ErrorMessage = std::string(kInfinity);
        ShowError();
        return false;
    }
    d_.ExpoBox.clear();
    v_.X = *x;
    v_.ShownText = !text.empty() ? std::string(text) : (value ? NumberText(*value) : std::string());
    return true;
}

void CalcEngine::ShowExponentEntry(std::string_view text, std::optional<double> value) {
    EndClockDisplay();
    if (!TakeShownX(text, value)) return;
    const auto p = text.find_first_of("Ee");
    if (p == std::string_view::npos) return;
    std::string mantissa;
    for (char c : text.substr(0, p))
        if (c != ' ') mantissa += c;
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    d_.DisplayBox = mantissa;
    d_.ExpoBox = ExpoBoxText(text);
}

void CalcEngine::ShowFraction(std::string_view text) {
    EndClockDisplay();
    std::vector<std::size_t> slashes;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '/') slashes.push_back(i);
    if (slashes.size() == 2) {
        const auto whole = Trimmed(text.substr(0, slashes[0]));
        const auto numerator = Trimmed(text.substr(slashes[0] + 1, slashes[1] - slashes[0] - 1));
        const auto denominator = Trimmed(text.substr(slashes[1] + 1));
        d_.DisplayBox = std::string(whole) + " " + std::string(numerator) + "/" + std::string(denominator) + ".";
    } else {
        d_.DisplayBox = std::string(text) + ".";
    }
    d_.ExpoBox.clear();
}

void CalcEngine::ShowError() {
    const std::string shown = v_.ErrorMessage.empty() ? "*Error*" : "*" + v_.ErrorMessage + "*";
    SpeakText("Error :::: " + v_.ErrorMessage);  // before the message replaces the number
    EndClockDisplay();
    v_.ErrorLocked = true;
    v_.ErrorMessage.clear();
    d_.ExpoBox.clear();
    d_.DisplayBox = shown;
}

// ---------------------------------------------------------------------------------------------------
// One-operand functions

void CalcEngine::FunctionResult(const CalcOutcome& outcome) {
    if (outcome.failed) {
        v_.Token = "Error";
        v_.ErrorMessage = outcome.message;
    } else {
        ShowNumber(outcome.value);
    }
    v_.Entry.clear();
}

void CalcEngine::ClearEntry() {
    ShowNumber(0.0);
    v_.Entry.clear();
    v_.ExponentDigits.clear();
}

void CalcEngine::ChangeSign() {
    if (!v_.Entry.empty()) {
        if (v_.Entry.front() == '-')
            v_.Entry.erase(0, 1);
        else if (EntryValue() != 0.0)
            v_.Entry.insert(0, "-");
        ShowValue(std::nullopt, v_.Entry);
        v_.Token.clear();
        return;
    }
    ShowNumber(v_.X == 0.0 ? 0.0 : -v_.X);
    v_.Entry.clear();
}

void CalcEngine::Square() {
    const double r = v_.X * v_.X;
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kInfinity));
}

void CalcEngine::Cube() {
    const double r = v_.X * v_.X * v_.X;
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kInfinity));
}

void CalcEngine::SquareRoot() {
    FunctionResult(v_.X < 0.0 ? CalcOutcome::Fail(kUndefined) : CalcOutcome::Ok(std::sqrt(v_.X)));
}

void CalcEngine::CubeRoot() { FunctionResult(CalcOutcome::Ok(std::cbrt(v_.X))); }

void CalcEngine::Log10() {
    if (v_.X <= 0.0) return FunctionResult(CalcOutcome::Fail(kOutOfRange));
    FunctionResult(CalcOutcome::Ok(CleanNines14(std::log(v_.X) / std::log(10.0))));
}

void CalcEngine::AntiLog10() {
    const double r = std::pow(10.0, v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::NaturalLog() {
    if (v_.X <= 0.0) return FunctionResult(CalcOutcome::Fail(kOutOfRange));
    FunctionResult(CalcOutcome::Ok(CleanNines14(std::log(v_.X))));
}

void CalcEngine::AntiLn() {
    const double r = std::exp(v_.X);
    FunctionResult(std::isfinite(r) ? CalcOutcome::Ok(r) : CalcOutcome::Fail(kUndefined));
}

void CalcEngine::Reciprocal() {
    if (v_.X == 0.0) return FunctionResult(CalcOutcome::Fail(kDivideByZero));
    FunctionResult(CalcOutcome::Ok(CleanNines14(1.0 / v_.X)));
}

void CalcEngine::Factorial() {
    double x = v_.X;
    // A value the display shows as whole ("3." for 2.9999999999999996) counts as whole.
    const double shown = TextValue(FitTo15Digits(NumberText(x))).value_or(x);
    if (shown == std::trunc(shown)) x = shown;
    if (x - std::trunc(x) != 0.0) return FunctionResult(CalcOutcome::Fail(""));
    if (x == 0.0) return FunctionResult(CalcOutcome::Ok(1.0));
    if (x < 0.0) return FunctionResult(CalcOutcome::Fail(kOutOfRange));
    const std::optional<double> product = FactorialRecursive(x);
    if (!product) return FunctionResult(CalcOutcome::Fail(kInfinity));  // beyond any 64-bit float
    FunctionResult(CalcOutcome::Ok(*product));
}

namespace {

CalcOutcome FiniteOr(double value, std::string_view message) {
    return std::isfinite(value) ? CalcOutcome::Ok(value) : CalcOutcome::Fail(message);
}

}  // namespace

void CalcEngine::Sine() {
    const SineCosine sc = KeySinCos(v_.X, CurrentAngleUnit(v_));
    FunctionResult(FiniteOr(CleanNines14(static_cast<double>(sc.sine)), kOutOfRange));
}

void CalcEngine::Cosine() {
    const SineCosine sc = KeySinCos(v_.X, CurrentAngleUnit(v_));
    FunctionResult(FiniteOr(CleanNines14(static_cast<double>(sc.cosine)), kOutOfRange));
}

void CalcEngine::Tangent() {
    const AngleUnit unit = CurrentAngleUnit(v_);
    const SineCosine sc = SinCosInUnit(v_.X, unit);
    if (IsAtAngle(v_.X, unit, {90.0, 270.0}, 15) || sc.cosine == 0.0L)
        return FunctionResult(CalcOutcome::Fail(kOutOfRange));
    if (IsAtAngle(v_.X, unit, {0.0, 180.0, 360.0}, 15)) return FunctionResult(CalcOutcome::Ok(0.0));
    FunctionResult(FiniteOr(CleanNines14(static_cast<double>(sc.sine / sc.cosine)), kOutOfRange));
}

// ---------------------------------------------------------------------------------------------------
// Erase and reset

bool CalcEngine::CommitEntry() {
    if (!v_.FractionMode) return true;
    const std::optional<double> value = EvaluateFraction(v_.FractionText);
    v_.FractionText.clear();
    v_.FractionMode = false;
    if (!value) {
        // X keeps its value: the failed fraction is no number for the key that follows.
        v_.ErrorMessage = std::string(kDivideByZero);
        ShowError();
        return false;
    }
    v_.X = *value;
    v_.Entry = NumberText(*value);
    v_.ShownText = NumberText(*value);
    return true;
}

bool CalcEngine::TakeShownNumber() {
    if (!CommitEntry()) return false;
    v_.ExponentMode = false;
    v_.ExponentNegative = false;
    v_.SignChanged = false;
    // A number the display cannot show (a typed 1E+100, 9.96E+99 in SCI 1) is no number to take: the
    // error Infinity, as "=" gives for it, and nothing stores it. An error already shown stays as it is.
    if (BeyondDisplayRange(v_.X)) {
        if (!v_.ErrorLocked) FailWith(kInfinity);
        return false;
    }
    return true;
}

void CalcEngine::EndEntry() {
    v_.LastValueText = !v_.Entry.empty() ? v_.Entry : NumberText(v_.X);
    v_.Entry.clear();
}

void CalcEngine::EndEveryEntry() {
    v_.ExponentMode = false;
    v_.SignChanged = false;
    v_.SexaCount.reset();
    v_.FractionMode = false;
    v_.FractionText.clear();
    v_.Entry.clear();
}

void CalcEngine::ReplaceNumber(double value) {
    EndEveryEntry();
    ShowNumber(value);
}

void CalcEngine::ReplaceNumberFromText(std::string_view text) {
    const std::optional<double> value = TextValue(text);
    if (value) return ReplaceNumber(*value);
    // Beyond the 64-bit range is beyond the display's range too.
    EndEveryEntry();
    v_.Token = "Error";
    v_.ErrorMessage = std::string(kInfinity);
}

void CalcEngine::ClearAll() {
    v_.Token.clear();
    v_.OperatorStack.clear();
    v_.OperandList.clear();
    v_.Entry.clear();
    v_.SwapValue.reset();
    v_.ShownText.clear();
    v_.Result.reset();
    v_.ResultIsError = false;
    v_.ErrorMessage.clear();
    v_.ExponentDigits.clear();
    v_.LastEntry.clear();
    v_.FullText.clear();
    v_.FractionText.clear();
    v_.SexaCount.reset();
    v_.KOperator.clear();
    v_.PolarR.reset();
    v_.KValue.reset();
    v_.RectX.reset();
    v_.SecondValue.reset();
    v_.OperatorList.reset();
    v_.ErrorLocked = false;
    v_.DigitTyped = false;
    v_.SignChanged = false;
    v_.ExponentMode = false;
    v_.ValueInjected = false;
    v_.ExponentNegative = false;
    v_.FractionMode = false;
    v_.PtoRPending = false;
    v_.RtoPPending = false;
    v_.ConversionKeyUsed = false;
    d_.CCalc_Indicator.clear();
    ShowNumber(0.0);
    v_.Entry.clear();
}

void CalcEngine::EraseInput() {
    if (v_.FractionMode)
        EraseFractionChar();
    else if (!v_.Entry.empty())
        HasExponentMark(v_.Entry) ? EraseExponentDigit() : EraseDigit();
    v_.Token.clear();
}

void CalcEngine::EraseDigit() {
    v_.ExponentMode = false;
    v_.SignChanged = false;
    const std::size_t n = v_.Entry.size();
    if (n == 1 || (n == 2 && v_.Entry.front() == '-')) {
        ShowValue(std::nullopt, "0.");
        v_.Entry.clear();
        v_.LastValueText = "0.0";
    } else {
        // The point goes with the last digit after it.
        v_.Entry.resize(n >= 2 && v_.Entry[n - 2] == '.' ? n - 2 : n - 1);
        ShowValue(std::nullopt, HasDecimalPoint(v_.Entry) ? v_.Entry : v_.Entry + ".");
    }
    v_.LastEntry = v_.Entry;
}

void CalcEngine::EraseFractionChar() {
    const bool negative = !v_.FractionText.empty() && v_.FractionText.front() == '-';
    std::string body = negative ? v_.FractionText.substr(1) : v_.FractionText;
    v_.SignChanged = false;
    v_.ExponentMode = false;
    if (body.size() < 2) {
        v_.FractionText.clear();
        v_.FractionMode = false;
        ShowValue(std::nullopt, "0.");
        v_.LastValueText = "0.0";
        v_.Entry.clear();
        v_.LastEntry.clear();
        return;
    }
    body.pop_back();
    v_.FractionText = (negative ? "-" : "") + body;
    if (v_.FractionText.find('/') != std::string::npos) {
        ShowFraction(v_.FractionText);
        return;
    }
    // With its last slash the fraction is gone: what is left is a typed number again, shown as a typed
    // number is, so that X is that number, with the sign the entry has now ("5 ab/c +/- Back" is -5).
    v_.Entry = v_.FractionText;
    v_.FractionText.clear();
    v_.FractionMode = false;
    ShowValue(std::nullopt, v_.Entry);
    v_.LastEntry = v_.Entry;
}

void CalcEngine::EraseExponentDigit() {
    std::string mantissa = v_.LastEntry;
    if (!mantissa.empty() && mantissa.front() == '-') mantissa.erase(0, 1);
    if (Trimmed(v_.Entry).starts_with('-')) mantissa.insert(0, "-");
    if (std::trunc(TextValue(v_.ExponentDigits).value_or(0.0)) == 0.0) {
        ShowValue(std::nullopt, mantissa);
        v_.Entry = mantissa;
        v_.ExponentDigits.clear();
        v_.ExponentMode = false;
        v_.SignChanged = false;
    } else {
        std::string digits = v_.ExponentDigits;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.erase(0, 1);
        if (digits.size() > 2) digits = digits.substr(digits.size() - 2);
        const char d1 = digits.empty() ? '0' : digits.front();
        if (d1 == '0') v_.ExponentNegative = false;
        v_.ExponentDigits = std::string(v_.ExponentNegative ? "-" : "+") + "0" + d1;
        v_.Entry = mantissa + "E" + v_.ExponentDigits;
        ShowExponentEntry(v_.Entry, std::nullopt);
    }
    v_.Token.clear();
}

// ---------------------------------------------------------------------------------------------------
// Display and angle modes

void CalcEngine::DegButton_Click() {
    d_.Mode_Indicator = "DEGREE";
    v_.DegreeMode = true;
    v_.RadianMode = false;
    v_.GradianMode = false;
}

void CalcEngine::RadButton_Click() {
    d_.Mode_Indicator = "RADIAN";
    v_.DegreeMode = false;
    v_.RadianMode = true;
    v_.GradianMode = false;
}

void CalcEngine::GradButton_Click() {
    d_.Mode_Indicator = "GRADIAN";
    v_.DegreeMode = false;
    v_.RadianMode = false;
    v_.GradianMode = true;
}

void CalcEngine::StdButton_Click() {
    d_.DisplayMode = DisplayModeButton::Normal;
    d_.PrecBoxEnabled = false;
    d_.PrecBoxIndex = -1;
    d_.DispMode_Indicator = "NORM";
    PrecBox_Change();
}

void CalcEngine::FxnButton_Click() {
    d_.DisplayMode = DisplayModeButton::Fixed;
    d_.PrecBoxEnabled = true;
    d_.PrecBoxIndex = v_.LastFixDigits ? std::min(*v_.LastFixDigits, 14) : 0;
    d_.DispMode_Indicator = "FIX";
    PrecBox_Change();
}

void CalcEngine::ScnButton_Click() {
    d_.DisplayMode = DisplayModeButton::Scientific;
    d_.PrecBoxEnabled = true;
    d_.PrecBoxIndex = v_.LastSciDigits ? std::min(*v_.LastSciDigits, 14) : 0;
    d_.DispMode_Indicator = "SCI";
    PrecBox_Change();
}

void CalcEngine::PrecBox_Click(int index) {
    if (!d_.PrecBoxEnabled || index < 0 || index > 14) return;
    d_.PrecBoxIndex = index;
    PrecBox_Change();
}

std::optional<int> CalcEngine::GetPrecisionIndex() const {
    if (d_.PrecBoxIndex < 0) return std::nullopt;
    return d_.PrecBoxIndex;
}

void CalcEngine::PrecBox_Change() {
    if (d_.DisplayMode == DisplayModeButton::Fixed) {
        v_.FixDigits = GetPrecisionIndex();
        v_.LastFixDigits = v_.FixDigits;
        v_.SciDigits.reset();
    } else if (d_.DisplayMode == DisplayModeButton::Scientific) {
        v_.SciDigits = GetPrecisionIndex();
        v_.LastSciDigits = v_.SciDigits;
        v_.FixDigits.reset();
    } else {
        v_.FixDigits.reset();
        v_.SciDigits.reset();
    }
    RefreshDisplay();
}

void CalcEngine::RefreshDisplay() {
    // The new mode shows a number: a number with an exponent being typed is taken as it stands (the
    // next digit starts a new number), or is the error Infinity when the mode cannot show it. A
    // fraction or a plain number being typed stays on the display as typed and goes on.
    if (!v_.ErrorLocked && v_.ExponentMode) {
        v_.ExponentMode = false;
        v_.ExponentNegative = false;
        v_.SignChanged = false;
        EndEntry();
    }
    ShowCurrentNumber();
    v_.Token.clear();
}

void CalcEngine::ShowCurrentNumber() {
    // An error stays on the display until AC: nothing paints a number over it.
    if (v_.ErrorLocked) return;
    if (v_.FractionMode)
        ShowFraction(v_.FractionText);
    else if (v_.ExponentMode && HasExponentMark(v_.Entry))
        ShowExponentEntry(v_.Entry, std::nullopt);
    else if (!v_.Entry.empty() && !HasExponentMark(v_.Entry))
        ShowValue(std::nullopt, v_.Entry);  // a number being typed goes on as it was typed ("0.000")
    else
        ShowValue(v_.X, "");
}

}  // namespace orv
