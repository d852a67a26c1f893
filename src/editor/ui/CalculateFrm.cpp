/*
 * Builds the weld capacity dialog, fills its four lists, restores their choices from the settings
 * and, once shown, starts a solver run through platform::SolverRun, which drives the buttons, the
 * log and the elapsed label. Each list's change handler copies its index into a field and, where
 * the index is in range, sets a derived factor. ResultValue multiplies the run's unit capacity by
 * those factors, so a changed choice rescales the shown result without a new run. Electrode and
 * size changes also end a resumable run. Closing saves the four indices and asks the run whether
 * the window may go.
 */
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
#include <string>

#include "core/weld/DrawnLayoutAdapter.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"
#include "platform/SolverRunView.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"

namespace orv {

namespace {

// This is the settings section all four choices are read from and saved to.
const QString kSection = QStringLiteral("KelvaroSetting");

// Item texts carry two leading spaces. Handlers and settings use the list index, never the text.
const char* const kMethods[] = {"  Nominal", "  ASD", "  LRFD"};
const char* const kElectrodes[] = {"  E60XX", "  E70XX", "  E80XX", "  E90XX", "  E100XX", "  E110XX"};
const char* const kSizes[] = {"  1/16\"", "  1/8\"",   "  3/16\"", "  1/4\"",   "  5/16\"", "  3/8\"",
                              "  7/16\"", "  1/2\"",   "  9/16\"", "  5/8\"",   "  11/16\"", "  3/4\"",
                              "  13/16\"", "  7/8\"",  "  15/16\"", "  1\""};
const char* const kStrips[] = {"  1/4\"", "  1/8\"", "  1/16\"", "  1/32\"", "  1/64\""};

// These are indexed like kMethods: a method's index picks both its factor and its label, so the
// three arrays must stay in step.
const double kDesignFactors[] = {1.0, 0.5, 0.75};
const char* const kMethodLabels[] = {"Weld Group Nominal Strength, KIPS", "Weld Group Allowable Strength, KIPS",
                                     "Weld Group Design Strength, KIPS"};

using platform::kStopCaption;

// Only the text colour changes; the rest of the box's palette is kept.
void SetTextColour(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

}  // namespace

CalculateFrm::CalculateFrm(LayoutState& layout, WeldSolverState& solver, QWidget* parent)
    : QDialog(parent), layout_(layout), solver_(solver) {
    // BuildControls must run first, because the SolverRun is handed the widgets it creates.
    BuildControls();
    // During a run only the method list stays open (a change of method takes effect in the result);
    // electrode and size are locked on a resume too, as their change would end the resumable state. A
    // stop opens the strip list again (a resumed run takes the new strip length).
    run_ = std::make_unique<platform::SolverRun>(
        this, solver_,
        platform::SolverRunControls{StartIterationButton, StopIterationButton, ClearDisplayButton,
                                    IterationDisplayBox, ElapsedIndicator,
                                    {WeldStripBox, ElectrodeBox, SizeBox}, {WeldStripBox}, std::string()});
    // Form_Load must come after run_ exists, because the size and electrode handlers it reaches
    // call run_->EndResumable().
    Form_Load();
}

CalculateFrm::~CalculateFrm() = default;

int CalculateFrm::Open(QWidget* parent) {
    // The dialog lives in this stack frame, so it is destroyed as soon as the modal loop returns.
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
        // Without auto-default, a focused button does not become the one Enter presses.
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
    // Each choice takes two grid rows, with the caption above its list and tied to it as buddy.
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
    // Stretch 1 gives the iteration log all the spare height.
    all->addWidget(IterationDisplayBox, 1);
    all->addWidget(ElapsedIndicator);
    resize(460, 520);

    connect(StartIterationButton, &QPushButton::clicked, this, [this] { StartIterationButton_Click(); });
    connect(StopIterationButton, &QPushButton::clicked, this, [this] { StopIterationButton_Click(); });
    connect(ClearDisplayButton, &QPushButton::clicked, this, [this] { ClearDisplayButton_Click(); });
    // Index changes reach the Change handlers through the Click ones. Code that sets an index
    // blocks these signals and calls the handler itself.
    connect(DesignMethod, &QComboBox::currentIndexChanged, this, [this] { DesignMethod_Click(); });
    connect(ElectrodeBox, &QComboBox::currentIndexChanged, this, [this] { ElectrodeBox_Click(); });
    connect(SizeBox, &QComboBox::currentIndexChanged, this, [this] { SizeBox_Click(); });
    connect(WeldStripBox, &QComboBox::currentIndexChanged, this, [this] { WeldStripBox_Click(); });
}

void CalculateFrm::Initialize_WeldBox() {
    // Signals are blocked so that clearing and refilling do not run the change handlers with
    // passing indices.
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
    // The stored index is read as text, falling back to defaultIndex's number when nothing is
    // stored.
    const QString stored =
        platform::GetSetting(platform::kSettingsApplication, kSection, QLatin1String(key), QString::number(defaultIndex));
    // A text that is not a number, or a negative one, would leave the list without a choice and
    // show a zero capacity as if it were valid: take the default instead.
    const std::string text = stored.toStdString();
    // A text that is not a number becomes -1, so the check below replaces it. A number is passed
    // to MinOf together with highest.
    double capped = IsNumberText(text) ? MinOf(static_cast<double>(highest), text) : -1.0;
    // The negated test also catches NaN, since NaN >= 0 is false.
    if (!(capped >= 0.0)) capped = defaultIndex;
    // For example, a stored 2.5 gives index 2 and a stored 3.5 gives index 4.
    const int index = static_cast<int>(std::nearbyint(capped));  // halves to the even neighbour
    {
        // The list is blocked so that the signal path does not run the handler a second time
        // below.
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
    // The defaults are strip 1/32", size 1/4", electrode E90XX and the nominal method. Each
    // highest is its list's last index.
    SelectFromSetting(WeldStripBox, "WeldStrip", 3, 4);
    SelectFromSetting(SizeBox, "WeldSize", 3, 15);
    SelectFromSetting(ElectrodeBox, "WeldClass", 3, 5);
    SelectFromSetting(DesignMethod, "DesignMethod", 0, 2);
    // The solver's stop flag is left raised once the choices are restored.
    solver_.StopFlag = true;
}

void CalculateFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Start once the window has painted, not inside the show itself.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void CalculateFrm::Form_Activate() {
    // The visibility test matters because this queued call may arrive after the window has closed.
    if (RunActive() || !isVisible()) return;  // never a second run on top of an active one
    // A fresh run resets the run state and clears the old result before starting.
    run_->Reset();
    CBox->clear();
    StartIterationButton_Click();
}

void CalculateFrm::StartIterationButton_Click() {
    // Start and Stop hand SolverRun the same iteration body.
    run_->Start([this] { RunCapacityIteration(); });
}

void CalculateFrm::StopIterationButton_Click() {
    run_->StopClicked([this] { RunCapacityIteration(); });
}

void CalculateFrm::ClearDisplayButton_Click() { run_->Clear(); }

void CalculateFrm::RunCapacityIteration() {
    // The strip choice sets strips per inch: index 0 (1/4") gives 4 << 0 = 4, and index 4 (1/64")
    // gives 64. An index outside 0..4, as with no choice, keeps the solver's previous value.
    if (weldStripIndex_ >= 0 && weldStripIndex_ <= 4) solver_.StripsPerInch = 4 << weldStripIndex_;
    // The box is cleared first, so a run that fails or finds nothing leaves it empty.
    CBox->clear();
    const platform::SolverRunEnd end = run_->Solve(0, [this](const SolverHooks& hooks, SolveResult& result) {
        // Both strength and size are passed as 1.0, so the choices can scale the result afterwards
        // without another run.
        result = AnalyzeDrawnGroup(layout_, 1.0, 1.0, solver_, hooks);
        return result.P;
    });
    // A run ended by the window closing changes neither the capacity nor the box.
    if (end.Closing) return;

    unitCapacity_ = end.Value;
    // Stopped and unconverged runs still show their value, in red after "** ". Failed runs and
    // runs with nothing to analyse zero the capacity and leave the box blank.
    switch (end.Result.Outcome) {
        case SolveOutcome::Converged:
        case SolveOutcome::Concentric:
            ShowResult(false);
            break;
        case SolveOutcome::Stopped:
        case SolveOutcome::NotConverged:
            ShowResult(true);
            break;
        case SolveOutcome::NothingToAnalyse:
        case SolveOutcome::Failed:
            unitCapacity_ = 0.0;
            break;
    }
}

double CalculateFrm::ResultValue() const {
    // For example, a unit capacity of 10 with E70XX (70), 5/16" (0.3125) and LRFD (0.75) gives 10
    // × 70 × 0.3125 × 0.75 = 164.0625.
    return unitCapacity_ * electrodeStrength_ * weldSizeInches_ * designFactor_;
}

QString CalculateFrm::ResultText() const {
    return QString::fromStdString(FormatNumber(ResultValue(), "0.00000  "));
}

void CalculateFrm::ShowResult(bool marked) {
    resultMarked_ = marked;
    // The marking is kept in resultMarked_ so that RescaleResult redraws with the same colour and
    // prefix.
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

// The strip index is only recorded here; RunCapacityIteration turns it into strips per inch at the
// next run.
void CalculateFrm::WeldStripBox_Change() { weldStripIndex_ = WeldStripBox->currentIndex(); }

void CalculateFrm::DesignMethod_Change() {
    const int i = DesignMethod->currentIndex();
    designMethodIndex_ = i;
    // Index -1 (no choice) is still recorded for saving, but it keeps the previous factor and
    // label.
    if (i >= 0 && i <= 2) {
        designFactor_ = kDesignFactors[i];
        MethodLabel->setText(QLatin1String(kMethodLabels[i]));
    }
    RescaleResult();
}

void CalculateFrm::ElectrodeBox_Change() {
    const int i = ElectrodeBox->currentIndex();
    weldClassIndex_ = i;
    // Index 0 gives 60 and index 5 gives 110, matching the number in the electrode's name.
    if (i >= 0 && i <= 5) electrodeStrength_ = 60.0 + 10.0 * i;
    RescaleResult();
    run_->EndResumable();  // nothing while a run is active: Stop and Start belong to it
}

void CalculateFrm::SizeBox_Change() {
    const int i = SizeBox->currentIndex();
    weldSizeIndex_ = i;
    // Sizes step by 1/16 inch: index 0 gives 0.0625 and index 15 gives 1.0.
    if (i >= 0 && i <= 15) weldSizeInches_ = (i + 1) / 16.0;
    RescaleResult();
    run_->EndResumable();
}

void CalculateFrm::SaveSettings() {
    const QString& app = platform::kSettingsApplication;
    // A -1 from an unchosen list is saved as it is, and SelectFromSetting replaces it with the
    // default on the next load.
    platform::SaveSetting(app, kSection, QStringLiteral("WeldStrip"), QString::number(weldStripIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("WeldSize"), QString::number(weldSizeIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("WeldClass"), QString::number(weldClassIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("DesignMethod"), QString::number(designMethodIndex_));
}

bool CalculateFrm::Form_QueryUnload() {
    SaveSettings();  // also when the close is then cancelled
    return run_->QueryClose();
}

void CalculateFrm::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        // Form_QueryUnload returns true to cancel, so the event is ignored and the dialog stays
        // open.
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog. While inClose_ is set, reject goes
    // straight to QDialog::reject instead of back into close().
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
