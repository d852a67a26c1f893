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

// The weld coefficient window's configuration 2 (two vertical lines), L 10. Returns C x aL x |cos angle| (C times
// the lever arm), or NaN when the run did not converge.
double ConfigurationTwoCTimesLeverArm(double kL, double aL, double angle, int stripsPerInch) {
    WeldSolverState state;
    state.StopFlag = false;
    state.DisplayTarget = 2;
    state.StripsPerInch = stripsPerInch;
    SolveResult r;
    const double C = ShapeTwoVertical(10, kL, aL, angle, 0, state, {}, &r);
    return r.Outcome == SolveOutcome::Converged ? C * aL * std::fabs(std::cos(angle * Pi / 180)) : NAN;
}

// As the table of the weld coefficient window has it: configuration 2 at L 10, kL 10, angle 0, strips of 1/64 in,
// for aL from 1E6 to 1E308; the capacity window's 60-in line for e from 1E6 to 1E30 in. Beside them kL 15 at
// 1/32 in, with lever arms short of the far range, in two quadrants (where the search once lost its way).
TEST(FarEccentricity, LoadTendsToThePureMomentCapacityOverTheLeverArm) {
    // The 60-in line: 1920 strips of 1/32 in about its middle.
    std::vector<Strip> line;
    AddWeld(line, -30, 0, 30, 0, 1920);
    const double lineMoment = PureMomentCapacity(line, 1, 1);  // P e tends to it (kip-in per ksi per inch)

    // Configuration 2 as the coefficient procedure scales it (the shorter length becomes one inch): for kL of 10 or
    // more, two welds 1 in long and kL / 10 in apart, one inch's strips each, at 70 ksi and 1/16 in, turning about
    // the point midway. C = P / (scaled L of 1 in) and P tends to the moment over the scaled lever arm, so C times
    // the lever arm tends to the moment over the scale.
    auto pairCTimesLeverArm = [](double kL, int stripsPerInch) {
        const double scale = 1.0 / std::min(10.0, kL), gap = kL * scale, length = 10 * scale;
        std::vector<Strip> pair;
        AddWeld(pair, -gap / 2, -length / 2, -gap / 2, length / 2, stripsPerInch);
        AddWeld(pair, gap / 2, -length / 2, gap / 2, length / 2, stripsPerInch);
        return PureMomentCapacity(pair, 70, 0.0625) / (scale * length);
    };

    const struct {
        const char* road;  // "drawn": the 60-in line; "shape": configuration 2
        double kL;
        int stripsPerInch;
        double angle;
        double eccentricity;  // e (in) or aL
    } cases[] = {
        {"drawn", 0, 32, 0, 1e6},   {"drawn", 0, 32, 0, 1e8},    {"drawn", 0, 32, 0, 1e10},
        {"drawn", 0, 32, 0, 1e11},  {"drawn", 0, 32, 0, 1e12},   {"drawn", 0, 32, 0, 1e13},
        {"drawn", 0, 32, 0, 1e14},  {"drawn", 0, 32, 0, 1e16},   {"drawn", 0, 32, 0, 1e20},
        {"drawn", 0, 32, 0, 1e24},  {"drawn", 0, 32, 0, 1e28},   {"drawn", 0, 32, 0, 1e30},
        {"shape", 10, 64, 0, 1e6},  {"shape", 10, 64, 0, 1e7},   {"shape", 10, 64, 0, 1e8},
        {"shape", 10, 64, 0, 3e9},  {"shape", 10, 64, 0, 1e12},  {"shape", 10, 64, 0, 1e20},
        {"shape", 10, 64, 0, 1e50}, {"shape", 10, 64, 0, 1e100}, {"shape", 10, 64, 0, 1e200},
        {"shape", 10, 64, 0, 1e307}, {"shape", 10, 64, 0, 1e308},
        {"shape", 15, 32, 0, 1e5},  {"shape", 15, 32, 0, 1e6},   {"shape", 15, 32, 0, 8.8e6},
        {"shape", 15, 32, 200, 3e6}, {"shape", 15, 32, 200, 6.3e6}, {"shape", 15, 32, 200, 8.82e6},
    };
    for (const auto& c : cases) {
        const bool drawn = std::string(c.road) == "drawn";
        const double got = drawn ? DrawnLineLoadTimesEccentricity(c.eccentricity)
                                 : ConfigurationTwoCTimesLeverArm(c.kL, c.eccentricity, c.angle, c.stripsPerInch);
        const double expected = drawn ? lineMoment : pairCTimesLeverArm(c.kL, c.stripsPerInch);
        EXPECT_NEAR(got, expected, 0.005 * expected)
            << (drawn ? "60-in line, P x e at e = " : "configuration 2, C x lever arm at aL = ") << c.eccentricity
            << (drawn ? "" : ", kL = " + std::to_string(c.kL) + ", angle " + std::to_string(c.angle));
    }
}

}  // namespace
}  // namespace orv
