#pragma once
// Placing a dimension: its first point, its second point, then its position, which the band shows
// straight beside or above the middle of the two points.
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class PlaceDimension final : public BoardCommand {
public:
    explicit PlaceDimension(const BoardPoint& pointer = {}) : current_(pointer) {}

    // 0 awaits the first point, 1 the second, 2 the position.
    int Step() const { return step_; }
    const Dimension& Pending() const { return pending_; }
    // The band runs from the middle of the two points to here while the position is awaited.
    const BoardPoint& Current() const { return current_; }

    // The pointer moved to (x, y), already snapped. While the band is under way the point it stands
    // for is returned (straightened); before, the pointer counts as it is.
    std::optional<BoardPoint> PointerMoved(double x, double y);
    // A pick at the snap point; the position is picked at (x, y) itself. The third pick gives the
    // finished dimension, or nothing when none can be made there; either way the next pick starts
    // a new one.
    std::optional<Dimension> Pick(const BoardPoint& snap, double x, double y, const LayoutState& view);

    Prompt CommandPrompt() const override;
    std::optional<Rubber> Band() const override;
    // The perpendicular snap has no line under way to drop from: it acts as free snap.
    std::optional<int> SnapModeFor(int chosen) const override;
    bool ShowsSnap() const override { return true; }
    void CancelPick() override { step_ = 0; }

private:
    int step_ = 0;
    Dimension pending_;
    BoardPoint current_;
};

}  // namespace orv::editor
