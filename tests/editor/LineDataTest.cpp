#include "editor/LineData.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orv;
using namespace orv::editor;

namespace {

// Identity transform with the board's bottom edge at world Y 0 (board height 5 inches).
LayoutState View(float zoom = 1.0f) {
    LayoutState v;
    v.ZoomFactor = zoom;
    v.OriginY = -5.0f;
    return v;
}

WeldLine Line(float x1, float y1, float x2, float y2) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    return l;
}

const std::string kPhi = "   \xC3\x98 =  ";
const std::string kDeg = "\xC2\xB0";

}  // namespace

TEST(LineData, ShownAnglesOfTheFourQuadrants) {
    struct Case {
        float dx, dy;
        const char* angle;
        const char* reverse;
    };
    const double r = 2.0;
    const Case cases[] = {
        {2, 0, "0.0", "360.0"},
        {0, -2, "90.0", "270.0"},
        // 30 degrees and 150 degrees in the world both read 30 and 330.
        {static_cast<float>(r * std::cos(PI / 6)), static_cast<float>(-r * std::sin(PI / 6)), "30.0", "330.0"},
        {static_cast<float>(-r * std::cos(PI / 6)), static_cast<float>(-r * std::sin(PI / 6)), "30.0", "330.0"},
        {1, -2, "63.43495", "296.56505"},
    };
    for (const Case& c : cases) {
        const LineDataTexts t = DescribeLine(View(), {1, 3, kFalse}, {1 + c.dx, 3 + c.dy, kFalse}, false);
        EXPECT_EQ(t.Angle, kPhi + c.angle + kDeg) << c.dx << "," << c.dy;
        EXPECT_EQ(t.ReverseAngle, kPhi + c.reverse + kDeg);
    }
}

TEST(LineData, CoordinatesAndLengthInDecimalAndArchitecturalUnits) {
    // A 3-ft line from world (12, 24) to (48, 24) at zoom 1/12 (a board inch is a foot).
    LayoutState v = View(1.0f / 12.0f);
    const BoardPoint s{1, 3, kFalse}, e{4, 3, kFalse};
    const LineDataTexts dec = DescribeLine(v, s, e, false);
    EXPECT_EQ(dec.StartX, "    X =  12.00000");
    EXPECT_EQ(dec.StartY, "    Y =  24.00000");
    EXPECT_EQ(dec.EndX, "    X =  48.00000");
    EXPECT_EQ(dec.Length, "    L =  36.000");
    const LineDataTexts arch = DescribeLine(v, s, e, true);
    EXPECT_EQ(arch.StartX, "    X =  1'-0\"");
    EXPECT_EQ(arch.EndX, "    X =  4'-0\"");
    EXPECT_EQ(arch.Length, "    L =  3'-0\"");
}

TEST(LineData, NewLengthTexts) {
    struct Case {
        const char* typed;
        bool valid;
        const char* box;
        double inches;
    };
    const Case cases[] = {
        {"5'-6", true, "5'-6\"", 66.0},
        {"60", true, "5'-0\"", 60.0},
        {"  60  ", true, "5'-0\"", 60.0},
        // A plain number keeps its own value; feet-inch text is taken as shown, to 1/16 inch.
        {"10.01", true, "10\"", 10.01},
        // A length of 0 (or one that reads as 0 once shown to 1/16 inch) would leave a point.
        {"0", false, "", 0},
        {"0'-0", false, "", 0},
        {"0'-0 1/64", false, "", 0},
        {"0.001", true, "0\"", 0.001},
        {"abc", false, "", 0},
        {"5'6", false, "", 0},
        {"-5", false, "", 0},
        // Longer than the drawing's range (2E30 in): no drawing could hold it.
        {"2000000000000000000000000000000", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto r = ReadNewLength(c.typed);
        ASSERT_EQ(r.has_value(), c.valid);
        if (!r) continue;
        EXPECT_EQ(r->BoxText, c.box);
        EXPECT_DOUBLE_EQ(r->Inches, c.inches);
    }
}

TEST(LineData, NewAngleIsNormalised) {
    EXPECT_EQ(ReadNewAngle("-30"), 330.0);
    EXPECT_EQ(ReadNewAngle("725.5"), 5.5);
    EXPECT_EQ(ReadNewAngle("90abc"), 90.0);
    EXPECT_EQ(ReadNewAngle("abc"), 0.0);
}

TEST(LineData, NewLengthAboutEachBasePoint) {
    // A 3-ft horizontal line at zoom 1 (board units are inches): start (1,3), end (37,3).
    struct Case {
        BasePoint base;
        BoardPoint start, end;
    };
    const Case cases[] = {
        {BasePoint::Start, {1, 3, kFalse}, {67, 3, kFalse}},
        {BasePoint::End, {-29, 3, kFalse}, {37, 3, kFalse}},
        {BasePoint::Mid, {-14, 3, kFalse}, {52, 3, kFalse}},
    };
    for (const Case& c : cases) {
        WeldLine l = Line(1, 3, 37, 3);
        ASSERT_TRUE(SetLineLength(l, 66.0, View(1.0f), c.base));
        EXPECT_EQ(l.StartPt, c.start) << static_cast<int>(c.base);
        EXPECT_EQ(l.EndPt, c.end);
        EXPECT_EQ(l.MidPt.X, (c.start.X + c.end.X) / 2);
    }
    // The zoom factor turns inches into board units.
    WeldLine l = Line(1, 1, 2, 1);
    ASSERT_TRUE(SetLineLength(l, 12.0, View(0.25f), BasePoint::Start));
    EXPECT_EQ(l.EndPt.X, 4.0f);
}

TEST(LineData, ZeroLengthLineTakesDirectionZeroFromItsBasePoint) {
    for (BasePoint base : {BasePoint::Start, BasePoint::End, BasePoint::Mid}) {
        WeldLine l = Line(2, 2, 2, 2);
        ASSERT_TRUE(SetLineLength(l, 2.0, View(1.0f), base));
        EXPECT_TRUE(std::isfinite(l.StartPt.X) && std::isfinite(l.EndPt.X));
        EXPECT_FLOAT_EQ(std::fabs(l.EndPt.X - l.StartPt.X), 2.0f);
        EXPECT_EQ(l.StartPt.Y, 2.0f);
        EXPECT_EQ(l.EndPt.Y, 2.0f);
    }
    WeldLine l = Line(2, 2, 2, 2);
    ASSERT_TRUE(SetLineLength(l, 2.0, View(1.0f), BasePoint::Start));
    EXPECT_EQ(l.EndPt.X, 4.0f);
}

// A length too small for the board's 32-bit coordinates would put both ends on one point: refused
// about every base point, the line unchanged. Far from the origin the coordinates are coarser.
TEST(LineData, LengthThatRoundsToZeroOnTheBoardChangesNothing) {
    const struct {
        WeldLine line;
        double inches;
        bool taken;
    } cases[] = {
        {Line(1, 3, 3, 3), 1e-8, false},
        {Line(1, 3, 3, 3), 1e-6, true},
        {Line(1e6f, 3, 1e6f + 2, 3), 0.01, false},  // a float step there is 1/16
        {Line(1e6f, 3, 1e6f + 2, 3), 0.125, true},
        {Line(2, 2, 2, 2), 1e-8, false},  // a zero-length line stays as it is
    };
    for (const auto& c : cases) {
        for (BasePoint base : {BasePoint::Start, BasePoint::End, BasePoint::Mid}) {
            SCOPED_TRACE(testing::Message() << c.line.StartPt.X << " " << c.inches << " " << static_cast<int>(base));
            WeldLine l = c.line;
            EXPECT_EQ(SetLineLength(l, c.inches, View(1.0f), base), c.taken);
            if (c.taken)
                EXPECT_NE(l.StartPt, l.EndPt);
            else
                EXPECT_EQ(l, c.line);
        }
    }
}

TEST(LineData, NewAngleAboutEachBasePoint) {
    // Angle 90 puts the free end straight above the base point (board Y grows downward).
    WeldLine a = Line(1, 3, 3, 3);
    ASSERT_TRUE(SetLineAngle(a, 90, View(1.0f), BasePoint::Start));
    EXPECT_EQ(a.StartPt, (BoardPoint{1, 3, kFalse}));
    EXPECT_NEAR(a.EndPt.X, 1.0f, 1e-6);
    EXPECT_NEAR(a.EndPt.Y, 1.0f, 1e-6);

    WeldLine b = Line(1, 3, 3, 3);
    ASSERT_TRUE(SetLineAngle(b, 90, View(1.0f), BasePoint::End));
    EXPECT_EQ(b.EndPt, (BoardPoint{3, 3, kFalse}));
    EXPECT_NEAR(b.StartPt.X, 3.0f, 1e-6);
    EXPECT_NEAR(b.StartPt.Y, 1.0f, 1e-6);

    // About the midpoint both ends move, the midpoint stays and start and end keep their roles.
    WeldLine c = Line(1, 3, 3, 3);
    ASSERT_TRUE(SetLineAngle(c, 90, View(1.0f), BasePoint::Mid));
    EXPECT_NEAR(c.MidPt.X, 2.0f, 1e-6);
    EXPECT_NEAR(c.MidPt.Y, 3.0f, 1e-6);
    EXPECT_NEAR(c.EndPt.Y, 2.0f, 1e-6);
    EXPECT_NEAR(c.StartPt.Y, 4.0f, 1e-6);

    WeldLine d = Line(1, 3, 3, 3);
    ASSERT_TRUE(SetLineAngle(d, 330, View(1.0f), BasePoint::Start));
    EXPECT_NEAR(d.EndPt.X, 1 + 2 * std::cos(PI / 6), 1e-6);
    EXPECT_NEAR(d.EndPt.Y, 3 + 2 * std::sin(PI / 6), 1e-6);  // below the start on the board
}

TEST(LineData, LengthOrAngleBeyondTheDrawingsRangeChangesNothing) {
    WeldLine l = Line(1, 3, 3, 3);
    const WeldLine before = l;
    for (double inches : {1e300, 1.1e30}) {
        EXPECT_FALSE(SetLineLength(l, inches, View(1.0f), BasePoint::Start)) << inches;
        EXPECT_EQ(l, before);
    }
    // It is where the ends land that counts: from X -5E29, 1.1E30 in ends at 6E29.
    WeldLine left = Line(-5e29f, 3, -4e29f, 3);
    ASSERT_TRUE(SetLineLength(left, 1.1e30, View(1.0f), BasePoint::Start));
    EXPECT_FLOAT_EQ(left.EndPt.X, 6e29f);
    // About its midpoint the same line's ends land at about -9.5E29 and 9.5E29: both within.
    WeldLine mid = l;
    ASSERT_TRUE(SetLineLength(mid, 1.9e30, View(1.0f), BasePoint::Mid));
    EXPECT_FLOAT_EQ(mid.EndPt.X, 9.5e29f);

    // Turned half round about its start, the end of a line across the range would land at -2.7E30.
    WeldLine across = Line(-9e29f, 3, 9e29f, 3);
    const WeldLine acrossBefore = across;
    EXPECT_FALSE(SetLineAngle(across, 180, View(1.0f), BasePoint::Start));
    EXPECT_EQ(across, acrossBefore);
}
