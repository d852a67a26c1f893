/*
 * Defines the eight shape functions through one macro, so all share one signature of four doubles,
 * an int, the solver state, the hooks and a result pointer. Each returns 0.0 without reading its
 * arguments, and TopToCentroid does the same.
 */
#include "core/StandardShapes.h"

namespace orv {

#define ORV_SHAPE_STUB(name)                                                                              \
    double name(double, double, double, double, int, WeldSolverState&, const SolverHooks&, SolveResult*) { \
        return 0.0;                                                                                       \
    }
ORV_SHAPE_STUB(ShapeTwoVertical)
ORV_SHAPE_STUB(ShapeTwoHorizontal)
ORV_SHAPE_STUB(ShapeBoxKLWide)
ORV_SHAPE_STUB(ShapeBoxLWide)
ORV_SHAPE_STUB(ShapeChannelWebLeft)
ORV_SHAPE_STUB(ShapeChannelWebRight)
ORV_SHAPE_STUB(ShapeAngleLegLeft)
ORV_SHAPE_STUB(ShapeAngleLegRight)

double TopToCentroid(const std::vector<WeldSegment>&) { return 0.0; }

}  // namespace orv
