#pragma once
// The pan drag: pressed on the drawing, dragged (a frame with a cross shows where the drawing goes),
// released to move it there. A further drag starts where the last one ended.
#include "editor/View.h"
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class PanDrag final : public BoardCommand {
public:
    const BoardPoint& Start() const { return start_; }
    const BoardPoint& End() const { return end_; }
    // The frame last shown.
    const PanFrameBox& Frame() const { return frame_; }

    // The press at (x, y) on a board of the given size; returns the frame to show there.
    PanFrameBox Press(double x, double y, double boardWidth, double boardHeight);
    // The drag to (x, y): the frame shown so far (to erase) and the one to show now.
    struct FrameStep {
        PanFrameBox previous;
        PanFrameBox next;
    };
    FrameStep Drag(double x, double y, double boardWidth, double boardHeight);
    // The release at (x, y): the pan from the press to there.
    ViewChange Release(double x, double y);

    Prompt CommandPrompt() const override;

private:
    BoardPoint start_;
    BoardPoint end_;
    PanFrameBox frame_;
};

}  // namespace orv::editor
