/*
 * The first pick stores the base and moves to step 1, where the marker shows it and further picks
 * are ignored until StepBack returns to step 0.
 */
#include "editor/commands/RotateSelection.h"

#include "editor/Snaps.h"

namespace orv::editor {

void RotateSelection::Pick(const BoardPoint& at) {
    if (step_ != 0) return;
    base_ = PointAt(at.X, at.Y);
    step_ = 1;
}

Prompt RotateSelection::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::SELECTION;
    in.rotateActive = true;
    in.rotateStep = step_;
    return editor::CommandPrompt(in);
}

std::optional<BoardPoint> RotateSelection::RotationMarker() const {
    if (step_ != 1) return std::nullopt;
    return base_;
}

std::optional<int> RotateSelection::SnapModeFor(int chosen) const {
    // At step 1 the angle is typed, so the pointer is taken as it is.
    if (step_ != 0) return std::nullopt;
    return chosen == kSnapPerpendicular ? kSnapFree : chosen;
}

void RotateSelection::Follow(double factor, double tx, double ty) {
    // Only a picked base is a point of the drawing to keep in place.
    if (step_ == 1) FollowZoom(base_, factor, tx, ty);
}

}  // namespace orv::editor
