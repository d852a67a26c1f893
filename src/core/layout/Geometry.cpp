/*
 * Keeps each line's midpoint in step with its ends, measures the total world length and the
 * length-weighted centroid of a line list, and moves or rotates the selected lines. The move and
 * rotate commands map a copy of the list. They check each new end against the drawing's range and
 * commit only when every end passes, so a selection is never moved in part.
 */
#include "core/layout/Geometry.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"

#include <cmath>
#include <optional>
#include <utility>

namespace orv {

void UpdateMidPoint(WeldLine& line) {
    // The mean of two floats, exact in 64-bit and rounded once, always fits a float.
    line.MidPt.X = static_cast<float>((static_cast<double>(line.StartPt.X) + line.EndPt.X) / 2.0);
    line.MidPt.Y = static_cast<float>((static_cast<double>(line.StartPt.Y) + line.EndPt.Y) / 2.0);
}

// Each end is converted to world inches before measuring, so the total is in inches, and a bad
// transform throws NumericError from the conversions.
double TotalLineLength(const LayoutState& view, const std::vector<WeldLine>& lines) {
    double total = 0.0;
    for (const WeldLine& l : lines) {
        const double x1 = ScreenToWorldX(view, l.StartPt.X), y1 = ScreenToWorldY(view, l.StartPt.Y);
        const double x2 = ScreenToWorldX(view, l.EndPt.X), y2 = ScreenToWorldY(view, l.EndPt.Y);
        total += std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
    }
    return total;
}

namespace {

// Each line adds its midpoint times its length. For example, (0,0)-(4,0) gives 2·4 and
// (10,0)-(10,2) gives 10·2, so X is 28 / 6 ≈ 4.67.
double Centroid(const std::vector<WeldLine>& lines, bool xAxis) {
    double moment = 0.0, length = 0.0;
    for (const WeldLine& l : lines) {
        const double dx = static_cast<double>(l.EndPt.X) - l.StartPt.X;
        const double dy = static_cast<double>(l.EndPt.Y) - l.StartPt.Y;
        const double li = std::sqrt(dx * dx + dy * dy);
        const double sum = xAxis ? static_cast<double>(l.StartPt.X) + l.EndPt.X
                                 : static_cast<double>(l.StartPt.Y) + l.EndPt.Y;
        moment += sum * li / 2.0;
        length += li;
    }
    // Lines of zero total length, or a non-finite quotient, give 0 rather than NaN.
    if (length == 0.0 || !std::isfinite(moment / length)) return 0.0;
    return moment / length;
}

}  // namespace

double LineCentroidX(const std::vector<WeldLine>& lines) { return Centroid(lines, true); }

double LineCentroidY(const std::vector<WeldLine>& lines) { return Centroid(lines, false); }

namespace {

// The selected lines with both ends mapped by f, MidPt recomputed; throws NumericError (what names the
// command) when a new end lies beyond the drawing's range, so a selection never moves only in part.
template <typename F>
void MapSelected(const LayoutState& view, std::vector<WeldLine>& lines, F f, const char* what) {
    // A throw part way through leaves the caller's list untouched, because only the copy has
    // changed.
    std::vector<WeldLine> mapped = lines;
    for (WeldLine& l : mapped) {
        if (!IsTrue(l.Selected)) continue;
        for (BoardPoint* p : {&l.StartPt, &l.EndPt}) {
            const auto [x, y] = f(static_cast<double>(p->X), static_cast<double>(p->Y));
            // The range check comes before the float store, so the cast below never takes an
            // out-of-range value.
            if (!IsBoardPointInRange(view, x, y)) throw NumericError(what);
            p->X = static_cast<float>(x);
            p->Y = static_cast<float>(y);
        }
        UpdateMidPoint(l);
    }
    lines = std::move(mapped);
}

}  // namespace

void MoveSelectedLines(const LayoutState& view, BoardPoint from, BoardPoint to, std::vector<WeldLine>& lines) {
    // The difference is taken in double, so two large floats cannot overflow it.
    const double dx = static_cast<double>(to.X) - from.X;
    const double dy = static_cast<double>(to.Y) - from.Y;
    MapSelected(
        view, lines, [dx, dy](double x, double y) { return std::pair{x + dx, y + dy}; },
        "Moving the selected lines would leave the drawing's range");
}

void RotateSelectedLines(const LayoutState& view, BoardPoint base, std::vector<WeldLine>& lines, double angle) {
    // angle is in radians, and its cosine and sine are computed once for every point.
    const double c = std::cos(angle), s = std::sin(angle);
    MapSelected(
        view, lines,
        [&](double x, double y) {
            const double dx = x - base.X, dy = y - base.Y;
            // This is the standard rotation about base in board axes. With Y down, base (0,0),
            // point (1,0) and angle π/2 give (0,1), one unit down the board.
            return std::pair{base.X + (c * dx - s * dy), base.Y + (s * dx + c * dy)};
        },
        "Rotating the selected lines would leave the drawing's range");
}

}  // namespace orv
