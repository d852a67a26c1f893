#pragma once
// The About box both programs share: a title with its shadow, the version, a legal notice with its
// shadow, a warning against copying, the address for comments as a link that opens the user's mail
// program, and a picture or two. Each program gives its own texts and pictures.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace orv::platform {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 1;
// Where comments go (a placeholder until the program has a real address).
inline constexpr const char* kCommentsAddress = "comments@orvendal.invalid";

// The years of the work, which the About boxes' notices name.
inline constexpr const char* kWorkYears = "2026";
// "Copyright © <years> The Orvendal developers. All rights reserved."
QString CopyrightNotice();

// Opens a mail to the address for comments; when the desktop cannot, says so in a message box over
// parent ("E-Mail the Author...").
void MailAuthor(QWidget* parent);

struct AboutTexts {
    QString title;
    QString legalNotice;
    QString copyingWarning;
    QPixmap picture;        // beside the title
    QPixmap cornerPicture;  // beside the address; none when null
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(AboutTexts texts, QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click() { accept(); }
    void MyEmailAdd_Click();
    // The link the address opens.
    static QString MailLink();

    QLabel* lblTitle = nullptr;
    QLabel* lblTitleShade = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDescriptionShade = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* MyEmailAdd = nullptr;
    QLabel* Image1 = nullptr;  // the picture by the title
    QLabel* Image2 = nullptr;  // the corner picture, when there is one
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    AboutTexts texts_;
};

}  // namespace orv::platform
