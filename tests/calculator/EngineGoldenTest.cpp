// Golden tables: key sequences and what the display shows at the end. Every sequence starts from AC
// on a fresh state. Display format: DisplayBox, "[ExpoBox]" when the exponent box is not blank, " K"
// when constant mode is lit.

#include <gtest/gtest.h>

#include <span>

#include "KeySequence.h"

namespace orv {
namespace {

using test::CheckTable;
using test::Golden;

TEST(CalcGolden, ChainEvaluationKeepsPrecedence) {
    static const Golden table[] = {
        {"2 + 3 * 4 =", "14."},
        {"2 + 3 * 4 * 5 =", "62."},
        {"2 + 3 * 4 / 5 =", "4.4"},
        {"2 * 3 + 4 =", "10."},
        {"2 + 3 x^y 2 =", "11."},
        {"2 x^y 3 x^y 2 =", "64."},  // one level associates to the left
        {"6 * 8 Root 3 =", "12."},
        {"6 / 8 Root 3 =", "3."},
        // The power binds tighter than a following multiplication, which binds tighter than "+".
        {"2 + 3 x^y 2 * 5 =", "47."},
        {"1 + 2 * 3 x^y 2 * 2 =", "37."},
        {"2 + 3 x^y 2 / 3 =", "5."},
        {"10 - 2 * 3 - 1 =", "3."},
        {"100 / 10 / 5 =", "2."},
        {"2 - 3 x^y 2 * 2 + 1 =", "-15."},
        {"2 * 3 x^y 2 x^y 2 =", "162."},  // 2 × (3^2)^2
        {"1 + 8 Root 3 x^y 2 =", "5."},  // 1 + (8^(1/3))^2
        {"6 * 0 Root 3 =", "0."},
        {"6 * 8 +/- Root 3 =", "-12."},
        {"6 / 8 +/- Root 3 =", "-3."},
        {"8 +/- Root 3 x^y 2 =", "4."},
        {"2 +/- x^y 3 * 4 x^y 2 =", "-128."},
        {"8 +/- Root 3 +/- =", "-0.5"},
        {"2 - 2 x^y 0 =", "1."},
        {"2 sqrt x^y 2 =", "2.00000000000001"},  // a computed value is carried with 15 significant digits
        {"8 +/- Root 3 =", "-2."},
        {"8 +/- x^y 3 =", "-512."},
        {"2 +/- x^y 2 =", "4."},
        {"2 x^y 3 +/- =", "0.125"},
        {"8 +/- x^y 0 =", "1."},  // a negative number to the power 0 is 1
        {"0.1 + 0.2 - 0.3 =", "5.55111512312578[-17]"},
        {"1 / 3 =", "0.33333333333333"},
        {"2 / 3 =", "0.66666666666667"},
    };
    CheckTable(table);
}

TEST(CalcGolden, DisplayDuringAChain) {
    static const Golden table[] = {
        {"2 + 3 +", "5."},      // the same operator again shows the running result
        {"2 * 3 +", "3."},      // another operator keeps the typed number
        {"2 + 3 -", "3."},
        {"2 + 3 * 4 *", "14."},  // the whole expression so far
        {"2 x^y 3 x^y", "8."},
        {"2 +", "2."},
        {"AC +", "0."},
        {"AC + 5 =", "5."},     // an operator right after AC takes 0
        {"5 + =", "5."},
        {"2 + 3 = 4 =", "4."},
        {"2 + 3 = + 4 =", "9."},  // an operator after "=" continues from the result
        {"2 + 3 = * 4 =", "20."},
        {"2 + 3 * =", "3."},
        {"2 + 3 * + 4 =", "7."},  // a changed operator restarts from the displayed value
        {"2 * 3 + * 4 =", "12."},
        {"2 + 3 * + 4 * 5 =", "23."},
        {"2 + 3 + * 4 =", "20."},  // restarts from the running result the display shows
        {"2 + 3 x^y 2 x^y", "11."},  // the same operator again: the whole expression so far
        {"2 + 3 = =", "5."},  // without K a repeated "=" repeats nothing
        {"5 + +/- 3 =", "8."},  // +/- before a number negates the display; the typed 3 is a new entry
        {"5 + +/- =", "0."},  // ... which "=" takes when nothing is typed
        {"9 sqrt + 1 =", "4."},
        {"2 + 9 sqrt =", "5."},
        {"2 + 5 C 3 =", "5."},
        {"2 + PI =", "5.14159265358979"},
    };
    CheckTable(table);
}

TEST(CalcGolden, ConstantMode) {
    static const Golden table[] = {
        {"2 + +", "2. K"},
        {"2 + + 5 =", "7. K"},
        {"2 + + 5 = =", "9. K"},  // a repeated "=" repeats the constant operation
        {"2 + + +", "2."},         // the third press turns K off
        {"2 + + + 5 =", "7."},
        {"2 + + + + 5 =", "7. K"},
        {"10 / / 2 =", "0.2 K"},   // the new number divided by the constant
        {"10 / / 2 = 4 =", "0.4 K"},
        {"5 - - 2 =", "-3. K"},
        {"3 * * =", "9. K"},
        {"3 * * = =", "27. K"},
        {"2 x^y x^y 3 =", "9. K"},
        {"3 Root Root 27 =", "3. K"},
        {"2 + + 5 + 1 =", "8."},   // an operator after a typed number ends K
        {"2 + + 5 * 3 =", "17."},
        // The constant indicator stays lit beside an error until AC.
        {"0 x^y x^y 0 =", "*Divide by Zero* K"},
        {"0 Root Root 5 =", "*Divide by Zero* K"},
        {"0 / / 5 =", "*Divide by Zero* K"},
        {"0.5 x^y x^y 4 +/- =", "*Invalid Power* K"},  // (-4)^0.5
        {"0.5 x^y x^y 4 +/- = AC", "0."},
    };
    CheckTable(table);
}

TEST(CalcGolden, TypedEntry) {
    static const Golden table[] = {
        {"5", "5."},
        {"1234567890123456", "123456789012345."},  // a 16th digit is ignored
        {"12345678901234.56", "12345678901234.5"},  // the point is not counted
        {"12 +/- 345678901234567", "-123456789012345."},  // nor the sign
        {"0 0", "0."},
        {"0 5", "5."},
        {"0 0 5", "5."},
        {".", "0."},
        {". 5", "0.5"},
        {"5 . . 2", "5.2"},
        {"0 . 0 5", "0.05"},
        {"12 +/-", "-12."},
        {"12 +/- 3", "-123."},  // the entry goes on after +/-
        {"12 +/- +/-", "12."},
        {"0 +/-", "0."},
        {"5 + 3 = +/-", "-8."},  // +/- on a result negates it
        {"AC +/-", "0."},
    };
    CheckTable(table);
}

TEST(CalcGolden, ExponentEntry) {
    static const Golden table[] = {
        {"12 EXP", "12.[ 00]"},
        {"12 EXP 5", "12.[ 05]"},
        {"12 EXP 5 3", "12.[ 53]"},
        {"12 EXP 5 3 7", "12.[ 37]"},  // the two digits typed last
        {"12 EXP 5 3 +/-", "12.[-53]"},  // +/- flips the exponent's sign only
        {"12 EXP 5 3 +/- +/-", "12.[ 53]"},
        {"1 +/- 2 EXP", "-12.[ 00]"},
        {"1 +/- 2 +/- EXP", "12.[ 00]"},  // the sign the entry shows, once
        {"5 +/- EXP 3", "-5.[ 03]"},
        {"2.5 EXP 3 .", "2.5[ 03]"},
        {"AC EXP", "0."},   // nothing typed: EXP does nothing
        {"AC EXP 5", "5."},
        {"1.5 EXP 20 =", "1.5[ 20]"},
        {"2.5 EXP 7 +/- =", "2.5[-07]"},
        {"1 EXP 5 + 2 EXP 3 =", "102000."},  // each exponent entry starts from +00
        {"1 EXP 5 +/- C 2 EXP 3", "2.[ 03]"},
        {"1 EXP 3 sqrt 3 EXP 1", "3.[ 01]"},
        {"1 EXP 3 + 1 =", "1001."},
        {"12 EXP 3 +/- + 1 =", "1.012"},
        {"12 EXP 5 PI", "12.[ 05]"},  // PI does nothing during exponent entry
        {"12 EXP 2 EXP 3", "12.[ 23]"},
    };
    CheckTable(table);
}

TEST(CalcGolden, ErrorsLockUntilAC) {
    static const Golden table[] = {
        {"5 / 0 =", "*Divide by Zero*"},
        {"5 / 0 +", "*Divide by Zero*"},
        {"5 / 0 = 3", "*Divide by Zero*"},
        {"5 / 0 = 3 + 4 = sqrt Back C PI EXP +/- .", "*Divide by Zero*"},
        {"5 / 0 = [FIX] [P2] [SCI] [NORM]", "*Divide by Zero*"},  // a mode change keeps the error
        {"5 / 0 = AC", "0."},
        {"5 / 0 = AC 3 + 4 =", "7."},
        {"0 x^y 0 =", "*Divide by Zero*"},
        {"0 Root 0 =", "*Divide by Zero*"},
        {"8 +/- x^y 0.5 =", "*Invalid Power*"},
        {"8 +/- Root 2 =", "*Invalid Power*"},
        {"3 Root 0 =", "*Invalid Power*"},
        {"0 x^y 1 +/- =", "*Invalid Power*"},
        {"10 x^y 400 =", "*Invalid Power*"},
        {"1 EXP 99 * 10 =", "*Infinity*"},
        {"1 EXP 99 * 10 +", "*Infinity*"},
        {"1 EXP 99 + 1 EXP 99 * 9 =", "*Infinity*"},
        {"9.99999999999999 EXP 99 + 1 EXP 85 =", "*Infinity*"},
        {"1 EXP +/- 99 / 10 =", "0."},  // below the range: 0
        {"1 EXP 50 x^2", "*Infinity*"},
        {"4 +/- sqrt", "*Undefined*"},
        {"0 log", "*Out of Range*"},
        {"0 1/x", "*Divide by Zero*"},
        {"2.5 x!", "*Error*"},
        {"2.5 x! AC 3 x!", "6."},
        {"150 alog", "*Infinity*"},
        {"400 alog", "*Undefined*"},
        {"800 aln", "*Undefined*"},
        {"90 tan", "*Out of Range*"},
    };
    CheckTable(table);
}

TEST(CalcGolden, OneOperandFunctions) {
    static const Golden table[] = {
        {"3 x^2", "9."},
        {"1.5 x^2", "2.25"},
        {"2 x^3", "8."},
        {"2 +/- x^3", "-8."},
        {"16 sqrt", "4."},
        {"2 sqrt", "1.4142135623731"},
        {"8 +/- cbrt", "-2."},
        {"27 cbrt", "3."},
        {"1000 log", "3."},
        {"0.01 log", "-2."},
        {"5 +/- log", "*Out of Range*"},
        {"3 alog", "1000."},
        {"2 +/- alog", "0.01"},
        {"1 ln", "0."},
        {"0 ln", "*Out of Range*"},
        {"2 ln", "0.69314718055995"},
        {"1 aln", "2.71828182845905"},
        {"0 aln", "1."},
        {"4 1/x", "0.25"},
        {"3 1/x", "0.33333333333333"},
        {"5 x!", "120."},
        {"0 x!", "1."},
        {"1 x!", "1."},
        {"3 +/- x!", "*Out of Range*"},
        {"69 x!", "1.71122452428141[ 98]"},
        {"70 x!", "*Infinity*"},
        {"171 x!", "*Infinity*"},
        {"1 EXP 9 x!", "*Infinity*"},
        {"1000 log x!", "6."},  // 2.9999999999999996 is shown and used as 3
        {"64 cbrt x!", "24."},
        {"3 1/x * 3 = x!", "1."},
        {"12 +/- C", "0."},
        {"12 + 5 C 1 =", "13."},
        {"PI", "3.14159265358979"},
        {"2 + 3 x^2 =", "11."},  // a function result is the operand of the pending operator
    };
    CheckTable(table);
}

TEST(CalcGolden, TrigonometryInEachAngleUnit) {
    static const Golden table[] = {
        {"180 sin", "0."},
        {"360 sin", "0."},
        {"30 sin", "0.5"},
        {"90 sin", "1."},
        {"90 cos", "0."},
        {"270 cos", "0."},
        {"60 cos", "0.5"},
        {"45 tan", "1."},
        {"90 tan", "*Out of Range*"},
        {"270 tan", "*Out of Range*"},
        {"180 tan", "0."},
        {"135 tan", "-1."},
        // Angles beyond one turn or negative ones are recognised too.
        {"90 +/- tan", "*Out of Range*"},
        {"450 tan", "*Out of Range*"},
        {"180 +/- sin", "0."},
        {"540 sin", "0."},
        {"720 sin", "0."},
        {"90 +/- cos", "0."},
        // Within ten decimals of a whole turn, from either side, the sine is 0 as at 180.
        {"359.99999999999 sin", "0."},
        {"719.99999999999 sin", "0."},
        {"359.99999999999 +/- sin", "0."},
        {"179.99999999999 sin", "0."},
        {"[GRAD] 399.99999999999 sin", "0."},
        {"[RAD] PI * 2 = - 0.00000000001 = sin", "0."},
        {"[DEG] 30 sin", "0.5"},
        // The known values hold in every quadrant and beyond one turn, not only up to 90.
        {"330 sin", "-0.5"},
        {"690 sin", "-0.5"},
        {"210 sin", "-0.5"},
        {"150 +/- sin", "-0.5"},
        {"225 sin", "-0.70710678118655"},
        {"240 cos", "-0.5"},
        {"300 cos", "0.5"},
        {"420 cos", "0.5"},
        {"225 tan", "1."},
        {"315 tan", "-1."},
        {"585 tan", "1."},
        {"[GRAD] 350 tan", "-1."},
        {"[GRAD] 366.666666666667 sin", "-0.5"},
        {"[RAD] PI sin", "0."},
        {"[RAD] PI * 2 = sin", "0."},
        {"[RAD] PI cos", "-1."},
        {"[RAD] PI / 2 = tan", "*Out of Range*"},
        {"[RAD] PI / 2 = cos", "0."},
        {"[RAD] PI / 2 = sin", "1."},
        {"[RAD] PI x 3 / 2 = cos", "0."},
        {"[RAD] PI x 3 / 2 = sin", "-1."},
        {"[GRAD] 300 tan", "*Out of Range*"},
        {"[GRAD] 300 cos", "0."},
        {"[GRAD] 200 sin", "0."},
        {"[GRAD] 200 cos", "-1."},
        {"[RAD] PI / 4 = tan", "1."},
        {"[RAD] 1 sin", "0.8414709848079"},
        {"[GRAD] 100 cos", "0."},
        {"[GRAD] 100 sin", "1."},
        {"[GRAD] 50 tan", "1."},
        {"[GRAD] 400 sin", "0."},
        {"[GRAD] 500 sin", "1."},
        {"[GRAD] 100 tan", "*Out of Range*"},
        {"[RAD] [DEG] 90 sin", "1."},
        {"[RAD] 30 [DEG] sin", "0.5"},  // the shown number keeps its value; the next key uses the unit
    };
    CheckTable(table);
}

TEST(CalcGolden, DisplayFormats) {
    static const Golden table[] = {
        {"1.5 EXP 20 =", "1.5[ 20]"},
        {"2.5 EXP 7 +/- =", "2.5[-07]"},
        {"123456789012345 =", "123456789012345."},
        {"1 EXP 15 =", "1.[ 15]"},
        {"1 EXP 5 +/- =", "1.[-05]"},
        {"0.0001 =", "0.0001"},
        {"9.99999999999999 =", "9.99999999999999"},  // fifteen digits stand; no mantissa of 10
        {"9.87654321098764 =", "9.87654321098764"},
        {"9.99999999999999 EXP 20 =", "9.99999999999999[ 20]"},
        {"[SCI] [P2] 9.999 =", "1.00[ 01]"},
        {"2 / 3 = x 15 =", "10."},
        {"1 EXP 50 +/- x^2", "0."},  // below the display's range
        {"[FIX] [P2] 7.5 =", "7.50"},
        {"[FIX] 3.7 =", "4."},  // fixed mode starts with precision 0
        {"[FIX] 1 / 3 =", "0."},
        {"[FIX] [P2] 1.5 EXP 20 =", "1.5[ 20]"},
        {"[FIX] [P3] 1 EXP 20 +/- =", "0.000"},
        {"[FIX] [P14] 12.3456789012345 + 0.00000000000007 =", "12.3456789012346"},
        {"[FIX] [P2] 7.5", "7.5"},  // typed entry shows as typed
        {"[FIX] [P2] 7.5 sqrt", "2.74"},
        {"[FIX] 16 sqrt", "4."},  // a computed number reaches the display as its formatted text
        {"[FIX] 16 sqrt + 1 =", "5."},
        {"[FIX] 2 sqrt x^2", "2."},
        {"[SCI] [P1] 123 x^2", "1.5[ 04]"},
        {"[SCI] [P1] 123 x^2 + 1 =", "1.5[ 04]"},
        {"[SCI] [P3] 123 x^2 - 15000 =", "1.290[ 02]"},  // carried at full precision, not as 1.5E+04
        {"[SCI] [P1] 123 =", "1.2[ 02]"},
        {"[SCI] [P2] 0 =", "0.00[ 00]"},
        {"[SCI] [P1] 9.96 EXP 99 =", "*Infinity*"},  // rounds to 1.0E+100
        {"[SCI] [P1] 9.96 EXP 99 x^2 sqrt", "*Infinity*"},
        // A mode change that rounds the shown exponent past 99 cannot show the value either.
        {"9.96 EXP 99 = [SCI] [P1]", "*Infinity*"},
        {"9.96 EXP 99 [SCI]", "*Infinity*"},
        {"9.96 EXP 99 = [SCI] [P1] 5 [NORM]", "*Infinity*"},
        {"9.96 EXP 99 = [SCI] [P1] AC", "0.0[ 00]"},
        {"[SCI] [P1] [NORM] 9.94 EXP 99 = [SCI]", "9.9[ 99]"},  // SCI comes back with precision 1
        {"9.96 EXP 99 = [FIX] [P1]", "9.96[ 99]"},
        {"999999999999999 EXP 99 [FIX]", "*Infinity*"},  // a typed 1E+114 redrawn
        {"123 EXP 99 [SCI] [NORM]", "*Infinity*"},
        {"123 EXP 99", "123.[ 99]"},  // shown as typed until it is used
        {"123 EXP 99 =", "*Infinity*"},
        {"0.001 EXP 99 +/- [SCI] [P2]", "0.00[ 00]"},  // below the range: 0
        {"[FIX] AC", "0."},
        {"[SCI] AC", "0.[ 00]"},
        {"[FIX] [P2] 5 +/- sqrt", "*Undefined*"},
        {"[FIX] [P2] 7.5 = [NORM]", "7.5"},
        {"7.5 = [FIX] [P2]", "7.50"},
        {"2 + 3 = [SCI] [P3]", "5.000[ 00]"},
    };
    CheckTable(table);
}

TEST(CalcGolden, EraseLastCharacter) {
    static const Golden table[] = {
        {"7 Back", "0."},
        {"7 +/- Back", "0."},
        {"75 +/- Back", "-7."},
        {"12.5 Back", "12."},
        {"12. Back", "12."},
        {"12.5 Back 3", "123."},
        {"7 Back 5", "5."},
        {"7 Back + 2 =", "2."},
        {"2.5 EXP 5 3 Back", "2.5[ 05]"},
        {"2.5 EXP 5 3 Back Back", "2.5[ 00]"},
        {"2.5 EXP 5 3 Back Back Back", "2.5"},
        {"2.5 EXP 5 3 Back Back Back Back", "2."},
        {"2.5 EXP 5 0 +/- Back", "2.5[-05]"},
        {"2.5 EXP 5 0 +/- Back Back", "2.5[ 00]"},
        {"2.5 EXP 5 3 Back 7", "2.5[ 57]"},
        {"12 +/- EXP 5 Back", "-12.[ 00]"},
        {"12 +/- EXP 5 Back Back", "-12."},
        {"12 +/- EXP 5 Back Back Back", "-1."},
        {"AC Back", "0."},
        {"2 + 3 = Back", "5."},  // nothing typed: nothing to erase
        {"5 / 0 = Back", "*Divide by Zero*"},
    };
    CheckTable(table);
}

}  // namespace
}  // namespace orv
