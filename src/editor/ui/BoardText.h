#pragma once
// Texts on the board, placed by the measured size of the font actually used. Where the system lacks
// the font a drawing names, another one stands in, often wider: a place estimated from the number
// of characters would let texts run into each other.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace orv::platform {
class Surface;
}

namespace orv::editor {

// A text and the top-left corner it is printed at.
struct BoardText {
    double x = 0;
    double y = 0;
    QString text;
};

// The text with its top-left corner at (x, y).
void PrintAt(platform::Surface& board, double x, double y, const QString& text);
// The text centred on x, its top at y.
void PrintCentred(platform::Surface& board, double x, double y, const QString& text);
// The box the board's current font gives the text where it is printed.
QRectF TextBox(const platform::Surface& board, const BoardText& text);

// How far ClearPlaceBesideMark may move a label, in board inches.
inline constexpr double kLabelReach = 1.0;

// Where a label of a point mark goes: at its own place `own` (the label's box there) when that box
// keeps clear of every box in `taken`, else at the nearest place within kLabelReach of it, inside `bounds`,
// whose box keeps clear and still has one of the two lines through `mark` (a cross-hair) running
// through it. "Clear" means at least one pixel between the boxes. With no such place the label
// stays at its own place. The answer is the label box's top-left corner.
QPointF ClearPlaceBesideMark(const QRectF& own, const QPointF& mark, const std::vector<QRectF>& taken,
                             const QRectF& bounds);

}  // namespace orv::editor
