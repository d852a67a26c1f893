// Display after every key, the state a sequence leaves behind, speech, the keyboard map and the modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "KeySequence.h"
#include "calculator/KeyMap.h"
#include "core/shared/NumberText.h"

namespace orv {
namespace {

// Collects each Speak call so tests can check what was read aloud and how urgently; the two
// vectors grow together, so index i of each describes the same call.
class RecordingSpeaker : public CalcSpeaker {
public:
    void Speak(const std::string& text, int priority) override {
        spoken.push_back(text);
        priorities.push_back(priority);
    }
    // Texts in the order they were spoken; tests compare this against expected sequences or clear
    // it between phases.
    std::vector<std::string> spoken;
    // Priority passed with each spoken text, aligned with spoken by index; the divide-by-zero
    // error uses 2.
    std::vector<int> priorities;
};

// The engine is declared after vars and speaker because members are constructed in declaration
// order, so both exist before the engine is handed a reference to vars and a pointer to speaker.
class CalcFixture : public ::testing::Test {
protected:
    // Pressing AC first gives every test a cleared calculation, so expectations do not depend on
    // the engine's state just after construction.
    void SetUp() override { engine.ProcessKey("AC"); }
    std::string Trace(std::string_view keys) { return test::TraceKeys(engine, keys); }
    void Keys(std::string_view keys) { test::RunKeys(engine, keys); }
    std::string Shown() const { return test::Shown(engine); }

    CalcVariables vars;
    RecordingSpeaker speaker;
    CalcEngine engine{vars, &speaker};
};

// Each row lists keys and the display after every key, joined by " | ". For "2 + 3 * 4 =" the "="
// shows 14 because 3 * 4 is worked before the addition; in "2 + + 5 = =" the second "+" lights K,
// and each "=" adds 2 again (7, then 9).
TEST_F(CalcFixture, DisplayAfterEachKey) {
    struct Row {
        const char* keys;
        const char* trace;
    };
    static const Row rows[] = {
        {"2 + 3 * 4 =", "2. | 2. | 3. | 3. | 4. | 14."},
        {"2 + 3 * 4 * 5 =", "2. | 2. | 3. | 3. | 4. | 14. | 5. | 62."},
        {"2 + + 5 = =", "2. | 2. | 2. K | 5. K | 7. K | 9. K"},
        {"0 0 5", "0. | 0. | 5."},
        {"5 . . 2", "5. | 5. | 5. | 5.2"},
        {"12 EXP 5 3 7", "12. | 12.[ 00] | 12.[ 05] | 12.[ 53] | 12.[ 37]"},
        {"1 +/- 2 EXP", "1. | -1. | -12. | -12.[ 00]"},
        {"1 EXP 9 9 * 10 =", "1. | 1.[ 00] | 1.[ 09] | 1.[ 99] | 1.[ 99] | 10. | *Infinity*"},
        {"1 EXP +/- 9 9 / 10 =", "1. | 1.[ 00] | 1.[-00] | 1.[-09] | 1.[-99] | 1.[-99] | 10. | 0."},
        {"2.5 EXP 5 3 Back Back Back Back", "2.5 | 2.5[ 00] | 2.5[ 05] | 2.5[ 53] | 2.5[ 05] | 2.5[ 00] | 2.5 | 2."},
        {"5 / 0 = 3 AC", "5. | 5. | 0. | *Divide by Zero* | *Divide by Zero* | 0."},
        {"9 sqrt + 1 =", "9. | 3. | 3. | 1. | 4."},
    };
    // Each row gets its own variables and engine with no speaker, so no row inherits the pending
    // operators or modes of the row before it.
    for (const Row& row : rows) {
        CalcVariables fresh;
        CalcEngine e(fresh);
        e.ProcessKey("AC");
        EXPECT_EQ(test::TraceKeys(e, row.keys), row.trace) << "keys: " << row.keys;
    }
}

// The shown text is rounded to 15 significant digits while X keeps the exact square root; the next
// operator reads LastValueText, so the sum is 1.4142135623731 + 1 and not sqrt(2) + 1.
TEST_F(CalcFixture, ComputedValueIsShownFormattedAndCarriedAsItsFullText) {
    Keys("2 sqrt");
    EXPECT_EQ(Shown(), "1.4142135623731");
    EXPECT_TRUE(vars.Entry.empty());
    EXPECT_EQ(vars.X, std::sqrt(2.0));
    // The next operator takes the value's 15-significant-digit text.
    EXPECT_EQ(LeadingNumber(vars.LastValueText), 1.4142135623731);
    Keys("+ 1 =");
    EXPECT_DOUBLE_EQ(*vars.Result, 1.4142135623731 + 1.0);
}

// After "=", X and the single operand left hold the exact double of 1/3, so multiplying by 3 gives
// exactly 1 rather than 0.99999999999999.
TEST_F(CalcFixture, ResultOfEqualsContinuesAtFullPrecision) {
    Keys("1 / 3 =");
    EXPECT_EQ(vars.X, 1.0 / 3.0);
    ASSERT_EQ(vars.OperandList.size(), 1u);
    EXPECT_EQ(vars.OperandList[0], 1.0 / 3.0);
    Keys("* 3 =");
    EXPECT_EQ(Shown(), "1.");
    EXPECT_EQ(*vars.Result, 1.0);
}

// 1E-50 squared is 1E-100, too small for the display, so "0." is shown while X keeps the value.
TEST_F(CalcFixture, TinyValueShowsZeroButKeepsItsValue) {
    Keys("1 EXP 50 +/- x^2");
    EXPECT_EQ(Shown(), "0.");
    EXPECT_DOUBLE_EQ(vars.X, 1e-100);
}

// Memory, statistics data and the angle and display modes are set before the error, so the test
// shows AC keeps them while clearing results, operands, operators, K and the error lock.
TEST_F(CalcFixture, ClearAllResetsTheCalculationButNotModesOrMemory) {
    vars.M = 6;
    vars.MemoryRegisters[3].Value = 2.5;
    vars.StatData = {1, 2};
    engine.RadButton_Click();
    engine.FxnButton_Click();
    engine.PrecBox_Click(2);
    Keys("2 + + 5 / 0 =");
    ASSERT_TRUE(vars.ErrorLocked);
    Keys("AC");
    EXPECT_FALSE(vars.ErrorLocked);
    // "0.00" rather than "0." shows that FIX mode with 2 digits survives AC.
    EXPECT_EQ(Shown(), "0.00");
    EXPECT_FALSE(vars.Result.has_value());
    EXPECT_TRUE(vars.OperandList.empty());
    EXPECT_TRUE(vars.OperatorStack.empty());
    EXPECT_TRUE(vars.KOperator.empty());
    EXPECT_FALSE(vars.OperatorList.has_value());
    EXPECT_EQ(engine.Display().CCalc_Indicator, "");
    EXPECT_EQ(vars.X, 0.0);
    EXPECT_EQ(vars.M, 6);
    EXPECT_EQ(vars.MemoryRegisters[3].Value, 2.5);
    EXPECT_EQ(vars.StatData.size(), 2u);
    EXPECT_TRUE(vars.RadianMode);
    EXPECT_EQ(vars.FixDigits, 2);
}

// The state is copied while the error shows; every keypad keyword except AC is then pressed, and
// the display, entry and X must still match the copy.
TEST_F(CalcFixture, ErrorLockIgnoresEveryKeyButAC) {
    Keys("7 * 5 / 0 =");
    ASSERT_EQ(Shown(), "*Divide by Zero*");
    const CalcVariables locked = vars;
    for (const auto& key : KeypadKeywordKeys()) {
        if (key.keyword == "AC") continue;
        engine.ProcessKey(key.keyword);
        EXPECT_EQ(Shown(), "*Divide by Zero*") << key.keyword;
    }
    EXPECT_EQ(vars.Entry, locked.Entry);
    EXPECT_EQ(vars.X, locked.X);
    EXPECT_TRUE(vars.ErrorLocked);
    // After AC the engine calculates normally again, so the lock leaves nothing behind.
    Keys("AC 7 * 5 =");
    EXPECT_EQ(Shown(), "35.");
}

// SecondValue follows the running result: "2 + 3 +" makes it 5, and "4 =" then makes it 9.
TEST_F(CalcFixture, SecondValueFollowsTheResult) {
    Keys("2 + 3 +");
    EXPECT_EQ(vars.SecondValue, 5.0);
    Keys("4 =");
    EXPECT_EQ(vars.SecondValue, 9.0);
}

// Keywords that differ only in case, unknown words and the empty string leave both the display and
// the typed entry "12" untouched.
TEST_F(CalcFixture, UnknownKeywordsDoNothing) {
    Keys("12");
    // Keywords are exact and case-sensitive.
    for (const char* kw : {"ac", "pi", "Sin", "itan", "ISIN", "Data", "bogus", ""}) {
        engine.ProcessKey(kw);
        EXPECT_EQ(Shown(), "12.") << kw;
        EXPECT_EQ(vars.Entry, "12") << kw;
    }
}

// The error is spoken once, at priority 2, as "Error :::: " followed by the message. The factorial
// of 2.5 shows "*Error*" and speaks nothing after the separator.
TEST_F(CalcFixture, ErrorIsSpokenBeforeItReplacesTheNumber) {
    vars.ReadOutLoud = true;
    Keys("5 / 0 =");
    ASSERT_EQ(speaker.spoken.size(), 1u);
    EXPECT_EQ(speaker.spoken[0], "Error :::: Divide by Zero");
    EXPECT_EQ(speaker.priorities[0], 2);
    Keys("AC 2.5 x!");
    ASSERT_EQ(speaker.spoken.size(), 2u);
    EXPECT_EQ(speaker.spoken[1], "Error :::: ");
    EXPECT_EQ(Shown(), "*Error*");
}

// ReadOutLoud is never set here, so neither the error nor the keypad clicks that follow produce
// any speech.
TEST_F(CalcFixture, NothingIsSpokenWithReadAloudOff) {
    Keys("5 / 0 =");
    engine.ClickKey("key_AC");
    engine.ClickKey("key_5");
    engine.ClickKey("key_equal");
    EXPECT_TRUE(speaker.spoken.empty());
}

// ClickKey returns true for keypad keyword controls and speaks each key's word, such as "times" or
// "squared". Once the error shows, later keys are ignored and not spoken.
TEST_F(CalcFixture, KeypadKeysSpeakTheirWordsWhileANumberIsShown) {
    vars.ReadOutLoud = true;
    for (const char* key : {"key_1", "key_2", "key_plus", "key_3", "key_multiply", "key_4", "key_Sqr"})
        ASSERT_TRUE(engine.ClickKey(key));
    EXPECT_EQ(speaker.spoken, (std::vector<std::string>{"1", "2", "+", "3", "times", "4", "squared"}));
    speaker.spoken.clear();
    engine.ClickKey("key_divide");
    engine.ClickKey("key_0");
    engine.ClickKey("key_equal");  // error: the error is spoken, "=" is not
    engine.ClickKey("key_5");      // ignored and not spoken over the error
    EXPECT_EQ(speaker.spoken, (std::vector<std::string>{"divided by", "0", "Error :::: Divide by Zero"}));
    EXPECT_FALSE(engine.ClickKey("key_Time"));  // not a keyword key
}

// Equals speaks "= " and the mantissa, with a leading minus read as "negative". An exponent adds
// "times 10 to the power" and its digits; exponent "00" is left out, and " 03" becomes 3.
TEST_F(CalcFixture, EqualsReadsTheResultAloud) {
    vars.ReadOutLoud = true;
    Keys("12.5 +/- + 0");
    engine.ClickKey("key_equal");
    EXPECT_EQ(speaker.spoken.back(), "= negative 12.5");
    Keys("2 EXP 20");
    engine.ClickKey("key_equal");
    EXPECT_EQ(speaker.spoken.back(), "= 2times 10 to the power20");
    Keys("1.5 EXP 5 +/-");
    engine.ClickKey("key_equal");
    EXPECT_EQ(speaker.spoken.back(), "= 1.5times 10 to the power negative5");
    EXPECT_EQ(EqualsSpokenText("-12.5", "00"), "= negative 12.5");
    EXPECT_EQ(EqualsSpokenText("2.", " 03"), "= 2times 10 to the power3");
}

// The sign key speaks "negative" only when it turns 5 into -5; pressing it again restores 5 and
// adds nothing to the spoken list.
TEST_F(CalcFixture, SignKeySpeaksOnlyWhenTheNumberTurnsNegative) {
    vars.ReadOutLoud = true;
    Keys("5");
    engine.ClickKey("key_PM");
    EXPECT_EQ(Shown(), "-5.");
    EXPECT_EQ(speaker.spoken, std::vector<std::string>{"negative"});
    engine.ClickKey("key_PM");
    EXPECT_EQ(Shown(), "5.");
    EXPECT_EQ(speaker.spoken.size(), 1u);
}

// The indicator shows the pending operator's symbol, and a second operator replaces it. "=" clears
// it, an operator pressed while an error shows leaves it blank, and AC clears it.
TEST_F(CalcFixture, OperatorIndicatorOnlyOverANumber) {
    engine.ClickKey("key_7");
    engine.ClickKey("key_divide");
    EXPECT_EQ(engine.Display().OperatorIndicator, "\xC3\xB7");
    engine.ClickKey("key_Xy");
    EXPECT_EQ(engine.Display().OperatorIndicator, "^");
    engine.ClickKey("key_0");
    engine.ClickKey("key_equal");
    EXPECT_EQ(engine.Display().OperatorIndicator, "");
    Keys("AC 5 / 0 =");
    engine.ClickKey("key_plus");  // error shown: the indicator is left alone
    EXPECT_EQ(engine.Display().OperatorIndicator, "");
    engine.ClickKey("key_AC");
    engine.ClickKey("key_minus");
    EXPECT_EQ(engine.Display().OperatorIndicator, "-");
    engine.ClickKey("key_AC");
    EXPECT_EQ(engine.Display().OperatorIndicator, "");
}

// While the clock shows, the first key only stops it: the display goes back to 42 with the date
// box empty and the entry kept, so the 5 is not typed. A later ProcessKey("5") does type it,
// giving 425.
TEST_F(CalcFixture, KeyWhileTheClockRunsOnlyStopsIt) {
    vars.ReadOutLoud = true;
    Keys("42");
    engine.key_Time_Click();
    ASSERT_TRUE(engine.ClockShown);
    // The time goes to DisplayBox and the date to DateBox; SpeakText then says nothing, because
    // the display does not hold a number.
    engine.ShowClock("SATURDAY DEC 12, 2026", "07:05:09 PM");
    EXPECT_EQ(engine.Display().DisplayBox, "07:05:09 PM");
    engine.SpeakText("anything");  // the clock text is not a number: nothing is read over it
    EXPECT_TRUE(speaker.spoken.empty());
    engine.ClickKey("key_5");
    EXPECT_FALSE(engine.ClockShown);
    EXPECT_EQ(Shown(), "42.");
    EXPECT_EQ(engine.Display().DateBox, "");
    EXPECT_EQ(vars.Entry, "42");
    EXPECT_EQ(speaker.spoken, std::vector<std::string>{"5"});  // the key's word once the number is back
    engine.ProcessKey("5");
    EXPECT_EQ(Shown(), "425.");
    engine.key_Time_Click();
    engine.key_Time_Click();  // a second press turns it off
    EXPECT_FALSE(engine.ClockShown);
    EXPECT_EQ(Shown(), "425.");
}

// The error lock also covers the time key, so the clock never replaces an error message.
TEST_F(CalcFixture, TimeKeyDoesNothingWhileAnErrorIsShown) {
    Keys("1 / 0 =");
    engine.key_Time_Click();
    EXPECT_FALSE(engine.ClockShown);
    EXPECT_EQ(Shown(), "*Divide by Zero*");
}

// ShowExponentEntry splits the text at " E" into the mantissa and a bracketed exponent, keeping
// the sign character. With no value given, X becomes the text's leading number; a text without an
// exponent sets X but leaves the display alone.
TEST_F(CalcFixture, ExponentAndFractionTextsOnTheDisplay) {
    engine.ShowExponentEntry("1500. E-08", 1.5e-5);
    EXPECT_EQ(Shown(), "1500.[-08]");
    EXPECT_EQ(vars.X, 1.5e-5);
    EXPECT_EQ(vars.ShownText, "1500. E-08");
    engine.ShowExponentEntry("2.5 E+03", std::nullopt);
    EXPECT_EQ(Shown(), "2.5[ 03]");
    EXPECT_EQ(vars.X, 2.5);  // the text's leading number
    engine.ShowExponentEntry("7", std::nullopt);  // no exponent: the display stays
    EXPECT_EQ(Shown(), "2.5");
    EXPECT_EQ(vars.X, 7);
    // A fraction text with two slashes is a whole part followed by a fraction, so "1/2/3" shows as
    // "1 2/3."; fraction texts never change X.
    engine.ShowFraction("1/2/3");
    EXPECT_EQ(Shown(), "1 2/3.");
    engine.ShowFraction("3/4");
    EXPECT_EQ(Shown(), "3/4.");
    EXPECT_EQ(vars.X, 7);  // a fraction text leaves the value alone
    engine.ShowValue(std::nullopt, "123456789.01234567");
    EXPECT_EQ(Shown(), "123456789.012346");  // more than 15 digits are shortened
}

// Each code and shift pair must reach a keypad control that FindKeypadKey knows. Shift value 1
// changes 6 into EXP and 8 into multiply, while 2 and 3 leave the digit, and 187 is equals unless
// shift is 1.
TEST(CalcKeyMap, KeyCodesReachTheKeypadKeys) {
    struct Row {
        int code;
        int shift;
        const char* control;
    };
    static const Row rows[] = {
        {48, 0, "key_0"}, {49, 0, "key_1"}, {50, 0, "key_2"}, {53, 0, "key_5"}, {55, 0, "key_7"},
        {57, 0, "key_9"}, {51, 0, "key_3"}, {51, 1, "key_3"}, {52, 2, "key_4"}, {54, 0, "key_6"},
        {54, 1, "key_exp"}, {54, 2, "key_6"}, {56, 1, "key_multiply"}, {56, 0, "key_8"}, {56, 3, "key_8"},
        {96, 0, "key_0"}, {105, 1, "key_9"}, {110, 0, "key_dot"}, {190, 0, "key_dot"}, {46, 0, "key_AC"},
        {8, 0, "key_Ers"}, {27, 0, "key_C"}, {13, 0, "key_equal"}, {108, 0, "key_equal"},
        {187, 1, "key_plus"}, {187, 0, "key_equal"}, {187, 2, "key_equal"}, {43, 0, "key_plus"},
        {107, 0, "key_plus"}, {191, 0, "key_divide"}, {111, 0, "key_divide"}, {106, 0, "key_multiply"},
        {109, 0, "key_minus"}, {189, 0, "key_minus"}, {119, 0, "key_exp"}, {120, 0, "key_PI"},
        {38, 0, "key_Xy"},
    };
    for (const Row& row : rows) {
        const KeyPressTarget target = KeyCodeToTarget(row.code, row.shift);
        EXPECT_EQ(target.kind, KeyPressTarget::Kind::Key) << row.code << "/" << row.shift;
        EXPECT_EQ(target.control, row.control) << row.code << "/" << row.shift;
        EXPECT_NE(FindKeypadKey(target.control), nullptr) << row.control;
    }
    // Codes 112 to 115 are tab targets with no control, giving tab indexes 0 to 3.
    for (int code = 112; code <= 115; ++code)
        EXPECT_EQ(KeyCodeToTarget(code, 0), (KeyPressTarget{KeyPressTarget::Kind::Tab, {}, code - 112}));
    // Shifted top-row digits other than 3, 4, 6 and 8 are other characters; Shift+minus is "_".
    for (const auto& [code, shift] : {std::pair{48, 1}, {49, 1}, {53, 2}, {57, 1}, {189, 1}, {65, 0}, {40, 0}})
        EXPECT_EQ(KeyCodeToTarget(code, shift).kind, KeyPressTarget::Kind::None) << code << "/" << shift;
}

// The engine is not reset between calls, so each call continues from what the previous one left:
// the third call's divide-by-zero error locks the fourth call's keys until the Delete code (46)
// clears it.
TEST_F(CalcFixture, TypedKeysWorkLikeTheKeypad) {
    auto type = [this](std::initializer_list<std::pair<int, int>> presses) {
        for (const auto& [code, shift] : presses) engine.Form_KeyDown(code, shift);
        return Shown();
    };
    EXPECT_EQ(type({{49, 0}, {50, 0}, {54, 1}, {53, 0}}), "12.[ 05]");  // Shift+6 starts the exponent
    EXPECT_EQ(type({{46, 0}, {50, 0}, {187, 1}, {51, 0}, {56, 1}, {100, 0}, {13, 0}}), "14.");  // 2 + 3 * 4 Enter
    EXPECT_EQ(type({{46, 0}, {57, 0}, {191, 0}, {48, 0}, {187, 0}}), "*Divide by Zero*");
    EXPECT_EQ(type({{49, 0}, {8, 0}, {27, 0}}), "*Divide by Zero*");  // locked
    EXPECT_EQ(type({{46, 0}}), "0.");                                  // Delete is AC
    EXPECT_EQ(type({{55, 0}, {190, 0}, {53, 0}, {8, 0}}), "7.");       // Backspace erases
    EXPECT_EQ(type({{27, 0}}), "0.");                                  // Esc is C
    EXPECT_EQ(type({{50, 0}, {38, 0}, {49, 0}, {48, 0}, {108, 0}}), "1024.");  // Up arrow is x^y
    EXPECT_EQ(type({{120, 0}}), "3.14159265358979");                  // F9 is PI
    EXPECT_EQ(engine.Form_KeyDown(113, 0), 1);                        // F2 shows tab 1
    EXPECT_EQ(engine.Form_KeyDown(65, 0), std::nullopt);
}

TEST(CalcKeyMap, EveryKeypadKeywordIsKnownToTheEngine) {
    // A keypad key whose keyword the dispatcher did not know would be silently dead.
    for (const auto& key : KeypadKeywordKeys()) EXPECT_TRUE(IsCalcKeyword(key.keyword)) << key.control;
    EXPECT_EQ(KeypadKeywordKeys().size(), 63u);  // 75 keys less the 12 that call a procedure directly
    EXPECT_FALSE(IsCalcKeyword("ac"));
    EXPECT_FALSE(IsCalcKeyword("Itan"));
    EXPECT_EQ(FindKeypadKey("key_Root")->keyword, "root");
    EXPECT_EQ(FindKeypadKey("key_iTan")->keyword, "iTan");
    EXPECT_EQ(FindKeypadKey("key_ArcTanh")->keyword, "itanh");
    EXPECT_EQ(FindKeypadKey("key_Xy")->indicator, "^");
}

// The three angle modes exclude one another: choosing one clears the other two flags and sets the
// indicator text. Changing the unit never converts the number already shown.
TEST_F(CalcFixture, AngleButtonsSetOneModeAndTheIndicator) {
    engine.RadButton_Click();
    EXPECT_EQ(engine.Display().Mode_Indicator, "RADIAN");
    EXPECT_TRUE(vars.RadianMode);
    engine.GradButton_Click();
    EXPECT_EQ(engine.Display().Mode_Indicator, "GRADIAN");
    EXPECT_TRUE(vars.GradianMode);
    EXPECT_FALSE(vars.RadianMode);
    EXPECT_FALSE(vars.DegreeMode);
    Keys("30");
    engine.DegButton_Click();
    EXPECT_EQ(engine.Display().Mode_Indicator, "DEGREE");
    EXPECT_TRUE(vars.DegreeMode);
    EXPECT_FALSE(vars.GradianMode);
    EXPECT_EQ(Shown(), "30.");  // the number shown is not converted
}

// FIX and SCI each start at precision 0 and keep their own last choice. NORM disables the
// precision box and clears both digit fields, yet FIX comes back with 4 and SCI with 2. Only the
// active mode's digits are stored in vars.
TEST_F(CalcFixture, EachDisplayModeRemembersItsPrecision) {
    Keys("1 / 3 =");
    engine.FxnButton_Click();
    EXPECT_EQ(engine.Display().DispMode_Indicator, "FIX");
    EXPECT_TRUE(engine.Display().PrecBoxEnabled);
    EXPECT_EQ(engine.Display().PrecBoxIndex, 0);
    EXPECT_EQ(Shown(), "0.");
    engine.PrecBox_Click(4);
    EXPECT_EQ(Shown(), "0.3333");
    engine.ScnButton_Click();
    EXPECT_EQ(engine.Display().PrecBoxIndex, 0);
    EXPECT_EQ(Shown(), "3.[-01]");
    engine.PrecBox_Click(2);
    EXPECT_EQ(Shown(), "3.33[-01]");
    engine.StdButton_Click();
    EXPECT_EQ(engine.Display().DispMode_Indicator, "NORM");
    EXPECT_FALSE(engine.Display().PrecBoxEnabled);
    EXPECT_EQ(engine.Display().PrecBoxIndex, -1);
    EXPECT_FALSE(vars.FixDigits.has_value());
    EXPECT_FALSE(vars.SciDigits.has_value());
    EXPECT_EQ(Shown(), "0.33333333333333");
    // The precision box is disabled in NORM mode, so this click changes neither the digits nor the
    // display.
    engine.PrecBox_Click(7);  // disabled in normal mode
    EXPECT_EQ(Shown(), "0.33333333333333");
    engine.FxnButton_Click();
    EXPECT_EQ(engine.Display().PrecBoxIndex, 4);
    EXPECT_EQ(Shown(), "0.3333");
    engine.ScnButton_Click();
    EXPECT_EQ(engine.Display().PrecBoxIndex, 2);
    EXPECT_EQ(vars.SciDigits, 2);
    EXPECT_FALSE(vars.FixDigits.has_value());
}

// 2500 sequences of 25 keys from a fixed seed, so a failing sequence repeats on every run; some
// sequences start in radian or scientific mode.
TEST_F(CalcFixture, RandomSequencesKeepTheDisplayAndStateSound) {
    // Thousands of random key sequences (62,500 keys): the engine never shows a non-number other than the known
    // messages, never holds a non-finite value, and its stacks stay consistent.
    static const char* const keys[] = {"0", "1", "2", "5", "9", "dot", "+", "-", "*", "/", "=", "xy", "root",
                                       "pm", "exp", "PI", "C", "ers", "sqr", "sqrt", "cubt", "cube", "log",
                                       "alog", "ln", "aln", "rcp", "fact", "sin", "cos", "tan", "AC"};
    static const std::string messages[] = {"*Divide by Zero*", "*Invalid Power*", "*Infinity*", "*Undefined*",
                                           "*Out of Range*", "*Error*"};
    unsigned seed = 12345;
    // A linear congruential step; shifting by 16 and masking keeps 15 bits, so next() lies between
    // 0 and 32767 before it is reduced to a key index.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int sequence = 0; sequence < 2500; ++sequence) {
        CalcVariables v;
        CalcEngine e(v);
        e.ProcessKey("AC");
        if (sequence % 3 == 1) e.RadButton_Click();
        if (sequence % 5 == 2) e.ScnButton_Click();
        for (int k = 0; k < 25; ++k) {
            e.ProcessKey(keys[next() % std::size(keys)]);
            ASSERT_TRUE(std::isfinite(v.X));
            if (v.Result) {
                ASSERT_TRUE(std::isfinite(*v.Result));
            }
            for (double operand : v.OperandList) {
                ASSERT_TRUE(std::isfinite(operand));
            }
            const std::string& shown = e.Display().DisplayBox;
            if (v.ErrorLocked) {
                ASSERT_NE(std::find(std::begin(messages), std::end(messages), shown), std::end(messages))
                    << shown;
            } else {
                ASSERT_TRUE(IsNumberText(shown)) << shown;
                // Each pending operator waits for its right operand.
                ASSERT_TRUE(v.OperatorStack.empty() || v.OperandList.size() == v.OperatorStack.size());
                // 18 characters allow a sign, 15 digits, a point and a bracketed exponent, such as
                // "-1.23456789012345[ 99]" less its exponent box.
                ASSERT_LE(shown.size(), 18u) << shown;
            }
        }
    }
}

}  // namespace
}  // namespace orv
