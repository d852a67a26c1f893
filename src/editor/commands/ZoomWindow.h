#pragma once
// The zoom window: pressed at one corner, dragged to the other (the box follows), released to zoom.
#include "editor/commands/BoardCommand.h"

#include <utility>

namespace orv::editor {

class ZoomWindow final : public BoardCommand {
public:
    const BoardPoint& Corner() const { return corner_; }
    const BoardPoint& Current() const { return current_; }
    bool Dragging() const { return dragging_; }

    void Press(const BoardPoint& at);
    // The pointer moved with the left button held (leftHeld) or not.
    void PointerMoved(const BoardPoint& at, bool leftHeld);
    // The release: the window to zoom to, from the pressed corner to where the button came up, when a
    // press began it; the box shown is taken away.
    std::optional<std::pair<BoardPoint, BoardPoint>> Release(const BoardPoint& at);

    Prompt CommandPrompt() const override;
    std::optional<Rubber> Band() const override;

private:
    BoardPoint corner_;
    BoardPoint current_;
    bool dragging_ = false;
};

}  // namespace orv::editor
