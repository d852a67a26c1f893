#pragma once
// "Data": the values of the calculator's statistics list, with check boxes to delete some or all.
// It works on the list itself, so a deletion is in effect at once.
#include <QDialog>

#include "calculator/CalcVariables.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class CalcDataFrm : public QDialog {
    Q_OBJECT
public:
    explicit CalcDataFrm(CalcVariables& vars, QWidget* parent = nullptr);

    // Shows the window modally over parent.
    static void Open(CalcVariables& vars, QWidget* parent = nullptr);

    void Form_Load();
    void InitDataList();
    void FillDataList(const std::vector<double>& data);
    int CountChecked() const;
    void ItemBox_ItemCheck(QTreeWidgetItem* item);
    void AllButton_Click();
    void ClearButton_Click();
    void DeleteButton_Click();
    void ExitButton_Click();

    // The text a value is listed with.
    static QString DataValueText(double x);

    QTreeWidget* ItemBox = nullptr;
    QLabel* Lab1 = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* ExitButton = nullptr;

private:
    void SetAllChecks(Qt::CheckState state);

    CalcVariables& vars_;
};

// The register and data lists write a value with at least one decimal and as many as it has, or
// in the scientific form when the standard text of its whole part is longer than 15 characters.
std::string ListedValueText(double x);

}  // namespace orv
