#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"
#include "core/shared/NumberText.h"
#include "editor/Dimensions.h"
#include "editor/Selection.h"
#include "editor/Snaps.h"
#include "editor/commands/DrawLine.h"
#include "editor/commands/MoveSelection.h"
#include "editor/commands/PanDrag.h"
#include "editor/commands/PlaceDimension.h"
#include "editor/commands/RotateSelection.h"
#include "editor/commands/SelectionBox.h"
#include "editor/commands/ZoomWindow.h"
#include "editor/ui/DimensionDrawing.h"
#include "platform/MessageBoxes.h"
#include "platform/Surface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolTip>

#include <cmath>

// The drawing board: picking, snapping, hovering, rubber bands and redraw. The geometry lives in
// plain code (Snaps, LineGrid, Dimensions); these handlers route the board's events to it and
// draw on the surface.

namespace orv::editor {

namespace {

// A list of the drawing is as long as the document's 16-bit indexes allow: what would go beyond is
// refused, and the user is told so rather than left with a pick that drew nothing.
constexpr const char* kLinesFull = "The drawing is full: a document holds at most %1 lines !  ";
constexpr const char* kDimensionsFull = "The drawing is full: a document holds at most %1 dimensions !  ";

}  // namespace

void MainFrm::ShowListFull(const char* message) {
    platform::ShowMessage(this, QString::fromLatin1(message).arg(kMaxListElements), platform::MsgButtons::Ok,
                          platform::MsgIcon::Critical, "Warning:");
}

// --- Drawing primitives ----------------------------------------------------------------------------

void MainFrm::DrawRubberLine(const BoardPoint& a, const BoardPoint& b) {
    platform::Surface& s = DrawingBoard->GetSurface();
    const platform::Surface::State saved = s.SaveState();
    s.DrawMode = platform::kDrawModeInvert;
    s.DrawStyle = platform::kStyleDotted;
    s.DrawWidth = 1;
    s.Line(a.X, a.Y, b.X, b.Y);
    s.RestoreState(saved);
}

void MainFrm::DrawRubberBox(const BoardPoint& corner, double x, double y) {
    platform::Surface& s = DrawingBoard->GetSurface();
    const platform::Surface::State saved = s.SaveState();
    s.DrawMode = platform::kDrawModeInvert;
    s.DrawStyle = platform::kStyleDotted;
    s.DrawWidth = 1;
    s.Box(corner.X, corner.Y, x, y);
    s.RestoreState(saved);
}

void MainFrm::DrawSingleLine(const WeldLine& line, int paletteColor, bool thick) {
    platform::Surface& s = DrawingBoard->GetSurface();
    s.DrawMode = platform::kDrawModeCopy;
    s.DrawStyle = platform::kStyleSolid;
    s.DrawWidth = thick ? 4 : 3;
    s.Line(line.StartPt.X, line.StartPt.Y, line.EndPt.X, line.EndPt.Y, platform::PaletteColor(paletteColor));
}

// --- Picks under way -------------------------------------------------------------------------------

void MainFrm::CancelPick() {
    if (command_) command_->CancelPick();
    ShowCommand();
}

bool MainFrm::HasDrawing() const { return HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions); }

// --- Redraw ----------------------------------------------------------------------------------------

int MainFrm::LineColor(const WeldLine& line) const {
    return IsTrue(line.Selected) && activeMode_ != Mode::CALCULATION ? 13 : 5;
}

void MainFrm::DrawAllLines() {
    platform::Surface& s = DrawingBoard->GetSurface();
    s.Cls();
    // The pen the lines are drawn with, also when there is none to draw.
    s.DrawMode = platform::kDrawModeCopy;
    s.DrawStyle = platform::kStyleSolid;
    s.DrawWidth = 3;
    // The cleared board shows no hovered line any more (and no band: see ShowCommand); a later
    // un-highlight has nothing to undo.
    editHighlightShown_ = false;
    layout_.HighlightedLine.Found = kFalse;
    DrawSelection();
}

void MainFrm::DrawAllDimensions() { DrawDimensions(DrawingBoard->GetSurface(), layout_.Dimensions); }

void MainFrm::RedrawDrawing() {
    DrawAllLines();
    DrawAllDimensions();
}

void MainFrm::DrawSelection() {
    for (const WeldLine& line : layout_.Lines)
        if (IsTrue(line.Exists)) DrawSingleLine(line, LineColor(line));
}

void MainFrm::ClearSelection() {
    if (IsLineListEmpty(layout_.Lines)) return;
    for (WeldLine& line : layout_.Lines) line.Selected = kFalse;
}

void MainFrm::AbandonSelection() {
    ClearSelection();
    DrawSelection();
}

void MainFrm::RefreshButton_Click() {
    CancelPick();
    if (activeMode_ != Mode::CALCULATION) {
        RedrawAfterChange();  // a Move waiting for its destination keeps its band
        // A line or dimension under way has ended: the prompt asks for the step it went back to.
        UpdateCommandPrompt();
    } else {
        SetActiveMode(kCodeCalculation);
    }
    FocusCommandBoxIfEnabled();
}

// --- Feedback: markers, status bar, hover ----------------------------------------------------------

bool MainFrm::LineIndexValid(int index) const {
    return !IsLineListEmpty(layout_.Lines) && index >= 0 && index < static_cast<int>(layout_.Lines.size());
}

void MainFrm::CenterMarker(platform::BoardMarker& marker, const BoardPoint& p) {
    marker.Move(p.X - marker.Width() / 2, p.Y - marker.Height() / 2);
    marker.SetVisible(true);
}

void MainFrm::ShowSnapFeedback(bool found, double x, double y) {
    if (found) {
        SetStatusPanelText(2, "  " + GetSnapName() + " Snap Point found !");
        CenterMarker(*PickBox, PointAt(x, y));
    } else {
        SetStatusPanelText(2, QString());
        PickBox->SetVisible(false);
    }
}

void MainFrm::ShowWorldCoordinates(double x, double y) {
    try {
        const double wx = ScreenToWorldX(layout_, x);
        const double wy = ScreenToWorldY(layout_, y);
        SetStatusPanelText(1, QString::fromStdString("  X = " + FormatNumber(wx, "0.00000") +
                                                     ",   Y = " + FormatNumber(wy, "0.00000")));
    } catch (const NumericError&) {
        // A transform that cannot convert shows nothing rather than a wrong figure.
        SetStatusPanelText(1, QString());
    }
}

void MainFrm::UnhighlightHoveredLine() {
    // The line is redrawn from the list, never from the copy taken when it was hovered: the copy may
    // be stale (edited, moved, deleted), and drawing it would leave a ghost.
    const int index = layout_.HighlightedLine.Index;
    if (IsTrue(layout_.HighlightedLine.Found) && LineIndexValid(index)) {
        const WeldLine& line = layout_.Lines[static_cast<std::size_t>(index)];
        if (IsTrue(line.Exists)) DrawSingleLine(line, LineColor(line));
    }
    layout_.HighlightedLine.Found = kFalse;
}

void MainFrm::HoverInEdit() {
    const LineHit found = layout_.LineFound;
    if (!IsTrue(found.Found) || !LineIndexValid(found.Index)) {
        SetStatusPanelText(2, QString());
        DrawingBoard->setToolTip(QString());
        StartBox->SetVisible(false);
        EndBox->SetVisible(false);
        MidBox->SetVisible(false);
        return;
    }
    // Moving straight from one line onto another: the first goes back to its colour.
    if (editHighlightShown_ && layout_.HighlightedLine.Index != found.Index) UnhighlightHoveredLine();
    layout_.HighlightedLine = found;
    editHighlightShown_ = true;
    const WeldLine& line = layout_.Lines[static_cast<std::size_t>(found.Index)];
    SetStatusPanelText(2, "  Line Found   <Line ID:  " + QString::fromStdString(line.LineID) + ">");
    DrawSingleLine(line, 13);
    DrawingBoard->setToolTip("Line Number " + QString::number(found.Index));
    CenterMarker(*StartBox, line.StartPt);
    CenterMarker(*EndBox, line.EndPt);
    CenterMarker(*MidBox, line.MidPt);
}

void MainFrm::ForgetHover() {
    if (editHighlightShown_) UnhighlightHoveredLine();
    editHighlightShown_ = false;
    layout_.HighlightedLine.Found = kFalse;
    for (platform::BoardMarker* m : {PickBox.get(), StartBox.get(), EndBox.get(), MidBox.get()}) m->SetVisible(false);
    HideLineToolTip();
    SetStatusPanelText(2, QString());
}

void MainFrm::HideLineToolTip() {
    const QString shown = DrawingBoard->toolTip();
    DrawingBoard->setToolTip(QString());
    // A new text reaches only the next pop-up: one already on screen stays until it times out, still
    // naming the line. Qt's own hide waits a moment before the pop-up goes, so the pop-up window is
    // closed here at once; Qt's hide then disposes of it.
    if (shown.isEmpty() || !QToolTip::isVisible() || QToolTip::text() != shown) return;
    QToolTip::hideText();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const auto* label = qobject_cast<QLabel*>(w);
        if (label && w->windowType() == Qt::ToolTip && w->isVisible() && label->text() == shown) w->close();
    }
}

QString MainFrm::BoardToolTip() const { return DrawingBoard->toolTip(); }

// --- Mouse handlers --------------------------------------------------------------------------------

void MainFrm::DrawingBoard_MouseMove(int button, int /*shift*/, double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    const float tolerance = activeMode_ == Mode::SELECTION ? kHitToleranceSelection : kHitTolerance;
    // One walk over the lines serves the hit test and the line test of the snap below.
    const LineScan scan = ScanForSnap(layout_.Lines, static_cast<float>(x), static_cast<float>(y), tolerance, snapMode_);
    layout_.LineFound = scan.Hit;

    if (command_) {
        bool found = false;
        if (const auto mode = command_->SnapModeFor(snapMode_)) {
            const SnapContext context{layout_.Lines, lineGrid_, command_->SnapBase(), &scan};
            found = FindSnapPoint(context, static_cast<float>(x), static_cast<float>(y), *mode, snapPoint_);
            if (found) {
                x = snapPoint_.X;
                y = snapPoint_.Y;
            }
        }
        if (command_->ShowsSnap()) ShowSnapFeedback(found, x, y);
        // The point the pointer stands for: a band under way straightens it (ortho, or a dimension's
        // position beside or above its middle).
        std::optional<BoardPoint> taken;
        if (auto* draw = Active<DrawLine>()) {
            taken = draw->PointerMoved(x, y, orthoMode_);
        } else if (auto* dimension = Active<PlaceDimension>()) {
            taken = dimension->PointerMoved(x, y);
        } else if (auto* move = Active<MoveSelection>()) {
            taken = move->PointerMoved(x, y, orthoMode_);
        } else if (auto* box = Active<SelectionBox>()) {
            box->PointerMoved(PointAt(x, y), (button & 1) != 0);
        } else if (auto* zoom = Active<editor::ZoomWindow>()) {
            zoom->PointerMoved(PointAt(x, y), (button & 1) != 0);
        } else if (Active<PanDrag>()) {
            if (button == 1 && HasDrawing()) DrawPanFrame(x, y, false);
        }
        if (taken) {
            x = taken->X;
            y = taken->Y;
        }
        ShowCommand();
    } else if (activeMode_ == Mode::EDIT) {
        HoverInEdit();
    }

    if (!IsTrue(layout_.LineFound.Found) && editHighlightShown_) {
        editHighlightShown_ = false;
        UnhighlightHoveredLine();
    }
    mouseX_ = x;
    mouseY_ = y;
    if (const auto* draw = Active<DrawLine>()) {
        EchoDrawInput(draw->Start());
    } else if (activeMode_ == Mode::SELECTION) {
        if (Active<RotateSelection>())
            EchoRotateInput();
        else if (const auto* move = Active<MoveSelection>())
            EchoMoveInput(move->Base());
        else
            EchoCornerInput();
    }
    ShowWorldCoordinates(x, y);
}

void MainFrm::PickDrawPoint() {
    auto* draw = Active<DrawLine>();
    if (!draw) return;
    const auto segment = draw->Pick(snapPoint_, typed_);
    // The band goes before the line is drawn: erased afterwards, it would leave inverted dots on it.
    ShowCommand();
    if (!segment) return;

    WeldLine line;
    line.StartPt = PointAt(segment->start.X, segment->start.Y);
    line.EndPt = PointAt(segment->end.X, segment->end.Y);
    line.MidPt = PointAt((static_cast<double>(segment->start.X) + segment->end.X) / 2,
                    (static_cast<double>(segment->start.Y) + segment->end.Y) / 2);
    line.Exists = kTrue;
    line.Selected = kFalse;
    line.LineID = "Line Number " + std::to_string(layout_.LineCounter + 1);
    bool finite = false;
    try {
        const double dx = static_cast<double>(ScreenToWorldX(layout_, line.StartPt.X)) - ScreenToWorldX(layout_, line.EndPt.X);
        const double dy = static_cast<double>(ScreenToWorldY(layout_, line.StartPt.Y)) - ScreenToWorldY(layout_, line.EndPt.Y);
        line.Length = std::sqrt(dx * dx + dy * dy);
        // Only a line whose ends and length are finite numbers enters the drawing.
        finite = std::isfinite(line.Length) && std::isfinite(line.StartPt.X) && std::isfinite(line.StartPt.Y) &&
                 std::isfinite(line.EndPt.X) && std::isfinite(line.EndPt.Y);
    } catch (const NumericError&) {
        finite = false;
    }
    const bool full = finite && !GrowLineArray(layout_.Lines);  // the list grows here when it has room
    const bool stored = finite && !full;
    if (stored) {
        layout_.Lines.back() = line;
        DrawSingleLine(line, LineColor(line));
        // The count is 16 bits in the document: it stops at the largest value the file holds.
        if (layout_.LineCounter < kMaxListElements) ++layout_.LineCounter;
        // The list changed: a line found under the cursor before may not be the one at that index.
        layout_.LineFound.Found = kFalse;
    }
    // A refused line ends a chain: the next one would start from the refused end.
    if (polyMode_ && stored) {
        draw->Chain();
        ShowCommand();
    }
    if (full) ShowListFull(kLinesFull);
}

void MainFrm::PickDimensionPoint(double x, double y) {
    auto* dimension = Active<PlaceDimension>();
    if (!dimension) return;
    const auto made = dimension->Pick(snapPoint_, x, y, layout_);
    ShowCommand();
    if (!made) return;
    if (!GrowDimensionArray(layout_.Dimensions)) return ShowListFull(kDimensionsFull);
    layout_.Dimensions.back() = *made;
    DrawDimension(DrawingBoard->GetSurface(), *made);
}

void MainFrm::DrawingBoard_MouseDown(int button, int shift, double x, double y) {
    lastButton_ = button;
    if (auto* box = Active<SelectionBox>()) box->Press(PointAt(x, y), button);
    if (button == 1) {
        if (Active<PlaceDimension>()) {
            PickDimensionPoint(x, y);
        } else if (Active<DrawLine>()) {
            PickDrawPoint();
        } else if (auto* pan = Active<PanDrag>()) {
            pan->Press(x, y, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight());
            if (HasDrawing()) DrawPanFrame(x, y, true);
        } else if (auto* zoom = Active<editor::ZoomWindow>()) {
            zoom->Press(PointAt(x, y));
        }
    } else if (button == 2) {
        if (shift == 0) CancelPick();
        // A right click edits the line under the cursor.
        if (activeMode_ == Mode::EDIT) DrawingBoard_DblClick();
    }
    ShowCommand();
    UpdateCommandPrompt();
}

void MainFrm::DrawingBoard_MouseUp(int button, int shift, double x, double y) {
    const auto popup = [this, x, y](QMenu* menu) {
        // Not exec(): the menu opens and the handlers go on; its items act when chosen.
        menu->popup(DrawingBoard->mapToGlobal(
            QPoint(platform::Surface::ToPixel(x), platform::Surface::ToPixel(y))));
    };
    if (auto* zoom = Active<editor::ZoomWindow>()) {
        if (button == 1) {
            if (const auto window = zoom->Release(PointAt(x, y))) {
                ShowCommand();  // the box goes before the zoom redraws the board
                ZoomWindow(window->first, window->second);
            }
        }
    } else if (activeMode_ == Mode::SELECTION) {
        auto* box = Active<SelectionBox>();
        if (button == 1) {
            if (const auto picked = box ? box->Release(button) : std::nullopt) {
                ShowCommand();
                SelectByRectangle(picked->a, picked->b, picked->method != kSelectRemove);
            }
        } else if (button == 2 && SelectionMethod() == kSelectPick) {
            popup(box ? mnuSelection : mnuOsnap);
        }
    } else if (Active<PanDrag>()) {
        if (button == 1 && HasDrawing()) ApplyPan(x, y);
    } else if (activeMode_ == Mode::DRAW) {
        if (button == 2 && shift == 1) popup(mnuOsnap);
    }
    FocusCommandBoxIfEnabled();
    UpdateCommandPrompt();
}

void MainFrm::DrawingBoard_Click() {
    // A point typed for Move or Rotate acts whatever button was pressed on the board last.
    if (lastButton_ != 1 && !typed_) return;
    auto* box = Active<SelectionBox>();
    const bool toggles = box && box->TakeClick();
    if (activeMode_ == Mode::CALCULATION) {
        if (HasLines(layout_.Lines)) {
            FillLoadInputs();
            PlaceLoad(1);
        }
    } else if (activeMode_ == Mode::SELECTION) {
        if (Active<RotateSelection>()) {
            RotatePick();
        } else if (Active<MoveSelection>()) {
            MovePick();
        } else if (toggles && box->Method() == kSelectPick && IsTrue(layout_.LineFound.Found) &&
                   LineIndexValid(layout_.LineFound.Index)) {
            ToggleLineSelection(layout_.LineFound.Index);
        }
    }
}

void MainFrm::DrawingBoard_DblClick() {
    if (activeMode_ != Mode::EDIT || !IsTrue(layout_.LineFound.Found) || !LineIndexValid(layout_.LineFound.Index))
        return;
    layout_.RedrawOnActivate = kTrue;
    ShowLineDataFrm();
    // The dialog was modal: the window is active again now.
    Form_Activate();
}


}  // namespace orv::editor
