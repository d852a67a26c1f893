#pragma once
// The load annotation of the calculation display: the eccentricity chain along the top of the board,
// the centroid's height beside the group, and the load arrow with "P", its angle arc and label. These
// only draw on the board; they store nothing.
#include "core/layout/Layout.h"
#include "platform/Surface.h"

#include <QRectF>

#include <vector>

namespace orv::editor {

// Dimension lines and the angle arc.
inline const QColor kDarkGrey(64, 64, 64);
// The load arrow.
inline const QColor kLoadCyan(0, 255, 255);

// The eccentricity chain and the centroid height dimension, then the arrow on the load's side.
// side: 0 the load is left of the group, 1 right; angleDeg: the load angle (WeldLoad.Angle).
// Leaves the board's pen at solid, copy, white and width 1.
void DrawLoadEccentricity(platform::Surface& board, const LayoutState& layout, const BoardPoint& loadPt, int side,
                          double angleDeg);

// The boxes of the texts DrawLoadEccentricity prints for this load, measured as it prints them, without
// drawing anything on the board.
std::vector<QRectF> LoadTextBoxes(const LayoutState& layout, const BoardPoint& loadPt, int side, double angleDeg);

// The arrow with its tip at p for a load left (DrawLoadArrow) or right (DrawLoadArrowAlt) of the group; t in
// radians as DrawLoadEccentricity hands it over. They restore the pen they found (style, mode, colour,
// width, font name).
void DrawLoadArrow(platform::Surface& board, const LayoutState& layout, const BoardPoint& p, double t);
void DrawLoadArrowAlt(platform::Surface& board, const LayoutState& layout, const BoardPoint& p, double t);

// A number with at most four decimals and no trailing zeros or point ("45", "22.5", "18.4349").
QString AngleText(double degrees);

}  // namespace orv::editor
