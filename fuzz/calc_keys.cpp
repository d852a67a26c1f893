// The desk calculator's engine driven by random key sequences: every keypad key (keyword keys by
// click, the keys the window calls directly, the keyboard by key code), the mode buttons and the
// precision list, pastes of random text, the register dialog and the constants picker answered by a
// stand-in from the input, and registers, M and statistics data holding any finite value (as a data
// file may). After every key: nothing has thrown, the display keeps within the display's digit
// limits, a shown number is finite and every stored value is finite, and wherever the display shows a
// number, the number the next key takes is that number (CheckShownNumber), the engineering shifts
// show the number they take as it is (CheckTakenNumberShown), and no key takes a number beyond the
// display's range: none is shown once the entry has ended, and none goes into M, a register or the
// data (CheckDisplayRange).
#include "calculator/CalcEngine.h"
#include "calculator/CalcMath.h"
#include "calculator/KeyMap.h"
#include "calculator/NumberLimits.h"
#include "core/shared/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The input, read as it goes; past its end every read gives 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string Text(std::size_t maxLength) {
        std::string s;
        const std::size_t n = Next() % (maxLength + 1);
        for (std::size_t i = 0; i < n && !Empty(); ++i) s += static_cast<char>(Next());
        return s;
    }
    double Double() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | Next();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Texts that reach the number reader through a paste or the constants picker.
const char* const kTexts[] = {"",        "   ",      "7",     "-2.5e-3 kips", "1E99", "9.99E99", "1E100", "1E400",
                              "-1E999",  "abc",      "0.1",   "1.7976931348623157E308",     "4.9E-324",
                              "123456789012345678901234567890", "2/3", "1E-99", "1E-400"};

class StandIn final : public orv::CalcMemoryDialog, public orv::CalcConstantPicker, public orv::CalcClipboard,
                      public orv::CalcSpeaker {
public:
    explicit StandIn(Bytes& in) : in_(in) {}
    void Show(orv::CalcVariables& vars) override {
        if (vars.MemDialogMode == 5) {
            vars.MemoryRegisters[in_.Next() % 100] = orv::MemRegister{};
            return;
        }
        // A choice of -1 (closed) or a register 0..99; the picker's answer from the list or the input.
        vars.MemChoice = static_cast<int>(in_.Next() % 101) - 1;
        vars.MemChoiceDesc = in_.Text(8);
        vars.ConstantValue = Pick();
    }
    Read ReadText() override {
        const std::uint8_t how = in_.Next();
        if (how % 8 == 0) return {true, false, {}};
        if (how % 8 == 1) return {false, false, {}};
        return {false, true, Pick()};
    }
    void ShowNothingToPaste() override {}
    void Speak(const std::string& text, int) override {
        if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos) std::abort();
    }

private:
    std::string Pick() {
        const std::uint8_t k = in_.Next();
        if (k < 200) return kTexts[k % std::size(kTexts)];
        return in_.Text(24);
    }
    Bytes& in_;
};

std::size_t DigitCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9') ++n;
    return n;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// What was pressed so far, printed with the display when a check fails.
std::string g_keys;
// The display shows what the d/c key made of the number: a fraction it recognised (a whole one shows
// as a plain number, "9." for 9.00000000000915 read as 9 0/99999), an approximation by design.
bool g_converterShown = false;

void Fail(int line, const orv::CalcEngine& engine) {
    std::fprintf(stderr, "calc_keys: check at line %d failed after: %s\nDisplayBox \"%s\" ExpoBox \"%s\" Entry \"%s\"\n",
                 line, g_keys.c_str(), engine.Display().DisplayBox.c_str(), engine.Display().ExpoBox.c_str(),
                 engine.Vars().Entry.c_str());
    std::abort();
}

#define Check(ok) \
    if (!(ok)) Fail(__LINE__, engine)

void CheckState(const orv::CalcEngine& engine) {
    const orv::CalcVariables& v = engine.Vars();
    const orv::CalcDisplay& d = engine.Display();
    Check(std::isfinite(v.X) && std::isfinite(v.M));
    for (const orv::MemRegister& r : v.MemoryRegisters) Check(std::isfinite(r.Value));
    for (double x : v.StatData) Check(std::isfinite(x));
    for (double x : v.OperandList) Check(std::isfinite(x));
    for (const auto& o : {v.SecondValue, v.PolarR, v.RectX, v.Result, v.KValue})
        if (o) {
            Check(std::isfinite(*o));
        }

    // Between keys the entry is a typed number the display can hold: 15 digits at most, an exponent
    // of two digits. (An operator that fails leaves its operand there until AC.)
    if (!v.ErrorLocked) {
        const std::string& e = v.Entry;
        const auto mark = e.find_first_of("Ee");
        Check(DigitCount(e.substr(0, mark)) <= 15);
        if (mark != std::string::npos) {
            Check(e.size() - mark == 4 && DigitCount(e.substr(mark)) == 2);
        }
    }
    Check(DigitCount(v.FractionText) <= 15);

    Check(!(engine.ClockShown && v.ErrorLocked));  // the clock never takes the place of an error
    if (engine.ClockShown) return;  // the clock's own texts
    const std::string_view box = Trim(d.DisplayBox);
    if (box.size() >= 2 && box.front() == '*' && box.back() == '*') {
        Check(d.ExpoBox.empty());
        return;  // an error message
    }
    // 15 digits at most, in a number, a fraction or degrees-minutes-seconds; no infinity or NaN.
    Check(DigitCount(box) <= 15 && box.size() <= 22);
    for (const char* bad : {"inf", "Inf", "nan", "NaN"}) Check(box.find(bad) == std::string_view::npos);
    Check(d.ExpoBox.empty() || (d.ExpoBox.size() == 3 && (d.ExpoBox[0] == ' ' || d.ExpoBox[0] == '-') &&
                                DigitCount(d.ExpoBox) == 2));
    if (orv::IsNumberText(box)) {
        const orv::LeadingNumberRead read = orv::ReadLeadingNumber(box);
        Check(!read.overflow && std::isfinite(read.value));
    }
}

// The value of a display that shows a plain number: the mantissa times ten to the exponent box.
// Nothing for the clock, an error, a fraction ("3/4.", "1 1/2.") or degrees-minutes-seconds.
std::optional<double> ShownValue(const orv::CalcEngine& engine) {
    if (engine.ClockShown || engine.Vars().ErrorLocked) return std::nullopt;
    std::string mantissa(Trim(engine.Display().DisplayBox));
    if (!orv::IsNumberText(mantissa)) return std::nullopt;
    if (mantissa.find_first_not_of("-0123456789.") != std::string::npos) return std::nullopt;
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    const std::string& expo = engine.Display().ExpoBox;
    if (expo.size() == 3) mantissa += std::string("E") + (expo[0] == '-' ? "-" : "+") + expo.substr(1);
    return orv::TextValue(mantissa);
}

// Whether the display's number stands for the value v: it is v as typed, or v's text under the
// display's own rule (ShowValue): the FIX or SCI pattern, else 15 digits (Check15Digits of
// FitTo15Digits of the standard text), and 0 for a value below 1E-99. So "0.33333333333333" stands for
// 1/3, "2." in FIX 0 for 1.5, "1500.[-03]" for 1.5; "2000." does not stand for 2E+35.
bool StandsFor(const orv::CalcEngine& engine, double shown, double v) {
    if (shown == v) return true;
    const double w = orv::StandardExponent(v) < -99 ? 0.0 : v;
    for (const std::string& text : {engine.DisplayText(w), orv::Check15Digits(orv::FitTo15Digits(orv::NumberText(w)))}) {
        const std::optional<double> d = orv::TextValue(text);
        if (d && *d == shown) return true;
    }
    return false;
}

// The numbers the next key may take, each against the display: a fraction being typed is evaluated
// first; else the functions take X, an operator takes the typed entry, or, with none typed, the
// number the last key left for it (LastValueText), or X.
void CheckShownNumber(orv::CalcEngine& engine) {
    if (g_converterShown) return;
    const std::optional<double> shown = ShownValue(engine);
    if (!shown) return;
    const orv::CalcVariables& v = engine.Vars();
    if (v.FractionMode) {
        const std::string improper = engine.ImproperText;  // the check leaves the engine as it was
        const std::optional<double> fraction = engine.EvaluateFraction(v.FractionText);
        engine.ImproperText = improper;
        if (fraction) {
            Check(StandsFor(engine, *shown, *fraction));
        }
        return;
    }
    Check(StandsFor(engine, *shown, v.X));
    // While an exponent is being typed the display shows it as typed, not a number it will not be
    // ("2000." while the next digit makes 2E+35).
    if (v.ExponentMode) {
        const std::string& digits = v.ExponentDigits;
        Check(digits.size() == 3 &&
              engine.Display().ExpoBox == (digits[0] == '-' ? "-" : " ") + digits.substr(1));
    }
    const std::string& operand = !v.Entry.empty() ? v.Entry : v.LastValueText;
    if (!operand.empty()) {
        const std::optional<double> value = orv::TextValue(operand);
        Check(value && StandsFor(engine, *shown, *value));
    }
}

// The last key was an engineering shift: a key that shows the number it takes in another form. (d/c
// shows a fraction it recognised, an approximation by design: "1." for 0.999999999988026, whose
// decimals it reads as 99999 repeating.)
bool g_showsTakenNumber = false;

// After a shift, a number shown (no fraction being typed) is the number taken, X.
void CheckTakenNumberShown(const orv::CalcEngine& engine) {
    if (!g_showsTakenNumber || engine.Vars().FractionMode) return;
    const std::optional<double> shown = ShownValue(engine);
    if (!shown) return;
    const double x = engine.Vars().X;
    Check(StandsFor(engine, *shown, x) || std::fabs(*shown - x) <= 1e-11 * std::max(1.0, std::fabs(x)));
}

// The last key set a stored value directly, as a data file may: any finite number.
bool g_storedAsFromFile = false;

// What M, the registers and the data held before the key.
struct Stored {
    double m = 0.0;
    std::array<double, 100> registers{};
    std::size_t dataCount = 0;
};

Stored StoredNow(const orv::CalcVariables& v) {
    Stored s{v.M, {}, v.StatData.size()};
    for (std::size_t i = 0; i < s.registers.size(); ++i) s.registers[i] = v.MemoryRegisters[i].Value;
    return s;
}

// Beyond ±9.99999999999999E+99 (in the display mode) a key that takes the number shows the error
// Infinity, as "=" does: once no exponent is being typed, a number shown is one the display can show
// ("10 EXP 99 Min" once left 10. with 99), and a key puts no such number into M, the data, or a
// register by Kin or X>K (M+ and M- store a sum, which a register may hold as a data file may).
void CheckDisplayRange(const orv::CalcEngine& engine, const Stored& before) {
    const orv::CalcVariables& v = engine.Vars();
    if (!v.ExponentMode && ShownValue(engine)) {
        Check(!engine.BeyondDisplayRange(v.X));
    }
    if (g_storedAsFromFile) return;
    if (v.M != before.m) {
        Check(!engine.BeyondDisplayRange(v.M));
    }
    for (std::size_t i = before.dataCount; i < v.StatData.size(); ++i) {
        Check(!engine.BeyondDisplayRange(v.StatData[i]));
    }
    if (v.MemDialogMode != 0 && v.MemDialogMode != 2) return;
    for (std::size_t i = 0; i < before.registers.size(); ++i)
        if (v.MemoryRegisters[i].Value != before.registers[i]) {
            Check(!engine.BeyondDisplayRange(v.MemoryRegisters[i].Value));
        }
}

// Keywords the window's keys send to the engine.
const char* const kKeywords[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "dot", "+", "-", "*", "/", "=", "xy", "root", "C", "AC",
    "pm", "exp", "PI", "ers", "sqr", "sqrt", "cubt", "cube", "log", "alog", "ln", "aln", "rcp", "fact", "sin",
    "cos", "tan", "data", "frc", "x-y", "mo", "xtract", "ko", "xk", "cnst", "sexa", "asex", "rand", "tanh",
    "sinh", "cosh", "itanh", "isinh", "icosh", "iTan", "iCos", "iSin", "sqr1", "sqr2", "dts", "dtn", "ave",
    "strd0", "strd1",
};

void PressOne(orv::CalcEngine& e, Bytes& in) {
    const std::uint8_t op = in.Next();
    constexpr std::size_t nKeywords = std::size(kKeywords);
    // Keywords by name, the other keys as "#" and their number in the switch below.
    g_keys += (op < 2 * nKeywords ? std::string(kKeywords[op < nKeywords ? op : op % 11])
                                  : "#" + std::to_string(op - 2 * nKeywords)) + " ";
    g_showsTakenNumber = op == 2 * nKeywords + 3 || op == 2 * nKeywords + 4;
    g_storedAsFromFile = op == 2 * nKeywords + 22;
    if (op < nKeywords) return e.ProcessKey(kKeywords[op]);
    // Digits and the point more often: long numbers and exponents.
    if (op < 2 * nKeywords) return e.ProcessKey(kKeywords[op % 11]);
    switch (op - 2 * nKeywords) {
        case 0:
            g_converterShown = true;
            return e.ConvertDecimalFraction();
        case 1: return e.PolarToRectKey();
        case 2: return e.RectToPolarKey();
        case 3: return e.ShiftEngLeft();
        case 4: return e.ShiftEngRight();
        case 5: return e.MemoryStore();
        case 6: return e.RegisterStore();
        case 7: return e.RegisterAdd();
        case 8: return e.MemoryMinus();
        case 9: return e.RegisterDelete();
        case 10: return e.key_Time_Click();
        case 11: return e.ShowClock("SATURDAY DEC 12, 2026", "07:05:09 PM");
        case 12: return e.DegButton_Click();
        case 13: return e.RadButton_Click();
        case 14: return e.GradButton_Click();
        case 15: return e.StdButton_Click();
        case 16: return e.FxnButton_Click();
        case 17: return e.ScnButton_Click();
        case 18: return e.PrecBox_Click(static_cast<int>(in.Next() % 16) - 1);
        case 19: {
            // The keyboard: a key code and a shift state.
            const int code = in.Next();
            (void)e.Form_KeyDown(code, in.Next() % 8);
            return;
        }
        case 20: {
            // A keypad key clicked by name, with its operator symbol and spoken word.
            const auto keys = orv::KeypadKeywordKeys();
            if (!keys.empty()) e.ClickKey(keys[in.Next() % keys.size()].control);
            return;
        }
        case 21: e.Vars().ReadOutLoud = !e.Vars().ReadOutLoud; return;
        case 22: {
            // Stored values as a data file may hold them: any finite number.
            const std::uint8_t where = in.Next();
            const double x = in.Double();
            if (!std::isfinite(x)) return;
            if (where % 3 == 0) e.Vars().M = x;
            else if (where % 3 == 1) e.Vars().MemoryRegisters[where % 100].Value = x;
            else e.Vars().StatData.push_back(x);
            return;
        }
        default: return e.ProcessKey(kKeywords[op % nKeywords]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    g_keys.clear();
    StandIn standIn(in);
    orv::CalcVariables vars;
    orv::CalcEngine engine(vars, &standIn);
    engine.SetMemoryDialog(&standIn);
    engine.SetConstantPicker(&standIn);
    engine.SetClipboard(&standIn);
    engine.OleClock = [] { return 46368.7952430556; };
    // CALC_KEYS_TRACE=1 prints every key with the display and the entry (to replay a finding).
    static const bool trace = std::getenv("CALC_KEYS_TRACE") != nullptr;
    try {
        engine.ProcessKey("AC");
        g_converterShown = false;
        for (int keys = 0; keys < 400 && !in.Empty(); ++keys) {
            const std::string before = engine.Display().DisplayBox + "|" + engine.Display().ExpoBox;
            const bool converterBefore = g_converterShown;
            const Stored storedBefore = StoredNow(vars);
            g_converterShown = false;
            PressOne(engine, in);
            // A key that leaves the display as it was leaves the converter's fraction there.
            if (converterBefore && engine.Display().DisplayBox + "|" + engine.Display().ExpoBox == before)
                g_converterShown = true;
            if (trace)
                std::fprintf(stderr, "%-50s | %s [%s] Entry \"%s\" LastEntry \"%s\" LastValueText \"%s\"\n",
                             g_keys.c_str(), engine.Display().DisplayBox.c_str(), engine.Display().ExpoBox.c_str(),
                             vars.Entry.c_str(), vars.LastEntry.c_str(), vars.LastValueText.c_str());
            CheckState(engine);
            CheckShownNumber(engine);
            CheckTakenNumberShown(engine);
            CheckDisplayRange(engine, storedBefore);
        }
    } catch (...) {
        std::abort();  // no key may throw
    }
    return 0;
}
