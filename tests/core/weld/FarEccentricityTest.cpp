// Loads far from the group: as the eccentricity grows the load tends to the group's pure-moment capacity divided
// by the lever arm. The capacity is computed here from the AISC load-deformation relations by a direct sum over
// the strips turning about the centroid (where the center of pure moment of these symmetric groups lies), with
// the critical strip at its ultimate deformation and every other one deformed in proportion to its radius.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/weld/DrawnLayoutAdapter.h"
#include "core/weld/StandardShapes.h"

namespace orv {
namespace {

constexpr double Pi = 3.141592653589793;

// A strip: its center relative to the center of rotation, the direction of its weld and its length of weld.
struct Strip {
    double x, y, ax, ay, length;
};

// The strips of a straight weld from (x1, y1) to (x2, y2) cut into n equal strips.
void AddWeld(std::vector<Strip>& strips, double x1, double y1, double x2, double y2, int n) {
    const double L = std::hypot(x2 - x1, y2 - y1);
    for (int j = 0; j < n; ++j) {
        const double t = (j + 0.5) / n;
        strips.push_back({x1 + t * (x2 - x1), y1 + t * (y2 - y1), (x2 - x1) / L, (y2 - y1) / L, L / n});
    }
}

// Moment (kip-in) the strips resist turning about the origin. theta is the angle between a strip's force, square
// to its radius, and its weld; the strip that reaches its ultimate deformation first at the smallest rotation
// governs.
double PureMomentCapacity(const std::vector<Strip>& strips, double FEXX, double w) {
    auto thetaDeg = [](const Strip& s) {
        const double r = std::hypot(s.x, s.y);
        const double alongWeld = std::fabs(s.x * s.ax + s.y * s.ay) / r;  // sine of theta
        return std::asin(std::min(1.0, alongWeld)) * 180 / Pi;
    };
    double rotation = INFINITY;
    for (const auto& s : strips) {
        const double ultimate = w * std::min(1.087 * std::pow(thetaDeg(s) + 6, -0.65), 0.17);
        rotation = std::min(rotation, ultimate / std::hypot(s.x, s.y));
    }
    double moment = 0;
    for (const auto& s : strips) {
        const double r = std::hypot(s.x, s.y), deg = thetaDeg(s);
        const double p = rotation * r / (0.209 * w * std::pow(deg + 2, -0.32));
        const double force = 0.6 * FEXX * (1 + 0.5 * std::pow(std::sin(deg * Pi / 180), 1.5)) *
                             std::pow(p * (1.9 - 0.9 * p), 0.3) * 0.707106781 * w * s.length;
        moment += force * r;
    }
    return moment;
}

// The capacity window's road: a 60-in horizontal line drawn on the board (one board unit per inch), the load on
// its right at angle 0, 1 ksi and 1 in, strips of 1/32 in. Returns P x e, or NaN when the run did not converge.
double DrawnLineLoadTimesEccentricity(double eInches) {
    LayoutState layout;
    layout.UnitScale = 1.0f;
    layout.ZoomFactor = 1.0f;
    layout.OriginX = 0.0f;
    layout.OriginY = -487.0f;
    layout.Lines.clear();
    WeldLine line;
    line.StartPt = {1.0f, 484.0f, kFalse};
    line.EndPt = {61.0f, 484.0f, kFalse};
    line.Exists = kTrue;
    layout.Lines.push_back(line);
    layout.WeldLoad.Side = 1;
    layout.WeldLoad.Eccentricity = eInches / 12;
    layout.WeldLoad.Angle = 0;
    WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 2;
    state.StripsPerInch = 32;
    const SolveResult r = AnalyzeDrawnGroup(layout, 1.0, 1.0, state);
    return r.Outcome == SolveOutcome::Converged ? r.P * eInches : NAN;
}

// The weld coefficient window's configuration 2 (two vertical lines), L 10, kL 10, angle 0, strips of 1/64 in.
// Returns C x aL, or NaN when the run did not converge.
double ConfigurationTwoCTimesAL(double aL) {
    WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 2;
    state.StripsPerInch = 64;
    SolveResult r;
    const double C = ShapeTwoVertical(10, 10, aL, 0, 0, state, {}, &r);
    return r.Outcome == SolveOutcome::Converged ? C * aL : NAN;
}

TEST(FarEccentricity, LoadTendsToThePureMomentCapacityOverTheLeverArm) {
    // The 60-in line: 1920 strips of 1/32 in about its middle.
    std::vector<Strip> line;
    AddWeld(line, -30, 0, 30, 0, 1920);
    const double lineMoment = PureMomentCapacity(line, 1, 1);  // P e tends to it (kip-in per ksi per inch)

    // Configuration 2 as the coefficient procedure scales it (the shorter length becomes one inch: scale 1/10):
    // two 1-in welds 1 in apart, 64 strips each, 70 ksi, 1/16 in, about the point midway. C = P / (scaled L), and
    // P tends to the moment over the scaled lever arm aL / 10, so C aL tends to the moment x 10 / 1.
    std::vector<Strip> pair;
    AddWeld(pair, -0.5, -0.5, -0.5, 0.5, 64);
    AddWeld(pair, 0.5, -0.5, 0.5, 0.5, 64);
    const double scale = 0.1, scaledL = 1.0;
    const double pairCTimesAL = PureMomentCapacity(pair, 70, 0.0625) / (scale * scaledL);

    const struct {
        const char* road;
        double eccentricity;
    } cases[] = {
        {"drawn", 1e6},  {"drawn", 1e8},  {"drawn", 1e10}, {"drawn", 1e11},  {"drawn", 1e12},  {"drawn", 1e13},
        {"drawn", 1e14}, {"drawn", 1e16}, {"drawn", 1e20}, {"drawn", 1e24},  {"drawn", 1e28},  {"drawn", 1e30},
        {"shape", 1e6},  {"shape", 1e7},  {"shape", 1e8},  {"shape", 3e9},   {"shape", 1e12},  {"shape", 1e20},
        {"shape", 1e50}, {"shape", 1e100}, {"shape", 1e200}, {"shape", 1e307}, {"shape", 1e308},
    };
    for (const auto& c : cases) {
        const bool drawn = std::string(c.road) == "drawn";
        const double got = drawn ? DrawnLineLoadTimesEccentricity(c.eccentricity) : ConfigurationTwoCTimesAL(c.eccentricity);
        const double expected = drawn ? lineMoment : pairCTimesAL;
        EXPECT_NEAR(got, expected, 0.005 * expected)
            << (drawn ? "60-in line, P x e at e = " : "configuration 2, C x aL at aL = ") << c.eccentricity;
    }
}

}  // namespace
}  // namespace orv
