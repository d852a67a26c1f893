#pragma once
// Rotating the selected lines: a base point picked on the board (the rotation marker shows it), then
// an angle typed on the command line.
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class RotateSelection final : public BoardCommand {
public:
    // 0 awaits the base point, 1 the angle.
    int Step() const { return step_; }
    const BoardPoint& Base() const { return base_; }

    // The base point, at the pointer or the typed point; only while it is awaited.
    void Pick(const BoardPoint& at);

    Prompt CommandPrompt() const override;
    std::optional<BoardPoint> RotationMarker() const override;
    // The pointer snaps only while the base point is awaited (the angle is typed, not picked); the
    // perpendicular snap has nothing to drop from.
    std::optional<int> SnapModeFor(int chosen) const override;
    BoardPoint SnapBase() const override { return base_; }
    bool ShowsSnap() const override { return true; }
    void StepBack() override { step_ = 0; }
    void Follow(double factor, double tx, double ty) override;

private:
    int step_ = 0;
    BoardPoint base_;
};

}  // namespace orv::editor
