// Checks C and C' by statics, independently of how the solver iterates: from the centre the solver
// reports, every bolt force is rebuilt from the load-deformation law and the sums are compared with
// the load (forces along x and y, moment about the centroid).
#include "coefficients/BoltFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr double kRult = 74;       // kips
constexpr double kDeltaMax = 0.34;  // in, at the bolt farthest from the centre

struct Sums {
    double fx = 0, fy = 0;  // kips
    double m = 0;           // kip·in about the centroid, counter-clockwise positive
    double reach = 0;       // farthest bolt from the centroid, in
};

// Bolt forces of an m × n grid (centroid at the origin, x horizontal, y vertical) turning
// counter-clockwise about (x0, y0): each perpendicular to its radius, R = Rult(1 − e^(−10Δ))^0.55,
// Δ proportional to the distance and 0.34 in at the farthest bolt.
Sums BoltForces(int m, int n, double sv, double sh, double x0, double y0) {
    double dmax = 0;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            dmax = std::max(dmax, std::hypot(j * sh - (n - 1) * sh / 2 - x0, i * sv - (m - 1) * sv / 2 - y0));
    Sums s;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = j * sh - (n - 1) * sh / 2, y = i * sv - (m - 1) * sv / 2;
            s.reach = std::max(s.reach, std::hypot(x, y));
            const double d = std::hypot(x - x0, y - y0);
            if (d == 0) continue;  // the bolt at the centre does not deform
            const double R = kRult * std::pow(1 - std::exp(-10 * kDeltaMax * d / dmax), 0.55);
            const double fx = -R * (y - y0) / d, fy = R * (x - x0) / d;
            s.fx += fx;
            s.fy += fy;
            s.m += x * fy - y * fx;
        }
    return s;
}

struct Group {
    int m, n;
    double sv, sh;
};

// Equilibrium of the bolt forces with a load of C·Rult on the line through (ex, 0) at the angle from
// the vertical. Returns an empty text when it holds, else what is off.
std::string EquilibriumFault(const Group& g, double ex, double angle) {
    std::ostringstream out;
    out << g.m << "x" << g.n << " at " << g.sv << "/" << g.sh << ", ex " << ex << ", " << angle << " deg: ";
    const auto r = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, ex, angle);
    if (!r.converged()) {
        out << "not converged after " << r.passes << " passes";
        return out.str();
    }
    if (!r.hasCenter) {
        // Only a group on one point has no centre: it carries no eccentric load.
        if (r.value != 0 || BoltForces(g.m, g.n, g.sv, g.sh, 0, 0).reach != 0) {
            out << "no centre, C " << r.value;
            return out.str();
        }
        return {};
    }
    const Sums s = BoltForces(g.m, g.n, g.sv, g.sh, r.centerX, r.centerY);
    const double theta = angle * std::numbers::pi / 180;
    const double ux = std::sin(theta), uy = std::cos(theta);  // along the load
    // The load opposes the bolts' resultant; its sense along the line follows from the turn.
    const double sense = (s.fx * ux + s.fy * uy) > 0 ? -1 : 1;
    const double P = r.value * kRult * sense;
    const double residualX = (s.fx + P * ux) / kRult;
    const double residualY = (s.fy + P * uy) / kRult;
    // The load at (ex, 0) turns about the centroid by ex·Py.
    const double residualM = (s.m + ex * P * uy) / kRult;
    const double forceTol = 1e-4, momentTol = 1e-4 * std::max(1.0, s.reach);
    if (std::fabs(residualX) > forceTol || std::fabs(residualY) > forceTol || std::fabs(residualM) > momentTol ||
        !(r.value > 0) || r.value > g.m * g.n) {
        out << "C " << r.value << ", centre (" << r.centerX << ", " << r.centerY << "), residuals Fx " << residualX
            << " Fy " << residualY << " M " << residualM;
        return out.str();
    }
    return {};
}

TEST(BoltEquilibrium, ReportedCentreBalancesTheLoad) {
    const double spacings[][2] = {{3, 3}, {2.5, 4}, {6, 1.5}};
    const double eccentricities[] = {0.5, 2, 6, 15, 36};
    const double angles[] = {0, 15, 30, 45, 60, 75, 89, 90, -30, -75, 135, 200, 300};
    int failures = 0, checked = 0;
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 6; ++m)
            for (const auto& sp : spacings)
                for (double ex : eccentricities)
                    for (double angle : angles) {
                        const std::string fault = EquilibriumFault({m, n, sp[0], sp[1]}, ex, angle);
                        ++checked;
                        if (!fault.empty() && ++failures <= 20) ADD_FAILURE() << fault;
                    }
    EXPECT_EQ(failures, 0) << "of " << checked;
}

// A load whose line passes just beside the centroid turns the group about a far-away centre. The
// moment it brings is small but must still be balanced, not lost in rounding about that centre.
TEST(BoltEquilibrium, NearlyConcentricLoadsBalanceTheirSmallMoment) {
    int failures = 0;
    auto check = [&](const Group& g, double ex, double angle) {
        const std::string fault = EquilibriumFault(g, ex, angle);
        if (!fault.empty() && ++failures <= 20) ADD_FAILURE() << fault;
    };
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 12; ++m)
            for (double ex : {1.0, 6.0, 40.0})
                for (double angle : {89.9, 90.0001, 90.01, -90.001, 269.999}) check({m, n, 3, 3}, ex, angle);
    // found by a random search over groups and loads
    check({10, 6, 6.91622, 6.98669}, 0.0165624, 90.9266);
    check({6, 4, 2.94041, 7.94456}, -0.0329011, 269.324);
    check({11, 4, 5.08727, 3.9588}, 2.00612, 90.0021);
    EXPECT_EQ(failures, 0);
}

// The same statics with the load on the other side of the centroid (a negative ex), which the table
// never sends but the function accepts.
TEST(BoltEquilibrium, NegativeEccentricityBalancesTheLoad) {
    for (const Group& g : {Group{3, 2, 3, 3}, Group{4, 1, 3, 3}, Group{2, 3, 2.5, 4}})
        for (double angle : {0.0, 20.0, 60.0, 110.0, -45.0, 250.0}) {
            const std::string fault = EquilibriumFault(g, -7, angle);
            EXPECT_TRUE(fault.empty()) << fault;
        }
}

// Only ratios of lengths count: a group drawn at any scale, its load at the same scale, has the C of
// the group in inches (values from tests/coefficients/tools/bolt_ic.py at 3 in), its centre in
// equilibrium, and C' scaled alike. Spacings whose squares leave the number range (3E-300 in, 3E200
// in) once gave C = 0 and "N/C"; a load too far for its C to be held is refused, never given C = 0.
TEST(BoltEquilibrium, AnyScaleGivesTheSameCoefficient) {
    const struct {
        Group g;
        double ex, angle, c;
    } cases[] = {
        {{3, 3, 3, 3}, 9, 0, 2.825404292},
        {{3, 3, 3, 3}, 3, 30, 6.088359695},
        {{2, 2, 3, 3}, 3, 30, 2.115492671},
    };
    const double cPrimeAt3 = 28.04775405314932;  // 3 × 3 at 3 in
    for (double scale : {1e-300, 1e-150, 1e-30, 1.0, 1e30, 1e150, 1e200, 1e300}) {
        for (const auto& c : cases) {
            const Group g{c.g.m, c.g.n, c.g.sv * scale, c.g.sh * scale};
            const auto r = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, c.ex * scale, c.angle);
            ASSERT_TRUE(r.converged()) << "scale " << scale << ", " << g.m << "x" << g.n << " at " << c.angle;
            EXPECT_NEAR(r.value / c.c, 1, 2e-6) << "scale " << scale << ", " << g.m << "x" << g.n << " at " << c.angle;
            const std::string fault = EquilibriumFault(g, c.ex * scale, c.angle);
            EXPECT_TRUE(fault.empty()) << "scale " << scale << ": " << fault;
        }
        const auto cp = orv::BoltMomentCoefficient(3, 3, 3 * scale, 3 * scale);
        ASSERT_TRUE(cp.has_value()) << scale;
        EXPECT_NEAR(*cp / (cPrimeAt3 * scale), 1, 1e-12) << scale;
    }
    // A load 1E300 in from bolts 3E-300 in apart: its C (about 1E-599) is beyond what a number holds.
    const auto far = orv::BoltGroupCoefficient(3, 3, 3e-300, 3e-300, 1e300, 0);
    EXPECT_EQ(far.outcome, orv::BoltOutcome::Failed);
    EXPECT_TRUE(far.eccentricityTooLarge);
}

// Under a pure moment the centre is the centroid: the bolt forces must cancel and their moment,
// over Rult, is C'.
TEST(BoltEquilibrium, MomentCoefficientIsTheBoltMomentAboutTheCentroid) {
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 6; ++m)
            for (const auto& [sv, sh] : {std::pair{3.0, 3.0}, std::pair{2.5, 4.0}, std::pair{6.0, 1.5}}) {
                const auto cp = orv::BoltMomentCoefficient(m, n, sv, sh);
                ASSERT_TRUE(cp.has_value());
                const Sums s = BoltForces(m, n, sv, sh, 0, 0);
                EXPECT_NEAR(s.fx / kRult, 0, 1e-9) << m << "x" << n;
                EXPECT_NEAR(s.fy / kRult, 0, 1e-9) << m << "x" << n;
                EXPECT_NEAR(*cp, std::fabs(s.m) / kRult, 1e-9 * std::max(1.0, *cp)) << m << "x" << n;
            }
}

// Far from the group the centre closes in on the centroid, so C·e tends to C'.
TEST(BoltEquilibrium, FarLoadTendsToThePureMoment) {
    for (const Group& g : {Group{2, 2, 3, 3}, Group{6, 1, 3, 3}, Group{4, 3, 2.5, 4}})
        for (double angle : {0.0, 37.0}) {
            const double ex = 2000;
            const auto r = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, ex, angle);
            ASSERT_TRUE(r.converged()) << g.m << "x" << g.n << " at " << angle;
            const double e = ex * std::cos(angle * std::numbers::pi / 180);
            const auto cp = orv::BoltMomentCoefficient(g.m, g.n, g.sv, g.sh);
            EXPECT_NEAR(r.value * e / *cp, 1, 1e-3) << g.m << "x" << g.n << " at " << angle;
        }
}

// The same limit as a table, out to the farthest loads a number can hold: C times the lever arm
// against C' from the bolt forces about the centroid (above), never "not converged". The centre
// lies about reach²/arm from the centroid, which moves C·arm off C' by a fraction of order
// reach/arm; short of the far range (a million reaches) the general iteration's tolerance on the
// moment about the centroid (1e-5 over the reach) adds up to 1e-5·reach/C' of it; beyond both, the
// rounding.
TEST(BoltEquilibrium, FarLoadsTableAgainstThePureMoment) {
    const Group groups[] = {{2, 2, 3, 3}, {3, 3, 3, 3}, {5, 5, 3, 3}, {4, 4, 3, 3},
                            {10, 2, 3, 3}, {3, 1, 3, 3}, {1, 3, 3, 3}, {4, 3, 2.5, 4}};
    const double eccentricities[] = {1e3,    1e4,    1e5,  3e5,    944061, 1e6,    2.4e7, 1.8e7, 1e9,
                                     1.8e12, 5.6e11, 3162277660168, 5.6e12, 1e15,  9.7e299};
    int failures = 0;
    for (const Group& g : groups) {
        const Sums pure = BoltForces(g.m, g.n, g.sv, g.sh, 0, 0);
        const double cPrime = std::fabs(pure.m) / kRult;
        for (double angle : {0.0, 30.0, 200.0})
            for (double ex : eccentricities) {
                const double arm = std::fabs(ex * std::cos(angle * std::numbers::pi / 180));
                const auto r = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, ex, angle);
                const double tol = pure.reach / arm +
                                   (arm < 1e6 * pure.reach ? orv::kBoltTolerance * pure.reach / cPrime : 0) + 1e-12;
                const double off = r.value * arm / cPrime - 1;
                if ((!r.converged() || !(std::fabs(off) <= tol)) && ++failures <= 20)
                    ADD_FAILURE() << g.m << "x" << g.n << " at " << g.sv << "/" << g.sh << ", ex " << ex << ", "
                                  << angle << " deg: outcome " << static_cast<int>(r.outcome) << " after "
                                  << r.passes << " passes, C·arm/C' - 1 = " << off << " (tolerance " << tol << ")";
            }
    }
    EXPECT_EQ(failures, 0);
}

// Across the change to the moment form (at a lever arm of a million reaches) C·arm keeps its value:
// just inside and just beyond it the two agree to the general iteration's tolerance.
TEST(BoltEquilibrium, JustInsideAndBeyondTheFarRangeAgree) {
    for (const Group& g : {Group{2, 2, 3, 3}, Group{3, 3, 3, 3}, Group{10, 2, 3, 3}, Group{4, 3, 2.5, 4}}) {
        const Sums pure = BoltForces(g.m, g.n, g.sv, g.sh, 0, 0);
        const double cPrime = std::fabs(pure.m) / kRult;
        const double edge = 1e6 * pure.reach;
        const auto inside = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, edge * (1 - 1e-9), 0);
        const auto beyond = orv::BoltGroupCoefficient(g.m, g.n, g.sv, g.sh, edge * (1 + 1e-9), 0);
        ASSERT_TRUE(inside.converged() && beyond.converged()) << g.m << "x" << g.n;
        EXPECT_NEAR(inside.value * edge / cPrime, beyond.value * edge / cPrime,
                    orv::kBoltTolerance * pure.reach / cPrime + 1e-8)
            << g.m << "x" << g.n;
    }
}

// A far load whose coefficient is too small for a number to hold at full precision (a group of
// hundred-thousandths of an inch at 1E308 in) is refused as such, not as a group that does not
// converge; the same group at 1E300 in, and nearer, is computed.
TEST(BoltGroupCoefficient, FarLoadBeyondWhatANumberHoldsIsRefused) {
    const auto refused = orv::BoltGroupCoefficient(2, 1, 1e-5, 1e-5, 1e308, 0);
    EXPECT_EQ(refused.outcome, orv::BoltOutcome::Failed);
    EXPECT_TRUE(refused.eccentricityTooLarge);
    EXPECT_EQ(refused.value, 0);
    // Two bolts 1e-5 in apart: both at the full deformation, 0.5e-5 in from the centroid.
    const double cPrime = 2 * 0.5e-5 * std::pow(1 - std::exp(-3.4), 0.55);
    for (double ex : {1e300, 1e3}) {
        const auto r = orv::BoltGroupCoefficient(2, 1, 1e-5, 1e-5, ex, 0);
        ASSERT_TRUE(r.converged()) << ex;
        EXPECT_FALSE(r.eccentricityTooLarge);
        EXPECT_NEAR(r.value * ex / cPrime, 1, 1e-6) << ex;
    }
}

// A stop request reaches the moment form too.
TEST(BoltGroupCoefficient, FarLoadStopsOnRequest) {
    std::atomic<bool> stop{false};
    orv::BoltHooks hooks;
    hooks.stop = &stop;
    hooks.yield = [&] { stop = true; };
    const auto r = orv::BoltGroupCoefficient(3, 3, 3, 3, 1e9, 30, hooks);
    EXPECT_EQ(r.outcome, orv::BoltOutcome::Stopped);
    EXPECT_EQ(r.value, 0);
}

}  // namespace
