#pragma once
// The crossing points of the weld lines. The editor rebuilds the list after every change of the lines;
// the intersection snap and the crossing selection read it.
#include "core/layout/Layout.h"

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

// Prepares the last element for a new point: an empty list gets one element, a single element whose
// Exists is false is reused, otherwise a blank element is appended.
void GrowPointArray(std::vector<BoardPoint>& points);

}  // namespace orv::editor
