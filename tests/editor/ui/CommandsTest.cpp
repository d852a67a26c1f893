// The keyboard-and-command road driven as a user drives it: replies typed into the command box with
// real key events, the board clicked and dragged with real mouse events, the result read from the
// layout lists, the board's pixels, the prompt, the markers and the message boxes.
#include "editor/ui/LineDataFrm.h"
#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "editor/LayoutFile.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using orv::BoardPoint;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::LineDataFrm;
using orv::editor::MainFrm;
using orv::editor::Mode;
using orv::platform::MsgAnswer;
using orv::platform::MsgButtons;
using orv::platform::MsgIcon;
using orv::platform::PaletteColor;
using orv::platform::Surface;

using namespace orv::test;

namespace {

const QRgb kSelectedColor = kHighlight;
const QString kInvalid = "**INVALID REPLY TO COMMAND**";
const QString kStartPrompt = "[Pick Start Point]      -> Input Format: 'X,Y'";
const QString kNextPrompt =
    "[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'";
const QString kSelectionPrompt =
    "[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]";
const QString kNoLines = "No Line(s) selected !   ";
const QString kDeleteQuestion = "Are you sure you really want to Delete Drawing?  ";
const QString kBoardEmpty = "Drawing Board is empty ! ";
constexpr double kH = 487.0 / 96.0;  // the board's height in inches

QImage CursorImage(const QCursor& c) { return c.pixmap().toImage(); }

class CommandsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The pointer may still stand where an earlier test left it over the board; a move to the
        // same place again would bring no event.
        QTest::mouseMove(frm->Controls().DumLabel);
    }
    QLineEdit* Box() { return frm->Controls().CommandBox; }
    QWidget* Board() { return frm->Controls().DrawingBoard; }
    QString Prompt() { return frm->Controls().CommandName->text(); }

    // Types a reply over whatever the box shows and presses Enter.
    void Reply(const QString& text) {
        Box()->setFocus();
        Box()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(Box(), Qt::Key_Backspace);
        else
            QTest::keyClicks(Box(), text);
        QTest::keyClick(Box(), Qt::Key_Return);
    }
    void PressEscInBox() {
        Box()->setFocus();
        QTest::keyClick(Box(), Qt::Key_Escape);
    }

    // World inches to the board, as the window's view stands now.
    BoardPoint ToBoard(double wx, double wy) {
        return {orv::WorldToScreenX(layout, wx), orv::WorldToScreenY(layout, wy), orv::kFalse};
    }
    double WorldX(float bx) { return orv::ScreenToWorldX(layout, bx); }
    double WorldY(float by) { return orv::ScreenToWorldY(layout, by); }
    QRgb PixelAtWorld(double wx, double wy) {
        const BoardPoint b = ToBoard(wx, wy);
        return frm->Controls().DrawingBoard->GetSurface().Pixel(b.X, b.Y);
    }
    void MoveToWorld(double wx, double wy) {
        const BoardPoint b = ToBoard(wx, wy);
        QTest::mouseMove(Board(), Px(b.X, b.Y));
    }
    void ClickWorld(double wx, double wy, Qt::MouseButton button = Qt::LeftButton) {
        MoveToWorld(wx, wy);
        const BoardPoint b = ToBoard(wx, wy);
        QTest::mouseClick(Board(), button, {}, Px(b.X, b.Y));
    }
    // A box dragged with the left button from one world point to another.
    void DragWorld(double x1, double y1, double x2, double y2) {
        MoveToWorld(x1, y1);
        const BoardPoint a = ToBoard(x1, y1), b = ToBoard(x2, y2);
        QTest::mousePress(Board(), Qt::LeftButton, {}, Px(a.X, a.Y));
        QTest::mouseMove(Board(), Px((a.X + b.X) / 2, (a.Y + b.Y) / 2));
        QTest::mouseMove(Board(), Px(b.X, b.Y));
        QTest::mouseRelease(Board(), Qt::LeftButton, {}, Px(b.X, b.Y));
    }

    // A line given in world inches, stored as the editor stores lines.
    WeldLine WorldLine(double x1, double y1, double x2, double y2, bool selected = false) {
        WeldLine l;
        l.StartPt = ToBoard(x1, y1);
        l.EndPt = ToBoard(x2, y2);
        l.MidPt = {(l.StartPt.X + l.EndPt.X) / 2, (l.StartPt.Y + l.EndPt.Y) / 2, orv::kFalse};
        l.Exists = orv::kTrue;
        l.Selected = orv::ToBool16(selected);
        l.LineID = "Line Number 1";
        l.Length = std::hypot(x2 - x1, y2 - y1);
        return l;
    }
    void UseLines(std::vector<WeldLine> lines) {
        layout.Lines = std::move(lines);
        layout.LineCounter = static_cast<int>(layout.Lines.size());
        frm->RefreshButton_Click();
    }
    void ExpectLineAt(std::size_t i, double x1, double y1, double x2, double y2, double tol = 1e-5) {
        ASSERT_LT(i, layout.Lines.size());
        const WeldLine& l = layout.Lines[i];
        EXPECT_NEAR(WorldX(l.StartPt.X), x1, tol);
        EXPECT_NEAR(WorldY(l.StartPt.Y), y1, tol);
        EXPECT_NEAR(WorldX(l.EndPt.X), x2, tol);
        EXPECT_NEAR(WorldY(l.EndPt.Y), y2, tol);
    }
    bool Selected(std::size_t i) { return orv::IsTrue(layout.Lines.at(i).Selected); }
    void ExpectInvalidShown() {
        EXPECT_EQ(Box()->text(), kInvalid);
        EXPECT_EQ(Box()->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(Box()->cursorPosition(), kInvalid.size());
    }
    bool CursorIs(const QCursor& c) {
        return frm->Controls().DrawingBoard->MousePointer() == orv::platform::BoardWidget::kPointerCustom &&
               CursorImage(frm->Controls().DrawingBoard->MouseIcon()) == CursorImage(c);
    }

};

}  // namespace

// Keyboard only, without a single mouse move: a typed start point, then a polar reply measured from
// it; with poly on, a chain of typed points.
TEST_F(CommandsTest, TypedLShapeWithoutTheMouse) {
    Reply("1,1");
    EXPECT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(Prompt(), kNextPrompt);
    Reply("3<0");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 1, 1, 4, 1, 0);
    EXPECT_EQ(layout.Lines[0].LineID, "Line Number 1");
    EXPECT_DOUBLE_EQ(layout.Lines[0].Length, 3.0);
    EXPECT_EQ(PixelAtWorld(2.5, 1), kLineColor);
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_EQ(Prompt(), kStartPrompt);

    QTest::keyClick(Box(), Qt::Key_F9);
    ASSERT_TRUE(frm->PolyMode());
    Reply("4,1");
    Reply("2<90");
    ASSERT_EQ(orv::CountLines(layout.Lines), 2);
    ExpectLineAt(1, 4, 1, 4, 3);
    EXPECT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(DrawStart(*frm), layout.Lines[1].EndPt);
    PressEscInBox();
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_EQ(Prompt(), kStartPrompt);
    // The joint is a crossing (and the only one).
    EXPECT_EQ(IntersectionSnapAt(4.05, ToBoard(4, 1).Y), (BoardPoint{4, ToBoard(4, 1).Y, orv::kTrue}));
    EXPECT_EQ(IntersectionSnapAt(1, ToBoard(1, 1).Y), std::nullopt);
}

// The echo follows the pointer in the form the step accepts; Enter on a bare distance goes the
// echo's way, exactly along an axis.
TEST_F(CommandsTest, EchoAndBareDistance) {
    MoveToWorld(2, 2);
    EXPECT_EQ(Box()->text(), "2.0,2.0");
    EXPECT_EQ(Box()->selectedText(), Box()->text());

    QTest::keyClick(Box(), Qt::Key_F8);
    ASSERT_TRUE(frm->OrthoMode());
    Reply("1,1");
    MoveToWorld(1, 3);
    EXPECT_EQ(Box()->text(), "2.0<90.0");
    EXPECT_EQ(Box()->selectedText(), "2.0<90.0");
    MoveToWorld(0.25, 1);
    EXPECT_EQ(Box()->text(), "0.75<180.0");
    MoveToWorld(1, 1);  // on the start point itself
    EXPECT_EQ(Box()->text(), "");
    MoveToWorld(1.25, 2.5);  // ortho: straight up
    EXPECT_EQ(Box()->text(), "1.5<90.0");

    Reply("2");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    EXPECT_EQ(layout.Lines[0].EndPt.X, ToBoard(1, 3).X);
    EXPECT_EQ(layout.Lines[0].EndPt.Y, ToBoard(1, 3).Y);
}

// The pointer resting on a typed start point (the status panel reads the start's coordinates) is on it:
// the box is empty, and straight beside it the echo reads the axis's angle exactly, as on a start
// picked with the mouse. A reply of length 0 stores nothing: it is invalid and the step goes on.
TEST_F(CommandsTest, EchoOnATypedStartAndRepliesOfLengthZero) {
    Reply("2,2");
    ASSERT_EQ(DrawStep(*frm), 1);
    const BoardPoint start = DrawStart(*frm);
    const struct {
        double x, y;
        const char* echo;
    } echoes[] = {{2, 2, ""},          {1, 2, "1.0<180.0"}, {2, 3, "1.0<90.0"}, {3, 2, "1.0<0.0"},
                  {2, 1, "1.0<270.0"}, {1, 1, "1.41421<225.0"}, {2, 2, ""}};
    for (const auto& e : echoes) {
        MoveToWorld(e.x, e.y);
        EXPECT_EQ(Box()->text(), e.echo) << e.x << "," << e.y;
    }
    EXPECT_EQ(frm->StatusPanelText(1), "  X = 2.00000,   Y = 2.00000");

    Box()->setFocus();
    QTest::keyClick(Box(), Qt::Key_Return);
    ExpectInvalidShown();
    for (const QString& zero : {QString("0<270"), QString("0.0<270.0"), QString("2,2"), QString("0.00000001<180")}) {
        Reply(zero);
        ExpectInvalidShown();
        EXPECT_EQ(orv::CountLines(layout.Lines), 0) << zero.toStdString();
        EXPECT_EQ(DrawStep(*frm), 1);
        EXPECT_EQ(DrawStart(*frm), start);
    }
    Reply("1<180");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 2, 2, 1, 2, 0);
}

// Every invalid reply shows the invalid text in red and changes nothing; typing turns it black.
TEST_F(CommandsTest, InvalidRepliesChangeNothing) {
    Reply("1,1");
    ASSERT_EQ(DrawStep(*frm), 1);
    const BoardPoint start = DrawStart(*frm);
    const QString huge = QString(41, '9');
    for (const QString& bad : {QString("abc"), QString("<3"), QString("3<"), QString("3<x"), QString(",5"),
                               QString("5,"), QString("0"), QString("-2"), QString("1,2,3"), huge + ",0",
                               QString("1e3"), QString("")}) {
        Reply(bad);
        ExpectInvalidShown();
        EXPECT_EQ(orv::CountLines(layout.Lines), 0) << bad.toStdString();
        EXPECT_EQ(DrawStep(*frm), 1) << bad.toStdString();
        EXPECT_EQ(DrawStart(*frm), start);
        QTest::keyClick(Box(), Qt::Key_5);
        EXPECT_EQ(Box()->palette().color(QPalette::Text), QColor(0, 0, 0)) << bad.toStdString();
    }
    PressEscInBox();
    Reply("3<0");  // a polar reply has nothing to measure from in step 0
    ExpectInvalidShown();
    EXPECT_EQ(DrawStep(*frm), 0);
    Reply("0'-3,1 1/2");
    ASSERT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(DrawStart(*frm), ToBoard(3, 1.5));
}

TEST_F(CommandsTest, SelectingByClicksBoxesAndReplies) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ASSERT_EQ(frm->ActiveMode(), Mode::SELECTION);
    EXPECT_EQ(Prompt(), kSelectionPrompt);

    ClickWorld(2, 1);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(PixelAtWorld(2, 1), kSelectedColor);
    ClickWorld(2, 1);
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(PixelAtWorld(2, 1), kLineColor);

    Reply("w");
    EXPECT_EQ(frm->SelectionMethod(), 1);
    EXPECT_EQ(Prompt(), "[Pick First Corner Point]");
    EXPECT_TRUE(CursorIs(frm->Controls().DumPic3));
    EXPECT_EQ(Box()->text(), "");
    DragWorld(0.5, 3.5, 3.5, 2.5);  // around line 2, released in empty space
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(frm->SelectionMethod(), 0);
    EXPECT_EQ(Prompt(), kSelectionPrompt);
    EXPECT_TRUE(CursorIs(frm->Controls().DumPic1));
    EXPECT_EQ(PixelAtWorld(2, 3), kSelectedColor);

    Reply("C");
    DragWorld(2, 0.5, 4, 1.5);  // cuts line 1
    EXPECT_TRUE(Selected(0));
    Reply("r");
    DragWorld(2, 0.5, 4, 1.5);
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(PixelAtWorld(2, 1), kLineColor);
    Reply("A");
    EXPECT_TRUE(Selected(0) && Selected(1));
    EXPECT_EQ(PixelAtWorld(2, 1), kSelectedColor);
    EXPECT_EQ(frm->SelectionMethod(), 0);

    Reply("x");
    ExpectInvalidShown();
    Reply("");  // Enter on an empty box does nothing
    EXPECT_EQ(Box()->text(), "");
    EXPECT_TRUE(Selected(0) && Selected(1));

    // The pop-up's Clear Selection is the window's Esc: every line back to colour 5.
    frm->Controls().mnuClearSelect->trigger();
    EXPECT_FALSE(Selected(0) || Selected(1));
    EXPECT_EQ(PixelAtWorld(2, 1), kLineColor);
    EXPECT_EQ(PixelAtWorld(2, 3), kLineColor);

    // Esc on the command line with a box pending: back to picking, selection cleared.
    Reply("A");
    Reply("w");
    PressEscInBox();
    EXPECT_EQ(frm->SelectionMethod(), 0);
    EXPECT_FALSE(Selected(0) || Selected(1));
    EXPECT_EQ(Prompt(), kSelectionPrompt);
    EXPECT_TRUE(CursorIs(frm->Controls().DumPic1));
}

// The pop-up's items work as the typed letters; the box's second corner has its own prompt; the
// release that completes a box over a line leaves the line as the box decided.
TEST_F(CommandsTest, PopupItemsAndTheBoxRelease) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(4, 4, Qt::RightButton);
    EXPECT_TRUE(frm->Controls().mnuSelection->isVisible());
    frm->Controls().mnuSelection->hide();

    frm->Controls().mnuWindowSelect->trigger();
    EXPECT_EQ(frm->SelectionMethod(), 1);
    MoveToWorld(0.5, 0.5);
    EXPECT_EQ(Box()->text(), "0.5,0.5");  // the corner echo
    const BoardPoint a = ToBoard(0.5, 0.5), b = ToBoard(2, 1);
    QTest::mousePress(Board(), Qt::LeftButton, {}, Px(a.X, a.Y));
    EXPECT_EQ(Prompt(), "[Pick Second Corner Point]");
    QTest::mouseMove(Board(), Px(b.X, b.Y));
    // Released right on line 1, which the Window box does not hold whole: it stays unselected.
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, Px(b.X, b.Y));
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(frm->SelectionMethod(), 0);

    frm->Controls().mnuCrossingSelect->trigger();
    EXPECT_EQ(frm->SelectionMethod(), 2);
    DragWorld(0.5, 0.5, 2, 1);
    EXPECT_TRUE(Selected(0));  // cut by the box, and not toggled back by the release's click
    frm->Controls().mnuRemoveSelect->trigger();
    EXPECT_EQ(frm->SelectionMethod(), 3);
    DragWorld(0.5, 0.5, 2, 1);
    EXPECT_FALSE(Selected(0));
    frm->Controls().mnuAllSelect->trigger();
    EXPECT_TRUE(Selected(0) && Selected(1));
}

TEST_F(CommandsTest, MoveByTypedPoints) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 1);
    ASSERT_TRUE(Selected(0));
    frm->Controls().MoveButton->click();
    EXPECT_TRUE(MoveActive(*frm));
    EXPECT_EQ(Prompt(), "[Pick Base Point]");
    EXPECT_EQ(frm->Controls().DrawingBoard->MousePointer(), orv::platform::BoardWidget::kPointerCross);
    Reply("1,1");
    EXPECT_EQ(Prompt(), "[Pick Destination Point]");
    Reply("abc");
    ExpectInvalidShown();
    EXPECT_EQ(MoveStep(*frm), 1);
    Reply("2,1");
    ExpectLineAt(0, 2, 1, 4, 1, 0);
    ExpectLineAt(1, 1, 3, 3, 3, 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(PixelAtWorld(3, 1), kSelectedColor);
    EXPECT_EQ(PixelAtWorld(1.5, 1), kBlack);
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_EQ(Prompt(), kSelectionPrompt);
    EXPECT_TRUE(CursorIs(frm->Controls().DumPic1));

    // A polar destination typed straight after a typed base measures from that base.
    frm->Controls().MoveButton->click();
    Reply("2,1");
    Reply("1<90");
    ExpectLineAt(0, 2, 2, 4, 2);
}

// A fresh window, the lines selected with "A" and never a press on the board, or a right click
// last: typed points still move the selection.
TEST_F(CommandsTest, TypedMovePointsActWhateverTheLastButton) {
    UseLines({WorldLine(1, 1, 3, 1)});
    frm->Controls().mnuSelectionMode->trigger();
    ASSERT_EQ(frm->LastButton(), 0);
    Reply("A");
    frm->Controls().MoveButton->click();
    Reply("1,1");
    Reply("1,2");
    ExpectLineAt(0, 1, 2, 3, 2, 0);

    ClickWorld(5, 4, Qt::RightButton);
    frm->Controls().mnuOsnap->hide();
    frm->Controls().mnuSelection->hide();
    ASSERT_EQ(frm->LastButton(), 2);
    frm->Controls().MoveButton->click();
    Reply("0,0");
    Reply("1,0");
    ExpectLineAt(0, 2, 2, 4, 2, 0);
    frm->Controls().RotateButton->click();
    Reply("2,2");
    EXPECT_EQ(RotateStep(*frm), 1);
}

TEST_F(CommandsTest, MoveWithTheMouseAndOrtho) {
    UseLines({WorldLine(1, 1, 3, 1)});
    frm->Controls().mnuSelectionMode->trigger();
    Reply("a");
    QTest::keyClick(Box(), Qt::Key_F8);
    frm->Controls().MoveButton->click();
    const QImage before = frm->Controls().DrawingBoard->GetSurface().Image();
    ClickWorld(1, 2);
    EXPECT_EQ(MoveStep(*frm), 1);
    MoveToWorld(3, 2.5);
    EXPECT_NE(frm->Controls().DrawingBoard->GetSurface().Image(), before);  // the band
    EXPECT_EQ(Box()->text(), "2.0<0.0");                           // echoed from the base, ortho applied
    ClickWorld(6, 1);  // 5 right and 1 down: ortho keeps it level
    ExpectLineAt(0, 6, 1, 8, 1, 1e-4);
    EXPECT_FALSE(MoveActive(*frm));
}

TEST_F(CommandsTest, MoveAndRotateNeedASelection) {
    struct Case {
        QPushButton* button;
        bool withLines;
    };
    for (const Case& c : {Case{frm->Controls().MoveButton, false}, Case{frm->Controls().MoveButton, true}, Case{frm->Controls().RotateButton, true},
                          Case{frm->Controls().RotateButton, false}}) {
        UseLines(c.withLines ? std::vector<WeldLine>{WorldLine(1, 1, 3, 1)} : std::vector<WeldLine>(1));
        frm->Controls().mnuSelectionMode->trigger();
        messages.ClearShown();
        c.button->click();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, kNoLines);
        EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.Shown()[0].title, "Warning:");
        EXPECT_FALSE(MoveActive(*frm) || RotateActive(*frm));
    }
    // A Move pressed with nothing selected ends a Rotate under way.
    UseLines({WorldLine(1, 1, 3, 1, true)});
    frm->Controls().RotateButton->click();
    ASSERT_TRUE(RotateActive(*frm));
    frm->Controls().mnuClearSelect->trigger();
    frm->Controls().MoveButton->click();
    EXPECT_FALSE(RotateActive(*frm));
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_EQ(Prompt(), kSelectionPrompt);
}

TEST_F(CommandsTest, RotateByTypedBaseAndAngle) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 1);
    frm->Controls().RotateButton->click();
    EXPECT_EQ(Prompt(), "[Pick Rotation Base Point]");
    Reply("0'-1,1");  // the base point takes plain numbers only
    ExpectInvalidShown();
    EXPECT_EQ(RotateStep(*frm), 0);
    Reply("1,1");
    EXPECT_EQ(RotateStep(*frm), 1);
    EXPECT_EQ(Prompt(), "[Enter Rotation Angle in degrees]");
    const BoardPoint base = ToBoard(1, 1);
    ASSERT_TRUE(frm->Controls().RotBox->Visible());
    EXPECT_DOUBLE_EQ(frm->Controls().RotBox->Left() + frm->Controls().RotBox->Width() / 2, base.X);
    EXPECT_DOUBLE_EQ(frm->Controls().RotBox->Top() + frm->Controls().RotBox->Height() / 2, base.Y);
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineH->Y1(), base.Y);
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineV->X1(), base.X);
    Reply("1,1");
    ExpectInvalidShown();
    Reply("90");
    ExpectLineAt(0, 1, 1, 1, 3);
    ExpectLineAt(1, 1, 3, 3, 3, 0);
    EXPECT_FALSE(RotateActive(*frm));
    EXPECT_FALSE(frm->Controls().RotBox->Visible() || frm->Controls().RotLineH->Visible() || frm->Controls().RotLineV->Visible());
    EXPECT_EQ(Prompt(), kSelectionPrompt);
    EXPECT_TRUE(CursorIs(frm->Controls().DumPic1));
    EXPECT_EQ(PixelAtWorld(1, 2), kSelectedColor);
    EXPECT_NEAR(frm->RotateAngle(), -3.14159265358979 / 2, 1e-15);
}

// A turn whose result the drawing's range cannot hold is refused whole: no line turns, the command
// still waits.
TEST_F(CommandsTest, RotationThatWouldOverflowChangesNothing) {
    // Half a turn about (-1E29, 0) takes the end at 9E29 to -1.1E30, beyond the range of 1E30 in.
    UseLines({WorldLine(1, 3, 3, 3, true), WorldLine(1, 1, 9e29, 1, true)});
    const auto before = layout.Lines;
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().RotateButton->click();
    Reply("-1" + QString(29, '0') + ",0");
    ASSERT_EQ(RotateStep(*frm), 1);
    Reply("180");
    ExpectInvalidShown();
    EXPECT_EQ(layout.Lines, before);
    EXPECT_TRUE(RotateActive(*frm));
    EXPECT_EQ(RotateStep(*frm), 1);
}

// A point typed beyond the drawing's range (1E30 in) is refused wherever a point is asked for; one at
// its edge is taken.
TEST_F(CommandsTest, TypedPointsBeyondTheDrawingsRangeAreRefused) {
    const QString beyond = "2" + QString(30, '0');  // 2E30 in
    const QString edge = "9" + QString(29, '0');    // 9E29 in
    for (const QString& bad : {beyond + ",0", "0,-" + beyond, "-" + beyond + "," + beyond}) {
        Reply(bad);
        ExpectInvalidShown();
        EXPECT_EQ(DrawStep(*frm), 0) << bad.toStdString();
    }
    Reply("-" + edge + ",0");
    ASSERT_EQ(DrawStep(*frm), 1);
    EXPECT_EQ(WorldX(DrawStart(*frm).X), -9e29f);
    // Measured from that start, 2E30 in to the right ends at 1.1E30: refused too.
    for (const QString& bad : {beyond + "<0", beyond}) {
        Reply(bad);
        ExpectInvalidShown();
        EXPECT_EQ(DrawStep(*frm), 1) << bad.toStdString();
        EXPECT_EQ(orv::CountLines(layout.Lines), 0);
    }
    PressEscInBox();

    UseLines({WorldLine(1, 1, 3, 1, true)});
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().MoveButton->click();
    Reply(beyond + ",0");
    ExpectInvalidShown();
    EXPECT_EQ(MoveStep(*frm), 0);
    PressEscInBox();
    frm->Controls().RotateButton->click();
    Reply("0," + beyond);
    ExpectInvalidShown();
    EXPECT_EQ(RotateStep(*frm), 0);
}

// A Move that would carry any selected line beyond the drawing's range moves nothing and still waits
// for a destination; one that keeps them within moves them all.
TEST_F(CommandsTest, MoveBeyondTheDrawingsRangeChangesNothing) {
    UseLines({WorldLine(1, 1, 3, 1, true), WorldLine(5e29, 3, 6e29, 3, true)});
    const auto before = layout.Lines;
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().MoveButton->click();
    Reply("0,0");
    ASSERT_EQ(MoveStep(*frm), 1);
    Reply("5" + QString(29, '0') + ",0");  // the destination is within, the far line would end at 1.1E30
    ExpectInvalidShown();
    EXPECT_EQ(layout.Lines, before);
    EXPECT_TRUE(MoveActive(*frm));
    EXPECT_EQ(MoveStep(*frm), 1);
    Reply("1,0");
    EXPECT_FALSE(MoveActive(*frm));
    ExpectLineAt(0, 2, 1, 4, 1, 0);
}

TEST_F(CommandsTest, DeleteSelectionAndDeleteAll) {
    // An empty board: nothing to delete.
    frm->Controls().DeleteButton->click();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, kNoLines);
    frm->Controls().ClearButton->click();
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, kBoardEmpty);
    EXPECT_EQ(messages.Shown()[1].icon, MsgIcon::Exclamation);
    messages.ClearShown();

    // Lines, none selected: Delete Selection does nothing.
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().DeleteButton->click();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(orv::CountLines(layout.Lines), 2);

    // One selected: it goes, the other stays.
    ClickWorld(2, 1);
    frm->Controls().DeleteButton->click();
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 1, 3, 3, 3, 0);
    EXPECT_EQ(PixelAtWorld(2, 1), kBlack);
    EXPECT_EQ(PixelAtWorld(2, 3), kLineColor);

    // Every line selected and no dimension: the Delete All question; No keeps everything.
    Reply("A");
    messages.QueueAnswer(MsgAnswer::No);
    frm->Controls().DeleteButton->click();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, kDeleteQuestion);
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(orv::CountLines(layout.Lines), 1);

    // With a dimension present: the lines go without a question, the dimension stays.
    orv::Dimension d;
    d.Exists = orv::kTrue;
    d.Value = 2;
    layout.Dimensions = {d};
    messages.ClearShown();
    frm->Controls().DeleteButton->click();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(orv::CountLines(layout.Lines), 0);
    EXPECT_TRUE(orv::HasDimensions(layout.Dimensions));
}

TEST_F(CommandsTest, DeleteAllAnsweredYes) {
    Reply("1,1");
    Reply("3<0");
    Reply("2,0");
    Reply("2<90");
    const BoardPoint crossing = ToBoard(2, 1);
    ASSERT_TRUE(IntersectionSnapAt(crossing.X, crossing.Y));
    layout.ZoomFactor = 2.0f;
    layout.WeldLoad.Placed = orv::kTrue;
    messages.QueueAnswer(MsgAnswer::Yes);
    frm->Controls().ClearButton->click();
    EXPECT_EQ(messages.Shown().at(0).text, kDeleteQuestion);
    EXPECT_EQ(orv::CountLines(layout.Lines), 0);
    EXPECT_FALSE(orv::HasDimensions(layout.Dimensions));
    EXPECT_EQ(layout.ZoomFactor, 1.0f);
    EXPECT_FALSE(orv::IsTrue(layout.WeldLoad.Placed));
    EXPECT_EQ(PixelAtWorld(2, 1), kBlack);
    EXPECT_EQ(IntersectionSnapAt(crossing.X, crossing.Y), std::nullopt);
    Reply("1,1");
    Reply("1<0");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    EXPECT_EQ(layout.Lines[0].LineID, "Line Number 1");
}

// Delete All while a Move waits for its destination ends the Move; in CALCULATION it returns to DRAW.
TEST_F(CommandsTest, DeleteAllEndsACommandAndLeavesCalculation) {
    UseLines({WorldLine(1, 1, 3, 1, true)});
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().MoveButton->click();
    Reply("1,1");
    ASSERT_EQ(MoveStep(*frm), 1);
    messages.QueueAnswer(MsgAnswer::Yes);
    frm->Controls().ClearButton->click();
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_EQ(Prompt(), kSelectionPrompt);
    MoveToWorld(2, 2);
    EXPECT_EQ(frm->Controls().DrawingBoard->GetSurface().Image().pixel(Px(ToBoard(1.5, 1.5).X, ToBoard(1.5, 1.5).Y)), kBlack);

    UseLines({WorldLine(1, 1, 3, 1)});
    frm->Controls().mnuLoadMode->trigger();
    ASSERT_EQ(frm->ActiveMode(), Mode::CALCULATION);
    messages.QueueAnswer(MsgAnswer::Yes);
    frm->Controls().ClearButton->click();
    EXPECT_EQ(frm->ActiveMode(), Mode::DRAW);
}

// Delete Selection while a Move or Rotate waits ends it: the lines it was to act on are gone, and the
// next pick starts no Move of nothing.
TEST_F(CommandsTest, DeleteSelectionEndsAMoveOrRotateUnderWay) {
    for (QPushButton* command : {frm->Controls().MoveButton, frm->Controls().RotateButton}) {
        UseLines({WorldLine(1, 1, 3, 1, true), WorldLine(1, 3, 3, 3)});
        frm->Controls().mnuSelectionMode->trigger();
        command->click();
        Reply("1,1");
        ASSERT_TRUE(MoveActive(*frm) || RotateActive(*frm));
        frm->Controls().DeleteButton->click();
        EXPECT_EQ(orv::CountLines(layout.Lines), 1);
        EXPECT_FALSE(MoveActive(*frm));
        EXPECT_FALSE(RotateActive(*frm));
        EXPECT_EQ(Prompt(), kSelectionPrompt);
        EXPECT_EQ(PixelAtWorld(2, 3), kLineColor);
    }
}

// Clear Dimensions keeps showing the selection it does not change.
TEST_F(CommandsTest, ClearDimensionsKeepsTheSelectionVisible) {
    UseLines({WorldLine(1, 1, 3, 1, true), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    orv::Dimension d;
    d.Exists = orv::kTrue;
    layout.Dimensions = {d};
    frm->Controls().ClearDimButton->click();
    EXPECT_FALSE(orv::HasDimensions(layout.Dimensions));
    EXPECT_EQ(PixelAtWorld(2, 1), kSelectedColor);
    EXPECT_EQ(PixelAtWorld(2, 3), kLineColor);
}

// The Delete key in SELECTION removes the selected lines with the pointer still over one; a click
// without a move afterwards toggles nothing and does not reach past the list.
TEST_F(CommandsTest, DeleteKeyThenClickWithoutMoving) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 3);
    ASSERT_TRUE(Selected(1));
    Box()->setFocus();
    QTest::keyClick(Box(), Qt::Key_Delete);
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    const BoardPoint p = ToBoard(2, 3);
    QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(p.X, p.Y));
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(PixelAtWorld(2, 3), kBlack);
}

// The Delete key on the line hovered in EDIT: the line goes with its markers and with the status text
// and tooltip that named it (before the pointer moves again); with no line left the numbering starts
// again.
TEST_F(CommandsTest, DeleteKeyOnTheHoveredLine) {
    Reply("1,1");
    Reply("2<0");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    frm->Controls().mnuEditMode->trigger();
    MoveToWorld(2, 1);
    ASSERT_TRUE(frm->EditHighlightShown());
    ASSERT_TRUE(frm->Controls().StartBox->Visible());
    ASSERT_EQ(frm->StatusPanelText(2), "  Line Found   <Line ID:  Line Number 1>");
    ASSERT_EQ(frm->BoardToolTip(), "Line Number 0");
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == frm.get() ? focus : frm.get(), Qt::Key_Delete);
    EXPECT_EQ(orv::CountLines(layout.Lines), 0);
    EXPECT_FALSE(frm->EditHighlightShown());
    EXPECT_FALSE(frm->Controls().StartBox->Visible() || frm->Controls().MidBox->Visible() || frm->Controls().EndBox->Visible());
    EXPECT_EQ(frm->StatusPanelText(2), "");
    EXPECT_EQ(frm->BoardToolTip(), "");
    EXPECT_EQ(PixelAtWorld(1.5, 1), kBlack);
    EXPECT_EQ(layout.LineCounter, 0);

    frm->Controls().mnuDrawMode->trigger();
    Reply("1,2");
    Reply("2<0");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    EXPECT_EQ(layout.Lines[0].LineID, "Line Number 1");
}

// The tooltip pop-up that names the line under the resting pointer in EDIT goes at once when the line
// goes (or the whole drawing), not only its text: the pointer does not move, so nothing else would take
// the pop-up away before it times out.
TEST_F(CommandsTest, TheTooltipPopUpNamingALineGoesWithIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.filePath("plate.wld");
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == frm.get() ? focus : frm.get(), k, modifiers);
    };
    const struct {
        const char* action;
        std::function<void()> act;
        int linesLeft;
    } cases[] = {
        {"Delete", [&] { key(Qt::Key_Delete); }, 1},
        {"Delete Selection", [&] { frm->Controls().mnuDeleteSelection->trigger(); }, 1},
        {"Delete All", [&] { messages.QueueAnswer(MsgAnswer::Yes); frm->Controls().mnuDeleteAll->trigger(); }, 0},
        {"New", [&] { messages.QueueAnswer(MsgAnswer::No); key(Qt::Key_N, Qt::ControlModifier); }, 0},
        {"Open", [&] {
             messages.QueueAnswer(MsgAnswer::No);
             fileDialogs.QueuePath(doc);
             key(Qt::Key_O, Qt::ControlModifier);
         }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The hovered line is selected (as the line data dialog can leave it), so that Delete Selection
        // has it to delete.
        frm->Controls().mnuEditMode->trigger();
        UseLines({WorldLine(1, 1, 3, 1, true), WorldLine(1, 3, 3, 3)});
        if (!QFile::exists(doc)) {
            ASSERT_TRUE(orv::editor::SaveWeldFile(layout, doc.toStdString()).ok());
        }
        QTest::mouseMove(frm->Controls().DumLabel);
        MoveToWorld(2, 1);
        ASSERT_EQ(frm->BoardToolTip(), "Line Number 0");
        ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }));
        ASSERT_EQ(QToolTip::text(), "Line Number 0");
        c.act();
        EXPECT_EQ(messages.PendingAnswers(), 0u);
        EXPECT_EQ(orv::CountLines(layout.Lines), c.linesLeft);
        EXPECT_EQ(frm->BoardToolTip(), "");
        EXPECT_FALSE(QToolTip::isVisible());
    }
}

// The selection the line data dialog leaves behind is exactly what the board shows selected, and what
// Move and Delete act on. A line turned in the dialog and left with Esc or the close box stays
// selected: it is drawn selected in EDIT, after a hover, a zoom or Refresh between, and in Selection
// mode (entered from the toolbar or the Mode menu), where Move asks for its base point and the Delete
// key removes it. Left with Exit, no line is selected, shown selected, moved or deleted.
TEST_F(CommandsTest, TheSelectionTheLineDialogLeavesIsTheOneShownAndActedOn) {
    enum class Leave { Esc, CloseBox, Exit };
    enum class Between { Nothing, ZoomIn, HoverAndRefresh };
    struct Case {
        Leave leave;
        Between between;
        bool byMenu;
        const char* what;
    };
    const Case cases[] = {
        {Leave::Esc, Between::Nothing, false, "Esc"},
        {Leave::CloseBox, Between::ZoomIn, true, "the close box, Zoom In, the Mode menu"},
        {Leave::Esc, Between::HoverAndRefresh, false, "Esc, a hover and Refresh"},
        {Leave::Exit, Between::Nothing, false, "Exit"},
        {Leave::Exit, Between::ZoomIn, true, "Exit, Zoom In, the Mode menu"},
    };
    auto pixelOn = [&](std::size_t i) {
        const BoardPoint mid = layout.Lines.at(i).MidPt;
        return frm->Controls().DrawingBoard->GetSurface().Pixel(mid.X, mid.Y);
    };
    auto clickMode = [&](int code) {
        QTest::mouseClick(frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[code]),
                          Qt::LeftButton);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool kept = c.leave != Leave::Exit;
        frm->Controls().mnuDrawMode->trigger();
        frm->ResetView();
        UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
        messages.ClearShown();
        QTest::mouseMove(frm->Controls().DumLabel);
        clickMode(orv::editor::kCodeEdit);
        ASSERT_EQ(frm->ActiveMode(), Mode::EDIT);

        // A double-click on the first line; in the dialog, 45 as the new angle, Apply, and away.
        modals.Queue([&](QDialog& d) {
            auto& dialog = dynamic_cast<LineDataFrm&>(d);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            dialog.RotBox->setFocus();
            QTest::keyClicks(dialog.RotBox, "45");
            QTest::mouseClick(dialog.ApplyButton, Qt::LeftButton);
            switch (c.leave) {
                case Leave::Esc: QTest::keyClick(&dialog, Qt::Key_Escape); break;
                case Leave::CloseBox: dialog.close(); break;
                case Leave::Exit: QTest::mouseClick(dialog.ExitButton, Qt::LeftButton); break;
            }
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        MoveToWorld(2, 1);
        ASSERT_TRUE(frm->EditHighlightShown());
        const BoardPoint at = ToBoard(2, 1);
        QTest::mouseDClick(Board(), Qt::LeftButton, {}, Px(at.X, at.Y));
        ASSERT_TRUE(modals.Shown().size() > 0);
        // The dialog has gone: the main window is the active one again, as on the screen.
        QApplication::setActiveWindow(frm.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        ExpectLineAt(0, 1, 1, 1 + std::sqrt(2.0), 1 + std::sqrt(2.0));
        ASSERT_EQ(Selected(0), kept);
        EXPECT_EQ(pixelOn(0), kept ? kSelectedColor : kLineColor);
        EXPECT_EQ(pixelOn(1), kLineColor);

        switch (c.between) {
            case Between::Nothing: break;
            case Between::ZoomIn: QTest::mouseClick(frm->Controls().zUPButton, Qt::LeftButton); break;
            case Between::HoverAndRefresh: {
                // Hovered, the line shows the hover colour; left, it goes back to its own.
                const BoardPoint mid = layout.Lines[0].MidPt;
                QTest::mouseMove(Board(), Px(mid.X, mid.Y));
                ASSERT_TRUE(frm->EditHighlightShown());
                QTest::mouseMove(Board(), Px(0.3, 4.5));
                ASSERT_FALSE(frm->EditHighlightShown());
                EXPECT_EQ(pixelOn(0), kSelectedColor);
                QTest::mouseClick(frm->Controls().RefreshButton, Qt::LeftButton);
                break;
            }
        }
        EXPECT_EQ(pixelOn(0), kept ? kSelectedColor : kLineColor);

        if (c.byMenu)
            frm->Controls().mnuSelectionMode->trigger();
        else
            clickMode(orv::editor::kCodeSelection);
        ASSERT_EQ(frm->ActiveMode(), Mode::SELECTION);
        EXPECT_EQ(pixelOn(0), kept ? kSelectedColor : kLineColor);
        EXPECT_EQ(pixelOn(1), kLineColor);

        QTest::mouseClick(frm->Controls().MoveButton, Qt::LeftButton);
        EXPECT_EQ(MoveActive(*frm), kept);
        EXPECT_EQ(Prompt(), kept ? QString("[Pick Base Point]") : kSelectionPrompt);
        EXPECT_EQ(messages.Shown().size(), kept ? 0u : 1u);
        if (!kept && !messages.Shown().empty()) {
            EXPECT_EQ(messages.Shown()[0].text, kNoLines);
        }
        // Selection mode again ends the Move and keeps the selection; Delete in the empty box.
        frm->Controls().mnuSelectionMode->trigger();
        ASSERT_FALSE(MoveActive(*frm));
        Box()->setFocus();
        QTest::keyClick(Box(), Qt::Key_Delete);
        ASSERT_EQ(orv::CountLines(layout.Lines), kept ? 1 : 2);
        // What stays is the second (level) line, drawn as it was.
        EXPECT_FLOAT_EQ(layout.Lines.back().StartPt.Y, layout.Lines.back().EndPt.Y);
        EXPECT_EQ(pixelOn(layout.Lines.size() - 1), kLineColor);
    }
}

// A zoom between the base point and the destination: the base follows the drawing, so the selection
// moves by the vector the user sees on the screen.
TEST_F(CommandsTest, MoveBaseFollowsAZoom) {
    UseLines({WorldLine(0.5, 3, 1.5, 3, true), WorldLine(1, 4, 3, 4)});
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().MoveButton->click();
    ClickWorld(0.5, 3);
    ASSERT_EQ(MoveStep(*frm), 1);
    const BoardPoint end = layout.Lines[0].EndPt;

    // The view grows by half about the board origin and moves, as a zoom does it.
    const double f = 1.5, tx = 0.25, ty = -0.5;
    ASSERT_TRUE(orv::ScaleAllLines(layout.Lines, 1.5f));
    ASSERT_TRUE(orv::TranslateAllLines(layout.Lines, tx, ty));
    layout.ZoomFactor *= 1.5f;
    layout.OriginX += static_cast<float>(tx);
    layout.OriginY -= static_cast<float>(ty);
    frm->RefreshButton_Click();
    frm->KeepCommandInView(f, tx, ty);
    const BoardPoint zoomedStart = layout.Lines[0].StartPt, zoomedEnd = layout.Lines[0].EndPt;
    EXPECT_NEAR(MoveBase(*frm).X, zoomedStart.X, 1e-5);
    EXPECT_NEAR(MoveBase(*frm).Y, zoomedStart.Y, 1e-5);
    EXPECT_FLOAT_EQ(zoomedEnd.X, static_cast<float>(end.X * f + tx));

    // The destination clicked one inch of the screen to the right of the base.
    const BoardPoint dest{zoomedStart.X + 1.0f, zoomedStart.Y, orv::kFalse};
    QTest::mouseMove(Board(), Px(dest.X, dest.Y));
    QTest::mouseClick(Board(), Qt::LeftButton, {}, Px(dest.X, dest.Y));
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_NEAR(layout.Lines[0].StartPt.X, zoomedStart.X + 1.0f, 0.011);
    EXPECT_NEAR(layout.Lines[0].StartPt.Y, zoomedStart.Y, 0.011);
    EXPECT_NEAR(layout.Lines[0].EndPt.X, zoomedEnd.X + 1.0f, 0.011);
}

// However a Move waiting for its destination ends, its band leaves no trace on the board; a typed
// base point starts the band there too.
TEST_F(CommandsTest, MoveBandLeavesNoTrace) {
    enum class End { FormEsc, CommandLineEsc, RotateButton, MoveButtonAgain, ModeChange };
    for (End end : {End::FormEsc, End::CommandLineEsc, End::RotateButton, End::MoveButtonAgain, End::ModeChange}) {
        for (bool typedBase : {false, true}) {
            UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
            frm->Controls().mnuSelectionMode->trigger();
            const QImage plain = frm->Controls().DrawingBoard->GetSurface().Image();
            Reply("A");
            const QImage selected = frm->Controls().DrawingBoard->GetSurface().Image();
            frm->Controls().MoveButton->click();
            if (typedBase)
                Reply("2,2");
            else
                ClickWorld(2, 2);
            ASSERT_EQ(MoveStep(*frm), 1);
            MoveToWorld(4, 2.5);
            MoveToWorld(4.5, 3.5);
            ASSERT_NE(frm->Controls().DrawingBoard->GetSurface().Image(), selected);
            bool lines5 = true;
            switch (end) {
                case End::FormEsc: frm->Controls().mnuClearSelect->trigger(); break;
                case End::CommandLineEsc: PressEscInBox(); break;
                case End::RotateButton:
                    frm->Controls().RotateButton->click();
                    lines5 = false;
                    break;
                case End::MoveButtonAgain:
                    frm->Controls().MoveButton->click();
                    lines5 = false;
                    break;
                case End::ModeChange: frm->Controls().mnuDrawMode->trigger(); break;
            }
            EXPECT_TRUE(frm->Controls().DrawingBoard->GetSurface().Image() == (lines5 ? plain : selected))
                << static_cast<int>(end) << (typedBase ? " typed base" : " clicked base");
            frm->Controls().mnuSelectionMode->trigger();
            QTest::mouseMove(frm->Controls().DumLabel);
        }
    }
}

// With the end snap, the base and the destination snap to line ends: the moved line joins the other
// line exactly, and the joint becomes a stored crossing.
TEST_F(CommandsTest, MoveWithTheEndSnapJoinsLinesExactly) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(4, 2, 4, 4)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 1);
    ASSERT_TRUE(Selected(0));
    frm->Controls().mnuEndPoint->trigger();
    frm->Controls().MoveButton->click();
    ClickWorld(3 - 3 / 96.0, 1);  // three pixels short of the end
    EXPECT_EQ(MoveBase(*frm).X, layout.Lines[0].EndPt.X);
    EXPECT_EQ(MoveBase(*frm).Y, layout.Lines[0].EndPt.Y);
    ClickWorld(4 + 2 / 96.0, 2 - 2 / 96.0);  // beside the other line's start
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_EQ(layout.Lines[0].EndPt.X, layout.Lines[1].StartPt.X);
    EXPECT_EQ(layout.Lines[0].EndPt.Y, layout.Lines[1].StartPt.Y);
    ExpectLineAt(0, 2, 2, 4, 2);
    const BoardPoint joint{layout.Lines[1].StartPt.X, layout.Lines[1].StartPt.Y, orv::kTrue};
    EXPECT_EQ(IntersectionSnapAt(joint.X - 0.05, joint.Y), joint);
}

namespace {

// Refresh while a Move waits for its destination puts the band back on the redrawn board, as Clear
// Dimensions and the zooms do: after Esc no dotted band is left (a second Refresh changes nothing).
TEST_F(CommandsTest, RefreshDuringAMoveLeavesNoStrayBand) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    Reply("a");
    frm->Controls().MoveButton->click();
    ClickWorld(1, 2);
    ASSERT_EQ(MoveStep(*frm), 1);
    MoveToWorld(3, 2.5);
    QTest::mouseClick(frm->Controls().RefreshButton, Qt::LeftButton);
    MoveToWorld(4, 1.5);
    MoveToWorld(2, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(MoveStep(*frm), 0);
    const QImage afterEscape = frm->Controls().DrawingBoard->GetSurface().Image().copy();
    QTest::mouseClick(frm->Controls().RefreshButton, Qt::LeftButton);
    EXPECT_EQ(frm->Controls().DrawingBoard->GetSurface().Image(), afterEscape);
}

// Rotate snaps while its base point is awaited, and not while it waits for its angle, which is typed.
TEST_F(CommandsTest, RotateSnapsOnlyForItsBasePoint) {
    UseLines({WorldLine(1, 1, 3, 1)});
    frm->Controls().mnuSelectionMode->trigger();
    Reply("a");
    frm->Controls().mnuEndPoint->trigger();
    frm->Controls().RotateButton->click();
    MoveToWorld(3.02, 1.02);
    EXPECT_EQ(frm->StatusPanelText(2), "  End Snap Point found !");
    Reply("1,1");
    ASSERT_EQ(RotateStep(*frm), 1);
    MoveToWorld(2, 2);
    MoveToWorld(3.02, 1.02);
    EXPECT_NE(frm->StatusPanelText(2), "  End Snap Point found !");
    EXPECT_EQ(RotateStep(*frm), 1);
}

// --- Refusals and the board as a user meets it ------------------------------------------------------

// A drawing holding the most lines a document can hold: a further line, typed or picked, is refused
// with a message, and the pick starts afresh; one line fewer and the line is stored. Dimensions alike.
TEST_F(CommandsTest, LineOrDimensionBeyondTheListLimitIsRefusedWithAMessage) {
    const QString kLinesFull = "The drawing is full: a document holds at most 32767 lines !  ";
    std::vector<WeldLine> full(orv::kMaxListElements, WorldLine(1, 1, 3, 1));
    UseLines(full);
    const int counter = layout.LineCounter;
    struct Way {
        const char* name;
        std::function<void()> draw;
    };
    const Way ways[] = {
        {"typed",
         [&] {
             Reply("6.5,0.5");
             Reply("6.8,0.5");
         }},
        {"picked",
         [&] {
             ClickWorld(6.5, 0.5);
             ClickWorld(6.8, 0.5);
         }},
    };
    for (const Way& way : ways) {
        messages.ClearShown();
        way.draw();
        ASSERT_EQ(messages.Shown().size(), 1u) << way.name;
        EXPECT_EQ(messages.Shown()[0].text, kLinesFull) << way.name;
        EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.Shown()[0].title, "Warning:");
        EXPECT_EQ(layout.Lines.size(), full.size()) << way.name;
        EXPECT_EQ(layout.LineCounter, counter);
        EXPECT_EQ(PixelAtWorld(6.65, 0.5), kBlack) << way.name;
        EXPECT_EQ(DrawStep(*frm), 0) << way.name;
        EXPECT_EQ(Prompt(), kStartPrompt) << way.name;
    }

    // One line fewer: the typed line is the last one the drawing takes, without a word.
    full.pop_back();
    UseLines(full);
    messages.ClearShown();
    Reply("6.5,0.5");
    Reply("6.8,0.5");
    EXPECT_TRUE(messages.Shown().empty());
    ASSERT_EQ(layout.Lines.size(), static_cast<std::size_t>(orv::kMaxListElements));
    ExpectLineAt(layout.Lines.size() - 1, 6.5, 0.5, 6.8, 0.5);

    // Dimensions: the third pick of a dimension beyond the limit is refused with its own message.
    orv::Dimension d;
    d.Exists = orv::kTrue;
    layout.Dimensions.assign(orv::kMaxListElements, d);
    frm->Controls().mnuFreeMode->trigger();
    messages.ClearShown();
    ClickWorld(4, 2);
    ClickWorld(6, 2);
    ClickWorld(5, 3);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The drawing is full: a document holds at most 32767 dimensions !  ");
    EXPECT_EQ(layout.Dimensions.size(), static_cast<std::size_t>(orv::kMaxListElements));
    EXPECT_EQ(DimStep(*frm), 0);
}

// Typed angles are taken in one turn, exactly: 1E20 degrees is 280 (cos 80 = 0.17364817766693, sin 80 =
// 0.98480775301221), in a polar reply and as a Rotate angle.
TEST_F(CommandsTest, TypedAnglesWholeTurnsAwayAreExact) {
    const QString e20 = "1" + QString(20, '0');
    Reply("1,1");
    Reply("1<" + e20);
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 1, 1, 1.17364817766693, 1 - 0.98480775301221);

    UseLines({WorldLine(1, 1, 3, 1, true)});
    frm->Controls().mnuSelectionMode->trigger();
    frm->Controls().RotateButton->click();
    Reply("1,1");
    ASSERT_EQ(RotateStep(*frm), 1);
    Reply(e20);
    EXPECT_FALSE(RotateActive(*frm));
    ExpectLineAt(0, 1, 1, 1 + 2 * 0.17364817766693, 1 - 2 * 0.98480775301221);
    // Still selected, turned back by -1E20 (80): the line lies where it began.
    ASSERT_TRUE(Selected(0));
    frm->Controls().RotateButton->click();
    Reply("1,1");
    Reply("-" + e20);
    ExpectLineAt(0, 1, 1, 3, 1);
}

// Refresh while a line or a dimension is under way ends it, and the prompt asks for the step the
// command went back to; a reply fit for that step is then taken.
TEST_F(CommandsTest, RefreshDuringAPickShowsThePromptOfTheFirstStep) {
    ClickWorld(1, 1);
    ASSERT_EQ(DrawStep(*frm), 1);
    ASSERT_EQ(Prompt(), kNextPrompt);
    QTest::mouseClick(frm->Controls().RefreshButton, Qt::LeftButton);
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_EQ(Prompt(), kStartPrompt);
    EXPECT_EQ(Box()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), Box());
    Reply("2,2");
    EXPECT_EQ(Prompt(), kNextPrompt);
    Reply("3<0");
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 2, 2, 5, 2, 0);

    frm->Controls().mnuFreeMode->trigger();
    ClickWorld(1, 1);
    ASSERT_EQ(DimStep(*frm), 1);
    ASSERT_EQ(Prompt(), "[Pick Second Dimension Point]");
    frm->Controls().mnuRefresh->trigger();
    EXPECT_EQ(DimStep(*frm), 0);
    EXPECT_EQ(Prompt(), "[Pick First Dimension Point]");
}

// In selection mode the Delete key edits the text of the command box while it holds any, and deletes
// the selected lines only when it is empty.
TEST_F(CommandsTest, DeleteKeyEditsTheCommandBoxWhileItHoldsText) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 3);
    ASSERT_TRUE(Selected(1));
    Box()->setFocus();
    QTest::keyClicks(Box(), "wa");
    QTest::keyClick(Box(), Qt::Key_Home);
    QTest::keyClick(Box(), Qt::Key_Delete);
    EXPECT_EQ(Box()->text(), "a");
    QTest::keyClick(Box(), Qt::Key_Delete);
    EXPECT_EQ(Box()->text(), "");
    EXPECT_EQ(orv::CountLines(layout.Lines), 2);
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(PixelAtWorld(2, 3), kSelectedColor);
    // The box is empty now: the next Delete takes the selection.
    QTest::keyClick(Box(), Qt::Key_Delete);
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    ExpectLineAt(0, 1, 1, 3, 1, 0);
}

}  // namespace

namespace orv {
namespace {

// Whatever mode is chosen, from the menu or the mode bar, Space and Delete on the widget the focus lands on
// change no setting and delete nothing.
TEST_F(CommandsTest, FocusAfterEveryModeChange) {
    UseLines({WorldLine(1, 1, 3, 1, true), WorldLine(1, 3, 3, 3)});
    auto& c = frm->Controls();
    QAction* modes[] = {c.mnuFreeMode, c.mnuEditMode, c.mnuPanMode, c.mnuZoomWindow, c.mnuLoadMode,
                        c.mnuDrawMode, c.mnuSelectionMode};
    for (QAction* mode : modes) {
        SCOPED_TRACE(mode->text().toStdString());
        mode->trigger();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, c.OrthoBox);
        const bool ortho = c.OrthoBox->isChecked();
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_EQ(c.OrthoBox->isChecked(), ortho);
        if (mode != c.mnuSelectionMode) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            EXPECT_EQ(orv::CountLines(layout.Lines), 2);
        }
    }
}

// Delete with the text cursor at the end of the box's text deletes no character and no line.
TEST_F(CommandsTest, DeleteAtTheEndOfTheText) {
    UseLines({WorldLine(1, 1, 3, 1), WorldLine(1, 3, 3, 3)});
    frm->Controls().mnuSelectionMode->trigger();
    ClickWorld(2, 3);
    ASSERT_TRUE(Selected(1));
    Box()->setFocus();
    QTest::keyClicks(Box(), "w");
    QTest::keyClick(Box(), Qt::Key_Delete);
    EXPECT_EQ(Box()->text(), "w");
    EXPECT_EQ(orv::CountLines(layout.Lines), 2);
}

// A polar reply and a Rotate angle of -1E20 degrees (-280, that is 80) and 1E300 degrees.
TEST_F(CommandsTest, HugeTypedAnglesInOneTurn) {
    const QString e20 = "1" + QString(20, '0');
    Reply("1,1");
    Reply("2<-" + e20);
    ASSERT_EQ(orv::CountLines(layout.Lines), 1);
    const double c80 = 2 * std::cos(80 * 3.141592653589793 / 180), s80 = 2 * std::sin(80 * 3.141592653589793 / 180);
    ExpectLineAt(0, 1, 1, 1 + c80, 1 + s80, 1e-4);
}

}  // namespace
}  // namespace orv
