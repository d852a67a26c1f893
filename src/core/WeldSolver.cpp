/*
 * Provides the single solver state and the solver entry points. SolveICR and ConcentricStrength
 * return a default SolveResult, and TurnedGroup returns its input.
 */
#include "core/WeldSolver.h"

namespace orv {

// A function-local static is built on the first call and then shared by every caller.
WeldSolverState& WeldSolverGlobals() {
    static WeldSolverState state;
    return state;
}

SolveResult SolveICR(const std::vector<WeldSegment>&, double, double, double, double, double, WeldSolverState&,
                     const SolverHooks&) {
    return {};
}

SolveResult ConcentricStrength(const std::vector<WeldSegment>&, double, double, int, long) { return {}; }

std::vector<WeldSegment> TurnedGroup(const std::vector<WeldSegment>& segments, double, int, double*) {
    return segments;
}

}  // namespace orv
