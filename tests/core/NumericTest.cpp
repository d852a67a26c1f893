/*
 * Tests NormalizeAngle's reduction of any angle into [0, 360), including negative inputs so small
 * that adding 360 would round up to 360, and DegToRad's 15-digit pi.
 */
#include "core/Numeric.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizeAngle, ReducesByWholeTurns) {
    const struct { double in, out; } cases[] = {
        {30, 30}, {360, 0}, {725.25, 5.25}, {-30, 330}, {-30.5, 329.5}, {-400.5, 319.5}, {-720, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(orv::NormalizeAngle(c.in), c.out) << c.in;
}

TEST(NormalizeAngle, TinyNegativeAngleStaysBelow360) {
    // -1e-14 + 360 rounds to exactly 360, which lies outside the range.
    for (double a : {-1e-14, -1e-300, -5e-324}) {
        const double r = orv::NormalizeAngle(a);
        EXPECT_GE(r, 0.0) << a;
        EXPECT_LT(r, 360.0) << a;
    }
}

TEST(DegToRad, UsesFifteenDigitPi) {
    // The expected value is built with the same 15-digit pi, so the match is exact and
    // DegToRad(180) differs from the nearest double to pi.
    EXPECT_EQ(orv::DegToRad(90.0), 90.0 * 3.14159265358979 / 180.0);
    EXPECT_NE(orv::DegToRad(180.0), 3.141592653589793);
}

}  // namespace
