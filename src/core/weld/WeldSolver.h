#pragma once
// Strength of a fillet weld group under an eccentric, inclined in-plane load by the instantaneous center of
// rotation method (AISC load-deformation relations), and its strength under a load through the centroid.

#include <functional>
#include <vector>

#include "core/weld/IterationLog.h"
#include "core/weld/WeldSegment.h"

namespace orv {

// Program-wide state of the solver, shared with the windows that start runs. One program instance
// (WeldSolverGlobals()); tests build their own.
struct WeldSolverState {
    int DisplayTarget = 0;      // 0 capacity window log, 1 coefficient window log, other: no progress output
    int StripsPerInch = 32;     // 4, 8, 16, 32 or 64; set by the window before every run
    bool StopFlag = true;       // false while a run is active; set true to request a stop
    bool ResumeFlag = false;    // true: the next run starts from (SavedXRo, 0)
    double SavedXRo = 0.0;      // X of the trial center (solver's turned frame) when a run noticed a stop
    long MaxIterations = 10000; // iteration cap of one run; a run that reaches it ends as NotConverged
    double MaxStrips = MaxTotalStrips;  // a group with more strips than this is refused (Failed, TooLarge)
};

WeldSolverState& WeldSolverGlobals();

// Where a run ends. The windows show the result from this, never from re-reading the flags.
enum class SolveOutcome {
    Converged,         // equilibrium found
    Stopped,           // a stop was requested; SavedXRo holds the X to resume from
    NotConverged,      // the iteration cap was reached (or no start point converged)
    Concentric,        // the load passes through the centroid; no iteration was needed
    NothingToAnalyse,  // no segment is long enough to give a strip; P = 0
    Failed,            // bad input, a non-finite value, too many strips or no memory for them; P = 0
};

struct SolveResult {
    double P = 0.0;  // nominal strength, kips (finite); for Stopped/NotConverged the last iterate
    SolveOutcome Outcome = SolveOutcome::Failed;
    // Failed because the group has more strips than state.MaxStrips at its strip length (refused before
    // anything was allocated); the window says so.
    bool TooLarge = false;
    // Failed because the eccentricity cannot be analysed: not a number once scaled, or a far load for which no
    // center by the group balances; the window says so.
    bool EccentricityTooLarge = false;
    long Iterations = 0;
    // Last trial center (Converged: the instantaneous center, far away when the group translates), relative to
    // the length-weighted centroid of the segments longer than one strip, turned and mirrored back into the
    // input's orientation, in the input's inches (not divided by scale). Concentric: the zero-eccentricity
    // iteration's center, or 0 and 0 when no iteration was needed.
    double X = 0.0;
    double Y = 0.0;
};

// How a run talks to the window that started it. Every member may be empty.
struct SolverHooks {
    IterationSink* Log = nullptr;     // receives the trial centers when DisplayTarget is 0 or 1
    // Called after every iteration and often within the work of one (every evaluation of the strip model, every
    // few thousand strips); the window throttles its event processing.
    std::function<void()> Yield;
};

// segments: only P1 and P2 are read; e: eccentricity (inches) from the centroid, horizontally; angleDeg: load
// angle from the vertical; FEXX: electrode strength (ksi); w: weld size (inches); scale: divisor of the logged
// trial centers. The stop flag (state.StopFlag) is read at the start of every iteration and, through
// KeepGoing, while the work of one runs (every evaluation of the strip model and every few thousand strips
// within one, with the window's yield called there too), so a stop acts at once whatever the group's size.
// Where the group has several equilibria under the load, the smallest strength among them is returned. A load
// whose lever arm is a million times the group's size or more (any finite one) is solved in moment form: the
// strength is the elements' moment about the center over the lever arm, so P times e tends to the group's
// pure-moment capacity however far the load. Never throws; no logged value and no returned value is infinite or
// NaN.
SolveResult SolveICR(const std::vector<WeldSegment>& segments, double e, double angleDeg, double FEXX, double w,
                     double scale, WeldSolverState& state, const SolverHooks& hooks = {});

// Strength under a load through the centroid. `segments` are in the solver's turned frame (the load vertical):
// prepared, moved to their centroid, Angle and Slope filled. One orientation to the load: the closed directional
// formula; only parallel and perpendicular welds: max(Rwl + Rwt, 0.85 Rwl + 1.5 Rwt); any other group: the
// instantaneous-center iteration with zero eccentricity (or the equal-displacement translation for a group whose
// translation resultant passes through its centroid). X and Y: the iteration's center in the turned frame.
// With a state and hooks, that iteration reads the stop flag and yields as any run does (a stop gives Stopped;
// a resumed run starts it again), and logs nothing.
SolveResult ConcentricStrength(const std::vector<WeldSegment>& segments, double FEXX, double w,
                               int stripsPerInch = 32, long maxIterations = 10000,
                               WeldSolverState* state = nullptr, const SolverHooks* hooks = nullptr);

// Turns a group given in drawing coordinates into the solver's frame for the load angle: ends ordered, short
// segments dropped, moved to the centroid, turned so that the load is vertical, Angle and Slope filled.
// mirror receives the sign s (-1 when cos(angle) < 0).
std::vector<WeldSegment> TurnedGroup(const std::vector<WeldSegment>& segments, double angleDeg, int stripsPerInch,
                                     double* mirror = nullptr);

}  // namespace orv
