/*
 * Turns a space-separated key sequence into engine calls, one word at a time: a word of digits and
 * dots is typed key by key, a bracketed word calls an engine method directly, and any other word
 * is passed to ProcessKey after an alias lookup. Shown renders the display as one string that the
 * tests compare; TraceKeys collects it after each word. CheckTable runs each golden row on its own
 * fresh engine, started with AC.
 */
#include "KeySequence.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

namespace orv::test {

namespace {

// Built once on first use; the transparent comparator lets lookups by any string-like key skip
// building a std::string.
const std::map<std::string, std::string, std::less<>>& Aliases() {
    static const std::map<std::string, std::string, std::less<>> aliases = {
        {"x^y", "xy"}, {"Root", "root"}, {"+/-", "pm"}, {"EXP", "exp"}, {"Back", "ers"},
        {".", "dot"}, {"sqrt", "sqrt"}, {"1/x", "rcp"}, {"x!", "fact"}, {"x^2", "sqr"},
        {"x^3", "cube"}, {"cbrt", "cubt"}, {"x", "*"}, {"\xC3\x97", "*"}, {"\xC3\xB7", "/"},
        {"ab/c", "frc"}, {"X>Y", "x-y"}, {"MR", "mo"}, {"Kout", "ko"}, {"X>K", "xk"}, {"Cnst", "cnst"},
        {"Sexa", "sexa"}, {"Asex", "asex"}, {"Rnd#", "rand"}, {"Data", "data"}, {"Cnt", "dtn"},
        {"Sx", "dts"}, {"Sx1", "sqr1"}, {"Sx2", "sqr2"}, {"Mean", "ave"}, {"Sdx", "strd0"},
        {"Sdxn", "strd1"}, {"Paste", "xtract"},
    };
    return aliases;
}

// A lone "." is not a number, so it reaches the alias table and becomes "dot"; "0.000" becomes the
// keys 0, dot, 0, 0, 0.
bool IsTypedNumber(std::string_view word) {
    if (word.empty() || word == ".") return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

void RunWord(CalcEngine& engine, const std::string& word) {
    if (IsTypedNumber(word)) {
        for (char c : word) engine.ProcessKey(c == '.' ? std::string("dot") : std::string(1, c));
        return;
    }
    if (word == "[DEG]") return engine.DegButton_Click();
    if (word == "[RAD]") return engine.RadButton_Click();
    if (word == "[GRAD]") return engine.GradButton_Click();
    if (word == "[NORM]") return engine.StdButton_Click();
    if (word == "[FIX]") return engine.FxnButton_Click();
    if (word == "[SCI]") return engine.ScnButton_Click();
    // Keys the window sends to the engine directly, not as keywords.
    if (word == "[d/c]") return engine.ConvertDecimalFraction();
    // These "[P" buttons must be matched before the precision test below, which would otherwise
    // read "[P>R]" as a precision and hand ">R" to stoi.
    if (word == "[P>R]") return engine.PolarToRectKey();
    if (word == "[R>P]") return engine.RectToPolarKey();
    if (word == "[EngL]") return engine.ShiftEngLeft();
    if (word == "[EngR]") return engine.ShiftEngRight();
    if (word == "[Min]") return engine.MemoryStore();
    if (word == "[Kin]") return engine.RegisterStore();
    if (word == "[M+]") return engine.RegisterAdd();
    if (word == "[M-]") return engine.MemoryMinus();
    if (word == "[KAC]") return engine.RegisterDelete();
    if (word == "[Time]") return engine.key_Time_Click();
    if (word == "[Tick]") return engine.ShowClock(kTickDate, kTickTime);
    // The digits between "[P" and "]" are the precision: "[P14]" gives substr(2, 2), which is 14.
    if (word.size() >= 4 && word.rfind("[P", 0) == 0 && word.back() == ']')
        return engine.PrecBox_Click(std::stoi(word.substr(2, word.size() - 3)));
    const auto alias = Aliases().find(word);
    // Words with no alias, such as "AC", "+" or "=", already are key codes.
    engine.ProcessKey(alias != Aliases().end() ? alias->second : word);
}

}  // namespace

void RunKeys(CalcEngine& engine, std::string_view keys) {
    std::istringstream words{std::string(keys)};
    std::string word;
    while (words >> word) RunWord(engine, word);
}

std::string TraceKeys(CalcEngine& engine, std::string_view keys) {
    std::istringstream words{std::string(keys)};
    std::string word;
    std::string trace;
    while (words >> word) {
        RunWord(engine, word);
        trace += (trace.empty() ? "" : " | ") + Shown(engine);
    }
    return trace;
}

std::string Shown(const CalcEngine& engine) {
    const CalcDisplay& d = engine.Display();
    std::string text = d.DisplayBox;
    // An empty or single-space ExpoBox means no exponent; "2." with " 03" becomes "2.[ 03]".
    if (!d.ExpoBox.empty() && d.ExpoBox != " ") text += "[" + d.ExpoBox + "]";
    if (d.CCalc_Indicator == "K") text += " K";
    return text;
}

void CheckTable(std::span<const Golden> table) {
    for (const Golden& row : table) {
        CalcVariables vars;
        CalcEngine engine(vars);
        engine.ProcessKey("AC");
        RunKeys(engine, row.keys);
        EXPECT_EQ(Shown(engine), row.shown) << "keys: " << row.keys;
    }
}

}  // namespace orv::test
