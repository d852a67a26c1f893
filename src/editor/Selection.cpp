/*
 * Marks weld lines through their Selected flag. A box sets a chosen value on the lines it takes,
 * select all sets every flag, and a toggle flips one line. A line that only crosses the box is
 * found by testing it with IntersectSegments against each of the box's four sides.
 */
#include "editor/Selection.h"

#include "editor/Intersections.h"

#include <algorithm>
#include <array>

namespace orv::editor {

namespace {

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

int SelectByRectangle(std::vector<WeldLine>& lines, BoardPoint p1, BoardPoint p2, int method, bool value) {
    const float xmax = std::max(p1.X, p2.X), ymax = std::max(p1.Y, p2.Y);
    const float xmin = std::min(p1.X, p2.X), ymin = std::min(p1.Y, p2.Y);
    const std::array<WeldLine, 4> sides{Side(p1.X, p1.Y, p2.X, p1.Y), Side(p1.X, p2.Y, p2.X, p2.Y),
                                        Side(p1.X, p2.Y, p1.X, p1.Y), Side(p2.X, p2.Y, p2.X, p1.Y)};
    if (IsLineListEmpty(lines)) return 0;
    int taken = 0;
    for (WeldLine& l : lines) {
        // A method other than Crossing or Remove takes only lines with both ends inside, so Pick
        // and All act like Window here.
        bool take = Inside(l.StartPt, xmin, xmax, ymin, ymax) && Inside(l.EndPt, xmin, xmax, ymin, ymax);
        // Remove takes lines the same way Crossing does; the value argument decides whether the
        // taken lines are selected or cleared.
        if (!take && (method == kSelectCrossing || method == kSelectRemove))
            take = std::any_of(sides.begin(), sides.end(), [&](const WeldLine& side) {
                BoardPoint crossing;
                return IntersectSegments(l, side, crossing);
            });
        if (!take) continue;
        // Lines that are not taken keep their flag, so repeated boxes add to or take from the
        // selection already made.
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
