#include "editor/ui/CalculateFrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <string>

#include "core/weld/DrawnLayoutAdapter.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"
#include "platform/MessageBoxes.h"
#include "platform/SolverRunView.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"

namespace orv {

namespace {

const QString kSection = QStringLiteral("KelvaroSetting");

const char* const kMethods[] = {"  Nominal", "  ASD", "  LRFD"};
const char* const kElectrodes[] = {"  E60XX", "  E70XX", "  E80XX", "  E90XX", "  E100XX", "  E110XX"};
const char* const kSizes[] = {"  1/16\"", "  1/8\"",   "  3/16\"", "  1/4\"",   "  5/16\"", "  3/8\"",
                              "  7/16\"", "  1/2\"",   "  9/16\"", "  5/8\"",   "  11/16\"", "  3/4\"",
                              "  13/16\"", "  7/8\"",  "  15/16\"", "  1\""};
const char* const kStrips[] = {"  1/4\"", "  1/8\"", "  1/16\"", "  1/32\"", "  1/64\""};

const double kDesignFactors[] = {1.0, 0.5, 0.75};
const char* const kMethodLabels[] = {"Weld Group Nominal Strength, KIPS", "Weld Group Allowable Strength, KIPS",
                                     "Weld Group Design Strength, KIPS"};

using platform::kAbortedText;
using platform::kFailedText;
using platform::kLocatedText;
using platform::kNotConvergedText;
using platform::kResumeCaption;
using platform::kStopCaption;

void SetTextColour(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

}  // namespace

CalculateFrm::CalculateFrm(LayoutState& layout, WeldSolverState& solver, QWidget* parent)
    : QDialog(parent), layout_(layout), solver_(solver) {
    BuildControls();
    logView_ = std::make_unique<platform::LogView>(IterationDisplayBox, ElapsedIndicator);
    log_ = std::make_unique<IterationLog>(clock_, *logView_);
    Form_Load();
}

CalculateFrm::~CalculateFrm() = default;

int CalculateFrm::Open(QWidget* parent) {
    CalculateFrm frm(PublicLayout(), WeldSolverGlobals(), parent);
    return platform::ExecModal(frm);
}

void CalculateFrm::BuildControls() {
    setWindowTitle(QStringLiteral("Weld Group Capacity"));
    setObjectName(QStringLiteral("CalculateFrm"));

    auto makeList = [this](const char* name) {
        auto* list = new QComboBox(this);
        list->setObjectName(QLatin1String(name));
        return list;
    };
    DesignMethod = makeList("DesignMethod");
    ElectrodeBox = makeList("ElectrodeBox");
    SizeBox = makeList("SizeBox");
    WeldStripBox = makeList("WeldStripBox");

    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    StartIterationButton = makeButton("StartIterationButton", "ReStart Iteration");
    StopIterationButton = makeButton("StopIterationButton", kStopCaption);
    ClearDisplayButton = makeButton("ClearDisplayButton", "Clear Display");

    MethodLabel = new QLabel(QStringLiteral("Weld Group Nominal Capacity, KIPS"), this);
    MethodLabel->setObjectName(QStringLiteral("MethodLabel"));
    CBox = new QLineEdit(this);
    CBox->setObjectName(QStringLiteral("CBox"));
    CBox->setReadOnly(true);
    CBox->setAlignment(Qt::AlignRight);
    IterationDisplayBox = platform::MakeIterationDisplay(this);
    ElapsedIndicator = new QLabel(this);
    ElapsedIndicator->setObjectName(QStringLiteral("ElapsedIndicator"));

    auto* choices = new QGridLayout;
    auto addChoice = [&](int row, const char* caption, QComboBox* list) {
        auto* label = new QLabel(QLatin1String(caption), this);
        label->setBuddy(list);
        choices->addWidget(label, row * 2, 0);
        choices->addWidget(list, row * 2 + 1, 0);
    };
    addChoice(0, "AISC Design Method", DesignMethod);
    addChoice(1, "Weld Electrode Type", ElectrodeBox);
    addChoice(2, "Weld Size", SizeBox);
    addChoice(3, "Weld Segment Iteration Length", WeldStripBox);

    auto* result = new QVBoxLayout;
    result->addWidget(MethodLabel);
    result->addWidget(CBox);
    result->addSpacing(8);
    result->addWidget(StartIterationButton);
    result->addWidget(StopIterationButton);
    result->addWidget(ClearDisplayButton);
    result->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(choices);
    top->addSpacing(12);
    top->addLayout(result);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(IterationDisplayBox, 1);
    all->addWidget(ElapsedIndicator);
    resize(460, 520);

    connect(StartIterationButton, &QPushButton::clicked, this, [this] { StartIterationButton_Click(); });
    connect(StopIterationButton, &QPushButton::clicked, this, [this] { StopIterationButton_Click(); });
    connect(ClearDisplayButton, &QPushButton::clicked, this, [this] { ClearDisplayButton_Click(); });
    connect(DesignMethod, &QComboBox::currentIndexChanged, this, [this] { DesignMethod_Click(); });
    connect(ElectrodeBox, &QComboBox::currentIndexChanged, this, [this] { ElectrodeBox_Click(); });
    connect(SizeBox, &QComboBox::currentIndexChanged, this, [this] { SizeBox_Click(); });
    connect(WeldStripBox, &QComboBox::currentIndexChanged, this, [this] { WeldStripBox_Click(); });
}

void CalculateFrm::Initialize_WeldBox() {
    const QSignalBlocker b1(WeldStripBox), b2(ElectrodeBox), b3(SizeBox), b4(DesignMethod);
    // Every list is emptied first, so a second call cannot double the items.
    WeldStripBox->clear();
    ElectrodeBox->clear();
    SizeBox->clear();
    DesignMethod->clear();
    for (const char* item : kStrips) WeldStripBox->addItem(QString::fromUtf8(item));
    for (const char* item : kElectrodes) ElectrodeBox->addItem(QString::fromUtf8(item));
    for (const char* item : kSizes) SizeBox->addItem(QString::fromUtf8(item));
    for (const char* item : kMethods) DesignMethod->addItem(QString::fromUtf8(item));
    // Qt selects the first item of a filled list; nothing is chosen until the settings are read.
    WeldStripBox->setCurrentIndex(-1);
    ElectrodeBox->setCurrentIndex(-1);
    SizeBox->setCurrentIndex(-1);
    DesignMethod->setCurrentIndex(-1);
}

void CalculateFrm::SelectFromSetting(QComboBox* list, const char* key, int defaultIndex, int highest) {
    const QString stored =
        platform::GetSetting(platform::kSettingsApplication, kSection, QLatin1String(key), QString::number(defaultIndex));
    // A text that is not a number, or a negative one, would leave the list without a choice and
    // show a zero capacity as if it were valid: take the default instead.
    const std::string text = stored.toStdString();
    double capped = IsNumberText(text) ? MinOf(static_cast<double>(highest), text) : -1.0;
    if (!(capped >= 0.0)) capped = defaultIndex;
    const int index = static_cast<int>(std::nearbyint(capped));  // halves to the even neighbour
    {
        const QSignalBlocker block(list);
        list->setCurrentIndex(index);
    }
    // Choosing from the program runs the list's change handler, as a user's choice does.
    if (list == WeldStripBox) WeldStripBox_Change();
    else if (list == SizeBox) SizeBox_Change();
    else if (list == ElectrodeBox) ElectrodeBox_Change();
    else if (list == DesignMethod) DesignMethod_Change();
}

void CalculateFrm::Form_Load() {
    Initialize_WeldBox();
    SelectFromSetting(WeldStripBox, "WeldStrip", 3, 4);
    SelectFromSetting(SizeBox, "WeldSize", 3, 15);
    SelectFromSetting(ElectrodeBox, "WeldClass", 3, 5);
    SelectFromSetting(DesignMethod, "DesignMethod", 0, 2);
    solver_.StopFlag = true;
}

void CalculateFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Start once the window has painted, not inside the show itself.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void CalculateFrm::Form_Activate() {
    if (runActive_ || !isVisible()) return;  // never a second run on top of an active one
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StopIterationButton->setEnabled(false);
    StartIterationButton->setEnabled(true);
    logView_->SetText(std::string());
    CBox->clear();
    StartIterationButton_Click();
}

void CalculateFrm::SetListsLocked(bool strip, bool electrodeAndSize) {
    WeldStripBox->setEnabled(!strip);
    ElectrodeBox->setEnabled(!electrodeAndSize);
    SizeBox->setEnabled(!electrodeAndSize);
}

void CalculateFrm::StartIterationButton_Click() {
    if (runActive_) return;
    solver_.ResumeFlag = false;
    ClearDisplayButton->setEnabled(false);
    SetListsLocked(true, true);
    StopIterationButton->setEnabled(true);
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StartIterationButton->setEnabled(false);
    RunCapacityIteration();
    EndOfRunHandler();
}

void CalculateFrm::StopIterationButton_Click() {
    if (StopIterationButton->text() == QLatin1String(kStopCaption)) {
        if (!runActive_) return;
        StopIterationButton->setText(QLatin1String(kResumeCaption));
        solver_.ResumeFlag = false;
        solver_.StopFlag = true;
        stopRequested_ = true;
        ClearDisplayButton->setEnabled(true);
        WeldStripBox->setEnabled(true);
        // Resume is offered only once the stopping run has returned: a resume now would start a
        // second run inside the first.
        StopIterationButton->setEnabled(false);
        return;
    }
    if (runActive_) return;
    StopIterationButton->setText(QLatin1String(kStopCaption));
    solver_.ResumeFlag = true;
    ClearDisplayButton->setEnabled(false);
    // Electrode and size are locked too: their change would end the resumable state mid-run.
    SetListsLocked(true, true);
    StopIterationButton->setEnabled(true);
    StartIterationButton->setEnabled(false);
    RunCapacityIteration();
    EndOfRunHandler();
}

void CalculateFrm::ClearDisplayButton_Click() {
    solver_.ResumeFlag = false;
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StopIterationButton->setEnabled(false);
    logView_->SetText(std::string());
    if (runActive_) clearedWhileStopping_ = true;
}

void CalculateFrm::RunCapacityIteration() {
    if (weldStripIndex_ >= 0 && weldStripIndex_ <= 4) solver_.StripsPerInch = 4 << weldStripIndex_;
    solver_.StopFlag = false;
    solver_.DisplayTarget = 0;
    runActive_ = true;
    stopRequested_ = false;
    clearedWhileStopping_ = false;
    logView_->SetText(std::string());
    CBox->clear();
    ElapsedIndicator->clear();

    SolveResult result;
    yield_.Restart();
    try {
        result = AnalyzeDrawnGroup(layout_, 1.0, 1.0, solver_, SolverHooks{log_.get(), yield_.AsCallback()});
    } catch (const std::exception&) {
        result = SolveResult{};
        result.Outcome = SolveOutcome::Failed;
    }
    if (!std::isfinite(result.P)) {
        result.P = 0.0;
        result.Outcome = SolveOutcome::Failed;
    }
    lastOutcome_ = result.Outcome;
    solver_.StopFlag = true;
    runActive_ = false;

    if (closePending_) return;  // the window closes now; the run's texts are not shown

    unitCapacity_ = result.P;
    auto appendToLog = [this](const char* text) {
        logView_->MoveCaretToEnd();
        logView_->InsertAtCaret(text);
    };
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StopIterationButton->setEnabled(false);
    switch (result.Outcome) {
        case SolveOutcome::Converged:
        case SolveOutcome::Concentric:
            appendToLog(kLocatedText);
            ShowResult(false);
            break;
        case SolveOutcome::Stopped:
            appendToLog(kAbortedText);
            ShowResult(true);
            // A Clear Display during the stop has already ended the chance to resume.
            if (!clearedWhileStopping_) {
                StopIterationButton->setText(QLatin1String(kResumeCaption));
                StopIterationButton->setEnabled(true);
            }
            break;
        case SolveOutcome::NotConverged:
            appendToLog(kNotConvergedText);
            ShowResult(true);
            break;
        case SolveOutcome::NothingToAnalyse:
            unitCapacity_ = 0.0;
            platform::ShowRefusal(this, result);
            break;
        case SolveOutcome::Failed:
            unitCapacity_ = 0.0;
            appendToLog(kFailedText);
            platform::ShowRefusal(this, result);
            break;
    }
}

void CalculateFrm::EndOfRunHandler() {
    ClearDisplayButton->setEnabled(true);
    SetListsLocked(false, false);
    StartIterationButton->setEnabled(true);
    if (closePending_) {
        closePending_ = false;
        close();
    }
}

double CalculateFrm::ResultValue() const {
    return unitCapacity_ * electrodeStrength_ * weldSizeInches_ * designFactor_;
}

QString CalculateFrm::ResultText() const {
    return QString::fromStdString(FormatNumber(ResultValue(), "0.00000  "));
}

void CalculateFrm::ShowResult(bool marked) {
    resultMarked_ = marked;
    SetTextColour(CBox, marked ? QColor(255, 0, 0) : QColor(0, 0, 0));
    CBox->setText((marked ? QStringLiteral("** ") : QString()) + ResultText());
}

void CalculateFrm::RescaleResult() {
    // A value that is not a located result stays marked when it is rescaled.
    if (!CBox->text().trimmed().isEmpty()) ShowResult(resultMarked_);
}

void CalculateFrm::DesignMethod_Click() { DesignMethod_Change(); }
void CalculateFrm::ElectrodeBox_Click() { ElectrodeBox_Change(); }
void CalculateFrm::SizeBox_Click() { SizeBox_Change(); }
void CalculateFrm::WeldStripBox_Click() { WeldStripBox_Change(); }

void CalculateFrm::WeldStripBox_Change() { weldStripIndex_ = WeldStripBox->currentIndex(); }

void CalculateFrm::DesignMethod_Change() {
    const int i = DesignMethod->currentIndex();
    designMethodIndex_ = i;
    if (i >= 0 && i <= 2) {
        designFactor_ = kDesignFactors[i];
        MethodLabel->setText(QLatin1String(kMethodLabels[i]));
    }
    RescaleResult();
}

void CalculateFrm::ElectrodeBox_Change() {
    const int i = ElectrodeBox->currentIndex();
    weldClassIndex_ = i;
    if (i >= 0 && i <= 5) electrodeStrength_ = 60.0 + 10.0 * i;
    RescaleResult();
    if (runActive_) return;  // Stop and Start belong to the active run
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StopIterationButton->setEnabled(false);
    StartIterationButton->setEnabled(true);
}

void CalculateFrm::SizeBox_Change() {
    const int i = SizeBox->currentIndex();
    weldSizeIndex_ = i;
    if (i >= 0 && i <= 15) weldSizeInches_ = (i + 1) / 16.0;
    RescaleResult();
    if (runActive_) return;
    StopIterationButton->setText(QLatin1String(kStopCaption));
    StopIterationButton->setEnabled(false);
    StartIterationButton->setEnabled(true);
}

void CalculateFrm::SaveSettings() {
    const QString& app = platform::kSettingsApplication;
    platform::SaveSetting(app, kSection, QStringLiteral("WeldStrip"), QString::number(weldStripIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("WeldSize"), QString::number(weldSizeIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("WeldClass"), QString::number(weldClassIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("DesignMethod"), QString::number(designMethodIndex_));
}

bool CalculateFrm::Form_QueryUnload() {
    SaveSettings();  // also when the close is then cancelled
    if (!runActive_) return false;
    if (closePending_) return true;
    if (!stopRequested_) {
        const platform::MsgAnswer a = platform::ShowMessage(
            this, QStringLiteral("Iteration is Active. Do you wish to Terminate the process? "),
            platform::MsgButtons::YesNo, platform::MsgIcon::Critical, platform::ProgramTitle());
        if (a != platform::MsgAnswer::Yes) return true;
        // The run may have ended while the question was open.
        if (!runActive_) return false;
    }
    // The run ends at its next step; the window closes once it has returned.
    solver_.StopFlag = true;
    closePending_ = true;
    return true;
}

void CalculateFrm::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    inClose_ = true;
    QDialog::closeEvent(event);
    inClose_ = false;
}

void CalculateFrm::reject() {
    // Escape closes through the same question as the close box.
    if (inClose_) QDialog::reject();
    else close();
}

}  // namespace orv
