// The number a key takes is the number the display shows: a register dialog closed without a choice
// leaves the entry going on, Back through a signed fraction leaves the signed number, and the clock
// gives the display back as it was (the entry as typed) and never covers an error. The clock is the
// key sequence's fixed one ([Tick], KeySequence.h). Expected values are worked out by hand.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KeySequence.h"

namespace orv {
namespace {

// The register dialog: answers with `choice` (-1: closed without a choice) and records the mode it
// was opened in and the value it was shown (it previews the operation on X).
class RegisterDialog : public CalcMemoryDialog {
public:
    void Show(CalcVariables& vars) override {
        modes.push_back(vars.MemDialogMode);
        shownX.push_back(vars.X);
        vars.MemChoice = choice;
    }
    int choice = -1;
    std::vector<int> modes;
    std::vector<double> shownX;
};

class CalcShownNumber : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetMemoryDialog(&dialog);
        engine.ProcessKey("AC");
    }
    // From AC in normal display mode (AC keeps the display mode; the mode button also ends a clock
    // that a row left running, which AC alone would only stop).
    std::string Run(std::string_view keys) {
        engine.StdButton_Click();
        engine.ProcessKey("AC");
        test::RunKeys(engine, keys);
        return test::Shown(engine);
    }

    CalcVariables vars;
    CalcEngine engine{vars};
    RegisterDialog dialog;
};

struct Row {
    const char* keys;
    const char* shown;
};

// Each register key that takes the shown number, on a plain, an exponent and a fraction entry.
const char* const kRegisterKeys[] = {"X>K", "[Kin]", "[M+]", "[M-]"};

struct Entry {
    const char* typed;     // the entry when the key is pressed
    double value;          // its number
    const char* next;      // a digit typed after the key
    const char* goesOn;    // the display when the entry goes on with that digit
    const char* thenTwice; // "x 2 =" after it: the entry went on (before the fix, the digit alone)
};
const Entry kEntries[] = {
    {"5", 5.0, "3", "53.", "106."},
    {"2 EXP 3", 2000.0, "5", "2.[ 35]", "4.[ 35]"},
    {"3 ab/c 4", 0.75, "5", "3/45.", "0.13333333333333"},  // 3/45 × 2 = 2/15, in 15 digits
    {"5 ab/c +/- Back", -5.0, "3", "-53.", "-106."},
};

TEST_F(CalcShownNumber, CancelledRegisterDialogLetsTheEntryGoOn) {
    for (int i = 0; i < 100; ++i) vars.MemoryRegisters[static_cast<std::size_t>(i)] = {i + 0.5, "r"};
    const auto registers = vars.MemoryRegisters;
    dialog.choice = -1;
    for (const char* key : kRegisterKeys) {
        for (const Entry& e : kEntries) {
            const std::string keys = std::string(e.typed) + " " + key;
            dialog.shownX.clear();
            Run(keys);
            ASSERT_EQ(dialog.shownX.size(), 1u) << keys;
            EXPECT_EQ(dialog.shownX[0], e.value) << keys << ": the dialog shows the number taken";
            EXPECT_EQ(Run(keys + " " + e.next), e.goesOn) << keys;
            EXPECT_EQ(Run(keys + " " + e.next + " x 2 ="), e.thenTwice) << keys;
            for (std::size_t r = 0; r < 100; ++r) EXPECT_EQ(vars.MemoryRegisters[r].Value, registers[r].Value) << keys;
        }
    }
}

// With a register chosen, the key ends the entry: the next digit starts a new number.
TEST_F(CalcShownNumber, ChosenRegisterEndsTheEntry) {
    dialog.choice = 7;
    for (const char* key : kRegisterKeys) {
        for (const Entry& e : kEntries) {
            vars.MemoryRegisters[7] = {1.0, "r"};
            const std::string keys = std::string(e.typed) + " " + key;
            EXPECT_EQ(Run(keys + " " + e.next), std::string(e.next) + ".") << keys;
        }
    }
    vars.MemoryRegisters[7] = {1.0, "r"};
    Run("2 EXP 3 [M+]");
    EXPECT_EQ(vars.MemoryRegisters[7].Value, 2001.0);
    Run("5 ab/c +/- Back [M-]");
    EXPECT_EQ(vars.MemoryRegisters[7].Value, 2006.0);
    Run("3 ab/c 4 [Kin]");
    EXPECT_EQ(vars.MemoryRegisters[7].Value, 0.75);
    EXPECT_EQ(Run("5 ab/c +/- Back X>K"), "0.75");
    EXPECT_EQ(vars.MemoryRegisters[7].Value, -5.0);
}

// After "5 ab/c +/- Back" the display shows -5, and every key takes -5 (before: 5, the number typed
// before the sign changed).
TEST_F(CalcShownNumber, BackThroughASignedFractionLeavesTheSignedNumber) {
    static const Row rows[] = {
        {"5 ab/c +/- Back", "-5."},
        {"5 ab/c +/- Back sqrt", "*Undefined*"},
        {"5 ab/c +/- Back [Min] MR", "-5."},
        {"5 ab/c 4 +/- Back Back 1/x", "-0.2"},
        {"5 ab/c 4 +/- Back Back", "-5."},
        {"5 ab/c +/- Back x^3", "-125."},
        {"5 ab/c +/- Back + 1 =", "-4."},
        {"5 ab/c +/- Back X>Y X>Y", "-5."},           // Y holds the -5 the first X>Y took
        {"5 ab/c +/- Back Data Mean", "-5."},
        {"5 ab/c +/- Back Sexa 30 Sexa", "-5.5"},     // -5° 30'
        {"5 ab/c +/- Back [EngR]", "-5.[ 00]"},
        {"5 ab/c +/- Back [EngR] [EngR]", "-5000.[-03]"},
        {"5 ab/c +/- Back [EngL] [EngL]", "-0.005[ 03]"},
        {"5 ab/c +/- Back [d/c]", "-5."},
        {"5 ab/c +/- Back [P>R] 0 =", "-5."},         // -5 at 0°: x = -5
        {"5 ab/c +/- Back 7", "-57."},                // the entry goes on with its sign
        {"5 ab/c +/- Back EXP 2 =", "-500."},
        {"12 ab/c 3 +/- Back Back Back", "-1."},
        {"12 ab/c 3 +/- Back Back Back sqrt", "*Undefined*"},
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;

    Run("5 ab/c +/- Back [Min]");
    EXPECT_EQ(vars.M, -5.0);
    EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
    dialog.choice = 2;
    Run("5 ab/c +/- Back [Kin]");
    EXPECT_EQ(vars.MemoryRegisters[2].Value, -5.0);
}

// After a conversion completed by "=", the operator that follows takes the result shown, not a number
// an earlier key had left for an operator (before: "+ 1 =" gave 1, the 0 of C or Min plus 1).
TEST_F(CalcShownNumber, ConversionResultIsTheNextOperand) {
    dialog.choice = 0;
    static const Row rows[] = {
        {"3 [P>R] 0 C = + 1 =", "4."},        // 3 cos 0° = 3
        {"3 [P>R] 0 [Min] = + 1 =", "4."},
        {"3 [P>R] 60 [M+] = + 1 =", "2.5"},   // 3 cos 60° = 1.5
        {"3 [R>P] 4 C = x 2 =", "6."},         // r of (3, 0)
        {"3 [R>P] 4 [Min] = x 2 =", "10."},    // r of (3, 4) = 5
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
}

// A clock stop during an entry shows the entry as typed, and the entry goes on; a display-mode change
// shows a fraction being typed as it is, and ends an exponent entry, showing its number. A key that
// then takes the number takes what is shown.
TEST_F(CalcShownNumber, ClockStopAndModeChangeShowTheEntryAsTyped) {
    static const Row rows[] = {
        {"10 ab/c 8 [Time] [Tick]", "07:05:09 PM"},
        {"10 ab/c 8 [Time] [Tick] [Time]", "10/8."},
        {"10 ab/c 8 [Time] [Tick] [Time] 5", "10/85."},
        {"10 ab/c 8 [Time] [Tick] [R>P]", "10/8."},   // before: "10." with 1.25 taken
        {"10 ab/c 8 [Time] [Tick] [R>P] 0 =", "1.25"},
        {"10 ab/c 8 [Time] [Tick] + + 2 =", "3.25"},  // the first + only stops the clock
        {"10 ab/c 8 [Time] [Tick] [NORM] [Tick]", "10/8."},  // the mode change ended the clock
        {"2 EXP 3 [Time] [Tick] [Time]", "2.[ 03]"},
        {"2 EXP 3 [Time] [Tick] [Time] 5", "2.[ 35]"},
        {"2 EXP 3 [Time] [Tick] 5", "2.[ 03]"},       // a key only stops the clock
        // A new display mode shows the exponent entry's number and ends the entry (before: the entry
        // went on behind "2000.", and 5 made 2E+35).
        {"2 EXP 3 [Time] [Tick] [FIX] [Tick]", "2000."},
        {"2 EXP 3 [FIX]", "2000."},
        {"2 EXP 3 [FIX] 5", "5."},
        {"2 EXP 3 [FIX] [P2] =", "2000.00"},
        {"2 EXP 3 [SCI] [P3] + 1 =", "2.001[ 03]"},
        {"2 EXP 3 +/- [SCI] [P1] 5 =", "5.0[ 00]"},
        {"3 ab/c 4 [FIX] 5", "3/45."},
        {"12 [Time] [Tick] [Time]", "12."},
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
    Run("10 ab/c 8 [Time] [Tick] [NORM]");
    EXPECT_FALSE(engine.ClockShown);
    EXPECT_EQ(engine.Display().DateBox, "");
}

// A plain number being typed is given back as typed by a clock stop and by a display-mode change, and
// goes on: the next digit is appended to what the display shows (before: "0.000", Time, Time showed
// "0." and the next 5 made 0.0005; "1.50 FIX" showed "2." and the next 3 made 1.503).
TEST_F(CalcShownNumber, ClockStopAndModeChangeGiveBackANumberBeingTyped) {
    static const Row rows[] = {
        {"0.000 [Time] [Tick] [Time]", "0.000"},
        {"0.000 [Time] [Tick] [Time] 5", "0.0005"},
        {"1.50 [Time] [Tick] [Time]", "1.50"},
        {"1.50 [Time] [Tick] [Time] 3", "1.503"},
        {"5 +/- [Time] [Tick] [Time] 3", "-53."},
        {"1.50 [FIX]", "1.50"},
        {"1.50 [FIX] 3", "1.503"},
        {"1.50 [FIX] 3 =", "2."},
        {"1.5 [FIX] [P2] 3 =", "1.53"},
        {"0.000 [SCI] [P2]", "0.000"},
        {"1.5 [SCI] [P2] x 2 =", "3.00[ 00]"},
        {"1.5 [FIX] [P2] [NORM] 3", "1.53"},
        // A number no longer being typed is shown in the new mode at once.
        {"1.5 + 1 = [FIX] [P2]", "2.50"},
        {"1.5 [Min] [FIX] [P2]", "1.50"},
        {"1.5 [Min] [FIX] 3", "3."},
        {"[DEG] 5 [P>R] 30 [FIX] [P3] =", "4.330"},
        {"[DEG] 5 [P>R] 30 [Time] [Tick] [Time] =", "4.33012701892219"},
    };
    for (const Row& row : rows) EXPECT_EQ(Run(row.keys), row.shown) << row.keys;
}

// Every key stops the clock first, M+, M- and KAC included; then it acts.
TEST_F(CalcShownNumber, RegisterKeysStopTheClockFirst) {
    dialog.choice = 4;
    vars.MemoryRegisters[4].Value = 100.0;
    EXPECT_EQ(Run("12 [Time] [Tick] [M+] [Tick]"), "12.");
    EXPECT_FALSE(engine.ClockShown);
    EXPECT_EQ(vars.MemoryRegisters[4].Value, 112.0);
    EXPECT_EQ(Run("12 [Time] [Tick] [M-] [Tick]"), "12.");
    EXPECT_EQ(vars.MemoryRegisters[4].Value, 100.0);
    EXPECT_EQ(Run("3 ab/c 4 [Time] [Tick] [M+] [Tick]"), "3/4.");
    EXPECT_EQ(vars.MemoryRegisters[4].Value, 100.75);
    EXPECT_EQ(Run("12 [Time] [Tick] [KAC] [Tick]"), "12.");
    EXPECT_EQ(dialog.modes.back(), 5);
}

// "92 ab/c", Time, M+: the fraction 92/ cannot be evaluated. The error shows and stays, with the
// clock off, until AC (before: the clock wrote over it at once and the next key showed "92.").
TEST_F(CalcShownNumber, ClockNeverWritesOverAnError) {
    dialog.choice = 0;
    vars.MemoryRegisters[0].Value = 3.0;
    for (const char* key : {"[M+]", "[M-]", "[Min]", "[Kin]"}) {
        dialog.modes.clear();
        const std::string keys = std::string("92 ab/c [Time] [Tick] ") + key;
        if (std::string(key) == "[Kin]") {
            // Kin with the clock shown only stops it; the next Kin takes the fraction.
            EXPECT_EQ(Run(keys), "92/.") << keys;
            test::RunKeys(engine, "[Kin]");
        } else {
            Run(keys);
        }
        EXPECT_EQ(test::Shown(engine), "*Divide by Zero*") << keys;
        EXPECT_FALSE(engine.ClockShown) << keys;
        test::RunKeys(engine, "[Tick] 5 [Time] [Tick] +");
        EXPECT_EQ(test::Shown(engine), "*Divide by Zero*") << keys;
        EXPECT_TRUE(dialog.modes.empty()) << keys;
        EXPECT_EQ(vars.MemoryRegisters[0].Value, 3.0) << keys;
        test::RunKeys(engine, "AC 1 + 1 =");
        EXPECT_EQ(test::Shown(engine), "2.") << keys;
    }
    EXPECT_EQ(Run("1 / 0 = [Time] [Tick]"), "*Divide by Zero*");
}

}  // namespace
// An error shows no number: the number behind it (the 9 of "9 EXP 99 × 9 =", the 0 of "5 ÷ 0 =", the 90 of
// "90 tan" in degrees) is not the number shown, so Copy has none to take. After AC the shown number is back.
TEST_F(CalcShownNumber, AnErrorShowsNoNumber) {
    for (const test::Golden& row : test::kEveryKindOfError) {
        ASSERT_EQ(Run(row.keys), row.shown);
        EXPECT_EQ(engine.ShownValue(), std::nullopt) << row.keys;
        test::RunKeys(engine, "AC 7");
        EXPECT_EQ(engine.ShownValue(), 7.0) << row.keys;
    }
    EXPECT_EQ(Run("5 \xC3\xB7 0 ="), "*Divide by Zero*");
    EXPECT_EQ(engine.ShownValue(), std::nullopt);
    EXPECT_EQ(Run("90 tan"), "*Out of Range*");
    EXPECT_EQ(engine.ShownValue(), std::nullopt);
}

}  // namespace orv
