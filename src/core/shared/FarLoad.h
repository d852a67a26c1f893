#pragma once
// What the instantaneous-center solvers (weld and bolt groups) share about far loads.
//
// Far from the group the center closes in on the group's center of pure moment, and the load is the
// elements' moment about the center over the lever arm ("moment form"). There the general iteration's
// moment residual, the balance of two moments that grow with the lever arm, carries their rounding far
// beyond its tolerance, so both solvers switch to the moment form at the same ratio.

#include <cmath>

namespace orv {

// A load whose lever arm is at least this many times the group's size (its farthest element from the
// centroid) is far: its center lies within about size / ratio of the center of pure moment.
inline constexpr double kFarLeverArm = 1e6;

// The moment form looks for the center within this many sizes of the centroid (where no residual can
// fade toward a false equilibrium)...
inline constexpr double kFarLoadReach = 4.0;
// ...and refines it until a step moves it by no more than this fraction of the size, so the load
// carries no more than the rounding.
inline constexpr double kFarLoadSettled = 1e-10;

inline bool IsFarLoad(double leverArm, double size) { return leverArm >= kFarLeverArm * size; }

// Newton's step (dx, dy) for two residuals (f, g) of a point, their Jacobian by forward differences:
// at holds (f, g) at the point, movedX at the point moved hx along x, movedY at the point moved hy along y.
// False when the Jacobian is singular or the step is not a number.
inline bool NewtonStep(const double at[2], const double movedX[2], const double movedY[2], double hx, double hy,
                       double& dx, double& dy) {
    const double j11 = (movedX[0] - at[0]) / hx, j21 = (movedX[1] - at[1]) / hx;
    const double j12 = (movedY[0] - at[0]) / hy, j22 = (movedY[1] - at[1]) / hy;
    const double det = j11 * j22 - j12 * j21;
    if (!std::isfinite(det) || det == 0.0) return false;
    dx = -(j22 * at[0] - j12 * at[1]) / det;
    dy = -(-j21 * at[0] + j11 * at[1]) / det;
    return std::isfinite(dx) && std::isfinite(dy);
}

}  // namespace orv
