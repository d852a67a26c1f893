// The arithmetic and text rules under the engine, against hand-computed values.

#include <gtest/gtest.h>

#include <cmath>

#include "calculator/CalcMath.h"
#include "calculator/CalcVariables.h"
#include "calculator/NumberLimits.h"
#include "core/shared/Numeric.h"

namespace orv {
namespace {

// A negative base with an exponent that is the reciprocal of an odd integer takes a real root: -8
// ^ (1/3) = -2, -8 ^ (-1/3) = -0.5 and -32 ^ 0.2 = -2. Even roots, 2/3, 1.5, the overflow of 10 ^
// 400 and 0 ^ -1 all fail with "Invalid Power".
TEST(CalcMath, SafePowerGivesRealOddRootsAndRefusesEvenOnes) {
    struct Row {
        double x, y;
        bool fails;
        double expected;
    };
    static const Row rows[] = {
        {-8, 1.0 / 3.0, false, -2},   {-8, -1.0 / 3.0, false, -0.5}, {-32, 0.2, false, -2},
        {-2, 3, false, -8},           {-2, -3, false, -0.125},       {-2, 2, false, 4},
        {-2, -2, false, 0.25},        {-8, 0, false, 1},             {4, 0.5, false, 2},
        {0, 3, false, 0},             {-8, 0.5, true, 0},            {-8, 2.0 / 3.0, true, 0},
        {-8, 1.5, true, 0},           {10, 400, true, 0},            {0, -1, true, 0},
    };
    for (const Row& row : rows) {
        const CalcOutcome out = SafePower(row.x, row.y);
        EXPECT_EQ(out.failed, row.fails) << row.x << " ^ " << row.y;
        if (row.fails) {
            EXPECT_EQ(out.message, "Invalid Power");
        } else {
            EXPECT_NEAR(out.value, row.expected, 1e-15) << row.x << " ^ " << row.y;
        }
    }
}

// A value counts as whole when snapping to 13 decimals lands on an integer: 2.00000000000001 is
// 1e-14 away and counts, while 2.000000000001 is 1e-12 away and does not.
TEST(CalcMath, WholeAfterTheThirteenDecimalSnap) {
    EXPECT_TRUE(IsWholeAfterTrim(3));
    EXPECT_TRUE(IsWholeAfterTrim(2.00000000000001));
    EXPECT_TRUE(IsWholeAfterTrim(2.99999999999999));
    EXPECT_TRUE(IsWholeAfterTrim(-5));
    EXPECT_TRUE(IsWholeAfterTrim(1e20));
    EXPECT_FALSE(IsWholeAfterTrim(2.5));
    EXPECT_FALSE(IsWholeAfterTrim(2.000000000001));
    EXPECT_FALSE(IsWholeAfterTrim(1e-5));
    EXPECT_EQ(SnapTo13Decimals(-2.99999999999999), -3);
    EXPECT_EQ(SnapTo13Decimals(4.00000000000001), 4);
    EXPECT_EQ(SnapTo13Decimals(0.25), 0.25);
}

// Fourteen or more nines after the point round up in magnitude: 2.99999999999999 gives 3 and
// -0.999999999999999 gives -1. Thirteen nines are left as they are.
TEST(CalcMath, CleanNinesTurnsFourteenNinesIntoTheNextWholeNumber) {
    EXPECT_EQ(CleanNines14(2.99999999999999), 3);
    EXPECT_EQ(CleanNines14(-0.999999999999999), -1);
    EXPECT_EQ(CleanNines14(2.9999999999999996), 3);  // rounds to 1.000000000000000 as a fraction
    EXPECT_EQ(CleanNines14(1.9999999999999), 1.9999999999999);  // thirteen nines stay
    EXPECT_EQ(CleanNines14(0.5), 0.5);
    EXPECT_EQ(CleanNines14(0), 0);
}

// Both power steps with two zero operands report "Divide by Zero", not "Invalid Power". An
// overflowing product reports "Infinity", and 27 invexpt 3 takes the cube root, giving 3.
TEST(CalcMath, StepsAndTheirErrors) {
    EXPECT_EQ(ApplyStep("/", 1, 0).message, "Divide by Zero");
    EXPECT_EQ(ApplyStep("expt", 0, 0).message, "Divide by Zero");
    EXPECT_EQ(ApplyStep("invexpt", 0, 0).message, "Divide by Zero");
    EXPECT_EQ(ApplyStep("invexpt", 8, 0).message, "Invalid Power");
    EXPECT_EQ(ApplyStep("expt", -8, 0.5).message, "Invalid Power");
    EXPECT_EQ(ApplyStep("*", 1e200, 1e200).message, "Infinity");
    EXPECT_EQ(ApplyStep("invexpt", 27, 3).value, 3);
    // With the same operands 8 and 0, the constant step gives "Divide by Zero" where ApplyStep
    // gives "Invalid Power".
    EXPECT_EQ(ApplyConstantStep("invexpt", 8, 0).message, "Divide by Zero");
    EXPECT_EQ(ApplyConstantStep("expt", 0, 0).message, "Divide by Zero");
    EXPECT_EQ(ApplyConstantStep("expt", -4, 0.5).message, "Invalid Power");
    EXPECT_EQ(ApplyConstantStep("/", 10, 2).value, 5);
}

TEST(CalcMath, StacksFoldByPrecedenceLeftToRight) {
    // 2 + 3 ^ 2 * 5 - 8 / 4 / 2 = 2 + 45 - 1 = 46
    std::vector<double> values{2, 3, 2, 5, 8, 4, 2};
    std::vector<std::string> ops{"+", "expt", "*", "-", "/", "/"};
    std::vector<double> v;
    std::vector<std::string> o;
    // Push as the engine does: fold while the top binds at least as tightly, then push.
    v.push_back(values[0]);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        // For example, before "-" the pending expt has already folded (3^2 = 9); then "*" folds
        // (9*5 = 45) and "+" folds (2+45 = 47). The second "/" folds the first (8/4 = 2) because
        // equal levels fold.
        ReduceStacks(v, o, OperatorLevel(ops[i]));
        o.push_back(ops[i]);
        v.push_back(values[i + 1]);
    }
    // The final fold works from the top: 2/2 = 1, then 47 - 1 = 46.
    EXPECT_EQ(EvaluateStacks(v, o).value, 46);
    EXPECT_LE(o.size(), 3u);  // the pending stack never holds more than one operator per level
}

TEST(CalcMath, AngleUnits) {
    // In degree mode the angle is reduced by whole turns and keeps its sign: 400 gives 40, -400
    // gives -40 and 360 gives 0.
    EXPECT_EQ(DegreesToAngleMode(400, AngleUnit::Degree), 40);
    EXPECT_EQ(DegreesToAngleMode(-400, AngleUnit::Degree), -40);
    EXPECT_EQ(DegreesToAngleMode(360, AngleUnit::Degree), 0);
    EXPECT_EQ(DegreesToAngleMode(90, AngleUnit::Gradian), 100);
    // Angles convert with the double-precision π (the π key alone keeps 15 digits).
    EXPECT_DOUBLE_EQ(DegreesToAngleMode(90, AngleUnit::Radian), 1.5707963267948966);
    EXPECT_EQ(DegreesToAngleMode(180, AngleUnit::Radian), 3.141592653589793);
    EXPECT_EQ(AngleModeToDegrees(380, AngleUnit::Gradian), 342);  // by whole turns of its own unit
    EXPECT_DOUBLE_EQ(AngleModeToDegrees(3.141592653589793, AngleUnit::Radian), 180);
    // Since 7 is more than 2π, one turn is removed before converting, giving about 41.07 degrees.
    EXPECT_DOUBLE_EQ(AngleModeToDegrees(7, AngleUnit::Radian), (7 - 2 * 3.141592653589793) * 180 / 3.141592653589793);
    // A default CalcVariables selects degrees, and setting GradianMode selects grads.
    CalcVariables vars;
    EXPECT_EQ(CurrentAngleUnit(vars), AngleUnit::Degree);
    vars.GradianMode = true;
    EXPECT_EQ(CurrentAngleUnit(vars), AngleUnit::Gradian);
}

// Whole quarter turns in degrees and grads are exact however many turns come first; an angle that is
// no number gives no sine or cosine (never undefined behaviour).
TEST(CalcMath, SineAndCosineAtQuarterTurnsAndOfNoAngle) {
    struct Case {
        double angle;
        AngleUnit unit;
        long double sine, cosine;
    };
    // 3.6e14 degrees and 4e14 grads are whole numbers of turns, so the results match 270 degrees
    // and 200 grads. The exact zero cosines show that no rounding residue is left.
    const Case cases[] = {
        {90, AngleUnit::Degree, 1, 0},          {-90, AngleUnit::Degree, -1, 0},
        {180, AngleUnit::Degree, 0, -1},        {3.6e14 + 270, AngleUnit::Degree, -1, 0},
        {300, AngleUnit::Gradian, -1, 0},       {4e14 + 200, AngleUnit::Gradian, 0, -1},
        {-3.6e21, AngleUnit::Degree, 0, 1},     {1e22, AngleUnit::Gradian, 0, 1},  // whole turns
    };
    for (const Case& c : cases) {
        const SineCosine sc = SinCosInUnit(c.angle, c.unit);
        EXPECT_EQ(sc.sine, c.sine) << c.angle;
        EXPECT_EQ(sc.cosine, c.cosine) << c.angle;
    }
    for (AngleUnit unit : {AngleUnit::Degree, AngleUnit::Radian, AngleUnit::Gradian})
        for (double x : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
            const SineCosine sc = SinCosInUnit(x, unit);
            EXPECT_TRUE(std::isnan(sc.sine) && std::isnan(sc.cosine));
        }
}

TEST(CalcMath, Predicates) {
    // These have no tolerance: -0.0 counts as zero, but 1e-300 is nonzero and -1e-300 is negative.
    EXPECT_TRUE(IsZero(0.0));
    EXPECT_TRUE(IsZero(-0.0));
    EXPECT_FALSE(IsZero(1e-300));
    EXPECT_TRUE(IsNegative(-1e-300));
    EXPECT_FALSE(IsNegative(0.0));
    EXPECT_TRUE(HasDecimalPoint(" 12. "));
    EXPECT_FALSE(HasDecimalPoint("12"));
    // The exponent is read after E or e, with its sign, and is 0 when the text has none.
    EXPECT_EQ(TextExponent("1.5E+20"), 20);
    EXPECT_EQ(TextExponent("2.5e-07"), -7);
    EXPECT_EQ(TextExponent("12"), 0);
    EXPECT_EQ(StandardExponent(9.999999999999999e99), 100);  // its 15-digit text reads 1E+100
}

TEST(CalcNumberLimits, FifteenDigitTexts) {
    // The leading zero counts as one of the 15 digits, so fifteen threes become fourteen.
    EXPECT_EQ(FitTo15Digits("0.333333333333333"), "0.33333333333333");
    // The integer part is counted as it stands, so no digit is lost and no mantissa becomes 10.
    EXPECT_EQ(FitTo15Digits("9.99999999999999"), "9.99999999999999");
    EXPECT_EQ(FitTo15Digits("9.87654321098764"), "9.87654321098764");
    EXPECT_EQ(FitTo15Digits("9.99999999999999E+20"), "9.99999999999999E+20");
    EXPECT_EQ(FitTo15Digits("-99.9999999999999"), "-99.9999999999999");
    EXPECT_EQ(FitTo15Digits("123.456"), "123.456");
    EXPECT_EQ(FitTo15Digits("-2.5"), "-2.5");
    EXPECT_EQ(FitTo15Digits("1.5E+20"), "1.5E+20");
    // A whole number gains a trailing decimal point.
    EXPECT_EQ(FitTo15Digits("5"), "5.");
    // Sixteen digits are rounded to 15: the dropped 7 raises the last kept 5 to 6.
    EXPECT_EQ(Check15Digits("12.34567890123457"), "12.3456789012346");
    EXPECT_EQ(Check15Digits("123456789012345"), "123456789012345");
    EXPECT_EQ(Check15Digits("-12345.6789012345"), "-12345.6789012345");
    EXPECT_EQ(Check15Digits("0.333333333333333"), "0.33333333333333");
    // An integer part that is too long switches to E notation with a 15-digit rounded mantissa.
    // Trailing zeros are dropped, as "1.5E+20" shows.
    EXPECT_EQ(Limit15Digits("1234567890123456789"), "1.23456789012346E+18");
    EXPECT_EQ(Limit15Digits("150000000000000000000.00"), "1.5E+20");
    EXPECT_EQ(Limit15Digits("1.234567890123456E+05"), "1.23456789012346E+05");
    EXPECT_EQ(Limit15Digits("12.5"), "12.5");
    EXPECT_EQ(Limit15Digits("12"), "12.");
}

}  // namespace
}  // namespace orv
