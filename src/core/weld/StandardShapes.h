#pragma once
// The eight standard weld configurations of the weld coefficient tables: build the segments from L and kL,
// and return the coefficient C (ShapeMode 0) or a centroid distance (1: xL, 2: yL).

#include <vector>

#include "core/weld/WeldSegment.h"
#include "core/weld/WeldSolver.h"

namespace orv {

// Every shape: (L, kL, aL, angle in degrees from the vertical, ShapeMode) -> C, xL or yL; any other mode 0.
// The run uses `state` and `hooks` as SolveICR does; `result`, when given, receives the solver's outcome
// (ShapeMode 0 only). L <= 0, kL < 0 or a non-finite input gives 0 with outcome Failed.
using ShapeProcedure = double (*)(double L, double kL, double aL, double angle, int ShapeMode,
                                  WeldSolverState& state, const SolverHooks& hooks, SolveResult* result);

double ShapeTwoVertical(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                        const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeTwoHorizontal(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                          const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeBoxKLWide(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                      const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeBoxLWide(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                     const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeChannelWebLeft(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                           const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeChannelWebRight(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                            const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeAngleLegLeft(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                         const SolverHooks& hooks = {}, SolveResult* result = nullptr);
double ShapeAngleLegRight(double L, double kL, double aL, double angle, int ShapeMode, WeldSolverState& state,
                          const SolverHooks& hooks = {}, SolveResult* result = nullptr);

// |max(0, every end's Y) - min(0, every end's Y)| - the length-weighted centroid Y.
double TopToCentroid(const std::vector<WeldSegment>& segments);

}  // namespace orv
