#pragma once
// A pick under way on the board: drawing a line, placing a dimension, moving or rotating the
// selection, the zoom window, the selection box, the pan drag. One object owns the pick's steps and
// points, takes the board's events and says what to show (the band or box, the prompt, the snap that
// applies, the rotation marker). The main window forwards its events to the one active command and
// draws what it says; nothing here knows about the window.
#include "core/layout/Layout.h"
#include "editor/Modes.h"

#include <optional>

namespace orv::editor {

// A dotted shape drawn in invert mode over the drawing: drawn a second time, it erases itself.
struct Rubber {
    enum class Shape { Line, Box };
    Shape shape = Shape::Line;
    BoardPoint a;
    BoardPoint b;
};
bool operator==(const Rubber& l, const Rubber& r);

// The board point of pointer coordinates (board units, saturating to the float range).
BoardPoint PointAt(double x, double y);

class BoardCommand {
public:
    virtual ~BoardCommand() = default;

    // The command line's prompt for the step the command is at.
    virtual Prompt CommandPrompt() const = 0;
    // The band or box the board shows for the pick under way; none between picks.
    virtual std::optional<Rubber> Band() const { return std::nullopt; }
    // Where the rotation marker stands; none for the commands that show none.
    virtual std::optional<BoardPoint> RotationMarker() const { return std::nullopt; }
    // The snap mode the pointer is snapped with when the user chose `chosen`; none where the command
    // takes the pointer as it is.
    virtual std::optional<int> SnapModeFor(int /*chosen*/) const { return std::nullopt; }
    // The point the perpendicular snap drops from.
    virtual BoardPoint SnapBase() const { return {}; }
    // Whether the status bar and the pick box tell about the snap while the command is active.
    virtual bool ShowsSnap() const { return false; }
    // A right click, Esc in drawing modes, a zoom button, a mode change: the line or dimension under
    // way is given up. Commands of the selection keep their steps.
    virtual void CancelPick() {}
    // Esc in selection mode: a Move or Rotate goes back to its base point.
    virtual void StepBack() {}
    // After a zoom scaled every stored point by factor about the board's origin and moved it by
    // (tx, ty): the points picked so far stay on the same place of the drawing.
    virtual void Follow(double /*factor*/, double /*tx*/, double /*ty*/) {}

protected:
    BoardCommand() = default;
    BoardCommand(const BoardCommand&) = default;
    BoardCommand& operator=(const BoardCommand&) = default;
};

// A point carried along with a zoom (see Follow).
void FollowZoom(BoardPoint& p, double factor, double tx, double ty);

}  // namespace orv::editor
