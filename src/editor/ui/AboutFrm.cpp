#include "editor/ui/AboutFrm.h"

#include "platform/MessageBoxes.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orv::editor {

namespace {

constexpr const char* kProgramTitle = "Orvendal";
constexpr const char* kLegalNotice = "Copyright \u00A9 The Orvendal developers. All rights reserved.";
constexpr const char* kCopyingWarning =
    "Warning: this program is protected by copyright law. Unauthorised copying or distribution of it, "
    "or of any part of it, may be prosecuted.";

// A text with its shadow: the shadow label lies behind, a little down and to the right.
void Shade(QWidget* area, QLabel* text, QLabel* shadow, int offset, const char* color) {
    shadow->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    shadow->move(offset, offset);
    text->move(0, 0);
    shadow->lower();
    area->setMinimumSize(text->sizeHint() + QSize(offset + 2, offset + 2));
}

// The picture: a fillet weld's symbol on a reference line.
QPixmap WeldPicture() {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 3));
    p.drawLine(6, 40, 58, 40);
    p.drawLine(6, 40, 16, 20);
    p.setBrush(QColor(200, 60, 40));
    p.setPen(QPen(QColor(120, 30, 20), 2));
    const QPointF fillet[3] = {{26, 40}, {26, 22}, {44, 40}};
    p.drawPolygon(fillet, 3);
    return pm;
}

}  // namespace

AboutFrm::AboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutFrm");

    auto* titleArea = new QWidget(this);
    lblTitleShade = new QLabel(titleArea);
    lblTitleShade->setObjectName("lblTitleShade");
    lblTitle = new QLabel(titleArea);
    lblTitle->setObjectName("lblTitle");
    QFont big = font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitleShade->setFont(big);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");

    auto* descriptionArea = new QWidget(this);
    lblDescriptionShade = new QLabel(descriptionArea);
    lblDescriptionShade->setObjectName("lblDescriptionShade");
    lblDescription = new QLabel(descriptionArea);
    lblDescription->setObjectName("lblDescription");

    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName("lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setMaximumWidth(380);

    Label1 = new QLabel("Please send your comments to:", this);
    Label1->setObjectName("Label1");
    MyEmailAdd = new QLabel(this);
    MyEmailAdd->setObjectName("MyEmailAdd");
    MyEmailAdd->setStyleSheet("color: rgb(0, 0, 192); text-decoration: underline;");
    MyEmailAdd->setCursor(Qt::PointingHandCursor);
    MyEmailAdd->installEventFilter(this);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(WeldPicture());

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(titleArea);
    texts->addWidget(lblVersion);
    texts->addSpacing(6);
    texts->addWidget(descriptionArea);
    auto* top = new QHBoxLayout;
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(texts, 1);
    auto* mail = new QHBoxLayout;
    mail->addWidget(Label1);
    mail->addWidget(MyEmailAdd);
    mail->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addWidget(cmdOK, 0, Qt::AlignBottom);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addSpacing(8);
    outer->addLayout(mail);
    outer->addSpacing(8);
    outer->addLayout(bottom);

    Form_Load();
    Shade(titleArea, lblTitle, lblTitleShade, 2, "rgb(128, 128, 128)");
    Shade(descriptionArea, lblDescription, lblDescriptionShade, 1, "rgb(215, 215, 215)");
}

void AboutFrm::Form_Load() {
    setWindowTitle("About  ");
    lblTitle->setText(kProgramTitle);
    lblTitleShade->setText(kProgramTitle);
    lblVersion->setText(QStringLiteral("Version %1.%2").arg(kVersionMajor).arg(kVersionMinor));
    lblDescription->setText(QString::fromUtf8(kLegalNotice));
    lblDescriptionShade->setText(lblDescription->text());
    lblDisclaimer->setText(kCopyingWarning);
    MyEmailAdd->setText(kCommentsAddress);
    for (QLabel* l : {lblTitle, lblTitleShade, lblDescription, lblDescriptionShade}) l->adjustSize();
}

void AboutFrm::MyEmailAdd_Click() {
    const QString address = QString::fromLatin1(kCommentsAddress);
    // The desktop reports whether it could hand the link on; a refusal is told, never passed over.
    if (!platform::OpenUrl(QUrl(QStringLiteral("mailto:") + address))) {
        platform::ShowMessage(this, "Error contacting " + address + " please try again later.",
                              platform::MsgButtons::Ok, platform::MsgIcon::Information, "E-Mail the Author...");
    }
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == MyEmailAdd && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        MyEmailAdd_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace orv::editor
