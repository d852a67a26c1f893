/*
 * Builds the About dialog and the e-mail link it shares with the rest of the program. The
 * constructor creates the labels and layouts, then Form_Load fills every text, and only then does
 * Shade place each shadow label behind its text, because Shade sizes the area from the text's size
 * hint. The title and description sit in widgets without a layout, positioned by hand. The address
 * label acts as a link through the dialog's event filter: a left-button release runs MailAuthor,
 * which hands a mailto link to the desktop and reports a refusal in a message box.
 */
#include "platform/AboutBox.h"

#include "platform/MessageBoxes.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orv::platform {

namespace {

// A text with its shadow: the shadow label lies behind, a little down and to the right.
void Shade(QWidget* area, QLabel* text, QLabel* shadow, int offset, const char* color) {
    // The shadow is offset down and right by the same amount, and lower() puts it beneath the text
    // in stacking order.
    shadow->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    shadow->move(offset, offset);
    text->move(0, 0);
    shadow->lower();
    // The area has no layout, so it is given room for the text plus the offset and a 2-pixel
    // margin: a 200 by 40 text with offset 2 needs 204 by 44.
    area->setMinimumSize(text->sizeHint() + QSize(offset + 2, offset + 2));
}

}  // namespace

AboutBox::AboutBox(AboutTexts texts, QWidget* parent) : QDialog(parent), texts_(std::move(texts)) {
    auto* titleArea = new QWidget(this);
    lblTitleShade = new QLabel(titleArea);
    lblTitleShade->setObjectName("lblTitleShade");
    lblTitle = new QLabel(titleArea);
    lblTitle->setObjectName("lblTitle");
    QFont big = font();
    // The title font is ten points larger than the dialog's and bold; the shadow uses the same
    // font so both outlines match.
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
    // The disclaimer wraps so it never grows wider than 380 pixels.
    lblDisclaimer->setMaximumWidth(380);

    Label1 = new QLabel("Please send your comments to:", this);
    Label1->setObjectName("Label1");
    MyEmailAdd = new QLabel(this);
    MyEmailAdd->setObjectName("MyEmailAdd");
    MyEmailAdd->setStyleSheet("color: rgb(0, 0, 192); text-decoration: underline;");
    MyEmailAdd->setCursor(Qt::PointingHandCursor);
    // The filter turns a click on this label into MyEmailAdd_Click.
    MyEmailAdd->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(texts_.picture);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(titleArea);
    textColumn->addWidget(lblVersion);
    textColumn->addSpacing(6);
    textColumn->addWidget(descriptionArea);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(textColumn, 1);
    auto* mail = new QHBoxLayout;
    mail->addWidget(Label1);
    mail->addWidget(MyEmailAdd);
    mail->addStretch(1);
    // The corner picture is added at the end of the mail row only when one was supplied.
    if (!texts_.cornerPicture.isNull()) {
        Image2 = new QLabel(this);
        Image2->setObjectName("Image2");
        Image2->setPixmap(texts_.cornerPicture);
        mail->addWidget(Image2);
    }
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
    // Shade needs the texts set and sized by Form_Load first.
    Shade(titleArea, lblTitle, lblTitleShade, 2, "rgb(128, 128, 128)");
    Shade(descriptionArea, lblDescription, lblDescriptionShade, 1, "rgb(215, 215, 215)");
}

void AboutBox::Form_Load() {
    setWindowTitle("About  ");
    lblTitle->setText(texts_.title);
    lblTitleShade->setText(texts_.title);
    lblVersion->setText(QStringLiteral("Version %1.%2").arg(kVersionMajor).arg(kVersionMinor));
    lblDescription->setText(texts_.legalNotice);
    // The shadow shows the same notice as the description it sits under.
    lblDescriptionShade->setText(lblDescription->text());
    lblDisclaimer->setText(texts_.copyingWarning);
    MyEmailAdd->setText(kCommentsAddress);
    // These labels lie outside any layout, so each is resized to its new text here.
    for (QLabel* l : {lblTitle, lblTitleShade, lblDescription, lblDescriptionShade}) l->adjustSize();
}

QString AboutBox::MailLink() { return QStringLiteral("mailto:") + kCommentsAddress; }

void AboutBox::MyEmailAdd_Click() { MailAuthor(this); }

QString CopyrightNotice() {
    return QString::fromUtf8("Copyright \u00A9 %1 The Orvendal developers. All rights reserved.").arg(kWorkYears);
}

void MailAuthor(QWidget* parent) {
    // The desktop reports whether it could hand the link on; a refusal is told, never passed over.
    if (!OpenUrl(QUrl(AboutBox::MailLink())))
        ShowMessage(parent, "Error contacting " + AboutBox::MailLink() + " please try again later.", MsgButtons::Ok,
                    MsgIcon::Information, "E-Mail the Author...");
}

// Returning true consumes the left-button release on the address label; every other event goes on
// to the base filter.
bool AboutBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == MyEmailAdd && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        MyEmailAdd_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace orv::platform
