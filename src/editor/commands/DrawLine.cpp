#include "editor/commands/DrawLine.h"

#include "editor/Snaps.h"

namespace orv::editor {

std::optional<BoardPoint> DrawLine::PointerMoved(double x, double y, bool ortho) {
    pointer_ = PointAt(x, y);
    if (step_ != 1) {
        current_ = PointAt(x, y);
        return std::nullopt;
    }
    current_ = ApplyOrtho(start_, x, y, ortho);
    return current_;
}

std::optional<DrawLine::Segment> DrawLine::Pick(const BoardPoint& snap, const std::optional<BoardPoint>& typed) {
    if (step_ == 0) {
        start_ = PointAt(snap.X, snap.Y);
        if (typed) {
            start_ = PointAt(typed->X, typed->Y);
            // A typed start has no pointer move that would have put the band's end there.
            current_ = start_;
        }
        step_ = 1;
        return std::nullopt;
    }
    if (typed) current_ = PointAt(typed->X, typed->Y);
    // An end on the start itself would be a line of length 0, which no mode can pick yet which counts
    // as a weld segment: no line, the end is still awaited.
    if (current_.X == start_.X && current_.Y == start_.Y) return std::nullopt;
    step_ = 0;
    return Segment{start_, current_};
}

void DrawLine::Chain() {
    start_ = current_;
    step_ = 1;
}

Prompt DrawLine::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::DRAW;
    in.drawStep = step_;
    return editor::CommandPrompt(in);
}

std::optional<Rubber> DrawLine::Band() const {
    if (step_ != 1) return std::nullopt;
    return Rubber{Rubber::Shape::Line, start_, current_};
}

std::optional<int> DrawLine::SnapModeFor(int chosen) const {
    // The perpendicular snap needs the start point: before it, it acts as free snap.
    return chosen == kSnapPerpendicular && step_ != 1 ? kSnapFree : chosen;
}

}  // namespace orv::editor
