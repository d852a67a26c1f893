#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/weld/DrawnLayoutAdapter.h"

namespace orv {
namespace {

constexpr float kBoardHeight = 487.0f;

// A layout after the main window's reset: one board unit per world inch, world y = 0 at the
// board's bottom edge.
LayoutState ResetLayout() {
    LayoutState layout;
    layout.UnitScale = 1.0f;
    layout.ZoomFactor = 1.0f;
    layout.OriginX = 0.0f;
    layout.OriginY = -kBoardHeight;
    layout.Lines.clear();
    return layout;
}

// Adds a line given in world inches, converted to board units by hand (not by the code under test).
void AddWorldLine(LayoutState& layout, double x1, double y1, double x2, double y2) {
    const double k = static_cast<double>(layout.UnitScale) * layout.ZoomFactor;
    WeldLine line;
    line.StartPt.X = static_cast<float>(x1 * k + layout.OriginX);
    line.StartPt.Y = static_cast<float>(-y1 * k - layout.OriginY);
    line.EndPt.X = static_cast<float>(x2 * k + layout.OriginX);
    line.EndPt.Y = static_cast<float>(-y2 * k - layout.OriginY);
    line.Exists = kTrue;
    layout.Lines.push_back(line);
}

void SetLoad(LayoutState& layout, int side, double eccentricityFeet, double angle) {
    layout.WeldLoad.Side = static_cast<std::int16_t>(side);
    layout.WeldLoad.Eccentricity = eccentricityFeet;
    layout.WeldLoad.Angle = angle;
}

// An L: a 10-in vertical leg at the left and a 5-in horizontal leg along the bottom.
LayoutState LShape(int side, double eccentricityFeet, double angle = 0) {
    LayoutState layout = ResetLayout();
    AddWorldLine(layout, 3, 2, 3, 12);
    AddWorldLine(layout, 3, 2, 8, 2);
    SetLoad(layout, side, eccentricityFeet, angle);
    return layout;
}

// The same L mirrored by hand: the vertical leg at the right.
LayoutState MirroredLShape(int side, double eccentricityFeet, double angle = 0) {
    LayoutState layout = ResetLayout();
    AddWorldLine(layout, 8, 2, 8, 12);
    AddWorldLine(layout, 8, 2, 3, 2);
    SetLoad(layout, side, eccentricityFeet, angle);
    return layout;
}

SolveResult Analyze(const LayoutState& layout) {
    WeldSolverState state;
    state.StopFlag = false;
    return AnalyzeDrawnGroup(layout, 1.0, 1.0, state);
}

TEST(SegmentsMin, SmallestEndOverAllSegmentsAndFailures) {
    std::vector<WeldSegment> segments(3);
    segments[0].P1 = {2, 5};
    segments[0].P2 = {-1, 7};
    segments[1].P1 = {4, -3.25};
    segments[1].P2 = {0.5, 9};
    segments[2].P1 = {0.1, 1};
    segments[2].P2 = {6, 0};
    bool ok = false;
    EXPECT_EQ(SegmentsMinX(segments, ok), -1.0f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SegmentsMinY(segments, ok), -3.25f);
    EXPECT_TRUE(ok);

    // 32-bit result.
    std::vector<WeldSegment> one(1);
    one[0].P1 = {0.1, 0.1};
    one[0].P2 = {1, 1};
    EXPECT_EQ(SegmentsMinX(one, ok), 0.1f);

    // Empty list and a coordinate that is not finite fail; the smallest so far is returned.
    EXPECT_EQ(SegmentsMinX({}, ok), 0.0f);
    EXPECT_FALSE(ok);
    segments[2].P2.X = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(SegmentsMinX(segments, ok), -1.0f);
    EXPECT_FALSE(ok);
}

TEST(DrawnSegments, WorldInchesShiftedToTouchBothAxes) {
    LayoutState layout = ResetLayout();
    AddWorldLine(layout, 3, 2, 13, 2);
    AddWorldLine(layout, 3, 2, 3, 7);
    SetLoad(layout, 1, 0.5, 0);
    std::vector<WeldSegment> s;
    ASSERT_TRUE(DrawnSegments(layout, s));
    ASSERT_EQ(s.size(), 2u);
    // StartPt is the first end.
    EXPECT_DOUBLE_EQ(s[0].P1.X, 0);
    EXPECT_DOUBLE_EQ(s[0].P1.Y, 0);
    EXPECT_DOUBLE_EQ(s[0].P2.X, 10);
    EXPECT_DOUBLE_EQ(s[0].P2.Y, 0);
    EXPECT_DOUBLE_EQ(s[1].P2.X, 0);
    EXPECT_DOUBLE_EQ(s[1].P2.Y, 5);
}

TEST(DrawnSegments, LoadOnTheLeftMirrorsTheGroup) {
    LayoutState layout = LShape(0, 1);
    std::vector<WeldSegment> s;
    ASSERT_TRUE(DrawnSegments(layout, s));
    ASSERT_EQ(s.size(), 2u);
    // The vertical leg moves to the right, and the group still touches the Y axis.
    EXPECT_DOUBLE_EQ(s[0].P1.X, 5);
    EXPECT_DOUBLE_EQ(s[0].P2.X, 5);
    EXPECT_DOUBLE_EQ(s[0].P2.Y, 10);
    EXPECT_DOUBLE_EQ(s[1].P1.X, 5);
    EXPECT_DOUBLE_EQ(s[1].P2.X, 0);
    // Any side other than 0 leaves the group as drawn.
    for (int side : {1, 2, -1}) {
        layout.WeldLoad.Side = static_cast<std::int16_t>(side);
        ASSERT_TRUE(DrawnSegments(layout, s));
        EXPECT_DOUBLE_EQ(s[0].P1.X, 0) << side;
        EXPECT_DOUBLE_EQ(s[1].P2.X, 5) << side;
    }
}

TEST(DrawnSegments, ZoomAndPanChangeNothing) {
  for (int side : {1, 0}) {  // also the mirrored group of a load on the left
    LayoutState plain = LShape(side, 0.5);
    std::vector<WeldSegment> expected;
    ASSERT_TRUE(DrawnSegments(plain, expected));
    const struct { float zoom, ox, oy; } views[] = {{2.0f, 0, -487}, {0.5f, 30, -200}, {1.7f, -12.5f, -900}};
    for (const auto& v : views) {
        LayoutState layout = ResetLayout();
        layout.ZoomFactor = v.zoom;
        layout.OriginX = v.ox;
        layout.OriginY = v.oy;
        AddWorldLine(layout, 103, -52, 103, -42);  // world positions moved too: the shift removes it
        AddWorldLine(layout, 103, -52, 108, -52);
        layout.WeldLoad = plain.WeldLoad;
        std::vector<WeldSegment> s;
        ASSERT_TRUE(DrawnSegments(layout, s));
        ASSERT_EQ(s.size(), expected.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(s[i].P1.X, expected[i].P1.X, 1e-4) << v.zoom;
            EXPECT_NEAR(s[i].P1.Y, expected[i].P1.Y, 1e-4) << v.zoom;
            EXPECT_NEAR(s[i].P2.X, expected[i].P2.X, 1e-4) << v.zoom;
            EXPECT_NEAR(s[i].P2.Y, expected[i].P2.Y, 1e-4) << v.zoom;
        }
        EXPECT_NEAR(Analyze(layout).P, Analyze(plain).P, 1e-3) << v.zoom;
    }
  }
}

TEST(AnalyzeDrawnGroup, HorizontalTenInchLineUnderConcentricLoad) {
    LayoutState layout = ResetLayout();
    AddWorldLine(layout, 1, 3, 11, 3);
    SetLoad(layout, 1, 0, 0);
    const SolveResult r = Analyze(layout);
    // 0.6 x FEXX x (sqrt 2 / 2) x w x L x (1 + 0.5 sin(90 deg)^1.5) for FEXX 1, w 1, L 10.
    EXPECT_NEAR(r.P, 0.6 * std::sqrt(2.0) / 2.0 * 10.0 * 1.5, 1e-6);
    EXPECT_NEAR(r.P, 6.363961, 1e-6);
    EXPECT_EQ(r.Outcome, SolveOutcome::Concentric);
}

TEST(AnalyzeDrawnGroup, EccentricityInFeetReachesTheSolverInInches) {
    LayoutState layout = ResetLayout();
    AddWorldLine(layout, 2, 2, 2, 12);
    AddWorldLine(layout, 6, 2, 6, 12);
    SetLoad(layout, 1, 1.0, 0);
    std::vector<WeldSegment> segments;
    ASSERT_TRUE(DrawnSegments(layout, segments));
    WeldSolverState direct;
    direct.StopFlag = false;
    const SolveResult inches = SolveICR(segments, 12.0, 0.0, 1.0, 1.0, 1.0, direct);
    const SolveResult drawn = Analyze(layout);
    EXPECT_EQ(drawn.Outcome, SolveOutcome::Converged);
    EXPECT_DOUBLE_EQ(drawn.P, inches.P);
    direct.StopFlag = false;
    EXPECT_GT(std::abs(SolveICR(segments, 1.0, 0.0, 1.0, 1.0, 1.0, direct).P - drawn.P), 0.1);
}

TEST(AnalyzeDrawnGroup, TwoVerticalLinesMatchIndependentCoefficients) {
    // Two 10-in vertical lines 5 in apart, load parallel to them at a from the centroid. The unit
    // strengths (1 ksi, 1 in, 1/32-in strips) are those of the method written apart from the program,
    // tests/core/weld/tools/weld_ic.py (run it with python3); as coefficients for E70XX,
    // C = P x 70 / 16 / 10 gives 1.4925 and 2.4425.
    const struct { double aInches; double unitStrength; } rows[] = {{10.0, 3.411395}, {5.0, 5.582834}};
    for (const auto& row : rows) {
        for (int side : {1, 0}) {
            LayoutState layout = ResetLayout();
            AddWorldLine(layout, 20, 30, 20, 40);
            AddWorldLine(layout, 25, 40, 25, 30);
            SetLoad(layout, side, row.aInches / 12.0, 0);
            const SolveResult r = Analyze(layout);
            EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
            EXPECT_NEAR(r.P, row.unitStrength, 1e-4) << row.aInches << " side " << side;
        }
    }
}

TEST(AnalyzeDrawnGroup, SideMattersOnlyForAnUnsymmetricGroup) {
    // Two vertical lines: symmetric about a vertical axis.
    LayoutState two = ResetLayout();
    AddWorldLine(two, 2, 2, 2, 12);
    AddWorldLine(two, 6, 2, 6, 12);
    SetLoad(two, 1, 0.5, 0);
    const double right = Analyze(two).P;
    two.WeldLoad.Side = 0;
    EXPECT_NEAR(Analyze(two).P, right, 1e-6);

    // The L: the load on its left acts as on the right of the mirrored L.
    const SolveResult lRight = Analyze(LShape(1, 0.5));
    const SolveResult lLeft = Analyze(LShape(0, 0.5));
    ASSERT_EQ(lRight.Outcome, SolveOutcome::Converged);
    ASSERT_EQ(lLeft.Outcome, SolveOutcome::Converged);
    EXPECT_GT(std::abs(lLeft.P - lRight.P), 0.05 * lRight.P);
    // The strengths of tests/core/weld/tools/weld_ic.py, the method written apart from the program.
    EXPECT_NEAR(lRight.P, 3.881333, 1e-4);
    EXPECT_NEAR(lLeft.P, 3.611680, 1e-4);
    EXPECT_NEAR(lLeft.P, Analyze(MirroredLShape(1, 0.5)).P, 1e-6);

    // An inclined load on the left is drawn as the mirror image of the same angle on the right, so
    // the angle goes to the solver unchanged with the mirrored group (negating it would turn the load).
    for (double angle : {30.0, 75.0, 150.0, 315.0}) {
        const SolveResult left = Analyze(LShape(0, 0.5, angle));
        const SolveResult byHand = Analyze(MirroredLShape(1, 0.5, angle));
        EXPECT_EQ(left.Outcome, byHand.Outcome) << angle;
        EXPECT_GT(left.P, 0.0) << angle;
        EXPECT_NEAR(left.P, byHand.P, 1e-6) << angle;
    }
}

TEST(AnalyzeDrawnGroup, BrokenTransformOrLoadFailsWithoutAValue) {
    LayoutState zoomZero = LShape(1, 0.5);
    zoomZero.ZoomFactor = 0.0f;
    LayoutState nanLoad = LShape(1, std::numeric_limits<double>::quiet_NaN());
    LayoutState infAngle = LShape(1, 0.5);
    infAngle.WeldLoad.Angle = std::numeric_limits<double>::infinity();
    for (const LayoutState* layout : {&zoomZero, &nanLoad, &infAngle}) {
        const SolveResult r = Analyze(*layout);
        EXPECT_EQ(r.Outcome, SolveOutcome::Failed);
        EXPECT_EQ(r.P, 0.0);
    }
}

TEST(AnalyzeDrawnGroup, BlankDrawingHasNothingToAnalyse) {
    LayoutState blank;  // the blank one-element list
    blank.OriginY = -kBoardHeight;
    const SolveResult r = Analyze(blank);
    EXPECT_EQ(r.Outcome, SolveOutcome::NothingToAnalyse);
    EXPECT_EQ(r.P, 0.0);
    LayoutState none = ResetLayout();  // an empty vector counts the same
    EXPECT_EQ(Analyze(none).Outcome, SolveOutcome::NothingToAnalyse);
}

}  // namespace
}  // namespace orv
