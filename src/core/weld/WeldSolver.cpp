#include "core/weld/WeldSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "core/shared/FarLoad.h"
#include "core/shared/Numeric.h"

namespace orv {

WeldSolverState& WeldSolverGlobals() {
    static WeldSolverState state;
    return state;
}

namespace {

constexpr double Tolerance = 0.00001;  // kips, on every residual
constexpr double Throat = 0.707106781;

bool Finite(double v) { return std::isfinite(v); }

// The residuals of one trial center.
struct Residual {
    bool Valid = false;  // at least one element and every value finite
    double Eps = 0.0;    // Pm - Fy
    double Fx = 0.0;
    double Pm = 0.0;
    double Fy = 0.0;
    double M = 0.0;
    double SumR2 = 0.0;
    long N = 0;
    // Moment residual M - Fy (a - xRo) = eps (a - xRo), over the group's size. Eps and Fx both fade as the
    // center runs off to infinity, so alone they would take any far-away center for an equilibrium; the moment
    // residual tends to the translated group's moment about the load's line instead, which is 0 only when the
    // far-away center is the true answer.
    double Moment = 0.0;
    // Evaluated for a far load (IcrModel::FarLoad): Moment is Eps, and the load is Pm alone.
    bool Far = false;

    double Norm() const { return std::hypot(Moment, Fx); }
    bool Converged() const {
        return std::fabs(Eps) <= Tolerance && std::fabs(Fx) <= Tolerance && std::fabs(Moment) <= Tolerance;
    }
    // The group may turn either way: a center beyond the load's line turns it the other way round, where both
    // Pm and Fy come out negative for the same load.
    // For a far load the strip forces' resultant Fy is the sum of large forces of both senses, its rounding far
    // above the load itself, while Pm (the moment about the center over the lever arm) keeps its precision.
    double P() const { return Far ? std::fabs(Pm) : std::fabs(Pm + Fy) / 2.0; }
};

// The strip model of one run and the equilibrium residuals for any trial center.
class IcrModel {
public:
    // keepGoing: asked while the model is made, before every evaluation and every few thousand strips within
    // one, so that a stop request (and the window's events) are seen within a fraction of a second however
    // large the group; false abandons the making (the model is left without strips) or the evaluation (an
    // invalid residual, a NaN translation).
    IcrModel(const std::vector<WeldSegment>& turned, double a, double FEXX, double w, int stripsPerInch,
             double maxStrips, std::function<bool()> keepGoing = {})
        : keepGoing_(std::move(keepGoing)), a_(a), FEXX_(FEXX), w_(w) {
        const auto ask = [this] { return !keepGoing_ || keepGoing_(); };
        const std::function<bool()> askWhileBuilding = keepGoing_ ? std::function<bool()>(ask) : nullptr;
        tooLarge_ = !BuildStrips(turned, stripsPerInch, strips_, maxStrips, askWhileBuilding);
        if (tooLarge_) return;
        const std::size_t n = strips_.size();
        if (n > 0 && !ask()) {
            Abandon();
            return;
        }
        // The buffers are taken up (and their pages touched) a part at a time, asking in between: on the
        // largest groups this is a good part of a second.
        constexpr std::size_t Part = 65536;
        elements_.reserve(n);
        fromLoad_.reserve(n);
        while (elements_.size() < n) {
            elements_.resize(std::min(n, elements_.size() + Part));
            fromLoad_.resize(elements_.size());
            if (!ask()) {
                Abandon();
                return;
            }
        }
        double size = 0.0, sumL = 0.0, sumLr2 = 0.0;
        std::size_t seen = 0;
        for (const auto& s : strips_) {
            if (!KeepGoing(++seen)) {
                Abandon();
                return;
            }
            size = std::max(size, std::hypot(s.X, s.Y));
            sumL += s.StripLength;
            sumLr2 += s.StripLength * (s.X * s.X + s.Y * s.Y);
        }
        size_ = size > 0.0 ? size : 1.0;
        polarRadius2_ = sumL > 0.0 ? sumLr2 / sumL : 1.0;
    }

    bool Empty() const { return strips_.empty(); }
    bool TooLarge() const { return tooLarge_; }
    double Size() const { return size_; }                  // largest strip distance from the centroid
    double PolarRadius2() const { return polarRadius2_; }  // polar moment per unit length about the centroid
    double LeverArm() const { return a_; }

    // A load so far from the group (IsFarLoad) that the center stays by the group: the residual of vertical
    // equilibrium is taken directly as Pm - Fy (no cancellation there), and the moment residual, whose terms
    // grow with the lever arm beyond the precision of the forces (or beyond the number range), is not formed.
    void FarLoad() { far_ = true; }

    Residual At(double xRo, double yRo) {
        Residual r;
        if (!KeepGoing(0)) return r;
        std::size_t n = 0;
        double minUR = std::numeric_limits<double>::infinity();
        std::size_t seen = 0;
        for (const auto& s : strips_) {
            if (!KeepGoing(++seen)) return r;
            WeldElement& e = elements_[n];
            if (!MakeElement(s, xRo, yRo, w_, e)) continue;
            minUR = std::min(minUR, e.DeltaUOverR);
            fromLoad_[n] = s.X - a_;
            ++n;
        }
        if (n == 0) return r;
        const double force = 0.6 * FEXX_;
        double fy = 0.0, fx = 0.0, sumR2 = 0.0, m = 0.0, moment = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!KeepGoing(i + 1)) return r;
            const WeldElement& e = elements_[i];
            const double p = minUR * e.R / e.DeltaM;
            const double sinTheta = std::sin(e.Theta);
            const double ri = force * (1.0 + 0.5 * sinTheta * std::sqrt(sinTheta)) *
                              std::pow(p * (1.9 - 0.9 * p), 0.3) * (e.StripLength * Throat * w_);
            fy += (e.Dx / e.R) * ri;
            fx += (e.Dy / e.R) * ri;
            sumR2 += e.R * e.R;
            m += ri * e.R;
            // This element's share of M - Fy (a - xRo): R^2 - Dx (a - xRo) = Dx (cx - a) + Dy^2, free of the
            // cancellation of two large moments when the center lies far away.
            if (!far_) moment += ri * (e.Dx * fromLoad_[i] + e.Dy * e.Dy) / e.R;
        }
        r.N = static_cast<long>(n);
        r.Fy = fy;
        r.Fx = fx;
        r.SumR2 = sumR2;
        r.M = m;
        r.Pm = m / (a_ - xRo);
        r.Eps = far_ ? r.Pm - fy : moment / (a_ - xRo);  // Pm - Fy
        r.Moment = far_ ? r.Eps : moment / size_;
        r.Far = far_;
        r.Valid = Finite(r.Eps) && Finite(fx) && Finite(sumR2) && Finite(m) && Finite(r.Pm) && Finite(r.Moment);
        return r;
    }

    // An equilibrium that can be the answer: the moment and the resultant give the same load.
    bool Acceptable(const Residual& r) const {
        return r.Valid && r.Converged() && ((r.Fy > 0.0 && r.Pm > 0.0) || (r.Fy < 0.0 && r.Pm < 0.0));
    }

    // Strength of the group translated along the load (the load vertical), every element displaced alike up to
    // the smallest ultimate deformation; offset receives the line of action of the resultant.
    double Translation(double* offset) const {
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        if (offset) *offset = NaN;
        if (!KeepGoing(0)) return NaN;
        double minU = std::numeric_limits<double>::infinity();
        auto thetaOf = [](const WeldStrip& s) {
            // Angle between the load (vertical) and the segment.
            return std::clamp(PI / 2.0 - std::fabs(s.SegmentAngle), 0.0, PI / 2.0);
        };
        std::size_t seen = 0;
        for (const auto& s : strips_) {
            if (!KeepGoing(++seen)) return NaN;
            const double deg = RadToDeg(thetaOf(s));
            minU = std::min(minU, w_ * std::min(1.087 * std::pow(deg + 6.0, -0.65), 0.17));
        }
        double sum = 0.0, moment = 0.0;
        seen = 0;
        for (const auto& s : strips_) {
            if (!KeepGoing(++seen)) return NaN;
            const double theta = thetaOf(s);
            const double deg = RadToDeg(theta);
            const double p = minU / (0.209 * w_ * std::pow(deg + 2.0, -0.32));
            const double ri = 0.6 * FEXX_ * (1.0 + 0.5 * std::pow(std::sin(theta), 1.5)) *
                              std::pow(p * (1.9 - 0.9 * p), 0.3) * (s.StripLength * Throat * w_);
            sum += ri;
            moment += ri * s.X;
        }
        if (offset) *offset = sum > 0.0 ? moment / sum : 0.0;
        return sum;
    }

private:
    // Every 4096 strips: well under a millisecond of work between two checks, and the check (a throttled
    // clock read) costs nothing beside it.
    bool KeepGoing(std::size_t seen) const { return (seen & 4095u) != 0 || !keepGoing_ || keepGoing_(); }

    void Abandon() {
        strips_.clear();
        elements_.clear();
        fromLoad_.clear();
    }

    std::function<bool()> keepGoing_;
    std::vector<WeldStrip> strips_;
    std::vector<WeldElement> elements_;
    std::vector<double> fromLoad_;  // strip center X - a, per element
    double a_, FEXX_, w_;
    double size_ = 1.0;
    double polarRadius2_ = 1.0;
    bool tooLarge_ = false;
    bool far_ = false;
};

// One run's bookkeeping: the stop flag read at the start of every iteration and whenever the work of one
// yields, the cap, the report of every trial center and the yield after each iteration.
class RunControl {
public:
    RunControl(WeldSolverState* state, const SolverHooks* hooks, long cap, double angleDeg, double scale,
               double mirror)
        : state_(state), hooks_(hooks), cap_(cap), angleDeg_(angleDeg), scale_(scale), mirror_(mirror) {
        const double theta = DegToRad(angleDeg);
        cos_ = std::cos(-theta);
        sin_ = std::sin(-theta);
    }

    // Start of an iteration at the center the run stands on; false ends the run (stop request, cap, or a
    // center that cannot be shown).
    bool Begin(double xRo) {
        if (failed_ || stopped_) return false;
        standingX_ = xRo;
        if (state_ && state_->StopFlag) {
            state_->SavedXRo = xRo;
            stopped_ = true;
            return false;
        }
        if (iterations_ >= cap_) {
            capped_ = true;
            return false;
        }
        ++iterations_;
        return true;
    }

    // The center the run starts from, kept as the one to resume from should a stop come before the first
    // iteration.
    void Stand(double xRo) { standingX_ = xRo; }

    // A center of the solver's turned frame in the input's orientation (still relative to the centroid).
    void ToInput(double xRo, double yRo, double* x, double* y) const {
        const double tx = mirror_ * xRo * cos_ - yRo * sin_;
        const double ty = mirror_ * xRo * sin_ + yRo * cos_;
        *x = tx;
        *y = ty;
    }

    // End of an iteration: report the center it reached, then let the window run. A center that is not a
    // finite number in the log's units ends the run as failed, unlogged.
    void End(double xRo, double yRo) {
        // An iteration abandoned for a stop reached no center: the run stays on the one it stood on.
        if (stopped_) return;
        double x = 0.0, y = 0.0;
        ToInput(xRo, yRo, &x, &y);
        if (!Showable(x, y)) {
            failed_ = true;
            return;
        }
        lastX_ = x;
        lastY_ = y;
        Report(lastX_, lastY_, true);
        if (hooks_ && hooks_->Yield) hooks_->Yield();
    }

    // Between iterations, inside the work of one (every evaluation of the model, every few thousand strips):
    // the window runs its events through the same throttled hook, and a stop request ends the run at once,
    // resumable from the center the run stands on. False once the run is to end.
    bool KeepGoing() {
        if (failed_ || stopped_ || StopNoticed()) return false;
        if (hooks_ && hooks_->Yield) hooks_->Yield();
        return !StopNoticed();
    }

    bool Showable(double x, double y) const {
        return Finite(x) && Finite(y) && Finite(x / scale_) && Finite(y / scale_);
    }

    void Fail() { failed_ = true; }

    void Report(double x, double y, bool showCoords) {
        if (!Showable(x, y)) return;
        if (!state_ || !hooks_ || !hooks_->Log) return;
        if (state_->DisplayTarget == 0)
            hooks_->Log->ShowIteration(angleDeg_, x, y, scale_, showCoords);
        else if (state_->DisplayTarget == 1)
            hooks_->Log->ShowIteration(angleDeg_, showCoords ? x : 0.0, showCoords ? y : 0.0, scale_, true);
    }

    bool Stopped() const { return stopped_; }
    bool Capped() const { return capped_; }
    bool Failed() const { return failed_; }
    long Iterations() const { return iterations_; }
    double LastX() const { return lastX_; }
    double LastY() const { return lastY_; }

private:
    bool StopNoticed() {
        if (!state_ || !state_->StopFlag) return false;
        state_->SavedXRo = standingX_;
        stopped_ = true;
        return true;
    }

    WeldSolverState* state_;
    const SolverHooks* hooks_;
    long cap_;
    double angleDeg_, scale_, mirror_;
    double cos_ = 1.0, sin_ = 0.0;
    long iterations_ = 0;
    double standingX_ = 0.0;
    bool stopped_ = false, capped_ = false, failed_ = false;
    double lastX_ = 0.0, lastY_ = 0.0;
};

enum class SearchEnd { Converged, Interrupted, Stalled, Failed };

struct Point {
    double X = 0.0, Y = 0.0;
    Residual R;
};

// The Newton step from p over the two residuals (Moment, Fx), its Jacobian from the residuals probed hx along X and
// hy along Y. False when a probe or the Jacobian is not usable.
bool NewtonDirection(IcrModel& model, const Point& p, double hx, double hy, double& dx, double& dy) {
    const Residual rx = model.At(p.X + hx, p.Y);
    const Residual ry = model.At(p.X, p.Y + hy);
    if (!rx.Valid || !ry.Valid) return false;
    const double at[2] = {p.R.Moment, p.R.Fx}, movedX[2] = {rx.Moment, rx.Fx}, movedY[2] = {ry.Moment, ry.Fx};
    return NewtonStep(at, movedX, movedY, hx, hy, dx, dy);
}

// Below this lever arm (over the group's size) a group may have more than one equilibrium: near-concentric
// loads on elongated two-line groups have up to three, the lowest with its center far beyond the load's line.
constexpr double SeveralEquilibriaLeverArm = 0.1;
// Newton converges in a handful of steps from a start near an equilibrium; a probe for another one that has not
// by then is given up.
constexpr int ProbeSteps = 12;

// The search for the instantaneous center. First the classic step, xRo -= eps k, yRo += Fx k with
// k = sum r^2 / (M N), shortened while it does not reduce the residual; where it stalls or crawls, a damped
// Newton step over (xRo, yRo) with a finite-difference Jacobian; where that stalls too, Newton from where the
// moment balances along the line square to the load through the centroid, the far side of the load's line
// first (the center of some groups lies beyond it), and last from starting points fanned around the group on
// both sides in turn. Where the lever arm is small enough for several equilibria, Newton also runs from the
// other places along that line where one can lie, and the smallest strength among those found is the answer.
class IcrSearch {
public:
    // scan: the model the scans for other equilibria sample and pre-probe (the same group at fewer strips on a
    // large group); every iteration and every result uses `model`.
    IcrSearch(IcrModel& model, RunControl& run, bool lookForOthers, IcrModel* scan = nullptr)
        : model_(model), scan_(scan ? *scan : model), coarse_(scan != nullptr && scan != &model), run_(run),
          lookForOthers_(lookForOthers) {
        const double a = model_.LeverArm();
        // Elastic estimate of the center's distance from the load's line (the center runs off as the lever arm
        // vanishes); the search keeps within fifty times that distance.
        // The translated group's resultant stands in for the centroid where the welds differ in orientation:
        // the nearer the load's line passes to it, the farther away the center.
        model_.Translation(&resultant_);
        const double cap = 1e10 * model_.Size();
        const double far = a > 0.0 ? model_.PolarRadius2() / a : cap;
        const double gap = std::fabs(a - resultant_);
        const double farFromResultant = gap > 0.0 ? model_.PolarRadius2() / gap : cap;
        elastic_ = a + std::min(far, cap);
        elasticResultant_ = std::min(farFromResultant, cap);
        limit_ = 50.0 * (model_.Size() + std::max(elastic_, elasticResultant_));
    }

    // The search's own bounds are numbers (false for a lever arm so large that nothing can be found or shown).
    bool BoundsFinite() const {
        return Finite(limit_) && Finite(elastic_) && Finite(elasticResultant_) && Finite(resultant_);
    }

    SearchEnd Solve(double x0, double y0) {
        // A stop may have come while the bounds were being made.
        if (run_.Stopped()) return SearchEnd::Interrupted;
        // A lever arm or group so large that the search's own bounds are not numbers: nothing can be found or
        // shown.
        if (!Finite(limit_) || !Finite(elastic_) || !Finite(elasticResultant_) || !Finite(resultant_) ||
            !Finite(x0) || !Finite(y0)) {
            run_.Fail();
            return SearchEnd::Failed;
        }
        const double a = model_.LeverArm();
        // A run resumed beyond the load's line goes on there first.
        const int firstSide = x0 > a ? 1 : -1;
        if (x0 == a) x0 = std::min(0.0, a - model_.Size());
        SearchEnd end = FirstEquilibrium(firstSide, x0, y0);
        // A stop seen inside an evaluation ends the search as interrupted, wherever the search then was.
        if (run_.Stopped()) return SearchEnd::Interrupted;
        if (end != SearchEnd::Converged) return run_.Failed() ? SearchEnd::Failed : end;
        if (lookForOthers_ && a <= SeveralEquilibriaLeverArm * model_.Size()) end = OtherEquilibria();
        if (run_.Stopped()) return SearchEnd::Interrupted;
        return run_.Failed() ? SearchEnd::Failed : end;
    }

    const Point& Result() const { return result_; }
    const Point& Current() const { return current_; }

private:
    bool InDomain(double x, double y) const {
        const double d = side_ * (x - model_.LeverArm());
        return d > 0.0 && d <= limit_ && std::fabs(y) <= limit_;
    }

    bool Acceptable(const Point& p) const {
        if (!InDomain(p.X, p.Y) || !p.R.Valid || !p.R.Converged()) return false;
        return side_ < 0 ? (p.R.Fy > 0.0 && p.R.Pm > 0.0) : (p.R.Fy < 0.0 && p.R.Pm < 0.0);
    }

    Point Evaluate(double x, double y) {
        Point p{x, y, {}};
        if (!InDomain(x, y)) return p;
        p.R = model_.At(x, y);
        if (p.R.Valid) {
            current_ = p;
            if (side_ < 0 && p.R.Norm() < bestNorm_) {
                bestNorm_ = p.R.Norm();
                best_ = p;
            }
        }
        return p;
    }

    SearchEnd Found(const Point& p) {
        // Of several equilibria, the smallest strength.
        if (!haveResult_ || p.R.P() < result_.R.P()) result_ = p;
        haveResult_ = true;
        current_ = p;
        return SearchEnd::Converged;
    }

    // One iteration at a starting point; Converged when it is an equilibrium already.
    SearchEnd Start(double x, double y, Point& p) {
        if (!run_.Begin(current_.X)) return SearchEnd::Interrupted;
        p = Evaluate(x, y);
        run_.End(p.X, p.Y);
        if (Acceptable(p)) return Found(p);
        return SearchEnd::Stalled;
    }

    SearchEnd FirstEquilibrium(int side, double x0, double y0) {
        side_ = side;
        if (!run_.Begin(x0)) return SearchEnd::Interrupted;
        Point p = Evaluate(x0, y0);
        run_.End(p.X, p.Y);
        if (Acceptable(p)) return Found(p);

        SearchEnd end = SearchEnd::Stalled;
        if (side_ < 0) {
            end = ClassicSteps(p);
            if (end != SearchEnd::Stalled) return end;
            if (best_.R.Valid) end = Newton(best_);
        } else if (p.R.Valid) {
            end = Newton(p);
        }
        if (end != SearchEnd::Stalled) return end;
        // No progress on this side: first where the moment balances along the line square to the load through
        // the centroid (the centers of most groups lie on or near it), the other side of the load's line first,
        // ...
        for (int lineSide : {-side, side}) {
            for (const auto& start : LineStarts(lineSide)) {
                side_ = lineSide;
                Point s;
                end = Start(start.X, 0.0, s);
                if (end != SearchEnd::Stalled) return end;
                if (!s.R.Valid) continue;
                end = Newton(s, ProbeSteps);
                if (end != SearchEnd::Stalled) return end;
            }
        }
        // ... then the starts of both sides in turn, the other side's first, so that a center beyond the load's
        // line is found without first trying every start on the near side.
        const auto near = Starts(-1), far = Starts(1);
        const auto& first = side < 0 ? far : near;
        const auto& second = side < 0 ? near : far;
        for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
            for (int pass = 0; pass < 2; ++pass) {
                const auto& list = pass == 0 ? first : second;
                if (i >= list.size()) continue;
                side_ = (pass == 0) == (side < 0) ? 1 : -1;
                Point s;
                end = Start(list[i].first, list[i].second, s);
                if (end != SearchEnd::Stalled) return end;
                if (!s.R.Valid) continue;
                end = Newton(s);
                if (end != SearchEnd::Stalled) return end;
            }
        }
        return SearchEnd::Stalled;
    }

    // After a first equilibrium: Newton from where the moment balances along the line square to the load
    // through the centroid (where the equilibria of such groups lie), except at the one already found; the
    // smallest strength of all is kept.
    SearchEnd OtherEquilibria() {
        const Point first = result_;
        const double near = 0.02 * model_.Size();
        // The near side has not been seen to hold more than one equilibrium: it is searched only when the first
        // one lies beyond the load's line, also around the group (two welds far apart have it beside a weld,
        // off the line).
        std::vector<int> sides = {1};
        if (first.X > model_.LeverArm()) {
            sides.push_back(-1);
            side_ = -1;
            for (const auto& start : NearSideStarts()) {
                Point found;
                if (Probe(start.first, start.second, found) == SearchEnd::Interrupted) return SearchEnd::Interrupted;
            }
        }
        for (int lineSide : sides) {
            for (const auto& start : LineStarts(lineSide)) {
                if (std::hypot(start.X - first.X, first.Y) <= near) continue;
                side_ = lineSide;
                Point found;
                const SearchEnd end = Probe(start.X, 0.0, found);
                if (end == SearchEnd::Interrupted) return end;
                // A dip can hold two equilibria close together: the other one lies on the dip's other side.
                if (end == SearchEnd::Converged && start.Dip) {
                    const double other = 2.0 * start.X - found.X;
                    if (std::fabs(other - found.X) > near && side_ * (other - model_.LeverArm()) > 0.0 &&
                        Probe(other, 0.0, found) == SearchEnd::Interrupted)
                        return SearchEnd::Interrupted;
                }
            }
        }
        current_ = result_;
        return SearchEnd::Converged;
    }

    // A short Newton search from (x, y) on the current side; found receives the equilibrium it converged to.
    // With a coarse copy of the group, the search runs there first (evaluations, not iterations) and goes on
    // with the full model only from an equilibrium it found there.
    SearchEnd Probe(double x, double y, Point& found) {
        if (coarse_) {
            if (!CoarseEquilibrium(x, y)) return run_.Stopped() ? SearchEnd::Interrupted : SearchEnd::Stalled;
            if (haveResult_ && std::hypot(x - result_.X, y - result_.Y) <= 0.02 * model_.Size())
                return SearchEnd::Stalled;  // the one already found
        }
        Point s;
        SearchEnd end = Start(x, y, s);
        if (end == SearchEnd::Stalled && s.R.Valid) end = Newton(s, ProbeSteps);
        if (end == SearchEnd::Converged) found = current_;
        return end;
    }

    // Starting points along the line y = 0 (square to the load through the centroid) on one side of the load's
    // line, where the equilibria of most groups lie or lie close: where the moment residual changes sign, and
    // where the residual's size has a dip without one (a pair of equilibria close together, or a center a
    // little off the line). Only places where the resultant points the side's way (Fy > 0 on the near side,
    // < 0 beyond the line). Found by evaluations on a geometric scale, which are not iterations; nearest to the
    // load's line first; made once per run.
    struct LineStart {
        double X;
        bool Dip;  // a dip of the residual, not a change of sign
    };
    const std::vector<LineStart>& LineStarts(int side) {
        const std::size_t which = side > 0 ? 1 : 0;
        std::vector<LineStart>& starts = lineStarts_[which];
        if (haveLineStarts_[which]) return starts;
        haveLineStarts_[which] = true;
        const double a = model_.LeverArm(), size = model_.Size();
        const double reach = std::min(0.5 * limit_, std::max(4.0 * (elastic_ - a), 10.0 * size));
        const double ratio = std::pow(2.0, 1.0 / 3.0);
        struct Sample {
            double x, moment, norm;
        };
        std::vector<Sample> run;  // consecutive usable samples
        auto flush = [&] {
            for (std::size_t i = 1; i < run.size(); ++i) {
                const Sample &p = run[i - 1], &q = run[i];
                if ((p.moment > 0.0) != (q.moment > 0.0)) {
                    const double t = p.moment / (p.moment - q.moment);
                    starts.push_back({p.x + t * (q.x - p.x), false});
                } else if (i + 1 < run.size() && q.norm < p.norm && q.norm < run[i + 1].norm &&
                           (q.moment > 0.0) == (run[i + 1].moment > 0.0)) {
                    starts.push_back({q.x, true});
                }
            }
            run.clear();
        };
        for (double d = 0.02 * size; d <= reach; d *= ratio) {
            const double x = a + side * d;
            const Residual r = scan_.At(x, 0.0);
            if (!r.Valid || side * r.Fy > 0.0) {
                flush();
                continue;
            }
            run.push_back({x, r.Moment, r.Norm()});
        }
        flush();
        std::stable_sort(starts.begin(), starts.end(), [a](const LineStart& p, const LineStart& q) {
            return std::fabs(p.X - a) < std::fabs(q.X - a);
        });
        return starts;
    }

    // The best few of a polar grid of centers around the group on the near side of the load's line, by the
    // size of their residual (evaluations, not iterations), at least a tenth of the group's size apart.
    std::vector<std::pair<double, double>> NearSideStarts() {
        const double a = model_.LeverArm(), size = model_.Size();
        std::vector<std::pair<double, Point>> ranked;
        for (int degrees = 90; degrees <= 270; degrees += 15) {
            const double phi = DegToRad(degrees);
            for (double radius : {0.25, 0.5, 0.8, 1.2, 1.7, 2.5, 4.0}) {
                const double x = radius * size * std::cos(phi), y = radius * size * std::sin(phi);
                if (!(x < a)) continue;
                const Residual r = scan_.At(x, y);
                if (!r.Valid || r.Fy <= 0.0) continue;
                ranked.push_back({r.Norm(), Point{x, y, r}});
            }
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        std::vector<std::pair<double, double>> starts;
        for (const auto& candidate : ranked) {
            if (starts.size() == 3) break;
            const Point& c = candidate.second;
            if (std::none_of(starts.begin(), starts.end(), [&](const auto& s) {
                    return std::hypot(s.first - c.X, s.second - c.Y) < 0.1 * size;
                }))
                starts.emplace_back(c.X, c.Y);
        }
        return starts;
    }

    // Newton on the coarse copy from (x, y), as a probe on the full model does it; true with (x, y) moved to the
    // equilibrium it converged to on the current side.
    bool CoarseEquilibrium(double& x, double& y) {
        auto at = [&](double px, double py) {
            Point p{px, py, {}};
            if (InDomain(px, py)) p.R = scan_.At(px, py);
            return p;
        };
        Point p = at(x, y);
        for (int step = 0; step <= ProbeSteps && p.R.Valid; ++step) {
            if (Acceptable(p)) {
                x = p.X;
                y = p.Y;
                return true;
            }
            if (step == ProbeSteps) break;
            Point q;
            if (!NewtonStep(scan_, p, q, at)) return false;  // stuck: no equilibrium near
            p = q;
        }
        return false;
    }

    SearchEnd ClassicSteps(Point p) {
        int slow = 0;
        for (int step = 0; step < 30; ++step) {
            if (!p.R.Valid || p.R.M == 0.0 || p.R.N == 0) return SearchEnd::Stalled;
            const double k = p.R.SumR2 / (p.R.M * static_cast<double>(p.R.N));
            const double dx = -p.R.Eps * k, dy = p.R.Fx * k;
            if (!run_.Begin(p.X)) return SearchEnd::Interrupted;
            bool accepted = false;
            Point q;
            double lambda = 1.0;
            for (int halving = 0; halving < 8 && !accepted; ++halving, lambda /= 2.0) {
                q = Evaluate(p.X + lambda * dx, p.Y + lambda * dy);
                accepted = q.R.Valid && q.R.Norm() < p.R.Norm();
            }
            if (!accepted) {
                run_.End(p.X, p.Y);
                return SearchEnd::Stalled;
            }
            run_.End(q.X, q.Y);
            if (Acceptable(q)) return Found(q);
            slow = q.R.Norm() > 0.5 * p.R.Norm() ? slow + 1 : 0;
            p = q;
            if (slow >= 3) return SearchEnd::Stalled;  // crawling: hand over to Newton
        }
        return SearchEnd::Stalled;
    }

    // One damped Newton step on (xRo, yRo) over the residuals (moment, Fx) of model, with a finite-difference
    // Jacobian, halving the step until the residual falls; true with q the point it reached, evaluated by
    // evaluate.
    template <typename Evaluate>
    bool NewtonStep(IcrModel& model, const Point& p, Point& q, Evaluate evaluate) const {
        // Relative to how far the center lies from the group (its distance from the load's line where that is
        // less): a probe scaled with a far load's lever arm would span the whole group.
        const double hx =
            1e-7 * std::max(model.Size(), std::min(std::fabs(p.X), std::fabs(p.X - model.LeverArm())));
        const double hy = 1e-7 * std::max(model.Size(), std::fabs(p.Y));
        // The probe in X moves toward the far side of the load's line, away from its singularity.
        const double sx = side_ < 0 ? -hx : hx;
        double dx = 0.0, dy = 0.0;
        if (!NewtonDirection(model, p, sx, hy, dx, dy)) return false;
        double lambda = 1.0;
        for (int halving = 0; halving < 30; ++halving, lambda /= 2.0) {
            q = evaluate(p.X + lambda * dx, p.Y + lambda * dy);
            if (q.R.Valid && q.R.Norm() < (1.0 - 1e-4 * lambda) * p.R.Norm()) return true;
        }
        return false;
    }

    SearchEnd Newton(Point p, int maxSteps = 40) {
        int slow = 0;
        for (int step = 0; step < maxSteps; ++step) {
            if (!run_.Begin(p.X)) return SearchEnd::Interrupted;
            Point q;
            const bool accepted =
                NewtonStep(model_, p, q, [this](double x, double y) { return Evaluate(x, y); });
            if (!accepted) {
                run_.End(p.X, p.Y);
                return SearchEnd::Stalled;
            }
            run_.End(q.X, q.Y);
            if (Acceptable(q)) return Found(q);
            slow = q.R.Norm() > 0.8 * p.R.Norm() ? slow + 1 : 0;
            if (slow >= 4) return SearchEnd::Stalled;
            p = q;
        }
        return SearchEnd::Stalled;
    }

    // Starting points on one side of the load's line: straight across from it at growing distances (the
    // elastic estimate first), then fanned out above and below.
    std::vector<std::pair<double, double>> Starts(int side) const {
        std::vector<std::pair<double, double>> starts;
        const double size = model_.Size();
        const double a = model_.LeverArm();
        const double base = side < 0 ? std::min({0.0, a, resultant_}) : std::max(a, resultant_);
        const double radii[] = {elastic_, elasticResultant_, 0.1 * size, 0.3 * size, size, 3.0 * size, 10.0 * size};
        for (double phiDeg : {0.0, 30.0, -30.0, 60.0, -60.0}) {
            const double phi = DegToRad(phiDeg);
            for (double rho : radii) starts.emplace_back(base + side * rho * std::cos(phi), rho * std::sin(phi));
        }
        return starts;
    }

    IcrModel& model_;
    IcrModel& scan_;
    bool coarse_ = false;
    RunControl& run_;
    bool lookForOthers_ = true;
    int side_ = -1;
    double elastic_ = 1.0, elasticResultant_ = 1.0, limit_ = 1.0, resultant_ = 0.0;
    Point best_, current_, result_;
    bool haveResult_ = false;
    std::vector<LineStart> lineStarts_[2];  // near side, far side; each made once per run
    bool haveLineStarts_[2] = {false, false};
    double bestNorm_ = std::numeric_limits<double>::infinity();
};

// The search for the center under a far load (IsFarLoad). There the general search's moment residual,
// M - Fy (a - xRo), carries the rounding of Fy times the lever arm, which outgrows its tolerance as the lever arm
// grows (from about 1e10 times the size of a 60-inch line on), and the load (Pm + Fy) / 2 takes on the rounding
// of Fy, which soon exceeds the load itself. So this search works in moment form: the residuals eps = Pm - Fy
// and Fx, in kips, each within the tolerance, with Pm the elements' moment about the center over the lever arm;
// the load is Pm. The center lies by the group, so the search keeps within a few sizes of the centroid, where
// neither residual can fade toward a false equilibrium. Damped Newton with a finite-difference Jacobian, from the
// given start (the centroid on a new run), else from the centroid and from points around it; once the residuals
// are within the tolerance the steps go on while they move the center by more than a ten-billionth of the
// group's size, so the load carries no more than the rounding.
class FarSearch {
public:
    FarSearch(IcrModel& model, RunControl& run) : model_(model), run_(run) {}

    SearchEnd Solve(double x0, double y0) {
        const double size = model_.Size();
        std::vector<std::pair<double, double>> starts;
        if (InDomain(x0, y0)) starts.emplace_back(x0, y0);
        if (x0 != 0.0 || y0 != 0.0) starts.emplace_back(0.0, 0.0);
        for (int degrees = 0; degrees < 360; degrees += 45) {
            const double phi = DegToRad(degrees);
            starts.emplace_back(0.5 * size * std::cos(phi), 0.5 * size * std::sin(phi));
        }
        for (const auto& start : starts) {
            const SearchEnd end = From(start.first, start.second);
            if (end != SearchEnd::Stalled) return end;
            if (run_.Stopped()) return SearchEnd::Interrupted;
        }
        return SearchEnd::Stalled;
    }

    const Point& Result() const { return result_; }
    const Point& Current() const { return current_; }

private:
    static constexpr int MaxSteps = 40;
    static constexpr double Reach = kFarLoadReach;      // sizes from the centroid
    static constexpr double Settled = kFarLoadSettled;  // of the group's size: the center is known

    bool InDomain(double x, double y) const { return std::hypot(x, y) <= Reach * model_.Size(); }

    static bool Within(const Point& p) {
        return p.R.Valid && p.R.Pm > 0.0 && std::fabs(p.R.Eps) <= Tolerance && std::fabs(p.R.Fx) <= Tolerance;
    }

    Point Evaluate(double x, double y) {
        Point p{x, y, {}};
        if (!InDomain(x, y)) return p;
        p.R = model_.At(x, y);
        if (p.R.Valid) current_ = p;
        return p;
    }

    SearchEnd Found(const Point& p) {
        result_ = p;
        current_ = p;
        return SearchEnd::Converged;
    }

    // The Newton step from p over (eps, Fx), which a far model gives as its (Moment, Fx); false when the
    // Jacobian cannot be formed.
    bool Direction(const Point& p, double& dx, double& dy) {
        const double h = 1e-7 * std::max(model_.Size(), std::hypot(p.X, p.Y));
        return NewtonDirection(model_, p, h, h, dx, dy);
    }

    SearchEnd From(double x0, double y0) {
        // The run stands where its last iteration ended (where it started, before the first).
        if (!run_.Begin(current_.R.Valid ? current_.X : x0)) return SearchEnd::Interrupted;
        Point p = Evaluate(x0, y0);
        run_.End(p.X, p.Y);
        if (run_.Stopped()) return SearchEnd::Interrupted;
        // A stop while the next step is worked out resumes from here.
        if (p.R.Valid) run_.Stand(p.X);
        int slow = 0;
        for (int step = 0; step < MaxSteps && p.R.Valid; ++step) {
            double dx = 0.0, dy = 0.0;
            const bool direction = Direction(p, dx, dy);
            if (run_.Stopped()) return SearchEnd::Interrupted;
            if (!direction) break;
            if (Within(p) && std::hypot(dx, dy) <= Settled * model_.Size()) return Found(p);
            if (!run_.Begin(p.X)) return SearchEnd::Interrupted;
            Point q;
            bool accepted = false;
            double lambda = 1.0;
            for (int halving = 0; halving < 30 && !accepted; ++halving, lambda /= 2.0) {
                q = Evaluate(p.X + lambda * dx, p.Y + lambda * dy);
                if (run_.Stopped()) return SearchEnd::Interrupted;
                accepted = q.R.Valid && q.R.Norm() < (1.0 - 1e-4 * lambda) * p.R.Norm();
            }
            if (!accepted) {
                run_.End(p.X, p.Y);
                break;  // at the rounding of the residuals, or stuck
            }
            run_.End(q.X, q.Y);
            run_.Stand(q.X);
            slow = q.R.Norm() > 0.8 * p.R.Norm() && !Within(q) ? slow + 1 : 0;
            p = q;
            if (slow >= 6) break;
        }
        if (run_.Stopped()) return SearchEnd::Interrupted;
        if (run_.Failed()) return SearchEnd::Failed;
        return Within(p) ? Found(p) : SearchEnd::Stalled;
    }

    IcrModel& model_;
    RunControl& run_;
    Point current_, result_;
};

// t is the angle between weld and load; a full-precision arctangent can put it a hair outside 0..pi/2.
double DirectionalFactor(double t) { return 1.0 + 0.5 * std::pow(std::sin(std::clamp(t, 0.0, PI / 2.0)), 1.5); }

}  // namespace

std::vector<WeldSegment> TurnedGroup(const std::vector<WeldSegment>& segments, double angleDeg, int stripsPerInch,
                                     double* mirror) {
    std::vector<WeldSegment> copy;
    copy.reserve(segments.size());
    for (const auto& s : segments) copy.push_back(WeldSegment{s.P1, s.P2, 0.0, 0.0});
    PrepareSegments(copy, stripsPerInch);
    const double theta = DegToRad(angleDeg);
    const double c = std::cos(theta), sn = std::sin(theta);
    const double s = c < 0.0 ? -1.0 : 1.0;
    if (mirror) *mirror = s;
    const double xc = SegmentCentroidX(copy), yc = SegmentCentroidY(copy);
    auto turn = [&](WorldPoint& p) {
        const double x = p.X - xc, y = p.Y - yc;
        p = WorldPoint{s * (x * c - y * sn), x * sn + y * c};
    };
    for (auto& seg : copy) {
        turn(seg.P1);
        turn(seg.P2);
        seg.Angle = SegAngle(seg);
        seg.Slope = SegSlope(seg.P1, seg.P2);
    }
    return copy;
}

namespace {

// Strips per inch of the coarse copy the scans sample: as many as keep it within ScanStrips strips, at least one.
constexpr double ScanStrips = 2048.0;
int ScanStripsPerInch(const std::vector<WeldSegment>& turned, int stripsPerInch) {
    const double total = TotalStripCount(turned, stripsPerInch);
    if (!(total > ScanStrips)) return stripsPerInch;
    int spi = std::max(1, static_cast<int>(stripsPerInch * ScanStrips / total));
    while (spi > 1 && TotalStripCount(turned, spi) > ScanStrips) --spi;
    return std::min(spi, stripsPerInch);
}

SolveResult TooLargeGroup() {
    SolveResult result;
    result.Outcome = SolveOutcome::Failed;
    result.TooLarge = true;
    return result;
}

SolveResult ConcentricStrengthOf(const std::vector<WeldSegment>& segments, double FEXX, double w,
                                 int stripsPerInch, long maxIterations, WeldSolverState* state,
                                 const SolverHooks* hooks) {
    SolveResult result;
    if (!Finite(FEXX) || !Finite(w) || stripsPerInch <= 0) return result;
    const double unit = 0.6 * FEXX * (std::sqrt(2.0) / 2.0 * w);
    double total = 0.0;
    for (const auto& s : segments) total += SegmentLength(s);
    if (segments.empty() || !(total > 0.0)) {
        result.Outcome = SolveOutcome::NothingToAnalyse;
        return result;
    }

    // Orientation of every segment to the load (vertical): sine and cosine of the angle between them.
    constexpr double Same = 1e-9;
    bool oneAngle = true, onlyParallelOrPerpendicular = true;
    double firstSin = -1.0;
    double Rwl = 0.0, Rwt = 0.0, directional = 0.0;
    for (const auto& s : segments) {
        const double L = SegmentLength(s);
        if (!(L > 0.0)) continue;
        const double sinT = std::fabs(s.P2.X - s.P1.X) / L, cosT = std::fabs(s.P2.Y - s.P1.Y) / L;
        if (firstSin < 0.0) firstSin = sinT;
        if (std::fabs(sinT - firstSin) > Same) oneAngle = false;
        if (sinT <= Same)
            Rwl += unit * L;
        else if (cosT <= Same)
            Rwt += unit * L;
        else
            onlyParallelOrPerpendicular = false;
        const double t = PI / 2.0 - std::fabs(s.Angle);
        directional += unit * L * DirectionalFactor(t);
    }

    double P = 0.0;
    if (oneAngle) {
        P = directional;
    } else if (onlyParallelOrPerpendicular) {
        P = std::max(Rwl + Rwt, 0.85 * Rwl + 1.5 * Rwt);
    } else {
        const double maxStrips = state ? state->MaxStrips : MaxTotalStrips;
        // The run's stop flag and yield reach this iteration too (so Stop and repaints work during it), but
        // its trial centers are not logged.
        SolverHooks quiet;
        if (hooks) quiet.Yield = hooks->Yield;
        RunControl run(state, &quiet, maxIterations, 0.0, 1.0, 1.0);
        const auto keepGoing = [&run] { return run.KeepGoing(); };
        IcrModel model(segments, 0.0, FEXX, w, stripsPerInch, maxStrips, keepGoing);
        if (model.TooLarge()) return TooLargeGroup();
        if (run.Stopped()) {
            result.Outcome = SolveOutcome::Stopped;
            return result;
        }
        if (model.Empty()) {
            result.Outcome = SolveOutcome::NothingToAnalyse;
            return result;
        }
        const double startX = -model.Size();
        run.Stand(startX);
        double offset = 0.0;
        const double translation = model.Translation(&offset);
        if (run.Stopped()) {
            result.Outcome = SolveOutcome::Stopped;
            return result;
        }
        if (std::fabs(offset) <= 1e-9 * model.Size()) {
            P = translation;
        } else {
            // The center lies on the side of the load's line away from the translated group's resultant;
            // mirrored so that this is the side the search looks at first.
            std::vector<WeldSegment> group = segments;
            if (offset > 0.0) {
                for (auto& s : group) {
                    s.P1.X = -s.P1.X;
                    s.P2.X = -s.P2.X;
                    s.Angle = SegAngle(s);
                    s.Slope = SegSlope(s.P1, s.P2);
                }
            }
            IcrModel mirrored(group, 0.0, FEXX, w, stripsPerInch, maxStrips, keepGoing);
            IcrSearch search(mirrored, run, false);
            const SearchEnd end = search.Solve(startX, 0.0);
            result.Iterations = run.Iterations();
            if (end == SearchEnd::Failed) return SolveResult{};
            if (end != SearchEnd::Converged) {
                result.P = search.Current().R.Valid ? search.Current().R.P() : 0.0;
                if (!Finite(result.P)) result.P = 0.0;
                result.Outcome = run.Stopped() ? SolveOutcome::Stopped : SolveOutcome::NotConverged;
                return result;
            }
            P = search.Result().R.P();
            // The center, in the turned frame (mirrored back).
            result.X = offset > 0.0 ? -search.Result().X : search.Result().X;
            result.Y = search.Result().Y;
        }
    }
    if (!Finite(P) || !Finite(result.X) || !Finite(result.Y)) return SolveResult{};
    result.P = P;
    result.Outcome = SolveOutcome::Concentric;
    return result;
}

// The result of a search that has ended: its outcome, the load, and the center shown last (of several equilibria
// the one returned need not be the last one tried). translationP: the load of a group found to translate.
SolveResult Ended(RunControl& run, SearchEnd end, const Point& found, const Point& current, double translationP) {
    SolveResult result;
    result.Iterations = run.Iterations();
    if (end == SearchEnd::Failed) return result;
    result.X = run.LastX();
    result.Y = run.LastY();
    if (end == SearchEnd::Converged && found.R.Valid) run.ToInput(found.X, found.Y, &result.X, &result.Y);
    run.Report(result.X, result.Y, true);
    switch (end) {
    case SearchEnd::Failed:
        break;
    case SearchEnd::Converged:
        result.P = found.R.Valid ? found.R.P() : translationP;
        result.Outcome = SolveOutcome::Converged;
        break;
    case SearchEnd::Interrupted:
        result.P = current.R.Valid ? current.R.P() : 0.0;
        result.Outcome = run.Stopped() ? SolveOutcome::Stopped : SolveOutcome::NotConverged;
        break;
    case SearchEnd::Stalled:
        result.P = current.R.Valid ? current.R.P() : 0.0;
        result.Outcome = SolveOutcome::NotConverged;
        break;
    }
    if (!Finite(result.P) || !Finite(result.X) || !Finite(result.Y)) {
        result.P = 0.0;
        result.X = result.Y = 0.0;
        result.Outcome = SolveOutcome::Failed;
    }
    return result;
}

SolveResult Solve(const std::vector<WeldSegment>& segments, double e, double angleDeg, double FEXX, double w,
                  double scale, WeldSolverState& state, const SolverHooks& hooks) {
    SolveResult result;
    if (!Finite(e)) {
        // A lever arm that is not a number once converted (a huge eccentricity over a small scale).
        result.EccentricityTooLarge = !std::isnan(e);
        return result;
    }
    const bool inputOk = Finite(e) && Finite(angleDeg) && Finite(FEXX) && FEXX > 0.0 && Finite(w) && w > 0.0 &&
                         Finite(scale) && scale > 0.0 && state.StripsPerInch > 0;
    for (const auto& s : segments)
        if (!Finite(s.P1.X) || !Finite(s.P1.Y) || !Finite(s.P2.X) || !Finite(s.P2.Y)) return result;
    if (!inputOk) return result;

    // Reduced to one turn in degrees before any conversion: the exact remainder, so 1E20 is 280.
    angleDeg = NormalizeAngle(angleDeg);

    const bool logging = hooks.Log && (state.DisplayTarget == 0 || state.DisplayTarget == 1);
    if (logging) hooks.Log->RunStarted();

    double mirror = 1.0;
    const std::vector<WeldSegment> turned = TurnedGroup(segments, angleDeg, state.StripsPerInch, &mirror);
    if (turned.empty()) {
        result.Outcome = SolveOutcome::NothingToAnalyse;
        return result;
    }
    // Counted before anything is allocated for them; a group so large that turning it overflows counts as
    // infinitely many.
    for (const auto& s : turned)
        if (!Finite(s.P1.X) || !Finite(s.P1.Y) || !Finite(s.P2.X) || !Finite(s.P2.Y)) return TooLargeGroup();
    if (!(TotalStripCount(turned, state.StripsPerInch) <= state.MaxStrips)) return TooLargeGroup();
    // The group's reach from its centroid bounds a load's lever arm at a quarter turn.
    double extent = 0.0;
    for (const auto& s : turned)
        extent = std::max({extent, std::hypot(s.P1.X, s.P1.Y), std::hypot(s.P2.X, s.P2.Y)});
    const double a = LoadLeverArm(e, angleDeg, extent);

    const long cap = state.MaxIterations > 0 ? state.MaxIterations : std::numeric_limits<long>::max();
    RunControl run(&state, &hooks, cap, angleDeg, scale, mirror);

    if (a == 0.0) {
        result = ConcentricStrengthOf(turned, FEXX, w, state.StripsPerInch, cap, &state, &hooks);
        // A center found by the zero-eccentricity iteration is returned in the input's orientation, as the
        // iteration's are; the log shows none.
        run.ToInput(result.X, result.Y, &result.X, &result.Y);
        run.Report(0.0, 0.0, false);
        return result;
    }

    const double resumeX = state.ResumeFlag ? state.SavedXRo : 0.0;
    const double x0 = Finite(resumeX) ? resumeX : 0.0;
    run.Stand(x0);
    const auto keepGoing = [&run] { return run.KeepGoing(); };
    IcrModel model(turned, a, FEXX, w, state.StripsPerInch, state.MaxStrips, keepGoing);
    if (model.TooLarge()) return TooLargeGroup();
    if (run.Stopped()) {
        // Stopped while the strips were being made: nothing was iterated; resumable from where it started.
        run.Report(0.0, 0.0, true);
        result.Outcome = SolveOutcome::Stopped;
        return result;
    }
    if (model.Empty()) {
        result.Outcome = SolveOutcome::NothingToAnalyse;
        return result;
    }
    if (IsFarLoad(a, model.Size())) {
        model.FarLoad();
        FarSearch far(model, run);
        const SearchEnd end = far.Solve(x0, 0.0);
        if (end == SearchEnd::Stalled) {
            // No center by the group balances the load: said so, never a value from a center that stopped.
            result = SolveResult{};
            result.Iterations = run.Iterations();
            result.EccentricityTooLarge = true;
            return result;
        }
        return Ended(run, end, far.Result(), far.Current(), 0.0);
    }
    // Where other equilibria are looked for, the scans for their starting points sample the residual a few
    // hundred times and most probes from them lead nowhere; on a group of many strips both run on a coarse copy
    // of it (the same welds at fewer strips per inch, a couple of thousand strips in all), and only a probe that
    // finds another equilibrium there is followed on the full model. A group of few strips is its own copy.
    std::unique_ptr<IcrModel> coarse;
    if (a <= SeveralEquilibriaLeverArm * model.Size()) {
        const int scanStrips = ScanStripsPerInch(turned, state.StripsPerInch);
        if (scanStrips < state.StripsPerInch) {
            coarse = std::make_unique<IcrModel>(turned, a, FEXX, w, scanStrips, state.MaxStrips, keepGoing);
        }
    }
    IcrSearch search(model, run, true, coarse ? coarse.get() : nullptr);
    if (!search.BoundsFinite() && !run.Stopped()) {
        // Only a lever arm beyond any use makes the bounds overflow (the group's size is limited by its strip
        // count): said so, not shown as a failed iteration.
        result.Outcome = SolveOutcome::Failed;
        result.EccentricityTooLarge = true;
        return result;
    }
    SearchEnd end = search.Solve(x0, 0.0);
    double farFieldP = 0.0;
    if (end == SearchEnd::Stalled) {
        // No center at a finite distance: when the translated group's resultant lies on the load's line (a
        // symmetric group under a load with a vanishing lever arm), the center is at infinity and the group
        // translates.
        double offset = 0.0;
        const double translation = model.Translation(&offset);
        if (std::fabs(offset - a) <= 1e-6 * model.Size()) {
            farFieldP = translation;
            end = SearchEnd::Converged;
        }
    }
    return Ended(run, end, search.Result(), search.Current(), farFieldP);
}

}  // namespace

SolveResult ConcentricStrength(const std::vector<WeldSegment>& segments, double FEXX, double w, int stripsPerInch,
                               long maxIterations, WeldSolverState* state, const SolverHooks* hooks) {
    try {
        return ConcentricStrengthOf(segments, FEXX, w, stripsPerInch, maxIterations, state, hooks);
    } catch (const std::bad_alloc&) {
        return SolveResult{};  // no memory for the strips: Failed
    } catch (const std::length_error&) {
        return SolveResult{};  // more strips than a vector can hold: Failed
    }
}

SolveResult SolveICR(const std::vector<WeldSegment>& segments, double e, double angleDeg, double FEXX, double w,
                     double scale, WeldSolverState& state, const SolverHooks& hooks) {
    try {
        return Solve(segments, e, angleDeg, FEXX, w, scale, state, hooks);
    } catch (const std::bad_alloc&) {
        return SolveResult{};  // no memory for the strips: Failed
    } catch (const std::length_error&) {
        return SolveResult{};  // more strips than a vector can hold: Failed
    }
}

}  // namespace orv
