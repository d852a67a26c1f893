#include "coefficients/BoltFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

using orv::BoltGroupCoefficient;
using orv::BoltMomentCoefficient;
using orv::BoltOutcome;

// Force of the farthest bolt, (1 − e^(−3.4))^0.55 of Rult: the ratio between dividing by the force at
// the deformation 0.34 and dividing by Rult.
const double kFarthestBoltForce = std::pow(1.0 - std::exp(-3.4), 0.55);

// Hand values, which tests/coefficients/tools/bolt_ic.py computes again (run it with python3).
TEST(BoltMomentCoefficient, MatchesHandValuesAtThreeInches) {
    const struct {
        int m, n;
        double expected;
    } cases[] = {
        {2, 2, 8.328},
        {2, 1, 2.945},
        {4, 1, 11.256},
        {1, 2, 2.945},  // a row is a column turned
    };
    for (const auto& c : cases) {
        const auto cp = BoltMomentCoefficient(c.m, c.n, 3, 3);
        ASSERT_TRUE(cp.has_value());
        EXPECT_NEAR(*cp, c.expected, 0.0005) << c.m << "x" << c.n;
    }
    // Two bolts 3 in apart both sit at the deformation 0.34, 1.5 in from the centroid.
    EXPECT_NEAR(*BoltMomentCoefficient(2, 1, 3, 3), 2 * 1.5 * kFarthestBoltForce, 1e-12);
}

TEST(BoltMomentCoefficient, GroupWithoutLeverArmGivesZero) {
    EXPECT_EQ(BoltMomentCoefficient(1, 1, 3, 3), 0.0);
    EXPECT_EQ(BoltMomentCoefficient(3, 4, 0, 0), 0.0);
}

TEST(BoltCoefficients, RefuseGroupsThatCannotBeFormed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int m, n;
        double sv, sh, ex, angle;
    } cases[] = {
        {0, 2, 3, 3, 6, 0},   {2, 0, 3, 3, 6, 0},   {-1, 2, 3, 3, 6, 0},  {182, 182, 3, 3, 6, 0},
        {2, 2, nan, 3, 6, 0}, {2, 2, 3, inf, 6, 0}, {2, 2, 3, 3, nan, 0}, {2, 2, 3, 3, 6, inf},
        {0, 2, 3, 3, 0, 0},  // also refused when the load is concentric
    };
    for (const auto& c : cases) {
        const auto r = BoltGroupCoefficient(c.m, c.n, c.sv, c.sh, c.ex, c.angle);
        EXPECT_EQ(r.outcome, BoltOutcome::Failed) << c.m << "x" << c.n;
        EXPECT_EQ(r.value, 0);
    }
    EXPECT_FALSE(BoltMomentCoefficient(0, 2, 3, 3));
    EXPECT_FALSE(BoltMomentCoefficient(2, -3, 3, 3));
    EXPECT_FALSE(BoltMomentCoefficient(200, 200, 3, 3));
    EXPECT_FALSE(BoltMomentCoefficient(2, 2, nan, 3));
    // The largest group the table can hold is still computed.
    EXPECT_TRUE(BoltMomentCoefficient(128, 256, 3, 3));
}

TEST(BoltGroupCoefficient, ConcentricLoadGivesNumberOfBolts) {
    const struct {
        int m, n;
        double angle;
    } cases[] = {{2, 2, 0}, {2, 2, 90}, {3, 1, -45}, {1, 1, 0}, {12, 4, 75}};
    for (const auto& c : cases) {
        const auto r = BoltGroupCoefficient(c.m, c.n, 3, 3, 0, c.angle);
        EXPECT_EQ(r.outcome, BoltOutcome::Converged);
        EXPECT_EQ(r.value, c.m * c.n) << c.m << "x" << c.n << " at " << c.angle;
        EXPECT_EQ(r.passes, 0);
    }
}

// The Manual's convention: every bolt force divided by Rult. The values to three decimals are those of the
// method written apart from the program, tests/coefficients/tools/bolt_ic.py (run it with python3); the
// published ones agree with it to 0.2 %.
TEST(BoltGroupCoefficient, MatchesDesignTableValues) {
    const struct {
        int m, n;
        double sv, sh, ex, angle, expected, tol;
    } cases[] = {
        {2, 2, 3, 3, 6, 0, 1.224, 0.001},
        {2, 2, 3, 3, 6, 30, 1.340, 0.001},
        {2, 2, 3, 3, 6, -30, 1.340, 0.001},
        {2, 2, 3, 3, 6, 180, 1.224, 0.001},
        {3, 3, 3, 3, 6, 45, 4.780, 0.001},
        {4, 1, 3, 3, 6, 0, 1.730, 0.001},
        {2, 1, 3, 3, 6, 0, 0.476, 0.001},
        // published table values, one column at 3 in
        {4, 1, 3, 3, 4, 0, 2.36, 2.36 * 0.005},
        {6, 1, 3, 3, 6, 0, 3.55, 3.55 * 0.005},
        // the Brandt step alone cycles here between two wrong values (2.08 and 2.42)
        {3, 2, 3, 3, 6, 0, 2.250, 0.001},
        // nearly concentric: the centre lies very far away and every bolt carries its full force
        {2, 2, 3, 3, 6, 90, 4 * kFarthestBoltForce, 0.001},
        {2, 2, 3, 3, 6, -90, 4 * kFarthestBoltForce, 0.001},
    };
    for (const auto& c : cases) {
        const auto r = BoltGroupCoefficient(c.m, c.n, c.sv, c.sh, c.ex, c.angle);
        ASSERT_EQ(r.outcome, BoltOutcome::Converged) << c.m << "x" << c.n << " ex " << c.ex << " at " << c.angle;
        EXPECT_NEAR(r.value, c.expected, c.tol) << c.m << "x" << c.n << " ex " << c.ex << " at " << c.angle;
    }
}

TEST(BoltGroupCoefficient, TwoBoltsAlongTheLoadMatchHandSolution) {
    // Two bolts 3 in apart on a vertical line, load 6 in to the side. The centre lies on the
    // centroid's horizontal at r0 from it; both bolts are at distance d = √(r0² + 1.5²), so both
    // carry the full force f. Vertical force: P = 2·f·r0/d; moment: P·(6 + r0) = 2·f·d.
    // Hence r0(6 + r0) = r0² + 2.25, r0 = 0.375 and C = 0.75·f/d.
    const double d = std::sqrt(0.375 * 0.375 + 1.5 * 1.5);
    const auto r = BoltGroupCoefficient(2, 1, 3, 3, 6, 0);
    ASSERT_TRUE(r.converged());
    EXPECT_NEAR(r.value, 0.75 * kFarthestBoltForce / d, 1e-5);
}

TEST(BoltGroupCoefficient, TakesTheEquilibriumAwayFromTheLoad) {
    // One row of three bolts, ex 13, 45°: the centre lies on the side of the centroid away from the
    // load. tests/coefficients/tools/bolt_ic.py, searching the equilibrium equations from many starting
    // points, finds this equilibrium and no other.
    const auto r = BoltGroupCoefficient(1, 3, 3, 3, 13, 45);
    ASSERT_TRUE(r.converged());
    EXPECT_NEAR(r.value, 0.63378, 0.0001);
    ASSERT_TRUE(r.hasCenter);
    EXPECT_NEAR(r.centerX, -0.2998, 0.0005);
    EXPECT_NEAR(r.centerY, 0.2142, 0.0005);
}

TEST(BoltGroupCoefficient, GroupOnOnePointHasNoEccentricCapacity) {
    for (const auto& [m, n, s] : {std::tuple{1, 1, 3.0}, std::tuple{3, 2, 0.0}}) {
        const auto r = BoltGroupCoefficient(m, n, s, s, 6, 20);
        EXPECT_EQ(r.outcome, BoltOutcome::Converged);
        EXPECT_EQ(r.value, 0);
    }
}

TEST(BoltGroupCoefficient, MirrorLoadsGiveTheSameCoefficient) {
    const struct {
        int m, n;
        double ex;
    } groups[] = {{2, 2, 6}, {3, 2, 6}, {4, 1, 2}, {1, 3, 13}, {5, 3, 9}};
    for (const auto& g : groups)
        for (double angle : {10.0, 30.0, 45.0, 60.0, 75.0, 89.0}) {
            const auto c = BoltGroupCoefficient(g.m, g.n, 3, 3, g.ex, angle);
            ASSERT_TRUE(c.converged());
            for (double mirror : {-angle, 180 - angle, angle - 180, 180 + angle, 360 - angle}) {
                const auto cm = BoltGroupCoefficient(g.m, g.n, 3, 3, g.ex, mirror);
                ASSERT_TRUE(cm.converged());
                EXPECT_NEAR(cm.value, c.value, 1e-9) << g.m << "x" << g.n << " at " << angle << " / " << mirror;
            }
        }
}

// Every ordinary group converges within the pass cap, to a value between 0 and the number of bolts,
// and C never grows as the eccentricity grows.
TEST(BoltGroupCoefficient, SweepOfOrdinaryGroupsConverges) {
    int checked = 0;
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 12; ++m) {
            if (m * n < 2) continue;
            for (int angle = 0; angle <= 75; angle += 15) {
                double previous = m * n;
                for (int ex = 1; ex <= 36; ++ex) {
                    const auto r = BoltGroupCoefficient(m, n, 3, 3, ex, angle);
                    ASSERT_EQ(r.outcome, BoltOutcome::Converged)
                        << m << "x" << n << " ex " << ex << " at " << angle << " after " << r.passes << " passes";
                    ASSERT_LE(r.passes, orv::kDefaultBoltPassCap);
                    ASSERT_GT(r.value, 0);
                    ASSERT_LE(r.value, previous + 1e-5) << m << "x" << n << " ex " << ex << " at " << angle;
                    previous = r.value;
                    ++checked;
                }
            }
        }
    EXPECT_EQ(checked, 10152);
}

TEST(BoltGroupCoefficient, PassCapGivesNotConvergedAndNoValue) {
    orv::BoltHooks hooks;
    hooks.passCap = 3;
    const auto r = BoltGroupCoefficient(3, 2, 3, 3, 6, 0, hooks);
    EXPECT_EQ(r.outcome, BoltOutcome::NotConverged);
    EXPECT_EQ(r.value, 0);
    EXPECT_LE(r.passes, 3);
}

TEST(BoltGroupCoefficient, YieldsEachPassAndStopsOnRequest) {
    std::atomic<bool> stop{false};
    int yields = 0;
    orv::BoltHooks hooks;
    hooks.stop = &stop;
    hooks.yield = [&] {
        if (++yields == 3) stop = true;
    };
    const auto r = BoltGroupCoefficient(3, 2, 3, 3, 6, 0, hooks);
    EXPECT_EQ(r.outcome, BoltOutcome::Stopped);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(yields, 3);

    yields = 0;
    stop = false;
    hooks.yield = [&] { ++yields; };
    const auto full = BoltGroupCoefficient(3, 2, 3, 3, 6, 0, hooks);
    EXPECT_TRUE(full.converged());
    EXPECT_GE(yields, 2);
    EXPECT_LE(yields, full.passes);
}

}  // namespace
