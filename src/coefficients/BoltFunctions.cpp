#include "coefficients/BoltFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/shared/FarLoad.h"
#include "core/shared/Numeric.h"

namespace orv {

namespace {

constexpr double kDeltaMax = 0.34;  // deformation of the bolt farthest from the centre, inches

// Force of a bolt at deformation delta, as a fraction of Rult.
inline double BoltForce(double delta) { return std::pow(1.0 - std::exp(-10.0 * delta), 0.55); }

bool GroupIsValid(int m, int n) {
    return m >= 1 && n >= 1 && static_cast<long long>(m) * n <= kMaxBolts;
}

// Only ratios of lengths count (each bolt deforms in proportion to its distance, C is a ratio of
// forces), so a group whose spacings lie far outside the range of inches is worked in lengths
// divided by 2^exponent, which rounds nothing: its distances squared neither overflow nor underflow
// (a C of 0 or "N/C" for a group that has one). Spacings within 2^±64 in are worked as they are.
int LengthExponent(double sv, double sh) {
    const double s = std::max(std::fabs(sv), std::fabs(sh));
    if (s == 0 || (s >= 0x1p-64 && s <= 0x1p64)) return 0;
    return std::ilogb(s);
}

struct Bolt {
    double u, w;  // load axes: u along the load, w across it (the load's line is w = e)
};

// One evaluation of equilibrium about a trial centre (u0, w0).
struct Pass {
    double along = 0;   // P − ΣFu: force residual along the load
    double across = 0;  // −ΣFw: force residual across the load
    double P = 0;       // load that balances the bolts' moment about the trial centre
    double sumFu = 0;
    double M = 0;       // moment of the bolt forces about the trial centre
    double moment = 0;  // M − ΣFu·(e − w0): the moment about the trial centre left unbalanced
    // The same moment taken about the centroid, with the load ΣFu on its line. Unlike the one about
    // the trial centre it does not subtract two huge numbers when the centre lies far away.
    double centroidMoment = 0;
    double G = 0;       // the step factor J / (N·M)

    double Norm2() const { return along * along + across * across; }
    bool Finite() const {
        return std::isfinite(along) && std::isfinite(across) && std::isfinite(P) && std::isfinite(moment) &&
               std::isfinite(centroidMoment);
    }
    bool Within(double tol) const { return std::fabs(along) <= tol && std::fabs(across) <= tol; }
};

class GroupSolver {
public:
    GroupSolver(std::vector<Bolt> bolts, double e) : bolts_(std::move(bolts)), dist_(bolts_.size()), e_(e) {}

    Pass Evaluate(double u0, double w0) {
        ++passes_;
        double dmax = 0;
        for (std::size_t k = 0; k < bolts_.size(); ++k) {
            const double du = bolts_[k].u - u0, dw = bolts_[k].w - w0;
            dist_[k] = std::sqrt(du * du + dw * dw);
            dmax = std::max(dmax, dist_[k]);
        }
        double M = 0, sumFu = 0, sumFw = 0, J = 0, aboutCentroid = 0;
        for (std::size_t k = 0; k < bolts_.size(); ++k) {
            const double d = dist_[k];
            const double du = bolts_[k].u - u0, dw = bolts_[k].w - w0;
            // Zero divisor rule: every bolt on the trial centre (dmax = 0) keeps the previous Δ.
            if (dmax != 0) delta_ = kDeltaMax * d / dmax;
            const double r = BoltForce(delta_);
            M += d * r;
            // Zero divisor rule: a bolt on the trial centre has no direction and adds no force.
            if (d != 0) {
                sumFu += r * dw / d;
                sumFw += r * du / d;
                aboutCentroid += r * (bolts_[k].u * du + bolts_[k].w * dw) / d;
            }
            J += d * d;
        }
        Pass p;
        // Zero divisor rule: with the load's line through the trial centre, P keeps its last value.
        if (e_ - w0 != 0) {
            const double P = M / (e_ - w0);
            if (std::isfinite(P)) lastP_ = P;
        }
        // Zero divisor rule: with no moment (M = 0) the step factor keeps its last value.
        if (M != 0) {
            const double G = J / (static_cast<double>(bolts_.size()) * M);
            if (std::isfinite(G)) lastG_ = G;
        }
        p.P = lastP_;
        p.G = lastG_;
        p.sumFu = sumFu;
        p.along = p.P - sumFu;
        p.across = -sumFw;
        p.M = M;
        p.moment = M - sumFu * (e_ - w0);
        p.centroidMoment = aboutCentroid - sumFu * e_;
        return p;
    }

    int passes() const { return passes_; }

private:
    std::vector<Bolt> bolts_;
    std::vector<double> dist_;
    double e_;
    double delta_ = 0, lastP_ = 0, lastG_ = 0;
    int passes_ = 0;
};

}  // namespace

std::optional<double> BoltMomentCoefficient(int m, int n, double sv, double sh) {
    if (!GroupIsValid(m, n) || !std::isfinite(sv) || !std::isfinite(sh)) return std::nullopt;
    const int exponent = LengthExponent(sv, sh);
    sv = std::ldexp(sv, -exponent);
    sh = std::ldexp(sh, -exponent);
    std::vector<double> d(static_cast<std::size_t>(m) * n);
    double dmax = 0;
    for (int i = 0; i < m; ++i) {
        const double y = i * sv - (m - 1) * sv / 2;
        for (int j = 0; j < n; ++j) {
            const double x = j * sh - (n - 1) * sh / 2;
            auto& dk = d[static_cast<std::size_t>(i) * n + j];
            dk = std::sqrt(x * x + y * y);
            dmax = std::max(dmax, dk);
        }
    }
    // With every bolt on the centroid there is no lever arm: C' = 0.
    if (dmax == 0) return 0.0;
    double sum = 0;
    for (double dk : d) sum += dk * std::pow(1.0 - std::exp(dk * (-10.0) * kDeltaMax / dmax), 0.55);
    sum = std::ldexp(sum, exponent);  // C' is a length: back to inches
    return std::isfinite(sum) ? std::optional<double>(sum) : std::nullopt;
}

BoltResult BoltGroupCoefficient(int m, int n, double sv, double sh, double ex, double angle, const BoltHooks& hooks) {
    BoltResult result;
    if (!GroupIsValid(m, n) || !std::isfinite(sv) || !std::isfinite(sh) || !std::isfinite(ex) ||
        !std::isfinite(angle))
        return result;
    const int exponent = LengthExponent(sv, sh);
    if (exponent != 0) {
        sv = std::ldexp(sv, -exponent);
        sh = std::ldexp(sh, -exponent);
        // A load beyond the number range in these lengths is too far for its C to be held; one that
        // would round to the centroid stays off it, where C has long reached its near-concentric value.
        const double scaled = std::ldexp(ex, -exponent);
        ex = ex != 0 && std::fabs(scaled) < std::numeric_limits<double>::min()
                 ? std::copysign(std::numeric_limits<double>::min(), ex)
                 : scaled;
    }

    // A rectangular grid is symmetric about both axes, so the loads at θ, −θ and 180° − θ are
    // mirror images: solve the one in [0°, 90°] so that the three give the very same C.
    // Each fold mirrors the load's line in the centroid's horizontal; a negative ex is the mirror
    // through the centroid. Both are undone on the centre found.
    double folded = NormalizeAngle(angle);
    bool mirrorY = false;
    if (folded > 180) {
        folded = 360 - folded;
        mirrorY = !mirrorY;
    }
    if (folded > 90) {
        folded = 180 - folded;
        mirrorY = !mirrorY;
    }
    const double theta = DegToRad(folded);
    const double sinT = std::sin(theta), cosT = std::cos(theta);
    // The perpendicular distance from the centroid to the load's line. Only ex = 0 is concentric:
    // at 90° the cosine of the converted angle is about 1.6e-15, not 0, and the iteration runs.
    double e = std::fabs(cosT * ex);
    const int count = m * n;
    if (e == 0) {
        result.outcome = BoltOutcome::Converged;
        result.value = count;
        return result;
    }

    std::vector<Bolt> bolts;
    bolts.reserve(static_cast<std::size_t>(count));
    double polar = 0, reach = 0;
    for (int i = 0; i < m; ++i) {
        const double y = i * sv - (m - 1) * sv / 2;
        for (int j = 0; j < n; ++j) {
            const double x = j * sh - (n - 1) * sh / 2;
            polar += x * x + y * y;
            reach = std::max(reach, std::sqrt(x * x + y * y));
            bolts.push_back({x * sinT + y * cosT, x * cosT - y * sinT});
        }
    }
    // Every bolt on one point resists no moment about it: no capacity under an eccentric load.
    if (reach == 0) {
        result.outcome = BoltOutcome::Converged;
        result.value = 0;
        return result;
    }

    // That lever arm at 90° stays negligible however far ex.
    e = LoadLeverArm(ex, folded, reach);
    const bool far = IsFarLoad(e, reach);
    GroupSolver solver(std::move(bolts), e);
    const int cap = std::max(1, hooks.passCap);
    // Where the general method stalls, the moment form below still gets the last passes of the cap.
    int limit = far ? cap : cap - std::min(cap / 10, 1000);
    auto stopRequested = [&] { return hooks.stop && hooks.stop->load(std::memory_order_relaxed); };
    auto finish = [&](BoltOutcome outcome, double value, double cu = 0, double cw = 0) {
        result.outcome = outcome;
        result.value = outcome == BoltOutcome::Converged ? value : 0;
        result.passes = solver.passes();
        if (outcome == BoltOutcome::Converged) {
            // Back from load axes to the group's axes, then undo the folds.
            double x = cu * sinT + cw * cosT, y = cu * cosT - cw * sinT;
            if (mirrorY) y = -y;
            if (ex < 0) {
                x = -x;
                y = -y;
            }
            result.hasCenter = true;
            result.centerX = std::ldexp(x, exponent);
            result.centerY = std::ldexp(y, exponent);
        }
        return result;
    };
    enum class Step { Converged, Stopped, Capped, Stalled };

    // Moment form: the residuals P − ΣFu and ΣFw, with P the bolts' moment about the trial centre over
    // the lever arm, and the centre kept within a few reaches of the centroid, where neither residual can
    // fade toward a false equilibrium; so the moment about the centroid, whose balance carries the
    // rounding of the forces times the lever arm, is not formed. The coefficient is P. Damped Newton from
    // the given start, the centroid and points around it; once the residuals are within the tolerance the
    // steps go on while they move the centre by more than a ten-billionth of the reach.
    double foundU = 0, foundW = 0;
    Pass found;
    auto inReach = [&](double u, double w) { return std::hypot(u, w) <= kFarLoadReach * reach; };
    // The centre lies away from the load (w ≤ 0), up to the rounding of a far load's.
    auto balanced = [&](const Pass& p, double w) {
        return p.Finite() && p.Within(kBoltTolerance) && p.P > 0 && w <= kFarLoadSettled * reach;
    };
    auto momentForm = [&](double u0, double w0) -> Step {
        auto norm = [](const Pass& p) { return std::hypot(p.along, p.across); };
        auto pause = [&]() -> std::optional<Step> {
            if (hooks.yield) hooks.yield();
            if (stopRequested()) return Step::Stopped;
            if (solver.passes() >= limit) return Step::Capped;
            return std::nullopt;
        };
        auto take = [&](double u, double w, const Pass& p) {
            foundU = u;
            foundW = w;
            found = p;
            return Step::Converged;
        };
        std::vector<std::pair<double, double>> starts;
        if (inReach(u0, w0)) starts.push_back({u0, w0});
        if (u0 != 0 || w0 != 0) starts.push_back({0, 0});
        for (int k = 0; k < 8; ++k) {
            const double a = k * PI / 4;
            starts.push_back({0.5 * reach * std::cos(a), 0.5 * reach * std::sin(a)});
        }
        for (const auto& [su, sw] : starts) {
            if (solver.passes() >= limit) return Step::Capped;
            double u = su, w = sw;
            Pass p = solver.Evaluate(u, w);
            int slow = 0;
            for (int step = 0; step < 40; ++step) {
                if (auto s = pause()) return *s;
                if (!p.Finite()) break;
                if (solver.passes() + 2 > limit) return Step::Capped;
                const double h = 1e-7 * std::max(reach, std::hypot(u, w));
                const Pass pu = solver.Evaluate(u + h, w), pw = solver.Evaluate(u, w + h);
                const double at[2] = {p.along, p.across}, movedU[2] = {pu.along, pu.across},
                             movedW[2] = {pw.along, pw.across};
                double du = 0, dw = 0;
                if (!NewtonStep(at, movedU, movedW, h, h, du, dw)) break;
                if (balanced(p, w) && std::hypot(du, dw) <= kFarLoadSettled * reach) return take(u, w, p);
                bool moved = false;
                double lambda = 1;
                for (int halving = 0; halving < 30 && !moved && solver.passes() < limit; ++halving, lambda /= 2) {
                    const double tu = u + lambda * du, tw = w + lambda * dw;
                    if (!inReach(tu, tw)) continue;
                    const Pass trial = solver.Evaluate(tu, tw);
                    if (trial.Finite() && norm(trial) < (1 - 1e-4 * lambda) * norm(p)) {
                        slow = norm(trial) > 0.8 * norm(p) && !balanced(trial, tw) ? slow + 1 : 0;
                        u = tu;
                        w = tw;
                        p = trial;
                        moved = true;
                    }
                }
                if (!moved || slow >= 6) break;  // at the rounding of the residuals, or stuck
            }
            if (balanced(p, w)) return take(u, w, p);
        }
        return Step::Stalled;
    };

    if (far) {
        switch (momentForm(0, 0)) {
        case Step::Converged:
            // A coefficient too small to be held at full precision cannot be given.
            if (std::isnormal(found.P)) return finish(BoltOutcome::Converged, found.P, foundU, foundW);
            break;
        case Step::Stopped:
            return finish(BoltOutcome::Stopped, 0);
        case Step::Capped:
        case Step::Stalled:
            break;
        }
        // No centre by the group balances the load: said so, never shown as a group that does not
        // converge.
        finish(BoltOutcome::Failed, 0);
        result.eccentricityTooLarge = true;
        return result;
    }

    // Both force residuals within the tolerance is the classic test. Far from the group both also
    // fade like 1/distance without any equilibrium there, so the moment must balance too, to the
    // tolerance over the group's reach. It is taken about the centroid: about a far-away centre it
    // is the difference of two huge numbers, which hides the small moment of a nearly concentric
    // load. The centre lies on the side of the centroid away from the load; an equilibrium on the
    // load's side is not the group's.
    const double momentTol = kBoltTolerance * std::max(1.0, reach);
    auto converged = [&](const Pass& p, double w0) {
        return p.Within(kBoltTolerance) && std::fabs(p.centroidMoment) <= momentTol && w0 <= 0;
    };
    // Yield and stop are checked once per step of either method.
    auto checkpoint = [&](const Pass& p, double w0) -> std::optional<Step> {
        if (hooks.yield) hooks.yield();
        if (p.Finite() && converged(p, w0)) return Step::Converged;
        if (stopRequested()) return Step::Stopped;
        if (solver.passes() >= limit) return Step::Capped;
        return std::nullopt;
    };

    // The general method, in two stages; Converged or Stopped ends the calculation, Capped or Stalled
    // leaves it to the moment form.
    double u0 = 0, w0 = 0;
    double resultU = 0, resultW = 0, resultC = 0;
    auto general = [&]() -> Step {
        auto end = [&](Step s, const Pass& p, double u, double w) {
            if (s == Step::Converged) {
                resultU = u;
                resultW = w;
                resultC = (p.P + p.sumFu) / 2;
            }
            return s;
        };
        // First choice: the centre starts at the centroid and moves by the residuals times J/(N·M)
        // (Brandt's step); a step that does not reduce the residuals is halved until it does.
        const int firstBudget = std::min(limit, 200);
        Pass cur = solver.Evaluate(u0, w0);
        for (;;) {
            if (auto s = checkpoint(cur, w0)) return end(*s, cur, u0, w0);
            if (!cur.Finite() || solver.passes() >= firstBudget) break;
            const double stepW = -cur.along * cur.G, stepU = -cur.across * cur.G;
            double lambda = 1;
            bool moved = false;
            for (int halving = 0; halving < 30 && solver.passes() < limit; ++halving, lambda /= 2) {
                const double tu = u0 + lambda * stepU, tw = w0 + lambda * stepW;
                const Pass trial = solver.Evaluate(tu, tw);
                if (trial.Finite() && trial.Norm2() < cur.Norm2()) {
                    u0 = tu;
                    w0 = tw;
                    cur = trial;
                    moved = true;
                    break;
                }
            }
            if (!moved) break;
        }

        // Fallback where Brandt's step stalls (the residuals have kinks where the farthest bolt changes,
        // and the step can cycle across them or creep away from the group): Newton's method on the
        // moment about the centroid and the cross force, with a line search, started from the elastic
        // centre, from where the first method stopped, and from points around the group. Starts on the
        // side away from the load come first, so where several equilibria exist that one is found.
        std::vector<std::pair<double, double>> starts;
        starts.push_back({0, -polar / (count * e)});
        if (std::isfinite(u0) && std::isfinite(w0) && std::hypot(u0, w0) < 1e3 * (reach + e))
            starts.push_back({u0, w0});
        const double size = reach + e;
        for (double radius : {0.5, 1.0, 2.0, 4.0})
            for (int k = 0; k < 12; ++k) {
                const double a = k * PI / 6;
                starts.push_back({radius * size * std::sin(a), -radius * size * std::cos(a)});
            }
        // Merit of a trial centre: the moment over the reach and the cross force, both in bolt strengths.
        auto merit = [&](const Pass& p) {
            const double mm = p.centroidMoment / std::max(1.0, reach);
            return mm * mm + p.across * p.across;
        };
        for (const auto& [su, sw] : starts) {
            if (sw >= e) continue;
            if (solver.passes() >= limit) return Step::Capped;
            double u = su, w = sw;
            Pass p = solver.Evaluate(u, w);
            for (int iter = 0; iter < 60; ++iter) {
                if (auto s = checkpoint(p, w)) return end(*s, p, u, w);
                if (!p.Finite()) break;
                if (solver.passes() + 2 >= limit) return Step::Capped;
                const double h = 1e-7 * std::max(1.0, std::fabs(u) + std::fabs(w));
                const Pass pu = solver.Evaluate(u + h, w);
                const Pass pw = solver.Evaluate(u, w + h);
                const double at[2] = {p.centroidMoment, p.across}, movedU[2] = {pu.centroidMoment, pu.across},
                             movedW[2] = {pw.centroidMoment, pw.across};
                double du = 0, dw = 0;
                if (!NewtonStep(at, movedU, movedW, h, h, du, dw)) break;
                double lambda = 1;
                bool moved = false;
                for (int halving = 0; halving < 30 && solver.passes() < limit; ++halving, lambda /= 2) {
                    const double tu = u + lambda * du, tw = w + lambda * dw;
                    if (!(tw < e)) continue;
                    const Pass trial = solver.Evaluate(tu, tw);
                    if (trial.Finite() && merit(trial) < merit(p)) {
                        u = tu;
                        w = tw;
                        p = trial;
                        moved = true;
                        break;
                    }
                }
                if (!moved) {
                    if (solver.passes() >= limit) return Step::Capped;
                    break;
                }
            }
        }
        return Step::Stalled;
    };

    switch (general()) {
    case Step::Converged:
        return finish(BoltOutcome::Converged, resultC, resultU, resultW);
    case Step::Stopped:
        return finish(BoltOutcome::Stopped, 0);
    case Step::Capped:
    case Step::Stalled:
        break;
    }
    // The general method's moment balance about the centroid asks the forces to balance within the
    // tolerance over the lever arm, more the farther the load; with a bolt on the centroid, whose force
    // rises steeply from zero, it may not be met well before the load counts as far. A centre by the
    // group that balances both forces in moment form is the equilibrium all the same.
    limit = cap;
    switch (momentForm(u0, w0)) {
    case Step::Converged:
        return finish(BoltOutcome::Converged, found.P, foundU, foundW);
    case Step::Stopped:
        return finish(BoltOutcome::Stopped, 0);
    case Step::Capped:
    case Step::Stalled:
        break;
    }
    return finish(BoltOutcome::NotConverged, 0);
}

}  // namespace orv
