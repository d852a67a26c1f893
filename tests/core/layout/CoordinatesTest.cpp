/*
 * Tests conversions between board and world coordinates under a LayoutState, the extents, total
 * length and centroid of lists of WeldLine, and the transforms that move, scale and rotate them.
 * ResetView gives a view with zoom 1 whose world Y 0 lies on the board's bottom edge, and Line
 * builds a line with its mid point set. Several tests check that a transform that would overflow a
 * float or leave the world range throws NumericError or returns false and leaves every line as it
 * was.
 */
#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using orv::kFalse;
using orv::kTrue;
using orv::WeldLine;

// ResetView sets OriginY to minus this height, so world Y 0 maps to board Y kBoardHeight.
constexpr float kBoardHeight = 487.0f / 96.0f;

orv::LayoutState ResetView() {
    orv::LayoutState s;
    s.UnitScale = 1.0f;
    s.ZoomFactor = 1.0f;
    s.OriginX = 0.0f;
    s.OriginY = -kBoardHeight;
    return s;
}

// UpdateMidPoint is called so that MidPt matches the two end points, which the transform tests
// check.
WeldLine Line(float x1, float y1, float x2, float y2, bool selected = false) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    orv::UpdateMidPoint(l);
    l.Exists = kTrue;
    l.Selected = orv::ToBool16(selected);
    return l;
}

// X passes unchanged and Y flips: world 2 maps to board kBoardHeight - 2.
TEST(Coordinates, ResetPutsWorldZeroOnTheBottomEdge) {
    const orv::LayoutState s = ResetView();
    EXPECT_FLOAT_EQ(orv::ScreenToWorldX(s, 3.0), 3.0f);
    EXPECT_FLOAT_EQ(orv::ScreenToWorldY(s, kBoardHeight - 2.0), 2.0f);
    EXPECT_FLOAT_EQ(orv::WorldToScreenY(s, 2.0), kBoardHeight - 2.0f);
    EXPECT_FLOAT_EQ(orv::WorldToScreenX(s, 3.0), 3.0f);
}

TEST(Coordinates, ConversionsRoundTripAtAnyZoom) {
    orv::LayoutState s = ResetView();
    for (float zoom : {0.25f, 1.0f, 1.5f, 2.0f, 7.3f}) {
        s.ZoomFactor = zoom;
        s.OriginX = 1.25f;
        s.OriginY = -3.5f;
        for (double x : {-10.0, -0.3, 0.0, 2.7, 123.456}) {
            // The board value is a 32-bit float: the round trip keeps its precision, not more.
            const float bx = orv::WorldToScreenX(s, x), by = orv::WorldToScreenY(s, x);
            // The tolerance is float rounding (about 1.2e-7 relative) of the board value, divided
            // by zoom, plus a small term relative to x.
            EXPECT_NEAR(orv::ScreenToWorldX(s, bx), x, 1.2e-7 * std::max(1.0f, std::fabs(bx)) / zoom + 1e-7 * std::fabs(x));
            EXPECT_NEAR(orv::ScreenToWorldY(s, by), x, 1.2e-7 * std::max(1.0f, std::fabs(by)) / zoom + 1e-7 * std::fabs(x));
        }
    }
    // Evaluated in 64-bit, rounded once: (x - Origin) / scale.
    s.ZoomFactor = 3.0f;
    s.OriginX = 0.1f;
    // The expected value is built the same way, widening 0.1f to double first, so EXPECT_EQ can
    // demand an exact match.
    EXPECT_EQ(orv::ScreenToWorldX(s, 1.0), static_cast<float>((1.0 - static_cast<double>(0.1f)) / 3.0));
}

TEST(Coordinates, ZeroScaleOrOverflowRaises) {
    orv::LayoutState s = ResetView();
    s.ZoomFactor = 0.0f;
    EXPECT_FALSE(orv::IsTransformValid(s));
    EXPECT_THROW(orv::ScreenToWorldX(s, 1.0), orv::NumericError);
    EXPECT_THROW(orv::ScreenToWorldY(s, 1.0), orv::NumericError);
    s = ResetView();
    EXPECT_TRUE(orv::IsTransformValid(s));
    // 1e39 is beyond the largest float (about 3.4e38), so the board value cannot be stored.
    EXPECT_THROW(orv::WorldToScreenX(s, 1e39), orv::NumericError);
    s.OriginX = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(orv::IsTransformValid(s));
}

TEST(Coordinates, ExtentsOfTheLines) {
    bool ok = true;
    // A single blank element and an empty list both give 0 and clear ok; one real line gives its
    // own extent.
    EXPECT_EQ(orv::LinesMinX(std::vector<WeldLine>(1), ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(orv::LinesMaxY(std::vector<WeldLine>{}, ok), 0.0f);
    EXPECT_FALSE(ok);

    const std::vector<WeldLine> one{Line(2, 5, -1, 7)};
    EXPECT_EQ(orv::LinesMinX(one, ok), -1.0f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(orv::LinesMaxY(one, ok), 7.0f);
    EXPECT_TRUE(ok);

    // Longer lists take every element, blank ones included.
    const std::vector<WeldLine> three{Line(2, 5, 3, 7), WeldLine{}, Line(-4, 9, 8, -2)};
    EXPECT_EQ(orv::LinesMinX(three, ok), -4.0f);
    EXPECT_EQ(orv::LinesMaxX(three, ok), 8.0f);
    EXPECT_EQ(orv::LinesMinY(three, ok), -2.0f);
    EXPECT_EQ(orv::LinesMaxY(three, ok), 9.0f);
    EXPECT_TRUE(ok);
}

TEST(Coordinates, TranslateAndScaleMoveEveryElementAndItsMidPoint) {
    std::vector<WeldLine> lines{Line(1, 1, 3, 5), WeldLine{}};
    // Shift by (1, -2): start (1, 1) becomes (2, -1), end (3, 5) becomes (4, 3), mid (2, 3)
    // becomes (3, 1); the blank element at (0, 0) becomes (1, -2).
    ASSERT_TRUE(orv::TranslateAllLines(lines, 1.0, -2.0));
    EXPECT_EQ(lines[0].MidPt.X, 3.0f);
    EXPECT_EQ(lines[0].MidPt.Y, 1.0f);
    EXPECT_EQ(lines[0].StartPt.X, 2.0f);
    EXPECT_EQ(lines[0].EndPt.Y, 3.0f);
    EXPECT_EQ(lines[1].StartPt.X, 1.0f);  // the blank element moves too
    EXPECT_EQ(lines[1].MidPt.Y, -2.0f);

    // Doubling from the shifted values: start X 2 becomes 4, end Y 3 becomes 6, mid X 3 becomes 6.
    ASSERT_TRUE(orv::ScaleAllLines(lines, 2.0f));
    EXPECT_EQ(lines[0].StartPt.X, 4.0f);
    EXPECT_EQ(lines[0].EndPt.Y, 6.0f);
    EXPECT_EQ(lines[0].MidPt.X, 6.0f);
}

TEST(Coordinates, AFailedTransformLeavesTheListUnchanged) {
    std::vector<WeldLine> lines{Line(1, 1, 3, 5), Line(3e38f, 0, 1, 1)};
    const auto before = lines;
    // 3e38 + 1e38, and later 3e38 * 10, overflow a float, so the call returns false and the first
    // line is not changed either.
    EXPECT_FALSE(orv::TranslateAllLines(lines, 1e38, 0.0));
    EXPECT_EQ(lines, before);
    EXPECT_FALSE(orv::ScaleAllLines(lines, 10.0f));
    EXPECT_EQ(lines, before);
}

TEST(Geometry, TotalLineLengthInWorldInches) {
    orv::LayoutState s = ResetView();
    const std::vector<WeldLine> lines{Line(0, 0, 3, 4), Line(1, 1, 1, 3), WeldLine{}};
    // Lengths 5 and 2 give 7; the blank element adds nothing.
    EXPECT_DOUBLE_EQ(orv::TotalLineLength(s, lines), 7.0);
    s.ZoomFactor = 2.0f;  // board units per inch doubled
    EXPECT_DOUBLE_EQ(orv::TotalLineLength(s, lines), 3.5);
    EXPECT_EQ(orv::TotalLineLength(s, std::vector<WeldLine>(1)), 0.0);
}

TEST(Geometry, CentroidIsLengthWeightedInBoardCoordinates) {
    const std::vector<WeldLine> lines{Line(0, 0, 4, 0), Line(10, 2, 12, 2)};
    // Lengths 4 and 2 with mid points (2, 0) and (11, 2): Y = (4*0 + 2*2) / 6.
    EXPECT_DOUBLE_EQ(orv::LineCentroidX(lines), 5.0);  // (2*4 + 11*2) / 6
    EXPECT_DOUBLE_EQ(orv::LineCentroidY(lines), 4.0 / 6.0);
    // No length: 0 instead of 0/0.
    EXPECT_EQ(orv::LineCentroidX(std::vector<WeldLine>(1)), 0.0);
    EXPECT_EQ(orv::LineCentroidY(std::vector<WeldLine>{Line(2, 2, 2, 2)}), 0.0);
}

TEST(Geometry, MoveSelectedLinesOnly) {
    std::vector<WeldLine> lines{Line(1, 1, 3, 1, true), Line(0, 0, 0, 2)};
    // The move vector is (2, 4) - (1, 1) = (1, 3): start (1, 1) becomes (2, 4), end (3, 1) becomes
    // (4, 4), mid (2, 1) becomes (3, 4).
    orv::MoveSelectedLines(ResetView(), {1, 1, kFalse}, {2, 4, kFalse}, lines);
    EXPECT_EQ(lines[0].StartPt.X, 2.0f);
    EXPECT_EQ(lines[0].StartPt.Y, 4.0f);
    EXPECT_EQ(lines[0].EndPt.X, 4.0f);
    EXPECT_EQ(lines[0].MidPt.X, 3.0f);
    EXPECT_EQ(lines[0].MidPt.Y, 4.0f);
    EXPECT_EQ(lines[1], Line(0, 0, 0, 2));
}

TEST(Geometry, RotateSelectedLinesTurnsClockwiseOnTheBoard) {
    std::vector<WeldLine> lines{Line(1, 0, 3, 0, true), Line(5, 5, 6, 6)};
    // A quarter turn about the origin takes (1, 0) to (0, 1) and (3, 0) to (0, 3); the unselected
    // line stays.
    orv::RotateSelectedLines(ResetView(), {0, 0, kFalse}, lines, orv::PI / 2);
    EXPECT_NEAR(lines[0].StartPt.X, 0.0, 1e-6);
    EXPECT_NEAR(lines[0].StartPt.Y, 1.0, 1e-6);
    EXPECT_NEAR(lines[0].EndPt.X, 0.0, 1e-6);
    EXPECT_NEAR(lines[0].EndPt.Y, 3.0, 1e-6);
    EXPECT_NEAR(lines[0].MidPt.Y, 2.0, 1e-6);
    EXPECT_EQ(lines[1], Line(5, 5, 6, 6));

    // About another base: (4, 2) turned by pi about (2, 2) is (0, 2).
    std::vector<WeldLine> other{Line(4, 2, 2, 2, true)};
    orv::RotateSelectedLines(ResetView(), {2, 2, kFalse}, other, orv::PI);
    EXPECT_NEAR(other[0].StartPt.X, 0.0, 1e-6);
    EXPECT_NEAR(other[0].StartPt.Y, 2.0, 1e-6);
}

TEST(Coordinates, BoardPointInRangeMeansItsWorldCoordinatesLieWithin1E30Inches) {
    // Zoom 4 and OriginX -2E30 give the zoomed cases their world X = (board X + 2E30) / 4.
    orv::LayoutState zoomed;  // 4 board units per inch, world X 0 at board X -2E30
    zoomed.ZoomFactor = 4.0f;
    zoomed.OriginX = -2e30f;
    orv::LayoutState broken;
    // With zoom 0 the view cannot convert, so every point is out of range.
    broken.ZoomFactor = 0.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        orv::LayoutState view;
        double x, y;
        bool in;
    } cases[] = {
        {orv::LayoutState{}, 9e29, -9e29, true},
        {orv::LayoutState{}, -9e29, 9e29, true},
        {orv::LayoutState{}, 1.1e30, 0, false},
        {orv::LayoutState{}, 0, -1.1e30, false},  // world Y is -board Y
        {orv::LayoutState{}, 3e38, 0, false},     // a float, but beyond the range
        {orv::LayoutState{}, 1e39, 0, false},     // not even a float
        {orv::LayoutState{}, nan, 0, false},
        {zoomed, 0, 0, true},                     // world X (0 + 2E30) / 4 = 5E29
        {zoomed, 2e30, 0, false},                 // world X 1E30 in a float is just beyond
        {zoomed, -5e30, 3.9e30, true},            // world (-7.5E29, -9.75E29)
        {zoomed, 0, 4.1e30, false},
        {broken, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::IsBoardPointInRange(c.view, c.x, c.y), c.in) << c.x << ", " << c.y;
    // The bound of 1E30 is inclusive, and NaN is always outside.
    EXPECT_TRUE(orv::WithinWorldRange(-1e30));
    EXPECT_FALSE(orv::WithinWorldRange(1.0000001e30));
    EXPECT_FALSE(orv::WithinWorldRange(std::nan("")));
}

TEST(Geometry, MovesAndTurnsBeyondTheDrawingsRangeChangeNothing) {
    const orv::LayoutState view = ResetView();
    std::vector<WeldLine> lines{Line(9e29f, 0, 1, 1, true), Line(1, 1, 2, 2, true)};
    const auto before = lines;
    // Half a turn about (-1E29, 0) puts (9E29, 0) at -1.1E30: a float holds it, the drawing does not.
    EXPECT_THROW(orv::RotateSelectedLines(view, {-1e29f, 0, kFalse}, lines, orv::PI), orv::NumericError);
    EXPECT_EQ(lines, before);
    // About (-3E38, 0), half a turn puts (9E29, 0) near -6E38, past the largest float.
    EXPECT_THROW(orv::RotateSelectedLines(view, {-3e38f, 0, kFalse}, lines, orv::PI), orv::NumericError);
    EXPECT_EQ(lines, before);

    // The first line would leave the range, the second could move: neither moves.
    EXPECT_THROW(orv::MoveSelectedLines(view, {0, 0, kFalse}, {2e29f, 0, kFalse}, lines), orv::NumericError);
    EXPECT_EQ(lines, before);
    EXPECT_THROW(orv::MoveSelectedLines(view, {0, 0, kFalse}, {3e38f, 3e38f, kFalse}, lines), orv::NumericError);
    EXPECT_EQ(lines, before);

    // Without the first line the same vector moves the second.
    lines[0].Selected = kFalse;
    const WeldLine unselected = lines[0];
    // Only the second line moves: 1 + 2E29 rounds to 2E29 in a float, and the Y values 1 and 2
    // keep their mid point at 1.5.
    orv::MoveSelectedLines(view, {0, 0, kFalse}, {2e29f, 0, kFalse}, lines);
    EXPECT_EQ(lines[0], unselected);
    EXPECT_EQ(lines[1].StartPt.X, 2e29f);
    EXPECT_EQ(lines[1].MidPt.Y, 1.5f);

    // The range is in world inches: at 4 board units per inch a board 3E30 away is 7.5E29 in.
    orv::LayoutState zoomed = view;
    zoomed.ZoomFactor = 4.0f;
    std::vector<WeldLine> far{Line(0, 0, 1, 0, true)};
    // At zoom 1, a board X of 3E30 is 3E30 world inches and out of range; at zoom 4 it is 7.5E29
    // and allowed.
    EXPECT_THROW(orv::MoveSelectedLines(view, {0, 0, kFalse}, {3e30f, 0, kFalse}, far), orv::NumericError);
    orv::MoveSelectedLines(zoomed, {0, 0, kFalse}, {3e30f, 0, kFalse}, far);
    EXPECT_EQ(far[0].StartPt.X, 3e30f);
}

}  // namespace
