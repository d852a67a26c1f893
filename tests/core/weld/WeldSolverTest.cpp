#include "core/weld/WeldSolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>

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
// The hook is called between iterations and inside the work of one (every evaluation of the model), and a
// stop requested at any of these calls ends the run there: resumable from the last center the run reached.
// So too under a far load on a group that turns about a point off its centroid (an L).
TEST_F(WeldSolverTest, StopAtAnyYieldAndResumeFromTheSavedX) {
    const std::vector<WeldSegment> lShape = {WeldSegment{{3, 2}, {3, 10}}, WeldSegment{{3, 2}, {8, 2}}};
    const struct {
        const char* name;
        std::vector<WeldSegment> group;
        double e;
    } cases[] = {{"two vertical lines", TwoVerticalLines, 5.0}, {"L, far load", lShape, 1e20}};
    for (const auto& c : cases) {
        long referenceYields = 0;
        hooks.Yield = [&] { ++referenceYields; };
        state.StopFlag = false;
        state.ResumeFlag = false;
        const auto reference = orv::SolveICR(c.group, c.e, 0.0, 70.0, 0.0625, 1.0, state, hooks);
        ASSERT_EQ(reference.Outcome, SolveOutcome::Converged) << c.name;
        ASSERT_GE(reference.Iterations, 3) << c.name;
        ASSERT_GE(referenceYields, reference.Iterations) << c.name;

        for (long k = 1; k < referenceYields; ++k) {
            long yields = 0;
            hooks.Yield = [&] {
                if (++yields == k) state.StopFlag = true;
            };
            state.StopFlag = false;
            state.ResumeFlag = false;
            log.entries.clear();
            const auto stopped = orv::SolveICR(c.group, c.e, 0.0, 70.0, 0.0625, 1.0, state, hooks);
            EXPECT_EQ(stopped.Outcome, SolveOutcome::Stopped) << c.name << " " << k;
            EXPECT_EQ(yields, k) << "nothing more is done after the stop";
            EXPECT_LE(stopped.Iterations, reference.Iterations);
            EXPECT_TRUE(std::isfinite(stopped.P));
            ASSERT_FALSE(log.entries.empty());
            EXPECT_EQ(state.SavedXRo, log.entries.back().x) << "saved at the last center reached, " << c.name << " " << k;

            hooks.Yield = nullptr;
            state.StopFlag = false;
            state.ResumeFlag = true;
            log.entries.clear();
            const double saved = state.SavedXRo;
            const auto resumed = orv::SolveICR(c.group, c.e, 0.0, 70.0, 0.0625, 1.0, state, hooks);
            EXPECT_EQ(resumed.Outcome, SolveOutcome::Converged) << c.name << " " << k;
            EXPECT_NEAR(resumed.P, reference.P, 1e-5 * reference.P) << c.name << " " << k;
            ASSERT_FALSE(log.entries.empty());
            EXPECT_EQ(log.entries[0].x, saved) << "resumes at (SavedXRo, 0)";
            EXPECT_EQ(log.entries[0].y, 0.0);
        }
    }
}

// A stop during the search for other equilibria ends the run at once too: a near-concentric load on two
// horizontal lines 1 in long and 2 in apart, with three equilibria, the smallest C = P / (16 w L) = 3.5216 (the
// coefficient table's convention, FEXX 70). Resumed from wherever it stopped, the run still reports the
// smallest strength.
TEST_F(WeldSolverTest, StopDuringTheSearchForOtherEquilibria) {
    const std::vector<WeldSegment> lines = {WeldSegment{{0, 0}, {1, 0}}, WeldSegment{{0, 2}, {1, 2}}};
    long referenceYields = 0;
    hooks.Yield = [&] { ++referenceYields; };
    const auto reference = orv::SolveICR(lines, 0.1, 75.0, 70.0, 0.0625, 1.0, state, hooks);
    ASSERT_EQ(reference.Outcome, SolveOutcome::Converged);
    EXPECT_NEAR(reference.P / 1.0 / 16.0 / 0.0625, 3.5216, 1e-4);
    ASSERT_GT(referenceYields, 50) << "the search for others runs";

    for (long k = 1; k < referenceYields; k += std::max(1L, referenceYields / 80)) {
        long yields = 0;
        hooks.Yield = [&] {
            if (++yields == k) state.StopFlag = true;
        };
        state.StopFlag = false;
        state.ResumeFlag = false;
        const auto stopped = orv::SolveICR(lines, 0.1, 75.0, 70.0, 0.0625, 1.0, state, hooks);
        EXPECT_EQ(stopped.Outcome, SolveOutcome::Stopped) << k;
        EXPECT_EQ(yields, k) << "nothing more is done after the stop";
        EXPECT_TRUE(std::isfinite(stopped.P));

        hooks.Yield = nullptr;
        state.StopFlag = false;
        state.ResumeFlag = true;
        const auto resumed = orv::SolveICR(lines, 0.1, 75.0, 70.0, 0.0625, 1.0, state, hooks);
        EXPECT_EQ(resumed.Outcome, SolveOutcome::Converged) << k;
        EXPECT_NEAR(resumed.P, reference.P, 1e-6 * reference.P) << k;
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

// The process's peak resident memory, in megabytes.
double PeakMegabytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Groups with more strips than any connection needs are refused at once, before anything is allocated: a
// length whose strip count does not fit a long, a long line next to a normal one (which must not be analysed
// alone), a million-inch line at 32 strips per inch (2.8 GB of strips), and lines so far out that turning the
// group overflows. Each one, with the load through the centroid too.
TEST_F(WeldSolverTest, GroupsBeyondTheStripCapFailAtOnce) {
    const struct {
        const char* name;
        std::vector<WeldSegment> group;
    } cases[] = {
        {"1e19-inch line", {WeldSegment{{0, 0}, {1e19, 0}}}},
        {"1e19-inch line beside a 10-inch one", {WeldSegment{{0, 0}, {1e19, 0}}, WeldSegment{{0, 0}, {0, 10}}}},
        {"million-inch line", {WeldSegment{{0, 0}, {0, 1e6}}}},
        {"lines 1e308 out", {WeldSegment{{1e308, 0}, {1e308, 5}}, WeldSegment{{-1e308, 0}, {-1e308, 5}}}},
    };
    state.StripsPerInch = 32;
    const double peak = PeakMegabytes();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        for (double e : {3.0, 0.0}) {
            log.entries.clear();
            const auto r = orv::SolveICR(c.group, e, 10.0, 70.0, 0.25, 1.0, state, hooks);
            EXPECT_EQ(r.Outcome, SolveOutcome::Failed) << c.name << " e " << e;
            EXPECT_TRUE(r.TooLarge) << c.name << " e " << e;
            EXPECT_EQ(r.P, 0.0) << c.name;
            EXPECT_EQ(r.Iterations, 0) << c.name;
            EXPECT_TRUE(log.entries.empty()) << c.name;
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_LT(PeakMegabytes() - peak, 50.0);

    // The cap is the state's: the same line at a cap above its strips is analysed.
    state.MaxStrips = 1e5;
    EXPECT_TRUE(orv::SolveICR({WeldSegment{{0, 0}, {0, 4000}}}, 3.0, 0.0, 70.0, 0.25, 1.0, state, hooks).TooLarge);
    state.StripsPerInch = 4;
    const auto r = orv::SolveICR({WeldSegment{{0, 0}, {0, 4000}}}, 3.0, 0.0, 70.0, 0.25, 1.0, state, hooks);
    EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_FALSE(r.TooLarge);
}

#if !defined(__SANITIZE_ADDRESS__)
// With a cap raised beyond what the machine holds, the strips cannot be allocated: the run fails, it does not
// end the program. (The address sanitizer stops the program at such a request by design.)
TEST_F(WeldSolverTest, NoMemoryForTheStripsFails) {
    state.MaxStrips = 1e15;
    state.StripsPerInch = 64;
    const auto r = orv::SolveICR({WeldSegment{{0, 0}, {0, 1e12}}}, 3.0, 0.0, 70.0, 0.25, 1.0, state, hooks);
    EXPECT_EQ(r.Outcome, SolveOutcome::Failed);
    EXPECT_FALSE(r.TooLarge);
    EXPECT_EQ(r.P, 0.0);
}
#endif

// Values the window's texts can reach: an electrode strength whose forces overflow ends as failed with nothing
// logged; a lever arm of 1.2E+308 inches ("1" and 307 zeros, in feet), a huge weld size or a tiny log scale is
// searched (the far lever arm converges, as any finite one does), and whatever the outcome, the log holds no
// infinity or NaN and the result is finite.
TEST_F(WeldSolverTest, HugeInputsNeverReachTheLogAsInfinityOrNaN) {
    struct TextView : orv::LogView {
        std::string text, caption;
        std::string Text() const override { return text; }
        void SetText(const std::string& t) override { text = t; }
        void MoveCaretToEnd() override {}
        void InsertAtCaret(const std::string& t) override { text += t; }
        void SetElapsedCaption(const std::string& c) override { caption = c; }
    };
    struct StillClock : orv::LogClock {
        long long NowSeconds() override { return 0; }
    };
    const struct {
        const char* name;
        double e, fexx, w, scale;
        bool fails;
    } cases[] = {
        {"lever arm 1.2e308", 1.2e308, 70, 0.25, 1, false},
        {"electrode 1e308", 5, 1e308, 0.25, 1, true},
        {"weld size 1e300", 5, 70, 1e300, 1, false},
        {"lever arm 1e300", 1e300, 70, 0.25, 1, false},
        {"log scale 1e-300", 5, 70, 0.25, 1e-300, false},
    };
    for (const auto& c : cases) {
        TextView view;
        StillClock clock;
        orv::IterationLog textLog(clock, view);
        state.DisplayTarget = 0;
        const auto r = orv::SolveICR(TwoVerticalLines, c.e, 30.0, c.fexx, c.w, c.scale, state, {&textLog, nullptr});
        EXPECT_TRUE(std::isfinite(r.P) && std::isfinite(r.X) && std::isfinite(r.Y)) << c.name;
        if (c.fails) {
            EXPECT_EQ(r.Outcome, SolveOutcome::Failed) << c.name;
            EXPECT_EQ(r.P, 0.0) << c.name;
            EXPECT_EQ(view.text.find("xRo"), std::string::npos) << c.name << ": no trial center is logged";
        } else {
            EXPECT_NE(view.text.find("xRo"), std::string::npos) << c.name;
        }
        for (const char* bad : {"inf", "nan", "Inf", "NaN"})
            EXPECT_EQ(view.text.find(bad), std::string::npos) << c.name << ": " << view.text.substr(0, 200);
    }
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
    EXPECT_GE(yields, full.Iterations);

    hooks.Yield = [&] { state.StopFlag = true; };
    const auto stopped = orv::SolveICR(angle, 0.0, 30.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(stopped.Outcome, SolveOutcome::Stopped);
    EXPECT_LE(stopped.Iterations, 1);

    state.StopFlag = false;
    state.ResumeFlag = true;
    hooks.Yield = nullptr;
    const auto resumed = orv::SolveICR(angle, 0.0, 30.0, 1.0, 1.0, 1.0, state, hooks);
    EXPECT_EQ(resumed.Outcome, SolveOutcome::Concentric);
    EXPECT_DOUBLE_EQ(resumed.P, full.P);
}

}  // namespace
