/*
 * The press fixes the drag start and its preview frame, each drag returns the old frame to erase
 * with the new one, and the release gives the pan and makes its end the next start.
 */
#include "editor/commands/PanDrag.h"

namespace orv::editor {

PanFrameBox PanDrag::Press(double x, double y, double boardWidth, double boardHeight) {
    start_ = PointAt(x, y);
    frame_ = PanFrameFor(x, y, start_, boardWidth, boardHeight);
    return frame_;
}

PanDrag::FrameStep PanDrag::Drag(double x, double y, double boardWidth, double boardHeight) {
    const FrameStep step{frame_, PanFrameFor(x, y, start_, boardWidth, boardHeight)};
    frame_ = step.next;
    return step;
}

ViewChange PanDrag::Release(double x, double y) {
    end_ = PointAt(x, y);
    // Taken from the stored float start, so the pan is (x - start.X, y - start.Y).
    const ViewChange change = PanChange(start_.X, start_.Y, x, y);
    start_ = end_;
    return change;
}

Prompt PanDrag::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::PAN;
    return editor::CommandPrompt(in);
}

}  // namespace orv::editor
