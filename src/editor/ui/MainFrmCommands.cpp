#include "editor/ui/MainFrm.h"

#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/Selection.h"
#include "platform/MessageBoxes.h"
#include "platform/Surface.h"

#include <QLineEdit>

// The edit commands (delete, clear, move and rotate) and the selection they work on.

namespace orv::editor {

namespace {

constexpr const char* kNoLinesSelected = "No Line(s) selected !   ";
constexpr const char* kDeleteDrawingQuestion = "Are you sure you really want to Delete Drawing?  ";
constexpr const char* kBoardEmpty = "Drawing Board is empty ! ";
constexpr const char* kWarningTitle = "Warning:";

}  // namespace

// --- Redraw after a change -----------------------------------------------------------------------

void MainFrm::RedrawAfterChange(bool highlight) {
    RedrawDrawing(highlight);
    // A Move waiting for its destination keeps its band: the next pointer move erases it by drawing
    // it once more, so it must be on the board.
    if (ActiveMode == Mode::SELECTION && MoveActive && MoveStep == 1) EraseMoveRubber();
}

// --- Deleting ------------------------------------------------------------------------------------

void MainFrm::ClearButton_Click() {
    if (HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions)) {
        if (platform::ConfirmDestructive(this, kDeleteDrawingQuestion, platform::MsgIcon::Critical, kWarningTitle)) {
            layout_.LineCounter = 0;
            CancelPick();
            // A Move or Rotate under way has nothing left to work on: it ends, and its band and
            // markers go with the drawing.
            MoveActive = false;
            RotateActive = false;
            MoveStep = 0;
            RotateStep = 0;
            ForgetHover();
            HideMarkers();
            layout_.LineFound.Found = kFalse;
            DrawingBoard->GetSurface().Cls();
            layout_.Lines.assign(1, WeldLine{});
            layout_.Dimensions.assign(1, Dimension{});
            ResetView();
            layout_.WeldLoad.Placed = kFalse;
            if (ActiveMode == Mode::CALCULATION) SetActiveMode(kCodeDraw);
            UpdateCommandPrompt();
            if (ActiveMode == Mode::SELECTION) UpdateSelectionCursor();
        }
        FocusCommandBoxIfEnabled();
    } else {
        DrawingBoard->GetSurface().Cls();
        platform::ShowMessage(this, kBoardEmpty, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              kWarningTitle);
    }
}

void MainFrm::DeleteButton_Click() {
    if (!HasLines(layout_.Lines)) {
        platform::ShowMessage(this, kNoLinesSelected, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              kWarningTitle);
        return;
    }
    if (CountUnselectedLines(layout_.Lines) == 0 && !HasDimensions(layout_.Dimensions)) {
        ClearButton_Click();  // the whole drawing goes, after its question
        return;
    }
    if (CountSelectedLines(layout_.Lines) == 0) return;
    RemoveSelectedLines(layout_.Lines);
    layout_.LineFound.Found = kFalse;
    RedrawAfterChange(false);
    FocusCommandBoxIfEnabled();
}

void MainFrm::ClearDimButton_Click() {
    layout_.Dimensions.assign(1, Dimension{});
    if (ActiveMode == Mode::CALCULATION) return;
    // The selection stays visible: a following Delete or Move acts on what the user sees.
    DrawAllLines(5, 13, true);
    DrawAllDimensions();
    // A band under way goes back on the cleared board: the next pointer move erases it by drawing it
    // once more.
    if (ActiveMode == Mode::SELECTION && MoveActive && MoveStep == 1) EraseMoveRubber();
    if (ActiveMode == Mode::DRAW && DrawStep == 1) DrawRubberLine(DrawStart, CurrentPoint);
    if (ActiveMode == Mode::DIMENSION && (DimStep == 2 || DimStep == 3)) DrawRubberLine(DimRubberBase, CurrentPoint);
}

void MainFrm::DeletePickedLine() {
    if (!IsTrue(layout_.LineFound.Found)) return;
    layout_.LineFound.Found = kFalse;
    layout_.HighlightedLine.Found = kFalse;
    DeleteLine(layout_.Lines, layout_.LineFound.Index);
    RedrawAfterChange(false);
    EditHighlightShown = false;
}

// --- Move and Rotate -----------------------------------------------------------------------------

void MainFrm::RotateButton_Click() {
    HideRotationMarker();
    if (MoveActive) EraseMoveRubber();
    MoveStep = 0;
    MoveActive = false;
    if (!HasLines(layout_.Lines) || CountSelectedLines(layout_.Lines) == 0) {
        platform::ShowMessage(this, kNoLinesSelected, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              kWarningTitle);
        UpdateCommandPrompt();
        return;
    }
    RotateStep = 0;
    DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCross);
    RotateActive = true;
    UpdateCommandPrompt();
    FocusCommandBoxIfEnabled();
}

void MainFrm::MoveButton_Click() {
    RotateStep = 0;
    RotateActive = false;
    HideRotationMarker();
    if (MoveActive) EraseMoveRubber();
    MoveStep = 0;
    MoveActive = false;
    if (!HasLines(layout_.Lines) || CountSelectedLines(layout_.Lines) == 0) {
        platform::ShowMessage(this, kNoLinesSelected, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              kWarningTitle);
        UpdateCommandPrompt();
        return;
    }
    DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCross);
    MoveActive = true;
    UpdateCommandPrompt();
    FocusCommandBoxIfEnabled();
}

void MainFrm::MovePick() {
    if (ActiveMode != Mode::SELECTION || !MoveActive) return;
    const BoardPoint picked = TypedPoint
                                  ? BoardPoint{static_cast<float>(TypedX), static_cast<float>(TypedY), kFalse}
                                  : CurrentPoint;
    if (MoveStep == 0) {
        MoveBase = picked;
        // The band starts at the base: a typed base has no pointer move that would have set it.
        CurrentPoint = picked;
        EchoBase = picked;
        MoveStep = 1;
        UpdateCommandPrompt();
        return;
    }
    if (MoveStep != 1) return;
    MoveDest = picked;
    try {
        MoveSelectedLines(layout_, MoveBase, MoveDest, layout_.Lines);
    } catch (const NumericError&) {
        // Nothing moved; the command still waits for a destination it can use.
        if (TypedPoint) ShowInvalidReply();
        return;
    }
    layout_.LineFound.Found = kFalse;
    MoveStep = 0;
    MoveActive = false;
    RedrawAfterChange(true);  // the board is cleared: the band goes with it
    UpdateSelectionCursor();
    UpdateCommandPrompt();
}

void MainFrm::RotatePick() {
    if (ActiveMode != Mode::SELECTION || !RotateActive || RotateStep != 0) return;
    RotateBase = TypedPoint ? BoardPoint{static_cast<float>(TypedX), static_cast<float>(TypedY), kFalse}
                            : BoardPoint{static_cast<float>(MouseX), static_cast<float>(MouseY), kFalse};
    ShowRotationMarker(RotateBase);
    RotateStep = 1;
    UpdateCommandPrompt();
}

void MainFrm::KeepCommandInView(double factor, double tx, double ty) {
    if (ActiveMode != Mode::SELECTION || !(MoveActive || RotateActive)) return;
    const auto follow = [&](BoardPoint& p) {
        p.X = static_cast<float>(p.X * factor + tx);
        p.Y = static_cast<float>(p.Y * factor + ty);
    };
    if (MoveActive && MoveStep == 1) {
        follow(MoveBase);
        follow(CurrentPoint);
        follow(EchoBase);
        EraseMoveRubber();  // the redraw took the band away; it comes back where the base now is
    }
    if (RotateActive && RotateStep == 1) {
        follow(RotateBase);
        ShowRotationMarker(RotateBase);
    }
}

// --- Selection -----------------------------------------------------------------------------------

void MainFrm::UpdateSelectionCursor() {
    DrawingBoard->SetMouseIcon(SelectionMethod == kSelectPick ? DumPic1 : DumPic3);
    DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCustom);
}

void MainFrm::SelectByRectangle(const BoardPoint& p1, const BoardPoint& p2, bool value) {
    editor::SelectByRectangle(layout_.Lines, p1, p2, SelectionMethod, value);
    if (!IsLineListEmpty(layout_.Lines)) DrawSelection(13, 5);
    SelectionMethod = kSelectPick;
    UpdateSelectionCursor();
}

void MainFrm::ToggleLineSelection(int index) {
    if (!editor::ToggleLineSelection(layout_.Lines, index)) return;
    const WeldLine& line = layout_.Lines[static_cast<std::size_t>(index)];
    DrawSingleLine(line, IsTrue(line.Selected) ? 13 : 5);
}

void MainFrm::mnuWindowSelect_Click() {
    CommandBox->setText("W");
    CommandBox_KeyDown(13, 0);
}

void MainFrm::mnuCrossingSelect_Click() {
    CommandBox->setText("C");
    CommandBox_KeyDown(13, 0);
}

void MainFrm::mnuAllSelect_Click() {
    CommandBox->setText("A");
    CommandBox_KeyDown(13, 0);
}

void MainFrm::mnuRemoveSelect_Click() {
    CommandBox->setText("R");
    CommandBox_KeyDown(13, 0);
}

void MainFrm::mnuClearSelect_Click() { Form_KeyDown(27, 0); }

}  // namespace orv::editor
