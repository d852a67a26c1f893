#pragma once
// "Scientific Constant": the picker of the calculator's constants table. Clicking a row shows its
// value; Apply hands the value's text back in ConstantValue, Exit and the close box hand back "".
#include <QDialog>

#include "calculator/CalcVariables.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class CalcConstantFrm : public QDialog {
    Q_OBJECT
public:
    explicit CalcConstantFrm(CalcVariables& vars, QWidget* parent = nullptr);

    // Shows the picker modally over parent; returns the chosen value's text ("" when cancelled),
    // which is also left in vars.ConstantValue.
    static std::string Pick(CalcVariables& vars, QWidget* parent = nullptr);

    void Form_Load();
    void InitConstantList();
    void FillConstantList();
    void ItemBox_ItemClick(QTreeWidgetItem* item);
    void OKButton_Click();
    void ExitButton_Click();

    QTreeWidget* ItemBox = nullptr;
    QLineEdit* ValueBox = nullptr;
    QLabel* ConsLab = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* ExitButton = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    CalcVariables& vars_;
    bool answered_ = false;
};

}  // namespace orv
