/*
 * Answers what lies under a board point. ScanLines walks the lines once, recording the first line
 * within a hit tolerance, the first within a snap tolerance and, on request, the first with an end
 * close by. Each snap reads that walk, reusing the one in the SnapContext when it matches, and
 * FindSnapPoint picks the snap from a table indexed by mode. ToBoardFloat narrows computed
 * coordinates to 32 bits, turning overflow into an infinity that callers refuse.
 */
#include "editor/Snaps.h"

#include "editor/Intersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orv::editor {

namespace {

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

bool IsFinitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// A NaN tolerance switches that search off in ScanLines, because isnan decides what is looked for.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// The walk a snap with a line test needs: the context's own when it was made at this point for this
// test, else a new one.
const LineScan& Scanned(const SnapContext& context, float x, float y, float tolerance, bool ends, LineScan& own) {
    const LineScan* s = context.scan;
    // Reuse needs the same point and snap tolerance; a walk made with the end search also serves a
    // snap without one, but not the reverse. A NaN tolerance never compares equal, so it is never
    // reused.
    if (s && s->X == x && s->Y == y && s->SnapTolerance == tolerance && (s->Ends || !ends)) return *s;
    // The fresh walk looks only for the snap line (hit tolerance NaN); own belongs to the caller,
    // so the returned reference stays valid.
    own = ScanLines(context.lines, x, y, kNone, tolerance, ends);
    return own;
}

}  // namespace

int LineOrientation(const WeldLine& line) {
    if (line.StartPt.X == line.EndPt.X) return kVertical;
    if (line.StartPt.Y == line.EndPt.Y) return kHorizontal;
    return kSloped;
}

LineHit FindLineAtPoint(const std::vector<WeldLine>& lines, float x, float y, float tolerance) {
    return ScanLines(lines, x, y, tolerance, kNone, false).Hit;
}

LineScan ScanLines(const std::vector<WeldLine>& lines, float x, float y, float hitTolerance, float snapTolerance,
                   bool ends) {
    LineScan scan;
    scan.X = x;
    scan.Y = y;
    scan.HitTolerance = hitTolerance;
    scan.SnapTolerance = snapTolerance;
    scan.Ends = ends;
    bool wantHit = !std::isnan(hitTolerance);
    bool wantSnap = !std::isnan(snapTolerance);
    bool wantEnd = ends;
    const double px = x, py = y;
    // The widest tolerance still looked for, with room for the rounding of the deviation to 32 bits.
    const double widest = std::max(wantHit ? hitTolerance : 0.0f, wantSnap ? snapTolerance : 0.0f) * (1 + 1e-6);
    // The squared reach is widened slightly so the cheap test never turns away a point that the
    // exact distance below would accept.
    constexpr double kEndReach2 = kEndSnapDistance * kEndSnapDistance * (1 + 1e-9);
    // The loop stops once every requested answer is found, which is why each answer is the first
    // one in index order.
    for (std::size_t i = 0; i < lines.size() && (wantHit || wantSnap || wantEnd); ++i) {
        const WeldLine& line = lines[i];
        if (!IsTrue(line.Exists)) continue;
        const double sx = line.StartPt.X, sy = line.StartPt.Y, ex = line.EndPt.X, ey = line.EndPt.Y;
        if (wantEnd) {
            // Squared distances first; the distance itself decides, as it always has.
            const double s2 = (sx - px) * (sx - px) + (sy - py) * (sy - py);
            const double e2 = (ex - px) * (ex - px) + (ey - py) * (ey - py);
            // The start is tried before the end, so a line with both ends close by gives its
            // start.
            if (s2 <= kEndReach2 && Distance(px, py, sx, sy) <= kEndSnapDistance) {
                scan.EndLine = static_cast<int>(i);
                scan.EndIsStart = true;
                wantEnd = false;
            } else if (e2 <= kEndReach2 && Distance(px, py, ex, ey) <= kEndSnapDistance) {
                scan.EndLine = static_cast<int>(i);
                scan.EndIsStart = false;
                wantEnd = false;
            }
        }
        if (!wantHit && !wantSnap) continue;
        // A point whose deviation is within t lies within sqrt(L t / 2 + t^2 / 4) of the segment,
        // hence of its box; L is bounded by |dx| + |dy|, and t widened by the 64-bit rounding of
        // the distances. NaN or infinite coordinates never pass over a line here: they compare false.
        const double t = widest + (std::fabs(sx) + std::fabs(sy) + std::fabs(ex) + std::fabs(ey) + std::fabs(px) +
                                   std::fabs(py)) * 0x1p-44;
        // How far the point lies outside the segment's bounding box on each axis, 0 when inside;
        // for a segment spanning x 0 to 1 and px 1.5, outX is 0.5.
        const double outX = std::max({std::min(sx, ex) - px, px - std::max(sx, ex), 0.0});
        const double outY = std::max({std::min(sy, ey) - py, py - std::max(sy, ey), 0.0});
        // For the line (0,0)-(1,0) with widest 0.001, reach2 is about 0.0005, so a point more than
        // about 0.022 from the box is passed over.
        const double reach2 = (std::fabs(ex - sx) + std::fabs(ey - sy)) * t / 2 + t * t / 4;
        if (outX * outX + outY * outY > reach2 * (1 + 1e-9)) continue;
        const double a = Distance(px, py, sx, sy);
        const double b = Distance(px, py, ex, ey);
        const double length = Distance(sx, sy, ex, ey);
        // Rounded to 32 bits like the tolerances; a NaN deviation fails both tests below.
        const float deviation = ToBoardFloat(std::fabs(length - (a + b)));
        const auto take = [&](LineHit& hit) {
            hit.Line = line;
            hit.Index = static_cast<int>(i);
            hit.Found = kTrue;
        };
        // The hit and snap searches are independent: one line may answer both, and each search
        // stops once it is answered.
        if (wantHit && deviation <= hitTolerance) {
            take(scan.Hit);
            wantHit = false;
        }
        if (wantSnap && deviation <= snapTolerance) {
            take(scan.SnapHit);
            wantSnap = false;
        }
    }
    return scan;
}

float SnapLineTolerance(int mode) {
    switch (mode) {
        case kSnapEnd: return kEndSnapLineTolerance;
        case kSnapMid: return kMidSnapTolerance;
        case kSnapNearest: return kNearestSnapTolerance;
        case kSnapPerpendicular: return kPerpendicularSnapTolerance;
        // Free snap, intersection snap and unknown modes have no line test, so they get NaN and
        // ScanLines skips that search.
        default: return kNone;
    }
}

PointHit FindIntersectionPointNear(const std::vector<BoardPoint>& points, float x, float y, float tolerance) {
    PointHit hit;
    for (const BoardPoint& p : points) {
        if (!IsTrue(p.Exists)) continue;
        // This gives the first point in list order within tolerance, not the nearest one.
        if (ToBoardFloat(Distance(x, y, p.X, p.Y)) <= tolerance) {
            hit.Point = p;
            hit.Found = kTrue;
            return hit;
        }
    }
    return hit;
}

bool PerpendicularFoot(const WeldLine& line, const BoardPoint& reference, BoardPoint& result) {
    const BoardPoint& s = line.StartPt;
    const BoardPoint& e = line.EndPt;
    double x = 0;
    double y = 0;
    switch (LineOrientation(line)) {
        case kVertical:
            x = s.X;
            y = reference.Y;
            break;
        case kHorizontal:
            x = reference.X;
            y = s.Y;
            break;
        default: {
            const float m = ToBoardFloat((static_cast<double>(e.Y) - s.Y) / (static_cast<double>(e.X) - s.X));
            const float p = ToBoardFloat(-1.0 / m);
            // A slope too steep or too flat for 32 bits has no usable perpendicular.
            if (!std::isfinite(m) || !std::isfinite(p) || m == p) return false;
            // This solves y = s.Y + m(x - s.X) against the normal through reference with slope p.
            // For the line (0,0)-(2,2) and reference (2,0): m 1, p -1, x = 2/2 = 1, y = 1.
            x = ToBoardFloat((static_cast<double>(m) * s.X - static_cast<double>(p) * reference.X + reference.Y - s.Y) /
                                   (static_cast<double>(m) - p));
            y = s.Y + static_cast<double>(m) * (x - s.X);
            break;
        }
    }
    const float fx = ToBoardFloat(x);
    const float fy = ToBoardFloat(y);
    // A result that is not finite is refused before anything is written, so result keeps its
    // earlier value.
    if (!IsFinitePoint(fx, fy)) return false;
    result.X = fx;
    result.Y = fy;
    return true;
}

bool SnapToEnd(const SnapContext& context, float x, float y, BoardPoint& result) {
    LineScan own;
    const LineScan& scan = Scanned(context, x, y, kEndSnapLineTolerance, true, own);
    if (IsTrue(scan.SnapHit.Found)) {
        const BoardPoint& s = scan.SnapHit.Line.StartPt;
        const BoardPoint& e = scan.SnapHit.Line.EndPt;
        // A tie goes to the end point.
        result = Distance(x, y, s.X, s.Y) < Distance(x, y, e.X, e.Y) ? s : e;
        return true;
    }
    // Off every line: the first line (index order) with an end close by; its start before its end.
    if (scan.EndLine < 0) return false;
    // The walk is matched by point and tolerance only, so a context.scan must come from a walk
    // over these same lines for EndLine to index them.
    const WeldLine& line = context.lines[static_cast<std::size_t>(scan.EndLine)];
    result = scan.EndIsStart ? line.StartPt : line.EndPt;
    return true;
}

bool SnapToMid(const SnapContext& context, float x, float y, BoardPoint& result) {
    LineScan own;
    const LineScan& scan = Scanned(context, x, y, kMidSnapTolerance, false, own);
    if (!IsTrue(scan.SnapHit.Found)) return false;
    result = scan.SnapHit.Line.MidPt;
    return true;
}

bool SnapToNearest(const SnapContext& context, float x, float y, BoardPoint& /*result*/) {
    // The cursor on the line is its own nearest point: result stays where the cursor is.
    LineScan own;
    return IsTrue(Scanned(context, x, y, kNearestSnapTolerance, false, own).SnapHit.Found);
}

bool SnapToIntersection(const SnapContext& context, float x, float y, BoardPoint& result) {
    // This snap searches the grid's crossings instead of the line walk, so context.scan is not
    // used here.
    const PointHit hit = FindCrossingNear(context.lines, context.grid, x, y, kIntersectionSnapDistance);
    if (!IsTrue(hit.Found)) return false;
    result = hit.Point;
    return true;
}

bool SnapToPerpendicular(const SnapContext& context, float x, float y, BoardPoint& result) {
    LineScan own;
    const LineScan& scan = Scanned(context, x, y, kPerpendicularSnapTolerance, false, own);
    if (!IsTrue(scan.SnapHit.Found)) return false;
    // Finding the line is not enough: a slope with no usable perpendicular still makes the snap
    // fail.
    return PerpendicularFoot(scan.SnapHit.Line, context.reference, result);
}

SnapFunction SnapFunctionFor(int mode) {
    // The table is indexed by the kSnap values, 0 (free, no function) to 5 (perpendicular), so its
    // rows must stay in that order.
    static constexpr std::array<SnapFunction, 6> kSnaps = {nullptr,       &SnapToEnd,          &SnapToMid,
                                                           &SnapToNearest, &SnapToIntersection, &SnapToPerpendicular};
    if (mode < 0 || mode >= static_cast<int>(kSnaps.size())) return nullptr;
    return kSnaps[static_cast<std::size_t>(mode)];
}

bool FindSnapPoint(const SnapContext& context, float x, float y, int mode, BoardPoint& result) {
    result.X = x;
    result.Y = y;
    const SnapFunction snap = SnapFunctionFor(mode);
    if (!snap) return false;
    // The snap works on a copy, so a failing snap leaves result at the cursor. SnapToNearest never
    // writes found, so when it succeeds it returns the cursor.
    BoardPoint found = result;
    if (!snap(context, x, y, found)) return false;
    result = found;
    return true;
}

float ToBoardFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN passes through unchanged, while finite values beyond the float range become infinities
    // rather than an undefined cast; 1e39, for example, gives +inf.
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

BoardPoint ApplyOrtho(const BoardPoint& base, double x, double y, bool ortho) {
    if (ortho) {
        // With base (0,0) and point (3,1), |dy| 1 < |dx| 3, so y becomes 0. The second test then
        // compares 3 with 0 and keeps x, giving (3,0).
        if (std::fabs(base.Y - y) < std::fabs(base.X - x)) y = base.Y;
        if (std::fabs(base.X - x) < std::fabs(base.Y - y)) x = base.X;
    }
    return BoardPoint{ToBoardFloat(x), ToBoardFloat(y), kFalse};
}

}  // namespace orv::editor
