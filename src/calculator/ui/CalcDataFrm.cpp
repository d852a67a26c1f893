/*
 * Shows vars_.StatData as a checkable two-column list and deletes ticked values straight from it.
 * Form_Load builds the columns and fills the rows from StatData in order, so row i stands for
 * StatData[i]. The Delete button is enabled only while at least one box is ticked;
 * ItemBox_ItemCheck and the button handlers keep this up by counting ticks. Refills and bulk tick
 * changes block the list's signals, so itemChanged does not run the handler once per row.
 * ListedValueText and DataValueText give the text each value is listed with.
 */
#include "calculator/ui/CalcDataFrm.h"

#include "calculator/ui/ReportList.h"
#include "core/shared/NumberText.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace orv {

namespace {
// The plain form has at least one decimal and up to 101. The scientific form keeps one to sixteen
// decimals and at least two exponent digits.
const std::string kPlainPattern = "0.0" + std::string(100, '#');
const std::string kScientificPattern = "0.0" + std::string(15, '#') + "E+00";
}  // namespace

std::string ListedValueText(double x) {
    // The length counts a minus sign too. A value whose whole part's standard text runs past 15
    // characters goes scientific; any other keeps its plain digits, such as 12.5 as "12.5" and 12
    // as "12.0".
    const bool longWhole = NumberText(std::trunc(x)).size() > 15;
    return FormatNumber(x, longWhole ? kScientificPattern : kPlainPattern);
}

QString CalcDataFrm::DataValueText(double x) {
    // Written, read back and shown as the standard text of what was read. The largest values round
    // to a text beyond the 64-bit range ("1.79769313486232E+308"): that text is not read back, the
    // value's own standard text (the same 15 digits) is shown.
    const LeadingNumberRead read = ReadLeadingNumber(ListedValueText(x));
    return QString::fromStdString(NumberText(read.overflow ? x : read.value));
}

CalcDataFrm::CalcDataFrm(CalcVariables& vars, QWidget* parent) : QDialog(parent), vars_(vars) {
    setObjectName("CalcDataFrm");
    setWindowTitle("Data");
    Lab1 = new QLabel("Choose data to delete:", this);
    ItemBox = new QTreeWidget(this);
    ItemBox->setObjectName("ItemBox");
    // Wide enough for the two columns, 4100 twips, plus 64 pixels.
    ItemBox->setMinimumSize(calc_ui::TwipsToPixels(1300 + 2800) + 64, 260);
    AllButton = new QPushButton("Select &All", this);
    AllButton->setObjectName("AllButton");
    ClearButton = new QPushButton("&Clear", this);
    ClearButton->setObjectName("ClearButton");
    DeleteButton = new QPushButton("&Delete", this);
    DeleteButton->setObjectName("DeleteButton");
    ExitButton = new QPushButton("E&xit", this);
    ExitButton->setObjectName("ExitButton");
    for (QPushButton* b : {AllButton, ClearButton, DeleteButton, ExitButton}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AllButton);
    buttons->addWidget(ClearButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch(1);
    buttons->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lab1);
    layout->addWidget(ItemBox, 1);
    layout->addLayout(buttons);

    connect(ItemBox, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemBox_ItemCheck(item); });
    connect(AllButton, &QPushButton::clicked, this, [this] { AllButton_Click(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButton_Click(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    Form_Load();
}

void CalcDataFrm::Open(CalcVariables& vars, QWidget* parent) {
    CalcDataFrm dialog(vars, parent);
    platform::ExecModal(dialog);
}

void CalcDataFrm::Form_Load() {
    InitDataList();
    DeleteButton->setEnabled(false);
    // With no data the list stays empty and Delete stays off.
    if (!vars_.StatData.empty()) FillDataList(vars_.StatData);
}

void CalcDataFrm::InitDataList() {
    calc_ui::InitReportList(*ItemBox, {calc_ui::ReportColumn{"   Data", 1300, Qt::AlignLeft},
                                       calc_ui::ReportColumn{"              Value", 2800, Qt::AlignLeft}});
}

void CalcDataFrm::FillDataList(const std::vector<double>& data) {
    const QSignalBlocker quiet(ItemBox);
    ItemBox->clear();
    for (std::size_t i = 0; i < data.size(); ++i)
        calc_ui::AddReportRow(*ItemBox,
                              {QString("Data-%1").arg(static_cast<qulonglong>(i + 1), 2, 10, QChar('0')),
                               "   " + DataValueText(data[i])},
                              true);
}

int CalcDataFrm::CountChecked() const {
    int n = 0;
    for (int i = 0; i < ItemBox->topLevelItemCount(); ++i)
        if (ItemBox->topLevelItem(i)->checkState(0) == Qt::Checked) ++n;
    return n;
}

// Runs on every item change, tick or not, and sets the button from the full count.
void CalcDataFrm::ItemBox_ItemCheck(QTreeWidgetItem*) { DeleteButton->setEnabled(CountChecked() >= 1); }

void CalcDataFrm::SetAllChecks(Qt::CheckState state) {
    const QSignalBlocker quiet(ItemBox);
    // Signals are blocked, so callers set the Delete button themselves afterwards.
    for (int i = 0; i < ItemBox->topLevelItemCount(); ++i) ItemBox->topLevelItem(i)->setCheckState(0, state);
}

void CalcDataFrm::AllButton_Click() {
    SetAllChecks(Qt::Checked);
    // The button state comes from a fresh count rather than being switched on, so an empty list
    // keeps Delete off.
    DeleteButton->setEnabled(CountChecked() >= 1);
}

void CalcDataFrm::ClearButton_Click() {
    SetAllChecks(Qt::Unchecked);
    DeleteButton->setEnabled(false);
}

void CalcDataFrm::DeleteButton_Click() {
    // Nothing is removed unless the user confirms.
    if (!platform::ConfirmDestructive(this, "Are you sure you want to delete Selected Data?",
                                      platform::MsgIcon::Critical, "Warning"))
        return;
    const int rows = ItemBox->topLevelItemCount();
    const int n = CountChecked();
    // With every row ticked the data is emptied outright and StatDataEmptied is set.
    if (n == rows) {
        DeleteButton->setEnabled(false);
        vars_.StatData.clear();
        vars_.StatDataEmptied = true;  // the data file keeps "all deleted" apart from "never any data"
        ItemBox->clear();
        return;
    }
    std::vector<double> kept;
    // The rows were filled from StatData in the same order, so row i's tick decides StatData[i].
    // Unticked values keep their order, and the bound on both counts keeps the index inside
    // StatData.
    for (int i = 0; i < rows && static_cast<std::size_t>(i) < vars_.StatData.size(); ++i)
        if (ItemBox->topLevelItem(i)->checkState(0) != Qt::Checked) kept.push_back(vars_.StatData[static_cast<std::size_t>(i)]);
    vars_.StatData = std::move(kept);
    FillDataList(vars_.StatData);
    // Nothing is ticked after the refill, so there is nothing left to delete.
    DeleteButton->setEnabled(false);
}

// Nothing is handed back: each deletion was written to vars_.StatData when it was made.
void CalcDataFrm::ExitButton_Click() { accept(); }

}  // namespace orv
