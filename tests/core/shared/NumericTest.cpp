/*
 * Tests the numeric helpers. NormalizeAngle must land in [0, 360) by the exact remainder, and
 * DegToRad must use a 15-digit pi. MinOf and MaxOf read texts as numbers and throw NumericError on
 * anything else. IsEqualAtPrecision rounds both operands before comparing, Value converts between
 * unset, number, text and list, and ToFloat32 refuses what a float cannot hold. Tables of cases
 * stream their inputs into each failure message.
 */
#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(NormalizeAngle, ReducesByWholeTurns) {
    const struct { double in, out; } cases[] = {
        {30, 30}, {360, 0}, {725.25, 5.25}, {-30, 330}, {-30.5, 329.5}, {-400.5, 319.5}, {-720, 0},
    };
    // Negative inputs gain whole turns, so -400.5 + 720 gives 319.5.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(orv::NormalizeAngle(c.in), c.out) << c.in;
}

TEST(NormalizeAngle, ResultStaysInsideTheRange) {
    // -1e-14 + 360 rounds to exactly 360, which lies outside the range. For huge angles (a typed
    // 50-digit load angle) 360 x floor(a / 360) is rounded by far more than a turn.
    for (double a : {-1e-14, -1e-300, -5e-324, 6.1279183657966458e+88, -1.6537967843932879e+49, 1e300,
                     -1e300, 1.7976931348623157e308, -1.7976931348623157e308}) {
        // 5e-324 is the smallest subnormal double, and the largest magnitudes reach DBL_MAX.
        const double r = orv::NormalizeAngle(a);
        EXPECT_GE(r, 0.0) << a;
        EXPECT_LT(r, 360.0) << a;
    }
}

// Large angles by the exact remainder: 1E20 = 360 x 277777777777777777 + 280 (1E20 is a double exactly), and
// 2^60 = 1152921504606846976 = 360 x 3202559735019019 + 136.
TEST(NormalizeAngle, LargeAnglesByTheExactRemainder) {
    const struct { double in, out; } cases[] = {
        {1e20, 280}, {-1e20, 80}, {1152921504606846976.0, 136}, {-1152921504606846976.0, 224}, {-0.0, 0},
    };
    for (const auto& c : cases) {
        // Exact equality holds because the remainder is computed without rounding.
        EXPECT_EQ(orv::NormalizeAngle(c.in), c.out) << c.in;
        // -0.0 must come back as +0, not as a negative zero.
        EXPECT_FALSE(std::signbit(orv::NormalizeAngle(c.in))) << c.in;
    }
}

TEST(DegToRad, UsesFifteenDigitPi) {
    // Exact equality requires DegToRad to multiply before dividing, in this same order.
    EXPECT_EQ(orv::DegToRad(90.0), 90.0 * 3.14159265358979 / 180.0);
    // The full double pi differs from the 15-digit constant, so the two results cannot match.
    EXPECT_NE(orv::DegToRad(180.0), 3.141592653589793);
}

}  // namespace

#include "core/shared/Value.h"

namespace {

using orv::Value;

TEST(MinMaxOf, ComparesTextsAsNumbers) {
    EXPECT_EQ(orv::MinOf(4, "3"), 3.0);
    EXPECT_EQ(orv::MinOf(4, "12"), 4.0);  // as text "12" < "4"
    EXPECT_EQ(orv::MaxOf(16, "9.5"), 16.0);
    EXPECT_EQ(orv::MaxOf("9.5", "10"), 10.0);
    EXPECT_EQ(orv::MinOf(2), 2.0);
    EXPECT_EQ(orv::MinOf(3.5, -1, " 2 ", 7), -1.0);
    EXPECT_EQ(orv::MaxOf(Value(), -2), 0.0);  // unset counts as 0
    const std::vector<Value> list{Value(5), Value("1e1"), Value(8.0)};
    // "1e1" reads as 10, so it beats 8.0 even though the list mixes kinds.
    EXPECT_EQ(orv::MaxOf(list), 10.0);
    EXPECT_EQ(orv::MinOf(list), 5.0);
}

TEST(MinMaxOf, ValueThatIsNotANumberRaises) {
    EXPECT_THROW(orv::MinOf(4, "abc"), orv::NumericError);
    // An empty text throws, unlike an unset Value, which counts as 0.
    EXPECT_THROW(orv::MaxOf("", 4), orv::NumericError);
    EXPECT_THROW(orv::MinOf(4, "3x"), orv::NumericError);
    // An empty list has no minimum to return.
    EXPECT_THROW(orv::MinOf(std::vector<Value>{}), orv::NumericError);
    // A list wrapped in one Value is not flattened into its items.
    EXPECT_THROW(orv::MinOf(Value(Value::List{Value(1)})), orv::NumericError);
}

TEST(IsEqualAtPrecision, RoundsBothToTheDecimalsThenCompares) {
    const struct { double a, b; int digits; bool equal; } cases[] = {
        {0.12345671, 0.12345674, 7, true},
        {0.12345671, 0.12345674, 8, false},
        {1.4, 1.6, -3, false},  // compares 1 with 2
        {1.4, 1.45, 0, true},
        {0.5, 1.0, 0, true},    // halves away from zero
        {-0.5, -1.0, 0, true},
        {0.0, -0.0001, 3, true},  // "-0.000" reads 0
        {1.0000000000049, 1.0, 10, true},
        {1.00000000005, 1.0, 10, false},
        {std::sin(orv::PI), 0.0, 10, true},
        {1e300, 1.0000000000001e300, 15, false},
        {1.7976931348623157e308, 1.7976931348623157e308, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::IsEqualAtPrecision(c.a, c.b, c.digits), c.equal) << c.a << " " << c.b << " " << c.digits;
}

TEST(Value, ConversionsAndKinds) {
    EXPECT_TRUE(Value().IsUnset());
    EXPECT_EQ(Value().ToNumber(), 0.0);
    EXPECT_EQ(Value().ToText(), "");
    EXPECT_EQ(Value(2.5).ToText(), "2.5");
    EXPECT_EQ(Value("  7.25 ").ToNumber(), 7.25);
    EXPECT_TRUE(Value("*ERROR*").IsText("*ERROR*"));
    EXPECT_FALSE(Value().IsText(""));
    Value list(Value::List{Value(1), Value("a")});
    // Items() gives mutable access, so the push grows the list in place.
    list.Items().push_back(Value());
    EXPECT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_EQ(Value(static_cast<std::int16_t>(-1)).ToNumber(), -1.0);
    EXPECT_EQ(Value(std::size_t{7}).ToNumber(), 7.0);
    EXPECT_EQ(orv::MinOf(std::size_t{4}, "3", 5L), 3.0);
    // Equality keeps kinds apart: text "3" differs from number 3, though MinOf would read both as
    // 3.
    EXPECT_NE(Value("3"), Value(3));
}

TEST(ToFloat32, RefusesWhatA32BitFloatCannotHold) {
    EXPECT_EQ(orv::ToFloat32(1.5), 1.5f);
    // 1e39 exceeds the largest float (about 3.4e38), while -3.4e38 still fits.
    EXPECT_FALSE(orv::ToFloat32(1e39));
    EXPECT_FALSE(orv::ToFloat32(std::nan("")));
    EXPECT_EQ(orv::ToFloat32(-3.4e38), -3.4e38f);
}

}  // namespace
