#pragma once
// A linear dimension drawn on the board in the program's drafting style: two extension lines, the
// dimension line, a slanted tick at each end and the measured length as feet-inch text.
#include "core/layout/Layout.h"

#include <QColor>
#include <QString>

#include <vector>

namespace orv::platform {
class Surface;
}

namespace orv::editor {

// Dimension graphics are dark grey; their texts white.
inline const QColor kDimensionColor(64, 64, 64);
// Size of the end ticks: 1/16 inch.
inline constexpr double kDimensionTickSize = 1.0 / 16.0;

// Draws one dimension: vertical (0) or horizontal (1); an aligned one (2) or any other value draws
// nothing. The pen is left solid, copy, width 1; its colour white after a text, else dark grey.
void DrawDimension(platform::Surface& board, const Dimension& dim);
// Draws every dimension whose Exists is true, in index order.
void DrawDimensions(platform::Surface& board, const std::vector<Dimension>& dimensions);
// The text centred on x by its measured width, its top 0.075 above y for a vertical dimension
// (mode 0) and 0.15 above y for any other mode.
void PrintDimensionText(platform::Surface& board, double x, double y, const QString& text, int mode);
// A 45-degree slash through (x, y), upper left to lower right, dark grey, width 3; the pen is put
// back as it was.
void DrawDimensionTick(platform::Surface& board, double x, double y, double size);

}  // namespace orv::editor
