// The drawing board driven as a user drives it: real mouse events on the offscreen board, the
// result read from the board's pixels, the status bar, the markers and the layout lists.
#include "editor/ui/MainFrm.h"

#include "editor/ui/DimensionDrawing.h"
#include "platform/Surface.h"
#include "support/WidgetTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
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

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

constexpr QRgb kBlack = 0xFF000000u;
const QRgb kLineColor = PaletteColor(5).rgb();
const QRgb kHighlight = PaletteColor(13).rgb();

// Board inches to the pixel a user points at.
QPoint Px(double x, double y) { return QPoint(Surface::ToPixel(x), Surface::ToPixel(y)); }

WeldLine MakeLine(float x1, float y1, float x2, float y2) {
    WeldLine l;
    l.StartPt = {x1, y1, orv::kFalse};
    l.EndPt = {x2, y2, orv::kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, orv::kFalse};
    l.Exists = orv::kTrue;
    return l;
}

class BoardTest : public orv::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        frm = std::make_unique<MainFrm>(layout);
        frm->show();
        QApplication::setActiveWindow(frm.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    void TearDown() override {
        frm.reset();
        WidgetTest::TearDown();
    }

    QWidget* Board() { return frm->DrawingBoard; }
    Surface& Image() { return frm->DrawingBoard->GetSurface(); }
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

    LayoutState layout;
    std::unique_ptr<MainFrm> frm;
};

}  // namespace

// With End snap a user draws an L whose second leg starts exactly where the first ends; the joint
// becomes a stored crossing.
TEST_F(BoardTest, EndSnapJoinsTwoLinesDrawnWithTheMouse) {
    frm->mnuEndPoint->trigger();
    ASSERT_TRUE(frm->SnapButton[1]->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->mnuSnapItems[i]->isChecked(), i == 1);
    DrawLine(1, 1, 4, 1);
    ASSERT_EQ(LineCount(), 1);
    const WeldLine a = layout.Lines[0];
    EXPECT_EQ(a.LineID, "Line Number 1");
    EXPECT_EQ(PixelAt(2.5, 1), kLineColor);
    EXPECT_DOUBLE_EQ(a.Length, 3.0);

    // 4 pixels (0.042 in) right of the end: the end snap finds it.
    MoveTo(4 + 4 / 96.0, 1);
    EXPECT_EQ(Panel(2), "  End Snap Point found !");
    ASSERT_TRUE(frm->PickBox->Visible());
    EXPECT_DOUBLE_EQ(frm->PickBox->Left() + frm->PickBox->Width() / 2, a.EndPt.X);
    EXPECT_DOUBLE_EQ(frm->PickBox->Top() + frm->PickBox->Height() / 2, a.EndPt.Y);
    // 6 pixels (0.0625 in) away: no snap, no marker.
    MoveTo(4 + 6 / 96.0, 1);
    EXPECT_EQ(Panel(2), "");
    EXPECT_FALSE(frm->PickBox->Visible());

    MoveTo(4 + 4 / 96.0, 1);
    QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(4 + 4 / 96.0, 1));
    EXPECT_EQ(frm->DrawStart, a.EndPt);
    PickAt(4, 3);
    ASSERT_EQ(LineCount(), 2);
    EXPECT_EQ(layout.Lines[1].StartPt, a.EndPt);
    EXPECT_EQ(layout.Lines[1].LineID, "Line Number 2");
    ASSERT_EQ(layout.IntersectionPoints.size(), 1u);
    EXPECT_EQ(layout.IntersectionPoints[0], (BoardPoint{4, 1, orv::kTrue}));
    EXPECT_EQ(PixelAt(4, 2), kLineColor);
}
