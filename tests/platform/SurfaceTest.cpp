/*
 * Tests that Surface, a fixed board image measured in inches at 96 pixels per inch, draws lines,
 * boxes, arcs and text in copy or invert mode with a pixel width and a solid or dotted style,
 * moves its current point, records each call with its draw state, and saves and restores that
 * state. BoardWidget tests check that the widget shows the surface's image with markers painted
 * above it, reports mouse events in board inches with button and shift masks, and sets its
 * pointer. Each test builds its own Surface or BoardWidget. DrawBackground gives invert tests a
 * board of several colours, and LitPixels counts what is not black.
 */
#include "platform/BoardWidget.h"
#include "platform/Cursors.h"
#include "platform/Surface.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using orv::platform::BoardWidget;
using orv::platform::DrawOp;
using orv::platform::PaletteColor;
using orv::platform::Surface;
using orv::platform::kDrawModeCopy;
using orv::platform::kDrawModeInvert;
using orv::platform::kStyleDotted;
using orv::platform::kStyleSolid;

namespace {

// Arc angles passed to Circle are in radians, so a full circle runs from 0 to 2 * kPi.
constexpr double kPi = 3.14159265358979;

// A board that already shows a drawing, so that inversion is tested on more than black.
void DrawBackground(Surface& s) {
    // The wide crossing diagonals, the grey box and the full circle put lit pixels of several
    // colours under most figures drawn later.
    s.DrawWidth = 3;
    s.Line(0.5, 0.5, 6.0, 4.5, PaletteColor(5));
    s.Line(0.5, 4.5, 6.0, 0.5, PaletteColor(13));
    // The width is set back to 1 so the box and circle are thin; callers then set their own width.
    s.DrawWidth = 1;
    s.Box(1.0, 1.0, 3.0, 2.0, QColor(64, 64, 64));
    s.Circle(3.4, 2.5, 1.2, PaletteColor(11), 0, 2 * kPi);
}

// The 0xFFFFFF mask ignores alpha, so a count of 0 means every pixel is black, as after Cls or
// when nothing was drawn.
int LitPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
}

}  // namespace

TEST(Surface, FixedSizeInInchesAndBlackAfterClear) {
    Surface s;
    // 665 by 487 pixels at 96 per inch make the board about 6.93 by 5.07 inches.
    EXPECT_EQ(s.Image().size(), QSize(665, 487));
    EXPECT_DOUBLE_EQ(Surface::ScaleWidth(), 665.0 / 96.0);
    EXPECT_DOUBLE_EQ(Surface::ScaleHeight(), 487.0 / 96.0);
    DrawBackground(s);
    s.CurrentX = 2;
    s.CurrentY = 3;
    // Cls must both black the image and move the current point back to 0,0.
    s.Cls();
    EXPECT_EQ(LitPixels(s.Image()), 0);
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 0);
}

TEST(Surface, PaletteHasTheSixteenClassicColours) {
    const struct {
        int index;
        QRgb rgb;
    } cases[] = {{0, qRgb(0, 0, 0)},       {1, qRgb(0, 0, 128)},       {2, qRgb(0, 128, 0)},
                 {3, qRgb(0, 128, 128)},   {4, qRgb(128, 0, 0)},       {5, qRgb(128, 0, 128)},
                 {6, qRgb(128, 128, 0)},   {7, qRgb(192, 192, 192)},   {8, qRgb(128, 128, 128)},
                 {9, qRgb(0, 0, 255)},     {10, qRgb(0, 255, 0)},      {11, qRgb(0, 255, 255)},
                 {12, qRgb(255, 0, 0)},    {13, qRgb(255, 0, 255)},    {14, qRgb(255, 255, 0)},
                 {15, qRgb(255, 255, 255)}, {16, qRgb(0, 0, 0)},       {-1, qRgb(0, 0, 0)}};
    // Indexes outside 0 to 15, such as 16 and -1, give black.
    for (const auto& c : cases) EXPECT_EQ(PaletteColor(c.index).rgb(), c.rgb) << c.index;
}

TEST(Surface, CopyModeDrawsThePenColourAtBoardPositions) {
    Surface s;
    s.DrawWidth = 3;
    s.Line(1, 1, 3, 1, PaletteColor(5));
    // Pixel takes board inches: (2,1) is pixel (192,96), and 0xFF800080 is colour 5, (128,0,128),
    // fully opaque.
    EXPECT_EQ(s.Pixel(2, 1), 0xFF800080u);
    EXPECT_EQ(s.Image().pixel(192, 96), 0xFF800080u);  // 96 pixels per board inch
    // Row 100 lies four pixels below the centre row 96, outside a 3-pixel line.
    EXPECT_EQ(s.Image().pixel(192, 100), 0xFF000000u);  // a 3-pixel line is 3 pixels wide
    // Without a colour, the line takes ForeColor; the current point moves to the end.
    s.ForeColor = PaletteColor(13);
    s.Line(1, 2, 3, 2);
    EXPECT_EQ(s.Pixel(2, 2), 0xFFFF00FFu);
    // The current point now sits at the line's end, (3,2).
    EXPECT_EQ(s.CurrentX, 3);
    EXPECT_EQ(s.CurrentY, 2);
}

// Widths are pixels across the line; a dotted line leaves gaps along it, a solid one none.
TEST(Surface, WidthInPixelsAndDottedStyle) {
    for (int width : {1, 3, 4}) {
        for (int style : {kStyleSolid, kStyleDotted}) {
            Surface s;
            s.DrawWidth = width;
            s.DrawStyle = style;
            s.Line(1, 2, 5, 2, PaletteColor(11));  // pixel row 192, columns 96 to 480
            const QImage& img = s.Image();
            int thickest = 0, gaps = 0;
            // Columns 110 to 466 stay inside the line's ends at 96 and 480, and rows 180 to 204
            // leave 12 pixels on each side of row 192, more than the widest line.
            for (int x = 110; x <= 466; ++x) {
                int lit = 0;
                for (int y = 180; y <= 204; ++y) {
                    const QRgb p = img.pixel(x, y);
                    if ((p & 0xFFFFFF) == 0) continue;
                    // Every lit pixel must be exactly the pen colour, with no blended edge pixels.
                    EXPECT_EQ(p, PaletteColor(11).rgb());
                    ++lit;
                }
                thickest = std::max(thickest, lit);
                if (lit == 0) ++gaps;
            }
            const std::string where = "width " + std::to_string(width) + " style " + std::to_string(style);
            // The thickest column must equal the width: 1, 3 or 4 pixels.
            EXPECT_EQ(thickest, width) << where;
            if (style == kStyleSolid)
                EXPECT_EQ(gaps, 0) << where;
            else
                EXPECT_GT(gaps, 30) << where;
        }
    }
}

TEST(Surface, InvertModeInvertsWhateverThePenColour) {
    Surface s;
    s.DrawWidth = 3;
    s.Line(1, 1, 3, 1, PaletteColor(5));
    s.DrawMode = kDrawModeInvert;
    s.DrawWidth = 1;
    s.Line(2, 0.5, 2, 1.5, PaletteColor(13));
    // Inversion ignores pen colour 13: colour 5, (128,0,128), inverts bitwise to (127,255,127),
    // and black at y 0.75 (pixel row 72) becomes white.
    EXPECT_EQ(s.Pixel(2, 1), qRgb(127, 255, 127));
    EXPECT_EQ(s.Pixel(2, 0.75), qRgb(255, 255, 255));
}

// Rubber bands and boxes are erased by drawing them again: every figure, in every style and
// width, must give back the board bit for bit.
TEST(Surface, InvertModeDrawnTwiceRestoresThePixels) {
    // The nine figures cover diagonal and vertical lines, boxes with corners given in either
    // order, a box of zero width, arcs including one from 5.0 to 1.0 that wraps past 0, and
    // printed text. With three widths and two styles that makes 54 cases.
    const std::function<void(Surface&)> figures[] = {
        [](Surface& s) { s.Line(0.3, 0.2, 5.1, 3.7); },
        [](Surface& s) { s.Line(6.5, 4.9, 0.1, 0.1, PaletteColor(4)); },
        [](Surface& s) { s.Line(2, 0.2, 2, 4.8); },
        [](Surface& s) { s.Box(0.7, 0.9, 4.2, 3.3); },
        [](Surface& s) { s.Box(4.2, 3.3, 0.7, 0.9, PaletteColor(11)); },
        [](Surface& s) { s.Box(1, 1, 1, 3); },
        [](Surface& s) { s.Circle(3, 2.5, 1.1, QColor(0, 255, 255), 0.3, 2.9); },
        [](Surface& s) { s.Circle(3, 2.5, 0.6, QColor(0, 255, 255), 5.0, 1.0); },
        [](Surface& s) {
            s.CurrentX = 1.2;
            s.CurrentY = 2.2;
            s.Print("2'-0\"");
        },
    };
    const int widths[] = {1, 3, 4};
    const int styles[] = {kStyleSolid, kStyleDotted};
    int i = 0;
    for (const auto& figure : figures) {
        for (int width : widths) {
            for (int style : styles) {
                Surface s;
                DrawBackground(s);
                // copy() takes a snapshot that later drawing on the surface cannot change.
                const QImage before = s.Image().copy();
                s.DrawMode = kDrawModeInvert;
                s.DrawWidth = width;
                s.DrawStyle = style;
                figure(s);
                // The first drawing must change something, or the restore check below would pass
                // without testing anything.
                EXPECT_NE(s.Image(), before) << "figure " << i << " width " << width << " style " << style;
                figure(s);
                // Equality bit for bit holds only if the second drawing inverts exactly the same
                // pixels as the first.
                EXPECT_EQ(s.Image(), before) << "figure " << i << " width " << width << " style " << style;
            }
        }
        ++i;
    }
}

// A zero-length line, a zero-size box and a zero-radius arc, dotted at widths 1 and 3, must each
// leave the board unchanged.
TEST(Surface, ZeroLengthFiguresDrawNothingInInvertMode) {
    Surface s;
    DrawBackground(s);
    const QImage before = s.Image().copy();
    s.DrawMode = kDrawModeInvert;
    for (int width : {1, 3}) {
        s.DrawWidth = width;
        s.DrawStyle = kStyleDotted;
        s.Line(2, 2, 2, 2);
        s.Box(1.5, 1.5, 1.5, 1.5);
        s.Circle(2, 2, 0, QColor(255, 255, 255), 0, 1);
        EXPECT_EQ(s.Image(), before) << width;
    }
}

// A NaN or infinite coordinate makes the call draw nothing, so the board stays all black.
TEST(Surface, NonFiniteCoordinatesDrawNothing) {
    Surface s;
    s.Line(1, 1, std::nan(""), 2, PaletteColor(13));
    s.Box(1, 1, INFINITY, 2, PaletteColor(13));
    s.Circle(2, 2, INFINITY, PaletteColor(13), 0, 1);
    EXPECT_EQ(LitPixels(s.Image()), 0);
}

TEST(Surface, ArcRunsCounterClockwiseOnTheScreen) {
    Surface s;
    // From 0 to a quarter turn: the upper right quarter of the circle (Y grows downwards).
    s.Circle(3, 2.5, 1, PaletteColor(15), 0, kPi / 2);
    // d is about 0.707, so (3 + d, 2.5 - d) is the point at 45 degrees on the radius-1 circle, up
    // and to the right on screen.
    const double d = std::sqrt(0.5);
    // Checking a 3 by 3 pixel neighbourhood allows for the arc's pixels being rounded off the
    // exact point.
    auto litNear = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = Surface::ToPixel(x) + dx, py = Surface::ToPixel(y) + dy;
                if ((s.Image().pixel(px, py) & 0xFFFFFF) != 0) return true;
            }
        return false;
    };
    // The upper right is lit and the lower right and upper left are not: angle 0 points right and
    // grows upward on screen.
    EXPECT_TRUE(litNear(3 + d, 2.5 - d));
    EXPECT_FALSE(litNear(3 + d, 2.5 + d));
    EXPECT_FALSE(litNear(3 - d, 2.5 - d));
    // From three quarters to a quarter turn passes through 0: the right half.
    s.Cls();
    // Start 3π/2 is the bottom and end π/2 the top, so the arc passes through 0. It lights the
    // rightmost point (4, 2.5) but not the leftmost (2, 2.5).
    s.Circle(3, 2.5, 1, PaletteColor(15), 3 * kPi / 2, kPi / 2);
    EXPECT_TRUE(litNear(4, 2.5));
    EXPECT_FALSE(litNear(2, 2.5));
}

TEST(Surface, PrintPutsTheTopLeftCornerAtTheCurrentPoint) {
    Surface s;
    std::vector<DrawOp> ops;
    // With a recorder set, each drawing call appends one DrawOp to ops.
    s.SetRecorder(&ops);
    s.ForeColor = PaletteColor(11);
    s.FontName = "Tahoma";
    s.FontSize = 8;
    s.FontBold = true;
    s.CurrentX = 2;
    s.CurrentY = 1;
    s.Print("C.G.");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Text);
    EXPECT_EQ(ops[0].text, "C.G.");
    // x1 and y1 hold the current point at the moment of Print.
    EXPECT_EQ(ops[0].x1, 2);
    EXPECT_EQ(ops[0].y1, 1);
    EXPECT_EQ(ops[0].fontName, "Tahoma");
    EXPECT_EQ(ops[0].fontSize, 8);
    EXPECT_TRUE(ops[0].fontBold);
    // The glyphs lie below and right of the current point, within a line's height.
    int inside = 0, outside = 0;
    const QImage& img = s.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) continue;
            EXPECT_EQ(img.pixel(x, y), PaletteColor(11).rgb());  // in ForeColor
            // The region is 60 by 20 pixels to the right of and below pixel (192,96), the point
            // (2,1) in inches. Any lit pixel beyond it counts as outside.
            if (x >= 192 && y >= 96 && x < 192 + 60 && y < 96 + 20)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // After Print, CurrentX goes back to 0 and CurrentY moves down past 1, as at the start of a
    // new line.
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_GT(s.CurrentY, 1);
}

TEST(Surface, RecorderKeepsEveryCallWithItsDrawState) {
    Surface s;
    std::vector<DrawOp> ops;
    s.SetRecorder(&ops);
    s.DrawMode = kDrawModeInvert;
    s.DrawStyle = kStyleDotted;
    s.DrawWidth = 1;
    s.Box(1, 2, 3, 4, PaletteColor(4));
    s.DrawMode = kDrawModeCopy;
    s.DrawStyle = kStyleSolid;
    s.DrawWidth = 3;
    s.Line(0, 0, 1, 1, PaletteColor(13));
    s.Circle(1, 1, 0.5, QColor(0, 255, 255), 0.25, 1.5);
    s.Cls();
    // Cls is recorded too, as a Clear, so four calls give four ops.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Box);
    EXPECT_EQ(ops[0].drawMode, kDrawModeInvert);
    EXPECT_EQ(ops[0].drawStyle, kStyleDotted);
    EXPECT_EQ(ops[0].color, PaletteColor(4));
    // y2 holds the y of the box's second corner, 4.
    EXPECT_EQ(ops[0].y2, 4);
    EXPECT_EQ(ops[1].kind, DrawOp::Kind::Line);
    EXPECT_EQ(ops[1].drawWidth, 3);
    EXPECT_EQ(ops[2].kind, DrawOp::Kind::Arc);
    EXPECT_EQ(ops[2].radius, 0.5);
    EXPECT_EQ(ops[2].startAngle, 0.25);
    EXPECT_EQ(ops[2].endAngle, 1.5);
    EXPECT_EQ(ops[3].kind, DrawOp::Kind::Clear);
}

TEST(Surface, SaveAndRestoreState) {
    Surface s;
    s.DrawMode = kDrawModeInvert;
    s.DrawWidth = 4;
    s.ForeColor = PaletteColor(4);
    s.FontName = "Tahoma";
    // State holds draw mode, width, ForeColor and font name, which RestoreState puts back after
    // the later changes.
    const Surface::State saved = s.SaveState();
    s.DrawMode = kDrawModeCopy;
    s.DrawWidth = 1;
    s.ForeColor = PaletteColor(13);
    s.FontName = "Other";
    s.RestoreState(saved);
    EXPECT_EQ(s.DrawMode, kDrawModeInvert);
    EXPECT_EQ(s.DrawWidth, 4);
    EXPECT_EQ(s.ForeColor, PaletteColor(4));
    EXPECT_EQ(s.FontName, "Tahoma");
}

// The widget only shows the image: what is drawn appears on screen and survives repaints.
TEST(BoardWidget, ShowsTheImageAndTheMarkersAbove) {
    BoardWidget board;
    // The widget has the same pixel size as the Surface it shows.
    EXPECT_EQ(board.size(), QSize(665, 487));
    board.GetSurface().DrawWidth = 3;
    board.GetSurface().Line(1, 1, 3, 1, PaletteColor(5));
    // The marker is 10/96 inch, that is 10 pixels, each way. Move(4,3) puts it at pixel (384,288).
    orv::platform::BoardMarker box(board, orv::platform::BoardMarker::Kind::Box, QColor(192, 0, 0), 10 / 96.0,
                                   10 / 96.0);
    box.Move(4, 3);
    box.SetVisible(true);
    // grab renders the widget as shown, marker included.
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(shown.pixel(192, 96), 0xFF800080u);
    EXPECT_EQ(shown.pixel(384, 288), qRgb(192, 0, 0));
    // The marker is not part of the board's image.
    EXPECT_EQ(board.GetSurface().Image().pixel(384, 288), 0xFF000000u);
    box.SetVisible(false);
    EXPECT_EQ(board.grab().toImage().pixel(384, 288), 0xFF000000u);
}

TEST(BoardWidget, ReportsMouseInBoardUnitsWithButtonAndShiftMasks) {
    BoardWidget board;
    board.show();
    QSignalSpy down(&board, &BoardWidget::MouseDown);
    QSignalSpy up(&board, &BoardWidget::MouseUp);
    QSignalSpy move(&board, &BoardWidget::MouseMove);
    QSignalSpy click(&board, &BoardWidget::Click);
    // A right press with Shift and Ctrl at pixel (192,96) must give button 2, shift mask 3, x 2.0
    // and y 1.0 inches.
    QTest::mousePress(&board, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(192, 96));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 3);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 1.0);
    // With left and right both held, the button mask is 3; pixel 48 is 0.5 inch.
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(48, 24), QPointF(48, 24), Qt::NoButton,
                          Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&board, &moveEvent);
    ASSERT_EQ(move.count(), 1);
    EXPECT_EQ(move[0][0].toInt(), 3);
    EXPECT_DOUBLE_EQ(move[0][2].toDouble(), 0.5);
    QTest::mouseRelease(&board, Qt::RightButton, Qt::NoModifier, QPoint(192, 96));
    EXPECT_EQ(up.count(), 1);
    // A release after a press at the same spot gives one MouseUp and one Click.
    EXPECT_EQ(click.count(), 1);
}

// A double click picks once: MouseDown, MouseUp, Click, DblClick, MouseUp, with no second MouseDown.
TEST(BoardWidget, DoubleClickGivesClickAndDblClickWithoutASecondPress) {
    BoardWidget board;
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QStringList order;
    QObject::connect(&board, &BoardWidget::MouseDown, [&] { order << "down"; });
    QObject::connect(&board, &BoardWidget::MouseUp, [&] { order << "up"; });
    QObject::connect(&board, &BoardWidget::Click, [&] { order << "click"; });
    QObject::connect(&board, &BoardWidget::DblClick, [&] { order << "dbl"; });
    // Through the window, so that Qt itself detects the double click as it does for a real mouse.
    QWindow* window = board.windowHandle();
    ASSERT_NE(window, nullptr);
    // The second press of the double click must not emit MouseDown; only DblClick and a final
    // MouseUp follow the first click.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(order, (QStringList{"down", "up", "click", "dbl", "up"})) << order.join(",").toStdString();
    // Two clicks far apart in time are two picks.
    order.clear();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The 1000 ms delay is long enough for Qt to treat the second click as a new single click.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100), 1000);
    EXPECT_EQ(order, (QStringList{"down", "up", "click", "down", "up", "click"}));
}

TEST(BoardWidget, CrossOrCustomPointer) {
    BoardWidget board;
    // kPointerCross maps to Qt's cross cursor, while kPointerCustom uses the icon set by
    // SetMouseIcon as a bitmap cursor.
    board.SetMousePointer(BoardWidget::kPointerCross);
    EXPECT_EQ(board.cursor().shape(), Qt::CrossCursor);
    board.SetMouseIcon(orv::platform::PanCursor());
    board.SetMousePointer(BoardWidget::kPointerCustom);
    EXPECT_EQ(board.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(board.cursor().pixmap().toImage(), orv::platform::PanCursor().pixmap().toImage());
    // The Pick cursor's image must differ from both the Pan and the BoxPick cursors.
    EXPECT_NE(orv::platform::PickCursor().pixmap().toImage(), orv::platform::PanCursor().pixmap().toImage());
    EXPECT_NE(orv::platform::PickCursor().pixmap().toImage(), orv::platform::BoxPickCursor().pixmap().toImage());
}
