// The entry state across keys: every key that takes the shown number ends the entry (exponent entry
// included), the keys that put a number of their own on the display end a fraction entry too, and no
// key sequence throws or builds a number text beyond the range. Expected values are worked out by
// hand (noted where not obvious).

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "KeySequence.h"

namespace orv {
namespace {

// Every dialog answers at once: register 0 is chosen, the constant is 2, the clipboard holds a text.
class Answering : public CalcMemoryDialog, public CalcConstantPicker, public CalcClipboard {
public:
    void Show(CalcVariables& vars) override {
        vars.MemChoice = choice;
        vars.ConstantValue = constant;
    }
    Read ReadText() override { return {false, !clip.empty(), clip}; }
    void ShowNothingToPaste() override { ++refusals; }
    int choice = 0;
    std::string constant = "2";
    std::string clip = "7";
    int refusals = 0;
};

class CalcEntryState : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetMemoryDialog(&dialogs);
        engine.SetConstantPicker(&dialogs);
        engine.SetClipboard(&dialogs);
        engine.ProcessKey("AC");
    }
    std::string Run(std::string_view keys) {
        engine.ProcessKey("AC");
        test::RunKeys(engine, keys);
        return test::Shown(engine);
    }

    CalcVariables vars;
    CalcEngine engine{vars};
    Answering dialogs;
};

struct Row {
    const char* keys;
    const char* shown;
};

// The digits after a key that took the number start a new number; before the fix they went on
// the exponent ("2.[ 35]") or into a finished number.
TEST_F(CalcEntryState, EveryKeyThatTakesTheNumberEndsTheEntry) {
    static const Row rows[] = {
        {"2 EXP 3 [Min] 5", "5."},
        {"2 EXP 3 [M+] 5", "5."},
        {"2 EXP 3 [M-] 5", "5."},
        {"2 EXP 3 [Kin] 5", "5."},
        {"2 EXP 3 X>K 5", "5."},
        {"2 EXP 3 [d/c] 5", "5."},
        {"2 EXP 3 [EngL] 5", "5."},
        {"1.5 [EngR] [EngR] 7", "7."},
        {"2 EXP 3 X>Y 5", "5."},
        {"2 EXP 3 Data 5", "5."},
        {"2 EXP 3 Asex 5", "5."},
        {"2 EXP 3 sqrt 5", "5."},
        {"2 EXP 3 + 5", "5."},
        {"5 [Kin] 8", "8."},
        {"0.75 [d/c] 5", "5."},
        // P>R and R>P take 2000 as their first operand (2000 cos 30° = 1000√3; √(2000² + 4²)).
        {"2 EXP 3 [P>R] 30 =", "1732.05080756888"},
        {"2000 [P>R] 30 =", "1732.05080756888"},
        {"2 EXP 3 [P>R] 30 = X>Y", "1000."},
        {"2 EXP 3 [R>P] 4 =", "2000.003999996"},
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
}

// The number a key took stays the operand of an operator that follows.
TEST_F(CalcEntryState, TheTakenNumberStaysTheNextOperand) {
    static const Row rows[] = {
        {"2 EXP 3 [Min] + 1 =", "2001."},
        {"2 EXP 3 [M+] + 1 =", "2001."},
        {"2 EXP 3 [Kin] x 2 =", "4000."},
        {"2 EXP 3 [d/c] + 1 =", "2001."},
        {"1500 [EngR] + 1 =", "1501."},
        {"10 - 0.75 [d/c] =", "9.25"},
        {"3 ab/c 4 [Kin] + 1 =", "1.75"},
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
    dialogs.choice = -1;  // a dialog closed without a choice changes nothing: the entry goes on
    EXPECT_EQ(Run("2 EXP 3 [M+] 5"), "2.[ 35]");
    EXPECT_EQ(Run("2 EXP 3 X>K + 1 ="), "2001.");
}

TEST_F(CalcEntryState, MinStoresTheExponentEntry) {
    EXPECT_EQ(Run("2 EXP 3 [Min] 5"), "5.");
    EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
    EXPECT_EQ(vars.M, 2000.0);
    EXPECT_EQ(Run("2 EXP 3 [M+] 5"), "5.");
    EXPECT_EQ(vars.MemoryRegisters[0].Value, 2000.0);
}

// PI, MR, Kout, Cnst and a paste replace a fraction being typed instead of landing in it (before:
// "3/43.14159265358979.", and the 1 of "+ 1 =" used as π).
TEST_F(CalcEntryState, KeysWithANumberOfTheirOwnEndAFractionEntry) {
    vars.M = 5.0;
    vars.MemoryRegisters[0].Value = 9.0;
    static const Row rows[] = {
        {"3 ab/c 4 PI", "3.14159265358979"},
        {"3 ab/c 4 PI + 1 =", "4.14159265358979"},
        {"3 ab/c 4 MR + 1 =", "6."},
        {"3 ab/c 4 Kout + 1 =", "10."},
        {"3 ab/c 4 Cnst + 1 =", "3."},
        {"3 ab/c 4 Paste + 1 =", "8."},
        {"3 ab/c 4 Rnd# + 1 =", "1.556"},  // the clock below gives 0.556
        {"2 EXP 3 MR 1", "1."},
        {"2 EXP 3 PI", "2.[ 03]"},  // PI does nothing during exponent entry
        // A statistics value ends the sign entry too: EXP finds no typed mantissa (it made "9.[ 05]").
        {"3 Data 0 +/- Sx2 EXP 5", "5."},
    };
    engine.OleClock = [] { return 46368.7952430556; };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
}

TEST_F(CalcEntryState, FractionKeyDoesNothingOnAnExponentEntry) {
    EXPECT_EQ(Run("6 EXP 8 ab/c"), "6.[ 08]");
    EXPECT_FALSE(vars.FractionMode);
    EXPECT_EQ(Run("6 EXP 8 ab/c 9"), "6.[ 89]");  // exponent entry goes on
    // Before: "6E+08/." and Back left "6E+08" outside exponent entry, so 9 5 built "6E+0895" and threw.
    EXPECT_EQ(Run("6 EXP 8 ab/c Back 9 5"), "6.[ 95]");
}

// A refused paste leaves the exponent entry running. Before, it ended exponent entry but kept
// "1E+99", so the next digit made "1E+995", whose reading threw out of the key.
TEST_F(CalcEntryState, RefusedPasteChangesNothing) {
    dialogs.clip.clear();
    EXPECT_EQ(Run("4 [Min] 1 EXP 9 9 Paste"), "1.[ 99]");
    EXPECT_EQ(dialogs.refusals, 1);
    EXPECT_EQ(Run("4 [Min] 1 EXP 9 9 Paste 5"), "1.[ 95]");
    EXPECT_EQ(Run("6 EXP Paste 8 0 0"), "6.[ 00]");
    EXPECT_EQ(Run("3 ab/c 4 Paste 5"), "3/45.");
    EXPECT_EQ(Run("1 2 Paste 3"), "123.");
}

// A typed fraction holds 15 digits, as a typed number does: the 16th is ignored.
TEST_F(CalcEntryState, FractionEntryKeepsToFifteenDigits) {
    EXPECT_EQ(Run("1234567890 ab/c 1234567"), "1234567890/12345.");
    EXPECT_EQ(Run("1234567890 ab/c 1234 ab/c 5678"), "1234567890 1234/5.");
    EXPECT_EQ(Run("123456789012345 ab/c 9"), "123456789012345/.");
}

// A number text beyond the 64-bit range is the error "Infinity", wherever it comes from; the value
// behind the display stays.
TEST_F(CalcEntryState, NumberTextBeyondTheRangeIsTheInfinityError) {
    Run("5");
    engine.ShowValue(std::nullopt, "1E+995");
    EXPECT_EQ(test::Shown(engine), "*Infinity*");
    EXPECT_EQ(vars.X, 5.0);
    Run("5");
    engine.ShowExponentEntry("1E+995", std::nullopt);
    EXPECT_EQ(test::Shown(engine), "*Infinity*");
    dialogs.constant = "1.7976931348623159E308";  // just beyond the largest 64-bit float
    EXPECT_EQ(Run("Cnst"), "*Infinity*");
    dialogs.clip = "-1E400";
    EXPECT_EQ(Run("3 ab/c 4 Paste"), "*Infinity*");
    EXPECT_EQ(Run("AC 1 + 1 ="), "2.");
}

// The largest 64-bit values (a statistics file may hold them) are beyond the display, never a throw.
TEST_F(CalcEntryState, LargestFloatInTheDataIsAnErrorNotACrash) {
    vars.StatData = {DBL_MAX, 1.0};
    EXPECT_EQ(Run("Cnt"), "2.");
    EXPECT_EQ(Run("Sx"), "*Infinity*");
    EXPECT_EQ(Run("Mean"), "*Infinity*");
    vars.StatData = {DBL_MAX};
    EXPECT_EQ(Run("Sx"), "*Infinity*");
    EXPECT_EQ(Run("Sx2"), "*Empty Data*");  // the square overflows the 64-bit range itself
    vars.M = DBL_MAX;
    EXPECT_EQ(Run("MR"), "*Infinity*");
    for (const char* mode : {"[FIX] [P2]", "[SCI] [P3]", "[NORM]"}) {
        Run(mode);
        engine.ShowResult(DBL_MAX);
        EXPECT_EQ(test::Shown(engine), "*Infinity*") << mode;
    }
}

}  // namespace
}  // namespace orv
