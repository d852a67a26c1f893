/*
 * Builds the eight standard weld groups and measures them. Each public procedure only supplies a
 * lambda that draws its segments from the scaled lengths. RunShape checks the inputs, scales so
 * the shorter length is one unit and builds the group. It then either returns a centroid distance
 * in input units, or runs SolveICR with a fixed electrode strength and weld size and turns the
 * strength P into the coefficient C.
 */
#include "core/weld/StandardShapes.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

using Segments = std::vector<WeldSegment>;

WeldSegment Seg(double x1, double y1, double x2, double y2) { return WeldSegment{{x1, y1}, {x2, y2}, 0.0, 0.0}; }

// FromRightWeld measures xL from the weld at X = K instead of from X = 0. FromTop measures yL down
// from the top of the group.
enum class XMode { Centroid, FromRightWeld };
enum class YMode { Centroid, FromTop };

// What every shape shares: the scale that makes the shorter length one inch, the run, C, the distances.
template <typename Build>
double RunShape(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                const SolverHooks& hooks, SolveResult* result, Build build, XMode xMode, YMode yMode) {
    // The result is cleared first, so every early return leaves it at its default.
    if (result) *result = SolveResult{};
    if (ShapeMode < 0 || ShapeMode > 2) return 0.0;
    // A length that is not positive (or a negative second length) has no shape; the window refuses it first.
    if (!std::isfinite(L) || !std::isfinite(kL) || !std::isfinite(aL) || !std::isfinite(angle) || !(L > 0.0) ||
        kL < 0.0)
        return 0.0;

    double scale;
    // Example: L = 10, kL = 4 gives scale 0.25, so Ls = 2.5 and K = 1. With kL = 0, L = 0.5 gives
    // scale 2 (Ls = 1), and L = 4 keeps scale 1.
    if (kL == 0.0)
        scale = L > 1.0 ? 1.0 : 1.0 / L;
    else
        scale = 1.0 / std::min(L, kL);
    // The sign of aL is dropped: only the size of the eccentricity reaches the solver.
    const double Ls = L * scale, K = kL * scale, e = std::fabs(aL) * scale;
    // The flag tells single-line shapes to build one line. Shapes that ignore it build with K = 0,
    // so ShapeTwoVertical then lays two lines on top of each other at X = 0.
    const Segments segments = build(Ls, K, kL == 0.0);

    if (ShapeMode == 1) {
        const double cx = SegmentCentroidX(segments);
        // Example, ShapeChannelWebLeft with L = 10, kL = 5: scale 0.2 gives flanges of 1 and a web
        // of 2. Then cx = (0.5·1 + 0·2 + 0.5·1) / 4 = 0.25, and dividing by 0.2 gives xL = 1.25.
        return (xMode == XMode::Centroid ? cx : K - cx) / scale;
    }
    if (ShapeMode == 2)
        return (yMode == YMode::Centroid ? SegmentCentroidY(segments) : TopToCentroid(segments)) / scale;

    // Electrode strength 70 and weld size 0.0625 are the same for every table coefficient.
    const SolveResult r = SolveICR(segments, e, angle, 70.0, 0.0625, scale, state, hooks);
    if (result) *result = r;
    // Since 16 × 0.0625 is 1, C equals P per scaled length. Example: P = 20 with Ls = 2.5 gives C
    // = 8.
    return r.P / Ls / 16.0 / 0.0625;
}

}  // namespace

// Top and bottom start at 0, so the height always reaches Y = 0. Example, ShapeAngleLegLeft with L
// = 2, K = 1: centroid Y = (1·2 + 2·1)/3 = 4/3, top is 2, result is 2/3.
double TopToCentroid(const std::vector<WeldSegment>& segments) {
    double top = 0.0, bottom = 0.0;
    for (const auto& s : segments) {
        top = std::max({top, s.P1.Y, s.P2.Y});
        bottom = std::min({bottom, s.P1.Y, s.P2.Y});
    }
    return std::fabs(top - bottom) - SegmentCentroidY(segments);
}

double ShapeTwoVertical(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                        const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool) { return Segments{Seg(0, 0, 0, L), Seg(K, 0, K, L)}; },
                    XMode::Centroid, YMode::Centroid);
}

double ShapeTwoHorizontal(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                          const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool) { return Segments{Seg(0, 0, L, 0), Seg(0, K, L, K)}; },
                    XMode::Centroid, YMode::Centroid);
}

double ShapeBoxKLWide(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                      const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool) {
                        // K wide and L high; ShapeBoxLWide swaps the two.
                        return Segments{Seg(0, 0, K, 0), Seg(K, 0, K, L), Seg(0, L, K, L), Seg(0, 0, 0, L)};
                    },
                    XMode::Centroid, YMode::Centroid);
}

double ShapeBoxLWide(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                     const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool) {
                        return Segments{Seg(0, 0, L, 0), Seg(L, 0, L, K), Seg(0, K, L, K), Seg(0, 0, 0, K)};
                    },
                    XMode::Centroid, YMode::Centroid);
}

double ShapeChannelWebLeft(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                           const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool single) {
                        // With kL = 0 the group is only the web.
                        if (single) return Segments{Seg(0, 0, 0, L)};
                        return Segments{Seg(0, 0, K, 0), Seg(0, 0, 0, L), Seg(0, L, K, L)};
                    },
                    XMode::Centroid, YMode::Centroid);
}

double ShapeChannelWebRight(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                            const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool single) {
                        if (single) return Segments{Seg(0, 0, 0, L)};
                        // The web is at X = K and the flanges reach left to X = 0, so xL is
                        // measured from this web.
                        return Segments{Seg(0, 0, K, 0), Seg(K, 0, K, L), Seg(0, L, K, L)};
                    },
                    XMode::FromRightWeld, YMode::Centroid);
}

double ShapeAngleLegLeft(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                         const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool single) {
                        if (single) return Segments{Seg(0, 0, 0, L)};
                        return Segments{Seg(0, 0, 0, L), Seg(0, L, K, L)};
                    },
                    XMode::Centroid, YMode::FromTop);
}

double ShapeAngleLegRight(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                          const SolverHooks& hooks, SolveResult* result) {
    return RunShape(L, kL, aL, angle, ShapeMode, state, hooks, result,
                    [](double L, double K, bool single) {
                        if (single) return Segments{Seg(0, 0, 0, L)};
                        // The top leg runs from X = 0 to K and the vertical leg stands at X = K.
                        // So xL is measured from the vertical leg and yL from the top.
                        return Segments{Seg(0, L, K, L), Seg(K, 0, K, L)};
                    },
                    XMode::FromRightWeld, YMode::FromTop);
}

}  // namespace orv
