#pragma once
// Drawing a weld line: a start point, then an end point that the band follows. In poly mode the next
// line starts where the last one ended.
#include "editor/commands/BoardCommand.h"

namespace orv::editor {

class DrawLine final : public BoardCommand {
public:
    // pointer: where the pointer is when the command starts (the band's end until it moves).
    explicit DrawLine(const BoardPoint& pointer = {}) : current_(pointer), pointer_(pointer) {}

    // 0 awaits the start point, 1 the end point.
    int Step() const { return step_; }
    const BoardPoint& Start() const { return start_; }
    // The band's end: the pointer, straightened by ortho while the end is awaited.
    const BoardPoint& Current() const { return current_; }

    // The pointer moved to (x, y), already snapped. While the band is under way the point it stands
    // for is returned (straightened); before, the pointer counts as it is.
    std::optional<BoardPoint> PointerMoved(double x, double y, bool ortho);
    // A pick: the start is the snap point (or the typed point); the end is the band's end (or the
    // typed point) and gives the line from the start to it; an end on the start gives no line and
    // the end is still awaited.
    struct Segment {
        BoardPoint start;
        BoardPoint end;
    };
    std::optional<Segment> Pick(const BoardPoint& snap, const std::optional<BoardPoint>& typed);
    // Poly mode, after a line was stored: the next one starts at its end.
    void Chain();

    Prompt CommandPrompt() const override;
    std::optional<Rubber> Band() const override;
    std::optional<int> SnapModeFor(int chosen) const override;
    BoardPoint SnapBase() const override { return start_; }
    bool ShowsSnap() const override { return true; }
    // The band's end goes back to the pointer itself: a pick without a further move takes the point
    // pointed at, not the straightened end of the line given up.
    void CancelPick() override {
        step_ = 0;
        current_ = pointer_;
    }

private:
    int step_ = 0;
    BoardPoint start_;
    BoardPoint current_;
    BoardPoint pointer_;
};

}  // namespace orv::editor
