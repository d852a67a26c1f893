#pragma once
// The selection of weld lines on the layout lists: boxes, select all, toggling one line. The Selected
// flag of each line is the selection. Drawing it is the window's business.

#include "core/layout/Layout.h"

#include <vector>

namespace orv::editor {

// Box methods, the values of the window's SelectionMethod.
inline constexpr int kSelectPick = 0;
inline constexpr int kSelectWindow = 1;
inline constexpr int kSelectCrossing = 2;
inline constexpr int kSelectRemove = 3;
inline constexpr int kSelectAll = 4;

// Sets Selected to value for the lines that the box with corners p1 and p2 takes. Window: both ends
// inside (bounds included). Crossing and Remove: also a line that meets one of the four sides. Other
// lines keep their flag; the blank list is left alone. Returns how many lines were taken.
int SelectByRectangle(std::vector<WeldLine>& lines, BoardPoint p1, BoardPoint p2, int method, bool value);

// Selects every line; false (nothing changed) on the blank list.
bool SelectAllLines(std::vector<WeldLine>& lines);

// Flips one line's Selected. An index that names no line changes nothing and gives false.
bool ToggleLineSelection(std::vector<WeldLine>& lines, int index);

}  // namespace orv::editor
