#include "editor/ui/AboutFrm.h"

#include <QPainter>

namespace orv::editor {

namespace {

// The picture: a fillet weld's symbol on a reference line.
QPixmap WeldPicture() {
    QPixmap pm(64, 64);
    // The picture is transparent, so only the drawn strokes show over the box.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 3));
    // The reference line runs at y 40, and the short slant rises from its left end.
    p.drawLine(6, 40, 58, 40);
    p.drawLine(6, 40, 16, 20);
    p.setBrush(QColor(200, 60, 40));
    p.setPen(QPen(QColor(120, 30, 20), 2));
    // The fillet is a filled right triangle with its square corner on the reference line at (26,
    // 40).
    const QPointF fillet[3] = {{26, 40}, {26, 22}, {44, 40}};
    p.drawPolygon(fillet, 3);
    return pm;
}

}  // namespace

AboutFrm::AboutFrm(QWidget* parent)
    : AboutBox({QStringLiteral("Orvendal"),
                platform::CopyrightNotice(),
                QStringLiteral("Warning: this program is protected by copyright law. Unauthorised copying or "
                               "distribution of it, or of any part of it, may be prosecuted."),
                WeldPicture(),
                {}},
               parent) {
    setObjectName("AboutFrm");
}

}  // namespace orv::editor
