#pragma once
// Bolt group coefficients by the instantaneous center of rotation method (load-deformation law
// R = Rult·(1 − e^(−10Δ))^0.55, Rult = 74, Δmax = 0.34 in at the bolt farthest from the centre).
//
//   C  = strength of an m × n rectangular group under an eccentric, inclined load, as a number of
//        bolt strengths Rult (the Manual's convention; C = m·n for a concentric load).
//   C' = the same group's coefficient for a pure moment about its centroid.
//
// Lengths are inches, angles degrees (from the vertical, either sign). Both functions are pure.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace orv {

// The largest group: the table stores its counts as 16-bit numbers.
inline constexpr int kMaxBolts = 32768;
inline constexpr int kDefaultBoltPassCap = 10000;
// The iteration is converged when both equilibrium residuals are within this many bolt strengths.
inline constexpr double kBoltTolerance = 0.00001;

enum class BoltOutcome {
    Converged,     // Value holds C
    NotConverged,  // the pass cap was reached; no value (the table shows "N/C")
    Stopped,       // the stop flag was raised; no value
    Failed,        // the group cannot be computed (a count below 1, too many bolts, a non-finite input),
                   // or a far load cannot (eccentricityTooLarge)
};

struct BoltResult {
    BoltOutcome outcome = BoltOutcome::Failed;
    double value = 0;  // C; meaningful only when Converged
    int passes = 0;    // equilibrium evaluations used
    // Failed because the load is so far that no centre by the group balances it or its coefficient is
    // too small to be held at full precision; the table says so.
    bool eccentricityTooLarge = false;
    // The instantaneous centre found, in the group's axes (x along the horizontal, y along the
    // vertical, origin at the centroid). Set only when a converged value came from an eccentric
    // load on a group with a lever arm (not for the concentric case or a group on one point).
    bool hasCenter = false;
    double centerX = 0, centerY = 0;

    bool converged() const { return outcome == BoltOutcome::Converged; }
};

// What a window gives the solver to stay responsive: a yield called once per pass (the caller
// throttles the real event processing) and a stop flag polled once per pass.
struct BoltHooks {
    std::function<void()> yield;
    const std::atomic<bool>* stop = nullptr;
    int passCap = kDefaultBoltPassCap;
};

// C of an m × n group (m positions along the vertical at spacing sv, n along the horizontal at sh),
// load eccentricity ex from the centroid measured horizontally, load angle from the vertical.
// A far load (lever arm IsFarLoad of the group's reach) is solved in moment form, as the weld solver
// does: C is the bolts' moment about the centre over the lever arm, so C times the lever arm tends to
// the group's C' however far the load.
BoltResult BoltGroupCoefficient(int m, int n, double sv, double sh, double ex, double angle,
                                const BoltHooks& hooks = {});

// C' of the same group; nothing when the group cannot be formed (a count below 1, too many bolts,
// a non-finite spacing).
std::optional<double> BoltMomentCoefficient(int m, int n, double sv, double sh);

}  // namespace orv
