#pragma once
// Selection mode's picking: a click toggles the line under the pointer; after 'W', 'C' or 'R' a box
// is dragged from one corner to the other and selects (or removes) the lines it takes.
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class SelectionBox final : public BoardCommand {
public:
    // kSelectPick, kSelectWindow, kSelectCrossing, kSelectRemove or kSelectAll.
    int Method() const { return method_; }
    void SetMethod(int method) { method_ = method; }
    // A box method is pending: the next press starts a box.
    bool BoxPending() const;
    const BoardPoint& Corner() const { return corner_; }
    const BoardPoint& Current() const { return current_; }
    bool CornerPicked() const { return cornerPicked_; }

    void Press(const BoardPoint& at, int button);
    void PointerMoved(const BoardPoint& at, bool leftHeld);
    // The release of the left button: the box to select with, when one was dragged.
    struct Box {
        BoardPoint a;
        BoardPoint b;
        int method = 0;
    };
    std::optional<Box> Release(int button);
    // The click that follows a release: false when the box decided (the click toggles nothing).
    bool TakeClick();

    Prompt CommandPrompt() const override;
    std::optional<Rubber> Band() const override;
    // No snapping; the snap marker and text are hidden.
    bool ShowsSnap() const override { return true; }

private:
    int method_ = 0;
    BoardPoint corner_;
    BoardPoint current_;
    bool cornerPicked_ = false;
    bool boxJustReleased_ = false;
};

}  // namespace orv::editor
