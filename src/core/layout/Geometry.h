#pragma once
// Geometry of the drawn weld group: its total length, its centroid, and moving or rotating the
// selected lines. None of these looks at Exists: the blank list holds one all-zero element, which adds
// nothing.

#include "core/layout/Layout.h"

#include <vector>

namespace orv {

// Recomputes MidPt = (StartPt + EndPt) / 2 from the stored ends (MidPt.Exists is left alone).
void UpdateMidPoint(WeldLine& line);

// Sum of the world lengths of every element, the ends converted with the view transform (32-bit world
// coordinates, squared and summed in 64-bit). Throws NumericError when the transform cannot convert.
double TotalLineLength(const LayoutState& view, const std::vector<WeldLine>& lines);

// The length-weighted centroid in BOARD coordinates. A group of total length 0 (the blank list, or only
// zero-length lines) has no centroid; it gives 0 rather than 0/0.
double LineCentroidX(const std::vector<WeldLine>& lines);
double LineCentroidY(const std::vector<WeldLine>& lines);

// Adds (to - from) to both ends of every selected line and recomputes its MidPt. When a moved point
// would lie beyond the drawing's range under view (IsBoardPointInRange), throws NumericError and
// leaves the list unchanged.
void MoveSelectedLines(const LayoutState& view, BoardPoint from, BoardPoint to, std::vector<WeldLine>& lines);

// Turns every selected line about base by angle RADIANS (StartPt, then EndPt; MidPt recomputed). Board
// Y grows downward, so a positive angle turns clockwise on the board. When a turned point would lie
// beyond the drawing's range under view, throws NumericError and leaves the list unchanged.
void RotateSelectedLines(const LayoutState& view, BoardPoint base, std::vector<WeldLine>& lines, double angle);

}  // namespace orv
