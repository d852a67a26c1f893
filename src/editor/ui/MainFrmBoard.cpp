#include "editor/ui/MainFrm.h"

#include "platform/Surface.h"

// The drawing board: picking, snapping, hovering, rubber bands and redraw.

namespace orv::editor {

// --- Board ---------------------------------------------------------------------------------------

void MainFrm::DrawRubberLine(const BoardPoint& a, const BoardPoint& b) {
    platform::Surface& s = DrawingBoard->GetSurface();
    const platform::Surface::State saved = s.SaveState();
    s.DrawMode = platform::kDrawModeInvert;
    s.DrawStyle = platform::kStyleDotted;
    s.DrawWidth = 1;
    s.Line(a.X, a.Y, b.X, b.Y);
    s.RestoreState(saved);
}

void MainFrm::CancelPick() {
    if (ActiveMode == Mode::DRAW && DrawStep == 1) DrawRubberLine(DrawStart, CurrentPoint);
    if (ActiveMode == Mode::DIMENSION && (DimStep == 2 || DimStep == 3)) DrawRubberLine(DimRubberBase, CurrentPoint);
    DimStep = 0;
    DrawStep = 0;
}

void MainFrm::EraseMoveRubber() {
    if (ActiveMode == Mode::SELECTION && MoveStep == 1) DrawRubberLine(MoveBase, CurrentPoint);
}

void MainFrm::DrawAllLines(int normalColor, int selectedColor, bool highlight) {
    platform::Surface& s = DrawingBoard->GetSurface();
    s.Cls();
    for (const WeldLine& line : layout_.Lines) {
        s.DrawMode = platform::kDrawModeCopy;
        s.DrawStyle = platform::kStyleSolid;
        s.DrawWidth = 3;
        if (!IsTrue(line.Exists)) continue;
        const int color = highlight && IsTrue(line.Selected) ? selectedColor : normalColor;
        s.Line(line.StartPt.X, line.StartPt.Y, line.EndPt.X, line.EndPt.Y, platform::PaletteColor(color));
    }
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

// Picking, snapping, hovering and the commands on the board are added to these handlers with the
// board's behaviour; the window already routes the board's events to them.
void MainFrm::DrawingBoard_MouseDown(int button, int /*shift*/, double /*x*/, double /*y*/) { LastButton = button; }
void MainFrm::DrawingBoard_MouseUp(int, int, double, double) {}
void MainFrm::DrawingBoard_MouseMove(int, int, double x, double y) {
    MouseX = x;
    MouseY = y;
}
void MainFrm::DrawingBoard_Click() {}
void MainFrm::DrawingBoard_DblClick() {}

void MainFrm::RefreshButton_Click() {}

void MainFrm::FindAllIntersections() {}
void MainFrm::DrawDimensions() {}

}  // namespace orv::editor
