#include "editor/Dimensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orv;
using namespace orv::editor;

namespace {

constexpr float kBoardHeight = 487.0f / 96.0f;

LayoutState ResetView() {
    LayoutState view;
    view.UnitScale = 1;
    view.ZoomFactor = 1;
    view.OriginX = 0;
    view.OriginY = -kBoardHeight;
    return view;
}

Dimension Picked(BoardPoint p1, BoardPoint p2) {
    Dimension d;
    d.P1 = p1;
    d.P2 = p2;
    d.MidPt = {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, kFalse};
    d.Ready = kTrue;
    return d;
}

Dimension Stored(BoardPoint p1, BoardPoint p2, BoardPoint mid, BoardPoint position) {
    Dimension d;
    d.P1 = p1;
    d.P2 = p2;
    d.MidPt = mid;
    d.Position = position;
    d.Orientation = 1;
    d.Value = 24;
    d.Exists = kTrue;
    return d;
}

}  // namespace

// P1 (1, 1), P2 (3, 2): the press decides the orientation; the value is the world distance it
// measures (2 across, 1 up, or the straight sqrt(5)).
TEST(CompleteDimension, ThePositionPressDecidesOrientationAndValue) {
    const LayoutState view = ResetView();
    struct Case { const char* what; double x, y; int orientation; double value; BoardPoint position; };
    const Case cases[] = {
        {"below the middle", 2.2, 3, 1, 2.0, {2, 3, kFalse}},
        {"right of the middle", 4, 1.7, 0, 1.0, {4, 1.5f, kFalse}},
        {"on the 45-degree diagonal", 3, 2.5, 2, std::sqrt(5.0), {3, 2.5f, kFalse}},
    };
    for (const Case& c : cases) {
        Dimension d = Picked({1, 1, kFalse}, {3, 2, kFalse});
        ASSERT_TRUE(CompleteDimension(d, c.x, c.y, view)) << c.what;
        EXPECT_EQ(d.Orientation, c.orientation) << c.what;
        EXPECT_NEAR(d.Value, c.value, 1e-6) << c.what;
        EXPECT_EQ(d.Position, c.position) << c.what;
    }
    // Zoomed in twice: the same board distances are half the world inches.
    LayoutState zoomed = view;
    zoomed.ZoomFactor = 2;
    Dimension d = Picked({1, 1, kFalse}, {3, 2, kFalse});
    ASSERT_TRUE(CompleteDimension(d, 2, 4, zoomed));
    EXPECT_NEAR(d.Value, 1.0, 1e-6);
    // A view that cannot convert leaves the record as it was.
    LayoutState broken = view;
    broken.ZoomFactor = 0;
    Dimension untouched = Picked({1, 1, kFalse}, {3, 2, kFalse});
    const Dimension before = untouched;
    EXPECT_FALSE(CompleteDimension(untouched, 2, 4, broken));
    EXPECT_EQ(untouched, before);
}

// A dimension's value is held to the drawing's range (1E30 in) as its points are: between two points
// within it, 1.8E30 across is refused, 9E29 taken.
TEST(CompleteDimension, AValueBeyondTheDrawingsRangeIsRefused) {
    const LayoutState view = ResetView();
    Dimension across = Picked({-9e29f, 1, kFalse}, {9e29f, 1, kFalse});
    const Dimension before = across;
    EXPECT_FALSE(CompleteDimension(across, 0, 3, view));
    EXPECT_EQ(across, before);
    Dimension within = Picked({-4e29f, 1, kFalse}, {5e29f, 1, kFalse});
    ASSERT_TRUE(CompleteDimension(within, 5e28, 3, view));
    EXPECT_FLOAT_EQ(static_cast<float>(within.Value), 9e29f);
}

TEST(DimensionExtents, EmptyListAndFourPointsOfEveryDimension) {
    bool ok = true;
    const std::vector<Dimension> blank(1);
    EXPECT_EQ(DimensionsMinX(blank, ok), 0.0f);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(DimensionsMaxY({}, ok), 0.0f);
    EXPECT_FALSE(ok);

    std::vector<Dimension> one = {Stored({1, 2, kFalse}, {5, 2, kFalse}, {3, 2, kFalse}, {3, 0.5f, kFalse})};
    EXPECT_EQ(DimensionsMinY(one, ok), 0.5f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DimensionsMaxX(one, ok), 5.0f);
    EXPECT_EQ(DimensionsMinX(one, ok), 1.0f);
    EXPECT_EQ(DimensionsMaxY(one, ok), 2.0f);

    // A second dimension whose position lies furthest out sets the extent.
    one.push_back(Stored({0, 3, kFalse}, {0, 4, kFalse}, {0, 3.5f, kFalse}, {-1.5f, 3.5f, kFalse}));
    EXPECT_EQ(DimensionsMinX(one, ok), -1.5f);
    EXPECT_EQ(DimensionsMaxY(one, ok), 4.0f);
    EXPECT_TRUE(ok);

    // An element whose Exists is false, first or later in a longer list, is neither drawn nor moved
    // with the view: it sets no extent. A list of such elements has none.
    Dimension leftover = Stored({-9, -9, kFalse}, {9, 9, kFalse}, {0, 0, kFalse}, {-9, 9, kFalse});
    leftover.Exists = kFalse;
    std::vector<Dimension> withLeftover = {leftover, one[0], leftover};
    EXPECT_EQ(DimensionsMinX(withLeftover, ok), 1.0f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DimensionsMinY(withLeftover, ok), 0.5f);
    EXPECT_EQ(DimensionsMaxX(withLeftover, ok), 5.0f);
    EXPECT_EQ(DimensionsMaxY(withLeftover, ok), 2.0f);
    ok = true;
    EXPECT_EQ(DimensionsMaxX({leftover, leftover}, ok), 0.0f);
    EXPECT_FALSE(ok);
}

TEST(DimensionCount, EmptyBlankAndRealLists) {
    struct Case { std::vector<Dimension> list; int count; };
    Dimension real;
    real.Exists = kTrue;
    const Case cases[] = {
        {{}, 0}, {{Dimension{}}, 0}, {{real}, 1}, {{real, real, Dimension{}}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountDimensions(c.list), c.count);
        EXPECT_EQ(NoDimensions(c.list), c.count == 0);
    }
}

TEST(MoveAndScaleDimensions, EveryPointMovesAndTheValueStays) {
    std::vector<Dimension> blank(1);
    EXPECT_TRUE(MoveDimensions(blank, 1, 1));
    EXPECT_TRUE(ScaleDimensions(blank, 2));
    EXPECT_EQ(blank, std::vector<Dimension>(1));

    std::vector<Dimension> dims = {Stored({1, 2, kFalse}, {5, 2, kFalse}, {3, 2, kFalse}, {3, 0.5f, kFalse})};
    ASSERT_TRUE(ScaleDimensions(dims, 2));
    EXPECT_EQ(dims[0].P1, (BoardPoint{2, 4, kFalse}));
    EXPECT_EQ(dims[0].P2, (BoardPoint{10, 4, kFalse}));
    EXPECT_EQ(dims[0].MidPt, (BoardPoint{6, 4, kFalse}));
    EXPECT_EQ(dims[0].Position, (BoardPoint{6, 1, kFalse}));
    EXPECT_EQ(dims[0].Value, 24.0);
    ASSERT_TRUE(MoveDimensions(dims, 1, -2));
    EXPECT_EQ(dims[0].P1, (BoardPoint{3, 2, kFalse}));
    EXPECT_EQ(dims[0].Position, (BoardPoint{7, -1, kFalse}));
    EXPECT_EQ(dims[0].Orientation, 1);

    // A scale that would push a coordinate beyond 32 bits changes nothing.
    const std::vector<Dimension> before = dims;
    EXPECT_FALSE(ScaleDimensions(dims, 1e38f));
    EXPECT_EQ(dims, before);
    EXPECT_FALSE(MoveDimensions(dims, 1e300, 0));
    EXPECT_EQ(dims, before);
}
