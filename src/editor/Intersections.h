#pragma once
// The crossing points of the weld lines: the crossing of two segments (also used by the crossing
// selection), the full list of every crossing, and the search the intersection snap makes near the
// pointer with the lines' spatial index, which finds the point the full list would give.
#include "core/layout/Layout.h"
#include "editor/LineGrid.h"

#include <vector>

namespace orv::editor {

// The crossing of two segments, every bound inclusive and without tolerance. Parallel lines (also
// collinear, overlapping ones) give no crossing. A line ending exactly on another crosses it when the
// computed point falls within both (always for a horizontal and a vertical line).
bool IntersectSegments(const WeldLine& a, const WeldLine& b, BoardPoint& result);

// Replaces points with the crossings of every pair i < j in pair order, each with Exists true. found
// becomes true when a crossing exists; it is never set false. A point where k lines meet is stored
// once per pair. Exists of the lines is not looked at: the blank list has one element, hence no pair.
void FindAllIntersections(const std::vector<WeldLine>& lines, std::vector<BoardPoint>& points, bool& found);

// The first crossing, in the pair order of FindAllIntersections, within tolerance of (x, y) (the
// distance rounded to 32 bits, as FindIntersectionPointNear measures it), with Exists true: the point
// FindIntersectionPointNear would find in the full list. Only the lines the grid places near the
// point are intersected; the grid is brought in step with lines first.
PointHit FindCrossingNear(const std::vector<WeldLine>& lines, LineGrid& grid, float x, float y, float tolerance);

// Prepares the last element for a new point: an empty list gets one element, a single element whose
// Exists is false is reused, otherwise a blank element is appended.
void GrowPointArray(std::vector<BoardPoint>& points);

}  // namespace orv::editor
