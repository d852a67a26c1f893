/*
 * Two-step pick for moving the selection: the first pick fixes the base and starts the band there,
 * pointer moves then drag the band's end (straightened by ortho from the base), and the second
 * pick records the destination for the caller.
 */
#include "editor/commands/MoveSelection.h"

#include "editor/Snaps.h"

namespace orv::editor {

std::optional<BoardPoint> MoveSelection::PointerMoved(double x, double y, bool ortho) {
    // Kept apart from current_ so StepBack can return the band's end to the unstraightened
    // pointer.
    pointer_ = PointAt(x, y);
    if (step_ != 1) {
        current_ = PointAt(x, y);
        return std::nullopt;
    }
    current_ = ApplyOrtho(base_, x, y, ortho);
    return current_;
}

bool MoveSelection::Pick(const std::optional<BoardPoint>& typed) {
    const BoardPoint picked = typed ? PointAt(typed->X, typed->Y) : current_;
    if (step_ == 0) {
        base_ = picked;
        // The band starts at the base: a typed base has no pointer move that would have put it there.
        current_ = picked;
        step_ = 1;
        return false;
    }
    // Step stays 1, so when the caller cannot move the lines there a further pick reports another
    // destination.
    dest_ = picked;
    return true;
}

Prompt MoveSelection::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::SELECTION;
    in.moveActive = true;
    in.moveStep = step_;
    return editor::CommandPrompt(in);
}

std::optional<Rubber> MoveSelection::Band() const {
    if (step_ != 1) return std::nullopt;
    return Rubber{Rubber::Shape::Line, base_, current_};
}

std::optional<int> MoveSelection::SnapModeFor(int chosen) const {
    return chosen == kSnapPerpendicular && step_ != 1 ? kSnapFree : chosen;
}

void MoveSelection::Follow(double factor, double tx, double ty) {
    // At step 0 nothing has been picked yet, so there is nothing to carry along.
    if (step_ != 1) return;
    FollowZoom(base_, factor, tx, ty);
    FollowZoom(current_, factor, tx, ty);
}

}  // namespace orv::editor
