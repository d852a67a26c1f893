/*
 * Draws the board's cursors in code. Each is a transparent 32 by 32 pixmap whose hot spot (15, 15)
 * is the centre of the shape. Most strokes go through Outlined, which draws them twice: black and
 * thick, then white and thin.
 */
#include "platform/Cursors.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace orv::platform {

namespace {

constexpr int kSize = 32;
// The pick square spans 11 to 19 around this point.
constexpr int kHot = 15;

QPixmap Blank() {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    return pm;
}

// White strokes with a black outline stay visible on the black board and on light widgets alike.
void Outlined(QPainter& p, const std::function<void(QPainter&)>& draw) {
    // The 3-pixel black pass lies under the 1-pixel white one, leaving a black edge one pixel wide
    // on each side.
    p.setPen(QPen(Qt::black, 3));
    draw(p);
    p.setPen(QPen(Qt::white, 1));
    draw(p);
}

void PickSquare(QPainter& p) {
    p.drawRect(kHot - 4, kHot - 4, 8, 8);
}

}  // namespace

QCursor PickCursor() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    Outlined(p, [](QPainter& q) {
        PickSquare(q);
        // The arms stop 6 pixels from the hot spot, 2 pixels clear of the square's edge.
        q.drawLine(kHot, 0, kHot, kHot - 6);
        q.drawLine(kHot, kHot + 6, kHot, kSize - 2);
        q.drawLine(0, kHot, kHot - 6, kHot);
        q.drawLine(kHot + 6, kHot, kSize - 2, kHot);
    });
    // The painter must end before the pixmap is handed to QCursor.
    p.end();
    return QCursor(pm, kHot, kHot);
}

QCursor PanCursor() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    Outlined(p, [](QPainter& q) {
        q.drawLine(kHot, 2, kHot, kSize - 4);
        q.drawLine(2, kHot, kSize - 4, kHot);
        // Each arrowhead is an open polyline at the end of one arm.
        const QPoint up[3] = {{kHot - 4, 6}, {kHot, 2}, {kHot + 4, 6}};
        const QPoint down[3] = {{kHot - 4, kSize - 8}, {kHot, kSize - 4}, {kHot + 4, kSize - 8}};
        const QPoint left[3] = {{6, kHot - 4}, {2, kHot}, {6, kHot + 4}};
        const QPoint right[3] = {{kSize - 8, kHot - 4}, {kSize - 4, kHot}, {kSize - 8, kHot + 4}};
        q.drawPolyline(up, 3);
        q.drawPolyline(down, 3);
        q.drawPolyline(left, 3);
        q.drawPolyline(right, 3);
    });
    p.end();
    return QCursor(pm, kHot, kHot);
}

QCursor BoxPickCursor() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    Outlined(p, [](QPainter& q) {
        PickSquare(q);
        q.drawLine(kHot, 0, kHot, kHot - 6);
        q.drawLine(0, kHot, kHot - 6, kHot);
    });
    // Drawn after Outlined, the dotted frame is white only; it spans 17 to 30 in the lower-right
    // quarter.
    QPen dotted(Qt::white, 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawRect(kHot + 2, kHot + 2, kSize - kHot - 4, kSize - kHot - 4);
    p.end();
    return QCursor(pm, kHot, kHot);
}

}  // namespace orv::platform
