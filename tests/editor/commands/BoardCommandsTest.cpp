// The board's commands driven headless, event by event, as the main window forwards them: what each one
// then shows (band, prompt, snap, rotation marker) and what its picks give.
#include "editor/Snaps.h"
#include "editor/Selection.h"
#include "editor/View.h"
#include "editor/commands/DrawLine.h"
#include "editor/commands/MoveSelection.h"
#include "editor/commands/PanDrag.h"
#include "editor/commands/PlaceDimension.h"
#include "editor/commands/RotateSelection.h"
#include "editor/commands/SelectionBox.h"
#include "editor/commands/ZoomWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using namespace orv;
using namespace orv::editor;

namespace {

// The command line's prompts, as the user reads them.
constexpr const char* kPickStart = "[Pick Start Point]      -> Input Format: 'X,Y'";
constexpr const char* kPickNext = "[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'";
constexpr const char* kFirstDimPoint = "[Pick First Dimension Point]";
constexpr const char* kSecondDimPoint = "[Pick Second Dimension Point]";
constexpr const char* kDimPosition = "[Pick Dimension Position]";
constexpr const char* kMoveBase = "[Pick Base Point]";
constexpr const char* kMoveDestination = "[Pick Destination Point]";
constexpr const char* kRotateBase = "[Pick Rotation Base Point]";
constexpr const char* kRotateAngle = "[Enter Rotation Angle in degrees]";
constexpr const char* kPickObject = "[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]";
constexpr const char* kFirstCorner = "[Pick First Corner Point]";
constexpr const char* kSecondCorner = "[Pick Second Corner Point]";
constexpr const char* kZoomWindow = "[Specify Zoom Window]";
constexpr const char* kPan = "[Pick, Drag and Drop to Pan Drawing]";

constexpr int kLeft = 1;
constexpr int kRight = 2;

BoardPoint P(float x, float y) { return BoardPoint{x, y, kFalse}; }

std::optional<Rubber> LineBand(BoardPoint a, BoardPoint b) { return Rubber{Rubber::Shape::Line, a, b}; }
std::optional<Rubber> BoxBand(BoardPoint a, BoardPoint b) { return Rubber{Rubber::Shape::Box, a, b}; }

std::string Show(const BoardPoint& p) {
    std::ostringstream s;
    s.precision(9);
    s << '(' << p.X << ", " << p.Y << ')';
    return s.str();
}

std::string Show(const std::optional<Rubber>& r) {
    if (!r) return "no band";
    return std::string(r->shape == Rubber::Shape::Box ? "box " : "line ") + Show(r->a) + " - " + Show(r->b);
}

// Compares the band shown with the one expected, printing both readably.
#define EXPECT_BAND(command, expected) EXPECT_EQ(Show((command).Band()), Show(expected))
#define EXPECT_POINT(actual, x, y) EXPECT_EQ(Show(actual), Show(P(x, y)))

// The board of the examples: 8 by 6 board inches, viewed as the window's ResetView leaves it.
constexpr double kBoardWidth = 8.0;
constexpr double kBoardHeight = 6.0;

LayoutState PlainView() {
    LayoutState view;
    view.UnitScale = 1.0f;
    view.ZoomFactor = 1.0f;
    view.OriginX = 0.0f;
    view.OriginY = static_cast<float>(-kBoardHeight);
    return view;
}

// A DrawLine whose start was picked at (x, y) with the pointer there.
DrawLine DrawingFrom(float x, float y) {
    DrawLine draw;
    draw.PointerMoved(x, y, false);
    draw.Pick(P(x, y), std::nullopt);
    return draw;
}

// A MoveSelection whose base was picked at (x, y) with the pointer there.
MoveSelection MovingFrom(float x, float y) {
    MoveSelection move;
    move.PointerMoved(x, y, false);
    move.Pick(std::nullopt);
    return move;
}

// A PlaceDimension with its two points picked; the position is awaited.
PlaceDimension DimensionBetween(BoardPoint p1, BoardPoint p2) {
    PlaceDimension dim;
    const LayoutState view = PlainView();
    dim.Pick(p1, p1.X, p1.Y, view);
    dim.Pick(p2, p2.X, p2.Y, view);
    return dim;
}

// ---------------------------------------------------------------------------------------------------
// DrawLine

TEST(DrawLine, StartThenEndGivesTheLineAndTheBandFollowsInBetween) {
    DrawLine draw(P(7, 5));  // the pointer where the mode started
    EXPECT_EQ(draw.CommandPrompt().text, kPickStart);
    EXPECT_TRUE(draw.CommandPrompt().commandBoxEnabled);
    EXPECT_BAND(draw, std::nullopt);

    // Before the start, the pointer counts as it is and no band shows.
    EXPECT_FALSE(draw.PointerMoved(1, 4, false).has_value());
    EXPECT_BAND(draw, std::nullopt);
    EXPECT_FALSE(draw.Pick(P(1, 4), std::nullopt).has_value());
    EXPECT_EQ(draw.CommandPrompt().text, kPickNext);
    // The band starts as a band of no length at the start.
    EXPECT_BAND(draw, LineBand(P(1, 4), P(1, 4)));

    const auto taken = draw.PointerMoved(3.5, 2.25, false);
    ASSERT_TRUE(taken.has_value());
    EXPECT_POINT(*taken, 3.5f, 2.25f);
    EXPECT_BAND(draw, LineBand(P(1, 4), P(3.5, 2.25)));
    draw.PointerMoved(6, 1, false);
    EXPECT_BAND(draw, LineBand(P(1, 4), P(6, 1)));

    const auto line = draw.Pick(P(6, 1), std::nullopt);
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT(line->start, 1.0f, 4.0f);
    EXPECT_POINT(line->end, 6.0f, 1.0f);
    // Between lines nothing shows and the start is asked for again.
    EXPECT_BAND(draw, std::nullopt);
    EXPECT_EQ(draw.CommandPrompt().text, kPickStart);
    EXPECT_FALSE(draw.PointerMoved(2, 2, false).has_value());
    EXPECT_BAND(draw, std::nullopt);
}

// A line of length 0 is never made: the second pick on the start (by the pointer or typed) gives
// nothing and the end is still awaited from the same start.
TEST(DrawLine, TwoPicksAtOnePointGiveNoLine) {
    DrawLine draw = DrawingFrom(2.5, 3);
    EXPECT_FALSE(draw.Pick(P(2.5, 3), std::nullopt).has_value());
    EXPECT_EQ(draw.Step(), 1);
    EXPECT_FALSE(draw.Pick(P(0, 0), P(2.5, 3)).has_value());
    EXPECT_EQ(draw.Step(), 1);
    EXPECT_EQ(draw.CommandPrompt().text, kPickNext);
    draw.PointerMoved(4, 3, false);
    const auto line = draw.Pick(P(4, 3), std::nullopt);
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT(line->start, 2.5f, 3.0f);
    EXPECT_POINT(line->end, 4.0f, 3.0f);
}

TEST(DrawLine, TypedPointsOverrideThePointer) {
    // A typed start: the band starts there with no length, wherever the pointer is.
    DrawLine draw(P(7, 5));
    draw.PointerMoved(6, 5, false);
    EXPECT_FALSE(draw.Pick(P(6, 5), P(1.5, 2)).has_value());
    EXPECT_EQ(draw.Start(), P(1.5, 2));
    EXPECT_BAND(draw, LineBand(P(1.5, 2), P(1.5, 2)));

    // A typed end: the line goes to the typed point, not to the band's (straightened) end.
    draw.PointerMoved(5, 2.5, true);
    EXPECT_BAND(draw, LineBand(P(1.5, 2), P(5, 2)));
    const auto line = draw.Pick(P(5, 2.5), P(4, 4.5));
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT(line->start, 1.5f, 2.0f);
    EXPECT_POINT(line->end, 4.0f, 4.5f);
}

TEST(DrawLine, TheEndIsTheBandsEndNotTheSnapPointOfThePick) {
    // With ortho the band's end is the straightened pointer; the pick takes it, not the snap point.
    DrawLine draw = DrawingFrom(2, 2);
    draw.PointerMoved(6, 2.5, true);
    const auto line = draw.Pick(P(6, 2.5), std::nullopt);
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT(line->end, 6.0f, 2.0f);
}

TEST(DrawLine, ChainStartsTheNextLineAtTheLastEnd) {
    DrawLine draw = DrawingFrom(1, 1);
    draw.PointerMoved(4, 1, false);
    const auto first = draw.Pick(P(4, 1), std::nullopt);
    ASSERT_TRUE(first.has_value());
    draw.Chain();
    EXPECT_EQ(draw.CommandPrompt().text, kPickNext);
    EXPECT_BAND(draw, LineBand(P(4, 1), P(4, 1)));
    EXPECT_EQ(draw.SnapBase(), P(4, 1));

    draw.PointerMoved(4, 5, false);
    EXPECT_BAND(draw, LineBand(P(4, 1), P(4, 5)));
    const auto second = draw.Pick(P(4, 5), std::nullopt);
    ASSERT_TRUE(second.has_value());
    EXPECT_POINT(second->start, 4.0f, 1.0f);
    EXPECT_POINT(second->end, 4.0f, 5.0f);

    // A typed end chains from the typed point.
    draw.Chain();
    draw.PointerMoved(7, 7, false);
    const auto third = draw.Pick(P(7, 7), P(0.5, 5));
    ASSERT_TRUE(third.has_value());
    draw.Chain();
    EXPECT_BAND(draw, LineBand(P(0.5, 5), P(0.5, 5)));
    draw.PointerMoved(0.5, 0.5, false);
    const auto fourth = draw.Pick(P(0.5, 0.5), std::nullopt);
    ASSERT_TRUE(fourth.has_value());
    EXPECT_POINT(fourth->start, 0.5f, 5.0f);
}

TEST(DrawLine, CancelGivesUpTheLineUnderWay) {
    DrawLine draw = DrawingFrom(1, 1);
    draw.PointerMoved(3, 3, false);
    draw.CancelPick();
    EXPECT_EQ(draw.Step(), 0);
    EXPECT_BAND(draw, std::nullopt);
    EXPECT_EQ(draw.CommandPrompt().text, kPickStart);
    // The next pick starts a new line; the cancelled start is not joined to it.
    draw.PointerMoved(5, 5, false);
    EXPECT_BAND(draw, std::nullopt);
    draw.Pick(P(5, 5), std::nullopt);
    draw.PointerMoved(6, 4, false);
    const auto line = draw.Pick(P(6, 4), std::nullopt);
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT(line->start, 5.0f, 5.0f);
    EXPECT_POINT(line->end, 6.0f, 4.0f);
}

// With ortho on, the band's end is straightened; once the pick is given up, picks made without a
// further pointer move take the point pointed at, not that straightened end.
TEST(BoardCommands, AfterACancelThePointerCountsNotTheStraightenedEnd) {
    DrawLine draw = DrawingFrom(2, 2);
    draw.PointerMoved(6, 3, true);
    EXPECT_BAND(draw, LineBand(P(2, 2), P(6, 2)));
    draw.CancelPick();
    draw.Pick(P(6, 3), std::nullopt);
    EXPECT_POINT(draw.Start(), 6.0f, 3.0f);
    // The band's end is the pointer on the start, not the straightened (6, 2): no line yet.
    EXPECT_FALSE(draw.Pick(P(6, 3), std::nullopt).has_value());
    EXPECT_BAND(draw, LineBand(P(6, 3), P(6, 3)));

    MoveSelection move = MovingFrom(2, 2);
    move.PointerMoved(6, 3, true);
    EXPECT_BAND(move, LineBand(P(2, 2), P(6, 2)));
    move.StepBack();
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 6.0f, 3.0f);
}

// ---------------------------------------------------------------------------------------------------
// Ortho: the band's end of a line and of a move, straightened from its start or base.

struct OrthoCase {
    const char* what;
    float x, y;
    bool ortho;
    float endX, endY;
};

// From (2, 2); the board's Y runs down, so "up" is a smaller Y.
const OrthoCase kOrthoCases[] = {
    {"3 right 1 up: horizontal", 5, 1, true, 5, 2},
    {"1 right 3 up: vertical", 3, -1, true, 2, -1},
    {"2 right 2 up exactly: as picked", 4, 0, true, 4, 0},
    {"1.5 left 0.25 down: horizontal", 0.5, 2.25, true, 0.5, 2},
    {"0.25 left 2 down: vertical", 1.75, 4, true, 2, 4},
    {"without ortho: as picked", 5, 1, false, 5, 1},
};

TEST(Ortho, StraightensTheEndOfALine) {
    for (const OrthoCase& c : kOrthoCases) {
        SCOPED_TRACE(c.what);
        DrawLine draw = DrawingFrom(2, 2);
        const auto taken = draw.PointerMoved(c.x, c.y, c.ortho);
        ASSERT_TRUE(taken.has_value());
        EXPECT_POINT(*taken, c.endX, c.endY);
        EXPECT_BAND(draw, LineBand(P(2, 2), P(c.endX, c.endY)));
        const auto line = draw.Pick(P(c.x, c.y), std::nullopt);
        ASSERT_TRUE(line.has_value());
        EXPECT_POINT(line->end, c.endX, c.endY);
    }
}

TEST(Ortho, StraightensTheDestinationOfAMove) {
    for (const OrthoCase& c : kOrthoCases) {
        SCOPED_TRACE(c.what);
        MoveSelection move = MovingFrom(2, 2);
        const auto taken = move.PointerMoved(c.x, c.y, c.ortho);
        ASSERT_TRUE(taken.has_value());
        EXPECT_POINT(*taken, c.endX, c.endY);
        EXPECT_BAND(move, LineBand(P(2, 2), P(c.endX, c.endY)));
        EXPECT_TRUE(move.Pick(std::nullopt));
        EXPECT_POINT(move.Destination(), c.endX, c.endY);
    }
}

TEST(Ortho, DoesNotTouchThePointerBeforeTheStart) {
    // Ortho has no start to straighten from: the first pick of a line or a move is where the pointer is.
    DrawLine draw;
    EXPECT_FALSE(draw.PointerMoved(5, 1, true).has_value());
    EXPECT_POINT(draw.Current(), 5.0f, 1.0f);
    MoveSelection move;
    EXPECT_FALSE(move.PointerMoved(5, 1, true).has_value());
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 5.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------
// PlaceDimension. Its points (1, 4) and (5, 2) have their middle at (3, 3); in the plain view of a
// board 6 high, world X = board X and world Y = 6 - board Y: the points are (1, 2) and (5, 4) in the
// world, 4 apart across and 2 apart up, sqrt(20) apart.

TEST(PlaceDimension, ThreePicksAndTheBandFromTheMiddle) {
    const LayoutState view = PlainView();
    PlaceDimension dim(P(7, 5));
    EXPECT_EQ(dim.CommandPrompt().text, kFirstDimPoint);
    EXPECT_FALSE(dim.CommandPrompt().commandBoxEnabled);
    EXPECT_BAND(dim, std::nullopt);

    EXPECT_FALSE(dim.PointerMoved(1, 4).has_value());
    EXPECT_FALSE(dim.Pick(P(1, 4), 1, 4, view).has_value());
    EXPECT_EQ(dim.CommandPrompt().text, kSecondDimPoint);
    EXPECT_BAND(dim, std::nullopt);
    EXPECT_FALSE(dim.PointerMoved(5, 2).has_value());
    EXPECT_BAND(dim, std::nullopt);

    EXPECT_FALSE(dim.Pick(P(5, 2), 5, 2, view).has_value());
    EXPECT_EQ(dim.CommandPrompt().text, kDimPosition);
    // The band starts at the middle with no length (an Esc before any move erases nothing).
    EXPECT_BAND(dim, LineBand(P(3, 3), P(3, 3)));
    EXPECT_POINT(dim.Pending().MidPt, 3.0f, 3.0f);

    const auto made = dim.Pick(P(3, 6), 3.5, 6, view);
    ASSERT_TRUE(made.has_value());
    EXPECT_BAND(dim, std::nullopt);
    EXPECT_EQ(dim.CommandPrompt().text, kFirstDimPoint);
    EXPECT_FALSE(dim.PointerMoved(2, 2).has_value());
    EXPECT_BAND(dim, std::nullopt);
}

TEST(PlaceDimension, TheBandIsAlwaysStraightBesideOrAboveTheMiddle) {
    struct Case {
        const char* what;
        float x, y;
        float endX, endY;
    };
    const Case cases[] = {
        {"below, a little right", 3.5, 6, 3, 6},
        {"above, a little left", 2.5, 0, 3, 0},
        {"right, a little down", 7, 3.5, 7, 3},
        {"left, a little up", 0.5, 2, 0.5, 3},
        {"exactly 45 degrees: as picked", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceDimension dim = DimensionBetween(P(1, 4), P(5, 2));
        const auto taken = dim.PointerMoved(c.x, c.y);
        ASSERT_TRUE(taken.has_value());
        EXPECT_POINT(*taken, c.endX, c.endY);
        EXPECT_BAND(dim, LineBand(P(3, 3), P(c.endX, c.endY)));
    }
}

TEST(PlaceDimension, ThePositionPickGivesTheFinishedDimension) {
    struct Case {
        const char* what;
        BoardPoint p1, p2;
        float zoom;  // the view's ZoomFactor
        double x, y;  // the press that picks the position
        float positionX, positionY;
        std::int16_t orientation;
        double value;
    };
    const Case cases[] = {
        // Straight below the middle: the horizontal distance, world |1 - 5|.
        {"below: horizontal", P(1, 4), P(5, 2), 1, 3.5, 6, 3, 6, 1, 4.0},
        // Straight right of the middle: the vertical distance, world |2 - 4|.
        {"beside: vertical", P(1, 4), P(5, 2), 1, 7, 3.5, 7, 3, 0, 2.0},
        // Exactly 45 degrees from the middle: aligned, sqrt(4^2 + 2^2).
        {"45 degrees: aligned", P(1, 4), P(5, 2), 1, 5, 5, 5, 5, 2, std::sqrt(20.0)},
        // On the middle itself: taken as straight above it.
        {"on the middle: horizontal", P(1, 4), P(5, 2), 1, 3, 3, 3, 3, 1, 4.0},
        // Zoomed in twice: the same board points are half as far apart in the world.
        {"zoomed 2x: horizontal", P(1, 4), P(5, 2), 2, 3.5, 6, 3, 6, 1, 2.0},
        // Nothing refuses a dimension of no length, as nothing refuses a line of no length.
        {"coincident points", P(2, 2), P(2, 2), 1, 2, 5, 2, 5, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutState view = PlainView();
        view.ZoomFactor = c.zoom;
        PlaceDimension dim;
        dim.Pick(c.p1, 0, 0, view);
        dim.Pick(c.p2, 0, 0, view);
        // The position is picked at the press itself; the snap point passed is not used for it.
        const auto made = dim.Pick(P(0, 0), c.x, c.y, view);
        ASSERT_TRUE(made.has_value());
        EXPECT_TRUE(IsTrue(made->Exists));
        EXPECT_EQ(made->P1, c.p1);
        EXPECT_EQ(made->P2, c.p2);
        EXPECT_POINT(made->Position, c.positionX, c.positionY);
        EXPECT_EQ(made->Orientation, c.orientation);
        EXPECT_NEAR(made->Value, c.value, 1e-6);
    }
}

TEST(PlaceDimension, ARefusedPositionGivesNoneAndTheNextPickStartsAnew) {
    struct Case {
        const char* what;
        std::function<void(LayoutState&)> spoil;
    };
    const Case cases[] = {
        {"a view without scale", [](LayoutState& v) { v.ZoomFactor = 0.0f; }},
        {"a view that cannot convert", [](LayoutState& v) { v.OriginX = std::nanf(""); }},
        // 4 board inches are 4e35 world inches, beyond the drawing's range.
        {"a value beyond the drawing's range", [](LayoutState& v) { v.ZoomFactor = 1.0e-35f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutState bad = PlainView();
        c.spoil(bad);
        PlaceDimension dim = DimensionBetween(P(1, 4), P(5, 2));
        dim.PointerMoved(3.5, 6);
        EXPECT_FALSE(dim.Pick(P(3, 6), 3.5, 6, bad).has_value());
        EXPECT_EQ(dim.Step(), 0);
        EXPECT_BAND(dim, std::nullopt);
        EXPECT_EQ(dim.CommandPrompt().text, kFirstDimPoint);

        // The next three picks make a new dimension from its own points.
        const LayoutState view = PlainView();
        dim.Pick(P(2, 1), 2, 1, view);
        dim.Pick(P(2, 5), 2, 5, view);
        const auto made = dim.Pick(P(6, 3), 6, 3.25, view);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->P1, P(2, 1));
        EXPECT_EQ(made->Orientation, 0);
        EXPECT_NEAR(made->Value, 4.0, 1e-6);
    }
}

TEST(PlaceDimension, CancelGivesUpTheDimensionUnderWay) {
    for (int picks : {1, 2}) {
        SCOPED_TRACE(picks);
        const LayoutState view = PlainView();
        PlaceDimension dim;
        dim.Pick(P(1, 4), 1, 4, view);
        if (picks == 2) dim.Pick(P(5, 2), 5, 2, view);
        dim.CancelPick();
        EXPECT_EQ(dim.Step(), 0);
        EXPECT_BAND(dim, std::nullopt);
        EXPECT_EQ(dim.CommandPrompt().text, kFirstDimPoint);
        // The next pick is a first point again.
        dim.Pick(P(6, 1), 6, 1, view);
        dim.Pick(P(6, 5), 6, 5, view);
        EXPECT_POINT(dim.Pending().MidPt, 6.0f, 3.0f);
    }
}

// ---------------------------------------------------------------------------------------------------
// MoveSelection

TEST(MoveSelection, BaseThenDestinationWithTheBandFromTheBase) {
    MoveSelection move(P(7, 5));  // the pointer when Move was pressed
    EXPECT_EQ(move.CommandPrompt().text, kMoveBase);
    EXPECT_TRUE(move.CommandPrompt().commandBoxEnabled);
    EXPECT_BAND(move, std::nullopt);

    EXPECT_FALSE(move.PointerMoved(2, 1.5, false).has_value());
    EXPECT_BAND(move, std::nullopt);
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 2.0f, 1.5f);
    EXPECT_EQ(move.CommandPrompt().text, kMoveDestination);
    EXPECT_BAND(move, LineBand(P(2, 1.5), P(2, 1.5)));

    move.PointerMoved(6, 4, false);
    EXPECT_BAND(move, LineBand(P(2, 1.5), P(6, 4)));
    EXPECT_TRUE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 2.0f, 1.5f);
    EXPECT_POINT(move.Destination(), 6.0f, 4.0f);
}

TEST(MoveSelection, ABasePickedBeforeAnyMoveIsWhereThePointerWasAtTheStart) {
    MoveSelection move(P(7, 5));
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 7.0f, 5.0f);
}

TEST(MoveSelection, TypedPointsOverrideThePointer) {
    MoveSelection move;
    move.PointerMoved(5, 5, false);
    EXPECT_FALSE(move.Pick(P(1, 1)));
    EXPECT_POINT(move.Base(), 1.0f, 1.0f);
    // The band starts at the typed base with no length.
    EXPECT_BAND(move, LineBand(P(1, 1), P(1, 1)));
    move.PointerMoved(5, 1.5, true);
    EXPECT_BAND(move, LineBand(P(1, 1), P(5, 1)));
    EXPECT_TRUE(move.Pick(P(3.5, 4)));
    EXPECT_POINT(move.Destination(), 3.5f, 4.0f);
}

TEST(MoveSelection, ADestinationTheCallerCannotUseKeepsTheMoveWaiting) {
    // The caller could not move the lines there: the band and base stay for another destination.
    MoveSelection move = MovingFrom(2, 2);
    move.PointerMoved(6, 2, false);
    EXPECT_TRUE(move.Pick(std::nullopt));
    EXPECT_EQ(move.CommandPrompt().text, kMoveDestination);
    EXPECT_BAND(move, LineBand(P(2, 2), P(6, 2)));
    move.PointerMoved(3, 5, false);
    EXPECT_TRUE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 2.0f, 2.0f);
    EXPECT_POINT(move.Destination(), 3.0f, 5.0f);
}

TEST(MoveSelection, StepBackReturnsToTheBasePointAndCancelKeepsTheStep) {
    MoveSelection move = MovingFrom(2, 2);
    move.PointerMoved(6, 3, false);
    // A right click or a zoom button does not give up a Move.
    move.CancelPick();
    EXPECT_BAND(move, LineBand(P(2, 2), P(6, 3)));
    EXPECT_EQ(move.CommandPrompt().text, kMoveDestination);

    move.StepBack();
    EXPECT_EQ(move.Step(), 0);
    EXPECT_BAND(move, std::nullopt);
    EXPECT_EQ(move.CommandPrompt().text, kMoveBase);
    move.PointerMoved(4, 4, false);
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 4.0f, 4.0f);
    EXPECT_BAND(move, LineBand(P(4, 4), P(4, 4)));
}

// ---------------------------------------------------------------------------------------------------
// RotateSelection

TEST(RotateSelection, BasePointShowsTheMarkerThenTheAngleIsAwaited) {
    RotateSelection rotate;
    EXPECT_EQ(rotate.CommandPrompt().text, kRotateBase);
    EXPECT_TRUE(rotate.CommandPrompt().commandBoxEnabled);
    EXPECT_FALSE(rotate.RotationMarker().has_value());
    EXPECT_BAND(rotate, std::nullopt);

    rotate.Pick(P(3, 4));
    EXPECT_EQ(rotate.CommandPrompt().text, kRotateAngle);
    ASSERT_TRUE(rotate.RotationMarker().has_value());
    EXPECT_POINT(*rotate.RotationMarker(), 3.0f, 4.0f);
    EXPECT_BAND(rotate, std::nullopt);

    // The angle is typed: a further pick on the board does not move the base.
    rotate.Pick(P(6, 1));
    EXPECT_POINT(rotate.Base(), 3.0f, 4.0f);
    EXPECT_POINT(*rotate.RotationMarker(), 3.0f, 4.0f);

    // A right click or a zoom button keeps it; Esc goes back to the base point.
    rotate.CancelPick();
    EXPECT_EQ(rotate.CommandPrompt().text, kRotateAngle);
    rotate.StepBack();
    EXPECT_EQ(rotate.CommandPrompt().text, kRotateBase);
    EXPECT_FALSE(rotate.RotationMarker().has_value());
    rotate.Pick(P(6, 1));
    EXPECT_POINT(*rotate.RotationMarker(), 6.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------
// The snap that applies, and what the status bar tells about it.

TEST(BoardCommands, SnapModeFollowsTheStepUnderWay) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<BoardCommand>()> make;
        bool snaps;                        // false: the pointer is taken as it is, whatever is chosen
        bool perpendicular;                // the perpendicular snap applies (else it acts as free)
        std::optional<BoardPoint> base;    // where the perpendicular drops from
        bool showsSnap;
    };
    const Case cases[] = {
        {"line, start awaited", [] { return std::make_unique<DrawLine>(); }, true, false, {}, true},
        {"line, end awaited", [] { return std::make_unique<DrawLine>(DrawingFrom(1, 2)); }, true, true, P(1, 2), true},
        {"line, chained",
         [] {
             auto d = std::make_unique<DrawLine>(DrawingFrom(1, 2));
             d->PointerMoved(4, 2, false);
             d->Pick(P(4, 2), std::nullopt);
             d->Chain();
             return d;
         },
         true, true, P(4, 2), true},
        {"line, cancelled",
         [] {
             auto d = std::make_unique<DrawLine>(DrawingFrom(1, 2));
             d->CancelPick();
             return d;
         },
         true, false, {}, true},
        {"dimension, first point", [] { return std::make_unique<PlaceDimension>(); }, true, false, {}, true},
        {"dimension, second point",
         [] {
             auto d = std::make_unique<PlaceDimension>();
             d->Pick(P(1, 4), 1, 4, PlainView());
             return d;
         },
         true, false, {}, true},
        {"dimension, position",
         [] { return std::make_unique<PlaceDimension>(DimensionBetween(P(1, 4), P(5, 2))); }, true, false, {}, true},
        {"move, base awaited", [] { return std::make_unique<MoveSelection>(); }, true, false, {}, true},
        {"move, destination awaited", [] { return std::make_unique<MoveSelection>(MovingFrom(3, 1)); }, true, true,
         P(3, 1), true},
        {"move, stepped back",
         [] {
             auto m = std::make_unique<MoveSelection>(MovingFrom(3, 1));
             m->StepBack();
             return m;
         },
         true, false, {}, true},
        {"rotate, base awaited", [] { return std::make_unique<RotateSelection>(); }, true, false, {}, true},
        {"rotate, angle awaited",
         [] {
             auto r = std::make_unique<RotateSelection>();
             r->Pick(P(3, 1));
             return r;
         },
         false, false, {}, true},
        {"rotate, stepped back",
         [] {
             auto r = std::make_unique<RotateSelection>();
             r->Pick(P(3, 1));
             r->StepBack();
             return r;
         },
         true, false, {}, true},
        // Selection picking snaps nothing; the snap marker and text are hidden.
        {"selection, pick", [] { return std::make_unique<SelectionBox>(); }, false, false, {}, true},
        {"selection, window box",
         [] {
             auto b = std::make_unique<SelectionBox>();
             b->SetMethod(kSelectWindow);
             b->Press(P(1, 1), kLeft);
             return b;
         },
         false, false, {}, true},
        {"zoom window", [] { return std::make_unique<ZoomWindow>(); }, false, false, {}, false},
        {"pan", [] { return std::make_unique<PanDrag>(); }, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto command = c.make();
        for (int chosen : {kSnapFree, kSnapEnd, kSnapMid, kSnapNearest, kSnapIntersection, kSnapPerpendicular}) {
            SCOPED_TRACE(chosen);
            std::optional<int> expected;
            if (c.snaps) expected = chosen == kSnapPerpendicular && !c.perpendicular ? kSnapFree : chosen;
            EXPECT_EQ(command->SnapModeFor(chosen), expected);
        }
        if (c.base) {
            EXPECT_EQ(command->SnapBase(), *c.base);
        }
        EXPECT_EQ(command->ShowsSnap(), c.showsSnap);
    }
}

// ---------------------------------------------------------------------------------------------------
// Following a zoom: the picked points stay on the same place of the drawing.

TEST(BoardCommands, FollowCarriesPickedPointsWithTheZoom) {
    // Scaled by 1.25 about the board's origin, then moved by (-0.5, 0.75): p -> 1.25 p + t.
    MoveSelection move = MovingFrom(2, 2);
    move.PointerMoved(6, 2, false);
    move.Follow(1.25, -0.5, 0.75);
    EXPECT_POINT(move.Base(), 2.0f, 3.25f);
    EXPECT_BAND(move, LineBand(P(2, 3.25), P(7, 3.25)));
    // Picked without a further pointer move, the destination is the band's end where it now is.
    EXPECT_TRUE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Destination(), 7.0f, 3.25f);

    RotateSelection rotate;
    rotate.Pick(P(3, 4));
    rotate.Follow(1.25, -0.5, 0.75);
    ASSERT_TRUE(rotate.RotationMarker().has_value());
    EXPECT_POINT(*rotate.RotationMarker(), 3.25f, 5.75f);
    EXPECT_POINT(rotate.SnapBase(), 3.25f, 5.75f);
}

TEST(BoardCommands, FollowKeepsThePickedBaseOnTheDrawingThroughARealZoom) {
    // A line starting where the base was picked; the view's own zoom moves the line, and the base must
    // land on its start again.
    LayoutState layout = PlainView();
    WeldLine line;
    line.StartPt = P(2.5, 1.5);
    line.EndPt = P(6, 4);
    line.MidPt = P(4.25, 2.75);
    line.Exists = kTrue;
    layout.Lines = {line};

    MoveSelection move = MovingFrom(2.5, 1.5);
    RotateSelection rotate;
    rotate.Pick(P(2.5, 1.5));
    for (const ViewChange& change : {ZoomByFactorChange(kZoomInStep, kBoardWidth, kBoardHeight),
                                     ZoomByFactorChange(kZoomOutStep, kBoardWidth, kBoardHeight),
                                     *ZoomWindowChange(P(2, 1), P(5, 3), kBoardWidth, kBoardHeight)}) {
        ASSERT_TRUE(ApplyViewChange(layout, change));
        move.Follow(change.Factor, change.Tx, change.Ty);
        rotate.Follow(change.Factor, change.Tx, change.Ty);
        const BoardPoint start = layout.Lines[0].StartPt;
        EXPECT_FLOAT_EQ(move.Base().X, start.X);
        EXPECT_FLOAT_EQ(move.Base().Y, start.Y);
        EXPECT_FLOAT_EQ(rotate.Base().X, start.X);
        EXPECT_FLOAT_EQ(rotate.Base().Y, start.Y);
    }
}

TEST(BoardCommands, FollowChangesNothingWhereNoPointIsPicked) {
    // A Move awaiting its base: the pointer has not moved on the screen, so its board point stays.
    MoveSelection move(P(3, 2));
    move.Follow(2, 1, 1);
    EXPECT_BAND(move, std::nullopt);
    EXPECT_FALSE(move.Pick(std::nullopt));
    EXPECT_POINT(move.Base(), 3.0f, 2.0f);

    // A Move stepped back to its base point: its old base no longer shows or moves.
    MoveSelection back = MovingFrom(2, 2);
    back.StepBack();
    back.Follow(2, 1, 1);
    EXPECT_BAND(back, std::nullopt);

    RotateSelection rotate;
    rotate.Follow(2, 1, 1);
    EXPECT_FALSE(rotate.RotationMarker().has_value());
    rotate.Pick(P(3, 2));
    EXPECT_POINT(*rotate.RotationMarker(), 3.0f, 2.0f);

    ZoomWindow zoom;
    zoom.Follow(2, 1, 1);
    EXPECT_BAND(zoom, std::nullopt);
    EXPECT_FALSE(zoom.Release(P(1, 1)).has_value());
}

// ---------------------------------------------------------------------------------------------------
// ZoomWindow

TEST(ZoomWindow, ReleaseGivesTheCornersOnlyAfterAPress) {
    ZoomWindow zoom;
    EXPECT_EQ(zoom.CommandPrompt().text, kZoomWindow);
    EXPECT_FALSE(zoom.CommandPrompt().commandBoxEnabled);
    // A release whose press was not in this mode (or was already released) zooms nothing.
    EXPECT_FALSE(zoom.Release(P(4, 4)).has_value());
    EXPECT_BAND(zoom, std::nullopt);
    // A move without the button does not start a box.
    zoom.PointerMoved(P(2, 2), true);
    EXPECT_BAND(zoom, std::nullopt);

    zoom.Press(P(1, 1.5));
    EXPECT_BAND(zoom, BoxBand(P(1, 1.5), P(1, 1.5)));
    zoom.PointerMoved(P(4, 3), true);
    EXPECT_BAND(zoom, BoxBand(P(1, 1.5), P(4, 3)));
    // Moves without the left button leave the box.
    zoom.PointerMoved(P(7, 7), false);
    EXPECT_BAND(zoom, BoxBand(P(1, 1.5), P(4, 3)));

    // The window runs to where the button came up.
    const auto window = zoom.Release(P(5, 2.5));
    ASSERT_TRUE(window.has_value());
    EXPECT_POINT(window->first, 1.0f, 1.5f);
    EXPECT_POINT(window->second, 5.0f, 2.5f);
    EXPECT_BAND(zoom, std::nullopt);
    EXPECT_FALSE(zoom.Release(P(5, 2.5)).has_value());

    // The mode stays: another window follows.
    zoom.Press(P(2, 2));
    const auto next = zoom.Release(P(3, 3));
    ASSERT_TRUE(next.has_value());
    EXPECT_POINT(next->first, 2.0f, 2.0f);
    EXPECT_POINT(next->second, 3.0f, 3.0f);
}

// ---------------------------------------------------------------------------------------------------
// SelectionBox

TEST(SelectionBox, OnlyTheBoxMethodsDragABox) {
    struct Case {
        int method;
        bool box;
        const char* before;  // the prompt before the press (nullptr: not looked at)
        const char* during;  // while the box is dragged
    };
    const Case cases[] = {
        {kSelectPick, false, kPickObject, kPickObject},
        {kSelectWindow, true, kFirstCorner, kSecondCorner},
        {kSelectCrossing, true, kFirstCorner, kSecondCorner},
        {kSelectRemove, true, kFirstCorner, kSecondCorner},
        // 'A' selects at once; the window never leaves it pending, but it is no box method either.
        {kSelectAll, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        SelectionBox box;
        box.SetMethod(c.method);
        if (c.before) {
            EXPECT_EQ(box.CommandPrompt().text, c.before);
        }
        EXPECT_TRUE(box.CommandPrompt().commandBoxEnabled);
        EXPECT_BAND(box, std::nullopt);

        box.Press(P(1, 1), kLeft);
        if (c.during) {
            EXPECT_EQ(box.CommandPrompt().text, c.during);
        }
        EXPECT_BAND(box, c.box ? BoxBand(P(1, 1), P(1, 1)) : std::nullopt);
        box.PointerMoved(P(4, 3), true);
        EXPECT_BAND(box, c.box ? BoxBand(P(1, 1), P(4, 3)) : std::nullopt);
        // A move without the left button leaves the box where it was.
        box.PointerMoved(P(6, 6), false);
        EXPECT_BAND(box, c.box ? BoxBand(P(1, 1), P(4, 3)) : std::nullopt);

        const auto picked = box.Release(kLeft);
        EXPECT_EQ(picked.has_value(), c.box);
        if (picked) {
            EXPECT_POINT(picked->a, 1.0f, 1.0f);
            EXPECT_POINT(picked->b, 4.0f, 3.0f);
            EXPECT_EQ(picked->method, c.method);
        }
        EXPECT_BAND(box, std::nullopt);
        if (c.before) {
            EXPECT_EQ(box.CommandPrompt().text, c.before);
        }
        // The click of the same press and release toggles a line only when no box decided.
        EXPECT_EQ(box.TakeClick(), !c.box);
    }
}

TEST(SelectionBox, TheClickAfterABoxTogglesNothingButTheNextOneDoes) {
    SelectionBox box;
    box.SetMethod(kSelectWindow);
    // A box of no size (press and release at one point) decides too.
    box.Press(P(2, 2), kLeft);
    ASSERT_TRUE(box.Release(kLeft).has_value());
    box.SetMethod(kSelectPick);  // the window goes back to picking after the box
    EXPECT_FALSE(box.TakeClick());
    // Only that one click: a following click, with or without its own press, toggles.
    EXPECT_TRUE(box.TakeClick());
    box.Press(P(3, 3), kLeft);
    EXPECT_FALSE(box.Release(kLeft).has_value());
    EXPECT_TRUE(box.TakeClick());

    // A release that ends no click (outside the board) leaves no debt for the next press's click.
    box.SetMethod(kSelectCrossing);
    box.Press(P(1, 1), kLeft);
    ASSERT_TRUE(box.Release(kLeft).has_value());
    box.SetMethod(kSelectPick);
    box.Press(P(5, 5), kLeft);
    EXPECT_FALSE(box.Release(kLeft).has_value());
    EXPECT_TRUE(box.TakeClick());
}

TEST(SelectionBox, TheRightButtonNeitherStartsNorEndsABox) {
    SelectionBox box;
    box.SetMethod(kSelectRemove);
    box.Press(P(1, 1), kRight);
    EXPECT_BAND(box, std::nullopt);
    EXPECT_EQ(box.CommandPrompt().text, kFirstCorner);
    EXPECT_FALSE(box.Release(kRight).has_value());

    box.Press(P(1, 1), kLeft);
    box.PointerMoved(P(3, 2), true);
    box.Press(P(3, 2), kRight);
    box.CancelPick();  // the window's right press: a box under way stays
    EXPECT_FALSE(box.Release(kRight).has_value());
    EXPECT_BAND(box, BoxBand(P(1, 1), P(3, 2)));
    const auto picked = box.Release(kLeft);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->method, kSelectRemove);
    EXPECT_POINT(picked->b, 3.0f, 2.0f);
}

// ---------------------------------------------------------------------------------------------------
// PanDrag. The frame is the 8 by 6 board's outline inset by 0.05, moved by the drag.

void ExpectFrame(const PanFrameBox& f, double left, double top, double right, double bottom) {
    EXPECT_NEAR(f.Left, left, 1e-12);
    EXPECT_NEAR(f.Top, top, 1e-12);
    EXPECT_NEAR(f.Right, right, 1e-12);
    EXPECT_NEAR(f.Bottom, bottom, 1e-6);  // stored as a 32-bit float
}

TEST(PanDrag, ReleaseGivesThePanFromThePressAndFramesStepAlong) {
    PanDrag pan;
    EXPECT_EQ(pan.CommandPrompt().text, kPan);
    EXPECT_FALSE(pan.CommandPrompt().commandBoxEnabled);
    EXPECT_BAND(pan, std::nullopt);

    ExpectFrame(pan.Press(2, 3, kBoardWidth, kBoardHeight), 0.05, 0.05, 7.95, 5.95);
    EXPECT_POINT(pan.Start(), 2.0f, 3.0f);

    PanDrag::FrameStep step = pan.Drag(3, 5, kBoardWidth, kBoardHeight);
    ExpectFrame(step.previous, 0.05, 0.05, 7.95, 5.95);
    ExpectFrame(step.next, 1.05, 2.05, 8.95, 7.95);
    step = pan.Drag(0.5, 2, kBoardWidth, kBoardHeight);
    ExpectFrame(step.previous, 1.05, 2.05, 8.95, 7.95);
    ExpectFrame(step.next, -1.45, -0.95, 6.45, 4.95);
    ExpectFrame(pan.Frame(), -1.45, -0.95, 6.45, 4.95);

    const ViewChange change = pan.Release(0.5, 2);
    EXPECT_EQ(change.Factor, 1.0f);
    EXPECT_DOUBLE_EQ(change.Tx, -1.5);
    EXPECT_DOUBLE_EQ(change.Ty, -1.0);
    EXPECT_POINT(pan.End(), 0.5f, 2.0f);
    EXPECT_BAND(pan, std::nullopt);
}

TEST(PanDrag, TheNextDragStartsWhereTheLastEnded) {
    PanDrag pan;
    pan.Press(2, 3, kBoardWidth, kBoardHeight);
    pan.Release(4, 4);
    EXPECT_POINT(pan.Start(), 4.0f, 4.0f);
    // Dragged on without a press of its own, the frame and the pan count from the last release.
    ExpectFrame(pan.Drag(5, 4, kBoardWidth, kBoardHeight).next, 1.05, 0.05, 8.95, 5.95);
    ViewChange change = pan.Release(5, 6);
    EXPECT_DOUBLE_EQ(change.Tx, 1.0);
    EXPECT_DOUBLE_EQ(change.Ty, 2.0);

    // A press starts the drag afresh where it is.
    pan.Press(1, 1, kBoardWidth, kBoardHeight);
    change = pan.Release(3.5, 0.5);
    EXPECT_DOUBLE_EQ(change.Tx, 2.5);
    EXPECT_DOUBLE_EQ(change.Ty, -0.5);
}

}  // namespace
