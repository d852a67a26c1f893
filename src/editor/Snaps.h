#pragma once
// What lies under the cursor on the drawing board: the weld line under a point (the hit test), the
// point an object snap moves the cursor to, and the ortho constraint. Board coordinates throughout
// (inches, Y down). Each snap kind is one small function behind one dispatch table, so a new snap is
// one function and one table row. A pointer move walks the lines once: the hit test and the line test
// of the snap share one LineScan.
#include "core/layout/Layout.h"
#include "editor/LineGrid.h"

#include <vector>

namespace orv::editor {

// Snap modes (the value of MainFrm::SnapMode).
inline constexpr int kSnapFree = 0;
inline constexpr int kSnapEnd = 1;
inline constexpr int kSnapMid = 2;
inline constexpr int kSnapNearest = 3;
inline constexpr int kSnapIntersection = 4;
inline constexpr int kSnapPerpendicular = 5;

// Tolerances in board inches. The hit test measures how far a point is from lying on a segment as
// |L - (a + b)| (a, b the distances to the ends, L the length): the points within t form an ellipse
// with the ends as foci.
inline constexpr float kHitTolerance = 0.001f;
inline constexpr float kHitToleranceSelection = 0.0025f;
inline constexpr float kEndSnapLineTolerance = 0.0025f;
inline constexpr double kEndSnapDistance = 0.05;
inline constexpr float kMidSnapTolerance = 0.001f;
inline constexpr float kNearestSnapTolerance = 0.0001f;
inline constexpr float kIntersectionSnapDistance = 0.1f;
inline constexpr float kPerpendicularSnapTolerance = 0.01f;

// Line orientation: 1 vertical (equal X, also a line of length 0), 2 horizontal, 4 sloped; exact.
inline constexpr int kVertical = 1;
inline constexpr int kHorizontal = 2;
inline constexpr int kSloped = 4;
int LineOrientation(const WeldLine& line);

// The first element (index order) with Exists true whose deviation is within tolerance.
LineHit FindLineAtPoint(const std::vector<WeldLine>& lines, float x, float y, float tolerance);

// The first stored crossing with Exists true within tolerance of the point.
PointHit FindIntersectionPointNear(const std::vector<BoardPoint>& points, float x, float y, float tolerance);

// One walk over the lines at a point: the first line (index order, Exists true) within each of two
// tolerances, and, when ends is set, the first line whose start, or else whose end, lies within
// kEndSnapDistance. A tolerance that is NaN is not looked for. The walk stops once everything asked
// for is found; a bounding-box test with squared distances passes over the lines that cannot be
// within a tolerance before any square root, so the answers are those of measuring every line.
// FindLineAtPoint and the snaps' line tests are this walk.
struct LineScan {
    float X = 0, Y = 0;
    float HitTolerance = 0, SnapTolerance = 0;
    bool Ends = false;
    LineHit Hit;      // within HitTolerance
    LineHit SnapHit;  // within SnapTolerance
    int EndLine = -1;
    bool EndIsStart = false;
};
LineScan ScanLines(const std::vector<WeldLine>& lines, float x, float y, float hitTolerance, float snapTolerance,
                   bool ends);

// The tolerance of the line test a snap mode makes (NaN for the modes without one).
float SnapLineTolerance(int mode);

// The walk of a pointer move: the hit test at hitTolerance and the line test of the snap mode.
inline LineScan ScanForSnap(const std::vector<WeldLine>& lines, float x, float y, float hitTolerance, int mode) {
    return ScanLines(lines, x, y, hitTolerance, SnapLineTolerance(mode), mode == kSnapEnd);
}

// The foot of the perpendicular from reference on the infinite line through the segment (also beyond
// its ends). False when it cannot be computed (a degenerate slope).
bool PerpendicularFoot(const WeldLine& line, const BoardPoint& reference, BoardPoint& result);

// What a snap looks at.
struct SnapContext {
    const std::vector<WeldLine>& lines;
    LineGrid& grid;                 // the lines' spatial index, for the intersection snap
    BoardPoint reference;           // the other point of the perpendicular snap
    const LineScan* scan = nullptr;  // a walk already made at the point; used when it covers the snap
};

// One snap kind: on success writes the snapped point into result and returns true.
using SnapFunction = bool (*)(const SnapContext& context, float x, float y, BoardPoint& result);

bool SnapToEnd(const SnapContext& context, float x, float y, BoardPoint& result);
bool SnapToMid(const SnapContext& context, float x, float y, BoardPoint& result);
bool SnapToNearest(const SnapContext& context, float x, float y, BoardPoint& result);
bool SnapToIntersection(const SnapContext& context, float x, float y, BoardPoint& result);
bool SnapToPerpendicular(const SnapContext& context, float x, float y, BoardPoint& result);

// The snap function of a mode; nullptr for free snap and any unknown mode.
SnapFunction SnapFunctionFor(int mode);

// Sets result's X and Y to the cursor, then applies the snap of mode. True when a snap point was
// found (result then holds it, a copied point with its Exists); false leaves result at the cursor.
bool FindSnapPoint(const SnapContext& context, float x, float y, int mode, BoardPoint& result);

// A board coordinate as a 32-bit float; beyond the float range it becomes an infinity of its sign
// (never an undefined conversion), which every caller then refuses.
float ToBoardFloat(double v);

// With ortho, the point is pulled onto the horizontal or vertical through base, whichever it is
// nearer to; an exact tie (|dx| = |dy|) stays as it is. Without ortho, the point unchanged.
BoardPoint ApplyOrtho(const BoardPoint& base, double x, double y, bool ortho);

}  // namespace orv::editor
