#pragma once
// Texts on the board, placed by the measured size of the font actually used. Where the system lacks
// the font a drawing names, another one stands in, often wider: a place estimated from the number
// of characters would let texts run into each other.
#include <QString>

namespace orv::platform {
class Surface;
}

namespace orv::editor {

// The text with its top-left corner at (x, y).
void PrintAt(platform::Surface& board, double x, double y, const QString& text);
// The text centred on x, its top at y.
void PrintCentred(platform::Surface& board, double x, double y, const QString& text);

}  // namespace orv::editor
