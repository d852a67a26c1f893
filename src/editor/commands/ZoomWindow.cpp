/*
 * Drives the zoom window's drag. Press sets both corners and starts dragging, PointerMoved follows
 * the pointer only while dragging with the left button held, and Band draws the box meanwhile.
 * Release ends the drag and returns both corners.
 */
#include "editor/commands/ZoomWindow.h"

namespace orv::editor {

void ZoomWindow::Press(const BoardPoint& at) {
    corner_ = at;
    current_ = at;
    dragging_ = true;
}

void ZoomWindow::PointerMoved(const BoardPoint& at, bool leftHeld) {
    if (dragging_ && leftHeld) current_ = at;
}

std::optional<std::pair<BoardPoint, BoardPoint>> ZoomWindow::Release(const BoardPoint& at) {
    // A release that no press began gives no window.
    if (!dragging_) return std::nullopt;
    dragging_ = false;
    current_ = at;
    return std::pair{corner_, current_};
}

Prompt ZoomWindow::CommandPrompt() const {
    PromptInput in;
    in.mode = Mode::ZOOM;
    return editor::CommandPrompt(in);
}

std::optional<Rubber> ZoomWindow::Band() const {
    if (!dragging_) return std::nullopt;
    return Rubber{Rubber::Shape::Box, corner_, current_};
}

}  // namespace orv::editor
