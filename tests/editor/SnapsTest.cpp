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

WeldLine Line(float x1, float y1, float x2, float y2, bool exists = true) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = ToBool16(exists);
    return l;
}

BoardPoint P(float x, float y, Bool16 exists = kFalse) { return {x, y, exists}; }

}  // namespace

TEST(LineOrientation, VerticalHorizontalSlopedAndZeroLength) {
    struct Case { WeldLine line; int expected; };
    const Case cases[] = {
        {Line(1, 1, 1, 3), kVertical},   {Line(2, 2, 2, 2), kVertical},  // a point counts as vertical
        {Line(1, 1, 4, 1), kHorizontal}, {Line(4, 1, 1, 1), kHorizontal},
        {Line(0, 0, 2, 1), kSloped},     {Line(0, 0, 1, 1e-3f), kSloped},
    };
    for (const Case& c : cases) EXPECT_EQ(LineOrientation(c.line), c.expected);
}

// The points within tolerance t of a segment of length L form an ellipse with the ends as foci: it
// reaches sqrt((L/2 + t/2)^2 - (L/2)^2) from the middle and t/2 past each end.
TEST(FindLineAtPoint, ToleranceIsAnEllipseAroundTheSegment) {
    const std::vector<WeldLine> lines = {Line(1, 1, 3, 1)};  // L = 2
    const double t = 0.001;
    const double reach = std::sqrt((1 + t / 2) * (1 + t / 2) - 1);  // 0.03163
    struct Case { double x, y; bool hit; };
    const Case cases[] = {
        {2, 1, true},
        {2, 1 + reach * 0.95, true},  {2, 1 - reach * 0.95, true},
        {2, 1 + reach * 1.05, false},
        {3 + t / 2 * 0.8, 1, true},   {3 + t / 2 * 1.2, 1, false},
        {1 - t / 2 * 0.8, 1, true},   {1 - t / 2 * 1.2, 1, false},
        {4, 1, false},
    };
    for (const Case& c : cases) {
        const LineHit h = FindLineAtPoint(lines, static_cast<float>(c.x), static_cast<float>(c.y), kHitTolerance);
        EXPECT_EQ(IsTrue(h.Found), c.hit) << c.x << "," << c.y;
    }
}

TEST(FindLineAtPoint, FirstExistingLineInIndexOrderWins) {
    // Two lines over each other: the first is the hit; a line whose Exists is false is passed over.
    std::vector<WeldLine> lines = {Line(0, 0, 4, 0), Line(1, 0, 3, 0), Line(1, 0, 3, 0)};
    LineHit h = FindLineAtPoint(lines, 2, 0, kHitTolerance);
    ASSERT_TRUE(IsTrue(h.Found));
    EXPECT_EQ(h.Index, 0);
    EXPECT_EQ(h.Line, lines[0]);
    lines[0].Exists = kFalse;
    h = FindLineAtPoint(lines, 2, 0, kHitTolerance);
    EXPECT_EQ(h.Index, 1);
    // The blank list and an empty vector find nothing.
    EXPECT_FALSE(IsTrue(FindLineAtPoint({WeldLine{}}, 0, 0, 1).Found));
    EXPECT_FALSE(IsTrue(FindLineAtPoint({}, 0, 0, 1).Found));
}

TEST(SnapDispatch, OneFunctionPerKindAndNoneForFreeSnap) {
    EXPECT_EQ(SnapFunctionFor(kSnapFree), nullptr);
    EXPECT_EQ(SnapFunctionFor(kSnapEnd), &SnapToEnd);
    EXPECT_EQ(SnapFunctionFor(kSnapMid), &SnapToMid);
    EXPECT_EQ(SnapFunctionFor(kSnapNearest), &SnapToNearest);
    EXPECT_EQ(SnapFunctionFor(kSnapIntersection), &SnapToIntersection);
    EXPECT_EQ(SnapFunctionFor(kSnapPerpendicular), &SnapToPerpendicular);
    EXPECT_EQ(SnapFunctionFor(6), nullptr);
    EXPECT_EQ(SnapFunctionFor(-1), nullptr);
}

// Every snap kind just inside and just outside its tolerance. The result is the cursor whenever no
// snap is found.
TEST(FindSnapPoint, EachKindInsideAndOutsideItsTolerance) {
    const std::vector<WeldLine> lines = {Line(1, 1, 4, 1), Line(2, 0, 2, 3), Line(4, 1, 4, 3)};
    LineGrid grid;
    struct Case {
        const char* what;
        int mode;
        float x, y;
        BoardPoint reference;
        bool found;
        BoardPoint expected;
    };
    const Case cases[] = {
        // End: on the line, the nearer end; off the line, within 0.05 of an end.
        {"end, on the line near its start", kSnapEnd, 1.3f, 1, {}, true, P(1, 1)},
        {"end, on the line near its end", kSnapEnd, 3.7f, 1, {}, true, P(4, 1)},
        {"end, exactly in the middle: the end point", kSnapEnd, 2.5f, 1, {}, true, P(4, 1)},
        {"end, 0.04 past the end", kSnapEnd, 4.04f, 0.98f, {}, true, P(4, 1)},
        {"end, 0.06 from the end", kSnapEnd, 4.06f, 0.98f, {}, false, P(4.06f, 0.98f)},
        // Mid: the hit test at 0.001, then the stored middle.
        {"mid, on the first line", kSnapMid, 3.5f, 1, {}, true, P(2.5f, 1)},
        {"mid, 0.02 beside a line of length 3 (deviation 0.0003)", kSnapMid, 3, 1.02f, {}, true, P(2.5f, 1)},
        {"mid, 0.05 beside it (deviation 0.0019)", kSnapMid, 3, 1.05f, {}, false, P(3, 1.05f)},
        // Nearest: the cursor itself, on a line within 0.0001.
        {"nearest, on the line", kSnapNearest, 3.25f, 1, {}, true, P(3.25f, 1)},
        {"nearest, 0.02 off (deviation 0.0005)", kSnapNearest, 3.5f, 1.02f, {}, false, P(3.5f, 1.02f)},
        // Intersection: within 0.1 of a crossing.
        {"intersection, 0.09 away", kSnapIntersection, 2.09f, 1, {}, true, P(2, 1, kTrue)},
        {"intersection, 0.11 away", kSnapIntersection, 2.11f, 1, {}, false, P(2.11f, 1)},
        // Perpendicular: the foot from the reference on the hovered line, also beyond its ends.
        {"perpendicular on a vertical line", kSnapPerpendicular, 4, 2.5f, P(1, 2), true, P(4, 2)},
        {"perpendicular beyond the line's end", kSnapPerpendicular, 4, 2.5f, P(1, 4.5f), true, P(4, 4.5f)},
        {"perpendicular off every line", kSnapPerpendicular, 5, 2.5f, P(1, 2), false, P(5, 2.5f)},
        // Free snap and an unknown mode: never.
        {"free", kSnapFree, 4, 1, {}, false, P(4, 1)},
        {"unknown mode", 9, 4, 1, {}, false, P(4, 1)},
    };
    for (const Case& c : cases) {
        const SnapContext context{lines, grid, c.reference};
        BoardPoint result{-7, -7, kFalse};
        EXPECT_EQ(FindSnapPoint(context, c.x, c.y, c.mode, result), c.found) << c.what;
        EXPECT_EQ(result, c.expected) << c.what;
    }
}

TEST(FindSnapPoint, EndSnapTakesTheFirstLineWithAnEndCloseByNotTheNearest) {
    // The cursor is 0.045 from line 0's start and 0.01 from line 1's end; line 0 comes first.
    const std::vector<WeldLine> lines = {Line(1.045f, 1, 3, 3), Line(0, 1, 0.99f, 1.0f)};
    LineGrid grid;
    const SnapContext context{lines, grid, {}};
    BoardPoint result;
    // Off both lines (deviation well above 0.0025).
    ASSERT_TRUE(FindSnapPoint(context, 1.0f, 0.99f, kSnapEnd, result));
    EXPECT_EQ(result, P(1.045f, 1));
}

TEST(FindSnapPoint, IntersectionSnapFailsWithoutCrossings) {
    // One line, and two that do not meet.
    for (const std::vector<WeldLine>& lines : {std::vector<WeldLine>{Line(1, 1, 4, 1)},
                                               std::vector<WeldLine>{Line(1, 1, 4, 1), Line(2, 1.2f, 2, 3)}}) {
        LineGrid grid;
        BoardPoint result;
        EXPECT_FALSE(FindSnapPoint({lines, grid, {}}, 2, 1, kSnapIntersection, result));
    }
}

TEST(PerpendicularFoot, VerticalHorizontalAndSlopedLines) {
    struct Case { WeldLine line; BoardPoint reference; BoardPoint foot; };
    const Case cases[] = {
        {Line(4, 1, 4, 3), P(1, 2), P(4, 2)},
        {Line(4, 1, 4, 3), P(9, -6), P(4, -6)},   // beyond the end: on the infinite line
        {Line(1, 1, 5, 1), P(3, 4), P(3, 1)},
        {Line(1, 1, 5, 1), P(7, 0), P(7, 1)},
        {Line(0, 0, 2, 2), P(2, 0), P(1, 1)},     // slope 1
        {Line(0, 0, 4, 2), P(0, 5), P(2, 1)},     // slope 1/2: (0,5) projects onto t(2,1) at t = 1
        {Line(4, 2, 0, 0), P(0, 5), P(2, 1)},     // the same line drawn the other way
        {Line(0, 3, 3, 0), P(0, 0), P(1.5f, 1.5f)},
    };
    for (const Case& c : cases) {
        BoardPoint foot;
        ASSERT_TRUE(PerpendicularFoot(c.line, c.reference, foot));
        EXPECT_NEAR(foot.X, c.foot.X, 1e-6);
        EXPECT_NEAR(foot.Y, c.foot.Y, 1e-6);
    }
}

TEST(ApplyOrtho, PullsOntoTheNearerAxisThroughTheBase) {
    const BoardPoint base = P(1, 1);
    struct Case { double x, y; bool ortho; BoardPoint expected; };
    const Case cases[] = {
        {4, 0, true, P(4, 1)},     // 3 right, 1 up: horizontal
        {2, -2, true, P(1, -2)},   // 1 right, 3 up: vertical
        {3, -1, true, P(3, -1)},   // 2 right, 2 up: the diagonal stays
        {-2, 1.5, true, P(-2, 1)},
        {4, 0, false, P(4, 0)},    // no ortho: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyOrtho(base, c.x, c.y, c.ortho), c.expected) << c.x << "," << c.y;
    }
}

// Slopes beyond the 32-bit range (a nearly vertical line far out) give no point rather than an
// infinity or a conversion beyond range.
TEST(PerpendicularFoot, SlopeBeyondFloatRangeGivesNoFoot) {
    const WeldLine steep = Line(0, 0, 1e-44f, 3e38f);
    BoardPoint foot{7, 7, kFalse};
    EXPECT_FALSE(PerpendicularFoot(steep, P(1, 1), foot));
    EXPECT_EQ(foot, P(7, 7));
    EXPECT_EQ(ToBoardFloat(1e39), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToBoardFloat(-1e39), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToBoardFloat(0.1), 0.1f);
}

// --- One walk per pointer move -----------------------------------------------------------------------

namespace {

// The rule of the hit test written out plainly: every line, three distances, the deviation rounded
// to 32 bits; the first line in index order within tolerance.
int PlainHit(const std::vector<WeldLine>& lines, float x, float y, float tolerance) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WeldLine& l = lines[i];
        if (!IsTrue(l.Exists)) continue;
        const double a = std::hypot(l.StartPt.X - static_cast<double>(x), l.StartPt.Y - static_cast<double>(y));
        const double b = std::hypot(l.EndPt.X - static_cast<double>(x), l.EndPt.Y - static_cast<double>(y));
        const double len = std::hypot(static_cast<double>(l.EndPt.X) - l.StartPt.X,
                                      static_cast<double>(l.EndPt.Y) - l.StartPt.Y);
        if (ToBoardFloat(std::fabs(len - (a + b))) <= tolerance) return static_cast<int>(i);
    }
    return -1;
}

// The first line with its start, or else its end, within the end snap's reach.
std::pair<int, bool> PlainEnd(const std::vector<WeldLine>& lines, float x, float y) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WeldLine& l = lines[i];
        if (!IsTrue(l.Exists)) continue;
        if (std::hypot(l.StartPt.X - static_cast<double>(x), l.StartPt.Y - static_cast<double>(y)) <= kEndSnapDistance)
            return {static_cast<int>(i), true};
        if (std::hypot(l.EndPt.X - static_cast<double>(x), l.EndPt.Y - static_cast<double>(y)) <= kEndSnapDistance)
            return {static_cast<int>(i), false};
    }
    return {-1, false};
}

}  // namespace

// The walk that passes over lines by their boxes finds what looking at every line finds: random
// lines (long, short, of no length, far away, not finite, not existing) and points on them, just
// inside and outside each tolerance's ellipse and near their ends.
TEST(ScanLines, FindsWhatTheFullWalkFinds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    const float inf = std::numeric_limits<float>::infinity();
    const float tolerances[] = {kHitTolerance, kHitToleranceSelection, kMidSnapTolerance, kNearestSnapTolerance,
                                kPerpendicularSnapTolerance};
    int hits = 0, ends = 0, total = 0;
    for (int round = 0; round < 300; ++round) {
        const float scale = round % 5 == 4 ? 1e4f : 7.0f;
        std::vector<WeldLine> lines;
        for (int i = 0; i < 30; ++i) {
            const float x1 = u(rng) * scale, y1 = u(rng) * scale;
            const float len = i % 7 == 0 ? 0.0f : u(rng) * scale * (i % 3 ? 0.05f : 1.0f);
            const float a = u(rng) * 6.2831853f;
            lines.push_back(Line(x1, y1, x1 + len * std::cos(a), y1 + len * std::sin(a), i % 11 != 5));
        }
        lines[static_cast<std::size_t>(round % 30)].EndPt.X = round % 2 ? inf : std::nanf("");
        for (int q = 0; q < 40; ++q) {
            const WeldLine& l = lines[rng() % lines.size()];
            const float t = u(rng);
            const float side = (u(rng) - 0.5f) * (q % 2 ? 0.2f : 0.002f);
            const float x = l.StartPt.X + t * (l.EndPt.X - l.StartPt.X) + side;
            const float y = l.StartPt.Y + t * (l.EndPt.Y - l.StartPt.Y) - side;
            for (float hitTol : tolerances) {
                const float snapTol = tolerances[rng() % 5];
                const LineScan scan = ScanLines(lines, x, y, hitTol, snapTol, true);
                const int hit = PlainHit(lines, x, y, hitTol);
                ASSERT_EQ(IsTrue(scan.Hit.Found) ? scan.Hit.Index : -1, hit) << round << " " << x << "," << y;
                ASSERT_EQ(IsTrue(scan.SnapHit.Found) ? scan.SnapHit.Index : -1, PlainHit(lines, x, y, snapTol));
                const auto [endLine, isStart] = PlainEnd(lines, x, y);
                ASSERT_EQ(scan.EndLine, endLine);
                if (endLine >= 0) ASSERT_EQ(scan.EndIsStart, isStart);
                hits += hit >= 0;
                ends += endLine >= 0;
                ++total;
            }
        }
    }
    EXPECT_GT(hits, total / 10);
    EXPECT_GT(ends, total / 20);
}

// The window's move hands its walk to the snap; every snap then finds what it finds on its own.
TEST(FindSnapPoint, TheSharedWalkGivesTheSnapsOwnAnswer) {
    const std::vector<WeldLine> lines = {Line(1, 1, 4, 1), Line(2, 0, 2, 3), Line(4, 1, 4, 3), Line(0, 0, 3, 2)};
    LineGrid grid;
    const BoardPoint reference = P(1, 2.5f);
    for (int mode = kSnapFree; mode <= kSnapPerpendicular; ++mode) {
        for (const auto& [x, y] : {std::pair{3.7f, 1.0f}, {2.02f, 1.3f}, {4.03f, 2.0f}, {1.5f, 1.0f}, {0.01f, 0.02f}}) {
            const LineScan scan = ScanForSnap(lines, x, y, kHitToleranceSelection, mode);
            BoardPoint shared, own;
            const bool withScan = FindSnapPoint({lines, grid, reference, &scan}, x, y, mode, shared);
            EXPECT_EQ(withScan, FindSnapPoint({lines, grid, reference}, x, y, mode, own)) << mode << " " << x;
            EXPECT_EQ(shared, own) << mode << " " << x;
            EXPECT_EQ(scan.Hit, FindLineAtPoint(lines, x, y, kHitToleranceSelection));
        }
    }
}
