#pragma once
// Hands the drawn weld group and its load to the instantaneous-center solver: board lines become
// world segments in inches, the group is shifted to touch both axes, and it is mirrored when the
// load lies on its left, because the solver always takes the load on the right.
#include <vector>

#include "core/layout/Layout.h"
#include "core/weld/WeldSegment.h"
#include "core/weld/WeldSolver.h"

namespace orv {

// Smallest X (Y) over both ends of every segment, as a 32-bit value. ok is false for an empty list
// or a coordinate that is not finite; the smallest value found so far is returned then.
float SegmentsMinX(const std::vector<WeldSegment>& segments, bool& ok);
float SegmentsMinY(const std::vector<WeldSegment>& segments, bool& ok);

// One segment per element of the layout's line list, in world inches, shifted and (for a load on
// the left, Side 0) mirrored as the solver needs them. False when a coordinate is not finite
// (a broken view transform); segments is then left empty.
bool DrawnSegments(const LayoutState& layout, std::vector<WeldSegment>& segments);

// The strength of the drawn group under the drawing's load for electrode strength FEXX (ksi) and
// weld size w (inches); the capacity window passes 1 and 1. Reads the layout only at its start.
// A group or load that cannot be analysed ends as Failed with P = 0.
SolveResult AnalyzeDrawnGroup(const LayoutState& layout, double FEXX, double w, WeldSolverState& state,
                              const SolverHooks& hooks = {});

}  // namespace orv
