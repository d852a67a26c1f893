#include "editor/CommandGrammar.h"

#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace orv::editor;
using orv::BoardPoint;
using orv::LayoutState;

namespace {

// The board's height in inches (487 pixels at 96 per inch); a fresh view maps world (x, y) to board
// (x, H - y).
constexpr double kH = 487.0 / 96.0;

LayoutState FreshView() {
    LayoutState v;
    v.UnitScale = 1.0f;
    v.ZoomFactor = 1.0f;
    v.OriginX = 0.0f;
    v.OriginY = static_cast<float>(-kH);
    return v;
}

// The board point of a world point in a fresh view, as the 32-bit transform computes it.
BoardPoint Board(double wx, double wy) {
    return {static_cast<float>(wx), static_cast<float>(-(wy + static_cast<double>(static_cast<float>(-kH)))),
            orv::kFalse};
}

// Step 1 with the start point picked at world (1, 1); the last echo elsewhere, pointing along +X.
PointReplyContext NextPoint(double echoDeg = 0.0) {
    PointReplyContext c;
    c.step = 1;
    c.stepBase = Board(1, 1);
    c.echoBase = Board(5, 4);
    c.echoAngleDeg = echoDeg;
    c.echoAngleRad = echoDeg * orv::PI / 180.0;
    return c;
}

}  // namespace

TEST(CommandGrammar, InvalidPointReplies) {
    const LayoutState view = FreshView();
    const std::string huge(41, '9');
    const std::string endless(400, '9');
    struct Case {
        int step;
        std::string reply;
    };
    const Case cases[] = {
        {1, "abc"}, {1, "<3"}, {1, "3<"}, {1, "3<x"}, {1, ",5"}, {1, "5,"}, {1, "0"}, {1, "-2"}, {1, "1,2,3"},
        {1, huge + ",0"}, {1, "0," + huge}, {1, huge}, {1, endless + "<0"}, {1, "1<" + endless}, {1, ""},
        {1, "   "}, {1, "3<1e2"}, {1, "1e3"}, {1, "3<0<0"}, {1, "1,2<3"}, {1, "1,,2"},
        {1, "3<4.5.6"}, {1, "0'-0"}, {1, "3<nan"}, {1, "inf"}, {1, "3<-"}, {1, "5'6,0"},
        {0, "3<0"}, {0, "abc"}, {0, "0"}, {0, ",5"}, {0, "5,"}, {0, huge + ",0"},
    };
    for (const Case& c : cases) {
        PointReplyContext ctx = NextPoint();
        ctx.step = c.step;
        EXPECT_FALSE(ParseDrawReply(c.reply, ctx, view).has_value()) << "step " << c.step << ": " << c.reply;
        EXPECT_FALSE(ParseMoveReply(c.reply, ctx, view).has_value()) << "step " << c.step << ": " << c.reply;
    }
}

// Valid replies in world inches; the expected point is given in world coordinates of a fresh view.
TEST(CommandGrammar, PointRepliesInWorldInches) {
    const LayoutState view = FreshView();
    struct Case {
        int step;
        double echoDeg;
        const char* reply;
        double wx, wy;
        double tolerance;  // 0: exactly the float the board stores
    };
    const Case cases[] = {
        // "X,Y" in plain inches and feet-inch text.
        {0, 0, "1,1", 1, 1, 0},
        {0, 0, " 2.5 , -0.5 ", 2.5, -0.5, 0},
        {0, 0, "2'-6,1'", 30, 12, 0},
        {0, 0, "0'-3,1 1/2", 3, 1.5, 0},
        {1, 0, "4,1", 4, 1, 0},
        // Polar from the start point, counter-clockwise in the world.
        {1, 0, "3<0", 4, 1, 0},
        {1, 0, "2<90", 1, 3, 1e-6},
        {1, 0, "2<180", -1, 1, 1e-6},
        {1, 0, "2<270", 1, -1, 1e-6},
        {1, 0, "2<-90", 1, -1, 1e-6},
        {1, 0, "1<45", 1 + std::sqrt(0.5), 1 + std::sqrt(0.5), 1e-6},
        {1, 0, "0'-3<0", 4, 1, 0},
        {1, 0, "1'<0", 13, 1, 0},
        {1, 0, " 3 < 0 ", 4, 1, 0},
        {1, 0, "-3<0", -2, 1, 0},
        // Angles in whole turns away: the exact remainder in degrees (1E20 degrees is 280, not the 88.14
        // a conversion to radians first would give; cos 80 = 0.17364817766693, sin 80 = 0.98480775301221).
        {1, 0, "1<100000000000000000000", 1.17364817766693, 1 - 0.98480775301221, 1e-6},
        {1, 0, "2<-3690", 1, -1, 1e-6},
        // A bare distance along the last echo's direction: the axes exactly, any other direction by
        // its cosine and sine.
        {1, 0, "2", 3, 1, 0},
        {1, 90, "2", 1, 3, 0},
        {1, 180, "2", -1, 1, 0},
        {1, 270, "2", 1, -1, 0},
        {1, 30, "2", 1 + std::sqrt(3.0), 2, 1e-5},
        {1, 90, "0'-2", 1, 3, 0},
    };
    for (const Case& c : cases) {
        PointReplyContext ctx = NextPoint(c.echoDeg);
        ctx.step = c.step;
        const auto p = ParseDrawReply(c.reply, ctx, view);
        ASSERT_TRUE(p.has_value()) << c.reply;
        const BoardPoint want = Board(c.wx, c.wy);
        if (c.tolerance == 0) {
            EXPECT_EQ(static_cast<float>(p->X), want.X) << c.reply;
            EXPECT_EQ(static_cast<float>(p->Y), want.Y) << c.reply;
        } else {
            EXPECT_NEAR(p->X, want.X, c.tolerance) << c.reply;
            EXPECT_NEAR(p->Y, want.Y, c.tolerance) << c.reply;
        }
    }
}

// In step 1 of DRAW a reply that ends on the start point would store a line of length 0: refused,
// whether its length is 0, the start is typed again, or the length is lost in the board's 32-bit
// coordinates. The Move command takes them (it moves by nothing).
TEST(CommandGrammar, DrawRepliesOfLengthZeroAreInvalid) {
    const LayoutState view = FreshView();
    PointReplyContext ctx = NextPoint(90);
    ctx.stepBase = Board(2, 2);
    for (const char* reply : {"0<270", "0.0<270.0", "0'-0<0", "2,2", "0.0000001<0", "0.0000001<90"}) {
        EXPECT_FALSE(ParseDrawReply(reply, ctx, view)) << reply;
        EXPECT_TRUE(ParseMoveReply(reply, ctx, view)) << reply;
    }
    for (const char* reply : {"0.00001<0", "0.00001<90", "0.00001", "2,2.00001"})
        EXPECT_TRUE(ParseDrawReply(reply, ctx, view)) << reply;
    // In step 0 the start point itself is what is wanted.
    ctx.step = 0;
    EXPECT_TRUE(ParseDrawReply("2,2", ctx, view));
}

// The pointer and a typed point, one coordinate each, compared in the board's precision: a float step
// or two apart (of the largest of the two and the view's origin) they are one; a pixel apart never.
TEST(CommandGrammar, BoardCoordinatesComparedInTheBoardsPrecision) {
    const float typed = Board(2, 2).Y;                     // world 2 through the view: 3.0729165
    const float pointer = static_cast<float>(295 / 96.0);  // the pixel on it: 3.0729167
    ASSERT_NE(typed, pointer);
    const double origin = FreshView().OriginY;
    const double originStep = std::nextafter(5.0729165f, 9.0f) - 5.0729165f;
    const struct {
        double a, b, origin;
        bool same;
    } cases[] = {
        {pointer, typed, origin, true},
        {typed, pointer, origin, true},
        {pointer, pointer, origin, true},
        {typed + 2 * originStep, typed, origin, true},
        {typed + 3 * originStep, typed, origin, false},
        {296 / 96.0, typed, origin, false},  // the next pixel
        // Near the board's top edge the coordinates are finer than the origin: its step counts.
        {static_cast<float>(55 / 96.0), Board(4.5, 4.5).Y, origin, true},
        {0, 0, 0, true},
        {1e-30, 0, 0, false},
        // Far out a float step is coarse (1/16 at a million).
        {1e6 + 0.0625, 1e6, 0, true},
        {1e6 + 0.25, 1e6, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameBoardCoordinate(c.a, c.b, c.origin), c.same) << c.a << " " << c.b << " " << c.origin;
}

// Typed without a mouse move in between: the polar and bare replies of step 1 measure from the point
// just picked, not from wherever the last echo happened to be; step 0's bare distance uses the echo.
TEST(CommandGrammar, NextPointMeasuresFromThePointJustPicked) {
    const LayoutState view = FreshView();
    PointReplyContext ctx = NextPoint();
    ctx.echoBase = {0.0f, 0.0f, orv::kFalse};  // the board's corner, as at start-up
    EXPECT_EQ(ParseDrawReply("3<0", ctx, view), (TypedBoardPoint{4.0, Board(1, 1).Y}));
    EXPECT_EQ(ParseDrawReply("3", ctx, view), (TypedBoardPoint{4.0, Board(1, 1).Y}));

    ctx.step = 0;
    ctx.echoBase = Board(2, 2);
    ctx.echoAngleDeg = 90;
    ctx.echoAngleRad = orv::PI / 2;
    EXPECT_EQ(ParseDrawReply("1.5", ctx, view), (TypedBoardPoint{2.0, Board(2, 2).Y - 1.5}));
}

// Distances take the whole board scale, zoom and unit scale alike; "X,Y" goes through the transform.
TEST(CommandGrammar, DistancesFollowTheViewScale) {
    LayoutState view = FreshView();
    view.ZoomFactor = 2.0f;
    view.OriginX = 1.0f;
    PointReplyContext ctx = NextPoint();
    ctx.stepBase = {1.0f, 2.0f, orv::kFalse};
    EXPECT_EQ(ParseDrawReply("3<0", ctx, view), (TypedBoardPoint{7.0, 2.0}));
    EXPECT_EQ(ParseDrawReply("3", ctx, view), (TypedBoardPoint{7.0, 2.0}));
    view.UnitScale = 0.5f;
    EXPECT_EQ(ParseDrawReply("3<0", ctx, view), (TypedBoardPoint{4.0, 2.0}));
    // World (2, 1): board X = 2 * 1 + 1, board Y = -(1 * 1 + OriginY).
    const auto p = ParseDrawReply("2,1", ctx, view);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(static_cast<float>(p->X), 3.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(p->Y), static_cast<float>(kH - 1.0));
    // A distance that would leave the board's range is refused at any zoom.
    view.ZoomFactor = 3e38f;
    view.UnitScale = 1.0f;
    EXPECT_FALSE(ParseDrawReply("2<0", ctx, view));
}

TEST(CommandGrammar, RotateReplies) {
    const LayoutState view = FreshView();
    // Step 1: a plain number of degrees; positive turns counter-clockwise on the screen, which on the
    // board (Y down) is a negative angle.
    struct Angle {
        const char* reply;
        double rad;
    };
    // The typed degrees come into one turn first (the exact remainder), so -45 turns as 315 does and
    // 1E20 as 280.
    for (const Angle& a : {Angle{"90", -orv::PI / 2}, Angle{" -45 ", -315 * orv::PI / 180}, Angle{"0", 0.0},
                           Angle{"+180", -orv::PI}, Angle{"12.5", -12.5 * orv::PI / 180}, Angle{"360", 0.0},
                           Angle{"100000000000000000000", -280 * orv::PI / 180},
                           Angle{"-100000000000000000000", -80 * orv::PI / 180},
                           // The double nearest 1E30 is 1000000000000000019884624838656, 16 past a whole turn.
                           Angle{"1000000000000000000000000000000", -16 * orv::PI / 180}}) {
        const RotateReply r = ParseRotateReply(a.reply, 1, view);
        ASSERT_EQ(r.kind, RotateReply::Kind::Angle) << a.reply;
        EXPECT_DOUBLE_EQ(r.angleRad, a.rad) << a.reply;
    }
    const std::string endless(400, '9');
    for (const std::string& bad : {std::string("abc"), std::string(""), std::string("1,1"), std::string("1e2"),
                                   std::string("0'-1"), std::string("9 1/2"), endless})
        EXPECT_EQ(ParseRotateReply(bad, 1, view).kind, RotateReply::Kind::Invalid) << bad;

    // Step 0: the base point in plain numbers only.
    const RotateReply base = ParseRotateReply(" 1 , 1 ", 0, view);
    ASSERT_EQ(base.kind, RotateReply::Kind::BasePoint);
    EXPECT_EQ(base.point, (TypedBoardPoint{1.0, Board(1, 1).Y}));
    for (const char* bad : {"0'-1,1", "1", "90", ",1", "1,", "1 1/2,1", "1,2,3", "", "a,b"})
        EXPECT_EQ(ParseRotateReply(bad, 0, view).kind, RotateReply::Kind::Invalid) << bad;
}

TEST(CommandGrammar, SelectionReplies) {
    struct Case {
        const char* reply;
        SelectionReply want;
    };
    const Case cases[] = {
        {"w", SelectionReply::Window},    {"W", SelectionReply::Window},   {" c ", SelectionReply::Crossing},
        {"R", SelectionReply::Remove},    {"a", SelectionReply::All},      {"", SelectionReply::Nothing},
        {"  ", SelectionReply::Nothing}, {"X", SelectionReply::Invalid},  {"WW", SelectionReply::Invalid},
        {"w c", SelectionReply::Invalid}, {"1,1", SelectionReply::Invalid},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSelectionReply(c.reply), c.want) << '"' << c.reply << '"';
}

TEST(CommandGrammar, EchoTexts) {
    EXPECT_EQ(EchoPointText(1, 1), "1.0,1.0");
    EXPECT_EQ(EchoPointText(1.234567, -2.5), "1.23457,-2.5");
    EXPECT_EQ(EchoPointText(30, 0.000004), "30.0,0.0");

    struct Case {
        double cx, cy, lx, ly;
        const char* text;
        double deg;
    };
    const Case cases[] = {
        {1, 13.5, 1, 1, "12.5<90.0", 90},      // straight above
        {-2, 1, 1, 1, "3.0<180.0", 180},       // straight left
        {1, 0, 1, 1, "1.0<270.0", 270},        // straight below
        {4, 1, 1, 1, "3.0<0.0", 0},            // straight right
        {2, 2, 1, 1, "1.41421<45.0", 45},      // the four quadrants
        {0, 2, 1, 1, "1.41421<135.0", 135},
        {0, 0, 1, 1, "1.41421<225.0", 225},
        {2, 0, 1, 1, "1.41421<315.0", 315},
        {1 + std::sqrt(3.0), 2, 1, 1, "2.0<30.0", 30},
    };
    for (const Case& c : cases) {
        const PolarEcho e = EchoPolar(c.cx, c.cy, c.lx, c.ly);
        EXPECT_FALSE(e.empty);
        EXPECT_EQ(e.text, c.text);
        EXPECT_NEAR(e.angleDeg, c.deg, 1e-9) << c.text;
        EXPECT_NEAR(e.angleRad, c.deg * orv::PI / 180, 1e-9) << c.text;
    }
    // On the base point itself there is no echo.
    const PolarEcho none = EchoPolar(1, 1, 1, 1);
    EXPECT_TRUE(none.empty);
    EXPECT_EQ(none.text, "");
    // A hair below the X axis stays inside 0 <= a < 360.
    const PolarEcho hair = EchoPolar(1e6, -1e-12, 0, 0);
    EXPECT_GE(hair.angleDeg, 0.0);
    EXPECT_LT(hair.angleDeg, 360.0);
}
