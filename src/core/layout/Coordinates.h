#pragma once
// Board and world coordinates. The board stores 32-bit float coordinates with Y down; the world is in
// inches with Y up. The view transform (LayoutState::UnitScale, ZoomFactor, OriginX, OriginY) links
// them. A pan or zoom rewrites the stored board coordinates and the transform together (the editor's
// view commands drive the list operations below).

#include "core/layout/Layout.h"

#include <vector>

namespace orv {

// The drawing's range: the largest world coordinate, dimension value or eccentricity (in inches) the
// drawing may hold. Far beyond any weld group, and far enough inside the 32-bit float range that the
// sums, differences and scalings of drawing, zooming and solving stay finite. Whatever enters the
// drawing is held to it, and a document holding more is refused, so every drawing made can be reopened.
inline constexpr double kMaxWorldInches = 1.0e30;

// True when |inches| <= kMaxWorldInches (false for NaN).
bool WithinWorldRange(double inches);

// True when the board point (x, y) can be stored as 32-bit floats and, so stored, its world coordinates
// under view lie within the drawing's range; false too when the transform cannot convert.
bool IsBoardPointInRange(const LayoutState& view, double x, double y);

// True when the transform can convert: all four values finite and UnitScale x ZoomFactor not 0. A
// document's stored transform is checked with this before it is taken.
bool IsTransformValid(const LayoutState& view);

// Each evaluated in 64-bit and rounded once to 32 bits. A transform with UnitScale or ZoomFactor 0, or
// a result beyond the 32-bit range, throws NumericError.
float ScreenToWorldX(const LayoutState& view, double x);
float ScreenToWorldY(const LayoutState& view, double y);
float WorldToScreenX(const LayoutState& view, double x);
float WorldToScreenY(const LayoutState& view, double y);

// Moves every element (blank ones included) by (dx, dy) board units and recomputes MidPt. All or
// nothing: when any new coordinate cannot be stored as a 32-bit float, returns false and leaves the
// list unchanged.
bool TranslateAllLines(std::vector<WeldLine>& lines, double dx, double dy);

// Scales every element about the board origin (0, 0) by f; all or nothing as TranslateAllLines.
bool ScaleAllLines(std::vector<WeldLine>& lines, float f);

// The smallest (largest) X (Y) among StartPt and EndPt of every element. For a list without lines
// (the blank list) ok is false and the result 0; otherwise ok is true. Exists is not looked at on
// longer lists.
float LinesMinX(const std::vector<WeldLine>& lines, bool& ok);
float LinesMinY(const std::vector<WeldLine>& lines, bool& ok);
float LinesMaxX(const std::vector<WeldLine>& lines, bool& ok);
float LinesMaxY(const std::vector<WeldLine>& lines, bool& ok);

}  // namespace orv
