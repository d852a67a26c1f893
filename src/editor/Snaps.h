#pragma once
// What lies under the cursor on the drawing board: the weld line under a point (the hit test), the
// point an object snap moves the cursor to, and the ortho constraint. Board coordinates throughout
// (inches, Y down). Each snap kind is one small function behind one dispatch table, so a new snap is
// one function and one table row.
#include "core/layout/Layout.h"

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

// The foot of the perpendicular from reference on the infinite line through the segment (also beyond
// its ends). False when it cannot be computed (a degenerate slope).
bool PerpendicularFoot(const WeldLine& line, const BoardPoint& reference, BoardPoint& result);

// What a snap looks at.
struct SnapContext {
    const std::vector<WeldLine>& lines;
    const std::vector<BoardPoint>& crossings;  // IntersectionPoints
    BoardPoint reference;                      // the other point of the perpendicular snap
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
