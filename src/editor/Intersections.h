#pragma once
// The crossing points of the weld lines: the crossing of two segments (also used by the crossing
// selection), the full list of every crossing, and the search the intersection snap makes near the
// pointer with the lines' spatial index, which finds the point the full list would give.
#include "core/layout/Layout.h"
#include "editor/LineGrid.h"

#include <cstddef>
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

// The most pairs of lines one search tries for a crossing (a few milliseconds of work). An ordinary
// drawing never comes near it: that takes well over a thousand lines through the pointer's reach with
// no two of them crossing there, and no two parallel.
inline constexpr std::size_t kCrossingPairBudget = std::size_t{1} << 20;

// What a search cost: the pairs it tried for a crossing, and whether it stopped at the budget.
struct CrossingWork {
    std::size_t PairsTried = 0;
    bool GaveUp = false;
};

// The first crossing, in the pair order of FindAllIntersections, within tolerance of (x, y) (the
// distance rounded to 32 bits, as FindIntersectionPointNear measures it), with Exists true: the point
// FindIntersectionPointNear would find in the full list. Only the lines the grid places near the
// point are intersected, and pairs that IntersectSegments refuses as parallel (both vertical, both
// horizontal, or the same 32-bit slope) are passed over without being tried; the grid is brought in
// step with lines first. After kCrossingPairBudget pairs tried without a crossing the search gives up
// and finds nothing: it never gives a point other than the full list's, and a pointer move stays
// quick however many lines pass near it.
PointHit FindCrossingNear(const std::vector<WeldLine>& lines, LineGrid& grid, float x, float y, float tolerance,
                          CrossingWork* work = nullptr);

// Prepares the last element for a new point: an empty list gets one element, a single element whose
// Exists is false is reused, otherwise a blank element is appended.
void GrowPointArray(std::vector<BoardPoint>& points);

}  // namespace orv::editor
