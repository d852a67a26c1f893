#include "editor/ui/BoardText.h"

#include "platform/Surface.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace orv::editor {

namespace {

constexpr double kPixel = 1.0 / platform::Surface::kPixelsPerInch;
// How far a label may move from its own place, in pixels.
constexpr int kReach = static_cast<int>(kLabelReach * platform::Surface::kPixelsPerInch);

// At least a pixel between the two boxes on one axis.
bool Apart(const QRectF& a, const QRectF& b) {
    return a.right() + kPixel <= b.left() || b.right() + kPixel <= a.left() || a.bottom() + kPixel <= b.top() ||
           b.bottom() + kPixel <= a.top();
}

}  // namespace

void PrintAt(platform::Surface& board, double x, double y, const QString& text) {
    board.CurrentX = x;
    board.CurrentY = y;
    board.Print(text);
}

void PrintCentred(platform::Surface& board, double x, double y, const QString& text) {
    PrintAt(board, x - board.TextWidth(text) / 2, y, text);
}

QRectF TextBox(const platform::Surface& board, const BoardText& text) {
    return QRectF(text.x, text.y, board.TextWidth(text.text), board.TextHeight());
}

QPointF ClearPlaceBesideMark(const QRectF& own, const QPointF& mark, const std::vector<QRectF>& taken,
                             const QRectF& bounds) {
    bool clear = true;
    for (const QRectF& t : taken) clear = clear && Apart(own, t);
    if (clear) return own.topLeft();

    // The places tried are the label moved by whole pixels, so it is drawn as crisply as at its own
    // place. Each box taken rules out a rectangle of moves (i, j); they are summed on a grid of the
    // moves within reach, so a crowded board costs no more than a bare one.
    constexpr int n = 2 * kReach + 1;
    const double w = own.width() / kPixel, h = own.height() / kPixel;
    // Moves that would leave less than a pixel to the box are ruled out, with a hair to spare for
    // the rounding between pixels and inches.
    constexpr double slack = 1 + 1e-6;
    std::vector<int> ruledOut((n + 1) * (n + 1), 0);
    const auto at = [](int i, int j) { return (j + kReach) * (n + 1) + (i + kReach); };
    for (const QRectF& t : taken) {
        const double left = (t.left() - own.left()) / kPixel, right = (t.right() - own.left()) / kPixel;
        const double top = (t.top() - own.top()) / kPixel, bottom = (t.bottom() - own.top()) / kPixel;
        if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) continue;
        const double iLow = std::floor(left - w - slack) + 1, iHigh = std::ceil(right + slack) - 1;
        const double jLow = std::floor(top - h - slack) + 1, jHigh = std::ceil(bottom + slack) - 1;
        if (iLow > kReach || iHigh < -kReach || jLow > kReach || jHigh < -kReach || iLow > iHigh || jLow > jHigh)
            continue;
        const int i1 = static_cast<int>(std::max<double>(iLow, -kReach));
        const int i2 = static_cast<int>(std::min<double>(iHigh, kReach)) + 1;
        const int j1 = static_cast<int>(std::max<double>(jLow, -kReach));
        const int j2 = static_cast<int>(std::min<double>(jHigh, kReach)) + 1;
        ++ruledOut[at(i1, j1)];
        --ruledOut[at(i2, j1)];
        --ruledOut[at(i1, j2)];
        ++ruledOut[at(i2, j2)];
    }
    for (int j = -kReach; j <= kReach; ++j)
        for (int i = -kReach; i <= kReach; ++i) {
            int& v = ruledOut[at(i, j)];
            if (i > -kReach) v += ruledOut[at(i - 1, j)];
            if (j > -kReach) v += ruledOut[at(i, j - 1)];
            if (i > -kReach && j > -kReach) v -= ruledOut[at(i - 1, j - 1)];
        }

    // Where the cross-hair's lines cross the label's own box, in pixels from its corner.
    const double markX = (mark.x() - own.left()) / kPixel, markY = (mark.y() - own.top()) / kPixel;
    bool found = false;
    // The nearest move wins; of equally near ones a sideways move before an upright one (the label
    // keeps its height), right before left, up before down.
    std::tuple<int, int, bool, bool> best;
    QPointF place = own.topLeft();
    for (int j = -kReach; j <= kReach; ++j)
        for (int i = -kReach; i <= kReach; ++i) {
            if (i * i + j * j > kReach * kReach || ruledOut[at(i, j)] > 0) continue;
            const bool onVertical = i <= markX && markX <= i + w;
            const bool onHorizontal = j <= markY && markY <= j + h;
            if (!onVertical && !onHorizontal) continue;
            const QRectF box = own.translated(i * kPixel, j * kPixel);
            if (box.left() < bounds.left() || box.right() > bounds.right() || box.top() < bounds.top() ||
                box.bottom() > bounds.bottom())
                continue;
            const auto key = std::make_tuple(i * i + j * j, std::abs(j), i < 0, j > 0);
            if (!found || key < best) {
                found = true;
                best = key;
                place = box.topLeft();
            }
        }
    return place;
}

}  // namespace orv::editor
