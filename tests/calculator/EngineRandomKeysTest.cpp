// Long random key sequences over every key of the calculator, with dialogs that answer at random:
// whatever the order, nothing crashes and no value that is stored or shown stops being a number.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calculator/CalcEngine.h"

namespace orv {
namespace {

// Plays all three dialog roles, answering from the generator the test draws keys from, so one seed
// fixes both the keys and every answer.
class RandomDialogs : public CalcMemoryDialog, public CalcConstantPicker, public CalcClipboard {
public:
    explicit RandomDialogs(std::mt19937& rng) : rng_(rng) {}
    // In mode 5 the dialog empties one of registers 0 to 99 instead of answering; any other mode
    // gets a choice from -1 to 99, a description of "load" or empty, and one of the constant
    // strings.
    void Show(CalcVariables& vars) override {
        if (vars.MemDialogMode == 5) {
            vars.MemoryRegisters[Pick(100)] = MemRegister{};
            return;
        }
        vars.MemChoice = static_cast<int>(Pick(101)) - 1;
        vars.MemChoiceDesc = Pick(2) ? "load" : "";
        vars.ConstantValue = kConstants[Pick(std::size(kConstants))];
    }
    // Answers a paste with a first flag true about one time in five, a second always true, and one
    // of the constant strings as text.
    Read ReadText() override { return {Pick(5) == 0, true, kConstants[Pick(std::size(kConstants))]}; }
    void ShowNothingToPaste() override {}

private:
    // Holds an empty string, non-numeric text, padded digits and an exponent beyond the range of a
    // double, so stored and pasted text must never leave a non-finite value.
    static constexpr const char* kConstants[] = {"", "6.6743E-11", "1E400", "-1E99", "abc", "  12", "9.99E99"};
    // Uniform over 0 to n-1; every caller passes n of at least 2.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::mt19937& rng_;
};

// The exact "*Infinity*" box is accepted first because it contains "Inf" and would otherwise fail
// the substring scan below.
bool ShowsNoNumberFault(const std::string& box) {
    if (box == "*Infinity*") return true;
    for (const char* bad : {"nan", "NaN", "inf", "Inf"})
        if (box.find(bad) != std::string::npos) return false;
    return true;
}

TEST(CalcRandomKeys, EveryOrderKeepsTheStateFinite) {
    static const char* const kKeys[] = {
        "0", "1", "2", "3", "5", "7", "9", "dot", "+", "-", "*", "/", "=", "xy", "root", "C", "AC", "pm", "exp",
        "PI", "ers", "sqr", "sqrt", "cubt", "cube", "log", "alog", "ln", "aln", "rcp", "fact", "sin", "cos",
        "tan", "data", "frc", "x-y", "mo", "xtract", "ko", "xk", "cnst", "sexa", "asex", "rand", "tanh", "sinh",
        "cosh", "itanh", "isinh", "icosh", "iTan", "iCos", "iSin", "sqr1", "sqr2", "dts", "dtn", "ave", "strd0",
        "strd1", "[d/c]", "[P>R]", "[R>P]", "[EngL]", "[EngR]", "[Min]", "[Kin]", "[M+]", "[M-]", "[KAC]",
        "[RAD]", "[DEG]", "[GRAD]", "[FIX]", "[SCI]", "[NORM]", "[P3]", "[P14]",
    };
    // With a fixed seed, each run repeats the same keys and answers, so the key list a failing
    // assertion prints replays the failure.
    std::mt19937 rng(20261213);
    RandomDialogs dialogs(rng);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
    for (int run = 0; run < 1500; ++run) {
        CalcVariables vars;
        CalcEngine engine(vars);
        engine.SetMemoryDialog(&dialogs);
        engine.SetConstantPicker(&dialogs);
        engine.SetClipboard(&dialogs);
        // A constant clock keeps any time-dependent result the same from run to run.
        engine.OleClock = [] { return 46368.7952430556; };
        engine.ProcessKey("AC");
        std::string keys;
        for (int k = 0; k < 60; ++k) {
            const std::string key = kKeys[pick(rng)];
            keys += key + " ";
            // Bracketed words are window buttons that call engine methods directly, as RunWord in
            // KeySequence.cpp maps them; every other key goes to ProcessKey as its code.
            if (key == "[d/c]") engine.ConvertDecimalFraction();
            else if (key == "[P>R]") engine.PolarToRectKey();
            else if (key == "[R>P]") engine.RectToPolarKey();
            else if (key == "[EngL]") engine.ShiftEngLeft();
            else if (key == "[EngR]") engine.ShiftEngRight();
            else if (key == "[Min]") engine.MemoryStore();
            else if (key == "[Kin]") engine.RegisterStore();
            else if (key == "[M+]") engine.RegisterAdd();
            else if (key == "[M-]") engine.MemoryMinus();
            else if (key == "[KAC]") engine.RegisterDelete();
            else if (key == "[RAD]") engine.RadButton_Click();
            else if (key == "[DEG]") engine.DegButton_Click();
            else if (key == "[GRAD]") engine.GradButton_Click();
            else if (key == "[FIX]") engine.FxnButton_Click();
            else if (key == "[SCI]") engine.ScnButton_Click();
            else if (key == "[NORM]") engine.StdButton_Click();
            else if (key == "[P3]") engine.PrecBox_Click(3);
            else if (key == "[P14]") engine.PrecBox_Click(14);
            else engine.ProcessKey(key);
            // Checked after every key rather than once at the end, so the printed keys stop at the
            // first key that breaks the state.
            ASSERT_TRUE(std::isfinite(vars.X)) << keys;
            ASSERT_TRUE(std::isfinite(vars.M)) << keys;
            ASSERT_TRUE(ShowsNoNumberFault(engine.Display().DisplayBox)) << keys << " shows "
                                                                         << engine.Display().DisplayBox;
            for (const MemRegister& reg : vars.MemoryRegisters) ASSERT_TRUE(std::isfinite(reg.Value)) << keys;
            for (double v : vars.StatData) ASSERT_TRUE(std::isfinite(v)) << keys;
            if (vars.SecondValue) {
                ASSERT_TRUE(std::isfinite(*vars.SecondValue)) << keys;
            }
        }
    }
}

}  // namespace
}  // namespace orv
