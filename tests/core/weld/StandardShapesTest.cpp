#include "core/weld/StandardShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using orv::SolveOutcome;
using orv::SolveResult;

struct ShapesTest : ::testing::Test {
    orv::WeldSolverState state;
    void SetUp() override {
        state.StopFlag = false;
        state.DisplayTarget = 2;
        state.StripsPerInch = 32;
    }
};

// Per sixteenth of an inch of E70 weld, per inch: 0.6 x 70 x 0.7071 / 16.
const double Unit = 0.6 * 70 * std::sqrt(0.5) / 16;

// The Manual's coefficients for the channel with its web away from the load, angle 0 (L = 10).
TEST_F(ShapesTest, ChannelWebAwayFromTheLoadMatchesTheManual) {
    const double as[] = {0.10, 0.15, 0.20, 0.25};
    const struct {
        double k;
        double c[4];
    } table[] = {
        {0.0, {1.86, 1.83, 1.76, 1.66}}, {0.1, {2.28, 2.25, 2.18, 2.07}}, {0.2, {2.78, 2.73, 2.63, 2.51}},
        {0.3, {3.30, 3.23, 3.11, 2.96}}, {0.5, {4.37, 4.27, 4.11, 3.90}}, {0.7, {5.46, 5.33, 5.13, 4.87}},
    };
    for (const auto& row : table) {
        for (int i = 0; i < 4; ++i) {
            SolveResult r;
            const double c = orv::ShapeChannelWebLeft(10, 10 * row.k, 10 * as[i], 0, 0, state, {}, &r);
            EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
            // Printed to two decimals; k = 0.7 (a web of 1.43 scaled inches) comes within 0.006.
            EXPECT_NEAR(c, row.c[i], row.k == 0.7 ? 0.006 : 0.005) << "k " << row.k << " a " << as[i];
        }
    }
}

// The same cases to six decimals, where the scaled lengths are whole inches, and further cases of two vertical
// lines and a box, as the method written apart from the program computes them (1/32-inch strips): run
// python3 tests/core/weld/tools/weld_ic.py to compute them again.
TEST_F(ShapesTest, SixDecimalCoefficientsOfTheReferenceComputation) {
    const double as[] = {0.10, 0.15, 0.20, 0.25};
    const struct {
        double k;
        double c[4];
    } channel[] = {
        {0.0, {1.862242, 1.832703, 1.756754, 1.656296}},
        {0.1, {2.281139, 2.253216, 2.179461, 2.073541}},
        {0.2, {2.780638, 2.730232, 2.632898, 2.505588}},
        {0.5, {4.373826, 4.273145, 4.106410, 3.901724}},
    };
    for (const auto& row : channel)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(orv::ShapeChannelWebLeft(10, 10 * row.k, 10 * as[i], 0, 0, state), row.c[i], 1e-5)
                << "k " << row.k << " a " << as[i];
    EXPECT_NEAR(orv::ShapeTwoVertical(10, 5, 10, 0, 0, state), 1.493664, 1e-5);
    EXPECT_NEAR(orv::ShapeTwoVertical(10, 5, 10, 180, 0, state), 1.493664, 1e-5);
    EXPECT_NEAR(orv::ShapeTwoVertical(10, 5, 5, 0, 0, state), 2.443606, 1e-5);
    EXPECT_NEAR(orv::ShapeBoxKLWide(10, 5, 10, 0, 0, state), 2.448178, 1e-5);
}

// Zero eccentricity: the Manual's a = 0 row for the channel, and the closed form for one line or two
// parallel lines.
TEST_F(ShapesTest, ZeroEccentricity) {
    // The Manual's row (two decimals), and by hand max(Rwl + Rwt, 0.85 Rwl + 1.5 Rwt) per L: the web is L long,
    // the flanges 2 kL.
    const struct {
        double k, c, tolerance;
    } channel[] = {{0.1, 2.23, 0.005}, {0.5, 4.36, 0.005}, {0.7, 5.47, 0.006}, {2.0, 12.7, 0.05}};
    for (const auto& row : channel) {
        SolveResult r;
        const double c = orv::ShapeChannelWebLeft(10, 10 * row.k, 0, 0, 0, state, {}, &r);
        EXPECT_EQ(r.Outcome, SolveOutcome::Concentric);
        EXPECT_NEAR(c, row.c, row.tolerance) << row.k;
        EXPECT_NEAR(c, std::max(1 + 2 * row.k, 0.85 + 1.5 * 2 * row.k) * Unit, 1e-9) << row.k;
    }
    const double directional90 = 1.5;  // 1 + 0.5 sin^1.5(90)
    EXPECT_NEAR(orv::ShapeChannelWebLeft(10, 0, 0, 0, 0, state), Unit, 1e-9);  // one line along the load
    EXPECT_NEAR(orv::ShapeChannelWebLeft(10, 0, 0, 90, 0, state), directional90 * Unit, 1e-8);
    EXPECT_NEAR(orv::ShapeTwoVertical(10, 5, 0, 0, 0, state), 2 * Unit, 1e-9);
    EXPECT_NEAR(orv::ShapeTwoHorizontal(10, 5, 0, 0, 0, state), 2 * directional90 * Unit, 1e-9);
    const double at30 = 1 + 0.5 * std::pow(0.5, 1.5);  // lines at 30 degrees to the load
    EXPECT_NEAR(orv::ShapeTwoVertical(10, 5, 0, 30, 0, state), 2 * at30 * Unit, 1e-6);
}

// The case where the classic step cycles between 1.307 and 2.186 (tests/core/weld/tools/weld_ic.py: 1.770916).
TEST_F(ShapesTest, TwoVerticalLinesOfEqualLengthAndSpacingConverge) {
    SolveResult r;
    const double c = orv::ShapeTwoVertical(10, 10, 10, 0, 0, state, {}, &r);
    EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_NEAR(c, 1.771, 0.002);
}

TEST_F(ShapesTest, ScaledConfigurationsGiveTheSameCoefficient) {
    const double c1 = orv::ShapeBoxKLWide(10, 5, 7, 15, 0, state);
    EXPECT_NEAR(orv::ShapeBoxKLWide(20, 10, 14, 15, 0, state), c1, 1e-9);
    EXPECT_NEAR(orv::ShapeBoxKLWide(10, 5, -7, 15, 0, state), c1, 1e-12) << "a negative aL counts by its size";
}

TEST_F(ShapesTest, TrialCentersAreLoggedInTheConfigurationsUnits) {
    struct Log : orv::IterationSink {
        double scale = 0;
        void RunStarted() override {}
        void ShowIteration(double, double, double, double s, bool) override { scale = s; }
    } log;
    state.DisplayTarget = 1;
    orv::ShapeTwoVertical(10, 5, 5, 0, 0, state, {&log, nullptr});
    EXPECT_DOUBLE_EQ(log.scale, 1.0 / 5);
    orv::ShapeTwoVertical(0.5, 0, 0.5, 0, 0, state, {&log, nullptr});
    EXPECT_DOUBLE_EQ(log.scale, 2.0);
    orv::ShapeTwoVertical(10, 0, 5, 0, 0, state, {&log, nullptr});
    EXPECT_DOUBLE_EQ(log.scale, 1.0);
}

// Centroid distances by hand for L = 6, kL = 3 (xL of 7 and 9 from the weld nearest the load, yL of 8 and 9
// from the top), and for the single-line forms with kL = 0.
TEST_F(ShapesTest, CentroidDistances) {
    const struct {
        const char* name;
        orv::ShapeProcedure shape;
        double xL, yL, xL0, yL0;
    } cases[] = {
        {"TwoVertical", orv::ShapeTwoVertical, 1.5, 3, 0, 3},
        {"TwoHorizontal", orv::ShapeTwoHorizontal, 3, 1.5, 3, 0},
        {"BoxKLWide", orv::ShapeBoxKLWide, 1.5, 3, 0, 3},
        {"BoxLWide", orv::ShapeBoxLWide, 3, 1.5, 3, 0},
        {"ChannelWebLeft", orv::ShapeChannelWebLeft, 0.75, 3, 0, 3},
        {"ChannelWebRight", orv::ShapeChannelWebRight, 0.75, 3, 0, 3},
        {"AngleLegLeft", orv::ShapeAngleLegLeft, 0.5, 2, 0, 3},
        {"AngleLegRight", orv::ShapeAngleLegRight, 0.5, 2, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.shape(6, 3, 1, 0, 1, state, {}, nullptr), c.xL, 1e-12) << c.name;
        EXPECT_NEAR(c.shape(6, 3, 1, 0, 2, state, {}, nullptr), c.yL, 1e-12) << c.name;
        EXPECT_NEAR(c.shape(6, 0, 1, 0, 1, state, {}, nullptr), c.xL0, 1e-12) << c.name;
        EXPECT_NEAR(c.shape(6, 0, 1, 0, 2, state, {}, nullptr), c.yL0, 1e-12) << c.name;
    }
    EXPECT_NEAR(orv::ShapeAngleLegLeft(4, 2, 0, 0, 2, state), 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(orv::ShapeChannelWebRight(6, 3, 0, 0, 1, state), 0.75, 1e-12);
}

TEST_F(ShapesTest, OtherModesAndInvalidLengthsGiveZeroWithoutARun) {
    struct Log : orv::IterationSink {
        int calls = 0;
        void RunStarted() override { ++calls; }
        void ShowIteration(double, double, double, double, bool) override { ++calls; }
    } log;
    state.DisplayTarget = 1;
    SolveResult r;
    EXPECT_EQ(orv::ShapeTwoVertical(10, 5, 5, 0, 3, state, {&log, nullptr}, &r), 0.0);
    EXPECT_EQ(orv::ShapeTwoVertical(10, 5, 5, 0, -1, state, {&log, nullptr}, &r), 0.0);
    const double nan = std::nan("");
    const struct {
        double L, kL, aL, angle;
    } bad[] = {{0, 5, 5, 0}, {-10, 5, 5, 0}, {10, -1, 5, 0}, {nan, 5, 5, 0}, {10, 5, nan, 0}, {10, 5, 5, INFINITY}};
    for (const auto& b : bad) {
        EXPECT_EQ(orv::ShapeChannelWebLeft(b.L, b.kL, b.aL, b.angle, 0, state, {&log, nullptr}, &r), 0.0);
        EXPECT_EQ(r.Outcome, SolveOutcome::Failed);
    }
    EXPECT_EQ(log.calls, 0);
}

TEST(TopToCentroid, FromTheTopOfTheGroupDownToItsCentroid) {
    const std::vector<orv::WeldSegment> angle = {{{0, 0}, {0, 4}}, {{0, 4}, {2, 4}}};
    EXPECT_NEAR(orv::TopToCentroid(angle), 4 - 16.0 / 6, 1e-12);
    const std::vector<orv::WeldSegment> below = {{{0, -3}, {0, -1}}};  // measured from y = 0 as well
    EXPECT_NEAR(orv::TopToCentroid(below), 3 - (-2), 1e-12);
}

// The directional sum of every weld at its angle to the load, per scaled L: the closed form of a load through
// the centroid. vertical and horizontal are the weld lengths per L.
double DirectionalSum(double vertical, double horizontal, double angleDeg) {
    const double t = angleDeg * M_PI / 180;
    return Unit * (vertical * (1 + 0.5 * std::pow(std::fabs(std::sin(t)), 1.5)) +
                   horizontal * (1 + 0.5 * std::pow(std::fabs(std::cos(t)), 1.5)));
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int SweepStrips = 4;  // the sanitizer build is some 20 times slower
#else
constexpr int SweepStrips = 32;
#endif

// Every standard case converges in at most 100 iterations (a log of a hundred lines at most), to a coefficient
// between 0 and the directional sum of its welds; eccentric loads may exceed that sum slightly (up to 3 % at
// a = 0.1, as the Manual's own tables exceed their a = 0 row), never by more than 4 %. Loads square to the
// welds (90 degrees) with an eccentricity have a vanishing lever arm; some centers lie beyond the load's line.
TEST_F(ShapesTest, ConvergenceSweep) {
    state.StripsPerInch = SweepStrips;
    const struct {
        const char* name;
        orv::ShapeProcedure shape;
        int kind;  // which welds it has, for the directional sum below
    } shapes[] = {
        {"TwoVertical", orv::ShapeTwoVertical, 0},         {"TwoHorizontal", orv::ShapeTwoHorizontal, 1},
        {"BoxKLWide", orv::ShapeBoxKLWide, 2},             {"BoxLWide", orv::ShapeBoxLWide, 3},
        {"ChannelWebLeft", orv::ShapeChannelWebLeft, 4},   {"ChannelWebRight", orv::ShapeChannelWebRight, 4},
        {"AngleLegLeft", orv::ShapeAngleLegLeft, 5},       {"AngleLegRight", orv::ShapeAngleLegRight, 5},
    };
    const double ks[] = {0, 0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2};
    const double as[] = {0.1, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2, 3};
    const double angles[] = {0, 15, 30, 45, 60, 75, 90};
    int failures = 0;
    long worstIterations = 0;
    for (const auto& s : shapes) {
        for (double k : ks) {
            double v = 0, h = 0;  // weld lengths per L along and across a vertical load
            switch (s.kind) {
            case 0: v = 2; break;
            case 1: h = 2; break;
            case 2: v = 2, h = 2 * k; break;
            case 3: v = 2 * k, h = 2; break;
            case 4: v = 1, h = 2 * k; break;
            case 5: v = 1, h = k; break;
            }
            for (double angle : angles) {
                const double bound = DirectionalSum(v, h, angle) * 1.04;
                for (double a : as) {
                    SolveResult r;
                    const double c = s.shape(10, 10 * k, 10 * a, angle, 0, state, {}, &r);
                    worstIterations = std::max(worstIterations, r.Iterations);
                    const bool ok = r.Outcome == SolveOutcome::Converged && c > 0 && c <= bound &&
                                    r.Iterations <= 100;
                    if (!ok && ++failures <= 20) {
                        ADD_FAILURE() << s.name << " k " << k << " a " << a << " angle " << angle << ": C " << c
                                      << " bound " << bound << " outcome " << static_cast<int>(r.Outcome)
                                      << " iterations " << r.Iterations;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
    RecordProperty("worst_iterations", std::to_string(worstIterations));
}

// Stopped anywhere and resumed, a run ends at the same coefficient: a case whose center lies beyond the load's
// line (found after the near side shows no progress), and one with several equilibria (the search for the
// others is stopped too).
TEST_F(ShapesTest, StopAndResumeAnywhereInAHardCase) {
    state.StripsPerInch = 8;
    const struct {
        const char* name;
        orv::ShapeProcedure shape;
        double k, a, angle;
    } cases[] = {
        {"angle, center beyond the load's line", orv::ShapeAngleLegLeft, 0.5, 0.1, 75},
        {"two horizontal lines, three equilibria", orv::ShapeTwoHorizontal, 2, 0.1, 75},
    };
    for (const auto& c : cases) {
        SolveResult reference;
        state.StopFlag = false;
        state.ResumeFlag = false;
        const double coefficient = c.shape(10, 10 * c.k, 10 * c.a, c.angle, 0, state, {}, &reference);
        ASSERT_EQ(reference.Outcome, SolveOutcome::Converged) << c.name;
        ASSERT_GE(reference.Iterations, 10) << c.name;
        for (long k = 1; k < reference.Iterations; ++k) {
            long yields = 0;
            orv::SolverHooks hooks;
            hooks.Yield = [&] {
                if (++yields == k) state.StopFlag = true;
            };
            state.StopFlag = false;
            state.ResumeFlag = false;
            SolveResult r;
            c.shape(10, 10 * c.k, 10 * c.a, c.angle, 0, state, hooks, &r);
            ASSERT_EQ(r.Outcome, SolveOutcome::Stopped) << c.name << " " << k;
            state.StopFlag = false;
            state.ResumeFlag = true;
            const double resumed = c.shape(10, 10 * c.k, 10 * c.a, c.angle, 0, state, {}, &r);
            EXPECT_EQ(r.Outcome, SolveOutcome::Converged) << c.name << " " << k;
            EXPECT_NEAR(resumed, coefficient, 1e-5 * coefficient) << c.name << ", stopped after " << k;
        }
    }
    state.ResumeFlag = false;
}

// Small eccentricities put the center far away, sometimes beyond the load's line, and loads in every quadrant
// mirror the group: all of them converge too.
TEST_F(ShapesTest, SmallEccentricitiesInEveryQuadrantConverge) {
    state.StripsPerInch = SweepStrips == 32 ? 8 : SweepStrips;
    const orv::ShapeProcedure shapes[] = {orv::ShapeTwoVertical,    orv::ShapeTwoHorizontal,  orv::ShapeBoxKLWide,
                                          orv::ShapeBoxLWide,       orv::ShapeChannelWebLeft, orv::ShapeChannelWebRight,
                                          orv::ShapeAngleLegLeft,   orv::ShapeAngleLegRight};
    int failures = 0;
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        for (double k : {0.1, 0.6, 1.0, 2.0}) {
            for (double a : {1e-4, 0.003, 0.03, 0.07}) {
                for (double angle : {10.0, 89.0, 91.0, 200.0, 300.0, 359.0}) {
                    SolveResult r;
                    const double c = shapes[i](10, 10 * k, 10 * a, angle, 0, state, {}, &r);
                    if ((r.Outcome != SolveOutcome::Converged || !(c > 0)) && ++failures <= 10) {
                        ADD_FAILURE() << "shape " << i << " k " << k << " a " << a << " angle " << angle << ": C "
                                      << c << " outcome " << static_cast<int>(r.Outcome);
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// The load reversed (angle + 180) gives the same coefficient: the mirrored frame must not change it.
TEST_F(ShapesTest, ReversedLoadGivesTheSameCoefficient) {
    state.StripsPerInch = 8;
    const orv::ShapeProcedure shapes[] = {orv::ShapeTwoVertical, orv::ShapeTwoHorizontal, orv::ShapeBoxKLWide,
                                          orv::ShapeBoxLWide,    orv::ShapeChannelWebLeft, orv::ShapeAngleLegLeft};
    for (auto shape : shapes) {
        for (double k : {0.3, 1.0, 2.0}) {
            for (double a : {0.1, 0.5, 2.0}) {
                for (double angle : {0.0, 15.0, 45.0, 75.0}) {
                    const double c = shape(10, 10 * k, 10 * a, angle, 0, state, {}, nullptr);
                    const double reversed = shape(10, 10 * k, 10 * a, angle + 180, 0, state, {}, nullptr);
                    EXPECT_NEAR(reversed, c, 1e-5 * c) << "k " << k << " a " << a << " angle " << angle;
                }
            }
        }
    }
}

}  // namespace
