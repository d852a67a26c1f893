#include "editor/Selection.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv::editor {

namespace {

// The orientation of a segment: vertical (also a single point), horizontal or sloped; exact compares.
enum class Orientation { Vertical, Horizontal, Sloped };
Orientation OrientationOf(const WeldLine& l) {
    if (l.StartPt.X == l.EndPt.X) return Orientation::Vertical;
    if (l.StartPt.Y == l.EndPt.Y) return Orientation::Horizontal;
    return Orientation::Sloped;
}

float Slope(const WeldLine& l) {
    return static_cast<float>((static_cast<double>(l.EndPt.Y) - l.StartPt.Y) /
                              (static_cast<double>(l.EndPt.X) - l.StartPt.X));
}

bool Within(float x, float y, const WeldLine& l) {
    return x >= std::min(l.StartPt.X, l.EndPt.X) && x <= std::max(l.StartPt.X, l.EndPt.X) &&
           y >= std::min(l.StartPt.Y, l.EndPt.Y) && y <= std::max(l.StartPt.Y, l.EndPt.Y);
}

bool Inside(const BoardPoint& p, float xmin, float xmax, float ymin, float ymax) {
    return p.X >= xmin && p.X <= xmax && p.Y >= ymin && p.Y <= ymax;
}

WeldLine Side(float x1, float y1, float x2, float y2) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    return l;
}

}  // namespace

bool LineMeetsBoxSide(const WeldLine& line, const WeldLine& side) {
    const Orientation a = OrientationOf(line), b = OrientationOf(side);
    if (b == Orientation::Sloped || a == b) return false;  // no side is sloped; parallels never meet
    double x, y;
    if (b == Orientation::Vertical) {
        x = side.StartPt.X;
        y = a == Orientation::Horizontal ? static_cast<double>(line.StartPt.Y)
                                         : line.StartPt.Y + static_cast<double>(Slope(line)) * (x - line.StartPt.X);
    } else {
        y = side.StartPt.Y;
        x = a == Orientation::Vertical ? static_cast<double>(line.StartPt.X)
                                       : (y - line.StartPt.Y) / static_cast<double>(Slope(line)) + line.StartPt.X;
    }
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return false;
    return Within(fx, fy, line) && Within(fx, fy, side);
}

int SelectByRectangle(std::vector<WeldLine>& lines, BoardPoint p1, BoardPoint p2, int method, bool value) {
    const float xmax = std::max(p1.X, p2.X), ymax = std::max(p1.Y, p2.Y);
    const float xmin = std::min(p1.X, p2.X), ymin = std::min(p1.Y, p2.Y);
    const std::array<WeldLine, 4> sides{Side(p1.X, p1.Y, p2.X, p1.Y), Side(p1.X, p2.Y, p2.X, p2.Y),
                                        Side(p1.X, p2.Y, p1.X, p1.Y), Side(p2.X, p2.Y, p2.X, p1.Y)};
    if (IsLineListEmpty(lines)) return 0;
    int taken = 0;
    for (WeldLine& l : lines) {
        bool take = Inside(l.StartPt, xmin, xmax, ymin, ymax) && Inside(l.EndPt, xmin, xmax, ymin, ymax);
        if (!take && (method == kSelectCrossing || method == kSelectRemove))
            take = std::any_of(sides.begin(), sides.end(), [&](const WeldLine& s) { return LineMeetsBoxSide(l, s); });
        if (!take) continue;
        l.Selected = ToBool16(value);
        ++taken;
    }
    return taken;
}

bool SelectAllLines(std::vector<WeldLine>& lines) {
    if (IsLineListEmpty(lines)) return false;
    for (WeldLine& l : lines) l.Selected = kTrue;
    return true;
}

bool ToggleLineSelection(std::vector<WeldLine>& lines, int index) {
    if (IsLineListEmpty(lines) || index < 0 || index >= static_cast<int>(lines.size())) return false;
    WeldLine& l = lines[static_cast<std::size_t>(index)];
    l.Selected = ToBool16(!IsTrue(l.Selected));
    return true;
}

}  // namespace orv::editor
