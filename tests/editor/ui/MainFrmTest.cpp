/*
 * Tests of the editor's main window, each run on the fixture's window `frm` bound to the shared
 * document `layout`. A test drives the window through its menus, toolbar, keys, board events or
 * handler methods, then checks the prompt, the check marks, the cursor, the focus, board pixels
 * and the document's fields. The fixture's scripted `modals`, `fileDialogs` and `messages` answer
 * any window the editor opens: a test queues the answer before the action that opens the window,
 * then reads back what was shown. The mode codes 2 to 14 given to SetActiveMode name the seven
 * modes listed in ModeCases. Board positions are in board units of 96 pixels each.
 */
#include "editor/ui/MainFrm.h"

#include "calculator/ui/CalcMainFrm.h"
#include "coefficients/ui/BoltCalcFrm.h"
#include "coefficients/ui/CcalculatorFrm.h"
#include "editor/ui/AboutFrm.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using orv::BoardPoint;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::MainFrm;
using orv::editor::Mode;
using orv::platform::BoardWidget;
using orv::platform::PaletteColor;
using orv::platform::Surface;

using namespace orv::test;

namespace {

// The prompt DRAW shows while no line is under way: at start-up, after Esc and after poly mode
// ends a line.
const QString kDrawPrompt = "[Pick Start Point]      -> Input Format: 'X,Y'";
const QString kSelectionPrompt =
    "[Pick Object or Type 'W' <Window> or 'C' <Crossing> or 'A' <All> or 'R' <Remove>]";
// The command box holds exactly this text, and is disabled, while a mode without command input is
// active.
const QString kDisabled = " <CommandLine response disabled>";

// Turns a cursor's pixmap into an image, so that two bitmap cursors can be compared pixel by pixel
// with EXPECT_EQ.
QImage CursorImage(const QCursor& c) { return c.pixmap().toImage(); }

class MainFrmTest : public EditorWindowTest {
protected:
    // Two lines on the board, drawn as the editor draws them.
    void AddTwoLines(bool selectFirst) {
        // Both lines run from x 1 to x 3, at y 1 and y 3, so board point (2, 1) lies on the first
        // and (2, 3) on the second; the pixel checks below read those two points.
        layout.Lines = {MakeLine(1, 1, 3, 1, selectFirst), MakeLine(1, 3, 3, 3)};
        // The redraw puts the lines on the board; the pixel and image comparisons that follow
        // depend on it.
        frm->DrawAllLines();
    }
    // Pixel takes board units and gives an ARGB value, compared with PaletteColor(n).rgb() or with
    // opaque black 0xFF000000: a selected line reads as colour 13, a plain one as colour 5.
    Surface& Board() { return frm->Controls().DrawingBoard->GetSurface(); }
    // The pointer moved to board (x, y) and the left button pressed and released there.
    void PickAt(double x, double y) {
        // The move comes before the press so that the handlers see the pointer at the pick point,
        // as real events would deliver it. The first argument of down and up is the button: 1 is
        // left, and a right press reports 2 through LastButton.
        frm->DrawingBoard_MouseMove(0, 0, x, y);
        frm->DrawingBoard_MouseDown(1, 0, x, y);
        frm->DrawingBoard_MouseUp(1, 0, x, y);
    }

    // Listed in the order of ModeCases, so item i and case i name the same mode; the check-mark
    // loops and the keyboard tests rely on that pairing.
    QList<QAction*> ModeItems() const {
        return {frm->Controls().mnuDrawMode, frm->Controls().mnuSelectionMode, frm->Controls().mnuFreeMode, frm->Controls().mnuEditMode,
                frm->Controls().mnuPanMode,  frm->Controls().mnuZoomWindow,    frm->Controls().mnuLoadMode};
    }

};

}  // namespace

TEST_F(MainFrmTest, StartsInDrawModeWithAnEmptyDrawingAndAResetView) {
    EXPECT_EQ(frm->windowTitle(), "Orvendal v1.1  [INSTANTANEOUS CENTER OF ROTATION METHOD]");
    EXPECT_EQ(frm->ActiveMode(), Mode::DRAW);
    EXPECT_EQ(frm->Controls().CommandName->text(), kDrawPrompt);
    EXPECT_TRUE(frm->Controls().CommandBox->isEnabled());
    EXPECT_EQ(frm->Controls().CommandBox->text(), "");
    EXPECT_EQ(frm->Controls().DumLabel->text(), "   Active Mode:  DRAW MODE");
    // Exactly one mode item is checked, the one for DRAW.
    for (QAction* a : ModeItems()) EXPECT_EQ(a->isChecked(), a == frm->Controls().mnuDrawMode) << a->objectName().toStdString();
    EXPECT_EQ(frm->Controls().DrawingBoard->MousePointer(), BoardWidget::kPointerCross);
    // Free snap, on the option buttons and in the menu.
    EXPECT_EQ(frm->SnapMode(), 0);
    // Snap mode 0 is free snap: option button 0 and the first of the six menu items are the only
    // ones checked.
    EXPECT_TRUE(frm->Controls().SnapButton[0]->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->Controls().mnuSnapItems[i]->isChecked(), i == 0);
    // One blank element in each list.
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(layout.Lines[0], WeldLine{});
    ASSERT_EQ(layout.Dimensions.size(), 1u);
    EXPECT_EQ(layout.Dimensions[0], orv::Dimension{});
    // The snapshots are the copies the change test compares against; equal at start-up, the empty
    // drawing counts as unchanged.
    EXPECT_EQ(layout.LinesSnapshot, layout.Lines);
    EXPECT_EQ(layout.DimensionsSnapshot, layout.Dimensions);
    // World (0, 0) on the board's bottom left corner.
    EXPECT_EQ(layout.UnitScale, 1.0f);
    EXPECT_EQ(layout.ZoomFactor, 1.0f);
    EXPECT_EQ(layout.OriginX, 0.0f);
    // 487/96 (about 5.07) is the board's height in board units, negated; at zoom 1 this puts world
    // Y 0 on the board's bottom edge.
    EXPECT_EQ(layout.OriginY, static_cast<float>(-487.0 / 96.0));
    EXPECT_TRUE(frm->FileName().isEmpty());
    EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible());
    // No point, pick or rotation marker is shown before anything has been picked.
    for (const auto* m : frm->Controls().DrawingBoard->Markers()) EXPECT_FALSE(m->Visible());
}

TEST_F(MainFrmTest, BoardIsAFixedBlackImageAtItsDesignedPlace) {
    // The board is 665 by 487 pixels; at 96 pixels per unit that is about 6.93 by 5.07 board
    // units, the values ScaleWidth and ScaleHeight report.
    EXPECT_EQ(frm->Controls().DrawingBoard->size(), QSize(665, 487));
    EXPECT_DOUBLE_EQ(frm->Controls().DrawingBoard->ScaleWidth(), 665.0 / 96.0);
    EXPECT_DOUBLE_EQ(frm->Controls().DrawingBoard->ScaleHeight(), 487.0 / 96.0);
    const QPoint corner = frm->Controls().DrawingBoard->mapTo(frm.get(), QPoint(0, 0));
    EXPECT_EQ(corner.x(), 4);
    // The corner is measured below the menu bar, so the check holds whatever height the platform
    // gives the bar.
    EXPECT_EQ(corner.y() - frm->menuBar()->height(), 84);
    const QImage shown = frm->Controls().DrawingBoard->grab().toImage();
    // An interior pixel of the grabbed widget is opaque black: the board is cleared to black
    // before anything is drawn.
    EXPECT_EQ(shown.pixel(300, 200), 0xFF000000u);
    // A bigger window leaves the board as it is.
    frm->resize(frm->width() + 200, frm->height() + 100);
    QApplication::processEvents();
    // The board keeps its pixel size after the resize, so board units keep mapping to the same
    // pixels.
    EXPECT_EQ(frm->Controls().DrawingBoard->size(), QSize(665, 487));
}

// Every field of the window starts at zero, false or empty; start-up then only chooses DRAW and
// free snap. Checked on a window that was never shown, so no pointer movement reaches it.
TEST_F(MainFrmTest, WindowStateStartsAtZero) {
    // Its own document and window, never shown, so none of the fixture window's history or stray
    // pointer events can reach the fields read here.
    LayoutState other;
    MainFrm fresh(other);
    const BoardPoint origin{};
    const std::vector<std::pair<const char*, bool>> fields = {
        {"FileName", fresh.FileName().isEmpty()},
        {"ActiveMode", fresh.ActiveMode() == Mode::DRAW},
        {"DrawStep", DrawStep(fresh) == 0},
        {"DimStep", DimStep(fresh) == 0},
        {"PendingDimension", PendingDimension(fresh) == orv::Dimension{}},
        {"DimRubberBase", PendingDimension(fresh).MidPt == origin},
        {"LastButton", fresh.LastButton() == 0},
        {"DrawStart", DrawStart(fresh) == origin},
        {"CurrentPoint", CurrentPoint(fresh) == origin},
        {"PolyMode", !fresh.PolyMode() && !fresh.Controls().PolyBox->isChecked()},
        {"OrthoMode", !fresh.OrthoMode() && !fresh.Controls().OrthoBox->isChecked()},
        {"SnapMode", fresh.SnapMode() == 0},
        {"SnapPoint", fresh.SnapPoint() == origin},
        {"MouseX", fresh.MouseX() == 0},
        {"MouseY", fresh.MouseY() == 0},
        {"RotateActive", !RotateActive(fresh)},
        {"MoveActive", !MoveActive(fresh)},
        {"RotateStep", RotateStep(fresh) == 0},
        {"MoveStep", MoveStep(fresh) == 0},
        {"RotateBase", RotateBase(fresh) == origin},
        {"MoveBase", MoveBase(fresh) == origin},
        {"MoveDest", MoveDest(fresh) == origin},
        {"EditHighlightShown", !fresh.EditHighlightShown()},
        {"PanStart", PanStart(fresh) == origin},
        {"PanEnd", PanEnd(fresh) == origin},
        {"ZoomCorner", ZoomCorner(fresh) == origin},
        {"SelCorner", SelCorner(fresh) == origin},
        {"SelectionMethod", fresh.SelectionMethod() == 0},
        {"CornerPicked", !CornerPicked(fresh)},
        {"command", fresh.ActiveCommandAs<orv::editor::DrawLine>() != nullptr},
        {"LineCounter", other.LineCounter == 0},
        {"RedrawOnActivate", !orv::IsTrue(other.RedrawOnActivate)},
        {"StatBar panels", fresh.StatusPanelText(1).isEmpty() && fresh.StatusPanelText(2).isEmpty()},
    };
    // Each field is named in the failure message, so a field that starts at a wrong value is
    // reported by name.
    for (const auto& [name, atStart] : fields) EXPECT_TRUE(atStart) << name;
}

TEST_F(MainFrmTest, StartUpMakesTheListsBlankWhateverTheyHeld) {
    LayoutState used;
    used.Lines = {MakeLine(0, 0, 1, 1), MakeLine(1, 1, 2, 2)};
    used.Dimensions.resize(3);
    used.ZoomFactor = 2;
    used.OriginX = 5;
    MainFrm other(used);
    // Constructing the window resets the document it is given in place: one blank line, one blank
    // dimension list entry, zoom 1, origin 0, and a snapshot equal to the lines again.
    EXPECT_EQ(used.Lines.size(), 1u);
    EXPECT_FALSE(orv::HasLines(used.Lines));
    EXPECT_EQ(used.Dimensions.size(), 1u);
    EXPECT_EQ(used.ZoomFactor, 1.0f);
    EXPECT_EQ(used.OriginX, 0.0f);
    EXPECT_EQ(used.LinesSnapshot, used.Lines);
}

TEST_F(MainFrmTest, UnreadableDocumentOnTheCommandLineLeavesTheEditorUntitled) {
    // Both paths end in .wld, in two letter cases, but cannot be read: the window stays untitled
    // and in DRAW, shows one message, and still keeps the path as its command-line document.
    for (const char* path : {"/nonexistent/drawings/bracket.wld", "/nonexistent/drawings/Bracket.Wld"}) {
        messages.ClearShown();
        LayoutState other;
        MainFrm withPath(other, path);
        // Unlike a name refused for its extension in the next test, a .wld path the window failed
        // to read stays recorded.
        EXPECT_EQ(withPath.CommandLineDocument(), path);
        EXPECT_EQ(withPath.windowTitle(), MainFrm::kTitle);
        EXPECT_TRUE(withPath.FileName().isEmpty());
        EXPECT_EQ(withPath.ActiveMode(), Mode::DRAW);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "The document's format is invalid or not supported.");
    }
}

TEST_F(MainFrmTest, OtherFilesOnTheCommandLineAreRefusedWithAMessage) {
    // Neither name ends in .wld, so each is refused with the same message as an unreadable
    // document, and the command-line document is left empty.
    for (const char* path : {"/home/user/notes.wld.txt", "/home/user/bracket"}) {
        messages.ClearShown();
        LayoutState other;
        MainFrm withPath(other, path);
        ASSERT_EQ(messages.Shown().size(), 1u) << path;
        const auto& shown = messages.Shown()[0];
        EXPECT_EQ(shown.text, "The document's format is invalid or not supported.");
        EXPECT_EQ(shown.buttons, orv::platform::MsgButtons::Ok);
        EXPECT_EQ(shown.icon, orv::platform::MsgIcon::Critical);
        EXPECT_EQ(shown.title, "Warning:");
        EXPECT_TRUE(withPath.FileName().isEmpty());
        EXPECT_TRUE(withPath.CommandLineDocument().isEmpty());
        EXPECT_EQ(withPath.windowTitle(), MainFrm::kTitle);
        EXPECT_EQ(withPath.ActiveMode(), Mode::DRAW);
    }
    // Blanks alone name no document.
    messages.ClearShown();
    LayoutState other;
    // A path of blanks alone shows no message, so the constructor treats it as no document at all.
    MainFrm blank(other, "   ");
    EXPECT_TRUE(messages.Shown().empty());
}

namespace {

struct ModeCase {
    // The value given to SetActiveMode; it is also the mode's index into ModeBarButtons.
    int code;
    Mode mode;
    const char* name;
    // The prompt the mode shows at its first step, with no command under way.
    QString prompt;
    // True when the mode takes typed input: the command box is then enabled and empty, otherwise
    // disabled and holding kDisabled.
    bool commandBox;
    int pointer;      // BoardWidget::kPointerCross or kPointerCustom
    int customIcon;   // 1 or 2: DumPic1 or DumPic2
};

// The seven modes in menu order. Their codes are the even toolbar positions 2 to 14, where the
// buttons stand between the separators at the odd positions.
std::vector<ModeCase> ModeCases() {
    return {
        {2, Mode::DRAW, "DRAW MODE", kDrawPrompt, true, BoardWidget::kPointerCross, 0},
        {4, Mode::SELECTION, "SELECTION MODE", kSelectionPrompt, true, BoardWidget::kPointerCustom, 1},
        {6, Mode::DIMENSION, "DIMENSION MODE", "[Pick First Dimension Point]", false, BoardWidget::kPointerCross, 0},
        {8, Mode::EDIT, "EDIT MODE", "[Double Click or Right Click on Line Object to Edit]", false,
         BoardWidget::kPointerCustom, 1},
        {10, Mode::PAN, "PAN MODE", "[Pick, Drag and Drop to Pan Drawing]", false, BoardWidget::kPointerCustom, 2},
        {12, Mode::ZOOM, "ZOOM MODE", "[Specify Zoom Window]", false, BoardWidget::kPointerCross, 0},
        {14, Mode::CALCULATION, "CALCULATION MODE", "[Pick on either Left or Right to specify Load Location]",
         false, BoardWidget::kPointerCustom, 1},
    };
}

}  // namespace

// Every mode, reached from every other mode, by the menu, the toolbar and the handler itself.
TEST_F(MainFrmTest, EveryModeSwitchGivesItsPromptCursorAndChecks) {
    const auto cases = ModeCases();
    QList<QAction*> items = ModeItems();
    // The menu takes the case index, the toolbar and handler take the mode code; each way receives
    // both and uses the one it needs.
    const std::vector<std::pair<const char*, std::function<void(int, int)>>> ways = {
        {"menu", [&](int i, int) { items[i]->trigger(); }},
        {"toolbar",
         [&](int, int code) {
             QWidget* button = frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[code]);
             // An ASSERT inside this lambda returns only from the lambda: the failure is recorded
             // and the checks for that switch still run.
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"handler", [&](int, int code) { frm->SetActiveMode(code); }},
    };
    // Three ways, seven starting modes and seven target modes: 147 switches, including a switch
    // into the mode already active.
    for (const auto& [way, choose] : ways) {
        for (size_t from = 0; from < cases.size(); ++from) {
            for (size_t to = 0; to < cases.size(); ++to) {
                // The starting mode is always set through the handler, so a failure points at the
                // way under test and not at how the start was reached.
                frm->SetActiveMode(cases[from].code);
                choose(static_cast<int>(to), cases[to].code);
                const ModeCase& c = cases[to];
                const std::string where = std::string(way) + " from " + cases[from].name + " to " + c.name;
                EXPECT_EQ(frm->ActiveMode(), c.mode) << where;
                EXPECT_EQ(frm->Controls().DumLabel->text(), QString("   Active Mode:  ") + c.name) << where;
                EXPECT_EQ(frm->Controls().CommandName->text(), c.prompt) << where;
                EXPECT_EQ(frm->Controls().CommandBox->isEnabled(), c.commandBox) << where;
                EXPECT_EQ(frm->Controls().CommandBox->text(), c.commandBox ? QString() : kDisabled) << where;
                // Only the target's menu item is checked after every switch, whatever was checked
                // before.
                for (int i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isChecked(), i == int(to)) << where;
                EXPECT_EQ(frm->Controls().DrawingBoard->MousePointer(), c.pointer) << where;
                if (c.pointer == BoardWidget::kPointerCross) {
                    EXPECT_EQ(frm->Controls().DrawingBoard->cursor().shape(), Qt::CrossCursor) << where;
                } else {
                    // Custom-pointer modes use one of two bitmap cursors: DumPic1 for selection,
                    // edit and calculation, DumPic2 for pan.
                    const QCursor& expected = c.customIcon == 1 ? frm->Controls().DumPic1 : frm->Controls().DumPic2;
                    EXPECT_EQ(frm->Controls().DrawingBoard->cursor().shape(), Qt::BitmapCursor) << where;
                    EXPECT_EQ(CursorImage(frm->Controls().DrawingBoard->cursor()), CursorImage(expected)) << where;
                }
                // Every switch leaves the draw and dimension commands at their first step, so no
                // half-drawn line or dimension crosses a mode change.
                EXPECT_EQ(DrawStep(*frm), 0);
                EXPECT_EQ(DimStep(*frm), 0);
            }
        }
    }
}

// The Mode menu from the keyboard: Alt+M, then the arrows and Enter.
TEST_F(MainFrmTest, ModeMenuWorksFromTheKeyboard) {
    const auto cases = ModeCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // The start differs from the target (calculation before DRAW, DRAW before the others), so
        // the prompt and the check marks must really change.
        frm->SetActiveMode(i == 0 ? 14 : 2);
        frm->Controls().CommandBox->setFocus();
        QTest::keyClick(frm->Controls().CommandBox, Qt::Key_M, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_EQ(popup, frm->Controls().mnuMode) << i;
        // The menu opened by Alt may or may not have its first item active, depending on the
        // style; one Down makes it active when none is, and i more presses then reach item i.
        if (!frm->Controls().mnuMode->activeAction()) QTest::keyClick(popup, Qt::Key_Down);
        for (size_t down = 0; down < i; ++down) QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_EQ(frm->ActiveMode(), cases[i].mode) << cases[i].name;
        EXPECT_EQ(frm->Controls().CommandName->text(), cases[i].prompt) << cases[i].name;
        EXPECT_TRUE(ModeItems()[int(i)]->isChecked()) << cases[i].name;
        // Return both chooses the item and closes the popup; no menu is left open.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// Every menu of the bar opens from the keyboard by its marked letter, also from the command line.
TEST_F(MainFrmTest, EveryMenuOpensWithItsAltKey) {
    const std::vector<std::pair<Qt::Key, QMenu*>> cases = {
        {Qt::Key_F, frm->Controls().mnuFile},  {Qt::Key_M, frm->Controls().mnuMode},  {Qt::Key_C, frm->Controls().mnuCommand},
        {Qt::Key_S, frm->Controls().mnuOsnap}, {Qt::Key_R, frm->Controls().mnuCalcs}, {Qt::Key_H, frm->Controls().mnuHelp},
    };
    // Each menu opens from the command box, where typed text would otherwise take the letter.
    for (const auto& [key, menu] : cases) {
        frm->Controls().CommandBox->setFocus();
        QTest::keyClick(frm->Controls().CommandBox, key, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << menu->title().toStdString();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    // Inside File, R opens the recent-files list, whose only item is the disabled "Empty".
    frm->Controls().CommandBox->setFocus();
    // R is the marked letter of Recent Files inside File, so the same key opens the submenu there
    // rather than the Calculator menu.
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), frm->Controls().mnuFile);
    QTest::keyClick(frm->Controls().mnuFile, Qt::Key_R);
    EXPECT_EQ(QApplication::activePopupWidget(), frm->Controls().mnuRecnt);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(MainFrmTest, ToolbarHoldsTheSevenModesBetweenSeparators) {
    const char* texts[] = {"   Draw  Mode", "  Selection Mode  ", "   Dimension Mode  ", "Edit Mode",
                           "Pan Mode",      "     Zoom Mode      ", "  Calculation Mode  "};
    // The toolbar shows the fifteen positions in their order and nothing else.
    const QList<QAction*> shown = frm->Controls().ModeBar->actions();
    // Fifteen actions: seven mode buttons at the even positions and eight separators at the odd
    // ones, including both ends.
    ASSERT_EQ(shown.size(), 15);
    for (int index = 1; index <= 15; ++index) {
        QAction* a = frm->Controls().ModeBarButtons[index];
        ASSERT_NE(a, nullptr) << index;
        EXPECT_EQ(shown[index - 1], a) << index;
        EXPECT_TRUE(frm->Controls().ModeBar->widgetForAction(a)->isVisible()) << index;
        EXPECT_EQ(a->isSeparator(), index % 2 == 1) << index;
        if (index % 2 == 0) {
            // Position 2 shows the first caption and position 14 the seventh, so the caption index
            // is half the position less one.
            EXPECT_EQ(a->text(), texts[index / 2 - 1]);
        }
    }
}

// From dimension mode, which takes no input, the button at position 4 switches to selection mode,
// which does, and the focus moves to the command box; the one at position 10, pan mode, leaves it
// elsewhere.
TEST_F(MainFrmTest, ModeButtonGivesTheCommandLineTheFocusWhenItTakesInput) {
    frm->SetActiveMode(6);
    frm->Controls().DrawingBoard->setFocus();
    QTest::mouseClick(frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[4]), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox);
    frm->Controls().DrawingBoard->setFocus();
    QTest::mouseClick(frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[10]), Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), frm->Controls().CommandBox);
}

// Every mode change, by the toolbar, the Mode menu or its keys, ends with the focus in the command box
// when it takes input; otherwise the focus rests where no key changes a setting: Space and the arrows
// leave ortho, poly and the snap as they were (on the Ortho box Space toggled ortho unseen). A click on
// a switch in such a mode hands the focus on in the same way.
TEST_F(MainFrmTest, EveryModeChangeLeavesTheFocusWhereNoKeyChangesASetting) {
    const auto cases = ModeCases();
    const std::vector<std::pair<const char*, std::function<void(size_t)>>> ways = {
        {"toolbar",
         [&](size_t i) {
             QTest::mouseClick(frm->Controls().ModeBar->widgetForAction(frm->Controls().ModeBarButtons[cases[i].code]),
                               Qt::LeftButton);
         }},
        {"menu", [&](size_t i) { ModeItems()[int(i)]->trigger(); }},
        {"keys",
         [&](size_t i) {
             // Alt+M goes to whichever widget holds the focus, which the loop below has just set
             // to the command box.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
             QWidget* popup = QApplication::activePopupWidget();
             ASSERT_EQ(popup, frm->Controls().mnuMode);
             if (!frm->Controls().mnuMode->activeAction()) QTest::keyClick(popup, Qt::Key_Down);
             for (size_t down = 0; down < i; ++down) QTest::keyClick(popup, Qt::Key_Down);
             QTest::keyClick(popup, Qt::Key_Return);
         }},
    };
    // With a line, so that calculation mode shows its load inputs.
    layout.Lines = {MakeLine(1, 1, 3, 1)};
    for (const auto& [way, choose] : ways) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string where = std::string(way) + " to " + cases[i].name;
            // As in the keyboard menu test, the start differs from the target so the switch really
            // happens.
            frm->SetActiveMode(i == 0 ? 14 : 2);
            // The focus starts in the command box, so the check below shows where the mode change
            // moved it.
            frm->Controls().CommandBox->setFocus();
            choose(i);
            ASSERT_EQ(frm->ActiveMode(), cases[i].mode) << where;
            QWidget* focus = QApplication::focusWidget();
            if (cases[i].commandBox) {
                EXPECT_EQ(focus, frm->Controls().CommandBox) << where;
                continue;
            }
            ASSERT_NE(focus, nullptr) << where;
            EXPECT_EQ(focus->window(), frm.get()) << where;
            // Space, each arrow, then Space again, each sent to whichever widget holds the focus
            // at that moment, since an arrow can move the focus between option buttons.
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space})
                QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_FALSE(frm->OrthoMode()) << where;
            EXPECT_FALSE(frm->Controls().OrthoBox->isChecked()) << where;
            EXPECT_FALSE(frm->PolyMode()) << where;
            EXPECT_EQ(frm->SnapMode(), 0) << where;
            EXPECT_TRUE(frm->Controls().SnapButton[0]->isChecked()) << where;
            // The keys also leave the mode itself as it was.
            EXPECT_EQ(frm->ActiveMode(), cases[i].mode) << where;
        }
    }

    // A snap chosen with the mouse in a mode without input: the focus leaves the option buttons.
    frm->SetActiveMode(10);
    // Snap mode 2 is MidPoint, chosen here in pan mode, which takes no input.
    QRadioButton* mid = frm->Controls().SnapButton[2];
    QTest::mouseClick(mid, Qt::LeftButton, {}, QPoint(8, mid->height() / 2));  // on its circle
    ASSERT_EQ(frm->SnapMode(), 2);
    EXPECT_NE(QApplication::focusWidget(), frm->Controls().SnapButton[2]);
    // A Down arrow sent to the focused widget would move the checked snap if the option buttons
    // still held the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(frm->SnapMode(), 2);
    EXPECT_TRUE(frm->Controls().SnapButton[2]->isChecked());
}

// Code 3 is not among the seven mode codes: the mode stays EDIT with its prompt, but the label
// shows no mode name and no menu item is checked.
TEST_F(MainFrmTest, UnknownCodeKeepsTheModeAndShowsNoName) {
    frm->SetActiveMode(8);
    frm->SetActiveMode(3);
    EXPECT_EQ(frm->ActiveMode(), Mode::EDIT);
    EXPECT_EQ(frm->Controls().DumLabel->text(), "   Active Mode:  ");
    for (QAction* a : ModeItems()) EXPECT_FALSE(a->isChecked());
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Double Click or Right Click on Line Object to Edit]");
}

TEST_F(MainFrmTest, SelectionSurvivesOnlyAReturnToSelectionMode) {
    AddTwoLines(true);
    frm->SetActiveMode(4);
    frm->DrawSelection();
    // Crossing selection makes SelectionMethod 2, and the Move button starts a Move; both are
    // expected to go on the next mode change.
    frm->mnuCrossingSelect_Click();
    frm->MoveButton_Click();
    ASSERT_TRUE(MoveActive(*frm));
    ASSERT_EQ(frm->SelectionMethod(), 2);
    // Re-entering selection mode keeps the selected line, drawn in colour 13, but ends the Move
    // and sets the selection method back to 0.
    frm->SetActiveMode(4);
    EXPECT_TRUE(orv::IsTrue(layout.Lines[0].Selected));
    EXPECT_FALSE(MoveActive(*frm));
    EXPECT_EQ(frm->SelectionMethod(), 0);
    EXPECT_EQ(Board().Pixel(2, 1), PaletteColor(13).rgb());
    // Any other mode clears the selection and redraws the line plain, in colour 5.
    frm->SetActiveMode(2);
    EXPECT_FALSE(orv::IsTrue(layout.Lines[0].Selected));
    EXPECT_EQ(Board().Pixel(2, 1), PaletteColor(5).rgb());
}

TEST_F(MainFrmTest, CalculationModeClearsTheBoardAndLeavingItRedrawsTheDrawing) {
    // No lines: a clear board, no load inputs.
    frm->SetActiveMode(14);
    EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible());
    layout.WeldLoad.Placed = orv::kTrue;
    // With a placed load the prompt asks for the load's position, angle and eccentricity.
    frm->SetActiveMode(14);
    EXPECT_EQ(frm->Controls().CommandName->text(),
              "[Specify 'Load Position', 'Load Rotation Angle' and 'Load Eccentricity']");
    layout.WeldLoad.Placed = orv::kFalse;
    // With lines: the board is cleared and the load inputs appear.
    frm->SetActiveMode(2);
    AddTwoLines(false);
    EXPECT_EQ(Board().Pixel(2, 3), PaletteColor(5).rgb());
    // The eccentricity is kept in feet and shown in feet and inches: 1.5 ft reads 1'-6".
    layout.WeldLoad.Eccentricity = 1.5;  // feet
    layout.WeldLoad.Angle = 22.5;
    frm->SetActiveMode(14);
    // Entering calculation mode clears the board: the point on the second line now reads black.
    EXPECT_EQ(Board().Pixel(2, 3), 0xFF000000u);
    EXPECT_TRUE(frm->Controls().LoadParamBox->isVisible());
    EXPECT_EQ(frm->Controls().EcInput->text(), "1'-6\"");
    EXPECT_EQ(frm->Controls().RotInput->text(), QString::fromUtf8("22.5\u00B0"));
    // The display fitted the drawing to the board: the lines are redrawn where they now are.
    const BoardPoint mid = layout.Lines[1].MidPt;
    // Leaving for zoom mode redraws the lines at that position and hides the load inputs.
    frm->SetActiveMode(12);
    EXPECT_EQ(Board().Pixel(mid.X, mid.Y), PaletteColor(5).rgb());
    EXPECT_FALSE(frm->Controls().LoadParamBox->isVisible());
}

// The rubber band of a line under way is drawn in invert mode; Esc erases it by drawing it again,
// which gives back the board exactly as it was.
TEST_F(MainFrmTest, EscapeErasesThePendingRubberBandAndRestoresThePrompt) {
    AddTwoLines(false);
    // A copy of the board before the pick, compared pixel for pixel after Esc.
    const QImage before = Board().Image().copy();
    // The first pick fixes the line's start; the move to (2.5, 4) then draws the rubber band from
    // there.
    PickAt(1.5, 0.5);
    frm->DrawingBoard_MouseMove(0, 0, 2.5, 4.0);
    ASSERT_EQ(DrawStart(*frm), (BoardPoint{1.5f, 0.5f, orv::kFalse}));
    ASSERT_NE(Board().Image(), before);
    EXPECT_EQ(frm->Controls().CommandName->text(),
              "[Pick Next Point]       -> Input Format: 'X,Y' or 'Distance<Angle' or 'Distance'");
    frm->Controls().CommandBox->setFocus();
    // Esc sent to the command box, where it ends the line under way and brings back the first
    // prompt.
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_Escape);
    EXPECT_EQ(Board().Image(), before);
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_EQ(frm->Controls().CommandName->text(), kDrawPrompt);
}

TEST_F(MainFrmTest, EscapeInDimensionModeEndsThePick) {
    frm->SetActiveMode(6);
    const QImage before = Board().Image().copy();
    // Its points 0.5 either side of (1, 1), then the band from there to the pointer.
    PickAt(0.5, 1);
    PickAt(1.5, 1);
    frm->DrawingBoard_MouseMove(0, 0, 1, 3);
    ASSERT_EQ(DimStep(*frm), 2);
    ASSERT_EQ(PendingDimension(*frm).MidPt, (BoardPoint{1, 1, orv::kFalse}));
    ASSERT_NE(Board().Image(), before);
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Dimension Position]");
    frm->Controls().DrawingBoard->setFocus();
    // Here Esc is sent to the board rather than the command box; it too erases the band.
    QTest::keyClick(frm->Controls().DrawingBoard, Qt::Key_Escape);
    EXPECT_EQ(DimStep(*frm), 0);
    EXPECT_EQ(Board().Image(), before);
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick First Dimension Point]");
}

TEST_F(MainFrmTest, EscapeInSelectionModeResetsTheCommandStepAndTheSelection) {
    AddTwoLines(true);
    frm->SetActiveMode(4);
    frm->DrawSelection();
    // The Rotate button, then a pick at (2, 2) and a board click, set the base point and move to
    // step 1, the angle prompt with the rotation marker shown.
    frm->RotateButton_Click();
    PickAt(2, 2);
    frm->DrawingBoard_Click();
    ASSERT_EQ(RotateStep(*frm), 1);
    ASSERT_TRUE(frm->Controls().RotBox->Visible());
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Enter Rotation Angle in degrees]");
    frm->Controls().DrawingBoard->setFocus();
    QTest::keyClick(frm->Controls().DrawingBoard, Qt::Key_Escape);
    // Esc steps the rotation back to step 0 and hides the marker box and its lines.
    EXPECT_EQ(RotateStep(*frm), 0);
    EXPECT_TRUE(RotateActive(*frm));  // the command stays under way
    EXPECT_FALSE(frm->Controls().RotBox->Visible());
    EXPECT_FALSE(frm->Controls().RotLineH->Visible());
    // Esc also clears the selection: the first line is no longer selected and is redrawn plain.
    EXPECT_FALSE(orv::IsTrue(layout.Lines[0].Selected));
    EXPECT_EQ(Board().Pixel(2, 1), PaletteColor(5).rgb());
    // The prompt follows, also without the command line's focus.
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Rotation Base Point]");
}

// The dotted band of a Move under way goes when the Move ends or steps back.
TEST_F(MainFrmTest, MoveBandIsErasedWhenTheMoveEndsOrStepsBack) {
    AddTwoLines(false);
    frm->SetActiveMode(4);
    const QImage before = Board().Image().copy();
    // Each call starts the same Move; an ASSERT inside the lambda returns only from the lambda, so
    // the checks after it still run.
    auto startMove = [&] {
        // Selected without a redraw, so the board still shows the lines as before.
        for (orv::WeldLine& l : layout.Lines) l.Selected = l.Exists;
        frm->MoveButton_Click();
        // The base is picked at (1, 2), confirmed by a board click, and the pointer moved to (4,
        // 4.5) draws the band.
        PickAt(1, 2);
        frm->DrawingBoard_Click();
        frm->DrawingBoard_MouseMove(0, 0, 4, 4.5);
        ASSERT_EQ(MoveStep(*frm), 1);
        ASSERT_NE(Board().Image(), before);
    };
    startMove();
    frm->Controls().DrawingBoard->setFocus();
    // Esc steps the Move back to its base point while the Move itself stays active.
    QTest::keyClick(frm->Controls().DrawingBoard, Qt::Key_Escape);
    EXPECT_EQ(Board().Image(), before);
    EXPECT_TRUE(MoveActive(*frm));
    EXPECT_EQ(MoveStep(*frm), 0);
    EXPECT_EQ(frm->Controls().CommandName->text(), "[Pick Base Point]");
    // Switching to selection (4) or to draw (2) in the middle of a Move erases the band and ends
    // the Move in both cases.
    for (int code : {4, 2}) {
        startMove();
        frm->SetActiveMode(code);
        EXPECT_EQ(Board().Image(), before) << code;
        EXPECT_FALSE(MoveActive(*frm));
    }
}

TEST_F(MainFrmTest, ModeChangeForgetsTheLineFoundUnderTheCursor) {
    AddTwoLines(false);
    layout.LineFound.Found = orv::kTrue;
    layout.LineFound.Index = 1;
    // Any mode change clears the hovered-line record, so a later edit cannot act on a line found
    // before the change.
    frm->SetActiveMode(8);
    EXPECT_FALSE(orv::IsTrue(layout.LineFound.Found));
}

// Delete in EDIT hides the hovered line's markers and restarts the line numbering once no line is
// left; in the other modes it leaves both alone.
TEST_F(MainFrmTest, DeleteKeyInEachMode) {
    const struct {
        int code;
        bool lineLeft;
        bool markersHidden;
        int counter;
    } cases[] = {
        {8, false, true, 0}, {8, true, true, 7},   {2, false, false, 7},  {4, false, false, 7},
        {6, false, false, 7}, {10, false, false, 7}, {12, false, false, 7}, {14, false, false, 7},
    };
    for (const auto& c : cases) {
        // The list holds one element, either a real line or a blank one.
        layout.Lines = {c.lineLeft ? MakeLine(1, 1, 3, 1) : WeldLine{}};
        frm->SetActiveMode(c.code);
        // The counter is set after the mode change, so only the Delete key can change it.
        layout.LineCounter = 7;
        // All three markers are shown first, so hiding them by Delete can be seen.
        for (auto* m : {frm->Controls().StartBox.get(), frm->Controls().MidBox.get(), frm->Controls().EndBox.get()}) m->SetVisible(true);
        frm->Controls().DrawingBoard->setFocus();
        QTest::keyClick(frm->Controls().DrawingBoard, Qt::Key_Delete);
        const std::string where = "mode " + std::to_string(c.code) + (c.lineLeft ? " with a line" : "");
        for (auto* m : {frm->Controls().StartBox.get(), frm->Controls().MidBox.get(), frm->Controls().EndBox.get()})
            EXPECT_EQ(m->Visible(), !c.markersHidden) << where;
        EXPECT_EQ(layout.LineCounter, c.counter) << where;
    }
}

TEST_F(MainFrmTest, F8AndF9ToggleOrthoAndPolyFromAnyControl) {
    frm->Controls().CommandBox->setFocus();
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_F8);
    EXPECT_TRUE(frm->OrthoMode());
    EXPECT_TRUE(frm->Controls().OrthoBox->isChecked());
    // Ortho mode is kept across a mode change; F8 from the board then turns it off again.
    frm->SetActiveMode(8);  // ortho survives a mode change
    EXPECT_TRUE(frm->OrthoMode());
    frm->Controls().DrawingBoard->setFocus();
    QTest::keyClick(frm->Controls().DrawingBoard, Qt::Key_F8);
    EXPECT_FALSE(frm->OrthoMode());
    EXPECT_FALSE(frm->Controls().OrthoBox->isChecked());

    frm->SetActiveMode(2);
    frm->Controls().CommandBox->setFocus();
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_F9);
    EXPECT_TRUE(frm->PolyMode());
    EXPECT_TRUE(frm->Controls().PolyBox->isChecked());
    // Turning poly off ends a line under way.
    PickAt(1, 1);
    ASSERT_EQ(DrawStep(*frm), 1);
    frm->Controls().CommandBox->setFocus();
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_F9);
    EXPECT_FALSE(frm->PolyMode());
    EXPECT_EQ(DrawStep(*frm), 0);
    EXPECT_EQ(frm->Controls().CommandName->text(), kDrawPrompt);
    // A click on the box itself does the same as the key.
    QTest::mouseClick(frm->Controls().OrthoBox, Qt::LeftButton);
    EXPECT_TRUE(frm->OrthoMode());
    EXPECT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox);
}

TEST_F(MainFrmTest, MenuShortcutsWorkWhileTheCommandBoxHasTheFocus) {
    frm->Controls().CommandBox->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), frm->Controls().CommandBox);
    const std::vector<std::pair<QAction*, QKeyCombination>> cases = {
        {frm->Controls().mnuFileNew, Qt::CTRL | Qt::Key_N},
        {frm->Controls().mnuOpenData, Qt::CTRL | Qt::Key_O},
        {frm->Controls().mnuSaveData, Qt::CTRL | Qt::Key_S},
        {frm->Controls().mnuSaveAs, Qt::CTRL | Qt::Key_A},
    };
    for (const auto& [action, keys] : cases) {
        QSignalSpy spy(action, &QAction::triggered);
        // The text is set anew each round, so New's clearing of it can be seen and the other
        // items' keeping of it checked.
        frm->Controls().CommandBox->setText("1,2");
        // The combination is split into its key and modifiers, the form QTest takes.
        QTest::keyClick(frm->Controls().CommandBox, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(spy.count(), 1) << action->objectName().toStdString();
        // New starts a drawing afresh, command line included; the others leave the text alone.
        EXPECT_EQ(frm->Controls().CommandBox->text(), action == frm->Controls().mnuFileNew ? "" : "1,2");
        EXPECT_FALSE(frm->Controls().CommandBox->hasSelectedText()) << action->objectName().toStdString();
    }
    // Ctrl+X is Close, not cut.
    QSignalSpy close(frm->Controls().mnuClose, &QAction::triggered);
    frm->Controls().CommandBox->setText("1,2");
    frm->Controls().CommandBox->selectAll();
    // All the text is selected, yet Ctrl+X triggers Close, which hides the window and leaves the
    // text in the box.
    QTest::keyClick(frm->Controls().CommandBox, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(frm->Controls().CommandBox->text(), "1,2");
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(MainFrmTest, MenusCarryTheirCaptionsAndShortcuts) {
    const std::vector<std::pair<QMenu*, QString>> menus = {
        {frm->Controls().mnuFile, "&File  "},         {frm->Controls().mnuMode, "&Mode  "},         {frm->Controls().mnuCommand, "&Command  "},
        {frm->Controls().mnuOsnap, "&Snap Setting  "}, {frm->Controls().mnuCalcs, "Calculato&r  "},  {frm->Controls().mnuHelp, "&Help  "},
    };
    QList<QAction*> bar = frm->menuBar()->actions();
    // Six menus stand on the bar; the Selection Type menu is kept off it and checked below with
    // the others.
    ASSERT_EQ(bar.size(), int(menus.size()));
    for (size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(bar[i]->menu(), menus[i].first);
        EXPECT_EQ(menus[i].first->title(), menus[i].second);
    }
    EXPECT_EQ(frm->Controls().mnuSelection->title(), "Selection Type");
    EXPECT_FALSE(bar.contains(frm->Controls().mnuSelection->menuAction()));
    // No other menu: a right click on the toolbar offers nothing that would hide it.
    QWidget* shown = nullptr;
    // The timer fires once the event loop turns. If the right click opened a menu whose modal loop
    // were running, the timer would catch it as the active popup and close it, so the test cannot
    // hang.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activePopupWidget();
        if (shown) shown->close();
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), frm->Controls().ModeBar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(frm->Controls().ModeBar, &rightClick);
    QApplication::processEvents();
    // No popup ever appeared, so the toolbar offers no context menu.
    EXPECT_EQ(shown, nullptr);

    const struct {
        QMenu* menu;
        std::vector<std::pair<QString, QString>> items;  // caption, shortcut
    } expected[] = {
        {frm->Controls().mnuFile,
         {{"New", "Ctrl+N"},
          {"Open Data           ", "Ctrl+O"},
          {"Save Data", "Ctrl+S"},
          {"Save Data As...       ", "Ctrl+A"},
          {"&Recent Files", ""},
          {"Close", "Ctrl+X"}}},
        {frm->Controls().mnuMode,
         {{"Draw Mode", ""},
          {"Selection Mode ", ""},
          {"Dimension Mode   ", ""},
          {"Edit Mode", ""},
          {"Pan Mode", ""},
          {"Zoom Mode", ""},
          {"Calculation Mode   ", ""}}},
        {frm->Controls().mnuCommand,
         {{"Delete All   ", ""},
          {"Delete Selection  ", ""},
          {"Clear Dimensions", ""},
          {"Rotate  ", ""},
          {"Move  ", ""},
          {"Refresh  ", ""},
          {"Zoom Extent ", ""}}},
        {frm->Controls().mnuOsnap,
         {{"Free Snap   ", ""},
          {"EndPoint", ""},
          {"MidPoint", ""},
          {"Nearest", ""},
          {"Intersection", ""},
          {"Perpendicular", ""}}},
        {frm->Controls().mnuCalcs,
         {{"Nubrane", ""}, {"Bolt Group Coefficient  Calculator ", ""}, {"Weld Group Coefficient Calculator ", ""}}},
        {frm->Controls().mnuHelp, {{"About", ""}}},
        {frm->Controls().mnuSelection,
         {{"Window  ", ""}, {"Crossing  ", ""}, {"Select All", ""}, {"Remove from Selection", ""}, {"Clear Selection", ""}}},
    };
    for (const auto& m : expected) {
        // Separators stand between every two items.
        QList<QAction*> actions = m.menu->actions();
        // n items with a separator between each two make 2n - 1 actions: File's six items give
        // eleven.
        ASSERT_EQ(actions.size(), int(2 * m.items.size() - 1)) << m.menu->title().toStdString();
        for (size_t i = 0; i < m.items.size(); ++i) {
            // Items stand at the even indices, separators at the odd ones between them.
            QAction* a = actions[int(2 * i)];
            EXPECT_EQ(a->text(), m.items[i].first);
            EXPECT_EQ(a->shortcut().toString(), m.items[i].second) << a->text().toStdString();
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            // Only the mode and snap items carry a check mark.
            EXPECT_EQ(a->isCheckable(), m.menu == frm->Controls().mnuMode || m.menu == frm->Controls().mnuOsnap) << a->text().toStdString();
            if (i > 0) {
                EXPECT_TRUE(actions[int(2 * i - 1)]->isSeparator());
            }
        }
    }
    // The recent-files list starts with its single disabled Empty item.
    ASSERT_EQ(frm->Controls().mnuRecnt->actions().size(), 1);
    EXPECT_EQ(frm->Controls().mnuRecnt->actions()[0]->text(), "Empty");
    EXPECT_FALSE(frm->Controls().mnuRecnt->actions()[0]->isEnabled());
}

TEST_F(MainFrmTest, ControlsCarryTheirCaptions) {
    const char* snaps[] = {"Free Snap", "EndPoint", "MidPoint", "Nearest", "Intersection", "Perpedicular"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->Controls().SnapButton[i]->text(), snaps[i]);
    const std::vector<std::pair<QString, QString>> texts = {
        {frm->Controls().OrthoBox->text(), "OrthoMode"},
        {frm->Controls().PolyBox->text(), "PolyMode"},
        {frm->Controls().Label3->text(), "F8 = Toggle OrthoMode,   F9 = Toggle PolyMode"},
        {frm->Controls().ClearButton->text(), "Delete All"},
        {frm->Controls().DeleteButton->text(), "Delete  Selection"},
        {frm->Controls().ClearDimButton->text(), "Clear Dimensions"},
        {frm->Controls().RotateButton->text(), "Rotate"},
        {frm->Controls().MoveButton->text(), "Move"},
        {frm->Controls().RefreshButton->text(), "Refresh"},
        {frm->Controls().ZoomExtentButton->text(), "Zoom Extent"},
        {frm->Controls().Label1->text(), "Command Request:"},
        {frm->Controls().Label2->text(), "Command Response:"},
        {frm->Controls().Label4->text(), "Eccentricity"},
        {frm->Controls().EcButton->text(), "Apply"},
        {frm->Controls().Label5->text(), "Load Angle"},
        {frm->Controls().RotButton->text(), "Apply"},
        {frm->Controls().CalcWeldCapButton->text(), "Calculate"},
    };
    for (const auto& [shown, caption] : texts) EXPECT_EQ(shown, caption);
    // The two zoom buttons show icons, not captions.
    EXPECT_FALSE(frm->Controls().zDNButton->icon().isNull());
    EXPECT_FALSE(frm->Controls().zUPButton->icon().isNull());
}

// Every launcher and document item, chosen with the mouse from its menu, opens its own window or dialog:
// the tools' windows modally over the editor, the file dialogs of Open, Save and Save As, and New's question
// about the changed drawing (whose No then starts the new drawing).
TEST_F(MainFrmTest, EachLauncherAndDocumentItemOpensItsWindow) {
    const auto& c = frm->Controls();
    const struct {
        QMenu* menu;
        QAction* item;
        bool drawing;           // a changed drawing of two lines on the board first
        const char* window;     // the class of the modal window it opens
        QString fileDialog;     // or the title of its file dialog
        QString question;       // or its question
    } cases[] = {
        {c.mnuHelp, c.mnuAbout, false, orv::editor::AboutFrm::staticMetaObject.className(), {}, {}},
        {c.mnuCalcs, c.mnuSciCal, false, orv::CalcMainFrm::staticMetaObject.className(), {}, {}},
        {c.mnuCalcs, c.mnuBoltCoefficient, false, orv::BoltCalcFrm::staticMetaObject.className(), {}, {}},
        {c.mnuCalcs, c.mnuWeldCoefficient, false, orv::CcalculatorFrm::staticMetaObject.className(), {}, {}},
        {c.mnuFile, c.mnuFileNew, true, nullptr, {}, "Save Changes To UNNAMED.WLD ?"},
        {c.mnuFile, c.mnuOpenData, false, nullptr, "Open File:", {}},
        {c.mnuFile, c.mnuSaveData, true, nullptr, "Specify Filename:", {}},
        {c.mnuFile, c.mnuSaveAs, true, nullptr, "Specify Filename:", {}},
    };
    for (const auto& k : cases) {
        const std::string name = k.item->objectName().toStdString();
        // Each case starts from a single blank element; only the cases that need a drawing add the
        // two lines.
        layout.Lines.assign(1, WeldLine{});
        if (k.drawing) AddTwoLines(false);
        // Dialogs scripted for this item alone: an answer it leaves unused cannot serve the next.
        orv::platform::ScriptedModalWindows windows;
        orv::platform::ScriptedFileDialogs files;
        orv::platform::ScriptedMessageBoxes questions;
        // The local scripted dialogs are installed for this item alone and replaced by the
        // fixture's ones below.
        orv::platform::SetModals(&windows);
        orv::platform::SetFileDialogs(&files);
        orv::platform::SetMessages(&questions);
        QString opened;
        bool overEditor = false;
        if (k.window) {
            windows.Queue([&](QDialog& dialog) {
                opened = dialog.metaObject()->className();
                overEditor = dialog.parentWidget() == frm.get();
                return 0;
            });
        }
        // Open, Save and Save As see a cancelled file dialog; New gets No to its question.
        if (!k.fileDialog.isEmpty()) files.QueueCancel();
        if (!k.question.isEmpty()) questions.QueueAnswer(orv::platform::MsgAnswer::No);

        // As a user does: the menu's title on the bar, then the item.
        QMenuBar* bar = frm->menuBar();
        // A click on the menu's title in the bar, at the centre of its action's rectangle, opens
        // it as a user would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(k.menu->menuAction()).center());
        // Polls until the menu's popup is the active one; menuOpen is false when it never opens,
        // and the item is then not clicked.
        const bool menuOpen = WaitUntil([&] { return QApplication::activePopupWidget() == k.menu; });
        if (menuOpen) QTest::mouseClick(k.menu, Qt::LeftButton, {}, k.menu->actionGeometry(k.item).center());
        // Pending events are processed so the item's action, and any window it opens, runs before
        // the checks.
        Pump();
        // The fixture's dialogs are put back before the ASSERT, so a failed assert cannot leave
        // the local ones installed after they are destroyed at the end of the iteration.
        orv::platform::SetModals(&modals);
        orv::platform::SetFileDialogs(&fileDialogs);
        orv::platform::SetMessages(&messages);
        ASSERT_TRUE(menuOpen) << name;

        EXPECT_EQ(windows.Shown().size(), k.window ? 1u : 0u) << name;
        EXPECT_EQ(opened, QString(k.window)) << name;
        // Each tool window is opened with the editor as its parent, so it stands modally over the
        // editor.
        EXPECT_EQ(overEditor, k.window != nullptr) << name;
        ASSERT_EQ(files.Shown().size(), k.fileDialog.isEmpty() ? 0u : 1u) << name;
        if (!k.fileDialog.isEmpty()) {
            EXPECT_EQ(files.Shown()[0].title, k.fileDialog) << name;
        }
        ASSERT_EQ(questions.Shown().size(), k.question.isEmpty() ? 0u : 1u) << name;
        if (!k.question.isEmpty()) {
            EXPECT_EQ(questions.Shown()[0].text, k.question) << name;
        }
        // No menu is left open after the item, and the editor is still shown.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name;
        EXPECT_TRUE(frm->isVisible()) << name;
        // New's No started a new drawing; the dialogs cancelled kept the drawing.
        EXPECT_EQ(orv::HasLines(layout.Lines), k.drawing && k.item != c.mnuFileNew) << name;
    }
}

TEST_F(MainFrmTest, CalculatorsMenuOpensTheDeskCalculatorModally) {
    modals.Queue([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "CalcMainFrm");
        return 0;
    });
    frm->Controls().mnuSciCal->trigger();
    // The Nubrane item opens a window whose object name is CalcMainFrm; what the scripted windows
    // list as shown is "Nubrane", the item's caption.
    EXPECT_EQ(modals.Shown(), std::vector<QString>{"Nubrane"});
}

TEST_F(MainFrmTest, SnapMenuAndOptionButtonsStayInStep) {
    frm->Controls().mnuNearest->trigger();
    EXPECT_EQ(frm->SnapMode(), 3);
    EXPECT_TRUE(frm->Controls().SnapButton[3]->isChecked());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->Controls().mnuSnapItems[i]->isChecked(), i == 3);
    // The snap name is "Near" for Nearest and empty for free snap.
    EXPECT_EQ(frm->GetSnapName(), "Near");
    // On the button's circle, where a user clicks (the row is wider than its caption).
    QTest::mouseClick(frm->Controls().SnapButton[0], Qt::LeftButton, Qt::NoModifier, QPoint(8, frm->Controls().SnapButton[0]->height() / 2));
    EXPECT_EQ(frm->SnapMode(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm->Controls().mnuSnapItems[i]->isChecked(), i == 0);
    EXPECT_EQ(frm->GetSnapName(), "");
}

TEST_F(MainFrmTest, RotationMarkerSpansTheBoardThroughItsBasePoint) {
    frm->ShowRotationMarker({2, 3, orv::kFalse});
    EXPECT_TRUE(frm->Controls().RotBox->Visible());
    // The horizontal line runs across the whole board at the base's Y of 3, from 0 to ScaleWidth.
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineH->X1(), 0);
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineH->Y1(), 3);
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineH->X2(), frm->Controls().DrawingBoard->ScaleWidth());
    // The vertical line stands at the base's X of 2 and reaches ScaleHeight at its end.
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineV->X1(), 2);
    EXPECT_DOUBLE_EQ(frm->Controls().RotLineV->Y2(), frm->Controls().DrawingBoard->ScaleHeight());
    // The box is centred on the base point (2, 3).
    EXPECT_DOUBLE_EQ(frm->Controls().RotBox->Left() + frm->Controls().RotBox->Width() / 2, 2);
    EXPECT_DOUBLE_EQ(frm->Controls().RotBox->Top() + frm->Controls().RotBox->Height() / 2, 3);
    frm->Controls().PickBox->SetVisible(true);
    // HideMarkers hides every marker of the board, including the pick box shown just above.
    frm->HideMarkers();
    for (const auto* m : frm->Controls().DrawingBoard->Markers()) EXPECT_FALSE(m->Visible());
}

TEST_F(MainFrmTest, ActivationRedrawsOnlyWhenAsked) {
    layout.Lines = {MakeLine(1, 1, 3, 1, true)};
    frm->SetActiveMode(4);
    layout.Lines[0].Selected = orv::kTrue;
    // Cls leaves the board black; an activation without RedrawOnActivate must leave it so.
    Board().Cls();
    frm->Form_Activate();
    EXPECT_EQ(Board().Pixel(2, 1), 0xFF000000u);
    layout.RedrawOnActivate = orv::kTrue;
    // With the flag set, activation redraws the selected line in colour 13 and then clears the
    // flag.
    frm->Form_Activate();
    EXPECT_EQ(Board().Pixel(2, 1), PaletteColor(13).rgb());
    EXPECT_FALSE(orv::IsTrue(layout.RedrawOnActivate));
    // The desk calculator does not ask for a redraw.
    layout.RedrawOnActivate = orv::kTrue;
    // Opening the desk calculator through its menu item clears the flag rather than asking for a
    // redraw.
    frm->Controls().mnuSciCal->trigger();
    EXPECT_FALSE(orv::IsTrue(layout.RedrawOnActivate));
}

TEST_F(MainFrmTest, StatusBarHasTwoPanels) {
    frm->SetStatusPanelText(1, "X = 1.0  Y = 2.0");
    frm->SetStatusPanelText(2, "  End Snap Point found !");
    EXPECT_EQ(frm->StatusPanelText(1), "X = 1.0  Y = 2.0");
    EXPECT_EQ(frm->StatusPanelText(2), "  End Snap Point found !");
    EXPECT_TRUE(frm->Controls().StatPanel1->isVisible());
}

// The board's events reach the window's handlers in board units.
TEST_F(MainFrmTest, BoardEventsReachTheHandlers) {
    // 192 and 144 pixels are 2.0 and 1.5 board units at 96 pixels per unit.
    QTest::mouseMove(frm->Controls().DrawingBoard, QPoint(192, 144));
    EXPECT_DOUBLE_EQ(frm->MouseX(), 2.0);
    EXPECT_DOUBLE_EQ(frm->MouseY(), 1.5);
    QTest::mousePress(frm->Controls().DrawingBoard, Qt::RightButton, Qt::NoModifier, QPoint(96, 96));
    EXPECT_EQ(frm->LastButton(), 2);
    // The release matches the press, so no button stays held for the fixture's teardown.
    QTest::mouseRelease(frm->Controls().DrawingBoard, Qt::RightButton, Qt::NoModifier, QPoint(96, 96));
}

// Entering and leaving the calculation display must not move or squeeze anything: the column beside
// the board holds the load inputs too, every caption has the room its text needs, and the load
// inputs show a long feet-inch length whole.
TEST_F(MainFrmTest, ControlsKeepTheirPlaceAndRoomInEveryMode) {
    layout.Lines = {MakeLine(1, 1, 3, 1)};
    QApplication::processEvents();
    // The window's size and the board's place, taken once, must hold in every mode.
    const QSize windowSize = frm->size();
    const QRect board(frm->Controls().DrawingBoard->mapTo(frm.get(), QPoint(0, 0)), frm->Controls().DrawingBoard->size());
    // The codes begin and end with calculation mode, so it is entered both from the start and from
    // zoom mode.
    for (int code : {14, 2, 4, 6, 8, 10, 12, 14}) {
        frm->SetActiveMode(code);
        QApplication::processEvents();
        const std::string where = "mode " + std::to_string(code);
        EXPECT_EQ(frm->size(), windowSize) << where;
        EXPECT_EQ(frm->Controls().DrawingBoard->mapTo(frm.get(), QPoint(0, 0)), board.topLeft()) << where;
        for (QWidget* w : frm->centralWidget()->findChildren<QWidget*>()) {
            // Only visible buttons and labels are checked; each must be at least as wide and as
            // high as its size hint.
            if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))) continue;
            EXPECT_GE(w->width(), w->sizeHint().width()) << where << " " << w->objectName().toStdString();
            EXPECT_GE(w->height(), w->sizeHint().height()) << where << " " << w->objectName().toStdString();
        }
        // The longest prompts of the mode show whole.
        for (int step : {0, 1, 2}) {
            // One input per step 0 to 2 for the present mode: the move command active from step 1,
            // the rotation from step 2, so each stage's prompt is measured.
            orv::editor::PromptInput in;
            in.mode = frm->ActiveMode();
            in.drawStep = in.dimStep = in.moveStep = in.rotateStep = step;
            in.moveActive = step > 0;
            in.rotateActive = step > 1;
            const QString prompt = QString::fromStdString(orv::editor::CommandPrompt(in).text);
            // The prompt's text fits the label's content rectangle, so no prompt is cut off.
            EXPECT_GE(frm->Controls().CommandName->contentsRect().width(), frm->Controls().CommandName->fontMetrics().horizontalAdvance(prompt))
                << where << " " << prompt.toStdString();
        }
        if (code == 14) {
            ASSERT_TRUE(frm->Controls().LoadParamBox->isVisible());
            const QRect box(frm->Controls().LoadParamBox->mapTo(frm.get(), QPoint(0, 0)), frm->Controls().LoadParamBox->size());
            // The load inputs stand to the right of the board and end no lower than its bottom.
            EXPECT_LE(box.bottom(), board.bottom()) << "the load inputs stand beside the board";
            EXPECT_GT(box.left(), board.right());
            for (QLineEdit* input : {frm->Controls().EcInput, frm->Controls().RotInput}) {
                // The room for text is the width less the frame on both sides and 4 more pixels: a
                // box 100 pixels wide with 1-pixel frames leaves 94, and 10'-11 15/16" must fit in
                // it.
                const int room = input->width() - 2 * input->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
                EXPECT_GE(room, input->fontMetrics().horizontalAdvance("10'-11 15/16\""))
                    << input->objectName().toStdString();
            }
        }
    }
}
