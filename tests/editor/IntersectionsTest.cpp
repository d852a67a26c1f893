#include "editor/Intersections.h"

#include "editor/Snaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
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

// --- The intersection snap's search with the spatial index -------------------------------------------

namespace {

// The answer of the full list: every crossing of every pair, then the first within tolerance.
PointHit BruteForce(const std::vector<WeldLine>& lines, float x, float y, float tolerance) {
    std::vector<BoardPoint> points;
    bool found = false;
    FindAllIntersections(lines, points, found);
    return FindIntersectionPointNear(points, x, y, tolerance);
}

// Random drawings of the kinds that make crossings hard to find: scattered segments, chains whose
// joints are crossings, grids with shared ends and T joints, fans of lines through one point, steep
// and nearly parallel lines, repeated and zero-length lines, far from the origin or very small.
std::vector<WeldLine> RandomDrawing(std::mt19937& rng, int kind) {
    std::uniform_real_distribution<float> u(0, 1);
    std::uniform_int_distribution<int> count(2, 200);
    const int n = count(rng);
    const float scale = kind == 6 ? 1e-3f : 7.0f;
    const float shift = kind == 7 ? 1e6f : 0.0f;
    const auto at = [&](float v) { return shift + v * scale; };
    const auto snapped = [&](float v) { return std::round(v * 8) / 8; };  // shared coordinates
    std::vector<WeldLine> lines;
    float px = u(rng), py = u(rng);
    for (int i = 0; i < n; ++i) {
        float x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
        switch (kind) {
            case 1:  // a chain
                x1 = px, y1 = py;
                px = x2, py = y2;
                break;
            case 2:  // a grid on a coarse lattice: ends on other lines, L and T joints
                x1 = snapped(x1), y1 = snapped(y1), x2 = snapped(x2), y2 = snapped(y2);
                if (i % 2) x2 = x1; else y2 = y1;
                break;
            case 3: {  // a fan through one point
                const float a = u(rng) * 6.2831853f;
                x1 = 0.5f + 0.4f * std::cos(a), y1 = 0.5f + 0.4f * std::sin(a);
                x2 = 1 - x1, y2 = 1 - y1;
                break;
            }
            case 4:  // steep and nearly parallel lines
                x2 = x1 + (u(rng) - 0.5f) * 1e-4f;
                if (i % 3 == 0) y2 = y1 + (u(rng) - 0.5f) * 1e-4f;
                break;
            case 5:  // lines drawn twice, zero-length lines, lines whose Exists is false
                if (i % 4 == 1 && !lines.empty()) {
                    lines.push_back(lines.back());
                    continue;
                }
                if (i % 4 == 2) x2 = x1, y2 = y1;
                break;
            default: break;
        }
        WeldLine l = Line(at(x1), at(y1), at(x2), at(y2));
        if (kind == 5 && i % 5 == 0) l.Exists = kFalse;
        lines.push_back(l);
    }
    return lines;
}

}  // namespace

// The search through the grid finds exactly the point of the full list, on random drawings, at
// pointers on crossings, beside them and anywhere.
TEST(FindCrossingNear, EqualsTheFullListOnRandomDrawings) {
    std::mt19937 rng(20231);
    std::uniform_real_distribution<float> u(0, 1);
    int found = 0, compared = 0;
    for (int round = 0; round < 1000; ++round) {
        const int kind = round % 8;
        const std::vector<WeldLine> lines = RandomDrawing(rng, kind);
        std::vector<BoardPoint> crossings;
        bool any = false;
        FindAllIntersections(lines, crossings, any);
        LineGrid grid;
        const float tolerance = kind == 6 ? 1e-4f : kIntersectionSnapDistance;
        for (int q = 0; q < 40; ++q) {
            float x, y;
            if (!crossings.empty() && q % 2 == 0) {
                const BoardPoint& c = crossings[static_cast<std::size_t>(rng() % crossings.size())];
                const float d = q % 4 == 0 ? 0.0f : tolerance * 1.3f;
                x = c.X + (u(rng) - 0.5f) * 2 * d;
                y = c.Y + (u(rng) - 0.5f) * 2 * d;
            } else {
                const WeldLine& l = lines[static_cast<std::size_t>(rng() % lines.size())];
                x = l.StartPt.X + (u(rng) - 0.5f) * 0.5f;
                y = l.StartPt.Y + (u(rng) - 0.5f) * 0.5f;
            }
            const PointHit expected = FindIntersectionPointNear(crossings, x, y, tolerance);
            const PointHit actual = FindCrossingNear(lines, grid, x, y, tolerance);
            ASSERT_EQ(actual, expected) << "round " << round << " kind " << kind << " at " << x << "," << y;
            found += IsTrue(expected.Found);
            ++compared;
        }
    }
    // The comparison must have met many crossings, not only empty answers.
    EXPECT_GT(found, compared / 4);
}

// A point where several lines meet is found once per pair in the full list; the search gives the
// first pair's point, and lines that are not finite neither crash it nor hide a crossing.
TEST(FindCrossingNear, MeetingPointsAndLinesThatAreNotFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<WeldLine> lines = {Line(0, 2, 4, 2), Line(3, nan, 3, 5), Line(2, 0, 2, 4), Line(0, 0, 4, 4),
                                   Line(-inf, 1, inf, 1)};
    LineGrid grid;
    for (const auto& [x, y] : {std::pair{2.05f, 2.0f}, {3.0f, 2.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {5.0f, 5.0f}})
        EXPECT_EQ(FindCrossingNear(lines, grid, x, y, kIntersectionSnapDistance),
                  BruteForce(lines, x, y, kIntersectionSnapDistance))
            << x << "," << y;
    const PointHit hit = FindCrossingNear(lines, grid, 2.05f, 2.0f, kIntersectionSnapDistance);
    EXPECT_EQ(hit.Point, (BoardPoint{2, 2, kTrue}));
    // A pointer that is not a number is near nothing.
    EXPECT_FALSE(IsTrue(FindCrossingNear(lines, grid, nan, 2.0f, kIntersectionSnapDistance).Found));
    // The blank list and a single line have no pair.
    EXPECT_FALSE(IsTrue(FindCrossingNear({WeldLine{}}, grid, 0, 0, 1).Found));
    EXPECT_FALSE(IsTrue(FindCrossingNear({Line(0, 0, 1, 1)}, grid, 0.5f, 0.5f, 1).Found));
}

// One grid asked after every kind of change of the lines answers for the lines as they are now.
TEST(FindCrossingNear, FollowsTheLinesThroughEveryChange) {
    LineGrid grid;
    std::vector<WeldLine> lines = {Line(1, 1, 4, 1), Line(2, 0, 2, 3)};
    const auto at = [&](float x, float y) { return FindCrossingNear(lines, grid, x, y, kIntersectionSnapDistance); };
    EXPECT_EQ(at(2, 1).Point, (BoardPoint{2, 1, kTrue}));
    lines.push_back(Line(3, 0, 3, 3));  // drawn
    EXPECT_EQ(at(3, 1).Point, (BoardPoint{3, 1, kTrue}));
    lines[2].StartPt.X = lines[2].EndPt.X = 3.5f;  // moved
    EXPECT_FALSE(IsTrue(at(3, 1).Found));
    EXPECT_EQ(at(3.5f, 1).Point, (BoardPoint{3.5f, 1, kTrue}));
    lines.erase(lines.begin());  // deleted: no horizontal line left
    EXPECT_FALSE(IsTrue(at(2, 1).Found));
    lines = {Line(10, 10, 20, 10), Line(15, 5, 15, 15)};  // replaced (a document opened)
    EXPECT_EQ(at(15, 10).Point, (BoardPoint{15, 10, kTrue}));
    lines.assign(1, WeldLine{});  // a new drawing
    EXPECT_FALSE(IsTrue(at(15, 10).Found));
}

// The grid's size follows the number of lines, not the crossings or the lines' lengths: a few
// entries a line and about as many cells as lines, also for layouts built to defeat a grid.
TEST(LineGrid, CellsAndEntriesStayProportionalToTheLines) {
    struct Case {
        const char* what;
        std::vector<WeldLine> lines;
    };
    std::vector<Case> cases(4);
    cases[0].what = "crossing grid";
    cases[1].what = "one long line drawn many times";
    cases[2].what = "long diagonals";
    cases[3].what = "short lines and one far away";
    for (int i = 0; i < 2000; ++i) {
        const float v = static_cast<float>(i) / 400;
        cases[0].lines.push_back(i % 2 ? Line(0, v, 5, v) : Line(v, 0, v, 5));
        cases[1].lines.push_back(Line(0, 0, 7, 0));
        cases[2].lines.push_back(Line(0, v, 5, 5 - v));
        cases[3].lines.push_back(i == 0 ? Line(1e30f, 1e30f, 1e30f, -1e30f) : Line(v, v, v + 0.01f, v));
    }
    for (const Case& c : cases) {
        LineGrid grid;
        grid.Update(c.lines);
        const std::size_t n = c.lines.size();
        EXPECT_LE(grid.EntryCount(), 16 * n + 64) << c.what;
        EXPECT_LE(grid.CellCount(), 11 * n + 1) << c.what;
    }
}

namespace {

// The most lines a document holds, 32,767, within a band 0.05 in wide across the board, none crossing
// another. Level lines are parallel; sloped ones (a rise of 1 in over 6 in) each turn a little more than
// the one before (by up to 0.025 in over the 6 in), so no two are parallel and every pair has to be
// tried.
std::vector<WeldLine> Band(bool sloped) {
    constexpr int kLines = 32767;
    std::vector<WeldLine> lines;
    lines.reserve(kLines + 1);
    for (int i = 0; i < kLines; ++i) {
        const float d = 0.05f * static_cast<float>(i) / kLines;
        lines.push_back(sloped ? Line(0.5f, 2.0f + d / 2, 6.5f, 3.0f + d) : Line(0.5f, 2.5f + d, 6.5f, 2.5f + d));
    }
    return lines;
}

}  // namespace

// Over a band of 32,767 lines the work of one search stays bounded. Level lines are never tried against
// one another. Sloped ones are tried up to the budget, and the search then gives up: there is nothing
// to find, and it finds nothing. A line drawn last across the band is found where it crosses
// the band's first line, the first pair of the full list: (3, 2.5) for the level band, and for the
// sloped one (3, 2 + 2.5 / 6) = (3, 2.4166667) by hand.
TEST(FindCrossingNear, WorkStaysBoundedOverABandOfThirtyTwoThousandLines) {
    for (const bool sloped : {false, true}) {
        std::vector<WeldLine> lines = Band(sloped);
        LineGrid grid;
        CrossingWork work;
        const float y = sloped ? 2.435f : 2.525f;  // within the band at x = 3
        const PointHit none = FindCrossingNear(lines, grid, 3.0f, y, kIntersectionSnapDistance, &work);
        EXPECT_FALSE(IsTrue(none.Found)) << sloped;
        EXPECT_LE(work.PairsTried, kCrossingPairBudget) << sloped;
        EXPECT_EQ(work.GaveUp, sloped);
        if (!sloped) {
            EXPECT_EQ(work.PairsTried, 0u);
        }

        lines.push_back(Line(3.0f, 1.5f, 3.0f, 3.5f));
        const PointHit hit = FindCrossingNear(lines, grid, 3.0f, y, kIntersectionSnapDistance, &work);
        ASSERT_TRUE(IsTrue(hit.Found)) << sloped;
        EXPECT_EQ(hit.Point.X, 3.0f) << sloped;
        EXPECT_NEAR(hit.Point.Y, sloped ? 2.0 + 2.5 / 6 : 2.5, 1e-6) << sloped;
        EXPECT_FALSE(work.GaveUp) << sloped;
        EXPECT_LE(work.PairsTried, lines.size()) << sloped;
    }
}

// Drawings of many lines sharing a few directions (level, vertical, and sloped lines of one exact slope
// on a lattice, so that they also meet end to end and overlap), with a few lines in other directions: the
// pairs passed over as parallel change no answer of the full list.
TEST(FindCrossingNear, ParallelLinesPassedOverGiveTheFullListsPoint) {
    std::mt19937 rng(4711);
    const auto lattice = [&](int cells) { return static_cast<float>(rng() % static_cast<unsigned>(cells)) / 8; };
    std::uniform_real_distribution<float> u(0, 1);
    int found = 0, compared = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<WeldLine> lines;
        for (int i = 0; i < 300; ++i) {
            const float x = lattice(40), y = lattice(32), len = 0.125f * static_cast<float>(1 + rng() % 16);
            switch (rng() % 10) {
                case 0: case 1: case 2: lines.push_back(Line(x, y, x + len, y)); break;
                case 3: case 4: lines.push_back(Line(x, y, x, y + len)); break;
                case 5: case 6: case 7: lines.push_back(Line(x, y, x + len, y + len / 2)); break;
                case 8: lines.push_back(Line(x + len, y, x, y + len / 2)); break;  // the mirrored slope
                default: lines.push_back(Line(x, y, x + u(rng) * 2, y + u(rng) * 2 - 1)); break;
            }
        }
        std::vector<BoardPoint> crossings;
        bool any = false;
        FindAllIntersections(lines, crossings, any);
        LineGrid grid;
        for (int q = 0; q < 30; ++q) {
            float x = u(rng) * 5, y = u(rng) * 4;
            if (!crossings.empty() && q % 2 == 0) {
                const BoardPoint& c = crossings[static_cast<std::size_t>(rng() % crossings.size())];
                x = c.X + (u(rng) - 0.5f) * 0.2f;
                y = c.Y + (u(rng) - 0.5f) * 0.2f;
            }
            const PointHit expected = FindIntersectionPointNear(crossings, x, y, kIntersectionSnapDistance);
            CrossingWork work;
            ASSERT_EQ(FindCrossingNear(lines, grid, x, y, kIntersectionSnapDistance, &work), expected)
                << "round " << round << " at " << x << "," << y;
            EXPECT_FALSE(work.GaveUp);
            found += IsTrue(expected.Found);
            ++compared;
        }
    }
    EXPECT_GT(found, compared / 3);
}
