// An independent check of the instantaneous-center solver: given the group, the load and the center the solver
// returns, recompute every strip from the AISC load-deformation relations and verify the three equilibrium
// equations. Nothing here calls the solver's element code; only SolveICR and the shape procedures are used.

#include "core/weld/StandardShapes.h"
#include "core/weld/WeldSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orv::SolveOutcome;
using orv::SolveResult;
using orv::WeldSegment;
using Group = std::vector<WeldSegment>;

constexpr double Pi = 3.141592653589793;

WeldSegment Seg(double x1, double y1, double x2, double y2) { return WeldSegment{{x1, y1}, {x2, y2}, 0.0, 0.0}; }

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int Strips = 4;  // the sanitizer build is much slower; the check holds at any strip length
#else
constexpr int Strips = 16;
#endif

// One strip of weld: its center and axis, and the length of weld it carries.
struct Strip {
    double x, y, tx, ty, length;
};

// The amount of weld is the true length; it is cut into max(1, whole inches) x strips-per-inch equal strips,
// the whole inches rounded half to even (a length within 1e-9 of a half inch counts as that half).
std::vector<Strip> CutIntoStrips(const Group& group, int stripsPerInch) {
    std::vector<Strip> strips;
    for (const auto& s : group) {
        const double dx = s.P2.X - s.P1.X, dy = s.P2.Y - s.P1.Y;
        const double L = std::sqrt(dx * dx + dy * dy);
        if (!(L > 1.0 / stripsPerInch)) continue;
        double inches = std::nearbyint(L);
        const double half = std::floor(L) + 0.5;
        if (std::fabs(L - half) <= 1e-9 * L) inches = std::fmod(half - 0.5, 2.0) == 0 ? half - 0.5 : half + 0.5;
        const int n = static_cast<int>(std::max(1.0, inches)) * stripsPerInch;
        for (int j = 0; j < n; ++j) {
            const double t = (j + 0.5) / n;
            strips.push_back({s.P1.X + t * dx, s.P1.Y + t * dy, dx / L, dy / L, L / n});
        }
    }
    return strips;
}

struct Equilibrium {
    double P = 0;           // the applied load
    double alongLoad = 0;   // |sum of strip forces along the load| - P
    double acrossLoad = 0;  // sum of strip forces across the load
    double momentCenter = 0;    // moment of strip forces and load about the center
    double momentCentroid = 0;  // the same about the centroid
    double moment = 0;          // the applied load's moment about the center (scale of momentCenter)
    double size = 0;            // largest strip distance from the centroid
    double worstDeformation = 0;  // largest deformation / ultimate deformation over the strips
};

// The group's strips in coordinates relative to its length-weighted centroid (true lengths).
std::vector<Strip> CentredStrips(const Group& group, int stripsPerInch) {
    double sx = 0, sy = 0, sl = 0;
    for (const auto& s : group) {
        const double L = std::hypot(s.P2.X - s.P1.X, s.P2.Y - s.P1.Y);
        if (!(L > 1.0 / stripsPerInch)) continue;
        sx += (s.P1.X + s.P2.X) / 2 * L;
        sy += (s.P1.Y + s.P2.Y) / 2 * L;
        sl += L;
    }
    auto strips = CutIntoStrips(group, stripsPerInch);
    for (auto& st : strips) {
        st.x -= sx / sl;
        st.y -= sy / sl;
    }
    return strips;
}

// Strip forces for the group turning about (cx, cy) (centroid coordinates) by `rotation` (deformation per unit
// radius). Each force is perpendicular to its radius; theta is the angle between that force and the weld axis.
void StripForces(const std::vector<Strip>& strips, double cx, double cy, double rotation, double FEXX, double w,
                 double* fx, double* fy, double* mCenter, double* mCentroid, double* worst) {
    *fx = *fy = *mCenter = *mCentroid = 0;
    if (worst) *worst = 0;
    for (const auto& s : strips) {
        const double rx = s.x - cx, ry = s.y - cy;
        const double r = std::hypot(rx, ry);
        const double theta = std::atan2(std::fabs(rx * s.tx + ry * s.ty), std::fabs(rx * s.ty - ry * s.tx));
        const double deg = theta * 180 / Pi;
        const double deltaU = std::min(1.087 * std::pow(deg + 6, -0.65), 0.17) * w;
        const double deltaM = 0.209 * std::pow(deg + 2, -0.32) * w;
        const double delta = rotation * r;
        if (worst) *worst = std::max(*worst, delta / deltaU);
        const double p = delta / deltaM;
        const double force = 0.6 * FEXX * (1 + 0.5 * std::pow(std::sin(theta), 1.5)) *
                             std::pow(p * (1.9 - 0.9 * p), 0.3) * 0.707106781 * w * s.length;
        // Direction (-ry, rx) / r: counter-clockwise about the center (the other sense only flips every sign).
        const double ux = -ry / r, uy = rx / r;
        *fx += force * ux;
        *fy += force * uy;
        *mCenter += force * r;
        *mCentroid += force * (s.x * uy - s.y * ux);
    }
}

// The load acts along the direction (sin angle, cos angle) through the point e to the right of the centroid
// (the solver takes the eccentricity by its size); (cx, cy) is the center relative to the centroid.
Equilibrium Check(const Group& group, double e, double angleDeg, double FEXX, double w, double P, double cx,
                  double cy, int stripsPerInch) {
    Equilibrium q;
    q.P = P;
    const auto strips = CentredStrips(group, stripsPerInch);
    double rotation = INFINITY;  // the critical strip reaches its ultimate deformation
    for (const auto& s : strips) {
        const double rx = s.x - cx, ry = s.y - cy;
        const double r = std::hypot(rx, ry);
        const double theta = std::atan2(std::fabs(rx * s.tx + ry * s.ty), std::fabs(rx * s.ty - ry * s.tx));
        const double deltaU = std::min(1.087 * std::pow(theta * 180 / Pi + 6, -0.65), 0.17) * w;
        rotation = std::min(rotation, deltaU / r);
        q.size = std::max(q.size, std::hypot(s.x, s.y));
    }
    double fx, fy, mCenter, mCentroid;
    StripForces(strips, cx, cy, rotation, FEXX, w, &fx, &fy, &mCenter, &mCentroid, &q.worstDeformation);

    const double t = angleDeg * Pi / 180;
    const double ux = std::sin(t), uy = std::cos(t);  // the load's direction
    const double ax = std::fabs(e), ay = 0;           // a point of its line
    const double along = fx * ux + fy * uy;
    const double sign = along > 0 ? -1.0 : 1.0;        // the load opposes the strip forces
    const double lx = sign * P * ux, ly = sign * P * uy;
    q.alongLoad = std::fabs(along) - P;
    q.acrossLoad = fx * uy - fy * ux;
    q.moment = (ax - cx) * ly - (ay - cy) * lx;
    q.momentCenter = mCenter + q.moment;
    q.momentCentroid = mCentroid + (ax * ly - ay * lx);
    return q;
}

// Relative, or the solver's own tolerance of 1e-5 kips on each residual where that is larger (a small load).
constexpr double Tol = 1e-5;
constexpr double SolverTolerance = 1e-5;

// Empty when the equilibrium holds, else a description.
std::string Verify(const Equilibrium& q) {
    std::ostringstream out;
    const double force = std::max(Tol * q.P, SolverTolerance);
    if (!(q.P > 0)) out << " P " << q.P;
    if (!(std::fabs(q.alongLoad) <= force)) out << " sum along the load " << q.alongLoad;
    if (!(std::fabs(q.acrossLoad) <= force)) out << " sum across the load " << q.acrossLoad;
    if (!(std::fabs(q.momentCenter) <= std::max(Tol * std::fabs(q.moment), force * q.size)))
        out << " moment about the center " << q.momentCenter << " of " << q.moment;
    if (!(std::fabs(q.momentCentroid) <= force * q.size))
        out << " moment about the centroid " << q.momentCentroid;
    if (!(std::fabs(q.worstDeformation - 1) <= 1e-12)) out << " critical deformation ratio " << q.worstDeformation;
    return out.str();
}

struct StateFixture : ::testing::Test {
    orv::WeldSolverState state;
    void SetUp() override {
        state.StopFlag = false;
        state.DisplayTarget = 2;
        state.StripsPerInch = Strips;
    }
};

using EquilibriumTest = StateFixture;

// The segments of the standard shapes, built here from their description (scaled L and K).
Group ShapeGroup(int shape, double L, double K) {
    if (K == 0 && shape >= 4) return {Seg(0, 0, 0, L)};
    switch (shape) {
    case 0: return {Seg(0, 0, 0, L), Seg(K, 0, K, L)};
    case 1: return {Seg(0, 0, L, 0), Seg(0, K, L, K)};
    case 2: return {Seg(0, 0, K, 0), Seg(K, 0, K, L), Seg(0, L, K, L), Seg(0, 0, 0, L)};
    case 3: return {Seg(0, 0, L, 0), Seg(L, 0, L, K), Seg(0, K, L, K), Seg(0, 0, 0, K)};
    case 4: return {Seg(0, 0, K, 0), Seg(0, 0, 0, L), Seg(0, L, K, L)};
    case 5: return {Seg(0, 0, K, 0), Seg(K, 0, K, L), Seg(0, L, K, L)};
    case 6: return {Seg(0, 0, 0, L), Seg(0, L, K, L)};
    default: return {Seg(0, L, K, L), Seg(K, 0, K, L)};
    }
}

// Every standard shape over several k, a and load angles (also the mirrored quadrants): the returned load and
// center satisfy equilibrium with the critical strip at its ultimate deformation. (k = 1.5 at 89 degrees: a
// 1.5-inch leg, turned, measured a hair under 1.5 inches and lost half its strips.)
TEST_F(EquilibriumTest, StandardShapes) {
    const orv::ShapeProcedure shapes[] = {orv::ShapeTwoVertical,    orv::ShapeTwoHorizontal,  orv::ShapeBoxKLWide,
                                          orv::ShapeBoxLWide,       orv::ShapeChannelWebLeft, orv::ShapeChannelWebRight,
                                          orv::ShapeAngleLegLeft,   orv::ShapeAngleLegRight};
    int failures = 0, checked = 0;
    auto check = [&](int shape, double L, double kL, double aL, double angle) {
        const double scale = kL == 0 ? (L > 1 ? 1 : 1 / L) : 1 / std::min(L, kL);
        SolveResult r;
        const double c = shapes[shape](L, kL, aL, angle, 0, state, {}, &r);
        const Group group = ShapeGroup(shape, L * scale, kL * scale);
        const auto q = Check(group, aL * scale, angle, 70, 0.0625, r.P, r.X, r.Y, Strips);
        std::string fault = Verify(q);
        if (r.Outcome != SolveOutcome::Converged) fault += " not converged";
        if (!(std::fabs(c - r.P / (L * scale)) <= 1e-12 * c)) fault += " C is not P / L";
        ++checked;
        if (!fault.empty() && ++failures <= 20)
            ADD_FAILURE() << "shape " << shape << " L " << L << " kL " << kL << " aL " << aL << " angle " << angle
                          << " C " << c << ":" << fault;
    };
    for (int shape = 0; shape < 8; ++shape) {
        for (double k : {0.0, 0.3, 1.0, 1.5})
            for (double a : {0.0003, 0.05, 0.4, 1.5})
                for (double angle : {0.0, 15.0, 45.0, 75.0, 89.0, 120.0, 250.0}) check(shape, 10, 10 * k, 10 * a, angle);
        // Short configurations are scaled up (kL = 0: L to one inch), long ones keep odd scaled lengths.
        check(shape, 0.5, 0, 0.2, 30);
        check(shape, 0.8, 0.3, 0.35, 30);
        check(shape, 7, 2.5, 4, 60);
    }
    EXPECT_EQ(failures, 0) << "of " << checked;
}

// Groups as a user draws them, anywhere on the board, with FEXX 1 and w 1 (the capacity window's call).
TEST_F(EquilibriumTest, DrawnGroups) {
    const struct {
        const char* name;
        Group group;
    } groups[] = {
        {"L", {Seg(3, 2, 3, 10), Seg(3, 2, 8, 2)}},
        {"inclined line", {Seg(1, 2, 7, 9.5)}},
        {"three unequal lines", {Seg(0, 0, 6, 0), Seg(6, 0, 9, 7), Seg(-2, 5, -2, 11.4)}},
        {"falling and rising", {Seg(0, 4, 3, 0), Seg(5, 0, 9, 6)}},
        {"far from the origin", {Seg(1003, 502, 1003, 510), Seg(1003, 502, 1008, 502)}},
    };
    int failures = 0;
    for (const auto& g : groups) {
        for (double e : {0.2, 3.0, 12.0, -5.0}) {
            for (double angle : {0.0, 15.0, 45.0, 75.0, 89.0, 90.0, 135.0, 200.0, 315.0}) {
                const SolveResult r = orv::SolveICR(g.group, e, angle, 1.0, 1.0, 1.0, state);
                const auto q = Check(g.group, e, angle, 1.0, 1.0, r.P, r.X, r.Y, Strips);
                std::string fault = Verify(q);
                if (r.Outcome != SolveOutcome::Converged) fault += " not converged";
                if (!fault.empty() && ++failures <= 20)
                    ADD_FAILURE() << g.name << " e " << e << " angle " << angle << " P " << r.P << " center ("
                                  << r.X << ", " << r.Y << "):" << fault;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// Loads far beyond groups whose center of pure moment is not their centroid (lever arms of a million to 1e30 times
// their size): the center returned is where the strip forces cancel, each strip deformed in proportion to its
// radius with the critical one at its limit, and the load times its lever arm about that center is the moment of
// the strip forces. (A relative check of the forces along the load is beyond the precision of their sum there.)
TEST_F(EquilibriumTest, FarLoadsOnGroupsTurningOffTheirCentroid) {
    const struct {
        const char* name;
        Group group;
    } groups[] = {
        {"L", {Seg(3, 2, 3, 10), Seg(3, 2, 8, 2)}},
        {"three unequal lines", {Seg(0, 0, 6, 0), Seg(6, 0, 9, 7), Seg(-2, 5, -2, 11.4)}},
        {"falling and rising", {Seg(0, 4, 3, 0), Seg(5, 0, 9, 6)}},
        {"channel", ShapeGroup(4, 10, 4)},
    };
    for (const auto& g : groups) {
        for (double e : {2e7, 1e12, 1e30}) {
            for (double angle : {0.0, 45.0, 200.0}) {
                const SolveResult r = orv::SolveICR(g.group, e, angle, 1.0, 1.0, 1.0, state);
                ASSERT_EQ(r.Outcome, SolveOutcome::Converged) << g.name << " e " << e << " angle " << angle;
                const auto strips = CentredStrips(g.group, Strips);
                double rotation = INFINITY, size = 0;
                for (const auto& s : strips) {
                    const double rx = s.x - r.X, ry = s.y - r.Y, rr = std::hypot(rx, ry);
                    const double theta = std::atan2(std::fabs(rx * s.tx + ry * s.ty), std::fabs(rx * s.ty - ry * s.tx));
                    rotation = std::min(rotation, std::min(1.087 * std::pow(theta * 180 / Pi + 6, -0.65), 0.17) / rr);
                    size = std::max(size, std::hypot(s.x, s.y));
                }
                double fx, fy, mCenter, mCentroid, worst;
                StripForces(strips, r.X, r.Y, rotation, 1.0, 1.0, &fx, &fy, &mCenter, &mCentroid, &worst);
                // The load acts along (sin t, cos t) through (e, 0): its lever arm about the center.
                const double t = angle * Pi / 180;
                const double lever = std::fabs((e - r.X) * std::cos(t) + r.Y * std::sin(t));
                const std::string where = std::string(g.name) + " e " + std::to_string(e) + " angle " +
                                          std::to_string(angle) + " center (" + std::to_string(r.X) + ", " +
                                          std::to_string(r.Y) + ")";
                EXPECT_GT(std::hypot(r.X, r.Y), 1e-3 * size) << where << ": not the centroid";
                EXPECT_LE(std::hypot(fx, fy), 1e-5) << where << " of strip forces " << mCenter / size;
                EXPECT_NEAR(r.P * lever, mCenter, 1e-9 * mCenter) << where;
                EXPECT_NEAR(worst, 1.0, 1e-12) << where;
            }
        }
    }
}

// A load through the centroid of a group whose welds are neither all alike nor only parallel and perpendicular to
// the load: the zero-eccentricity iteration's center and load are an equilibrium too.
TEST_F(EquilibriumTest, ZeroEccentricityIteration) {
    const struct {
        const char* name;
        Group group;
        double angle;
    } cases[] = {
        {"three unequal lines", {Seg(0, 0, 6, 0), Seg(6, 0, 9, 7), Seg(-2, 5, -2, 11.4)}, 0},
        {"three unequal lines", {Seg(0, 0, 6, 0), Seg(6, 0, 9, 7), Seg(-2, 5, -2, 11.4)}, 75},
        {"L", {Seg(3, 2, 3, 10), Seg(3, 2, 8, 2)}, 30},
        {"L", {Seg(3, 2, 3, 10), Seg(3, 2, 8, 2)}, 200},
        {"falling and rising", {Seg(0, 4, 3, 0), Seg(5, 0, 9, 6)}, 0},
        {"angle, k = 1", ShapeGroup(6, 1, 1), 89.99},
    };
    for (const auto& c : cases) {
        const SolveResult r = orv::SolveICR(c.group, 0.0, c.angle, 1.0, 1.0, 1.0, state);
        EXPECT_EQ(r.Outcome, SolveOutcome::Concentric) << c.name << " " << c.angle;
        const auto q = Check(c.group, 0.0, c.angle, 1.0, 1.0, r.P, r.X, r.Y, Strips);
        EXPECT_EQ(Verify(q), "") << c.name << " angle " << c.angle << " P " << r.P << " center (" << r.X << ", "
                                 << r.Y << ")";
    }
}

// Random groups of one to four welds on a quarter-inch grid (so that many lengths are whole or half inches),
// in any direction, under loads at any angle, with eccentricities from 1e-4 to 30 inches and zero.
TEST_F(EquilibriumTest, RandomDrawnGroups) {
    std::mt19937 rng(2026);
    auto uniform = [&rng] { return rng() / 4294967296.0; };
    int failures = 0;
    for (int run = 0; run < 200; ++run) {
        Group g;
        const int n = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < n; ++i) {
            const double x = std::round(uniform() * 40) / 4, y = std::round(uniform() * 40) / 4;
            const double length = std::round((0.5 + uniform() * 12) * 4) / 4;
            const unsigned kind = rng() % 4;
            const double t = (kind == 0 ? 0.0 : kind == 1 ? 90.0 : uniform() * 360) * Pi / 180;
            g.push_back(Seg(x, y, x + length * std::cos(t), y + length * std::sin(t)));
        }
        const unsigned eKind = rng() % 6;
        const double e = eKind == 0 ? 0.0 : eKind == 1 ? std::pow(10, -4 + uniform() * 3) : uniform() * 30;
        const double angle = rng() % 3 == 0 ? 90.0 * (rng() % 4) : std::round(uniform() * 360);
        const SolveResult r = orv::SolveICR(g, e, angle, 1.0, 1.0, 1.0, state);
        std::string fault;
        if (e == 0 && r.Outcome == SolveOutcome::Concentric && r.X == 0 && r.Y == 0) continue;  // closed forms
        if (r.Outcome != (e == 0 ? SolveOutcome::Concentric : SolveOutcome::Converged))
            fault = " outcome " + std::to_string(static_cast<int>(r.Outcome));
        else
            fault = Verify(Check(g, e, angle, 1.0, 1.0, r.P, r.X, r.Y, Strips));
        if (!fault.empty() && ++failures <= 10) {
            std::ostringstream text;
            for (const auto& s : g) text << "(" << s.P1.X << ", " << s.P1.Y << ")-(" << s.P2.X << ", " << s.P2.Y << ") ";
            ADD_FAILURE() << text.str() << "e " << e << " angle " << angle << " P " << r.P << ":" << fault;
        }
    }
    EXPECT_EQ(failures, 0);
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool QuickSweep = true;
#else
constexpr bool QuickSweep = false;
#endif

// A long group at the finest strips (34,176 of them) converges in few iterations to a true equilibrium; its work
// grows with strips times iterations, so the iterations must stay few.
TEST_F(EquilibriumTest, LongGroupAtTheFinestStrips) {
    state.StripsPerInch = 64;
    const Group group = {Seg(0, 0, 15, 0), Seg(0, -509, 0, 10)};
    const SolveResult r = orv::SolveICR(group, 1.0, 75.0, 1.0, 1.0, 1.0, state);
    EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_LE(r.Iterations, 40);
    EXPECT_EQ(Verify(Check(group, 1.0, 75.0, 1.0, 1.0, r.P, r.X, r.Y, 64)), "") << "P " << r.P;
}

// ---- Several equilibria --------------------------------------------------------------------------------------

// Every equilibrium an independent multistart finds: Newton over the center (cx, cy) on the two conditions that
// the strip forces have no component across the load and no moment about a point of the load's line, from
// centers on a polar grid around the centroid (12 directions, radii from 0.1 to 300 times the group's size).
// Returns the distinct loads P, smallest first.
std::vector<double> AllEquilibria(const Group& group, double e, double angleDeg, int stripsPerInch) {
    const auto strips = CentredStrips(group, stripsPerInch);
    double size = 0;
    for (const auto& s : strips) size = std::max(size, std::hypot(s.x, s.y));
    const double t = angleDeg * Pi / 180, ux = std::sin(t), uy = std::cos(t), ax = std::fabs(e);
    struct State {
        bool ok = false;
        double across = 0, moment = 0, along = 0, scale = 1;
        double norm() const { return std::hypot(across / scale, moment / scale); }
    };
    auto at = [&](double cx, double cy) {
        State q;
        double rotation = INFINITY, total = 0;
        for (const auto& s : strips) {
            const double rx = s.x - cx, ry = s.y - cy, r = std::hypot(rx, ry);
            if (r == 0) return q;
            const double theta = std::atan2(std::fabs(rx * s.tx + ry * s.ty), std::fabs(rx * s.ty - ry * s.tx));
            rotation = std::min(rotation, std::min(1.087 * std::pow(theta * 180 / Pi + 6, -0.65), 0.17) / r);
            total += s.length;
        }
        double fx, fy, mCenter, mCentroid;
        StripForces(strips, cx, cy, rotation, 1.0, 1.0, &fx, &fy, &mCenter, &mCentroid, nullptr);
        q.across = fx * uy - fy * ux;
        q.moment = (mCentroid - ax * fy) / size;  // about the load's point (ax, 0)
        q.along = fx * ux + fy * uy;
        q.scale = total;
        q.ok = std::isfinite(q.across) && std::isfinite(q.moment);
        return q;
    };
    std::vector<double> found;
    for (int d = 0; d < 12; ++d) {
        for (double radius : {0.1, 0.3, 1.0, 3.0, 10.0, 30.0, 100.0, 300.0}) {
            double cx = radius * size * std::cos(Pi * d / 6), cy = radius * size * std::sin(Pi * d / 6);
            State q = at(cx, cy);
            for (int step = 0; q.ok && q.norm() > 1e-12 && step < 60; ++step) {
                const double h = 1e-7 * std::max(size, std::hypot(cx, cy));
                const State qx = at(cx + h, cy), qy = at(cx, cy + h);
                if (!qx.ok || !qy.ok) break;
                const double a11 = (qx.across - q.across) / h, a12 = (qy.across - q.across) / h;
                const double a21 = (qx.moment - q.moment) / h, a22 = (qy.moment - q.moment) / h;
                const double det = a11 * a22 - a12 * a21;
                if (!(std::fabs(det) > 0) || !std::isfinite(det)) break;
                const double dx = -(a22 * q.across - a12 * q.moment) / det;
                const double dy = -(a11 * q.moment - a21 * q.across) / det;
                bool accepted = false;
                for (double lambda = 1; lambda > 1e-9 && !accepted; lambda /= 2) {
                    const State next = at(cx + lambda * dx, cy + lambda * dy);
                    if (next.ok && next.norm() < (1 - 1e-4 * lambda) * q.norm()) {
                        cx += lambda * dx, cy += lambda * dy, q = next, accepted = true;
                    }
                }
                if (!accepted || std::hypot(cx, cy) > 1e6 * size) break;
            }
            if (!q.ok || q.norm() > 1e-9 || std::hypot(cx, cy) > 1e5 * size) continue;
            const double P = std::fabs(q.along);
            if (std::none_of(found.begin(), found.end(), [P](double f) { return std::fabs(f - P) < 1e-6 * P; }))
                found.push_back(P);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The known cases of two horizontal lines (C of every equilibrium as tests/core/weld/tools/weld_ic.py finds
// them, 1/32-inch strips): three equilibria each, of which the smallest strength is reported, at an
// equilibrium the check above confirms.
TEST_F(EquilibriumTest, SeveralEquilibriaReportTheSmallestStrength) {
    state.StripsPerInch = 32;
    const struct {
        double kL, aL, angle;
        double c[3];
    } cases[] = {
        {20, 1, 75, {3.5216, 3.7581, 3.7699}},
        {13.2, 0.23, -78, {3.1119, 3.7096, 3.7479}},
    };
    for (const auto& c : cases) {
        SolveResult r;
        const double C = orv::ShapeTwoHorizontal(10, c.kL, c.aL, c.angle, 0, state, {}, &r);
        EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
        EXPECT_NEAR(C, c.c[0], 1e-4) << "kL " << c.kL;
        // The group as the shape procedure scales it (L and kL over 10, e likewise).
        const Group group = ShapeGroup(1, 1, c.kL / 10);
        EXPECT_EQ(Verify(Check(group, c.aL / 10, c.angle, 70, 0.0625, r.P, r.X, r.Y, 32)), "") << "kL " << c.kL;
        // The other two exist: the independent search finds all three.
        const auto all = AllEquilibria(group, c.aL / 10, c.angle, 32);
        ASSERT_EQ(all.size(), 3u) << "kL " << c.kL;
        // Its loads are for FEXX 1 and w 1 (the strength grows with both alike); the scaled L is 1.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(all[i] * 70 / 16, c.c[i], 1e-4) << "kL " << c.kL;
    }
}

// The same kind of group drawn large, with more strips than the search's coarse copy holds (its scans and
// probes then run on that copy first): the three equilibria are still told apart and the smallest reported.
TEST_F(EquilibriumTest, SeveralEquilibriaOfAGroupWithManyStrips) {
    const int strips = 16;
    state.StripsPerInch = strips;
    const Group group = ShapeGroup(1, 80, 160);  // two 80-in lines 160 in apart: 2560 strips
    const double e = 8.0, angle = 75.0;
    const SolveResult r = orv::SolveICR(group, e, angle, 1.0, 1.0, 1.0, state);
    ASSERT_EQ(r.Outcome, SolveOutcome::Converged);
    EXPECT_EQ(Verify(Check(group, e, angle, 1.0, 1.0, r.P, r.X, r.Y, strips)), "") << "P " << r.P;
    const auto all = AllEquilibria(group, e, angle, strips);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NEAR(r.P, all[0], 1e-6 * all[0]);
}

// Near-concentric loads where several equilibria can exist (small lever arms, long groups, steep load angles):
// the strength reported is never above the smallest that the independent multistart finds, and the multistart
// finds several equilibria in many of these cases (so the comparison means something).
TEST_F(EquilibriumTest, NeverAboveAnotherEquilibrium) {
    const int strips = QuickSweep ? 4 : 8;
    state.StripsPerInch = strips;
    const orv::ShapeProcedure shapes[] = {orv::ShapeTwoVertical,    orv::ShapeTwoHorizontal,  orv::ShapeBoxKLWide,
                                          orv::ShapeBoxLWide,       orv::ShapeChannelWebLeft, orv::ShapeChannelWebRight,
                                          orv::ShapeAngleLegLeft,   orv::ShapeAngleLegRight};
    int failures = 0, several = 0, checked = 0;
    auto check = [&](int shape, double k, double a, double angle) {
        const double L = 10, kL = 10 * k, aL = 10 * a;
        const double scale = 1 / std::min(L, kL);
        SolveResult r;
        const double C = shapes[shape](L, kL, aL, angle, 0, state, {}, &r);
        const auto all = AllEquilibria(ShapeGroup(shape, L * scale, kL * scale), aL * scale, angle, strips);
        ++checked;
        if (all.size() > 1) ++several;
        // The multistart's loads are for FEXX 1 and w 1: the strength grows with both alike.
        const double cSmallest = all.empty() ? INFINITY : all[0] * 70 * 0.0625 / (L * scale) / 16 / 0.0625;
        if ((r.Outcome != SolveOutcome::Converged || C > cSmallest * (1 + 2e-5)) && ++failures <= 10)
            ADD_FAILURE() << "shape " << shape << " k " << k << " a " << a << " angle " << angle << ": C " << C
                          << " but an equilibrium with C " << cSmallest << " (of " << all.size() << ")";
    };
    const std::vector<double> ks = QuickSweep ? std::vector<double>{1.5} : std::vector<double>{0.7, 1, 1.5, 2, 3};
    const std::vector<double> as = QuickSweep ? std::vector<double>{0.05} : std::vector<double>{0.01, 0.05, 0.1, 0.2};
    const std::vector<double> angles = QuickSweep ? std::vector<double>{15, 80}
                                                  : std::vector<double>{10, 15, 20, 30, 60, 75, 80, 85};
    for (int shape : {0, 1})
        for (double k : ks)
            for (double a : as)
                for (double angle : angles) check(shape, k, a, angle);
    // The other shapes have shown a single equilibrium: a few of their cases.
    if (!QuickSweep)
        for (int shape = 2; shape < 8; ++shape)
            for (double k : {1.0, 2.0})
                for (double a : {0.01, 0.1})
                    for (double angle : {15.0, 80.0}) check(shape, k, a, angle);
    EXPECT_EQ(failures, 0) << "of " << checked;
    EXPECT_GT(several, QuickSweep ? 0 : 40) << "cases with several equilibria, of " << checked;
}

// Groups as drawn, for the invariance checks below (no length is a whole number and a half, which a rounding
// error could move to the other strip count).
struct DrawnGroup {
    const char* name;
    Group group;
};
const DrawnGroup Drawn[] = {
    {"L", {Seg(3, 2, 3, 10), Seg(3, 2, 8, 2)}},
    {"inclined line", {Seg(1, 2, 7, 9.5)}},
    {"three unequal lines", {Seg(0, 0, 6, 0), Seg(6, 0, 9, 7), Seg(-2, 5, -2, 11.4)}},
    {"channel", {Seg(0, 0, 4, 0), Seg(0, 0, 0, 10), Seg(0, 10, 4, 10)}},
};
const double InvarianceAngles[] = {0, 15, 45, 75, 160, 290};

Group Transformed(const Group& g, double xx, double xy, double yx, double yy, double dx, double dy) {
    Group out;
    for (const auto& s : g)
        out.push_back(Seg(xx * s.P1.X + xy * s.P1.Y + dx, yx * s.P1.X + yy * s.P1.Y + dy,
                          xx * s.P2.X + xy * s.P2.Y + dx, yx * s.P2.X + yy * s.P2.Y + dy));
    return out;
}

using InvarianceTest = StateFixture;

// The strength depends on the welds, not on how they were entered: either end first, any order of the
// segments, anywhere on the board.
TEST_F(InvarianceTest, DirectionOrderAndPlaceOfTheSegments) {
    for (const auto& g : Drawn) {
        Group reversed, reordered;
        for (const auto& s : g.group) reversed.push_back(Seg(s.P2.X, s.P2.Y, s.P1.X, s.P1.Y));
        reordered.assign(g.group.rbegin(), g.group.rend());
        std::rotate(reordered.begin(), reordered.begin() + 1, reordered.end());
        const Group moved = Transformed(g.group, 1, 0, 0, 1, 1234.3, -987.7);
        for (double e : {0.6, 4.0}) {
            for (double angle : InvarianceAngles) {
                const double P = orv::SolveICR(g.group, e, angle, 1.0, 1.0, 1.0, state).P;
                ASSERT_GT(P, 0) << g.name;
                const Group* variants[] = {&reversed, &reordered, &moved};
                for (int v = 0; v < 3; ++v) {
                    const SolveResult r = orv::SolveICR(*variants[v], e, angle, 1.0, 1.0, 1.0, state);
                    EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
                    EXPECT_NEAR(r.P, P, 1e-5 * P) << g.name << " e " << e << " angle " << angle << " variant " << v;
                }
            }
        }
    }
}

// Turning the whole problem (group and load) leaves the strength alone: the group turned clockwise by phi about
// the origin, the load at angle + phi through the turned point of its line.
TEST_F(InvarianceTest, TurningGroupAndLoadTogether) {
    int compared = 0;
    for (const auto& g : Drawn) {
        for (double angle : InvarianceAngles) {
            for (double phi : {20.0, -35.0, 100.0}) {
                const double e = 4.0;
                const double f = phi * Pi / 180, t = (angle + phi) * Pi / 180;
                const Group turned = Transformed(g.group, std::cos(f), std::sin(f), -std::sin(f), std::cos(f), 0, 0);
                // Where the turned load's line crosses the horizontal through the turned centroid.
                double cx = 0, cy = 0, sl = 0;
                for (const auto& s : g.group) {
                    const double L = std::hypot(s.P2.X - s.P1.X, s.P2.Y - s.P1.Y);
                    cx += (s.P1.X + s.P2.X) / 2 * L;
                    cy += (s.P1.Y + s.P2.Y) / 2 * L;
                    sl += L;
                }
                cx /= sl, cy /= sl;
                const double ax = std::cos(f) * e, ay = -std::sin(f) * e;  // the load's point, centroid-relative
                const double ux = std::sin(t), uy = std::cos(t);
                if (std::fabs(uy) < 0.2) continue;  // nearly horizontal: crosses far away
                const double x0 = ax - ay / uy * ux;
                if (x0 <= 0) continue;  // the solver takes the load on the right of the centroid
                const double P = orv::SolveICR(g.group, e, angle, 1.0, 1.0, 1.0, state).P;
                const SolveResult r = orv::SolveICR(turned, x0, angle + phi, 1.0, 1.0, 1.0, state);
                EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
                EXPECT_NEAR(r.P, P, 1e-5 * P) << g.name << " angle " << angle << " phi " << phi;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 20);  // the skipped orientations leave most cases
}

// Every strip's deformations grow with the weld size and its force with electrode strength and size, so the
// strength is FEXX x w times that of the unit weld.
TEST_F(InvarianceTest, StrengthScalesWithElectrodeAndWeldSize) {
    for (const auto& g : Drawn) {
        for (double angle : {0.0, 45.0, 160.0}) {
            const double unit = orv::SolveICR(g.group, 2.5, angle, 1.0, 1.0, 1.0, state).P;
            const double P = orv::SolveICR(g.group, 2.5, angle, 70.0, 0.3125, 1.0, state).P;
            EXPECT_NEAR(P, 70 * 0.3125 * unit, 1e-5 * P) << g.name << " angle " << angle;
        }
    }
}

// The mirror image of a problem has the same strength. Mirrored about a horizontal line, the load's line still
// crosses the centroid's horizontal at e and its angle changes sign.
TEST_F(InvarianceTest, MirrorImage) {
    for (const auto& g : Drawn) {
        const Group mirrored = Transformed(g.group, 1, 0, 0, -1, 0, 3);
        for (double e : {0.6, 4.0}) {
            for (double angle : InvarianceAngles) {
                const double P = orv::SolveICR(g.group, e, angle, 1.0, 1.0, 1.0, state).P;
                const SolveResult r = orv::SolveICR(mirrored, e, -angle, 1.0, 1.0, 1.0, state);
                EXPECT_EQ(r.Outcome, SolveOutcome::Converged);
                EXPECT_NEAR(r.P, P, 1e-5 * P) << g.name << " e " << e << " angle " << angle;
            }
        }
    }
}

// The drawn layout mirrors the group about a vertical line when the load lies on its left: for a group
// symmetric about a vertical line that changes nothing, whatever the sign of the eccentricity; for an L it
// does.
TEST_F(InvarianceTest, MirrorAboutAVerticalLine) {
    const Group symmetric[] = {
        {Seg(0, 0, 0, 7.3), Seg(4, 0, 4, 7.3)},
        {Seg(0, 0, 6.2, 0), Seg(0, 3, 6.2, 3), Seg(3.1, 0, 3.1, 3)},
        {Seg(0, 0, 2, 5), Seg(2, 5, 4, 0)},
    };
    for (const auto& g : symmetric) {
        const Group mirrored = Transformed(g, -1, 0, 0, 1, 0, 0);
        for (double e : {0.6, 4.0}) {
            for (double angle : InvarianceAngles) {
                const double P = orv::SolveICR(g, e, angle, 1.0, 1.0, 1.0, state).P;
                EXPECT_NEAR(orv::SolveICR(mirrored, -e, angle, 1.0, 1.0, 1.0, state).P, P, 1e-5 * P);
                EXPECT_NEAR(orv::SolveICR(mirrored, e, angle, 1.0, 1.0, 1.0, state).P, P, 1e-5 * P);
            }
        }
    }
    const Group L = Drawn[0].group;
    const double P = orv::SolveICR(L, 4.0, 0.0, 1.0, 1.0, 1.0, state).P;
    const double mirroredP = orv::SolveICR(Transformed(L, -1, 0, 0, 1, 0, 0), -4.0, 0.0, 1.0, 1.0, 1.0, state).P;
    EXPECT_GT(std::fabs(mirroredP - P), 0.01 * P);
}

}  // namespace
