// Far loads on groups that do not turn about their centroid (an L), on a box, and at inclined angles: P times the
// lever arm tends to the pure-moment capacity, computed here by its own search for the center where the strip
// forces cancel, and the load just inside and just beyond the far range gives the same strength.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/weld/WeldSolver.h"

namespace orv {
namespace {

using Real = long double;
constexpr Real Pi = 3.141592653589793238462643383279502884L;

struct Strip {
    Real x, y, ax, ay, length;
};

struct Weld {
    double x1, y1, x2, y2;
};

// Strips as the solver cuts them: the length rounded half-even to whole inches (at least one) times the strips
// per inch, spread over the true length.
std::vector<Strip> StripsOf(const std::vector<Weld>& welds, int stripsPerInch) {
    std::vector<Strip> strips;
    for (const auto& w : welds) {
        const Real L = std::hypot(Real(w.x2 - w.x1), Real(w.y2 - w.y1));
        const int n = int(std::max(1.0L, std::nearbyint(L))) * stripsPerInch;
        for (int j = 0; j < n; ++j) {
            const Real t = (j + 0.5L) / n;
            strips.push_back({w.x1 + t * (w.x2 - w.x1), w.y1 + t * (w.y2 - w.y1), (w.x2 - w.x1) / L,
                              (w.y2 - w.y1) / L, L / n});
        }
    }
    return strips;
}

// Force vector (fx, fy) and moment of the strips turning about (cx, cy) at the rotation that brings the critical
// strip to its ultimate deformation.
struct Sum {
    Real fx = 0, fy = 0, m = 0;
};
Sum TurnAbout(const std::vector<Strip>& strips, Real cx, Real cy, Real FEXX, Real w) {
    auto geometry = [&](const Strip& s, Real& r, Real& deg) {
        const Real dx = s.x - cx, dy = s.y - cy;
        r = std::hypot(dx, dy);
        deg = std::asin(std::min(1.0L, std::fabs(dx * s.ax + dy * s.ay) / r)) * 180 / Pi;
    };
    Real rotation = INFINITY;
    for (const auto& s : strips) {
        Real r, deg;
        geometry(s, r, deg);
        rotation = std::min(rotation, w * std::min(1.087L * std::pow(deg + 6, -0.65L), 0.17L) / r);
    }
    Sum sum;
    for (const auto& s : strips) {
        Real r, deg;
        geometry(s, r, deg);
        const Real p = rotation * r / (0.209L * w * std::pow(deg + 2, -0.32L));
        const Real f = 0.6L * FEXX * (1 + 0.5L * std::pow(std::sin(deg * Pi / 180), 1.5L)) *
                       std::pow(p * (1.9L - 0.9L * p), 0.3L) * 0.70710678118654752L * w * s.length;
        const Real dx = s.x - cx, dy = s.y - cy;
        sum.fx += -f * dy / r;  // square to the radius, counter-clockwise
        sum.fy += f * dx / r;
        sum.m += f * r;
    }
    return sum;
}

// The strips' centroid, weighted by their lengths.
std::pair<Real, Real> Centroid(const std::vector<Strip>& strips) {
    Real cx = 0, cy = 0, total = 0;
    for (const auto& s : strips) {
        cx += s.x * s.length;
        cy += s.y * s.length;
        total += s.length;
    }
    return {cx / total, cy / total};
}

// The pure-moment capacity: the moment about the center where the strip forces cancel, found by a damped Newton
// search from the centroid.
Real PureMoment(const std::vector<Strip>& strips, Real FEXX, Real w) {
    auto [cx, cy] = Centroid(strips);
    for (int it = 0; it < 200; ++it) {
        const Sum s0 = TurnAbout(strips, cx, cy, FEXX, w);
        const Real norm = std::hypot(s0.fx, s0.fy);
        if (norm < 1e-13L * s0.m) break;
        const Real h = 1e-7L;
        const Sum sx = TurnAbout(strips, cx + h, cy, FEXX, w), sy = TurnAbout(strips, cx, cy + h, FEXX, w);
        const Real j11 = (sx.fx - s0.fx) / h, j21 = (sx.fy - s0.fy) / h, j12 = (sy.fx - s0.fx) / h,
                   j22 = (sy.fy - s0.fy) / h;
        const Real det = j11 * j22 - j12 * j21;
        Real dx = -(j22 * s0.fx - j12 * s0.fy) / det, dy = -(-j21 * s0.fx + j11 * s0.fy) / det;
        for (int k = 0; k < 40; ++k) {
            const Sum t = TurnAbout(strips, cx + dx, cy + dy, FEXX, w);
            if (std::hypot(t.fx, t.fy) < norm) break;
            dx /= 2;
            dy /= 2;
        }
        cx += dx;
        cy += dy;
    }
    return TurnAbout(strips, cx, cy, FEXX, w).m;
}

// The solver's far-range threshold measures the group by its farthest strip center from the centroid.
double GroupSize(const std::vector<Strip>& strips) {
    auto [cx, cy] = Centroid(strips);
    Real size = 0;
    for (const auto& s : strips) size = std::max(size, std::hypot(s.x - cx, s.y - cy));
    return double(size);
}

std::vector<WeldSegment> Segments(const std::vector<Weld>& welds) {
    std::vector<WeldSegment> out;
    for (const auto& w : welds) out.push_back(WeldSegment{{w.x1, w.y1}, {w.x2, w.y2}, 0, 0});
    return out;
}

SolveResult Solved(const std::vector<Weld>& welds, double e, double angle, int stripsPerInch) {
    WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 2;
    state.StripsPerInch = stripsPerInch;
    return SolveICR(Segments(welds), e, angle, 70, 0.25, 1, state);
}

struct Group {
    const char* name;
    std::vector<Weld> welds;
};

const Group kGroups[] = {
    {"L 8 x 12", {{0, 0, 8, 0}, {0, 0, 0, 12}}},
    {"box 10 x 6", {{0, 0, 10, 0}, {10, 0, 10, 6}, {10, 6, 0, 6}, {0, 6, 0, 0}}},
    {"inclined 20 + vertical 5", {{0, 0, 12, 16}, {0, 0, 0, 5}}},
};

TEST(FarLoadGroups, LoadTimesLeverArmTendsToThePureMoment) {
    const int spi = 8;
    for (const auto& g : kGroups) {
        const auto strips = StripsOf(g.welds, spi);
        const double M = double(PureMoment(strips, 70, 0.25));
        for (double angle : {0.0, 30.0, 60.0, 200.0, 315.0}) {
            const double c = std::fabs(std::cos(angle * 3.141592653589793 / 180));
            for (double a : {1e5, 1e6, 1e7, 1e8, 1e10, 1e14, 1e20, 1e28, 1e30}) {
                const SolveResult r = Solved(g.welds, a / c, angle, spi);
                EXPECT_EQ(r.Outcome, SolveOutcome::Converged) << g.name << " angle " << angle << " a " << a;
                EXPECT_NEAR(r.P * a, M, 0.005 * M) << g.name << " angle " << angle << " a " << a;
            }
        }
    }
}

TEST(FarLoadGroups, JustInsideAndBeyondTheFarRangeAgree) {
    const int spi = 8;
    for (const auto& g : kGroups) {
        const auto strips = StripsOf(g.welds, spi);
        const double threshold = 1e6 * GroupSize(strips);
        for (double angle : {0.0, 30.0, 60.0, 200.0}) {
            const double c = std::fabs(std::cos(angle * 3.141592653589793 / 180));
            const SolveResult below = Solved(g.welds, threshold * (1 - 1e-6) / c, angle, spi);
            const SolveResult above = Solved(g.welds, threshold * (1 + 1e-6) / c, angle, spi);
            EXPECT_EQ(below.Outcome, SolveOutcome::Converged) << g.name << " " << angle;
            EXPECT_EQ(above.Outcome, SolveOutcome::Converged) << g.name << " " << angle;
            EXPECT_NEAR(below.P / above.P, 1.0, 1e-5) << g.name << " " << angle << " below " << below.P
                                                       << " above " << above.P;
            // The center lies by the group in both.
            EXPECT_NEAR(below.X, above.X, 1e-3 * threshold / 1e6) << g.name << " " << angle;
            EXPECT_NEAR(below.Y, above.Y, 1e-3 * threshold / 1e6) << g.name << " " << angle;
        }
    }
}

// A load at 90 or 270 degrees is horizontal, along the eccentricity: its line passes through the centroid however
// large the eccentricity, so the strength is the concentric one (within 0.1 %: with an eccentricity the run
// iterates the 15-digit pi's tiny lever arm, which gives the translated weld a hair above the closed form).
TEST(FarLoadGroups, HorizontalLoadIsConcentricAtAnyEccentricity) {
    const std::vector<Weld> line = {{0, 0, 60, 0}};
    // Parallel to a 60-in weld: 0.6 x 70 x 0.7071 x 0.25 x 60.
    const double concentric = 0.6 * 70 * std::sqrt(0.5) * 0.25 * 60;
    for (double angle : {90.0, 270.0, 450.0, -90.0}) {
        for (double e : {1.0, 1e6, 1e12, 1e18, 1e20, 1e28}) {
            const SolveResult r = Solved(line, e, angle, 8);
            EXPECT_NEAR(r.P, concentric, 1e-3 * concentric) << "angle " << angle << " e " << e;
        }
    }
}

}  // namespace
}  // namespace orv
