#pragma once
// The dimension list: completing a picked dimension, moving or scaling every dimension with the view,
// their extents and their count. The list follows the layout's convention: never empty, a single
// element whose Exists is false stands for no dimension.
#include "core/layout/Layout.h"

#include <vector>

namespace orv::editor {

// Completes a dimension whose P1, P2 and MidPt are picked, from the press that picks its position:
// Position = the press pulled onto the horizontal or vertical through MidPt. A Position straight above
// or below MidPt gives a horizontal dimension (Orientation 1, Value the world |dX|); straight beside
// it a vertical one (0, the world |dY|); an exact 45-degree pick an aligned one (2, the world
// distance). False, leaving the record unchanged, when the view cannot convert the points or the
// value lies beyond the drawing's range.
bool CompleteDimension(Dimension& dimension, double x, double y, const LayoutState& view);

// Adds (dx, dy) to Position, MidPt, P1 and P2 of every dimension whose Exists is true. All or nothing:
// when any new coordinate does not fit a 32-bit float the list is left unchanged and the result is
// false. The empty list gives true.
bool MoveDimensions(std::vector<Dimension>& dimensions, double dx, double dy);
// Multiplies the four points of every dimension whose Exists is true by f (about the board origin);
// Value stays, so a zoomed drawing shows the same lengths. All or nothing as MoveDimensions.
bool ScaleDimensions(std::vector<Dimension>& dimensions, float f);

// The smallest (largest) X (Y) over the four points of every dimension whose Exists is true (the ones
// drawn and moved with the view). A list with none gives 0 with ok false; otherwise ok is true.
float DimensionsMinX(const std::vector<Dimension>& dimensions, bool& ok);
float DimensionsMinY(const std::vector<Dimension>& dimensions, bool& ok);
float DimensionsMaxX(const std::vector<Dimension>& dimensions, bool& ok);
float DimensionsMaxY(const std::vector<Dimension>& dimensions, bool& ok);

// One element: 1 when it exists, else 0; otherwise the element count.
int CountDimensions(const std::vector<Dimension>& dimensions);
bool NoDimensions(const std::vector<Dimension>& dimensions);

}  // namespace orv::editor
