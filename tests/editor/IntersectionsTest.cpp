#include "editor/Intersections.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using namespace orv::editor;

namespace {

WeldLine Line(float x1, float y1, float x2, float y2) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    return l;
}

}  // namespace

TEST(IntersectSegments, CrossingsTouchesAndParallels) {
    struct Case {
        const char* what;
        WeldLine a, b;
        bool crosses;
        float x, y;
    };
    const Case cases[] = {
        {"horizontal x vertical", Line(1, 1, 4, 1), Line(2, 0, 2, 3), true, 2, 1},
        {"vertical x horizontal", Line(2, 0, 2, 3), Line(1, 1, 4, 1), true, 2, 1},
        {"L joint at shared ends", Line(1, 1, 4, 1), Line(4, 1, 4, 3), true, 4, 1},
        {"T: an end on the other line", Line(1, 1, 5, 1), Line(3, 1, 3, 3), true, 3, 1},
        {"T 0.0001 short", Line(1, 1, 5, 1), Line(3, 1.0001f, 3, 3), false, 0, 0},
        {"sloped x sloped", Line(0, 0, 2, 2), Line(0, 2, 2, 0), true, 1, 1},
        {"sloped x horizontal", Line(0, 0, 2, 2), Line(0, 1, 3, 1), true, 1, 1},
        {"horizontal x sloped", Line(0, 1, 3, 1), Line(0, 0, 2, 2), true, 1, 1},
        {"vertical x sloped", Line(1, -1, 1, 3), Line(0, 0, 2, 2), true, 1, 1},
        {"sloped x vertical", Line(0, 0, 2, 2), Line(1, -1, 1, 3), true, 1, 1},
        {"lines cross beyond a segment", Line(0, 0, 1, 1), Line(3, 0, 3, 5), false, 0, 0},
        {"parallel verticals", Line(1, 0, 1, 3), Line(2, 0, 2, 3), false, 0, 0},
        {"overlapping verticals", Line(1, 0, 1, 3), Line(1, 1, 1, 4), false, 0, 0},
        {"parallel horizontals", Line(0, 1, 3, 1), Line(0, 2, 3, 2), false, 0, 0},
        {"overlapping horizontals", Line(0, 1, 3, 1), Line(2, 1, 5, 1), false, 0, 0},
        {"parallel sloped", Line(0, 0, 2, 1), Line(0, 1, 2, 2), false, 0, 0},
        {"collinear sloped", Line(0, 0, 2, 1), Line(1, 0.5f, 4, 2), false, 0, 0},
    };
    for (const Case& c : cases) {
        BoardPoint p;
        EXPECT_EQ(IntersectSegments(c.a, c.b, p), c.crosses) << c.what;
        if (c.crosses) {
            EXPECT_FLOAT_EQ(p.X, c.x) << c.what;
            EXPECT_FLOAT_EQ(p.Y, c.y) << c.what;
        }
    }
}

TEST(FindAllIntersections, ThreeLinesThroughOnePointGiveOnePointPerPair) {
    const std::vector<WeldLine> lines = {Line(0, 2, 4, 2), Line(2, 0, 2, 4), Line(0, 0, 4, 4)};
    std::vector<BoardPoint> points = {BoardPoint{9, 9, kTrue}};
    bool found = false;
    FindAllIntersections(lines, points, found);
    EXPECT_TRUE(found);
    ASSERT_EQ(points.size(), 3u);
    for (const BoardPoint& p : points) EXPECT_EQ(p, (BoardPoint{2, 2, kTrue}));
}

TEST(FindAllIntersections, PolylineJointsAndNoCrossings) {
    // A staircase of four horizontal and vertical segments has three joints and no other crossing.
    const std::vector<WeldLine> stairs = {Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1, 2, 1), Line(2, 1, 2, 2)};
    std::vector<BoardPoint> points;
    bool found = false;
    FindAllIntersections(stairs, points, found);
    EXPECT_TRUE(found);
    const std::vector<BoardPoint> joints = {{1, 0, kTrue}, {1, 1, kTrue}, {2, 1, kTrue}};
    EXPECT_EQ(points, joints);

    // No crossing: the old list goes and found is left as it was (it is never set false).
    points = joints;
    found = true;
    FindAllIntersections({Line(0, 0, 1, 0), Line(0, 1, 1, 1)}, points, found);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(found);
    found = false;
    FindAllIntersections({WeldLine{}}, points, found);  // the blank list: no pair
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(found);
}

TEST(GrowPointArray, ReusesTheBlankElementOtherwiseAppends) {
    std::vector<BoardPoint> points;
    GrowPointArray(points);
    EXPECT_EQ(points.size(), 1u);
    GrowPointArray(points);  // one blank element: reused
    EXPECT_EQ(points.size(), 1u);
    points[0].Exists = kTrue;
    GrowPointArray(points);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], BoardPoint{});
}

// A slope beyond the 32-bit range never yields an infinite or undefined point.
TEST(IntersectSegments, SlopesBeyondFloatRange) {
    const WeldLine steep = Line(0, 0, 1e-44f, 3e38f);
    BoardPoint p;
    EXPECT_FALSE(IntersectSegments(steep, Line(-1, 1, 1, 2), p));
    EXPECT_FALSE(IntersectSegments(Line(-1, 1, 1, 2), steep, p));
    // Against a horizontal line the crossing is still found, at x = 0 as it should be.
    ASSERT_TRUE(IntersectSegments(steep, Line(-1, 5, 1, 5), p));
    EXPECT_EQ(p, (BoardPoint{0, 5, kFalse}));
}
