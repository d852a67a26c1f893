#include "core/layout/Geometry.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"

#include <cmath>
#include <optional>

namespace orv {

void UpdateMidPoint(WeldLine& line) {
    // The mean of two floats, exact in 64-bit and rounded once, always fits a float.
    line.MidPt.X = static_cast<float>((static_cast<double>(line.StartPt.X) + line.EndPt.X) / 2.0);
    line.MidPt.Y = static_cast<float>((static_cast<double>(line.StartPt.Y) + line.EndPt.Y) / 2.0);
}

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
    if (length == 0.0 || !std::isfinite(moment / length)) return 0.0;
    return moment / length;
}

}  // namespace

double LineCentroidX(const std::vector<WeldLine>& lines) { return Centroid(lines, true); }

double LineCentroidY(const std::vector<WeldLine>& lines) { return Centroid(lines, false); }

void MoveSelectedLines(BoardPoint from, BoardPoint to, std::vector<WeldLine>& lines) {
    const double dx = static_cast<double>(to.X) - from.X;
    const double dy = static_cast<double>(to.Y) - from.Y;
    // Every new coordinate first: a selection that moves only in part would tear the drawing apart.
    std::vector<WeldLine> moved = lines;
    for (WeldLine& l : moved) {
        if (!IsTrue(l.Selected)) continue;
        const auto sx = ToFloat32(l.StartPt.X + dx), sy = ToFloat32(l.StartPt.Y + dy);
        const auto ex = ToFloat32(l.EndPt.X + dx), ey = ToFloat32(l.EndPt.Y + dy);
        if (!sx || !sy || !ex || !ey) throw NumericError("Overflow moving the selected lines");
        l.StartPt.X = *sx;
        l.StartPt.Y = *sy;
        l.EndPt.X = *ex;
        l.EndPt.Y = *ey;
        UpdateMidPoint(l);
    }
    lines = std::move(moved);
}

void RotateSelectedLines(BoardPoint base, std::vector<WeldLine>& lines, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<WeldLine> turned = lines;
    for (WeldLine& l : turned) {
        if (!IsTrue(l.Selected)) continue;
        for (BoardPoint* p : {&l.StartPt, &l.EndPt}) {
            const double dx = static_cast<double>(p->X) - base.X, dy = static_cast<double>(p->Y) - base.Y;
            const auto x = ToFloat32(base.X + (c * dx - s * dy));
            const auto y = ToFloat32(base.Y + (s * dx + c * dy));
            if (!x || !y) throw NumericError("Overflow rotating the selected lines");
            p->X = *x;
            p->Y = *y;
        }
        UpdateMidPoint(l);
    }
    lines = std::move(turned);
}

}  // namespace orv
