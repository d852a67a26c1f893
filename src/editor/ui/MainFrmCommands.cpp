/*
 * Runs the edit commands that clear the drawing, delete lines, clear dimensions, and start Move
 * and Rotate, and keeps the active board command on screen. command_ holds the running command.
 * StartEditCommand parks the command it replaces (usually the SelectionBox) in interrupted_, and
 * EndEditCommand hands it back when a Move or Rotate ends, or else builds a fresh one for
 * activeMode_. ShowCommand keeps the invert-drawn rubber band in step with command_ and then lets
 * MatchRotationMarker show or hide the marker. After every change the board is redrawn and
 * ShowCommand puts the band back. The selection menu items go through the command line's Enter and
 * Esc handling.
 */
#include "editor/ui/MainFrm.h"

#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/Selection.h"
#include "editor/commands/DrawLine.h"
#include "editor/commands/MoveSelection.h"
#include "editor/commands/PanDrag.h"
#include "editor/commands/PlaceDimension.h"
#include "editor/commands/RotateSelection.h"
#include "editor/commands/SelectionBox.h"
#include "editor/commands/ZoomWindow.h"
#include "platform/MessageBoxes.h"
#include "platform/Surface.h"

#include <QLineEdit>

// The edit commands (delete, clear, move and rotate) and the selection they work on.

namespace orv::editor {

namespace {

// Message box texts, shown exactly as written, trailing spaces included.
constexpr const char* kNoLinesSelected = "No Line(s) selected !   ";
constexpr const char* kDeleteDrawingQuestion = "Are you sure you really want to Delete Drawing?  ";
constexpr const char* kBoardEmpty = "Drawing Board is empty ! ";
constexpr const char* kWarningTitle = "Warning:";

}  // namespace

// --- The active command ----------------------------------------------------------------------------

std::unique_ptr<BoardCommand> MainFrm::CommandForMode(Mode mode) const {
    // Only DrawLine and PlaceDimension are built with the pointer's current board point; the other
    // commands take no point.
    const BoardPoint pointer = PointAt(mouseX_, mouseY_);
    switch (mode) {
        case Mode::DRAW: return std::make_unique<DrawLine>(pointer);
        case Mode::DIMENSION: return std::make_unique<PlaceDimension>(pointer);
        case Mode::SELECTION: return std::make_unique<SelectionBox>();
        case Mode::ZOOM: return std::make_unique<editor::ZoomWindow>();
        case Mode::PAN: return std::make_unique<PanDrag>();
        // EDIT and CALCULATION have no board command, so command_ ends up null and ShowCommand
        // draws no band.
        case Mode::EDIT:
        case Mode::CALCULATION: break;
    }
    return nullptr;
}

// EndEditCommand runs first so that a Rotate started during a Move does not park the Move. For
// example, in selection mode the SelectionBox moves into interrupted_, MoveSelection becomes
// command_, and the box comes back when the Move ends.
void MainFrm::StartEditCommand(std::unique_ptr<BoardCommand> command) {
    EndEditCommand();
    interrupted_ = std::move(command_);
    command_ = std::move(command);
    ShowCommand();
}

void MainFrm::EndEditCommand() {
    // Only Move and Rotate count as edit commands; any other command stays as it is.
    if (!Active<MoveSelection>() && !Active<RotateSelection>()) return;
    // Moving out of interrupted_ leaves it null. With nothing parked, the mode's own command is
    // rebuilt, which is null in EDIT or CALCULATION.
    command_ = interrupted_ ? std::move(interrupted_) : CommandForMode(activeMode_);
    ShowCommand();
}

const SelectionBox* MainFrm::Picking() const {
    // While a Move or Rotate runs, the SelectionBox is parked in interrupted_, so it is looked for
    // there as well.
    if (const auto* box = ActiveCommandAs<SelectionBox>()) return box;
    return dynamic_cast<const SelectionBox*>(interrupted_.get());
}

int MainFrm::SelectionMethod() const {
    const SelectionBox* box = Picking();
    // With no selection box at all, the method counts as a plain pick.
    return box ? box->Method() : kSelectPick;
}

void MainFrm::DrawRubber(const Rubber& rubber) {
    if (rubber.shape == Rubber::Shape::Box)
        DrawRubberBox(rubber.a, rubber.b.X, rubber.b.Y);
    else
        DrawRubberLine(rubber.a, rubber.b);
}

void MainFrm::ShowCommand() {
    // Drawn in invert mode, the band shown before is erased by drawing it once more, unless a clear
    // of the board has taken it away already (then drawing it would put it back).
    const std::uint64_t clears = DrawingBoard->GetSurface().Clears();
    const std::optional<Rubber> wanted = command_ ? command_->Band() : std::nullopt;
    // A band counts as still on the board only if the surface's clear count has not moved since it
    // was drawn. The same band wanted again is left alone, because drawing it a second time in
    // invert mode would erase it.
    if (bandShown_ && bandClears_ == clears) {
        if (wanted && *wanted == *bandShown_) return MatchRotationMarker();
        DrawRubber(*bandShown_);
    }
    // The band is remembered together with the clear count it was drawn under, so a later Cls is
    // noticed.
    bandShown_ = wanted;
    bandClears_ = clears;
    if (wanted) DrawRubber(*wanted);
    MatchRotationMarker();
}

void MainFrm::MatchRotationMarker() {
    const std::optional<BoardPoint> wanted = command_ ? command_->RotationMarker() : std::nullopt;
    if (wanted) {
        // The marker is shown again only when its point changed or the box was hidden. It is
        // hidden if any of its three shapes is still visible.
        if (!(markerShown_ == wanted && RotBox->Visible())) ShowRotationMarker(*wanted);
    } else if (RotBox->Visible() || RotLineH->Visible() || RotLineV->Visible()) {
        HideRotationMarker();
    }
}

// --- Redraw after a change -----------------------------------------------------------------------

void MainFrm::RedrawAfterChange() {
    RedrawDrawing();
    // A band under way comes back on the redrawn board.
    ShowCommand();
}

void MainFrm::RedrawAfterDelete() {
    // LineFound refers to the list by index, and a delete can leave that index pointing at another
    // line or past the end, so it is dropped before the redraw.
    layout_.LineFound.Found = kFalse;
    RedrawAfterChange();
    ForgetHover();
}

// --- Deleting ------------------------------------------------------------------------------------

void MainFrm::ClearButton_Click() {
    // The question is asked only when there are lines or dimensions. An empty board is just
    // cleared and reported.
    if (HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions)) {
        if (platform::ConfirmDestructive(this, kDeleteDrawingQuestion, platform::MsgIcon::Critical, kWarningTitle)) {
            // Pick, command, hover and markers are all dropped before the board is cleared, so
            // none of them refers to the old drawing.
            layout_.LineCounter = 0;
            CancelPick();
            // A Move or Rotate under way has nothing left to work on: it ends, and its band and
            // markers go with the drawing.
            EndEditCommand();
            ForgetHover();
            HideMarkers();
            layout_.LineFound.Found = kFalse;
            DrawingBoard->GetSurface().Cls();
            // Both lists are reset to one default entry rather than emptied, the same shape
            // NewDrawing and ClearDimButton_Click leave.
            layout_.Lines.assign(1, WeldLine{});
            layout_.Dimensions.assign(1, Dimension{});
            ResetView();
            layout_.WeldLoad.Placed = kFalse;
            // A cleared drawing takes calculation mode back to draw mode.
            if (activeMode_ == Mode::CALCULATION) SetActiveMode(kCodeDraw);
            UpdateCommandPrompt();
            if (activeMode_ == Mode::SELECTION) UpdateSelectionCursor();
        }
        // Focus returns to the command box whether or not the user confirmed.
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
    // If every line is selected and there are no dimensions, this is a Delete All. For example,
    // with 3 lines all selected, CountUnselectedLines is 0, so the whole drawing is cleared after
    // its question. With a dimension present, only the lines are removed.
    if (CountUnselectedLines(layout_.Lines) == 0 && !HasDimensions(layout_.Dimensions)) {
        ClearButton_Click();  // the whole drawing goes, after its question
        return;
    }
    // Lines exist but none is selected: nothing happens and no message is shown.
    if (CountSelectedLines(layout_.Lines) == 0) return;
    RemoveSelectedLines(layout_.Lines);
    // A Move or Rotate under way has lost the lines it was to act on: it ends, as after Delete All.
    EndEditCommand();
    RedrawAfterDelete();
    UpdateCommandPrompt();
    FocusCommandBoxIfEnabled();
}

void MainFrm::ClearDimButton_Click() {
    layout_.Dimensions.assign(1, Dimension{});
    // In calculation mode the board is not redrawn, so dimensions are neither erased nor shown
    // there.
    if (activeMode_ == Mode::CALCULATION) return;
    // A band under way goes back on the cleared board.
    RedrawAfterChange();
}

void MainFrm::DeletePickedLine() {
    if (!IsTrue(layout_.LineFound.Found)) return;
    // The highlight is dropped first, since the highlighted line may be the one being deleted.
    layout_.HighlightedLine.Found = kFalse;
    editHighlightShown_ = false;
    DeleteLine(layout_.Lines, layout_.LineFound.Index);
    RedrawAfterDelete();
}

// --- Move and Rotate -----------------------------------------------------------------------------

void MainFrm::RotateButton_Click() {
    // A Move or Rotate under way ends; its band and marker go.
    EndEditCommand();
    // The message covers both an empty drawing and one with no line selected. The prompt is
    // refreshed because EndEditCommand may already have ended a command.
    if (!HasLines(layout_.Lines) || CountSelectedLines(layout_.Lines) == 0) {
        platform::ShowMessage(this, kNoLinesSelected, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              kWarningTitle);
        UpdateCommandPrompt();
        return;
    }
    // Lines are selected only in selection mode, which the command belongs to.
    if (activeMode_ == Mode::SELECTION) {
        // The cross pointer lasts while the command runs; UpdateSelectionCursor brings back the
        // selection cursor when it ends.
        DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCross);
        StartEditCommand(std::make_unique<RotateSelection>());
    }
    UpdateCommandPrompt();
    FocusCommandBoxIfEnabled();
}

void MainFrm::MoveButton_Click() {
    EndEditCommand();
    // Same order as Rotate: any running Move or Rotate ends before the new one is checked and
    // started.
    if (!HasLines(layout_.Lines) || CountSelectedLines(layout_.Lines) == 0) {
        platform::ShowMessage(this, kNoLinesSelected, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              kWarningTitle);
        UpdateCommandPrompt();
        return;
    }
    if (activeMode_ == Mode::SELECTION) {
        DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCross);
        // The Move is built with the pointer's current board point.
        StartEditCommand(std::make_unique<MoveSelection>(PointAt(mouseX_, mouseY_)));
    }
    UpdateCommandPrompt();
    FocusCommandBoxIfEnabled();
}

void MainFrm::MovePick() {
    auto* move = Active<MoveSelection>();
    if (activeMode_ != Mode::SELECTION || !move) return;
    // Pick returns false while the command still needs another point. echoBase_ then follows the
    // command's base, so the command-line echo measures from it.
    if (!move->Pick(typed_)) {
        echoBase_ = move->Base();
        ShowCommand();
        UpdateCommandPrompt();
        return;
    }
    try {
        // All lines are moved from Base to Destination, or the NumericError below leaves them
        // where they were.
        MoveSelectedLines(layout_, move->Base(), move->Destination(), layout_.Lines);
    } catch (const NumericError&) {
        // Nothing moved; the command still waits for a destination it can use.
        if (typed_) ShowInvalidReply();
        return;
    }
    layout_.LineFound.Found = kFalse;
    // The command ends before the redraw, so the redraw shows no band for it.
    EndEditCommand();
    RedrawAfterChange();
    UpdateSelectionCursor();
    UpdateCommandPrompt();
}

void MainFrm::RotatePick() {
    auto* rotate = Active<RotateSelection>();
    // Only the base point, step 0, is picked here. The angle is entered on the command line
    // through ParseRotateReply.
    if (activeMode_ != Mode::SELECTION || !rotate || rotate->Step() != 0) return;
    // A typed point takes precedence over the pointer's position.
    rotate->Pick(typed_ ? *typed_ : PointAt(mouseX_, mouseY_));
    ShowCommand();
    UpdateCommandPrompt();
}

void MainFrm::KeepCommandInView(double factor, double tx, double ty) {
    if (!command_) return;
    command_->Follow(factor, tx, ty);
    // The echo base follows the zoom only during the second Move step, where the echo measures
    // from the picked base.
    if (const auto* move = Active<MoveSelection>(); move && move->Step() == 1) FollowZoom(echoBase_, factor, tx, ty);
    // The redraw took the band away; it comes back where its points now are, with the marker.
    ShowCommand();
}

// --- Selection -----------------------------------------------------------------------------------

void MainFrm::UpdateSelectionCursor() {
    // DumPic1 is used for a plain pick and DumPic3 for any box method.
    DrawingBoard->SetMouseIcon(SelectionMethod() == kSelectPick ? DumPic1 : DumPic3);
    DrawingBoard->SetMousePointer(platform::BoardWidget::kPointerCustom);
}

void MainFrm::SelectByRectangle(const BoardPoint& p1, const BoardPoint& p2, bool value) {
    auto* box = Active<SelectionBox>();
    if (!box) return;
    // After one rectangle, the method goes back to a plain pick whatever it was.
    editor::SelectByRectangle(layout_.Lines, p1, p2, box->Method(), value);
    if (!IsLineListEmpty(layout_.Lines)) DrawSelection();
    box->SetMethod(kSelectPick);
    UpdateSelectionCursor();
}

void MainFrm::ToggleLineSelection(int index) {
    // Nothing is redrawn when the toggle is refused. Otherwise only that line is drawn again, in
    // the color LineColor gives for its new state.
    if (!editor::ToggleLineSelection(layout_.Lines, index)) return;
    const WeldLine& line = layout_.Lines[static_cast<std::size_t>(index)];
    DrawSingleLine(line, LineColor(line));
}

void MainFrm::mnuWindowSelect_Click() {
    // Each selection menu item types its letter and sends Enter, so it is handled exactly like a
    // typed reply; outside selection mode CommandBox_KeyDown ignores it.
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

// Clearing the selection sends Esc to the window's own key handler.
void MainFrm::mnuClearSelect_Click() { Form_KeyDown(27, 0); }

}  // namespace orv::editor
