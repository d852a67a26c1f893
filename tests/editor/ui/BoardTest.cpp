// The drawing board driven as a user drives it: real mouse events on the offscreen board, the
// result read from the board's pixels, the status bar, the markers and the layout lists.
#include "editor/ui/MainFrm.h"

#include "editor/Dimensions.h"
#include "editor/ui/DimensionDrawing.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using orv::BoardPoint;
using orv::Dimension;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::MainFrm;
using orv::editor::Mode;
using orv::platform::PaletteColor;
using orv::platform::Surface;

using namespace orv::test;

namespace {

class BoardTest : public EditorWindowTest {
protected:
    QWidget* Board() { return frm->Controls().DrawingBoard; }
    Surface& Image() { return frm->Controls().DrawingBoard->GetSurface(); }
    QRgb PixelAt(double x, double y) { return Image().Pixel(x, y); }

    void MoveTo(double x, double y) { QTest::mouseMove(Board(), Px(x, y)); }
    // A pick as a user makes it: the pointer goes there, then the button is pressed and released.
    void PickAt(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        MoveTo(x, y);
        QTest::mouseClick(Board(), b, m, Px(x, y));
    }
    void DrawLine(double x1, double y1, double x2, double y2) {
        PickAt(x1, y1);
        PickAt(x2, y2);
    }
    // Lines drawn by the editor's own code path, then shown.
    void UseLines(std::vector<WeldLine> lines) {
        layout.Lines = std::move(lines);
        frm->RefreshButton_Click();
    }
    int LineCount() { return orv::CountLines(layout.Lines); }
    QString Panel(int n) { return frm->StatusPanelText(n); }
    // A key typed as a user types it: it goes to the control that has the focus.
    void PressKey(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frm.get();
        QTest::keyClick(target, key);
    }

};

}  // namespace

// With End snap a user draws an L whose second leg starts exactly where the first ends; the joint
// becomes a stored crossing.
TEST_F(BoardTest, EndSnapJoinsTwoLinesDrawnWithTheMouse) {
    frm->Controls().mnuEndPoint->trigger();
    ASSERT_TRUE(frm->Controls().SnapButton[1]->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->Controls().mnuSnapItems[i]->isChecked(), i == 1);
    DrawLine(1, 1, 4, 1);
    ASSERT_EQ(LineCount(), 1);
    const WeldLine a = layout.Lines[0];
    EXPECT_EQ(a.LineID, "Line Number 1");
    EXPECT_EQ(PixelAt(2.5, 1), kLineColor);
    EXPECT_DOUBLE_EQ(a.Length, 3.0);

    // 4 pixels (0.042 in) right of the end: the end snap finds it.
    MoveTo(4 + 4 / 96.0, 1);
    EXPECT_EQ(Panel(2), "  End Snap Point found !");
    ASSERT_TRUE(frm->Controls().PickBox->Visible());
    EXPECT_DOUBLE_EQ(frm->Controls().PickBox->Left() + frm->Controls().PickBox->Width() / 2, a.EndPt.X);
    EXPECT_DOUBLE_EQ(frm->Controls().PickBox->Top() + frm->Controls().PickBox->Height() / 2, a.EndPt.Y);
    // 6 pixels (0.0625 in) away: no snap, no marker.
    MoveTo(4 + 6 / 96.0, 1);
    EXPECT_EQ(Panel(2), "");
    EXPECT_FALSE(frm->Controls().PickBox->Visible());

    MoveTo(4 + 4 / 96.0, 1);
    QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(4 + 4 / 96.0, 1));
    EXPECT_EQ(DrawStart(*frm), a.EndPt);
    PickAt(4, 3);
    ASSERT_EQ(LineCount(), 2);
    EXPECT_EQ(layout.Lines[1].StartPt, a.EndPt);
    EXPECT_EQ(layout.Lines[1].LineID, "Line Number 2");
    EXPECT_EQ(PixelAt(4, 2), kLineColor);
    EXPECT_EQ(IntersectionSnapAt(4.05, 1.05), (BoardPoint{4, 1, orv::kTrue}));
}

TEST_F(BoardTest, StatusBarShowsTheWorldCoordinatesOfTheCursor) {
    // After the view's reset world Y = board height - board Y (the board is 487 / 96 inches high).
    MoveTo(1, 1);
    EXPECT_EQ(Panel(1), "  X = 1.00000,   Y = 4.07292");
    MoveTo(2.5, 4.5);
    EXPECT_EQ(Panel(1), "  X = 2.50000,   Y = 0.57292");
    // The snapped point is what the panel shows.
    DrawLine(1, 1, 4, 1);
    frm->Controls().mnuEndPoint->trigger();
    MoveTo(4 + 3 / 96.0, 1 + 2 / 96.0);
    EXPECT_EQ(Panel(1), "  X = 4.00000,   Y = 4.07292");
}

// The band is drawn in invert mode: moving it and cancelling it give back the board bit for bit.
TEST_F(BoardTest, RubberBandIsErasedExactly) {
    UseLines({MakeLine(0.5f, 2, 6, 2), MakeLine(3, 0.5f, 3, 4.5f)});
    const QImage board = Image().Image().copy();
    struct Cancel { const char* what; std::function<void()> act; };
    const Cancel cancels[] = {
        {"Esc", [&] { PressKey(Qt::Key_Escape); }},
        {"right click", [&] { QTest::mouseClick(Board(), Qt::RightButton, {}, Px(2, 4)); }},
        {"mode change", [&] { frm->Controls().mnuEditMode->trigger(); frm->Controls().mnuDrawMode->trigger(); }},
    };
    for (const Cancel& c : cancels) {
        PickAt(1, 1);
        ASSERT_EQ(DrawStep(*frm), 1) << c.what;
        MoveTo(5, 3);  // crosses both lines
        const QImage atP = Image().Image().copy();
        EXPECT_NE(atP, board) << c.what;
        MoveTo(2, 4);
        EXPECT_NE(Image().Image(), atP) << c.what;
        MoveTo(5, 3);
        EXPECT_EQ(Image().Image(), atP) << c.what << ": the band to P is the same band again";
        c.act();
        EXPECT_EQ(Image().Image(), board) << c.what;
        EXPECT_EQ(DrawStep(*frm), 0) << c.what;
        EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Start Point]      -> Input Format: 'X,Y'") << c.what;
    }
    // The dimension band after the second pick, and a Move's band.
    frm->Controls().mnuFreeMode->trigger();
    PickAt(1, 1);
    PickAt(2, 3);
    EXPECT_EQ(DimStep(*frm), 2);
    MoveTo(4, 2.5);
    EXPECT_NE(Image().Image(), board);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Image().Image(), board);
    // Esc straight after the second pick, before any move: nothing stray is left.
    PickAt(1, 1);
    PickAt(2, 3);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Image().Image(), board);

    frm->Controls().mnuSelectionMode->trigger();
    const QImage selection = Image().Image().copy();
    frm->mnuAllSelect_Click();
    frm->MoveButton_Click();
    PickAt(1, 1);
    ASSERT_EQ(MoveStep(*frm), 1);
    ASSERT_EQ(MoveBase(*frm), (BoardPoint{1, 1, orv::kFalse}));
    MoveTo(5, 4);
    MoveTo(4, 1.5);
    EXPECT_NE(Image().Image(), selection);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Image().Image(), selection);
}

// Clear Dimensions pressed while a line or a dimension waits for its next pick: the redraw takes the
// band away, so the band must be put back, or the next pointer move draws the old band for good.
TEST_F(BoardTest, ClearDimensionsDuringAPickLeavesNoStrayBand) {
    UseLines({MakeLine(0.5f, 2, 6, 2), MakeLine(3, 0.5f, 3, 4.5f)});
    const QImage board = Image().Image().copy();
    struct Pending { const char* what; QAction* mode; int picks; };
    const Pending pendings[] = {{"line", frm->Controls().mnuDrawMode, 1}, {"dimension", frm->Controls().mnuFreeMode, 2}};
    for (const Pending& p : pendings) {
        p.mode->trigger();
        PickAt(1, 1);
        if (p.picks == 2) PickAt(2, 3);
        MoveTo(5, 3);
        QTest::mouseClick(frm->Controls().ClearDimButton, Qt::LeftButton);
        MoveTo(2, 4);
        MoveTo(4, 1.5);
        frm->Form_KeyDown(27, 0);
        EXPECT_EQ(DrawStep(*frm) + DimStep(*frm), 0) << p.what;
        EXPECT_EQ(Image().Image(), board) << p.what;
    }
}

// A zoom or Zoom Extent while a line is found under the pointer in EDIT: the line moves on the board,
// so its highlight, markers and text go, and the Delete key has no line to delete until the pointer
// finds one again.
TEST_F(BoardTest, ViewButtonsForgetTheLineFoundUnderThePointer) {
    const std::pair<const char*, QWidget*> buttons[] = {
        {"zoom in", frm->Controls().zUPButton}, {"zoom out", frm->Controls().zDNButton}, {"zoom extent", frm->Controls().ZoomExtentButton}};
    for (const auto& [what, button] : buttons) {
        UseLines({MakeLine(1, 1, 3, 1), MakeLine(1, 3, 3, 3)});
        frm->Controls().mnuEditMode->trigger();
        MoveTo(2, 1.3);
        MoveTo(2, 1);
        ASSERT_TRUE(frm->Controls().StartBox->Visible()) << what;
        QTest::mouseClick(button, Qt::LeftButton);
        for (auto* m : {frm->Controls().StartBox.get(), frm->Controls().EndBox.get(), frm->Controls().MidBox.get()})
            EXPECT_FALSE(m->Visible()) << what;
        EXPECT_EQ(Panel(2), "") << what;
        PressKey(Qt::Key_Delete);
        EXPECT_EQ(LineCount(), 2) << what;
        MoveTo(2, 2);
    }
}

// Intersection, mid and perpendicular snaps as a user meets them while drawing.
TEST_F(BoardTest, IntersectionMidAndPerpendicularSnapsWhileDrawing) {
    DrawLine(1, 1, 4, 1);
    DrawLine(2, 0.5, 2, 3);
    DrawLine(5, 1, 5, 3);
    struct Case {
        const char* what;
        QAction* snap;
        double x, y;
        QString text;
        BoardPoint point;
    };
    const Case cases[] = {
        {"intersection", frm->Controls().mnuIntersection, 2.05, 1.03, "  Intersection Snap Point found !", {2, 1, orv::kTrue}},
        {"mid", frm->Controls().mnuMidPoint, 3.5, 1, "  Mid Snap Point found !", {2.5f, 1, orv::kFalse}},
        {"nearest", frm->Controls().mnuNearest, 3.25, 1, "  Near Snap Point found !", {3.25f, 1, orv::kFalse}},
        {"end", frm->Controls().mnuEndPoint, 2, 2.99, "  End Snap Point found !", {2, 3, orv::kFalse}},
    };
    for (const Case& c : cases) {
        c.snap->trigger();
        MoveTo(c.x, c.y);
        EXPECT_EQ(Panel(2), c.text) << c.what;
        EXPECT_EQ(frm->SnapPoint(), c.point) << c.what;
        EXPECT_TRUE(frm->Controls().PickBox->Visible()) << c.what;
        QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(c.x, c.y));
        EXPECT_EQ(DrawStart(*frm), (BoardPoint{c.point.X, c.point.Y, orv::kFalse})) << c.what;
        PressKey(Qt::Key_Escape);
        ASSERT_EQ(DrawStep(*frm), 0);
    }
    // Perpendicular: from a free start at (1, 2) onto the vertical line at x = 5: the foot (5, 2),
    // so the new line is horizontal. Before the start point it acts as free snap.
    frm->Controls().mnuPerpendicular->trigger();
    MoveTo(5, 2.5);
    EXPECT_EQ(Panel(2), "");
    PickAt(1, 2);
    MoveTo(5, 2.5);
    EXPECT_EQ(Panel(2), "  Perpendicular Snap Point found !");
    QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(5, 2.5));
    const WeldLine& last = layout.Lines.back();
    EXPECT_EQ(last.StartPt, (BoardPoint{1, 2, orv::kFalse}));
    EXPECT_EQ(last.EndPt, (BoardPoint{5, 2, orv::kFalse}));
    EXPECT_EQ(PixelAt(4.5, 2), kLineColor);
}

TEST_F(BoardTest, OrthoMakesTheSecondPickHorizontalOrVertical) {
    PressKey(Qt::Key_F8);
    ASSERT_TRUE(frm->OrthoMode());
    // Board Y runs down: "up" is a smaller Y.
    struct Case { double dx, dy; BoardPoint end; };
    const Case cases[] = {
        {3, -1, {4, 4, orv::kFalse}},  // 3 right, 1 up: horizontal
        {1, -3, {1, 1, orv::kFalse}},  // 1 right, 3 up: vertical
        {2, -2, {3, 2, orv::kFalse}},  // exactly diagonal: as picked
    };
    for (const Case& c : cases) {
        PickAt(1, 4);
        PickAt(1 + c.dx, 4 + c.dy);
        EXPECT_EQ(layout.Lines.back().StartPt, (BoardPoint{1, 4, orv::kFalse}));
        EXPECT_EQ(layout.Lines.back().EndPt, c.end) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(LineCount(), 3);
}

TEST_F(BoardTest, PolyModeChainsLinesUntilARightClick) {
    PressKey(Qt::Key_F9);
    ASSERT_TRUE(frm->PolyMode());
    PickAt(1, 1);
    PickAt(3, 1);
    PickAt(3, 3);
    PickAt(1, 3);
    EXPECT_EQ(DrawStep(*frm), 1);
    QTest::mouseClick(Board(), Qt::RightButton, {}, Px(2, 2));
    EXPECT_EQ(DrawStep(*frm), 0);
    ASSERT_EQ(LineCount(), 3);
    EXPECT_EQ(layout.Lines[1].StartPt, layout.Lines[0].EndPt);
    EXPECT_EQ(layout.Lines[2].StartPt, layout.Lines[1].EndPt);
    EXPECT_EQ(layout.Lines[2].LineID, "Line Number 3");
    // The two joints are crossings; the chain's open ends are not.
    EXPECT_EQ(IntersectionSnapAt(3.05, 1), (BoardPoint{3, 1, orv::kTrue}));
    EXPECT_EQ(IntersectionSnapAt(3, 2.95), (BoardPoint{3, 3, orv::kTrue}));
    EXPECT_EQ(IntersectionSnapAt(1, 1), std::nullopt);
    EXPECT_EQ(IntersectionSnapAt(1, 3), std::nullopt);
}

// A quick double click picks once: no line of length 0 appears.
TEST_F(BoardTest, DoubleClickInDrawModePicksOnce) {
    MoveTo(2, 2);
    QTest::mousePress(Board(), Qt::LeftButton, {}, Px(2, 2));
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, Px(2, 2));
    QTest::mouseDClick(Board(), Qt::LeftButton, {}, Px(2, 2));
    EXPECT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(LineCount(), 0);
    PickAt(3, 2);
    EXPECT_EQ(LineCount(), 1);
}

// Hovering in EDIT: the line in colour 13, its three markers, its text and tooltip; off the line
// everything goes; from one line straight onto another the first goes back to its colour.
TEST_F(BoardTest, EditModeHoverShowsTheLineUnderTheCursor) {
    DrawLine(1, 1, 3, 1);
    DrawLine(1, 1.5, 3, 1.5);
    frm->Controls().mnuEditMode->trigger();
    MoveTo(2, 1);
    EXPECT_EQ(PixelAt(2, 1), kHighlight);
    EXPECT_EQ(Panel(2), "  Line Found   <Line ID:  Line Number 1>");
    EXPECT_EQ(frm->BoardToolTip(), "Line Number 0");
    const struct { orv::platform::BoardMarker* marker; double x, y; } markers[] = {
        {frm->Controls().StartBox.get(), 1, 1}, {frm->Controls().EndBox.get(), 3, 1}, {frm->Controls().MidBox.get(), 2, 1}};
    for (const auto& m : markers) {
        EXPECT_TRUE(m.marker->Visible());
        EXPECT_DOUBLE_EQ(m.marker->Left() + m.marker->Width() / 2, m.x);
        EXPECT_DOUBLE_EQ(m.marker->Top() + m.marker->Height() / 2, m.y);
    }
    MoveTo(2, 1.5);
    EXPECT_EQ(PixelAt(2, 1), kLineColor);
    EXPECT_EQ(PixelAt(2, 1.5), kHighlight);
    EXPECT_EQ(frm->BoardToolTip(), "Line Number 1");
    EXPECT_EQ(Panel(2), "  Line Found   <Line ID:  Line Number 2>");
    MoveTo(2, 3);
    EXPECT_EQ(PixelAt(2, 1.5), kLineColor);
    EXPECT_EQ(Panel(2), "");
    EXPECT_EQ(frm->BoardToolTip(), "");
    for (const auto& m : markers) EXPECT_FALSE(m.marker->Visible());
    // The markers are over the board, not in its image.
    MoveTo(2, 1);
    const QImage hovered = Image().Image().copy();
    frm->Controls().StartBox->SetVisible(false);
    EXPECT_EQ(Image().Image(), hovered);
}

// The un-highlight never draws a stale copy: after the view or the lists changed under a hovered
// line, moving off it leaves exactly the drawing (no ghost where the line used to be).
TEST_F(BoardTest, NoGhostLineAfterTheDrawingChangesUnderTheHover) {
    DrawLine(1, 1, 3, 1);
    frm->Controls().mnuEditMode->trigger();
    MoveTo(2, 1);
    ASSERT_EQ(PixelAt(2, 1), kHighlight);
    frm->Controls().zUPButton->click();
    MoveTo(5, 4);
    const QImage afterMove = Image().Image().copy();
    frm->RefreshButton_Click();
    EXPECT_EQ(Image().Image(), afterMove);

    // The lists replaced while a line is hovered (a new drawing): nothing comes back.
    MoveTo(layout.Lines[0].MidPt.X, layout.Lines[0].MidPt.Y);
    ASSERT_TRUE(frm->EditHighlightShown());
    const BoardPoint mid = layout.Lines[0].MidPt;
    layout.Lines.assign(1, WeldLine{});
    Image().Cls();
    MoveTo(5, 4);
    EXPECT_EQ(PixelAt(mid.X, mid.Y), kBlack);
    // A mode change forgets the hover too.
    UseLines({MakeLine(1, 1, 3, 1)});
    MoveTo(2, 1);
    frm->Controls().mnuDrawMode->trigger();
    EXPECT_EQ(PixelAt(2, 1), kLineColor);
    EXPECT_FALSE(frm->Controls().StartBox->Visible());
    EXPECT_FALSE(frm->EditHighlightShown());
}

// Dimensions picked with the mouse: P1 (1, 1), P2 (3, 2); the third press chooses the kind.
TEST_F(BoardTest, DimensionsPickedWithTheMouse) {
    frm->Controls().mnuFreeMode->trigger();
    const QImage empty = Image().Image().copy();
    const QRgb grey = orv::editor::kDimensionColor.rgb();
    struct Case { const char* what; double x, y; int orientation; double value; double gx, gy; };
    const Case cases[] = {
        {"below the middle: horizontal", 2.25, 3, 1, 2.0, 1.5, 3},
        {"right of the middle: vertical", 4, 1.75, 0, 1.0, 4, 1.25},
    };
    int stored = 0;
    for (const Case& c : cases) {
        PickAt(1, 1);
        EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Second Dimension Point]");
        PickAt(3, 2);
        EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Dimension Position]");
        PickAt(c.x, c.y);
        ++stored;
        ASSERT_EQ(orv::editor::CountDimensions(layout.Dimensions), stored) << c.what;
        const Dimension& d = layout.Dimensions.back();
        EXPECT_EQ(d.Orientation, c.orientation) << c.what;
        EXPECT_NEAR(d.Value, c.value, 1e-6) << c.what;
        EXPECT_TRUE(orv::IsTrue(d.Exists));
        EXPECT_EQ(PixelAt(c.gx, c.gy), grey) << c.what;
        EXPECT_EQ(DimStep(*frm), 0);
        EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick First Dimension Point]");
    }
    // Exactly on the 45-degree diagonal from the middle (2, 1.5): aligned, stored, not drawn.
    const QImage before = Image().Image().copy();
    PickAt(1, 1);
    PickAt(3, 2);
    PickAt(3, 2.5);
    ASSERT_EQ(orv::editor::CountDimensions(layout.Dimensions), 3);
    EXPECT_EQ(layout.Dimensions.back().Orientation, 2);
    EXPECT_NEAR(layout.Dimensions.back().Value, std::sqrt(5.0), 1e-6);
    EXPECT_EQ(Image().Image(), before);
    EXPECT_NE(before, empty);
    // A redraw draws the stored dimensions again over the lines.
    frm->RefreshButton_Click();
    EXPECT_EQ(Image().Image(), before);
}

// The drafting of a horizontal dimension between (1, 2) and (3, 2) placed at (2, 1.5), 24 inches.
TEST_F(BoardTest, HorizontalDimensionDrawing) {
    Dimension d;
    d.P1 = {1, 2, orv::kFalse};
    d.P2 = {3, 2, orv::kFalse};
    d.MidPt = {2, 2, orv::kFalse};
    d.Position = {2, 1.5f, orv::kFalse};
    d.Orientation = 1;
    d.Value = 24;
    d.Exists = orv::kTrue;
    std::vector<orv::platform::DrawOp> ops;
    Image().SetRecorder(&ops);
    orv::editor::DrawDimension(Image(), d);
    Image().SetRecorder(nullptr);
    using K = orv::platform::DrawOp::Kind;
    ASSERT_EQ(ops.size(), 6u);
    const double t = 1.0 / 32;  // half the 1/16 tick
    const struct { double x1, y1, x2, y2; int width; } lines[] = {
        {1, 1.95, 1, 1.425, 1}, {3, 1.95, 3, 1.425, 1}, {1, 1.5, 3, 1.5, 1},
        {1 - t, 1.5 - t, 1 + t, 1.5 + t, 3}, {3 - t, 1.5 - t, 3 + t, 1.5 + t, 3}};
    const int lineOps[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) {
        const auto& op = ops[static_cast<std::size_t>(lineOps[i])];
        ASSERT_EQ(op.kind, K::Line) << i;
        EXPECT_NEAR(op.x1, lines[i].x1, 1e-6) << i;
        EXPECT_NEAR(op.y1, lines[i].y1, 1e-6) << i;
        EXPECT_NEAR(op.x2, lines[i].x2, 1e-6) << i;
        EXPECT_NEAR(op.y2, lines[i].y2, 1e-6) << i;
        EXPECT_EQ(op.drawWidth, lines[i].width) << i;
        EXPECT_EQ(op.color, orv::editor::kDimensionColor) << i;
    }
    const auto& text = ops[3];
    ASSERT_EQ(text.kind, K::Text);
    EXPECT_EQ(text.text, QString::fromUtf8("2'-0\""));
    EXPECT_NEAR((text.x1 + text.x2) / 2, 2, 1e-9);  // centred on the dimension line by its measured width
    EXPECT_NEAR(text.y1, 1.35, 1e-9);
    EXPECT_EQ(text.color, QColor(255, 255, 255));
    EXPECT_EQ(text.fontName, "Tahoma");
    EXPECT_EQ(text.fontSize, 8);
    // The pen ends white (the text's colour); the board shows white text pixels above the line,
    // right of the text's left edge, and the grey line itself.
    EXPECT_EQ(Image().ForeColor, QColor(255, 255, 255));
    bool white = false;
    for (int px = Surface::ToPixel(text.x1); px < Surface::ToPixel(text.x2); ++px)
        for (int py = Surface::ToPixel(1.35); py < Surface::ToPixel(1.5); ++py)
            white = white || Image().Image().pixel(px, py) == 0xFFFFFFFFu;
    EXPECT_TRUE(white);
    EXPECT_EQ(PixelAt(1.5, 1.5), orv::editor::kDimensionColor.rgb());
    EXPECT_EQ(PixelAt(1, 1.7), orv::editor::kDimensionColor.rgb());
}

// A vertical dimension left of both points: extension lines run left from 0.05 short of each point
// to 0.075 beyond the dimension line; an aligned one draws nothing but sets the pen.
TEST_F(BoardTest, VerticalAndAlignedDimensionDrawing) {
    Dimension d;
    d.P1 = {3, 1, orv::kFalse};
    d.P2 = {4, 3, orv::kFalse};
    d.Position = {1, 2, orv::kFalse};
    d.Orientation = 0;
    d.Value = 18;
    std::vector<orv::platform::DrawOp> ops;
    Image().SetRecorder(&ops);
    orv::editor::DrawDimension(Image(), d);
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_NEAR(ops[0].x1, 1 - 0.075, 1e-6);
    EXPECT_NEAR(ops[0].x2, 3 - 0.05, 1e-6);
    EXPECT_NEAR(ops[1].x2, 4 - 0.05, 1e-6);
    EXPECT_EQ(ops[3].text, QString::fromUtf8("1'-6\""));
    EXPECT_NEAR(ops[3].y1, 2 - 0.075, 1e-9);
    ops.clear();
    d.Orientation = 2;
    Image().ForeColor = QColor(1, 2, 3);
    orv::editor::DrawDimension(Image(), d);
    Image().SetRecorder(nullptr);
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(Image().ForeColor, orv::editor::kDimensionColor);
}

// A line found under the cursor is forgotten when the list changes: an index from before never acts.
TEST_F(BoardTest, StoringALineForgetsTheLineFoundBefore) {
    DrawLine(1, 1, 3, 1);
    PickAt(2, 1);  // starts a line on the first one
    EXPECT_TRUE(orv::IsTrue(layout.LineFound.Found));
    PickAt(2, 3);
    EXPECT_FALSE(orv::IsTrue(layout.LineFound.Found));
    // A stale index beyond the list does nothing on a click or a double click.
    layout.LineFound.Found = orv::kTrue;
    layout.LineFound.Index = 7;
    frm->Controls().mnuEditMode->trigger();
    layout.LineFound.Found = orv::kTrue;
    layout.LineFound.Index = 7;
    frm->DrawingBoard_DblClick();
    EXPECT_FALSE(orv::IsTrue(layout.RedrawOnActivate));
}

// Leaving the calculation display brings back the whole drawing: lines, crossings and dimensions;
// entering SELECTION redraws the lines without highlight and the dimensions over them.
TEST_F(BoardTest, ModeChangesRedrawLinesCrossingsAndDimensions) {
    DrawLine(1, 1, 4, 1);
    DrawLine(2, 0.5, 2, 3);
    frm->Controls().mnuFreeMode->trigger();
    PickAt(1, 1);
    PickAt(4, 1);
    PickAt(2.5, 3.5);  // a horizontal dimension line at y = 3.5
    const QRgb grey = orv::editor::kDimensionColor.rgb();
    ASSERT_EQ(PixelAt(3.5, 3.5), grey);
    const QImage drawing = Image().Image().copy();

    Image().Cls();
    frm->Controls().mnuSelectionMode->trigger();
    EXPECT_EQ(Image().Image(), drawing);
    // Refresh draws the same, selected lines in colour 13.
    layout.Lines[0].Selected = orv::kTrue;
    frm->RefreshButton_Click();
    EXPECT_EQ(PixelAt(3, 1), kHighlight);
    EXPECT_EQ(PixelAt(3.5, 3.5), grey);
    layout.Lines[0].Selected = orv::kFalse;

    // The calculation display fits the group to the board, so the drawing comes back in that view:
    // the crossing found in that view and the dimension drawn over the lines again.
    frm->Controls().mnuLoadMode->trigger();
    frm->Controls().mnuDrawMode->trigger();
    const QImage after = Image().Image().copy();
    const BoardPoint crossing{layout.Lines[1].StartPt.X, layout.Lines[0].StartPt.Y, orv::kTrue};
    EXPECT_EQ(IntersectionSnapAt(crossing.X + 0.05, crossing.Y), crossing);
    bool dimensionShown = false;
    for (int y = 0; y < after.height() && !dimensionShown; ++y)
        for (int x = 0; x < after.width() && !dimensionShown; ++x) dimensionShown = after.pixel(x, y) == grey;
    EXPECT_TRUE(dimensionShown);
    Image().Cls();
    frm->RefreshButton_Click();
    EXPECT_EQ(Image().Image(), after);
}

// Shift and the right button open the snap menu over the board without ending the line under way.
TEST_F(BoardTest, ShiftRightClickOpensTheSnapMenuAndKeepsTheBand) {
    PickAt(1, 1);
    MoveTo(3, 2);
    const QImage band = Image().Image().copy();
    QTest::mouseClick(Board(), Qt::RightButton, Qt::ShiftModifier, Px(3, 2));
    EXPECT_TRUE(frm->Controls().mnuOsnap->isVisible());
    EXPECT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(Image().Image(), band);
    frm->Controls().mnuMidPoint->trigger();
    frm->Controls().mnuOsnap->close();
    EXPECT_EQ(frm->SnapMode(), 2);
    // A right click without Shift ends the line and opens nothing.
    QTest::mouseClick(Board(), Qt::RightButton, {}, Px(3, 2));
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_FALSE(frm->Controls().mnuOsnap->isVisible());
}

// The rubber boxes of a zoom window and of a selection box follow the drag and leave nothing behind;
// the click that ends a box toggles no line (the box decided).
TEST_F(BoardTest, RubberBoxesFollowTheDragAndTheBoxDecides) {
    const QImage empty = Image().Image().copy();
    frm->Controls().mnuZoomWindow->trigger();
    MoveTo(1, 1);
    QTest::mousePress(Board(), Qt::LeftButton, {}, Px(1, 1));
    MoveTo(3, 2);
    EXPECT_NE(Image().Image(), empty);
    EXPECT_EQ(CurrentPoint(*frm), (BoardPoint{3, 2, orv::kFalse}));
    MoveTo(1, 1);
    EXPECT_EQ(Image().Image(), empty);
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, Px(1, 1));
    EXPECT_EQ(Image().Image(), empty);

    UseLines({MakeLine(1, 1, 3, 1)});
    frm->Controls().mnuSelectionMode->trigger();
    const QImage lines = Image().Image().copy();
    frm->mnuWindowSelect_Click();
    ASSERT_EQ(frm->SelectionMethod(), 1);
    MoveTo(4, 3);
    QTest::mousePress(Board(), Qt::LeftButton, {}, Px(4, 3));
    EXPECT_TRUE(CornerPicked(*frm));
    MoveTo(2, 0.5);
    MoveTo(2, 1);  // released over the line, which the box does not hold
    EXPECT_NE(Image().Image(), lines);
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, Px(2, 1));
    EXPECT_FALSE(CornerPicked(*frm));
    EXPECT_FALSE(orv::IsTrue(layout.Lines[0].Selected));
    EXPECT_EQ(Image().Image(), lines);
}

// A point typed on the command line picks as the pointer would. A point that does not fit the board's
// 32-bit coordinates never becomes a line.
TEST_F(BoardTest, TypedPointsPickLikeTheMouseAndUnfitOnesAreRefused) {
    auto typed = [&](double x, double y) { frm->PickTypedPoint(x, y); };
    typed(1, 1);
    EXPECT_EQ(DrawStart(*frm), (BoardPoint{1, 1, orv::kFalse}));
    EXPECT_EQ(frm->Controls().CommandName->text(),
              "[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'");
    typed(4, 1);
    ASSERT_EQ(LineCount(), 1);
    EXPECT_EQ(layout.Lines[0].EndPt, (BoardPoint{4, 1, orv::kFalse}));
    EXPECT_EQ(PixelAt(2.5, 1), kLineColor);

    typed(1, 2);
    typed(1e39, 2);
    EXPECT_EQ(LineCount(), 1);
    EXPECT_EQ(DrawStep(*frm), 0);
    for (const WeldLine& l : layout.Lines) EXPECT_TRUE(std::isfinite(l.EndPt.X));
}

// Two slow presses at one point would make a line of length 0, which Edit mode cannot pick yet which
// counts as a segment: nothing is stored and the end is still awaited from the same start.
TEST_F(BoardTest, TwoPressesAtOnePointStoreNoLine) {
    PickAt(2, 2);
    PickAt(2, 2);
    EXPECT_EQ(LineCount(), 0);
    EXPECT_NE(PixelAt(2, 2), kLineColor);
    PickAt(4, 2);
    ASSERT_EQ(LineCount(), 1);
    EXPECT_GT(layout.Lines[0].Length, 0.0);
    EXPECT_EQ(PixelAt(2.1, 2), kLineColor);
    EXPECT_EQ(PixelAt(3.9, 2), kLineColor);
}
