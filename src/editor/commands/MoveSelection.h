#pragma once
// Moving the selected lines: a base point, then a destination that the band follows from it.
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class MoveSelection final : public BoardCommand {
public:
    explicit MoveSelection(const BoardPoint& pointer = {}) : current_(pointer), pointer_(pointer) {}

    // 0 awaits the base point, 1 the destination.
    int Step() const { return step_; }
    const BoardPoint& Base() const { return base_; }
    const BoardPoint& Destination() const { return dest_; }
    // The pointer, straightened by ortho from the base while the destination is awaited.
    const BoardPoint& Current() const { return current_; }

    // The pointer moved to (x, y), already snapped. While the band is under way the point it stands
    // for is returned (straightened); before, the pointer counts as it is.
    std::optional<BoardPoint> PointerMoved(double x, double y, bool ortho);
    // A pick at the pointer (or the typed point): true when it was the destination, which the
    // caller then moves the lines to (and ends the command, or keeps it waiting when it cannot).
    bool Pick(const std::optional<BoardPoint>& typed);

    Prompt CommandPrompt() const override;
    std::optional<Rubber> Band() const override;
    // The perpendicular snap works only for the destination, from the base point.
    std::optional<int> SnapModeFor(int chosen) const override;
    BoardPoint SnapBase() const override { return base_; }
    bool ShowsSnap() const override { return true; }
    // Back to the base point; a pick without a further move takes the point pointed at, not the
    // straightened end of the band.
    void StepBack() override {
        step_ = 0;
        current_ = pointer_;
    }
    void Follow(double factor, double tx, double ty) override;

private:
    int step_ = 0;
    BoardPoint base_;
    BoardPoint dest_;
    BoardPoint current_;
    BoardPoint pointer_;
};

}  // namespace orv::editor
