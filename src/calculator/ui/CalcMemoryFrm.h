#pragma once
// The register dialog over the calculator's 100 memories. The calculator sets MemDialogMode (0 IN,
// 1 RECALL, 2 SWAP, 3 ADD, 4 MINUS, 5 DELETE) and shows it modally; the choice comes back in
// MemChoice (-1 for none) and MemChoiceDesc. Deletion is done here.
#include <QDialog>

#include "calculator/CalcVariables.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class CalcMemoryFrm : public QDialog {
    Q_OBJECT
public:
    enum Purpose { kIn = 0, kRecall = 1, kSwap = 2, kAdd = 3, kMinus = 4, kDelete = 5 };

    explicit CalcMemoryFrm(CalcVariables& vars, QWidget* parent = nullptr);

    // Shows a fresh dialog modally for vars.MemDialogMode; returns vars.MemChoice.
    static int Choose(CalcVariables& vars, QWidget* parent = nullptr);

    void Form_Load();
    void Init_ItemBox();
    void FillRegisterList(const std::array<MemRegister, 100>& registers);
    void PreviewRegisterValue(const std::array<MemRegister, 100>& registers, double newValue);
    int CountCheckedItems() const;
    void ItemBox_ItemClick(QTreeWidgetItem* item);
    void ItemBox_ItemCheck(QTreeWidgetItem* item);
    void OKButton_Click();
    void ExitButton_Click();
    void CLRButton_Click();
    void SelectAllButton_Click();

    int CurIndex = 0;   // 1-based row last clicked, 0 for none
    int PrevIndex = 0;  // the one clicked before it

    QTreeWidget* ItemBox = nullptr;
    QLabel* Lab1 = nullptr;
    QGroupBox* DecFrame = nullptr;
    QLineEdit* DescBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* ExitButton = nullptr;
    QGroupBox* DeleteFrame = nullptr;
    QPushButton* CLRButton = nullptr;
    QPushButton* SelectAllButton = nullptr;

protected:
    void reject() override;

private:
    void SetAllChecks(Qt::CheckState state);
    // The description box emptied, without the placeholder of a register without a description.
    void ClearDescription();
    int Mode() const;

    CalcVariables& vars_;
    bool closedByProgram_ = false;
};

}  // namespace orv
