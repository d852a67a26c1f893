#include "editor/Intersections.h"

#include "editor/Snaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orv::editor {

namespace {

float Slope(const WeldLine& l) {
    return ToBoardFloat((static_cast<double>(l.EndPt.Y) - l.StartPt.Y) /
                              (static_cast<double>(l.EndPt.X) - l.StartPt.X));
}

bool Within(float v, float a, float b) { return std::min(a, b) <= v && v <= std::max(a, b); }

bool OnSegment(const WeldLine& l, float x, float y) {
    return Within(x, l.StartPt.X, l.EndPt.X) && Within(y, l.StartPt.Y, l.EndPt.Y);
}

// The class of a line's direction for IntersectSegments: vertical lines never cross one another there,
// nor horizontal ones, nor sloped lines of the same 32-bit slope (0 and -0 being the same slope). A
// slope that is not a number equals none, so such a line is a class of its own (from its position).
std::uint64_t DirectionClass(const WeldLine& l, std::size_t position) {
    const int orientation = LineOrientation(l);
    if (orientation != kSloped) return static_cast<std::uint64_t>(orientation) << 32;
    const float slope = Slope(l);
    if (std::isnan(slope)) return (std::uint64_t{8} << 32) + position;
    const float same = slope + 0.0f;  // -0 becomes 0
    std::uint32_t bits;
    std::memcpy(&bits, &same, sizeof bits);
    return (static_cast<std::uint64_t>(kSloped) << 32) | bits;
}

}  // namespace

bool IntersectSegments(const WeldLine& a, const WeldLine& b, BoardPoint& result) {
    const int oa = LineOrientation(a);
    const int ob = LineOrientation(b);
    const BoardPoint& as = a.StartPt;
    const BoardPoint& bs = b.StartPt;
    double x = 0;
    double y = 0;
    if (oa == kVertical) {
        if (ob == kVertical) return false;
        x = as.X;
        y = ob == kHorizontal ? static_cast<double>(bs.Y) : bs.Y + static_cast<double>(Slope(b)) * (x - bs.X);
    } else if (oa == kHorizontal) {
        if (ob == kHorizontal) return false;
        y = as.Y;
        x = ob == kVertical ? static_cast<double>(bs.X) : (y - bs.Y) / static_cast<double>(Slope(b)) + bs.X;
    } else {
        const double ma = Slope(a);
        if (ob == kVertical) {
            x = bs.X;
            y = as.Y + ma * (x - as.X);
        } else if (ob == kHorizontal) {
            y = bs.Y;
            x = (y - as.Y) / ma + as.X;
        } else {
            const double mb = Slope(b);
            if (ma == mb) return false;
            x = ToBoardFloat((ma * as.X - mb * bs.X + bs.Y - as.Y) / (ma - mb));
            y = as.Y + ma * (x - as.X);
        }
    }
    const float fx = ToBoardFloat(x);
    const float fy = ToBoardFloat(y);
    // A slope beyond 32 bits gives no point at all; NaN fails every bound below as well.
    if (!std::isfinite(fx) || !std::isfinite(fy)) return false;
    result.X = fx;
    result.Y = fy;
    return OnSegment(a, fx, fy) && OnSegment(b, fx, fy);
}

void FindAllIntersections(const std::vector<WeldLine>& lines, std::vector<BoardPoint>& points, bool& found) {
    std::vector<BoardPoint> crossings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            BoardPoint p;
            if (!IntersectSegments(lines[i], lines[j], p)) continue;
            GrowPointArray(crossings);
            crossings.back() = BoardPoint{p.X, p.Y, kTrue};
            found = true;
        }
    }
    points = std::move(crossings);
}

PointHit FindCrossingNear(const std::vector<WeldLine>& lines, LineGrid& grid, float x, float y, float tolerance,
                          CrossingWork* work) {
    PointHit hit;
    CrossingWork spent;
    if (work) *work = spent;
    // The blank list, or a single line: no pair.
    if (lines.size() < 2) return hit;
    grid.Update(lines);
    // A crossing lies within both segments' boxes (exactly) and within tolerance of the pointer (up
    // to the rounding of the distance to 32 bits), so both its lines meet this square.
    const double r = static_cast<double>(tolerance) * (1 + 1e-6);
    const double x0 = x - r, x1 = x + r, y0 = y - r, y1 = y + r;
    std::vector<int> near;
    for (int i : grid.Query(x0, y0, x1, y1)) {
        const WeldLine& l = lines[static_cast<std::size_t>(i)];
        const float lx = std::min(l.StartPt.X, l.EndPt.X), hx = std::max(l.StartPt.X, l.EndPt.X);
        const float ly = std::min(l.StartPt.Y, l.EndPt.Y), hy = std::max(l.StartPt.Y, l.EndPt.Y);
        // A line with a coordinate that is not finite is kept: its box says nothing.
        const bool finite = std::isfinite(lx) && std::isfinite(hx) && std::isfinite(ly) && std::isfinite(hy);
        if (finite && (hx < x0 || lx > x1 || hy < y0 || ly > y1)) continue;
        near.push_back(i);
    }

    // Each candidate's direction class: lines of one class never cross by IntersectSegments. From each
    // position, skip[k] leads past the run of its class to the next candidate of another.
    const std::size_t n = near.size();
    std::vector<std::uint64_t> direction(n);
    for (std::size_t k = 0; k < n; ++k) direction[k] = DirectionClass(lines[static_cast<std::size_t>(near[k])], k);
    std::vector<std::size_t> skip(n + 1, n);
    for (std::size_t k = n; k-- > 1;) skip[k - 1] = direction[k] != direction[k - 1] ? k : skip[k];

    // The candidates are in index order, so the first pair found is the first of the full list.
    for (std::size_t a = 0; a < n; ++a) {
        const WeldLine& la = lines[static_cast<std::size_t>(near[a])];
        for (std::size_t b = a + 1; b < n;) {
            if (direction[b] == direction[a]) {
                b = skip[b];
                continue;
            }
            if (spent.PairsTried == kCrossingPairBudget) {
                spent.GaveUp = true;
                if (work) *work = spent;
                return PointHit{};
            }
            ++spent.PairsTried;
            BoardPoint p;
            const bool crossing = IntersectSegments(la, lines[static_cast<std::size_t>(near[b])], p);
            ++b;
            if (!crossing) continue;
            // Written as the full list's test, so that NaN is never near.
            if (!(ToBoardFloat(std::hypot(static_cast<double>(p.X) - x, static_cast<double>(p.Y) - y)) <= tolerance))
                continue;
            hit.Point = BoardPoint{p.X, p.Y, kTrue};
            hit.Found = kTrue;
            if (work) *work = spent;
            return hit;
        }
    }
    if (work) *work = spent;
    return hit;
}

void GrowPointArray(std::vector<BoardPoint>& points) {
    if (points.size() == 1 && !IsTrue(points[0].Exists)) return;
    points.emplace_back();
}

}  // namespace orv::editor
