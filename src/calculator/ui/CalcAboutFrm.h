#pragma once
// The desk calculator's About box: title, version, legal notice, copying warning and the address
// for comments, which opens a new mail message when clicked.
#include <QDialog>

class QLabel;
class QPushButton;

namespace orv {

class CalcAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit CalcAboutFrm(QWidget* parent = nullptr);

    static void Open(QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void MyEmailAdd_Click();

    static constexpr const char* kMailAddress = "comments@orvendal.invalid";

    QLabel* lblTitle = nullptr;
    QLabel* lblTitleShade = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDescriptionShade = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* MyEmailAdd = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace orv
