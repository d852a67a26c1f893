#include "editor/View.h"
#include "support/LayoutBits.h"

#include "core/layout/Coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace orv;
using namespace orv::editor;

namespace {

// The board of the main window: 665 x 487 pixels at 96 per inch.
constexpr double W = 665.0 / 96.0;  // 6.927083...
constexpr double H = 487.0 / 96.0;  // 5.072916...

WeldLine Line(float x1, float y1, float x2, float y2) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    return l;
}

Dimension Dim(BoardPoint p1, BoardPoint p2, BoardPoint position, double value) {
    Dimension d;
    d.P1 = p1;
    d.P2 = p2;
    d.MidPt = {(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, kFalse};
    d.Position = position;
    d.Orientation = 1;
    d.Ready = kTrue;
    d.Value = value;
    d.Exists = kTrue;
    return d;
}

// A layout just after start-up: the transform the main window sets (OriginY = - board height).
LayoutState FreshLayout() {
    LayoutState s;
    s.OriginY = static_cast<float>(-H);
    return s;
}

// World (x, y) in inches to the board after a reset.
WeldLine WorldLine(double x1, double y1, double x2, double y2) {
    return Line(static_cast<float>(x1), static_cast<float>(H - y1), static_cast<float>(x2), static_cast<float>(H - y2));
}

void ExpectSameState(const LayoutState& a, const LayoutState& b) {
    EXPECT_EQ(a.Lines, b.Lines);
    EXPECT_EQ(a.Dimensions, b.Dimensions);
    EXPECT_EQ(a.ZoomFactor, b.ZoomFactor);
    EXPECT_EQ(a.OriginX, b.OriginX);
    EXPECT_EQ(a.OriginY, b.OriginY);
}

// Two random lines anywhere on the board after a reset; with dims, a dimension of the first line whose
// position, 1.5 in above the line's middle, often decides the extents. scale and shift put the drawing far
// from the board's origin or make it large or small there.
LayoutState RandomDrawing(std::mt19937& rng, bool dims, float scale = 1, float shift = 0) {
    std::uniform_real_distribution<float> x(0, static_cast<float>(W)), y(0, static_cast<float>(H));
    LayoutState s = FreshLayout();
    const auto at = [&](float v) { return shift + v * scale; };
    s.Lines.clear();
    for (int i = 0; i < 2; ++i) {
        const float x1 = at(x(rng)), y1 = at(y(rng)), x2 = at(x(rng)), y2 = at(y(rng));
        s.Lines.push_back(Line(x1, y1, x2, y2));
    }
    if (dims) {
        const WeldLine& l = s.Lines[0];
        s.Dimensions = {Dim(l.StartPt, l.EndPt, {l.MidPt.X, l.MidPt.Y - at(1.5f) + shift, kFalse}, 3)};
    }
    return s;
}

}  // namespace

// Zoom Extent on one horizontal line from world (1, 1) to (4, 1): the line fills 0.925 of the board's width
// and sits on its centre; by hand f = W / 3 x 0.925 = 2.135850694.
TEST(View, ZoomExtentFitsASingleLineToTheMarginOnTheCentre) {
    LayoutState s = FreshLayout();
    s.Lines = {WorldLine(1, 1, 4, 1)};
    const auto change = ZoomExtentsChange(s, kZoomExtentsMargin, W, H);
    ASSERT_TRUE(change.has_value());
    ASSERT_TRUE(ApplyViewChange(s, *change));
    EXPECT_NEAR(s.ZoomFactor, 2.1359, 5e-5);
    EXPECT_NEAR(s.ZoomFactor, 2.135850694, 1e-6);
    const WeldLine& l = s.Lines[0];
    EXPECT_NEAR(l.EndPt.X - l.StartPt.X, 6.4076, 5e-5);
    EXPECT_NEAR(l.EndPt.X - l.StartPt.X, 0.925 * W, 1e-5);
    EXPECT_NEAR(l.MidPt.X, W / 2, 1e-5);
    EXPECT_NEAR(l.StartPt.Y, H / 2, 1e-5);
    EXPECT_NEAR(l.EndPt.Y, H / 2, 1e-5);
    EXPECT_NEAR(l.StartPt.X, 0.2597656, 1e-5);
    // World distances stay.
    EXPECT_NEAR(ScreenToWorldX(s, l.EndPt.X) - ScreenToWorldX(s, l.StartPt.X), 3.0, 1e-5);
}

// The zoom factor only multiplies: out (0.95) then in (1.05) leaves 0.9975 of it, not the former value.
TEST(View, ZoomOutThenInLeavesTheProductOfTheSteps) {
    LayoutState s = FreshLayout();
    s.Lines = {WorldLine(1, 1, 4, 1)};
    s.ZoomFactor = 2.0f;
    ASSERT_TRUE(ApplyViewChange(s, ZoomByFactorChange(kZoomOutStep, W, H)));
    ASSERT_TRUE(ApplyViewChange(s, ZoomByFactorChange(kZoomInStep, W, H)));
    EXPECT_NEAR(s.ZoomFactor, 2.0 * 0.9975, 1e-6);
}

// After a reset a zoom in keeps the world X of every stored point and moves its world Y by H / 1.05 - H:
// the origins are shifted, not scaled (documents depend on this). The board centre keeps its content.
TEST(View, ZoomInAfterAResetKeepsWorldXAndShiftsWorldY) {
    LayoutState s = FreshLayout();
    s.Lines = {WorldLine(1, 1, 4, 1), WorldLine(2, 0.5, 2, 3.5)};
    const LayoutState before = s;
    ASSERT_TRUE(ApplyViewChange(s, ZoomByFactorChange(kZoomInStep, W, H)));
    for (std::size_t i = 0; i < s.Lines.size(); ++i) {
        for (auto end : {&WeldLine::StartPt, &WeldLine::EndPt}) {
            const BoardPoint a = before.Lines[i].*end;
            const BoardPoint b = s.Lines[i].*end;
            EXPECT_NEAR(ScreenToWorldX(s, b.X), ScreenToWorldX(before, a.X), 1e-5);
            EXPECT_NEAR(ScreenToWorldY(s, b.Y) - ScreenToWorldY(before, a.Y), H / 1.05 - H, 1e-5);
            // About the centre: the distance to it grows by 1.05.
            EXPECT_NEAR(b.X - W / 2, 1.05 * (a.X - W / 2), 1e-5);
            EXPECT_NEAR(b.Y - H / 2, 1.05 * (a.Y - H / 2), 1e-5);
        }
    }
    EXPECT_NEAR(H / 1.05 - H, -0.24157, 1e-5);
}

// Zoom windows as a table: the tighter direction decides, a flat window uses its one side, a window of
// one point changes nothing.
TEST(View, ZoomWindowFillsTheBoardInItsTighterDirection) {
    struct Case {
        BoardPoint p1, p2;
        bool zooms;
        double factor;  // by hand
        const char* what;
    };
    const Case cases[] = {
        {{1, 2, kFalse}, {3, 2, kFalse}, true, W / 2, "horizontal drag: width alone"},
        {{1, 1, kFalse}, {1, 2, kFalse}, true, H, "vertical drag: height alone"},
        {{1, 1, kFalse}, {3, 2, kFalse}, true, std::min(W / 2, H / 1), "both: the smaller"},
        {{3, 2, kFalse}, {1, 1, kFalse}, true, std::min(W / 2, H / 1), "corners in either order"},
        {{2, 2, kFalse}, {2, 2, kFalse}, false, 0, "coincident corners"},
    };
    for (const Case& c : cases) {
        LayoutState s = FreshLayout();
        s.Lines = {Line(1, 1, 3, 2)};
        const LayoutState before = s;
        const auto change = ZoomWindowChange(c.p1, c.p2, W, H);
        ASSERT_EQ(change.has_value(), c.zooms) << c.what;
        if (!c.zooms) {
            ExpectSameState(s, before);
            continue;
        }
        EXPECT_NEAR(change->Factor, c.factor, 1e-5) << c.what;
        ASSERT_TRUE(ApplyViewChange(s, *change)) << c.what;
        // The window's centre comes to the board's centre.
        const double mx = (c.p1.X + c.p2.X) / 2.0, my = (c.p1.Y + c.p2.Y) / 2.0;
        EXPECT_NEAR(mx * change->Factor + change->Tx, W / 2, 1e-5) << c.what;
        EXPECT_NEAR(my * change->Factor + change->Ty, H / 2, 1e-5) << c.what;
        EXPECT_NEAR(s.ZoomFactor, c.factor, 1e-5) << c.what;
    }
}

// A pan by (1, 0.5) moves every stored point by it and keeps the world coordinates of every point.
TEST(View, PanMovesEveryPointAndKeepsWorldCoordinates) {
    LayoutState s = FreshLayout();
    s.ZoomFactor = 1.5f;
    s.Lines = {WorldLine(1, 1, 4, 1), WorldLine(4, 1, 4, 3)};
    s.Dimensions = {Dim({1, 3, kFalse}, {4, 3, kFalse}, {2.5f, 3.5f, kFalse}, 3)};
    const LayoutState before = s;
    ASSERT_TRUE(ApplyViewChange(s, PanChange(2, 2, 3, 2.5)));
    EXPECT_FLOAT_EQ(s.OriginX, before.OriginX + 1);
    EXPECT_FLOAT_EQ(s.OriginY, before.OriginY - 0.5f);
    EXPECT_EQ(s.ZoomFactor, before.ZoomFactor);
    for (std::size_t i = 0; i < s.Lines.size(); ++i) {
        for (auto end : {&WeldLine::StartPt, &WeldLine::EndPt, &WeldLine::MidPt}) {
            const BoardPoint a = before.Lines[i].*end, b = s.Lines[i].*end;
            EXPECT_FLOAT_EQ(b.X, a.X + 1);
            EXPECT_FLOAT_EQ(b.Y, a.Y + 0.5f);
            EXPECT_NEAR(ScreenToWorldX(s, b.X), ScreenToWorldX(before, a.X), 1e-5);
            EXPECT_NEAR(ScreenToWorldY(s, b.Y), ScreenToWorldY(before, a.Y), 1e-5);
        }
    }
    const Dimension& d = s.Dimensions[0];
    EXPECT_FLOAT_EQ(d.Position.X, 3.5f);
    EXPECT_FLOAT_EQ(d.P2.Y, 3.5f);
    EXPECT_EQ(d.Value, 3);
}

// A zoom scales the dimensions' four points with the lines but keeps their measured value; the blank
// element of an empty dimension list is left alone.
TEST(View, ZoomScalesDimensionsButKeepsTheirValue) {
    LayoutState s = FreshLayout();
    s.Dimensions = {Dim({1, 2, kFalse}, {5, 2, kFalse}, {3, 0.5f, kFalse}, 4)};
    ASSERT_TRUE(ApplyViewChange(s, ViewChange{2.0f, 0.0, 0.0}));
    const Dimension& d = s.Dimensions[0];
    EXPECT_EQ(d.P1, (BoardPoint{2, 4, kFalse}));
    EXPECT_EQ(d.P2, (BoardPoint{10, 4, kFalse}));
    EXPECT_EQ(d.MidPt, (BoardPoint{6, 4, kFalse}));
    EXPECT_EQ(d.Position, (BoardPoint{6, 1, kFalse}));
    EXPECT_EQ(d.Value, 4);
    EXPECT_EQ(s.Lines[0].StartPt, (BoardPoint{0, 0, kFalse}));  // the blank line scaled stays at 0

    LayoutState blank = FreshLayout();
    blank.Dimensions[0].P1 = {1, 1, kFalse};  // a leftover in the blank element
    ASSERT_TRUE(ApplyViewChange(blank, ViewChange{2.0f, 1.0, 1.0}));
    EXPECT_EQ(blank.Dimensions[0].P1, (BoardPoint{1, 1, kFalse}));
}

// A change that would push any value out of range changes nothing at all: not the lines, not the
// dimensions, not the transform.
TEST(View, AZoomOrPanThatWouldOverflowChangesNothing) {
    struct Case {
        ViewChange change;
        const char* what;
    };
    const float huge = std::numeric_limits<float>::max();
    const Case cases[] = {
        {{1.0e30f, 0.0, 0.0}, "factor overflows the coordinates"},
        {{2000.0f, 0.0, 0.0}, "coordinates beyond the limit"},
        {{1.0f, 2.0e6, 0.0}, "pan beyond the limit"},
        {{1.0f, 0.0, std::numeric_limits<double>::infinity()}, "infinite pan"},
        {{std::numeric_limits<float>::quiet_NaN(), 0.0, 0.0}, "NaN factor"},
        {{0.0f, 0.0, 0.0}, "zero factor"},
        {{-1.0f, 0.0, 0.0}, "negative factor"},
        {{1.0e-7f, 0.0, 0.0}, "scale below one millionth"},
    };
    for (const Case& c : cases) {
        LayoutState s = FreshLayout();
        s.Lines = {WorldLine(1, 1, 4, 1), Line(600, 1, 1, 1)};
        s.Dimensions = {Dim({1, 2, kFalse}, {5, 2, kFalse}, {3, 0.5f, kFalse}, 4)};
        const LayoutState before = s;
        EXPECT_FALSE(ApplyViewChange(s, c.change)) << c.what;
        ExpectSameState(s, before);
    }
    // Only the last dimension overflows: the lines that came first stay as they were.
    LayoutState s = FreshLayout();
    s.Lines = {WorldLine(1, 1, 4, 1)};
    s.Dimensions = {Dim({1, 2, kFalse}, {5, 2, kFalse}, {3, 0.5f, kFalse}, 4),
                    Dim({huge, 2, kFalse}, {5, 2, kFalse}, {3, 0.5f, kFalse}, 4)};
    const LayoutState before = s;
    EXPECT_FALSE(ApplyViewChange(s, ViewChange{4.0f, 0.0, 0.0}));
    ExpectSameState(s, before);
}

// Extents over lines and dimensions: found only when there is something, and the extreme of both.
TEST(View, ExtentsCoverLinesAndAllFourPointsOfEachDimension) {
    struct Case {
        bool lines, dims;
        bool found;
        double minX, maxX, minY, maxY;
    };
    const Case cases[] = {
        {false, false, false, 0, 0, 0, 0},
        {true, false, true, 2, 4, 1, 3},
        {false, true, true, 1, 5, 0.5, 2},  // the dimension's Position is the top
        {true, true, true, 1, 5, 0.5, 3},
    };
    for (const Case& c : cases) {
        LayoutState s = FreshLayout();
        if (c.lines) s.Lines = {Line(2, 1, 4, 1), Line(3, 3, 3, 1)};
        if (c.dims) s.Dimensions = {Dim({1, 2, kFalse}, {5, 2, kFalse}, {3, 0.5f, kFalse}, 4)};
        const std::string what = std::to_string(c.lines) + std::to_string(c.dims);
        const ExtentValue e[] = {GetExtentMinX(s), GetExtentMaxX(s), GetExtentMinY(s), GetExtentMaxY(s)};
        const double want[] = {c.minX, c.maxX, c.minY, c.maxY};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(e[i].Found, c.found) << what << " " << i;
            if (c.found) {
                EXPECT_DOUBLE_EQ(e[i].V, want[i]) << what << " " << i;
            }
        }
    }
}

// Zoom Extent of nothing, or of a drawing whose points all coincide, is no zoom.
TEST(View, ZoomExtentOfAnEmptyOrPointDrawingIsNoZoom) {
    LayoutState empty = FreshLayout();
    EXPECT_FALSE(ZoomExtentsChange(empty, kZoomExtentsMargin, W, H).has_value());
    LayoutState point = FreshLayout();
    point.Lines = {Line(2, 2, 2, 2)};
    point.Dimensions = {Dim({2, 2, kFalse}, {2, 2, kFalse}, {2, 2, kFalse}, 0)};
    EXPECT_FALSE(ZoomExtentsChange(point, kZoomExtentsMargin, W, H).has_value());
}

// The pan preview frame: the board outline inset by 0.05 and moved by the drag; its cross at the centre.
TEST(View, PanFrameIsTheInsetBoardMovedByTheDrag) {
    const PanFrameBox f = PanFrameFor(3.0, 2.5, BoardPoint{2, 2, kFalse}, W, H);
    EXPECT_DOUBLE_EQ(f.Left, 1.05);
    EXPECT_DOUBLE_EQ(f.Top, 0.55);
    EXPECT_DOUBLE_EQ(f.Right, W + 1.05 - 0.1);
    EXPECT_FLOAT_EQ(f.Bottom, static_cast<float>(H + 0.55 - 0.1));
    const CrossLines c = PanFrameCross(f);
    const double xc = (1.05 + W + 0.95) / 2, yc = (0.55 + H + 0.45) / 2;
    EXPECT_NEAR(c.H1X, xc - 0.15, 1e-6);
    EXPECT_NEAR(c.H2X, xc + 0.15, 1e-6);
    EXPECT_NEAR(c.H1Y, yc, 1e-6);
    EXPECT_NEAR(c.V1Y, yc - 0.15, 1e-6);
    EXPECT_NEAR(c.V2Y, yc + 0.15, 1e-6);
    EXPECT_NEAR(c.V1X, xc, 1e-6);
}

// A fit of a fitted drawing is the identity to the bit, with the calculation display's margin and with
// Zoom Extent's, with or without dimensions: the factor a fit computes from the extents it just made
// is 1 only up to the rounding of the stored floats, and refitting by a few float steps would move every
// point with each new look. Two hundred random two-line drawings on the board, and drawings far from
// the board's origin, very large or very small, fitted up to five times.
TEST(View, FittingAFittedDrawingChangesNotOneBit) {
    struct Placement {
        float scale, shift;
    };
    const Placement placements[] = {{1, 0}, {1, 1000}, {1, -30000}, {100, 0}, {1e-3f, 0}, {1e-3f, 20}, {20, -9e4f}};
    std::mt19937 rng(31);
    int refitted = 0, drawings = 0;
    for (const float margin : {kCalculationMargin, kZoomExtentsMargin}) {
        for (const bool dims : {false, true}) {
            for (const Placement& p : placements) {
                const int count = p.scale == 1 && p.shift == 0 ? 200 : 20;
                for (int i = 0; i < count; ++i) {
                    LayoutState s = RandomDrawing(rng, dims, p.scale, p.shift);
                    const std::string what = "margin " + std::to_string(margin) + " dims " + std::to_string(dims) +
                                             " scale " + std::to_string(p.scale) + " shift " +
                                             std::to_string(p.shift) + " drawing " + std::to_string(i);
                    ASSERT_EQ(FitExtents(s, margin, W, H).Outcome, FitOutcome::Fitted) << what;
                    // The fit did fit: the tighter direction fills the margin, the midpoint is the centre.
                    const double w = GetExtentMaxX(s).V - GetExtentMinX(s).V;
                    const double h = GetExtentMaxY(s).V - GetExtentMinY(s).V;
                    EXPECT_NEAR(std::max(w / W, h / H), margin, 1e-5) << what;
                    EXPECT_NEAR((GetExtentMaxX(s).V + GetExtentMinX(s).V) / 2, W / 2, 1e-5) << what;
                    EXPECT_NEAR((GetExtentMaxY(s).V + GetExtentMinY(s).V) / 2, H / 2, 1e-5) << what;
                    const std::vector<std::uint32_t> once = test::LayoutBits(s);
                    // Asked again, the fit finds nothing to do.
                    const auto change = ZoomExtentsChange(s, margin, W, H);
                    ASSERT_TRUE(change.has_value()) << what;
                    if (change->Factor != 1.0f || change->Tx != 0.0 || change->Ty != 0.0) ++refitted;
                    for (int again = 0; again < 4; ++again) {
                        const FitResult r = FitExtents(s, margin, W, H);
                        ASSERT_EQ(r.Outcome, FitOutcome::Fitted) << what;
                        EXPECT_EQ(r.Change.Factor, 1.0f) << what;
                        EXPECT_EQ(r.Change.Tx, 0.0) << what;
                        EXPECT_EQ(r.Change.Ty, 0.0) << what;
                    }
                    ASSERT_EQ(test::LayoutBits(s), once) << what;
                    ++drawings;
                }
            }
        }
    }
    EXPECT_EQ(refitted, 0) << "of " << drawings;
}

// A dimension whose Exists is false, left in a longer list by a document, stays where it is with every
// zoom: it takes no part in the fit, which would otherwise never come to rest on it.
TEST(View, ALeftoverDimensionTakesNoPartInTheFit) {
    LayoutState s = FreshLayout();
    s.Lines = {Line(1, 1, 4, 0.0625f), Line(4, 1, 4, 3)};
    Dimension leftover = Dim({4, 1, kFalse}, {0, 0, kFalse}, {0, 0, kFalse}, 0);
    leftover.MidPt = {0, 0, kFalse};
    leftover.Exists = kFalse;
    s.Dimensions = {Dim({1, 1, kFalse}, {4, 1, kFalse}, {2.5f, 0.5f, kFalse}, 3), leftover};
    ASSERT_EQ(FitExtents(s, kZoomExtentsMargin, W, H).Outcome, FitOutcome::Fitted);
    EXPECT_EQ(s.Dimensions[1], leftover);
    // The lines and the real dimension fill the board: width 3 and height 2.9375 by hand, the height
    // decides.
    EXPECT_NEAR(s.ZoomFactor, H / 2.9375 * 0.925, 1e-6);
    const std::vector<std::uint32_t> once = test::LayoutBits(s);
    EXPECT_EQ(FitExtents(s, kZoomExtentsMargin, W, H).Outcome, FitOutcome::Fitted);
    EXPECT_EQ(test::LayoutBits(s), once);
}

// Found fitted only within rounding: a fitted drawing moved by a ten-thousandth of an inch, or scaled
// by a hundred-thousandth, is fitted again.
TEST(View, ADrawingOffTheFitByMoreThanRoundingIsFittedAgain) {
    std::mt19937 rng(7);
    // Pans about the board's origin, zooms about it.
    const ViewChange nudges[] = {{1.0f, 1e-4, 0.0}, {1.0f, 0.0, -1e-4}, {1.00001f, 0.0, 0.0}, {0.99999f, 0.0, 0.0}};
    for (const bool dims : {false, true}) {
        for (const ViewChange& nudge : nudges) {
            LayoutState s = RandomDrawing(rng, dims);
            ASSERT_EQ(FitExtents(s, kCalculationMargin, W, H).Outcome, FitOutcome::Fitted);
            const std::vector<std::uint32_t> fitted = test::LayoutBits(s);
            ASSERT_TRUE(ApplyViewChange(s, nudge));
            ASSERT_NE(test::LayoutBits(s), fitted);
            // The fit undoes the move.
            const FitResult r = FitExtents(s, kCalculationMargin, W, H);
            ASSERT_EQ(r.Outcome, FitOutcome::Fitted);
            EXPECT_NEAR(r.Change.Factor, 1.0 / nudge.Factor, 1e-6);
            EXPECT_NEAR(r.Change.Tx, -nudge.Tx, 1e-5);
            EXPECT_NEAR(r.Change.Ty, -nudge.Ty, 1e-5);
        }
    }
}

// A fit beyond what the view allows (a drawing 1E29 in long would need a scale below a millionth; a
// line a billionth of an inch long one above a million) is refused whole: not one bit changes.
TEST(View, AFitBeyondTheViewsRangeIsRefusedWhole) {
    const LayoutState cases[] = {
        [] { LayoutState s = FreshLayout(); s.Lines = {WorldLine(0, 0, 1e29, 0)}; return s; }(),
        [] { LayoutState s = FreshLayout(); s.Lines = {Line(0, 0, 0, 1e-12f), Line(0, 0, 0, 0)}; return s; }(),
        [] {
            LayoutState s = FreshLayout();
            s.Lines = {WorldLine(0, 0, 5, 0)};
            s.Dimensions = {Dim({1, 2, kFalse}, {5, 2, kFalse}, {3, -1e29f, kFalse}, 4)};
            return s;
        }(),
    };
    for (const LayoutState& c : cases) {
        LayoutState s = c;
        const FitResult r = FitExtents(s, kCalculationMargin, W, H);
        EXPECT_EQ(r.Outcome, FitOutcome::OutOfRange);
        EXPECT_EQ(test::LayoutBits(s), test::LayoutBits(c));
    }
    LayoutState empty = FreshLayout();
    EXPECT_EQ(FitExtents(empty, kCalculationMargin, W, H).Outcome, FitOutcome::Nothing);
}
