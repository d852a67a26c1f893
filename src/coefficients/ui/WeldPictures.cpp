#include "coefficients/ui/WeldPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv {

QColor WeldLineColour() { return QColor(0, 0, 160); }

namespace {

constexpr double kAngleDeg = 25.0;  // the drawn load's inclination
const QColor kDimColour(90, 90, 90);
const QColor kLoadColour(200, 0, 0);
const QColor kCentroidColour(0, 128, 0);

struct Seg {
    QPointF a, b;
};

// Drawing on the 260-pixel design canvas; the painter scales it to the requested size.
class Sketch {
public:
    explicit Sketch(QPainter& p) : p_(p) {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(12);
        p_.setFont(f);
    }

    void Welds(const std::vector<Seg>& segs) {
        segs_ = segs;
        p_.setPen(QPen(WeldLineColour(), 5, Qt::SolidLine, Qt::FlatCap));
        for (const Seg& s : segs) p_.drawLine(s.a, s.b);
    }

    // Length-weighted centroid of the welds.
    QPointF Centroid() const {
        double sx = 0, sy = 0, sl = 0;
        for (const Seg& s : segs_) {
            const double l = std::hypot(s.b.x() - s.a.x(), s.b.y() - s.a.y());
            sx += l * (s.a.x() + s.b.x()) / 2;
            sy += l * (s.a.y() + s.b.y()) / 2;
            sl += l;
        }
        return sl > 0 ? QPointF(sx / sl, sy / sl) : QPointF();
    }

    void CentroidMark(const QPointF& c, bool label = true) {
        p_.setPen(QPen(kCentroidColour, 1.5));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(c, 5, 5);
        p_.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        p_.drawLine(c + QPointF(0, -8), c + QPointF(0, 8));
        if (label) Text(c + QPointF(-30, -9), QStringLiteral("c.g."), kCentroidColour);
    }

    void Text(const QPointF& at, const QString& text, const QColor& colour = kDimColour) {
        p_.setPen(colour);
        p_.drawText(at, text);
    }

    // A dimension from a to b with ticks at both ends and the text beside its middle.
    void Dim(const QPointF& a, const QPointF& b, const QString& text, const QPointF& textOffset = {}) {
        p_.setPen(QPen(kDimColour, 1));
        p_.drawLine(a, b);
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
        if (len > 0) {
            const QPointF n(-dy / len * 4, dx / len * 4);
            p_.drawLine(a - n, a + n);
            p_.drawLine(b - n, b + n);
        }
        if (text.isEmpty()) return;
        const QRectF box = p_.fontMetrics().boundingRect(text);
        const QPointF mid = (a + b) / 2 + textOffset;
        Text(QPointF(mid.x() - box.width() / 2, mid.y() + box.height() / 3), text);
    }

    // The load P through the point (x, y), inclined by the drawn angle from the vertical, with the
    // angle's arc and ex from the centroid.
    void Load(const QPointF& cg, double x) {
        const double t = kAngleDeg * 3.14159265358979 / 180.0;
        const QPointF at(x, cg.y());
        const QPointF dir(std::sin(t), std::cos(t));  // pointing down the screen, leaning right
        const QPointF tail = at - dir * 85.0, head = at + dir * 30.0;
        // The vertical through the load's point and the angle between.
        p_.setPen(QPen(kDimColour, 1, Qt::DashLine));
        p_.drawLine(at, at - QPointF(0, 85));
        p_.setPen(QPen(kDimColour, 1));
        const QRectF arc(at.x() - 45, at.y() - 45, 90, 90);
        p_.drawArc(arc, 90 * 16, static_cast<int>(kAngleDeg * 16));
        Text(at + QPointF(-19, -50), QStringLiteral("Ø"), kDimColour);
        // The arrow.
        p_.setPen(QPen(kLoadColour, 2));
        p_.drawLine(tail, head);
        const QPointF side(-dir.y(), dir.x());
        QPolygonF tip;
        tip << head + dir * 2.0 << head - dir * 11.0 + side * 5.0 << head - dir * 11.0 - side * 5.0;
        p_.setBrush(kLoadColour);
        p_.drawPolygon(tip);
        p_.setBrush(Qt::NoBrush);
        Text(tail + QPointF(4, 4), QStringLiteral("P"), kLoadColour);
        // ex from the centroid, below the group.
        double bottom = cg.y();
        for (const Seg& s : segs_) bottom = std::max({bottom, s.a.y(), s.b.y()});
        const double dimY = std::min(bottom + 16, 228.0);
        Dim(QPointF(cg.x(), dimY), QPointF(x, dimY), QStringLiteral("ex = aL"), QPointF(0, 13));
        p_.setPen(QPen(kDimColour, 1, Qt::DotLine));
        p_.drawLine(cg, QPointF(cg.x(), dimY + 4));
        p_.drawLine(at, QPointF(x, dimY + 4));
    }

    QPainter& p_;
    std::vector<Seg> segs_;
};

void Draw(QPainter& p, int n) {
    Sketch s(p);
    // The group lies in x 30-150, y 60-200 of the canvas; the load acts on its right.
    const double top = 62, bottom = 190;
    switch (n) {
        case 1: {
            s.Welds({{{55, top}, {55, bottom}}, {{125, top}, {125, bottom}}});
            s.Dim({35, top}, {35, bottom}, QStringLiteral("L"), {-8, 0});
            s.Text({60, 38}, QStringLiteral("any equal"));
            s.Text({60, 52}, QStringLiteral("distances"));
            s.Load(s.Centroid(), 212);
            s.CentroidMark(s.Centroid());
            break;
        }
        case 2: {
            s.Welds({{{50, top}, {50, bottom}}, {{130, top}, {130, bottom}}});
            s.Dim({32, top}, {32, bottom}, QStringLiteral("L"), {-8, 0});
            s.Dim({50, 44}, {130, 44}, QStringLiteral("kL"), {0, -9});
            s.Load(s.Centroid(), 212);
            s.CentroidMark(s.Centroid());
            break;
        }
        case 3: {
            s.Welds({{{40, 90}, {150, 90}}, {{40, 165}, {150, 165}}});
            s.Dim({40, 70}, {150, 70}, QStringLiteral("L"), {0, -9});
            s.Dim({24, 90}, {24, 165}, QStringLiteral("kL"), {-9, 0});
            s.Load(s.Centroid(), 215);
            s.CentroidMark(s.Centroid());
            break;
        }
        case 4: {
            const double l = 50, r = 130;
            s.Welds({{{l, top}, {r, top}}, {{r, top}, {r, bottom}}, {{l, bottom}, {r, bottom}}, {{l, top}, {l, bottom}}});
            s.Dim({32, top}, {32, bottom}, QStringLiteral("L"), {-8, 0});
            s.Dim({l, 44}, {r, 44}, QStringLiteral("kL"), {0, -9});
            s.Load(s.Centroid(), 212);
            s.CentroidMark(s.Centroid());
            break;
        }
        case 5: {
            const double t = 90, b = 165, l = 40, r = 150;
            s.Welds({{{l, t}, {r, t}}, {{r, t}, {r, b}}, {{l, b}, {r, b}}, {{l, t}, {l, b}}});
            s.Dim({l, 70}, {r, 70}, QStringLiteral("L"), {0, -9});
            s.Dim({24, t}, {24, b}, QStringLiteral("kL"), {-9, 0});
            s.Load(s.Centroid(), 215);
            s.CentroidMark(s.Centroid());
            break;
        }
        case 6:
        case 7: {
            // 6: the web away from the load; 7: the web on the load's side.
            const double l = 50, r = 125;
            const double web = n == 6 ? l : r;
            s.Welds({{{l, top}, {r, top}}, {{web, top}, {web, bottom}}, {{l, bottom}, {r, bottom}}});
            s.Dim({n == 6 ? 32.0 : 143.0, top}, {n == 6 ? 32.0 : 143.0, bottom}, QStringLiteral("L"),
                  {n == 6 ? -8.0 : 8.0, 0});
            s.Dim({l, 44}, {r, 44}, QStringLiteral("kL"), {0, -9});
            const QPointF cg = s.Centroid();
            s.Dim({web, cg.y() - 22}, {cg.x(), cg.y() - 22}, QStringLiteral("xL"), {0, -9});
            s.Load(cg, 212);
            s.CentroidMark(cg, false);
            s.Text(cg + QPointF(n == 6 ? 8 : -34, 18), QStringLiteral("c.g."), kCentroidColour);
            break;
        }
        case 8:
        case 9: {
            // 8: the leg away from the load; 9: the leg on the load's side. The top leg is kL.
            const double l = 45, r = 145, legTop = 62, legBottom = 182;
            const double leg = n == 8 ? l : r;
            const double side = n == 8 ? 1.0 : -1.0;  // from the leg toward the centroid
            s.Welds({{{l, legTop}, {r, legTop}}, {{leg, legTop}, {leg, legBottom}}});
            s.Dim({n == 8 ? 28.0 : 162.0, legTop}, {n == 8 ? 28.0 : 162.0, legBottom}, QStringLiteral("L"),
                  {n == 8 ? -8.0 : 8.0, 0});
            s.Dim({l, 44}, {r, 44}, QStringLiteral("kL"), {0, -9});
            const QPointF cg = s.Centroid();
            // xL below the centroid, its text beyond the far end; yL beside it, from the top down.
            s.Dim({leg, cg.y() + 30}, {cg.x(), cg.y() + 30}, QString());
            s.Text({cg.x() + side * 5 - (n == 8 ? 0 : 14), cg.y() + 34}, QStringLiteral("xL"));
            const double yDimX = cg.x() + side * 24;
            s.Dim({yDimX, legTop}, {yDimX, cg.y()}, QString());
            s.Text({yDimX + side * 5 - (n == 8 ? 0 : 14), (legTop + cg.y()) / 2 + 5}, QStringLiteral("yL"));
            s.Text(cg + QPointF(n == 8 ? 8 : -30, 18), QStringLiteral("c.g."), kCentroidColour);
            s.Load(cg, 212);
            s.CentroidMark(cg, false);
            break;
        }
        default:
            break;
    }
    // The welds once more, over any dimension that crosses them.
    s.Welds(std::vector<Seg>(s.segs_));
}

}  // namespace

QPixmap WeldConfigurationPicture(int n, int size) {
    if (n < 1 || n > 9 || size <= 0) return {};
    QPixmap pm(size, size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / static_cast<double>(kWeldPictureSize), size / static_cast<double>(kWeldPictureSize));
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawRect(QRectF(0.5, 0.5, kWeldPictureSize - 1, kWeldPictureSize - 1));
    Draw(p, n);
    return pm;
}

}  // namespace orv
