#pragma once
// The weld program's About box: its title, version, legal notice, a warning against copying, and
// the address for comments as a link that opens the user's mail program.
#include <QDialog>

class QLabel;
class QPushButton;

namespace orv::editor {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 1;
inline constexpr const char* kCommentsAddress = "comments@orvendal.invalid";

class AboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit AboutFrm(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click() { accept(); }
    void MyEmailAdd_Click();

    QLabel* lblTitle = nullptr;
    QLabel* lblTitleShade = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDescriptionShade = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* MyEmailAdd = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace orv::editor
