#include "editor/ui/MainFrm.h"

#include "editor/commands/PanDrag.h"
#include "platform/MessageBoxes.h"
#include "platform/Surface.h"

#include <QLineEdit>

// The view: zoom and pan.

namespace orv::editor {

// --- Applying a change -----------------------------------------------------------------------------

bool MainFrm::ApplyView(const ViewChange& change) { return ApplyViewChange(layout_, change); }

void MainFrm::RedrawAfterView() {
    RedrawDrawing();
    // The line found under the pointer, its markers and its text belong to the old view; the next
    // pointer move finds what is under it now.
    layout_.LineFound.Found = kFalse;
    ForgetHover();
}

// --- Buttons ---------------------------------------------------------------------------------------

void MainFrm::ApplyZoom(const ViewChange& change) {
    if (!ApplyView(change)) return;
    ShowZoomed(change);
}

void MainFrm::ShowZoomed(const ViewChange& change) {
    RedrawAfterView();
    // A Move or Rotate under way keeps its picked points on the same place of the drawing.
    KeepCommandInView(change.Factor, change.Tx, change.Ty);
}

void MainFrm::ShowZoomLimitMessage() {
    platform::ShowMessage(this, QString::fromLatin1(kZoomLimitMessage), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation, QStringLiteral("Warning:"));
}

void MainFrm::ZoomByFactor(float f) {
    ApplyZoom(ZoomByFactorChange(f, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight()));
}

void MainFrm::ZoomWindow(const BoardPoint& p1, const BoardPoint& p2) {
    const auto change = ZoomWindowChange(p1, p2, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight());
    if (change) ApplyZoom(*change);
}

void MainFrm::ZoomExtents(float margin) {
    const FitResult fit = FitExtents(layout_, margin, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight());
    if (fit.Outcome == FitOutcome::OutOfRange) ShowZoomLimitMessage();
    if (fit.Outcome == FitOutcome::Fitted) ShowZoomed(fit.Change);
}

void MainFrm::FinishViewButton() {
    // A zoom ends the calculation display: its load and labels belong to the fitted view.
    if (activeMode_ == Mode::CALCULATION) SetActiveMode(kCodeDraw);
    CancelPick();
    UpdateCommandPrompt();
    if (CommandBox->isEnabled()) CommandBox->setFocus();
}

void MainFrm::zDNButton_Click() {
    CancelPick();
    ZoomByFactor(kZoomOutStep);
    FinishViewButton();
}

void MainFrm::zUPButton_Click() {
    CancelPick();
    ZoomByFactor(kZoomInStep);
    FinishViewButton();
}

void MainFrm::ZoomExtentButton_Click() {
    CancelPick();
    ZoomExtents(kZoomExtentsMargin);
    FinishViewButton();
}

// --- Pan -------------------------------------------------------------------------------------------

void MainFrm::DrawFrame(const PanFrameBox& frame, const QColor& color) {
    platform::Surface& s = DrawingBoard->GetSurface();
    s.Box(frame.Left, frame.Top, frame.Right, frame.Bottom, color);
    const CrossLines c = PanFrameCross(frame);
    s.Line(c.H1X, c.H1Y, c.H2X, c.H2Y, color);
    s.Line(c.V1X, c.V1Y, c.V2X, c.V2Y, color);
}

void MainFrm::DrawPanFrame(double x, double y, bool final) {
    auto* pan = Active<PanDrag>();
    if (!pan) return;
    platform::Surface& s = DrawingBoard->GetSurface();
    const platform::Surface::State saved = s.SaveState();
    s.DrawStyle = platform::kStyleSolid;
    s.DrawWidth = 1;
    if (final) {
        s.DrawMode = platform::kDrawModeCopy;
        DrawFrame(pan->Frame(), platform::PaletteColor(11));
    } else {
        // Drawn again in invert mode, the previous frame disappears; the first one, drawn in copy
        // mode at the press, turns red instead and stays until the release redraws the board.
        const PanDrag::FrameStep step = pan->Drag(x, y, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight());
        s.DrawMode = platform::kDrawModeInvert;
        DrawFrame(step.previous, platform::PaletteColor(4));
        DrawFrame(step.next, platform::PaletteColor(4));
    }
    s.RestoreState(saved);
}

void MainFrm::ApplyPan(double x, double y) {
    auto* pan = Active<PanDrag>();
    if (!pan) return;
    // A pan that cannot be stored leaves the drawing where it was; the frames go either way.
    ApplyView(pan->Release(x, y));
    RedrawAfterView();
}

}  // namespace orv::editor
