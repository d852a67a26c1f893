/*
 * Three picks fill one pending Dimension: the first two store the snapped end points, the second
 * also sets their midpoint and marks it ready, and the third hands the position to
 * CompleteDimension. Only a completed dimension that is still ready is returned, flagged as
 * existing; either way the step goes back to 0 and Ready is cleared.
 */
#include "editor/commands/PlaceDimension.h"

#include "editor/Dimensions.h"
#include "editor/Snaps.h"

namespace orv::editor {

std::optional<BoardPoint> PlaceDimension::PointerMoved(double x, double y) {
    // The position of a dimension is always straight beside or above its middle.
    if (step_ != 2) {
        current_ = PointAt(x, y);
        return std::nullopt;
    }
    // Ortho is forced on, whatever the user chose.
    current_ = ApplyOrtho(pending_.MidPt, x, y, true);
    return current_;
}

std::optional<Dimension> PlaceDimension::Pick(const BoardPoint& snap, double x, double y, const LayoutState& view) {
    Dimension& d = pending_;
    switch (step_) {
        case 0:
            d.P1.X = snap.X;
            d.P1.Y = snap.Y;
            step_ = 1;
            return std::nullopt;
        case 1:
            d.P2.X = snap.X;
            d.P2.Y = snap.Y;
            // Summed in double before halving, e.g. P1 (0, 0) and P2 (3, 1) give MidPt (1.5, 0.5).
            d.MidPt = PointAt((static_cast<double>(d.P1.X) + d.P2.X) / 2, (static_cast<double>(d.P1.Y) + d.P2.Y) / 2);
            d.Ready = kTrue;
            // The band starts here, so an Esc before any move erases a band of no length (nothing).
            current_ = d.MidPt;
            step_ = 2;
            return std::nullopt;
        default: break;
    }
    // The position uses the raw (x, y), not the snap point.
    const bool complete = CompleteDimension(d, x, y, view);
    step_ = 0;
    std::optional<Dimension> made;
    // Both the completion and Ready must hold for a dimension to be made.
    if (complete && IsTrue(d.Ready)) {
        d.Exists = kTrue;
        made = d;
    }
    // P1 and P2 stay in pending_ but the next two picks overwrite them.
    d.Ready = kFalse;
    return made;
}

Prompt PlaceDimension::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::DIMENSION;
    in.dimStep = step_;
    return editor::CommandPrompt(in);
}

std::optional<Rubber> PlaceDimension::Band() const {
    if (step_ != 2) return std::nullopt;
    return Rubber{Rubber::Shape::Line, pending_.MidPt, current_};
}

std::optional<int> PlaceDimension::SnapModeFor(int chosen) const {
    // Unlike the line and move commands, this applies at every step, not only before a base point
    // exists.
    return chosen == kSnapPerpendicular ? kSnapFree : chosen;
}

}  // namespace orv::editor
