#include "editor/Snaps.h"

#include <array>
#include <cmath>
#include <limits>

namespace orv::editor {

namespace {

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

bool IsFinitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

int LineOrientation(const WeldLine& line) {
    if (line.StartPt.X == line.EndPt.X) return kVertical;
    if (line.StartPt.Y == line.EndPt.Y) return kHorizontal;
    return kSloped;
}

LineHit FindLineAtPoint(const std::vector<WeldLine>& lines, float x, float y, float tolerance) {
    LineHit hit;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WeldLine& line = lines[i];
        if (!IsTrue(line.Exists)) continue;
        const double a = Distance(x, y, line.StartPt.X, line.StartPt.Y);
        const double b = Distance(x, y, line.EndPt.X, line.EndPt.Y);
        const double length = Distance(line.StartPt.X, line.StartPt.Y, line.EndPt.X, line.EndPt.Y);
        const float deviation = ToBoardFloat(std::fabs(length - (a + b)));
        if (deviation <= tolerance) {
            hit.Line = line;
            hit.Index = static_cast<int>(i);
            hit.Found = kTrue;
            return hit;
        }
    }
    return hit;
}

PointHit FindIntersectionPointNear(const std::vector<BoardPoint>& points, float x, float y, float tolerance) {
    PointHit hit;
    for (const BoardPoint& p : points) {
        if (!IsTrue(p.Exists)) continue;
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
            x = ToBoardFloat((static_cast<double>(m) * s.X - static_cast<double>(p) * reference.X + reference.Y - s.Y) /
                                   (static_cast<double>(m) - p));
            y = s.Y + static_cast<double>(m) * (x - s.X);
            break;
        }
    }
    const float fx = ToBoardFloat(x);
    const float fy = ToBoardFloat(y);
    if (!IsFinitePoint(fx, fy)) return false;
    result.X = fx;
    result.Y = fy;
    return true;
}

bool SnapToEnd(const SnapContext& context, float x, float y, BoardPoint& result) {
    const LineHit hit = FindLineAtPoint(context.lines, x, y, kEndSnapLineTolerance);
    if (IsTrue(hit.Found)) {
        const BoardPoint& s = hit.Line.StartPt;
        const BoardPoint& e = hit.Line.EndPt;
        // A tie goes to the end point.
        result = Distance(x, y, s.X, s.Y) < Distance(x, y, e.X, e.Y) ? s : e;
        return true;
    }
    // Off every line: the first line (index order) with an end close by; its start before its end.
    for (const WeldLine& line : context.lines) {
        if (!IsTrue(line.Exists)) continue;
        if (Distance(x, y, line.StartPt.X, line.StartPt.Y) <= kEndSnapDistance) {
            result = line.StartPt;
            return true;
        }
        if (Distance(x, y, line.EndPt.X, line.EndPt.Y) <= kEndSnapDistance) {
            result = line.EndPt;
            return true;
        }
    }
    return false;
}

bool SnapToMid(const SnapContext& context, float x, float y, BoardPoint& result) {
    const LineHit hit = FindLineAtPoint(context.lines, x, y, kMidSnapTolerance);
    if (!IsTrue(hit.Found)) return false;
    result = hit.Line.MidPt;
    return true;
}

bool SnapToNearest(const SnapContext& context, float x, float y, BoardPoint& /*result*/) {
    // The cursor on the line is its own nearest point: result stays where the cursor is.
    return IsTrue(FindLineAtPoint(context.lines, x, y, kNearestSnapTolerance).Found);
}

bool SnapToIntersection(const SnapContext& context, float x, float y, BoardPoint& result) {
    const PointHit hit = FindIntersectionPointNear(context.crossings, x, y, kIntersectionSnapDistance);
    if (!IsTrue(hit.Found)) return false;
    result = hit.Point;
    return true;
}

bool SnapToPerpendicular(const SnapContext& context, float x, float y, BoardPoint& result) {
    const LineHit hit = FindLineAtPoint(context.lines, x, y, kPerpendicularSnapTolerance);
    if (!IsTrue(hit.Found)) return false;
    return PerpendicularFoot(hit.Line, context.reference, result);
}

SnapFunction SnapFunctionFor(int mode) {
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
    BoardPoint found = result;
    if (!snap(context, x, y, found)) return false;
    result = found;
    return true;
}

float ToBoardFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

BoardPoint ApplyOrtho(const BoardPoint& base, double x, double y, bool ortho) {
    if (ortho) {
        if (std::fabs(base.Y - y) < std::fabs(base.X - x)) y = base.Y;
        if (std::fabs(base.X - x) < std::fabs(base.Y - y)) x = base.X;
    }
    return BoardPoint{ToBoardFloat(x), ToBoardFloat(y), kFalse};
}

}  // namespace orv::editor
