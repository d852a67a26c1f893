/*
 * Helpers shared by the board commands: comparing rubber bands by shape and corner coordinates,
 * turning pointer coordinates into board points, and carrying a picked point along with a zoom.
 */
#include "editor/commands/BoardCommand.h"

#include "editor/Snaps.h"

namespace orv::editor {

namespace {

bool SamePoint(const BoardPoint& l, const BoardPoint& r) { return l.X == r.X && l.Y == r.Y; }

}  // namespace

bool operator==(const Rubber& l, const Rubber& r) {
    return l.shape == r.shape && SamePoint(l.a, r.a) && SamePoint(l.b, r.b);
}

BoardPoint PointAt(double x, double y) { return BoardPoint{ToBoardFloat(x), ToBoardFloat(y), kFalse}; }

void FollowZoom(BoardPoint& p, double factor, double tx, double ty) {
    // Computed in double and narrowed once, e.g. factor 1.05, tx 2 takes X 10 to 12.5.
    p.X = static_cast<float>(p.X * factor + tx);
    p.Y = static_cast<float>(p.Y * factor + ty);
}

}  // namespace orv::editor
