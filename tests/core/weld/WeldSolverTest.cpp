#include "core/weld/WeldSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using orv::SolveOutcome;
using orv::WeldSegment;

// Records every trial center the solver reports.
struct RecordingLog : orv::IterationSink {
    struct Entry {
        double x, y, scale;
        bool coords;
    };
    int runs = 0;
    std::vector<Entry> entries;
    void RunStarted() override { ++runs; }
    void ShowIteration(double, double x, double y, double scale, bool coords) override {
        entries.push_back({x, y, scale, coords});
    }
};

struct WeldSolverTest : ::testing::Test {
    orv::WeldSolverState state;
    RecordingLog log;
    orv::SolverHooks hooks;
    void SetUp() override {
        state.StopFlag = false;  // as the window sets it before a run
        state.DisplayTarget = 0;
        hooks.Log = &log;
    }
};

const std::vector<WeldSegment> OneVerticalLine = {WeldSegment{{0, 0}, {0, 10}}};
const std::vector<WeldSegment> TwoVerticalLines = {WeldSegment{{0, 0}, {0, 10}}, WeldSegment{{5, 0}, {5, 10}}};

TEST_F(WeldSolverTest, ConcentricSingleLineKeepsTheClosedForm) {
    const auto along = orv::SolveICR(OneVerticalLine, 0.0, 0.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(along.Outcome, SolveOutcome::Concentric);
    EXPECT_NEAR(along.P, 4.242640687, 1e-9);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_FALSE(log.entries[0].coords);

    const auto across = orv::SolveICR(OneVerticalLine, 0.0, 90.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(across.Outcome, SolveOutcome::Concentric);
    EXPECT_NEAR(across.P, 6.363961031, 1e-9);
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.runs, 2);

    // A horizontal line under a vertical load is the same weld across its load.
    const std::vector<WeldSegment> horizontal = {WeldSegment{{0, 0}, {10, 0}}};
    EXPECT_NEAR(orv::SolveICR(horizontal, 0.0, 0.0, 1.0, 1.0, 1.0, state, hooks).P, 6.363961031, 1e-9);
    log.entries.pop_back();

    // The coefficient window's log always shows coordinates: 0 and 0 here.
    state.DisplayTarget = 1;
    orv::SolveICR(OneVerticalLine, 0.0, 0.0, 1.0, 1.0, 1.0, state, hooks);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_TRUE(log.entries[2].coords);
    EXPECT_EQ(log.entries[2].x, 0.0);
}

// A load at 90 degrees with an eccentricity has a tiny lever arm (the 15-digit pi) and is iterated.
TEST_F(WeldSolverTest, NinetyDegreesWithEccentricityIterates) {
    const auto r = orv::SolveICR(OneVerticalLine, 12.0, 90.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_GT(r.Iterations, 0);
    EXPECT_NEAR(r.P, 6.36, 0.01);  // a transverse weld translated: close to the concentric value
}

TEST_F(WeldSolverTest, ConvergedRunReportsEveryIterationAndTheLastCenterOnceMore) {
    const auto r = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, hooks);
    ASSERT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_FALSE(state.StopFlag);
    ASSERT_EQ(log.entries.size(), static_cast<std::size_t>(r.Iterations) + 1);
    EXPECT_EQ(log.entries.back().x, r.X);
    EXPECT_EQ(log.entries.back().y, r.Y);
    EXPECT_LT(r.X, 0.0);                // the center lies on the side away from the load
    EXPECT_NEAR(r.Y, 0.0, 1e-6);        // and level with the centroid of this symmetric group
    EXPECT_EQ(log.entries[0].x, 0.0);   // the first trial center is the centroid
}

TEST_F(WeldSolverTest, NoOutputForOtherDisplayTargets) {
    const auto logged = orv::SolveICR(TwoVerticalLines, 5.0, 30.0, 70.0, 0.0625, 1.0, state, hooks);
    state.DisplayTarget = 2;
    log.entries.clear();
    const auto silent = orv::SolveICR(TwoVerticalLines, 5.0, 30.0, 70.0, 0.0625, 1.0, state, hooks);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(silent.P, logged.P);
    EXPECT_EQ(silent.Iterations, logged.Iterations);
}

TEST_F(WeldSolverTest, CallersSegmentsAreNotChanged) {
    const std::vector<WeldSegment> given = {WeldSegment{{5, 1}, {2, 3}}, WeldSegment{{0, 4}, {0, 1}}};
    auto copy = given;
    orv::SolveICR(copy, 3.0, 20.0, 70.0, 0.0625, 1.0, state, hooks);
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(copy[i].P1.X, given[i].P1.X);
        EXPECT_EQ(copy[i].P2.Y, given[i].P2.Y);
    }
}

TEST_F(WeldSolverTest, StopBeforeTheFirstIterationReturnsZeroAndSavesTheStart) {
    state.StopFlag = true;
    state.SavedXRo = 99.0;
    const auto r = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, hooks);
    EXPECT_EQ(r.Outcome, SolveOutcome::Stopped);
    EXPECT_EQ(r.P, 0.0);
    EXPECT_EQ(r.Iterations, 0);
    EXPECT_EQ(state.SavedXRo, 0.0);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].x, 0.0);
    EXPECT_EQ(log.entries[0].y, 0.0);
}

// The window's Stop button acts inside the yield; the flag is read at the start of the next iteration.
TEST_F(WeldSolverTest, StopAfterSomeIterationsAndResumeFromTheSavedX) {
    const auto reference = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, {});
    ASSERT_EQ(reference.Outcome, SolveOutcome::Converged);
    ASSERT_GE(reference.Iterations, 3);

    for (long k = 1; k < reference.Iterations; ++k) {
        long yields = 0;
        hooks.Yield = [&] {
            if (++yields == k) state.StopFlag = true;
        };
        state.StopFlag = false;
        state.ResumeFlag = false;
        log.entries.clear();
        const auto stopped = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, hooks);
        EXPECT_EQ(stopped.Outcome, SolveOutcome::Stopped) << k;
        EXPECT_EQ(stopped.Iterations, k);
        EXPECT_TRUE(std::isfinite(stopped.P));
        EXPECT_EQ(state.SavedXRo, log.entries[k - 1].x) << "saved at the last center reached";

        hooks.Yield = nullptr;
        state.StopFlag = false;
        state.ResumeFlag = true;
        log.entries.clear();
        const double saved = state.SavedXRo;
        const auto resumed = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, hooks);
        EXPECT_EQ(resumed.Outcome, SolveOutcome::Converged) << k;
        EXPECT_NEAR(resumed.P, reference.P, 1e-5 * reference.P) << k;
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries[0].x, saved) << "resumes at (SavedXRo, 0)";
        EXPECT_EQ(log.entries[0].y, 0.0);
    }
}

TEST_F(WeldSolverTest, IterationCapEndsAsNotConverged) {
    state.MaxIterations = 2;
    const auto r = orv::SolveICR(TwoVerticalLines, 5.0, 0.0, 70.0, 0.0625, 1.0, state, hooks);
    EXPECT_EQ(r.Outcome, SolveOutcome::NotConverged);
    EXPECT_EQ(r.Iterations, 2);
    EXPECT_TRUE(std::isfinite(r.P));
}

TEST_F(WeldSolverTest, NothingLongEnoughToAnalyse) {
    state.StripsPerInch = 4;
    const std::vector<WeldSegment> shortOnes = {WeldSegment{{0, 0}, {0.25, 0}}, WeldSegment{{1, 1}, {1, 1.1}}};
    for (const auto& segs : {shortOnes, std::vector<WeldSegment>{}}) {
        for (double e : {0.0, 3.0}) {
            const auto r = orv::SolveICR(segs, e, 0.0, 70.0, 0.0625, 1.0, state, hooks);
            EXPECT_EQ(r.Outcome, SolveOutcome::NothingToAnalyse);
            EXPECT_EQ(r.P, 0.0);
        }
    }
}

TEST_F(WeldSolverTest, NonFiniteInputFails) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double e, angle, fexx, w, scale;
    } cases[] = {{nan, 0, 70, 1, 1}, {inf, 0, 70, 1, 1}, {3, nan, 70, 1, 1}, {3, 0, 0, 1, 1},
                 {3, 0, 70, -1, 1},  {3, 0, 70, 1, 0},   {3, 0, inf, 1, 1}};
    for (const auto& c : cases) {
        const auto r = orv::SolveICR(TwoVerticalLines, c.e, c.angle, c.fexx, c.w, c.scale, state, hooks);
        EXPECT_EQ(r.Outcome, SolveOutcome::Failed);
        EXPECT_EQ(r.P, 0.0);
    }
    const std::vector<WeldSegment> bad = {WeldSegment{{0, 0}, {nan, 10}}};
    EXPECT_EQ(orv::SolveICR(bad, 3.0, 0.0, 70.0, 1.0, 1.0, state, hooks).Outcome, SolveOutcome::Failed);
}

// Zero eccentricity for a group of parallel and perpendicular welds: the larger of Rwl + Rwt and
// 0.85 Rwl + 1.5 Rwt, by hand: unit strength 0.6 x 70 x 0.7071 x 1/16 = 1.856155 kips per inch.
TEST(ConcentricStrength, ParallelAndPerpendicularWelds) {
    const double unit = 0.6 * 70 * std::sqrt(0.5) / 16;
    // Two 4-inch flanges across the load, one 10-inch web along it: max(18, 8.5 + 12) = 20.5 inches.
    const std::vector<WeldSegment> channel = {WeldSegment{{0, 0}, {4, 0}}, WeldSegment{{0, 0}, {0, 10}},
                                              WeldSegment{{0, 10}, {4, 10}}};
    const auto turned = orv::TurnedGroup(channel, 0.0, 32);
    const auto r = orv::ConcentricStrength(turned, 70.0, 1.0 / 16, 32);
    EXPECT_EQ(r.Outcome, SolveOutcome::Concentric);
    EXPECT_NEAR(r.P, 20.5 * unit, 1e-9);
    // The same group loaded along the flanges: max(18, 0.85 x 8 + 1.5 x 10 = 21.8).
    const auto across = orv::ConcentricStrength(orv::TurnedGroup(channel, 90.0, 32), 70.0, 1.0 / 16, 32);
    EXPECT_NEAR(across.P, 21.8 * unit, 1e-6);
}

// Any other group at zero eccentricity is the iteration's limit as the eccentricity vanishes.
TEST_F(WeldSolverTest, ConcentricMixedGroupIsTheLimitOfSmallEccentricities) {
    state.DisplayTarget = 2;
    const std::vector<WeldSegment> channel = {WeldSegment{{0, 0}, {4, 0}}, WeldSegment{{0, 0}, {0, 10}},
                                              WeldSegment{{0, 10}, {4, 10}}};
    const std::vector<WeldSegment> box = {WeldSegment{{0, 0}, {4, 0}}, WeldSegment{{4, 0}, {4, 10}},
                                          WeldSegment{{0, 10}, {4, 10}}, WeldSegment{{0, 0}, {0, 10}}};
    for (const auto* group : {&channel, &box}) {
        const auto zero = orv::SolveICR(*group, 0.0, 30.0, 70.0, 0.0625, 1.0, state, {});
        const auto small = orv::SolveICR(*group, 1e-4, 30.0, 70.0, 0.0625, 1.0, state, {});
        EXPECT_EQ(zero.Outcome, SolveOutcome::Concentric);
        EXPECT_EQ(small.Outcome, SolveOutcome::Converged);
        EXPECT_NEAR(zero.P, small.P, 2e-3 * small.P);
    }
}

// A load through the centroid of a mixed group still runs an iteration: Stop and the window's yield must reach it.
TEST_F(WeldSolverTest, ConcentricIterationYieldsAndStops) {
    const std::vector<WeldSegment> angle = {WeldSegment{{0, 0}, {0, 10}}, WeldSegment{{0, 10}, {5, 10}}};
    int yields = 0;
    hooks.Yield = [&] { ++yields; };
    const auto full = orv::SolveICR(angle, 0.0, 30.0, 1.0, 1.0, 1.0, state, hooks);
    ASSERT_EQ(full.Outcome, SolveOutcome::Concentric);
    ASSERT_GT(full.Iterations, 1);
    EXPECT_EQ(yields, full.Iterations);

    hooks.Yield = [&] { state.StopFlag = true; };
    const auto stopped = orv::SolveICR(angle, 0.0, 30.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(stopped.Outcome, SolveOutcome::Stopped);
    EXPECT_EQ(stopped.Iterations, 1);

    state.StopFlag = false;
    state.ResumeFlag = true;
    hooks.Yield = nullptr;
    const auto resumed = orv::SolveICR(angle, 0.0, 30.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(resumed.Outcome, SolveOutcome::Concentric);
    EXPECT_DOUBLE_EQ(resumed.P, full.P);
}

}  // namespace
