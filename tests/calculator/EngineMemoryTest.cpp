// The registers through a scripted register dialog, the constants picker, the paste key, the random
// key on a set clock, and the state that the statistics and conversion keys leave behind.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "KeySequence.h"

namespace orv {
namespace {

// Answers the register dialog from a queue: a register index (-1 = cancel) and a description.
class ScriptedMemoryDialog : public CalcMemoryDialog {
public:
    struct Answer {
        int choice;
        std::string description;
        std::vector<int> clear;  // registers the user ticks in the DELETE mode
    };
    void Show(CalcVariables& vars) override {
        modes.push_back(vars.MemDialogMode);
        if (answers.empty()) return;  // closed: MemChoice stays -1
        const Answer a = answers.front();
        answers.pop_front();
        vars.MemChoice = a.choice;
        vars.MemChoiceDesc = a.description;
        for (int i : a.clear) vars.MemoryRegisters[static_cast<std::size_t>(i)] = MemRegister{};
    }
    std::deque<Answer> answers;
    std::vector<int> modes;
};

class ScriptedPicker : public CalcConstantPicker {
public:
    void Show(CalcVariables& vars) override {
        ++shown;
        vars.ConstantValue = answer;
    }
    std::string answer;
    int shown = 0;
};

class ScriptedClipboard : public CalcClipboard {
public:
    Read ReadText() override { return content; }
    void ShowNothingToPaste() override { ++messages; }
    Read content;
    int messages = 0;
};

class RecordingSpeaker : public CalcSpeaker {
public:
    void Speak(const std::string& text, int) override { spoken.push_back(text); }
    std::vector<std::string> spoken;
};

class CalcMemoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetMemoryDialog(&dialog);
        engine.SetConstantPicker(&picker);
        engine.SetClipboard(&clipboard);
        engine.ProcessKey("AC");
    }
    void Keys(std::string_view keys) { test::RunKeys(engine, keys); }
    std::string Shown() const { return test::Shown(engine); }
    MemRegister& Reg(int i) { return vars.MemoryRegisters[static_cast<std::size_t>(i)]; }

    CalcVariables vars;
    RecordingSpeaker speaker;
    CalcEngine engine{vars, &speaker};
    ScriptedMemoryDialog dialog;
    ScriptedPicker picker;
    ScriptedClipboard clipboard;
};

TEST_F(CalcMemoryFixture, EachRegisterKeyOpensTheDialogInItsMode) {
    struct Row {
        const char* keys;
        int mode;
    };
    static const Row rows[] = {{"[Kin]", 0}, {"Kout", 1}, {"X>K", 2}, {"[M+]", 3}, {"[M-]", 4}, {"[KAC]", 5}};
    for (const Row& row : rows) {
        dialog.modes.clear();
        Keys(std::string("5 ") + row.keys);
        ASSERT_EQ(dialog.modes.size(), 1u) << row.keys;
        EXPECT_EQ(dialog.modes[0], row.mode) << row.keys;
        Keys("AC");
    }
}

TEST_F(CalcMemoryFixture, StoreRecallSwapAddAndSubtract) {
    dialog.answers = {{4, "Bolt load", {}}};
    Keys("3 [Kin]");
    EXPECT_EQ(Reg(4).Value, 3.0);
    EXPECT_EQ(Reg(4).Description, "Bolt load");
    EXPECT_EQ(Shown(), "3.");

    dialog.answers = {{4, "", {}}};
    Keys("AC Kout");
    EXPECT_EQ(Shown(), "3.");
    Keys("+ 1 =");  // the recalled value is an operand like a function result
    EXPECT_EQ(Shown(), "4.");

    // X>K on a register holding 7 while the display shows 3.
    Reg(9) = {7.0, "Shear"};
    dialog.answers = {{9, "typed but not stored", {}}};
    Keys("AC 3 X>K");
    EXPECT_EQ(Shown(), "7.");
    EXPECT_EQ(Reg(9).Value, 3.0);
    EXPECT_EQ(Reg(9).Description, "Shear");  // only the IN mode writes a description

    // M+ with 2 on a register holding 5; the display keeps 2 and 2 stays the next operand.
    Reg(2) = {5.0, "Sum"};
    dialog.answers = {{2, "", {}}};
    Keys("AC 2 [M+]");
    EXPECT_EQ(Reg(2).Value, 7.0);
    EXPECT_EQ(Shown(), "2.");
    Keys("x 10 =");
    EXPECT_EQ(Shown(), "20.");

    dialog.answers = {{2, "", {}}};
    Keys("AC 2.5 [M-]");
    EXPECT_EQ(Reg(2).Value, 4.5);
    EXPECT_EQ(Reg(2).Description, "Sum");

    // KAC: the dialog clears the ticked registers itself.
    dialog.answers = {{0, "", {2, 9}}};
    Keys("[KAC]");
    EXPECT_EQ(Reg(2).Value, 0.0);
    EXPECT_EQ(Reg(2).Description, "");
    EXPECT_EQ(Reg(9).Value, 0.0);
    EXPECT_EQ(Reg(4).Value, 3.0);
}

TEST_F(CalcMemoryFixture, CancelledDialogChangesNothing) {
    for (int i = 0; i < 100; ++i) Reg(i) = {static_cast<double>(i) + 0.5, "r" + std::to_string(i)};
    const auto before = vars.MemoryRegisters;
    for (const char* keys : {"[Kin]", "Kout", "X>K", "[M+]", "[M-]", "[KAC]"}) {
        dialog.answers = {{-1, "ignored", {}}};
        Keys(std::string("AC 6 ") + keys);
        EXPECT_EQ(Shown(), "6.") << keys;
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(Reg(i).Value, before[static_cast<std::size_t>(i)].Value) << keys;
            EXPECT_EQ(Reg(i).Description, before[static_cast<std::size_t>(i)].Description) << keys;
        }
        Keys("+ 1 =");  // the typed 6 is still the operand
        EXPECT_EQ(Shown(), "7.") << keys;
    }
}

TEST_F(CalcMemoryFixture, RegisterKeysTakeAFractionBeingTyped) {
    dialog.answers = {{0, "three quarters", {}}};
    Keys("3 ab/c 4 [Kin]");
    EXPECT_EQ(Reg(0).Value, 0.75);
    Reg(1) = {2.0, ""};
    dialog.answers = {{1, "", {}}};
    Keys("AC 1 ab/c 2 X>K");
    EXPECT_EQ(Reg(1).Value, 0.5);
    EXPECT_EQ(Shown(), "2.");
    dialog.answers = {{1, "", {}}};
    Keys("AC 1 ab/c 4 [M+]");
    EXPECT_EQ(Reg(1).Value, 0.75);

    // A fraction that cannot be evaluated shows its error and touches no register or memory.
    Reg(5) = {8.0, ""};
    vars.M = 4.0;
    for (const char* keys : {"[Kin]", "X>K", "[M+]", "[M-]", "[Min]"}) {
        dialog.modes.clear();
        dialog.answers = {{5, "", {}}};
        Keys(std::string("AC 3 ab/c ") + keys);
        EXPECT_EQ(Shown(), "*Divide by Zero*") << keys;
        EXPECT_TRUE(dialog.modes.empty()) << keys;
        EXPECT_EQ(Reg(5).Value, 8.0) << keys;
        EXPECT_EQ(vars.M, 4.0) << keys;
    }
}

TEST_F(CalcMemoryFixture, WhileAnErrorIsShown) {
    Reg(3) = {10.0, ""};
    vars.M = 0.0;
    Keys("7 [Min] 5 / 0 =");
    ASSERT_EQ(Shown(), "*Divide by Zero*");
    // The keys that pass through the key dispatch, and Kin, do nothing and open no dialog.
    dialog.answers = {{3, "", {}}, {3, "", {}}, {3, "", {}}};
    Keys("MR Kout X>K [Kin]");
    EXPECT_TRUE(dialog.modes.empty());
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    EXPECT_EQ(Reg(3).Value, 10.0);
    // KAC takes no number: it still opens its dialog, which clears the ticked registers.
    dialog.answers = {{-1, "", {3}}};
    Keys("[KAC]");
    EXPECT_EQ(dialog.modes, std::vector<int>{5});
    EXPECT_EQ(Reg(3).Value, 0.0);
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    Keys("AC MR");
    EXPECT_EQ(Shown(), "7.");
}

// While an error is shown no number is shown, so Min, M+ and M- store nothing, whatever the error: M
// and the registers keep their values, no register dialog opens and the error stays. They used to act
// on the number behind the error ("5 Min 2 / 0 = Min AC MR" showed 0. and put MEM out; after
// "9 EXP 99 x 9 =" M took the hidden 9). After AC they act again.
TEST_F(CalcMemoryFixture, NoMemoryKeyStoresWhileAnErrorIsShown) {
    for (const test::Golden& row : test::kEveryKindOfError) {
        for (const char* key : {"[Min]", "[M+]", "[M-]"}) {
            SCOPED_TRACE(std::string(row.keys) + " then " + key);
            Keys("AC 5 [Min] AC");
            vars.StatData.clear();
            Reg(3) = {10.0, "kept"};
            dialog.modes.clear();
            dialog.answers = {{3, "new", {}}};
            Keys(row.keys);
            ASSERT_EQ(Shown(), row.shown);
            Keys(key);
            EXPECT_EQ(Shown(), row.shown);
            EXPECT_TRUE(dialog.modes.empty());
            EXPECT_EQ(vars.M, 5.0);
            EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
            EXPECT_EQ(Reg(3).Value, 10.0);
            EXPECT_EQ(Reg(3).Description, "kept");
            Keys("AC MR");
            EXPECT_EQ(Shown(), "5.");
        }
    }
    // After AC the keys act again.
    dialog.modes.clear();
    dialog.answers = {{3, "", {}}, {3, "", {}}};
    Keys("2 \xC3\xB7 0 = AC 7 [Min] AC MR");
    EXPECT_EQ(Shown(), "7.");
    EXPECT_EQ(vars.M, 7.0);
    Keys("9 EXP 99 \xC3\x97 9 = AC 2 [M+] AC 3 [M-]");
    EXPECT_EQ(dialog.modes, (std::vector<int>{3, 4}));
    EXPECT_EQ(Reg(3).Value, 9.0);
}

// A number beyond the display's range is taken by no key: the register keys show the error Infinity
// before any dialog opens, and no register, M or data point gets the number, also when Min, M+ and M-
// act behind the error that "=" showed for it. Inside the range the keys store as ever.
TEST_F(CalcMemoryFixture, NumberBeyondTheDisplayRangeIsStoredNowhere) {
    Reg(5) = {8.0, "kept"};
    vars.M = 4.0;
    vars.StatData = {1.0};
    for (const char* keys : {"[Kin]", "X>K", "[M+]", "[M-]", "[Min]", "Data", "= [Min] [M+] [M-]"}) {
        for (const char* number : {"10 EXP 99 ", "123 +/- EXP 99 ", "[SCI] [P1] 9.96 EXP 99 "}) {
            dialog.modes.clear();
            dialog.answers = {{5, "new", {}}, {5, "new", {}}, {5, "new", {}}};
            Keys(std::string("AC ") + number + keys);
            EXPECT_EQ(Shown(), "*Infinity*") << number << keys;
            EXPECT_TRUE(dialog.modes.empty()) << number << keys;
            EXPECT_EQ(Reg(5).Value, 8.0) << number << keys;
            EXPECT_EQ(Reg(5).Description, "kept") << number << keys;
            EXPECT_EQ(vars.M, 4.0) << number << keys;
            EXPECT_EQ(vars.StatData, std::vector<double>{1.0}) << number << keys;
            Keys("[NORM]");
        }
    }

    dialog.answers = {{5, "big", {}}};
    Keys("AC 9.99999999999999 +/- EXP 99 [Kin]");
    EXPECT_EQ(Reg(5).Value, -9.99999999999999e99);
    dialog.answers = {{5, "", {}}};
    Keys("AC 5 EXP 99 [M-]");
    EXPECT_EQ(Reg(5).Value, -9.99999999999999e99 - 5e99);  // a sum the register may hold, as a data file may
    Keys("AC 5 EXP 99 [Min] Data");
    EXPECT_EQ(vars.M, 5e99);
    EXPECT_EQ(vars.StatData, (std::vector<double>{1.0, 5e99}));
}

TEST_F(CalcMemoryFixture, MemIndicatorFollowsM) {
    Keys("5 [Min]");
    EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
    Keys("AC");  // AC keeps M
    EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
    EXPECT_EQ(vars.M, 5.0);
    Keys("0 [Min]");
    EXPECT_EQ(engine.Display().Mem_Indicator, "");
    vars.M = 2.0;  // as the window restores it at start-up
    engine.ShowMemIndicator();
    EXPECT_EQ(engine.Display().Mem_Indicator, "MEM");
}

TEST_F(CalcMemoryFixture, ConstantPicker) {
    struct Row {
        const char* answer;
        const char* shown;
    };
    static const Row rows[] = {
        {"6.6743E-11", "6.6743[-11]"},
        {"  32.174 ft/s2", "32.174"},
        {"", "12."},  // cancelled: the display keeps the typed number
        {"1E400", "*Infinity*"},
        {"abc", "0."},
    };
    for (const Row& row : rows) {
        picker.answer = row.answer;
        Keys("AC 12 Cnst");
        EXPECT_EQ(Shown(), row.shown) << row.answer;
    }
    picker.answer = "2";
    Keys("AC 3 + Cnst =");
    EXPECT_EQ(Shown(), "5.");
}

TEST_F(CalcMemoryFixture, Paste) {
    vars.ReadOutLoud = true;
    clipboard.content = {false, true, "  42abc"};
    Keys("Paste");
    EXPECT_EQ(Shown(), "42.");
    clipboard.content = {false, true, "letters"};
    Keys("Paste");
    EXPECT_EQ(Shown(), "0.");
    clipboard.content = {false, true, "1E150"};
    Keys("Paste");
    EXPECT_EQ(Shown(), "*Infinity*");
    clipboard.content = {false, true, "1E400"};
    Keys("AC Paste");
    EXPECT_EQ(Shown(), "*Infinity*");
    EXPECT_EQ(clipboard.messages, 0);

    speaker.spoken.clear();
    clipboard.content = {false, true, "   "};
    Keys("AC 7 Paste");
    EXPECT_EQ(Shown(), "7.");
    EXPECT_EQ(clipboard.messages, 1);
    EXPECT_EQ(speaker.spoken, std::vector<std::string>{kNothingToPaste});

    speaker.spoken.clear();
    clipboard.content = {true, false, ""};  // the clipboard cannot be read: the box, no speech
    Keys("Paste");
    EXPECT_EQ(clipboard.messages, 2);
    EXPECT_TRUE(speaker.spoken.empty());
    EXPECT_EQ(Shown(), "7.");
}

TEST_F(CalcMemoryFixture, RandomKeyReadsTheClock) {
    // 12 December 2026 is day 46368 after 30 December 1899.
    struct Row {
        int h, m, s;
        const char* shown;
    };
    static const Row rows[] = {
        {19, 5, 9, "0.556"},   // 46368.7952430556
        {19, 5, 10, "0.296"},  // 46368.7952546296
        {12, 0, 0, "0.009"},   // 46368.5: "8.5"
    };
    for (const Row& row : rows) {
        engine.OleClock = [&row] { return 46368.0 + (row.h * 3600 + row.m * 60 + row.s) / 86400.0; };
        Keys("AC Rnd#");
        EXPECT_EQ(Shown(), row.shown);
    }
    Keys("+ 1 =");
    EXPECT_EQ(Shown(), "1.0085");  // shown with three decimals, carried as it is
}

TEST(CalcClock, OleDateOfNow) {
    const double now = OleDateNow();
    EXPECT_GT(now, 46000.0);  // after 2025
    EXPECT_LT(now, 80000.0);
    const double seconds = (now - std::floor(now)) * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);  // to the second
}

TEST_F(CalcMemoryFixture, DataKeyState) {
    Keys("5 Data 3 ab/c Data");  // the failed fraction adds no point
    EXPECT_EQ(Shown(), "*Divide by Zero*");
    EXPECT_EQ(vars.StatData, std::vector<double>{5.0});
    vars.StatDataEmptied = true;  // as after deleting every value in the data window
    vars.StatData.clear();
    Keys("AC 2 Data");
    EXPECT_EQ(vars.StatData, std::vector<double>{2.0});
    EXPECT_FALSE(vars.StatDataEmptied);
    Keys("AC");  // AC keeps the data
    EXPECT_EQ(vars.StatData.size(), 1u);
}

TEST_F(CalcMemoryFixture, ConversionLeavesTheYRegister) {
    Keys("5 [P>R] 30 =");
    ASSERT_TRUE(vars.SecondValue);
    EXPECT_NEAR(*vars.SecondValue, 2.5, 1e-15);
    Keys("AC");
    EXPECT_FALSE(vars.SecondValue);
    EXPECT_FALSE(vars.PtoRPending);
    Keys("3 [R>P]");
    EXPECT_TRUE(vars.RtoPPending);
    EXPECT_TRUE(vars.ConversionKeyUsed);
    Keys("4 =");
    EXPECT_FALSE(vars.RtoPPending);
    EXPECT_FALSE(vars.ConversionKeyUsed);
    EXPECT_NEAR(*vars.SecondValue, 53.13010235415598, 1e-12);
}

TEST_F(CalcMemoryFixture, SineNearHalfTurnIsRightToNineDigits) {
    Keys("179.99999 sin");
    // sin(0.00001°) = 1.74532925199433E-07 (π × 1E-5 / 180).
    EXPECT_NEAR(vars.X, 1.74532925199433e-07, 1.74532925199433e-07 * 1e-9);
}

}  // namespace
}  // namespace orv
