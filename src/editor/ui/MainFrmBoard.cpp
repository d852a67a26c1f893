#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/Numeric.h"
#include "core/shared/NumberText.h"
#include "editor/Dimensions.h"
#include "editor/Snaps.h"
#include "editor/ui/DimensionDrawing.h"
#include "platform/Surface.h"

#include <QLineEdit>
#include <QMenu>

#include <cmath>

// The drawing board: picking, snapping, hovering, rubber bands and redraw. The geometry lives in
// plain code (Snaps, LineGrid, Dimensions); these handlers route the board's events to it and
// draw on the surface.

namespace orv::editor {

namespace {

BoardPoint At(double x, double y) { return BoardPoint{ToBoardFloat(x), ToBoardFloat(y), kFalse}; }

}  // namespace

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
    if (ActiveMode == Mode::DRAW && DrawStep == 1) DrawRubberLine(DrawStart, CurrentPoint);
    if (ActiveMode == Mode::DIMENSION && (DimStep == 2 || DimStep == 3)) DrawRubberLine(DimRubberBase, CurrentPoint);
    DimStep = 0;
    DrawStep = 0;
}

void MainFrm::EraseMoveRubber() {
    if (ActiveMode == Mode::SELECTION && MoveStep == 1) DrawRubberLine(MoveBase, CurrentPoint);
}

// --- Redraw ----------------------------------------------------------------------------------------

void MainFrm::DrawAllLines(int normalColor, int selectedColor, bool highlight) {
    platform::Surface& s = DrawingBoard->GetSurface();
    s.Cls();
    // The cleared board shows no hovered line any more; a later un-highlight has nothing to undo.
    EditHighlightShown = false;
    layout_.HighlightedLine.Found = kFalse;
    for (const WeldLine& line : layout_.Lines) {
        s.DrawMode = platform::kDrawModeCopy;
        s.DrawStyle = platform::kStyleSolid;
        s.DrawWidth = 3;
        if (!IsTrue(line.Exists)) continue;
        const int color = highlight && IsTrue(line.Selected) ? selectedColor : normalColor;
        s.Line(line.StartPt.X, line.StartPt.Y, line.EndPt.X, line.EndPt.Y, platform::PaletteColor(color));
    }
}

void MainFrm::DrawAllDimensions() { DrawDimensions(DrawingBoard->GetSurface(), layout_.Dimensions); }

void MainFrm::RedrawDrawing(bool highlight) {
    DrawAllLines(5, 13, highlight);
    DrawAllDimensions();
}

void MainFrm::DrawSelection(int selColor, int normColor) {
    platform::Surface& s = DrawingBoard->GetSurface();
    for (const WeldLine& line : layout_.Lines) {
        if (!IsTrue(line.Exists)) continue;
        s.DrawMode = platform::kDrawModeCopy;
        s.DrawStyle = platform::kStyleSolid;
        s.DrawWidth = 3;
        s.Line(line.StartPt.X, line.StartPt.Y, line.EndPt.X, line.EndPt.Y,
               platform::PaletteColor(IsTrue(line.Selected) ? selColor : normColor));
    }
}

void MainFrm::ClearSelection() {
    if (IsLineListEmpty(layout_.Lines)) return;
    for (WeldLine& line : layout_.Lines) line.Selected = kFalse;
}

void MainFrm::RefreshButton_Click() {
    CancelPick();
    if (ActiveMode != Mode::CALCULATION)
        RedrawAfterChange(true);  // a Move waiting for its destination keeps its band
    else
        SetActiveMode(kCodeCalculation);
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
        CenterMarker(*PickBox, At(x, y));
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
        const bool selected = ActiveMode == Mode::SELECTION && IsTrue(line.Selected);
        if (IsTrue(line.Exists)) DrawSingleLine(line, selected ? 13 : 5);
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
    if (EditHighlightShown && layout_.HighlightedLine.Index != found.Index) UnhighlightHoveredLine();
    layout_.HighlightedLine = found;
    EditHighlightShown = true;
    const WeldLine& line = layout_.Lines[static_cast<std::size_t>(found.Index)];
    SetStatusPanelText(2, "  Line Found   <Line ID:  " + QString::fromStdString(line.LineID) + ">");
    DrawSingleLine(line, 13);
    DrawingBoard->setToolTip("Line Number " + QString::number(found.Index));
    CenterMarker(*StartBox, line.StartPt);
    CenterMarker(*EndBox, line.EndPt);
    CenterMarker(*MidBox, line.MidPt);
}

void MainFrm::ForgetHover() {
    if (EditHighlightShown) UnhighlightHoveredLine();
    EditHighlightShown = false;
    layout_.HighlightedLine.Found = kFalse;
    for (platform::BoardMarker* m : {PickBox.get(), StartBox.get(), EndBox.get(), MidBox.get()}) m->SetVisible(false);
    DrawingBoard->setToolTip(QString());
    SetStatusPanelText(2, QString());
}

QString MainFrm::BoardToolTip() const { return DrawingBoard->toolTip(); }

// --- Mouse handlers --------------------------------------------------------------------------------

void MainFrm::DrawingBoard_MouseMove(int button, int /*shift*/, double x, double y) {
    MouseX = x;
    MouseY = y;
    const float tolerance = ActiveMode == Mode::SELECTION ? kHitToleranceSelection : kHitTolerance;
    // One walk over the lines serves the hit test and the line test of the snap below.
    const LineScan scan = ScanForSnap(layout_.Lines, static_cast<float>(x), static_cast<float>(y), tolerance, SnapMode);
    layout_.LineFound = scan.Hit;

    switch (ActiveMode) {
        case Mode::DRAW:
        case Mode::DIMENSION: {
            // The perpendicular snap needs the start point: before it, it acts as free snap.
            const int mode = SnapMode == kSnapPerpendicular && DrawStep != 1 ? kSnapFree : SnapMode;
            const SnapContext context{layout_.Lines, lineGrid_, DrawStart, &scan};
            const bool found = FindSnapPoint(context, static_cast<float>(x), static_cast<float>(y), mode, SnapPoint);
            if (found) {
                x = SnapPoint.X;
                y = SnapPoint.Y;
            }
            ShowSnapFeedback(found, x, y);
            if (ActiveMode == Mode::DRAW && DrawStep == 1) {
                const BoardPoint p = ApplyOrtho(DrawStart, x, y, OrthoMode);
                x = p.X;
                y = p.Y;
                DrawRubberLine(DrawStart, CurrentPoint);
                CurrentPoint = p;
                DrawRubberLine(DrawStart, CurrentPoint);
            } else if (ActiveMode == Mode::DIMENSION && DimStep == 2) {
                // The position of a dimension is always straight beside or above its middle.
                DimRubberBase = PendingDimension.MidPt;
                const BoardPoint p = ApplyOrtho(DimRubberBase, x, y, true);
                x = p.X;
                y = p.Y;
                DrawRubberLine(DimRubberBase, CurrentPoint);
                CurrentPoint = p;
                DrawRubberLine(DimRubberBase, CurrentPoint);
            } else {
                CurrentPoint = At(x, y);
            }
            break;
        }
        case Mode::EDIT: HoverInEdit(); break;
        case Mode::PAN:
            if (button == 1 && (HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions)))
                DrawPanFrame(x, y, PanStart, false);
            break;
        case Mode::ZOOM:
            if (button & 1) {
                DrawRubberBox(ZoomCorner, CurrentPoint.X, CurrentPoint.Y);
                CurrentPoint = At(x, y);
                DrawRubberBox(ZoomCorner, CurrentPoint.X, CurrentPoint.Y);
            }
            break;
        case Mode::SELECTION: {
            bool found = false;
            // A Rotate snaps only while its base point is awaited: its angle is typed, not picked.
            if ((RotateActive && RotateStep == 0) || (MoveActive && !RotateActive)) {
                // The perpendicular snap works only for a Move's destination, from its base point.
                const bool perpendicularAllowed = MoveActive && !RotateActive && MoveStep == 1;
                const int mode = SnapMode == kSnapPerpendicular && !perpendicularAllowed ? kSnapFree : SnapMode;
                const SnapContext context{layout_.Lines, lineGrid_, RotateActive ? DrawStart : MoveBase, &scan};
                found = FindSnapPoint(context, static_cast<float>(x), static_cast<float>(y), mode, SnapPoint);
                if (found) {
                    x = SnapPoint.X;
                    y = SnapPoint.Y;
                }
                if (MoveActive && !RotateActive) {
                    if (MoveStep == 1) {
                        const BoardPoint p = ApplyOrtho(MoveBase, x, y, OrthoMode);
                        x = p.X;
                        y = p.Y;
                        DrawRubberLine(MoveBase, CurrentPoint);
                        CurrentPoint = p;
                        DrawRubberLine(MoveBase, CurrentPoint);
                    } else {
                        CurrentPoint = At(x, y);
                    }
                }
            }
            ShowSnapFeedback(found, x, y);
            if ((button & 1) && CornerPicked && SelectionMethod >= 1 && SelectionMethod <= 3 && !MoveActive &&
                !RotateActive) {
                DrawRubberBox(SelCorner, CurrentPoint.X, CurrentPoint.Y);
                CurrentPoint = At(x, y);
                DrawRubberBox(SelCorner, CurrentPoint.X, CurrentPoint.Y);
            }
            break;
        }
        case Mode::CALCULATION: break;
    }

    if (!IsTrue(layout_.LineFound.Found) && EditHighlightShown) {
        EditHighlightShown = false;
        UnhighlightHoveredLine();
    }
    MouseX = x;
    MouseY = y;
    if (ActiveMode == Mode::DRAW) {
        EchoDrawInput(DrawStart);
    } else if (ActiveMode == Mode::SELECTION) {
        if (RotateActive)
            EchoRotateInput();
        else if (!MoveActive)
            EchoCornerInput();
        else
            EchoMoveInput(MoveBase);
    }
    ShowWorldCoordinates(x, y);
}

void MainFrm::PickDrawPoint() {
    ++DrawStep;
    if (DrawStep == 1) {
        BoardPoint p = At(SnapPoint.X, SnapPoint.Y);
        if (TypedPoint) {
            p = At(TypedX, TypedY);
            CurrentPoint = p;
        }
        DrawStart = p;
        return;
    }
    DrawStep = 0;
    DrawRubberLine(DrawStart, CurrentPoint);
    if (TypedPoint) CurrentPoint = At(TypedX, TypedY);

    WeldLine line;
    line.StartPt = At(DrawStart.X, DrawStart.Y);
    line.EndPt = At(CurrentPoint.X, CurrentPoint.Y);
    line.MidPt = At((static_cast<double>(DrawStart.X) + CurrentPoint.X) / 2,
                    (static_cast<double>(DrawStart.Y) + CurrentPoint.Y) / 2);
    line.Exists = kTrue;
    line.Selected = kFalse;
    line.LineID = "Line Number " + std::to_string(layout_.LineCounter + 1);
    bool stored = false;
    try {
        const double dx = static_cast<double>(ScreenToWorldX(layout_, line.StartPt.X)) - ScreenToWorldX(layout_, line.EndPt.X);
        const double dy = static_cast<double>(ScreenToWorldY(layout_, line.StartPt.Y)) - ScreenToWorldY(layout_, line.EndPt.Y);
        line.Length = std::sqrt(dx * dx + dy * dy);
        // Only a line whose ends and length are finite numbers enters the drawing.
        stored = std::isfinite(line.Length) && std::isfinite(line.StartPt.X) && std::isfinite(line.StartPt.Y) &&
                 std::isfinite(line.EndPt.X) && std::isfinite(line.EndPt.Y) && GrowLineArray(layout_.Lines);
    } catch (const NumericError&) {
        stored = false;
    }
    if (stored) {
        layout_.Lines.back() = line;
        DrawSingleLine(line, 5);
        // The count is 16 bits in the document: it stops at the largest value the file holds.
        if (layout_.LineCounter < kMaxListElements) ++layout_.LineCounter;
        // The list changed: a line found under the cursor before may not be the one at that index.
        layout_.LineFound.Found = kFalse;
    }
    // A refused line ends a chain: the next one would start from the refused end.
    if (PolyMode && stored) {
        DrawStart = CurrentPoint;
        DrawStep = 1;
    }
}

void MainFrm::PickDimensionPoint(double x, double y) {
    ++DimStep;
    Dimension& d = PendingDimension;
    if (DimStep == 1) {
        d.P1.X = SnapPoint.X;
        d.P1.Y = SnapPoint.Y;
        return;
    }
    if (DimStep == 2) {
        d.P2.X = SnapPoint.X;
        d.P2.Y = SnapPoint.Y;
        d.MidPt = At((static_cast<double>(d.P1.X) + d.P2.X) / 2, (static_cast<double>(d.P1.Y) + d.P2.Y) / 2);
        d.Ready = kTrue;
        CurrentPoint = d.MidPt;
        // The band starts here, so an Esc before any move erases a band of no length (nothing).
        DimRubberBase = d.MidPt;
        return;
    }
    const bool complete = CompleteDimension(d, x, y, layout_);
    CancelPick();
    if (complete && IsTrue(d.Ready)) {
        d.Exists = kTrue;
        if (GrowDimensionArray(layout_.Dimensions)) {
            layout_.Dimensions.back() = d;
            DrawDimension(DrawingBoard->GetSurface(), d);
        }
    }
    DimStep = 0;
    d.Ready = kFalse;
}

void MainFrm::DrawingBoard_MouseDown(int button, int shift, double x, double y) {
    LastButton = button;
    boxJustReleased_ = false;
    if (button == 1) {
        switch (ActiveMode) {
            case Mode::DIMENSION: PickDimensionPoint(x, y); break;
            case Mode::DRAW: PickDrawPoint(); break;
            case Mode::PAN:
                PanStart = At(x, y);
                if (HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions)) DrawPanFrame(x, y, PanStart, true);
                break;
            case Mode::ZOOM:
                ZoomCorner = At(x, y);
                CurrentPoint = ZoomCorner;
                break;
            case Mode::SELECTION:
                if (!MoveActive && !RotateActive && SelectionMethod >= 1 && SelectionMethod <= 3) {
                    SelCorner = At(x, y);
                    CurrentPoint = SelCorner;
                    CornerPicked = true;
                }
                break;
            default: break;
        }
    } else if (button == 2) {
        if (shift == 0) CancelPick();
        // A right click edits the line under the cursor.
        if (ActiveMode == Mode::EDIT) DrawingBoard_DblClick();
    }
    UpdateCommandPrompt();
}

void MainFrm::DrawingBoard_MouseUp(int button, int shift, double x, double y) {
    const auto popup = [this, x, y](QMenu* menu) {
        // Not exec(): the menu opens and the handlers go on; its items act when chosen.
        menu->popup(DrawingBoard->mapToGlobal(
            QPoint(platform::Surface::ToPixel(x), platform::Surface::ToPixel(y))));
    };
    switch (ActiveMode) {
        case Mode::ZOOM:
            if (button == 1) {
                // The box goes where it was drawn, not where the button came up.
                DrawRubberBox(ZoomCorner, CurrentPoint.X, CurrentPoint.Y);
                CurrentPoint = At(x, y);
                ZoomWindow(ZoomCorner, CurrentPoint);
            }
            break;
        case Mode::SELECTION:
            if (button == 1 && CornerPicked && SelectionMethod >= 1 && SelectionMethod <= 3) {
                DrawRubberBox(SelCorner, CurrentPoint.X, CurrentPoint.Y);
                SelectByRectangle(SelCorner, CurrentPoint, SelectionMethod != 3);
                CornerPicked = false;
                boxJustReleased_ = true;
            } else if (button == 2 && SelectionMethod == 0) {
                popup(!MoveActive && !RotateActive ? mnuSelection : mnuOsnap);
            }
            break;
        case Mode::PAN:
            if (button == 1 && (HasLines(layout_.Lines) || HasDimensions(layout_.Dimensions))) {
                PanEnd = At(x, y);
                ApplyPan(x, y);
                PanStart = At(x, y);
            }
            break;
        case Mode::DRAW:
            if (button == 2 && shift == 1) popup(mnuOsnap);
            break;
        default: break;
    }
    FocusCommandBoxIfEnabled();
    UpdateCommandPrompt();
}

void MainFrm::DrawingBoard_Click() {
    // A point typed for Move or Rotate acts whatever button was pressed on the board last.
    if (LastButton != 1 && !TypedPoint) return;
    const bool afterBox = boxJustReleased_;
    boxJustReleased_ = false;
    if (ActiveMode == Mode::CALCULATION) {
        if (HasLines(layout_.Lines)) {
            EcInput->setText(QString::fromStdString(FormatLength(layout_.WeldLoad.Eccentricity, 16, 0, false)));
            RotInput->setText(QString::fromStdString(NumberText(layout_.WeldLoad.Angle)) + QChar(0x00B0));
            PlaceLoad(1);
        }
    } else if (ActiveMode == Mode::SELECTION) {
        if (RotateActive) {
            RotatePick();
        } else if (MoveActive) {
            MovePick();
        } else if (SelectionMethod == 0 && !afterBox && IsTrue(layout_.LineFound.Found) &&
                   LineIndexValid(layout_.LineFound.Index)) {
            ToggleLineSelection(layout_.LineFound.Index);
        }
    }
}

void MainFrm::DrawingBoard_DblClick() {
    if (ActiveMode != Mode::EDIT || !IsTrue(layout_.LineFound.Found) || !LineIndexValid(layout_.LineFound.Index))
        return;
    layout_.RedrawOnActivate = kTrue;
    ShowLineDataFrm();
    // The dialog was modal: the window is active again now.
    Form_Activate();
}


}  // namespace orv::editor
