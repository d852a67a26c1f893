/*
 * Lets the user pick one of the calculator's 100 memory registers for the purpose set in
 * MemDialogMode, previews what the picked register would hold, and deletes checked registers
 * itself. One kPurposes row per purpose sets the caption, prompt, OK text and whether the
 * description can be typed. Choose clears MemChoice to -1 and MemChoiceDesc before the dialog
 * runs, so a dialog closed without a choice returns -1. OK writes the choice and accepts; Exit and
 * Esc clear it. Clicks keep CurIndex and PrevIndex, 1-based, which the preview uses to put the
 * earlier row's stored value back.
 */
#include "calculator/ui/CalcMemoryFrm.h"

#include "calculator/ui/CalcDataFrm.h"
#include "calculator/ui/ReportList.h"
#include "core/shared/CodePage.h"
#include "core/shared/NumberText.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace orv {

namespace {

// Texts and settings for one purpose; kPurposes is indexed by the Purpose value, so its rows must
// stay in the order kIn to kDelete.
struct PurposeTexts {
    const char* caption;
    const char* prompt;
    const char* ok;
    bool descEditable;
    const char* frame;
};

// Descriptions are stored only by IN, so the box is read-only wherever typing into it would be lost.
constexpr PurposeTexts kPurposes[] = {
    {"Memory IN", "Choose memory address to SAVE to.", "Save", true, "Specify Description"},
    {"Memory RECALL", "Choose memory address to RECALL value.", "Recall", false, "Description"},
    {"Memory SWAP", "Choose memory address to SWAP value.", "Swap", false, "Description"},
    {"Memory ADD", "Choose memory address to ADD value to.", "Apply", false, "Description"},
    {"Memory MINUS", "Choose memory address to SUBTRACT value from.", "Apply", false, "Description"},
    {"Memory DELETE", "Choose memory address to DELETE value.", "Delete", false, "Description"},
};

// Three digits, zero-padded: 7 gives "Reg-007", 100 gives "Reg-100".
QString RegisterName(int number) { return QString("Reg-%1").arg(number, 3, 10, QChar('0')); }

const QString kNoDescription = QStringLiteral("No specified description");

// Pattern given to FormatNumber for a previewed value: "0.0" followed by a hundred '#'. Stored
// values are listed through ListedValueText instead.
const std::string kPreviewPattern = "0.0" + std::string(100, '#');

// The register file keeps descriptions in Windows-1252, and writes any other character as "?". The box
// takes only what the file can hold, typed, pasted or dropped alike (a change that brings another
// character is refused whole), so a description reads back in the next run as it was typed. A letter
// typed as a base and a combining mark is taken in its composed form, which the code page may hold.
class CodePageValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text is checked after composing it, so one character outside the code page refuses
    // the edit. The cursor moves to the composed length of the text before it: "e" plus a
    // combining acute with the cursor at 2 becomes "é" with the cursor at 1.
    State validate(QString& input, int& pos) const override {
        const QString composed = input.normalized(QString::NormalizationForm_C);
        const std::string text = composed.toStdString();
        if (!HoldsInCp1252(text)) return Invalid;
        if (composed != input) {
            const qsizetype before = input.left(pos).normalized(QString::NormalizationForm_C).size();
            pos = static_cast<int>(std::min(before, composed.size()));
            input = composed;
        }
        return Acceptable;
    }
};

}  // namespace

CalcMemoryFrm::CalcMemoryFrm(CalcVariables& vars, QWidget* parent) : QDialog(parent), vars_(vars) {
    setObjectName("CalcMemoryFrm");
    Lab1 = new QLabel(this);
    ItemBox = new QTreeWidget(this);
    ItemBox->setObjectName("ItemBox");
    // Wide enough for the two columns Init_ItemBox sets up (1200 and 2900 twips) plus 64 pixels of
    // margin.
    ItemBox->setMinimumSize(calc_ui::TwipsToPixels(1200 + 2900) + 64, 280);
    DecFrame = new QGroupBox(this);
    DescBox = new QLineEdit(DecFrame);
    DescBox->setObjectName("DescBox");
    DescBox->setValidator(new CodePageValidator(DescBox));
    auto* decLayout = new QVBoxLayout(DecFrame);
    decLayout->addWidget(DescBox);
    OKButton = new QPushButton(this);
    OKButton->setObjectName("OKButton");
    ExitButton = new QPushButton("E&xit", this);
    ExitButton->setObjectName("ExitButton");
    DeleteFrame = new QGroupBox(this);
    CLRButton = new QPushButton("&Clear", DeleteFrame);
    CLRButton->setObjectName("CLRButton");
    SelectAllButton = new QPushButton("Select &All", DeleteFrame);
    SelectAllButton->setObjectName("SelectAllButton");
    auto* delLayout = new QHBoxLayout(DeleteFrame);
    delLayout->addWidget(CLRButton);
    delLayout->addWidget(SelectAllButton);
    // In a QDialog a focused autoDefault button becomes the default; turning it off keeps Enter
    // from pressing OK or Exit just because it has the focus.
    for (QPushButton* b : {OKButton, ExitButton, CLRButton, SelectAllButton}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteFrame);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lab1);
    layout->addWidget(ItemBox, 1);
    layout->addWidget(DecFrame);
    layout->addLayout(buttons);

    connect(ItemBox, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { ItemBox_ItemClick(item); });
    // The arrow keys and Space choose a row as a click does. The row the list makes current when it
    // first gets the focus is not selected, so opening the dialog chooses nothing.
    connect(ItemBox, &QTreeWidget::itemSelectionChanged, this, [this] {
        QTreeWidgetItem* item = ItemBox->currentItem();
        if (item && item->isSelected()) ItemBox_ItemClick(item);
    });
    // Fires when a row's check state changes. FillRegisterList and SetAllChecks block the list's
    // signals, so only the user's own checks reach ItemBox_ItemCheck.
    connect(ItemBox, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemBox_ItemCheck(item); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButton_Click(); });
    connect(CLRButton, &QPushButton::clicked, this, [this] { CLRButton_Click(); });
    connect(SelectAllButton, &QPushButton::clicked, this, [this] { SelectAllButton_Click(); });
    // Runs last because it fills every control created above.
    Form_Load();
}

int CalcMemoryFrm::Choose(CalcVariables& vars, QWidget* parent) {
    // A dialog that is never answered (closed without a choice) chooses nothing.
    vars.MemChoice = -1;
    vars.MemChoiceDesc.clear();
    CalcMemoryFrm dialog(vars, parent);
    platform::ExecModal(dialog);
    return vars.MemChoice;
}

// Any mode outside 0 to 5 falls back to RECALL: 9 gives kRecall, so kPurposes is never indexed out
// of range.
int CalcMemoryFrm::Mode() const {
    return vars_.MemDialogMode >= kIn && vars_.MemDialogMode <= kDelete ? vars_.MemDialogMode : kRecall;
}

void CalcMemoryFrm::Form_Load() {
    const PurposeTexts& p = kPurposes[Mode()];
    setWindowTitle(p.caption);
    Lab1->setText(p.prompt);
    OKButton->setText(p.ok);
    // OK stays disabled until a row is chosen (or, when deleting, checked).
    OKButton->setEnabled(false);
    DescBox->setReadOnly(!p.descEditable);
    DecFrame->setTitle(p.frame);
    // Only deleting shows Clear and Select All and allows several rows to be selected at once.
    const bool deleting = Mode() == kDelete;
    DeleteFrame->setVisible(deleting);
    ItemBox->setSelectionMode(deleting ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    Init_ItemBox();
    FillRegisterList(vars_.MemoryRegisters);
}

void CalcMemoryFrm::Init_ItemBox() {
    calc_ui::InitReportList(*ItemBox, {calc_ui::ReportColumn{"   Address", 1200, Qt::AlignLeft},
                                       calc_ui::ReportColumn{"              Value", 2900, Qt::AlignLeft}});
}

// Signals are blocked so building the rows does not count as the user clicking or checking them.
// Row i shows register i+1.
void CalcMemoryFrm::FillRegisterList(const std::array<MemRegister, 100>& registers) {
    const QSignalBlocker quiet(ItemBox);
    ItemBox->clear();
    for (std::size_t i = 0; i < registers.size(); ++i)
        calc_ui::AddReportRow(*ItemBox,
                              {RegisterName(static_cast<int>(i) + 1),
                               "   " + QString::fromStdString(ListedValueText(registers[i].Value))},
                              Mode() == kDelete);
}

// Changes only the list, never the registers. Clicking row 3 and then row 5 puts row 3's stored
// value back and shows the would-be value in row 5; clicking the same row again just rewrites it.
void CalcMemoryFrm::PreviewRegisterValue(const std::array<MemRegister, 100>& registers, double newValue) {
    const QSignalBlocker quiet(ItemBox);
    if (PrevIndex >= 1 && PrevIndex != CurIndex && PrevIndex <= ItemBox->topLevelItemCount())
        ItemBox->topLevelItem(PrevIndex - 1)
            ->setText(1, "   " + QString::fromStdString(ListedValueText(registers[static_cast<std::size_t>(PrevIndex - 1)].Value)));
    if (CurIndex >= 1 && CurIndex <= ItemBox->topLevelItemCount())
        ItemBox->topLevelItem(CurIndex - 1)->setText(1, "   " + QString::fromStdString(FormatNumber(newValue, kPreviewPattern)));
}

void CalcMemoryFrm::ItemBox_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    // indexOfTopLevelItem gives -1 for an item that is not a top-level row, which makes row 0 and
    // returns.
    const int row = ItemBox->indexOfTopLevelItem(item) + 1;
    if (row < 1) return;
    OKButton->setEnabled(true);
    PrevIndex = CurIndex;
    CurIndex = row;
    const auto i = static_cast<std::size_t>(CurIndex - 1);
    const auto& regs = vars_.MemoryRegisters;
    // IN and SWAP preview X in the register; ADD previews the sum (stored 2.5, X 1 shows 3.5);
    // MINUS previews the difference. RECALL shows no preview.
    switch (Mode()) {
        case kIn:
        case kSwap: PreviewRegisterValue(regs, vars_.X); break;
        case kAdd: PreviewRegisterValue(regs, regs[i].Value + vars_.X); break;
        case kMinus: PreviewRegisterValue(regs, regs[i].Value - vars_.X); break;
        // When deleting, the clicked row alone does not enable OK: at least one row must be
        // checked.
        case kDelete: OKButton->setEnabled(CountCheckedItems() >= 1); break;
        default: break;
    }
    // A register without a description shows the words as the box's placeholder, never as its text:
    // what the user types replaces them, and an untouched box stores no description.
    DescBox->setText(QString::fromStdString(regs[i].Description).trimmed());
    DescBox->setPlaceholderText(kNoDescription);
}

int CalcMemoryFrm::CountCheckedItems() const {
    int n = 0;
    for (int i = 0; i < ItemBox->topLevelItemCount(); ++i)
        if (ItemBox->topLevelItem(i)->checkState(0) == Qt::Checked) ++n;
    return n;
}

void CalcMemoryFrm::ItemBox_ItemCheck(QTreeWidgetItem*) {
    if (Mode() == kDelete) OKButton->setEnabled(CountCheckedItems() >= 1);
}

void CalcMemoryFrm::SetAllChecks(Qt::CheckState state) {
    const QSignalBlocker quiet(ItemBox);
    for (int i = 0; i < ItemBox->topLevelItemCount(); ++i) ItemBox->topLevelItem(i)->setCheckState(0, state);
}

void CalcMemoryFrm::ClearDescription() {
    DescBox->clear();
    DescBox->setPlaceholderText({});
}

// Signals are blocked while unchecking, so OK is disabled here directly rather than by
// ItemBox_ItemCheck.
void CalcMemoryFrm::CLRButton_Click() {
    SetAllChecks(Qt::Unchecked);
    ClearDescription();
    OKButton->setEnabled(false);
}

void CalcMemoryFrm::SelectAllButton_Click() {
    SetAllChecks(Qt::Checked);
    ClearDescription();
    OKButton->setEnabled(true);
}

void CalcMemoryFrm::OKButton_Click() {
    vars_.MemChoiceDesc.clear();
    const int i = CurIndex - 1;
    const int mode = Mode();
    // RECALL needs a chosen row and asks nothing; MemChoiceDesc stays empty.
    if (mode == kRecall) {
        if (i < 0) return;
        vars_.MemChoice = i;
        closedByProgram_ = true;
        accept();
        return;
    }
    // Deletion happens here after confirmation: each checked register becomes an empty
    // MemRegister, the list is rebuilt, and the dialog stays open with nothing chosen.
    if (mode == kDelete) {
        if (!platform::ConfirmDestructive(this, "Are you sure you want to delete Selected Data?",
                                          platform::MsgIcon::Critical, "Warning"))
            return;
        OKButton->setEnabled(false);
        for (int r = 0; r < ItemBox->topLevelItemCount(); ++r)
            if (ItemBox->topLevelItem(r)->checkState(0) == Qt::Checked)
                vars_.MemoryRegisters[static_cast<std::size_t>(r)] = MemRegister{};
        FillRegisterList(vars_.MemoryRegisters);
        return;
    }
    if (i < 0) return;
    const MemRegister& reg = vars_.MemoryRegisters[static_cast<std::size_t>(i)];
    // A register holding 0 is taken without asking; any other value needs the overwrite to be
    // confirmed. The chosen register's description becomes the box's trimmed text.
    if (reg.Value == 0.0 ||
        platform::ConfirmDestructive(this, "Do you wish to OVERWRITE " + RegisterName(i + 1) + " ?",
                                     platform::MsgIcon::Critical, "Warning")) {
        vars_.MemChoiceDesc = DescBox->text().trimmed().toStdString();
        vars_.MemChoice = i;
        closedByProgram_ = true;
        accept();
        return;
    }
    // Refusing the overwrite leaves the dialog open with no choice.
    vars_.MemChoice = -1;
}

void CalcMemoryFrm::ExitButton_Click() {
    vars_.MemChoiceDesc.clear();
    vars_.MemChoice = -1;
    closedByProgram_ = true;
    QDialog::reject();
}

// Esc and the close box: no choice.
void CalcMemoryFrm::reject() {
    // OK and Exit set the choice themselves; only a close the user starts (Esc, the close box)
    // clears it here.
    if (!closedByProgram_) {
        vars_.MemChoiceDesc.clear();
        vars_.MemChoice = -1;
    }
    QDialog::reject();
}

}  // namespace orv
