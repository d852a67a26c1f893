/*
 * Runs the constant picker: the constructor builds the widgets, wires them and calls Form_Load,
 * which rebuilds the constants table and lists it. Choosing a row copies that constant's value
 * text into ValueBox and enables Apply. Apply writes ValueBox into vars_.ConstantValue, while
 * Exit, Escape and the close box clear it. answered_ records that one of these paths ran, and Pick
 * reads it together with ConstantValue after the modal run.
 */
#include "calculator/ui/CalcConstantFrm.h"

#include "calculator/ConstantModule.h"
#include "calculator/ui/ReportList.h"
#include "core/shared/NumberText.h"
#include "platform/ModalWindows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

using calc_ui::ReportColumn;

CalcConstantFrm::CalcConstantFrm(CalcVariables& vars, QWidget* parent) : QDialog(parent), vars_(vars) {
    setObjectName("CalcConstantFrm");
    setWindowTitle("Scientific Constant");
    ItemBox = new QTreeWidget(this);
    ItemBox->setObjectName("ItemBox");
    // Wide enough for the five columns of InitConstantList, 9475 twips in all, plus 64 pixels.
    ItemBox->setMinimumSize(calc_ui::TwipsToPixels(875 + 1350 + 3150 + 3100 + 1000) + 64, 300);
    Label2 = new QLabel("SPECIFY CONSTANT:", this);
    ConsLab = new QLabel("Constant No. ***", this);
    ConsLab->setObjectName("ConsLab");
    ValueBox = new QLineEdit(this);
    ValueBox->setObjectName("ValueBox");
    OKButton = new QPushButton("&Apply", this);
    OKButton->setObjectName("OKButton");
    ExitButton = new QPushButton("E&xit", this);
    ExitButton->setObjectName("ExitButton");
    // Enter in the value box must not press a button by itself.
    OKButton->setAutoDefault(false);
    ExitButton->setAutoDefault(false);

    auto* bottom = new QGridLayout;
    bottom->addWidget(Label2, 0, 0);
    bottom->addWidget(ConsLab, 0, 1);
    bottom->addWidget(ValueBox, 1, 0, 1, 2);
    bottom->addWidget(OKButton, 1, 2);
    bottom->addWidget(ExitButton, 1, 3);
    bottom->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ItemBox, 1);
    layout->addLayout(bottom);

    connect(ItemBox, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { ItemBox_ItemClick(item); });
    connect(ItemBox, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Moving through the list with the keyboard picks like a click; the row the list makes current
        // when it first gets the focus is not selected, so opening the picker picks nothing.
        QTreeWidgetItem* item = ItemBox->currentItem();
        if (item && item->isSelected()) ItemBox_ItemClick(item);
    });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    Form_Load();
}

std::string CalcConstantFrm::Pick(CalcVariables& vars, QWidget* parent) {
    CalcConstantFrm dialog(vars, parent);
    platform::ExecModal(dialog);
    // A picker that was never answered (not shown at all) leaves no choice.
    if (!dialog.answered_) vars.ConstantValue.clear();
    return vars.ConstantValue;
}

void CalcConstantFrm::Form_Load() {
    InitConstantList();
    // The table is rebuilt on every opening and must be in place before FillConstantList reads
    // Constants.
    Initialize_Constants();
    FillConstantList();
    // Apply stays off until a row is chosen.
    OKButton->setEnabled(false);
}

void CalcConstantFrm::InitConstantList() {
    calc_ui::InitReportList(*ItemBox, {ReportColumn{" No.", 875, Qt::AlignLeft},
                                       ReportColumn{"Symbol", 1350, Qt::AlignHCenter},
                                       ReportColumn{"Description", 3150, Qt::AlignHCenter},
                                       ReportColumn{"Value  ", 3100, Qt::AlignRight},
                                       ReportColumn{"Unit", 1000, Qt::AlignHCenter}});
}

void CalcConstantFrm::FillConstantList() {
    ItemBox->clear();
    // One row per constant in table order. The number gets two leading spaces, and the value is
    // grouped by thousands with at least two decimals.
    for (const ConstantRow& row : Constants)
        calc_ui::AddReportRow(*ItemBox, {QString("  %1").arg(row.No), QString::fromStdString(row.Symbol),
                                         QString::fromStdString(row.Description),
                                         QString::fromStdString(FormatNumber(row.Value, "##,##0.00####################")),
                                         QString::fromStdString(row.Unit)});
}

void CalcConstantFrm::ItemBox_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    OKButton->setEnabled(true);
    ConsLab->setText("Constant No. " + item->text(0));
    // The number is read back from the row's first column, so row "  7" gives n 7 and the value of
    // Constants[6]. A number outside 1..kConstantCount leaves the value box as it was.
    const int n = static_cast<int>(LeadingNumber(item->text(0).toStdString()));
    if (n < 1 || n > kConstantCount) return;
    // Two spaces follow the value text, and they stay in what Apply hands back.
    ValueBox->setText(QString::fromStdString(NumberText(Constants[n - 1].Value)) + "  ");
}

void CalcConstantFrm::OKButton_Click() {
    // Whatever the box holds is taken, including anything the user typed into it.
    vars_.ConstantValue = ValueBox->text().toStdString();
    answered_ = true;
    accept();
}

void CalcConstantFrm::ExitButton_Click() {
    vars_.ConstantValue.clear();
    answered_ = true;
    // The base reject is called directly because this class's reject override calls
    // ExitButton_Click, so calling reject here would loop.
    QDialog::reject();
}

// Escape and other rejections take the Exit path, so they clear the choice too.
void CalcConstantFrm::reject() { ExitButton_Click(); }

void CalcConstantFrm::closeEvent(QCloseEvent* e) {
    // Only a close that has not followed Apply clears the value.
    if (result() != QDialog::Accepted) {
        vars_.ConstantValue.clear();
        answered_ = true;
    }
    QDialog::closeEvent(e);
}

}  // namespace orv
