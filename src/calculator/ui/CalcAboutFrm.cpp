#include "calculator/ui/CalcAboutFrm.h"

#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace orv {

namespace {

constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 1;

// A calculator face for the box's corner pictures, drawn rather than shipped.
QPixmap CalculatorPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(40, 40, 60), 1.5 * s));
    p.setBrush(QColor(70, 80, 110));
    p.drawRoundedRect(QRectF(5 * s, 2 * s, 22 * s, 28 * s), 3 * s, 3 * s);
    p.setBrush(QColor(200, 225, 190));
    p.drawRect(QRectF(8 * s, 5 * s, 16 * s, 6 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 235));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF((8 + 5.6 * c) * s, (14 + 3.8 * r) * s, 4 * s, 2.6 * s));
    return pm;
}

}  // namespace

CalcAboutFrm::CalcAboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("CalcAboutFrm");
    setFixedSize(420, 300);
    Image1 = new QLabel(this);
    Image1->setPixmap(CalculatorPicture(48));
    Image1->setGeometry(16, 16, 48, 48);
    lblTitleShade = new QLabel(this);
    lblTitle = new QLabel(this);
    QFont titleFont = font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    for (QLabel* l : {lblTitleShade, lblTitle}) l->setFont(titleFont);
    lblTitleShade->setStyleSheet("color: rgb(160,160,160)");
    lblTitle->setStyleSheet("color: rgb(0,0,128)");
    lblTitleShade->setGeometry(82, 18, 320, 36);
    lblTitle->setGeometry(80, 16, 320, 36);
    lblVersion = new QLabel(this);
    lblVersion->setGeometry(80, 54, 320, 20);
    lblDescriptionShade = new QLabel(this);
    lblDescription = new QLabel(this);
    for (QLabel* l : {lblDescriptionShade, lblDescription}) l->setWordWrap(true);
    lblDescriptionShade->setStyleSheet("color: rgb(200,200,200)");
    lblDescriptionShade->setGeometry(81, 81, 320, 60);
    lblDescription->setGeometry(80, 80, 320, 60);
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setGeometry(16, 148, 388, 56);
    Label1 = new QLabel("Please send your comments to:", this);
    Label1->setGeometry(16, 212, 220, 20);
    MyEmailAdd = new QLabel(kMailAddress, this);
    MyEmailAdd->setObjectName("MyEmailAdd");
    MyEmailAdd->setStyleSheet("color: rgb(0,0,255); text-decoration: underline");
    MyEmailAdd->setCursor(Qt::PointingHandCursor);
    MyEmailAdd->setGeometry(16, 232, 300, 20);
    MyEmailAdd->installEventFilter(this);
    Image2 = new QLabel(this);
    Image2->setPixmap(CalculatorPicture(32));
    Image2->setGeometry(372, 212, 32, 32);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(324, 260, 80, 26);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

void CalcAboutFrm::Open(QWidget* parent) {
    CalcAboutFrm box(parent);
    platform::ExecModal(box);
}

void CalcAboutFrm::Form_Load() {
    setWindowTitle("About  ");
    lblTitle->setText("Nubrane");
    lblTitleShade->setText("Nubrane");
    lblVersion->setText(QString("Version %1.%2").arg(kMajorVersion).arg(kMinorVersion));
    lblDescription->setText("Desk calculator of Orvendal. Copyright (C) 2025-2026 the Orvendal developers. "
                            "All rights reserved.");
    lblDescriptionShade->setText(lblDescription->text());
    lblDisclaimer->setText("Warning: this program is protected by copyright law. Copying or distributing it, or any "
                           "part of it, without the authors' permission is not allowed.");
}

void CalcAboutFrm::cmdOK_Click() { accept(); }

void CalcAboutFrm::MyEmailAdd_Click() {
    const QString link = QString("mailto:") + kMailAddress;
    if (!platform::OpenUrl(QUrl(link)))
        platform::ShowMessage(this, "Error contacting " + link + " please try again later.", platform::MsgButtons::Ok,
                              platform::MsgIcon::Information, "E-Mail the Author...");
}

bool CalcAboutFrm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == MyEmailAdd && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        MyEmailAdd_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace orv
