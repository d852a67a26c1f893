/*
 * Builds the calculator's About box on the shared AboutBox, handing it the title, notice, warning
 * and two pictures painted in code at 64 and 32 pixels.
 */
#include "calculator/ui/CalcAboutFrm.h"

#include "platform/ModalWindows.h"

#include <QPainter>

namespace orv {

namespace {

// A calculator face, drawn rather than shipped.
QPixmap CalculatorPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 32-unit grid. At size 64, s is 2, so the body rectangle starts
    // at (10, 4) and is 44 by 56 pixels.
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(40, 40, 60), 1.5 * s));
    p.setBrush(QColor(70, 80, 110));
    p.drawRoundedRect(QRectF(5 * s, 2 * s, 22 * s, 28 * s), 3 * s, 3 * s);
    p.setBrush(QColor(200, 225, 190));
    p.drawRect(QRectF(8 * s, 5 * s, 16 * s, 6 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 235));
    // Four rows of three key rectangles under the display.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF((8 + 5.6 * c) * s, (14 + 3.8 * r) * s, 4 * s, 2.6 * s));
    return pm;
}

}  // namespace

CalcAboutFrm::CalcAboutFrm(QWidget* parent)
    : AboutBox({QStringLiteral("Nubrane"),
                QStringLiteral("Desk calculator of Orvendal. ") + platform::CopyrightNotice(),
                QStringLiteral("Warning: this program is protected by copyright law. Unauthorised copying or "
                               "distribution of it, or of any part of it, may be prosecuted."),
                CalculatorPicture(64), CalculatorPicture(32)},
               parent) {
    setObjectName("CalcAboutFrm");
}

void CalcAboutFrm::Open(QWidget* parent) {
    // The box lives on the stack, so it is destroyed as soon as Open returns.
    CalcAboutFrm box(parent);
    platform::ExecModal(box);
}

}  // namespace orv
