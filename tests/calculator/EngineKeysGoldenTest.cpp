// Golden tables of the fraction, sexagesimal, hyperbolic, inverse, statistics, polar, engineering
// and memory keys: key sequences and what the display shows at the end. Every sequence starts from AC
// on a fresh state. Display format as in EngineGoldenTest.cpp. Expected values are worked out by hand
// or from the definitions (noted where it is not obvious), never from this engine.

#include <gtest/gtest.h>

#include <span>

#include "KeySequence.h"

namespace orv {
namespace {

using test::CheckTable;
using test::Golden;

TEST(CalcKeysGolden, FractionEntry) {
    static const Golden table[] = {
        {"3 ab/c", "3/."},
        {"3 ab/c 4", "3/4."},
        {"3 ab/c 4 ab/c 5", "3 4/5."},
        {"3 ab/c 4 ab/c 5 =", "3.8"},
        {"3 ab/c 4 + 1 =", "1.75"},
        {"3 ab/c 4 +", "3/4."},  // the operator takes the value, the display keeps the fraction
        {"3 ab/c 4 +/-", "-3/4."},
        {"3 ab/c 4 +/- + 1 =", "0.25"},
        {"3 ab/c 4 ab/c 5 +/- =", "-3.8"},
        {"3 ab/c 4 +/- +/-", "3/4."},
        {"3 ab/c 4 ab/c ab/c 5", "3 4/5."},  // no third slash
        {"3 ab/c ab/c 4", "3/4."},         // no second slash in a row
        {"3 ab/c 4 . 5", "3/45."},         // no point in a fraction
        {"AC ab/c", "0."},                 // nothing typed: nothing to start from
        {"0 ab/c", "0."},
        {"2.5 ab/c", "2.5"},
        {"2.5 ab/c 1 =", "2.51"},          // the key did nothing, the digit goes on the number
        {"3 ab/c =", "*Divide by Zero*"},
        {"3 ab/c +", "*Divide by Zero*"},
        {"3 ab/c 0 =", "*Divide by Zero*"},
        {"3 ab/c 4 ab/c =", "*Divide by Zero*"},
        {"3 ab/c 4 sqrt", "0.86602540378444"},  // √0.75
        {"1 ab/c 3 x 3 =", "1."},
        {"12 + 1 ab/c 2 =", "12.5"},
        {"3 ab/c 4 Back", "3/."},
        {"3 ab/c 4 Back Back", "3."},  // no slash left: a plain number again
        {"3 ab/c 4 Back Back + 1 =", "4."},
        {"3 ab/c 4 C", "0."},
        {"3 ab/c 4 AC 5 + 1 =", "6."},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, DecimalToFraction) {
    static const Golden table[] = {
        {"0.75 [d/c]", "3/4."},
        {"0.75 [d/c] [d/c]", "3/4."},  // the improper form is the same
        {"2.5 +/- [d/c]", "-2 1/2."},
        {"2.5 +/- [d/c] [d/c]", "-5/2."},
        {"2.5 +/- [d/c] [d/c] [d/c]", "-2 1/2."},
        {"1.5 [d/c]", "1 1/2."},
        {"0.75 [d/c] + 0.75 = [d/c]", "3/2."},  // the alternation carries over to the next value
        {"0.75 [d/c] 5", "5."},  // d/c takes the number: a digit starts a new one
        {"1 / 3 = [d/c]", "1/3."},   // repeating groups of one, two and six digits
        {"2 / 3 = [d/c]", "2/3."},
        {"1 / 7 = [d/c]", "1/7."},
        {"4 / 33 = [d/c]", "4/33."},
        {"1 / 11 = [d/c]", "1/11."},
        {"0.1111 [d/c]", "1111/10000."},
        {"1 / 6 = [d/c]", "0.16666666666667"},  // no group from the first decimal, too many decimals
        {"5 [d/c]", "5."},
        {"1 / 3 = x 3 = [d/c]", "1."},
        {"6 ab/c 4 [d/c]", "3/2."},
        {"3 ab/c 4 ab/c 4 [d/c]", "4."},
        {"3 ab/c 4 ab/c 5 [d/c]", "3 4/5."},
        {"3 ab/c 4 ab/c 5 [d/c] [d/c]", "19/5."},
        // 123 228/3945649 improper is 485315055/3945649, 16 digits: the mixed form stays.
        {"123 ab/c 456 ab/c 7891298 [d/c] [d/c]", "123 228/3945649."},
        {"6 ab/c 4 [d/c] + 1 =", "2.5"},  // the entry stays open and is evaluated as typed
        {"4 ab/c 4 [d/c]", "1."},
        {"4 +/- ab/c 4 [d/c]", "-1."},
        {"3 ab/c [d/c]", "3/."},        // a zero denominator converts to nothing
        {"0.00001 [d/c]", "0.00001"},   // no decimals in its standard text
        {"5 / 0 = [d/c]", "*Divide by Zero*"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, Sexagesimal) {
    static const Golden table[] = {
        {"30 Sexa", "30."},
        {"30 Sexa 15 Sexa", "30.25"},
        {"30 Sexa 15 Sexa 36 Sexa", "30.26"},
        {"30 Sexa 15 Sexa 36 Sexa Sexa", "30.26"},  // a fourth press starts again from the total
        {"30 Sexa 15 Sexa 36 Sexa Sexa 30 Sexa", "30.76"},
        {"30 +/- Sexa 15 Sexa 36 Sexa", "-30.26"},  // minutes and seconds take the degrees' sign
        {"30 Sexa 15 + 1 =", "16."},               // another key ends the entry
        {"30.26 Asex", "30\xC2\xB0" "15'36\""},
        {"30.5 +/- Asex", "-30\xC2\xB0" "30'0\""},
        {"400.5 Asex", "40\xC2\xB0" "30'0\""},
        {"0.5 +/- Asex", "-0\xC2\xB0" "30'0\""},   // the sign also when there are no whole degrees
        {"10.1 Asex", "10\xC2\xB0" "6'0\""},       // 10.1 × 3600 = 36360 s: no 60" from binary digits
        {"45.3 Asex", "45\xC2\xB0" "18'0\""},
        {"12.7 Asex", "12\xC2\xB0" "42'0\""},
        {"0.99999999 Asex", "1\xC2\xB0" "0'0\""},  // 3599.999964 s rounds to a whole degree
        {"1.2345 Asex", "1\xC2\xB0" "14'4.2\""},
        {"1 / 3 = Asex", "0\xC2\xB0" "20'0\""},
        {"123.456789 Asex", "123.456789"},  // 123°27'24.4404" has 15 characters: not shown
        {"30.26 Asex + 1 =", "31.26"},      // the value stays
        {"30 Sexa 15 Sexa 36 Sexa Asex", "30\xC2\xB0" "15'36\""},
        {"5 / 0 = Asex", "*Divide by Zero*"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, HyperbolicFunctions) {
    // Values from the definitions: tanh 1 = 0.76159415595576..., sinh 1 = 1.17520119364380...,
    // cosh 1 = 1.54308063481524..., artanh 0.5 = ln 3 / 2, arcosh 2 = ln(2 + √3), arsinh 1E5 =
    // ln(1E5 + √(1E10 + 1)).
    static const Golden table[] = {
        {"0 tanh", "0."},
        {"1 tanh", "0.76159415595577"},  // 0.761594155955765 to 14 decimals
        {"800 tanh", "1."},
        {"800 +/- tanh", "-1."},
        {"0 sinh", "0."},
        {"1 sinh", "1.1752011936438"},
        {"1 +/- sinh", "-1.1752011936438"},
        {"800 sinh", "*Undefined*"},
        {"0 cosh", "1."},
        {"1 cosh", "1.54308063481524"},
        {"800 +/- cosh", "*Undefined*"},
        // Near 0 the functions are their argument to all shown digits.
        {"1 EXP 10 +/- sinh", "1.[-10]"},
        {"1 EXP 10 +/- tanh", "1.[-10]"},
        {"1 EXP 10 +/- itanh", "1.[-10]"},
        {"1 EXP 10 +/- isinh", "1.[-10]"},
        {"0.5 itanh", "0.54930614433406"},
        {"0 itanh", "0."},
        {"1 itanh", "*Undefined*"},
        {"1 +/- itanh", "*Undefined*"},
        {"2 itanh", "*Undefined*"},
        {"0 isinh", "0."},
        {"1 EXP 5 isinh", "12.2060726455552"},
        {"1 EXP 5 = +/- isinh", "-12.2060726455552"},
        {"1 EXP 8 = +/- isinh", "-19.1138279245123"},
        {"1 icosh", "0."},
        {"2 icosh", "1.31695789692482"},
        {"0.5 icosh", "*Undefined*"},
        {"1 +/- icosh", "*Undefined*"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, InverseTrigonometryAndAngleUnits) {
    static const Golden table[] = {
        {"1 iTan", "45."},
        {"1 +/- iTan", "-45."},
        {"[RAD] 1 iTan", "0.78539816339745"},
        {"[GRAD] 1 iTan", "50."},
        {"1 iSin", "90."},
        {"1 +/- iSin", "-90."},
        {"0.5 iSin", "30."},
        {"[RAD] 1 iSin", "1.5707963267949"},
        {"[GRAD] 1 iSin", "100."},
        {"1.5 iSin", "*Undefined*"},
        {"1 iCos", "0."},
        {"[RAD] 1 iCos", "0."},
        {"[GRAD] 1 iCos", "0."},
        {"0 iCos", "90."},  // not 90.0000000000001
        {"0.5 iCos", "60."},
        {"0 iCos - 90 =", "0."},  // exactly 90
        {"3 sqrt / 2 = iCos", "30."},
        {"1 +/- iCos", "180."},
        {"[RAD] 1 +/- iCos", "3.14159265358979"},
        {"[GRAD] 0 iCos", "100."},
        {"1.5 +/- iCos", "*Undefined*"},
        {"[GRAD] 400 sin", "0."},
        {"[GRAD] 100 sin", "1."},
        {"[GRAD] 50 tan", "1."},
        {"[GRAD] 100 tan", "*Out of Range*"},
        {"[RAD] PI sin", "0."},
        {"[RAD] PI / 2 = tan", "*Out of Range*"},
        {"60 tan", "1.73205080756888"},  // tan 60° = √3 = 1.7320508075688772...
        {"30 sin", "0.5"},
        {"60 cos", "0.5"},
        {"0.5 iSin sin", "0.5"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, Statistics) {
    static const char* kData = "2 Data 4 Data 4 Data 4 Data 5 Data 5 Data 7 Data 9 Data ";
    // Σx = 40, Σx² = 232, mean 5, Σ(x - 5)² = 32: population √(32/8) = 2, sample √(32/7).
    const std::string data(kData);
    const std::string keys[] = {data + "Cnt", data + "Sx", data + "Sx1", data + "Sx2",
                                data + "Mean", data + "Sdx", data + "Sdxn"};
    const Golden table[] = {
        {keys[0].c_str(), "8."},
        {keys[1].c_str(), "40."},
        {keys[2].c_str(), "1600."},
        {keys[3].c_str(), "232."},
        {keys[4].c_str(), "5."},
        {keys[5].c_str(), "2."},
        {keys[6].c_str(), "2.1380899352994"},
        {"1 +/- Data 1 Data Sx", "0."},
        {"1 +/- Data 1 Data Sdx", "1."},
        {"1 +/- Data 1 Data Sdxn", "1.4142135623731"},
        {"5 Data Sdx", "0."},
        {"5 Data Sdxn", "*Error*"},
        {"Cnt", "*Empty Data*"},
        {"Sdx", "*Empty Data*"},
        {"3 ab/c 4 Data Sx", "0.75"},
        {"5 Data", "5."},          // Data leaves the display
        {"5 Data Data Cnt", "2."},  // so a second press adds the same value
        {"5 Data + 2 =", "7."},     // and the value stays the next operand
        {"0.1 Data 0.1 Data 0.1 Data Sdx", "0."},  // equal values: no deviation
        {"0.1 Data 0.1 Data 0.1 Data Sdxn", "0."},
        {"100000000.1 Data 100000000.1 Data 100000000.1 Data Sdx", "0."},
        {"5 Data 7 Data Mean + 1 =", "7."},
        {"1 EXP 99 Data 1 EXP 99 Data Sx", "2.[ 99]"},
        {"1 EXP 99 Data 1 EXP 99 Data Sx1", "*Infinity*"},  // beyond the display's exponent
        {"5 / 0 = Data", "*Divide by Zero*"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, PolarAndRectangular) {
    // √2 = 1.41421356237309504...; atan2(4, 3) = 53.1301023541559787...° = 0.927295218001612...
    static const Golden table[] = {
        {"5 [P>R] 30 =", "4.33012701892219"},
        {"5 [P>R] 30 = X>Y", "2.5"},
        {"5 [P>R] 30 = X>Y X>Y", "4.33012701892219"},
        {"[RAD] 2 [P>R] 1 = X>Y", "1.68294196961579"},  // 2 sin 1
        // Every quadrant and the axes.
        {"2 [P>R] 45 =", "1.4142135623731"},
        {"2 [P>R] 135 =", "-1.4142135623731"},
        {"2 [P>R] 135 = X>Y", "1.4142135623731"},
        {"2 [P>R] 225 = X>Y", "-1.4142135623731"},
        {"2 [P>R] 315 = X>Y", "-1.4142135623731"},
        {"2 [P>R] 90 =", "0."},
        {"2 [P>R] 90 = X>Y", "2."},
        {"2 [P>R] 180 =", "-2."},
        {"2 [P>R] 180 = X>Y", "0."},
        {"2 [P>R] 270 = X>Y", "-2."},
        {"2 [P>R] 90 +/- = X>Y", "-2."},
        {"[GRAD] 2 [P>R] 100 = X>Y", "2."},
        {"3 [R>P] 4 =", "5."},
        {"3 [R>P] 4 = X>Y", "53.130102354156"},
        {"[RAD] 3 [R>P] 4 = X>Y", "0.92729521800161"},  // below 1: 14 decimals
        {"1 [R>P] 1 = X>Y", "45."},
        {"1 +/- [R>P] 1 =", "1.4142135623731"},
        {"1 +/- [R>P] 1 = X>Y", "135."},
        {"1 +/- [R>P] 1 +/- = X>Y", "-135."},
        {"1 [R>P] 1 +/- = X>Y", "-45."},
        {"0 [R>P] 1 = X>Y", "90."},
        {"0 [R>P] 1 +/- = X>Y", "-90."},
        {"1 +/- [R>P] 0 = X>Y", "180."},
        {"0 [P>R] 30 =", "0."},
        {"0 [P>R] 30 = X>Y", "0."},
        {"0 [R>P] 0 =", "0."},
        {"0 [R>P] 0 = X>Y", "0."},
        {"[GRAD] 1 +/- [R>P] 1 = X>Y", "150."},
        // The second result is always computed, also after an earlier calculation.
        {"2 + 3 = 5 [P>R] 30 =", "4.33012701892219"},
        {"2 + 3 = 5 [P>R] 30 = X>Y", "2.5"},
        {"5 [P>R] [P>R] 30 =", "4.33012701892219"},  // a second press is ignored
        {"5 [P>R] + 1 =", "6."},                     // an operator with nothing typed drops it
        {"5 [P>R] 30 = 10 [P>R] 90 = X>Y", "10."},   // a new first operand each time
        {"2 + 5 [P>R] 30 =", "6.33012701892219"},
        {"3 ab/c 4 [P>R] 0 =", "0.75"},
        {"5 / 0 = [P>R]", "*Divide by Zero*"},
        {"7 X>Y", "0."},
        {"7 X>Y X>Y", "7."},
        {"2 + 3 = X>Y", "5."},
        {"3 ab/c 4 X>Y X>Y", "0.75"},
        {"3 ab/c X>Y", "*Divide by Zero*"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, EngineeringShift) {
    static const Golden table[] = {
        {"1.5 [EngR]", "1.5[ 00]"},
        {"1.5 [EngR] [EngR]", "1500.[-03]"},
        {"1.5 [EngR] [EngR] [EngL]", "1.5[ 00]"},
        {"1.5 [EngR] [EngR] [EngL] [EngL]", "0.0015[ 03]"},
        {"1.5 EXP 5 +/- = [EngR]", "1500.[-08]"},
        {"1.5 EXP 5 +/- = [EngL]", "0.0015[-02]"},
        {"12.5 [EngL] [EngL]", "0.0125[ 03]"},
        {"2 +/- [EngR] [EngR]", "-2000.[-03]"},
        {"1.5 [EngR] [EngR] [EngR]", "1500000.[-06]"},
        {"1 EXP 98 [EngL]", "1.[ 98]"},  // the exponent would be 101
        {"1 EXP 98 +/- [EngR]", "1.[-98]"},
        {"1 EXP 97 [EngL]", "1.[ 97]"},
        {"123456789012345 [EngR] [EngR]", "123456789012345.[ 00]"},  // 18 digits: refused
        {"0.00001 [EngR]", "1000.[-08]"},   // a tiny typed number shifts from 1E-05
        {"30.26 Asex [EngR]", "30.26[ 00]"},  // the value, not the degrees text
        {"0 [EngR]", "0."},
        {"1 / 3 = [EngR]", "0.33333333333333[ 00]"},  // the 15 digits shown, not 16
        {"1 / 3 = [EngR] [EngR]", "333.33333333333[-03]"},
        {"1.5 [EngR] [EngR] + 1 =", "2.5"},  // the value never changes
        {"3 ab/c 4 [EngR]", "0.75[ 00]"},
        {"5 / 0 = [EngR]", "*Divide by Zero*"},
    };
    CheckTable(table);
}

// Every key that takes the shown number shows the error Infinity, as "=" does, for a number beyond the
// display's range (±9.99999999999999E+99; in SCI 1 also 9.96E+99, which that mode shows as 1.0E+100),
// and stores nothing: never the last two exponent digits of a wrong number ("10 EXP 99 d/c" showed 1.
// with 00), never the typed text left standing ("10 EXP 99 Min" showed 10. with 99 and stored 1E+100).
// Without a register dialog the register keys stand for a closed dialog. Inside the range nothing
// changes.
TEST(CalcKeysGolden, KeysThatTakeTheShownNumberKeepTheDisplayRange) {
    static const Golden table[] = {
        {"10 EXP 99 =", "*Infinity*"},
        {"10 +/- EXP 99 =", "*Infinity*"},
        {"0 x 10 EXP 99 =", "*Infinity*"},  // the product 0 would have hidden the number taken
        {"10 EXP 99 +", "*Infinity*"},
        {"10 EXP 99 -", "*Infinity*"},
        {"2 x 10 EXP 99 /", "*Infinity*"},
        {"10 EXP 99 x^y", "*Infinity*"},
        {"10 EXP 99 Root", "*Infinity*"},
        {"10 EXP 99 sqrt", "*Infinity*"},   // √1E+100 would be 1E+50
        {"10 EXP 99 log", "*Infinity*"},    // it would be 100
        {"10 EXP 99 1/x", "*Infinity*"},
        {"10 EXP 99 sin", "*Infinity*"},
        {"10 EXP 99 tanh", "*Infinity*"},
        {"10 +/- EXP 99 cbrt", "*Infinity*"},
        {"10 EXP 99 [Min]", "*Infinity*"},
        {"10 +/- EXP 99 [Min]", "*Infinity*"},
        {"10 EXP 99 [Min] AC MR", "0."},            // nothing stored
        {"5 [Min] 10 EXP 99 [Min] AC MR", "5."},    // M keeps what it held
        {"10 EXP 99 [Kin]", "*Infinity*"},
        {"10 EXP 99 [M+]", "*Infinity*"},
        {"10 +/- EXP 99 [M-]", "*Infinity*"},
        {"10 EXP 99 X>K", "*Infinity*"},
        {"10 EXP 99 X>Y", "*Infinity*"},
        {"10 EXP 99 [P>R]", "*Infinity*"},
        {"10 +/- EXP 99 [R>P]", "*Infinity*"},
        {"1 [R>P] 10 EXP 99 =", "*Infinity*"},
        {"10 EXP 99 Sexa", "*Infinity*"},
        {"10 EXP 99 Asex", "*Infinity*"},
        {"10 EXP 99 Data", "*Infinity*"},
        {"5 Data 10 EXP 99 Data AC Cnt", "1."},     // no data point added
        {"10 EXP 99 [d/c]", "*Infinity*"},           // was 1. with 00
        {"123 EXP 99 [d/c]", "*Infinity*"},          // was 1.23 with 01
        {"123 +/- EXP 99 [d/c]", "*Infinity*"},
        {"10 EXP 99 [EngR]", "*Infinity*"},          // was 10000. with 96
        {"10 EXP 99 [EngL]", "*Infinity*"},          // the exponent 102 would refuse the shift
        {"10 +/- EXP 99 [EngL]", "*Infinity*"},
        {"123 +/- EXP 99 [EngR]", "*Infinity*"},
        {"123456789012345 EXP 99 [EngR]", "*Infinity*"},  // 18 digits would refuse the shift
        {"[SCI] [P1] 9.96 EXP 99 [EngR]", "*Infinity*"},  // as "=" in that mode (1.0E+100)
        {"[SCI] [P1] 9.96 EXP 99 [Min]", "*Infinity*"},
        {"[SCI] [P1] 9.96 EXP 99 sqrt", "*Infinity*"},
        {"10 EXP 99 [d/c] AC 5", "5."},
        {"10 EXP 99 [Min] AC 5 + 1 =", "6."},
        // Inside the range nothing changes.
        {"5 EXP 99 =", "5.[ 99]"},
        {"5 +/- EXP 99 + 1 =", "-5.[ 99]"},
        {"5 EXP 99 sqrt", "7.07106781186548[ 49]"},  // √50 = 7.0710678118654752...
        {"5 EXP 99 [Min] AC MR", "5.[ 99]"},
        {"5 +/- EXP 99 [Min]", "-5.[ 99]"},
        {"9.99999999999999 EXP 99 [Min] AC MR", "9.99999999999999[ 99]"},
        {"5 EXP 99 [Kin]", "5.[ 99]"},
        {"5 EXP 99 [M+]", "5.[ 99]"},
        {"5 +/- EXP 99 [M-]", "-5.[ 99]"},
        {"5 EXP 99 X>K", "5.[ 99]"},
        {"5 EXP 99 X>Y X>Y", "5.[ 99]"},
        {"5 EXP 99 [P>R] 0 =", "5.[ 99]"},
        {"5 +/- EXP 99 [R>P] 0 =", "5.[ 99]"},
        {"5 EXP 99 Sexa", "5.[ 99]"},
        {"5 EXP 99 Data Sx", "5.[ 99]"},
        {"5 EXP 99 [d/c]", "5.[ 99]"},
        {"5 +/- EXP 99 [d/c]", "-5.[ 99]"},
        {"9.99999999999999 EXP 99 [d/c]", "9.99999999999999[ 99]"},
        {"5 EXP 99 [EngR]", "5000.[ 96]"},
        {"5 EXP 99 [EngL]", "5.[ 99]"},              // refused: the exponent would be 102
        {"5 +/- EXP 99 [EngR] [EngL]", "-5.[ 99]"},
        {"9.99999999999999 EXP 99 [EngR]", "9999.99999999999[ 96]"},
        {"9.99999999999999 EXP 99 [EngR] + 0 =", "9.99999999999999[ 99]"},
        {"[SCI] [P1] 9.94 EXP 99 [EngR]", "9940.[ 96]"},
        {"[SCI] [P1] 9.94 EXP 99 [Min] AC MR", "9.9[ 99]"},
        {"1 EXP 99 +/- [EngL]", "0.001[-96]"},
        {"1 EXP 99 +/- [Min] AC MR", "1.[-99]"},
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, SimpleMemory) {
    static const Golden table[] = {
        {"6 [Min] AC MR", "6."},
        {"6 [Min] 5 / 0 = AC MR", "6."},
        {"5 [Min] + 1 =", "6."},      // an operator right after Min takes the stored value
        {"5 [Min] 8", "8."},          // Min ends the entry
        {"5 [Min] 8 + MR =", "13."},
        {"0 [Min] MR", "0."},
        {"3 ab/c 4 [Min] MR", "0.75"},
        {"3 ab/c [Min]", "*Divide by Zero*"},
        {"2 + 3 = [Min] AC MR x 2 =", "10."},
        {"7 [Min] 5 / 0 = MR", "*Divide by Zero*"},  // MR goes through the lock like every key
        {"5 [Min] 2 / 0 = [Min] AC MR", "5."},          // no number is shown, so Min stores none
        {"5 [Min] 9 EXP 99 x 9 = [Min] AC MR", "5."},   // not the 9 behind *Infinity*
    };
    CheckTable(table);
}

TEST(CalcKeysGolden, DisplayAfterEachKey) {
    struct Row {
        const char* keys;
        const char* trace;
    };
    static const Row rows[] = {
        {"3 ab/c 4 + 1 =", "3. | 3/. | 3/4. | 3/4. | 1. | 1.75"},
        {"3 ab/c 4 ab/c 5", "3. | 3/. | 3/4. | 3 4/. | 3 4/5."},
        {"30 Sexa 15 Sexa 36 Sexa Asex", "30. | 30. | 15. | 30.25 | 36. | 30.26 | 30\xC2\xB0" "15'36\""},
        {"5 [P>R] 30 = X>Y", "5. | 5. | 30. | 4.33012701892219 | 2.5"},
        {"1.5 [EngR] [EngR] [EngL] [EngL]", "1.5 | 1.5[ 00] | 1500.[-03] | 1.5[ 00] | 0.0015[ 03]"},
        {"2.5 +/- [d/c] [d/c] [d/c]", "2.5 | -2.5 | -2 1/2. | -5/2. | -2 1/2."},
    };
    for (const Row& row : rows) {
        CalcVariables vars;
        CalcEngine engine(vars);
        engine.ProcessKey("AC");
        EXPECT_EQ(test::TraceKeys(engine, row.keys), row.trace) << "keys: " << row.keys;
    }
}

}  // namespace
}  // namespace orv
