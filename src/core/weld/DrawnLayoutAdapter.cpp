/*
 * Turns the layout's drawn lines into world-inch weld segments and solves them with SolveICR.
 * DrawnSegments converts each line's ends through the view transform into a scratch list and
 * subtracts the smallest X and Y. For Side 0 it also negates X and shifts again, so the mirrored
 * group still starts at X = 0. AnalyzeDrawnGroup adds the load and returns Failed before the
 * solver when any of this cannot be done.
 */
#include "core/weld/DrawnLayoutAdapter.h"

#include <cmath>

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"

namespace orv {

namespace {

// The first segment seeds the minimum with its own ends, so no starting zero takes part. The
// running value is rounded to float at each step. Example: X ends 3, 5 and then 2, 7 give 3 and
// then 2.
template <typename Coord>
float SegmentsMin(const std::vector<WeldSegment>& segments, bool& ok, Coord coord) {
    ok = false;
    float running = 0.0f;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double a = coord(segments[i].P1);
        const double b = coord(segments[i].P2);
        if (!std::isfinite(a) || !std::isfinite(b)) return running;
        const double lowest = i == 0 ? MinOf(a, b) : MinOf(MinOf(a, b), static_cast<double>(running));
        running = static_cast<float>(lowest);
    }
    // Reached only when every coordinate was finite. An empty list still leaves ok false and
    // returns 0.
    ok = !segments.empty();
    return running;
}

double XOf(const WorldPoint& p) { return p.X; }
double YOf(const WorldPoint& p) { return p.Y; }

}  // namespace

float SegmentsMinX(const std::vector<WeldSegment>& segments, bool& ok) {
    return SegmentsMin(segments, ok, XOf);
}

float SegmentsMinY(const std::vector<WeldSegment>& segments, bool& ok) {
    return SegmentsMin(segments, ok, YOf);
}

bool DrawnSegments(const LayoutState& layout, std::vector<WeldSegment>& segments) {
    segments.clear();
    if (!IsTransformValid(layout)) return false;
    std::vector<WeldSegment> group;
    group.reserve(layout.Lines.size());
    // The group is built in a scratch list, so any failure below leaves the caller's segments
    // empty.
    try {
        for (const WeldLine& line : layout.Lines) {
            WeldSegment s;
            s.P1 = {ScreenToWorldX(layout, line.StartPt.X), ScreenToWorldY(layout, line.StartPt.Y)};
            s.P2 = {ScreenToWorldX(layout, line.EndPt.X), ScreenToWorldY(layout, line.EndPt.Y)};
            group.push_back(s);
        }
    } catch (const NumericError&) {
        return false;  // a world coordinate beyond the 32-bit range
    }

    if (group.empty()) return true;  // nothing drawn: the solver reports that it has nothing to analyse

    bool okX = false, okY = false;
    const float minX = SegmentsMinX(group, okX);
    const float minY = SegmentsMinY(group, okY);
    if (!okX || !okY) return false;
    // After this the lowest end sits at (about) 0 on each axis. The subtracted minimum is the
    // float-rounded value.
    for (WeldSegment& s : group) {
        s.P1.X -= minX;
        s.P2.X -= minX;
        s.P1.Y -= minY;
        s.P2.Y -= minY;
    }

    // Negating X mirrors the group about X = 0, and shifting by the new minimum brings it back.
    // Example: ends at X 0 and 4 become -4 and 0, then 4 and 0.
    if (layout.WeldLoad.Side == 0) {
        for (WeldSegment& s : group) {
            s.P1.X = -s.P1.X;
            s.P2.X = -s.P2.X;
        }
        const float mirroredMinX = SegmentsMinX(group, okX);
        if (!okX) return false;
        for (WeldSegment& s : group) {
            s.P1.X -= mirroredMinX;
            s.P2.X -= mirroredMinX;
        }
    }
    segments = std::move(group);
    return true;
}

SolveResult AnalyzeDrawnGroup(const LayoutState& layout, double FEXX, double w, WeldSolverState& state,
                              const SolverHooks& hooks) {
    std::vector<WeldSegment> segments;
    // Example: 1.5 ft becomes 18 in.
    const double e = layout.WeldLoad.Eccentricity * 12.0;  // the drawing keeps it in feet
    const double angle = layout.WeldLoad.Angle;
    if (!DrawnSegments(layout, segments) || !std::isfinite(e) || !std::isfinite(angle)) {
        SolveResult failed;
        failed.Outcome = SolveOutcome::Failed;
        return failed;
    }
    // An empty drawing passes DrawnSegments and reaches the solver with no segments. The scale is
    // 1 because the segments are already in inches.
    return SolveICR(segments, e, angle, FEXX, w, 1.0, state, hooks);
}

}  // namespace orv
