/*
 * Draws each mode-toolbar button picture at run time: a 22 by 22 transparent pixmap is painted
 * with QPainter according to the mode code and wrapped in a QIcon. A small local helper adds the
 * two barbs of an arrowhead, which the dimension, pan and calculation pictures share. The thick
 * purple stroke stands for a weld line wherever the mode works on one, with thinner dark ink for
 * the rest. A code outside the seven mode codes gets a null icon.
 */
#include "editor/ui/ToolbarImages.h"

#include "editor/Modes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv::editor {

namespace {

// Pixel width and height of every button picture; the coordinates below assume this 22 by 22
// square.
constexpr int kSize = 22;

// Draws two 4-pixel barbs from tip back toward from, 30 degrees either side of the shaft. For tip
// (3,8) and from (19,8) the shaft angle is 0, so the barbs end near (6.46,6) and (6.46,10).
void Arrowhead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QLineF a = back;
    // setLength keeps the start point, so each barb starts at the tip.
    a.setLength(4);
    QLineF l = a, r = a;
    l.setAngle(back.angle() + 30);
    r.setAngle(back.angle() - 30);
    p.drawLine(l);
    p.drawLine(r);
}

}  // namespace

QIcon ModeButtonImage(int code) {
    QPixmap pm(kSize, kSize);
    // The transparent fill lets only the strokes show on the button face.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 30, 30);
    const QColor weld(128, 0, 128);
    const QPen inkPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (code) {
        case kCodeDraw:
            p.setPen(QPen(weld, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 18), QPointF(12, 9));
            p.setPen(inkPen);
            p.drawLine(QPointF(12, 9), QPointF(19, 2));
            p.drawLine(QPointF(16, 5), QPointF(19, 8));
            break;
        case kCodeSelection:
            p.setPen(QPen(QColor(255, 0, 255), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 4), QPointF(19, 4));
            p.setPen(inkPen);
            // The white brush fills the pointer polygon below; the dark pen outlines it.
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(8, 8), QPointF(8, 20), QPointF(11, 17), QPointF(13.5, 21),
                                     QPointF(15.5, 20), QPointF(13, 16), QPointF(17, 16)}));
            break;
        case kCodeDimension:
            p.setPen(QPen(weld, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 17), QPointF(19, 17));
            p.setPen(inkPen);
            p.drawLine(QPointF(3, 4), QPointF(3, 13));
            p.drawLine(QPointF(19, 4), QPointF(19, 13));
            p.drawLine(QPointF(3, 8), QPointF(19, 8));
            Arrowhead(p, QPointF(3, 8), QPointF(19, 8));
            Arrowhead(p, QPointF(19, 8), QPointF(3, 8));
            break;
        case kCodeEdit:
            p.setPen(QPen(weld, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 17), QPointF(18, 5));
            p.setPen(QPen(Qt::red, 1.5));
            p.drawRect(QRectF(1.5, 14.5, 5, 5));
            p.setPen(QPen(QColor(0, 0, 255), 1.5));
            p.drawRect(QRectF(8.5, 8.5, 5, 5));
            p.setPen(QPen(QColor(200, 170, 0), 1.5));
            p.drawRect(QRectF(15.5, 2.5, 5, 5));
            break;
        case kCodePan:
            p.setPen(inkPen);
            p.drawLine(QPointF(11, 2), QPointF(11, 20));
            p.drawLine(QPointF(2, 11), QPointF(20, 11));
            Arrowhead(p, QPointF(11, 2), QPointF(11, 20));
            Arrowhead(p, QPointF(11, 20), QPointF(11, 2));
            Arrowhead(p, QPointF(2, 11), QPointF(20, 11));
            Arrowhead(p, QPointF(20, 11), QPointF(2, 11));
            break;
        // A dotted window rectangle with a magnifier over its corner.
        case kCodeZoom:
            p.setPen(QPen(ink, 1, Qt::DotLine));
            p.drawRect(QRectF(1.5, 1.5, 12, 9));
            p.setPen(inkPen);
            p.setBrush(QColor(220, 235, 255));
            p.drawEllipse(QRectF(7, 7, 9, 9));
            p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 15), QPointF(20, 20));
            break;
        case kCodeCalculation: {
            p.setPen(QPen(weld, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 3), QPointF(4, 19));
            p.setPen(QPen(QColor(0, 160, 160), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(17, 3), QPointF(17, 17));
            // The tip lies one pixel past the shaft's end at 17, so the barbs close the shaft.
            Arrowhead(p, QPointF(17, 18), QPointF(17, 3));
            p.setPen(QPen(ink, 1, Qt::DashLine));
            p.drawLine(QPointF(4, 11), QPointF(17, 11));
            break;
        }
        // No painting has happened yet; the painter ends when it goes out of scope.
        default: return QIcon();
    }
    // The painter is ended before the icon copies the pixmap, so all strokes are finished on it.
    p.end();
    return QIcon(pm);
}

}  // namespace orv::editor
