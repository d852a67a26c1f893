#include "coefficients/ui/CcalculatorFrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "coefficients/ui/FlexProcedures.h"
#include "coefficients/ui/WeldPictures.h"
#include "core/shared/KeyFilters.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"
#include "core/weld/StandardShapes.h"
#include "platform/MessageBoxes.h"
#include "platform/FilteredBox.h"
#include "platform/SolverRunView.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"

namespace orv {

WeldParamSets& WeldParam() {
    static WeldParamSets params;
    return params;
}

namespace {

const QString kSection = QStringLiteral("KelvaroSetting");
const QString kTitle = QStringLiteral("Weld Group Coefficient Calculator");

const char* const kStrips[] = {"  1/4\"", "  1/8\"", "  1/16\"", "  1/32\"", "  1/64\""};

const char* const kLabels[] = {"   Base Length, L",          "   Length, kL",
                               "   Eccentricity, aL",        "   Load Rotation Angle,  Ø",
                               "   Centroid Distance, xL",   "   Centroid Distance, yL"};

const char* const kValuePattern = "0.000     ";
const QString kMidpoint = QStringLiteral("             Midpoint");
const char* const kResultPattern = "0.00000  ";

using platform::kStopCaption;

constexpr int kInputRows = 4;
// The invalid-input message of each input row (L, kL, aL, angle).
const char* const kInvalidInput[kInputRows] = {"Invalid Length Input !  ", "Invalid Length Input !  ",
                                               "Invalid Eccentricity Input !  ",
                                               "Invalid Load Rotation Angle Input !  "};
constexpr int kIconSize = 56;  // L, kL, aL, angle: the editable cells of column 1

// The procedure of each configuration (configuration 1 is the two vertical lines at kL = 0).
ShapeProcedure ProcedureOf(int n) {
    switch (n) {
        case 1:
        case 2: return &ShapeTwoVertical;
        case 3: return &ShapeTwoHorizontal;
        case 4: return &ShapeBoxKLWide;
        case 5: return &ShapeBoxLWide;
        case 6: return &ShapeChannelWebLeft;
        case 7: return &ShapeChannelWebRight;
        case 8: return &ShapeAngleLegLeft;
        case 9: return &ShapeAngleLegRight;
        default: return nullptr;
    }
}

// The number a cell text stands for; nothing when it lies beyond the 64-bit range.
std::optional<double> ValueOf(const QString& text) {
    try {
        const double v = LeadingNumber(text.toStdString());
        if (std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A list index from the settings: capped from above; a text that is not a number, or one below
// the list's range, gives the default (never a list without a choice).
int IndexFromSetting(const char* key, int defaultIndex, int lowest, int highest) {
    const std::string text = platform::GetSetting(platform::kSettingsApplication, kSection, QLatin1String(key),
                                                  QString::number(defaultIndex))
                                 .toStdString();
    double capped = defaultIndex;
    try {
        if (IsNumberText(text)) capped = MinOf(static_cast<double>(highest), text);
    } catch (const std::exception&) {
        capped = defaultIndex;
    }
    const double rounded = std::nearbyint(capped);  // halves to the even neighbour
    if (!(rounded >= lowest)) return defaultIndex;
    return static_cast<int>(rounded);
}

}  // namespace

CcalculatorFrm::CcalculatorFrm(WeldParamSets& params, WeldSolverState& solver, QWidget* parent)
    : QDialog(parent), params_(params), solver_(solver) {
    BuildControls();
    // A run locks the strip and configuration lists; a stop opens the strip list again (a resumed run
    // takes the new strip length). In this window an end-of-run text closes its line.
    run_ = std::make_unique<platform::SolverRun>(
        this, solver_,
        platform::SolverRunControls{StartIterationButton, StopIterationButton, ClearDisplayButton,
                                    IterationDisplayBox, ElapsedIndicator, {WeldStripBox, WeldView},
                                    {WeldStripBox}, std::string("\r\n")});
    Form_Load();
}

CcalculatorFrm::~CcalculatorFrm() = default;

int CcalculatorFrm::Open(QWidget* parent) {
    CcalculatorFrm frm(WeldParam(), WeldSolverGlobals(), parent);
    return platform::ExecModal(frm);
}

void CcalculatorFrm::BuildControls() {
    setObjectName(QStringLiteral("CcalculatorFrm"));
    setWindowTitle(kTitle);

    WeldView = new QListWidget(this);
    WeldView->setObjectName(QStringLiteral("WeldView"));
    WeldView->setViewMode(QListView::IconMode);
    // Three rows of three: every configuration in sight without scrolling.
    WeldView->setIconSize(QSize(kIconSize, kIconSize));
    WeldView->setGridSize(QSize(104, 92));
    WeldView->setMovement(QListView::Static);
    WeldView->setResizeMode(QListView::Adjust);
    WeldView->setWordWrap(true);
    WeldView->setSpacing(0);
    WeldView->setSelectionMode(QAbstractItemView::SingleSelection);
    WeldView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WeldView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WeldView->setFixedSize(3 * 104 + 2 * WeldView->frameWidth() + 4, 3 * 92 + 2 * WeldView->frameWidth() + 4);

    WeldImage = new QLabel(this);
    WeldImage->setObjectName(QStringLiteral("WeldImage"));
    WeldImage->setFixedSize(kWeldPictureSize + 2, kWeldPictureSize + 2);
    WeldImage->setAlignment(Qt::AlignCenter);
    WeldImage->setFrameShape(QFrame::Box);

    WeldFlex = new platform::FlexGrid(this);
    WeldFlex->setObjectName(QStringLiteral("WeldFlex"));
    {
        QFont f = WeldFlex->font();
        f.setPointSize(8);
        WeldFlex->setFont(f);
        WeldFlex->SetFontName(QStringLiteral("Tahoma"));
    }
    EdiTxtA = new platform::FlexTextBox(this);
    EdiTxtA->setFont(WeldFlex->font());
    EdiTxtA->setObjectName(QStringLiteral("EdiTxtA"));

    WeldStripBox = new QComboBox(this);
    WeldStripBox->setObjectName(QStringLiteral("WeldStripBox"));

    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    StartIterationButton = makeButton("StartIterationButton", "Start Iteration");
    StopIterationButton = makeButton("StopIterationButton", kStopCaption);
    ClearDisplayButton = makeButton("ClearDisplayButton", "Clear Display");

    IterationDisplayBox = platform::MakeIterationDisplay(this);
    ElapsedIndicator = new QLabel(this);
    ElapsedIndicator->setObjectName(QStringLiteral("ElapsedIndicator"));
    CBox = new QLineEdit(this);
    CBox->setObjectName(QStringLiteral("CBox"));
    CBox->setReadOnly(true);
    CBox->setAlignment(Qt::AlignRight);
    CBox->setFocusPolicy(Qt::ClickFocus);

    // Grid width: its two columns and frame, no scroll bars (six rows always fit).
    const int gridWidth = platform::TwipsToPixels(2288) + platform::TwipsToPixels(1480) + 2 * WeldFlex->frameWidth();
    const int gridHeight = 6 * platform::TwipsToPixels(340) + 2 * WeldFlex->frameWidth();
    WeldFlex->setFixedSize(gridWidth, gridHeight);
    WeldFlex->setFocus();  // the parameters can be typed as soon as the window opens
    WeldFlex->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WeldFlex->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* controls = new QVBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Parameters:"), this));
    controls->addWidget(WeldFlex);
    controls->addSpacing(6);
    auto* stripLabel = new QLabel(QStringLiteral("Weld Segment Iteration Length"), this);
    stripLabel->setBuddy(WeldStripBox);
    controls->addWidget(stripLabel);
    controls->addWidget(WeldStripBox);
    controls->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StartIterationButton);
    buttons->addWidget(StopIterationButton);
    buttons->addWidget(ClearDisplayButton);
    controls->addLayout(buttons);
    controls->addSpacing(6);
    controls->addWidget(new QLabel(QStringLiteral("Weld Group Coefficient,  C"), this));
    controls->addWidget(CBox);
    controls->addStretch(1);

    auto* picture = new QVBoxLayout;
    picture->addWidget(WeldImage);
    picture->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(WeldView);
    top->addLayout(picture);
    top->addLayout(controls);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 0);
    all->addWidget(IterationDisplayBox, 1);
    all->addWidget(ElapsedIndicator);
    resize(940, 600);

    connect(StartIterationButton, &QPushButton::clicked, this, [this] { StartIterationButton_Click(); });
    connect(StopIterationButton, &QPushButton::clicked, this, [this] { StopIterationButton_Click(); });
    connect(ClearDisplayButton, &QPushButton::clicked, this, [this] { ClearDisplayButton_Click(); });
    connect(WeldStripBox, &QComboBox::currentIndexChanged, this, [this] { WeldStripBox_Change(); });
    connect(WeldStripBox, &QComboBox::activated, this, [this] { WeldStripBox_Click(); });
    // A click, also on the item already selected, and a choice by the keyboard select a configuration.
    connect(WeldView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { WeldView_ItemClick(WeldView->row(item) + 1); });
    connect(WeldView, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != configIndex_) WeldView_ItemClick(row + 1);
    });

    WeldFlex->LeaveCell = [this] { WeldFlex_LeaveCell(); };
    WeldFlex->Scroll = [this] { WeldFlex_Scroll(); };
    WeldFlex->GotFocus = [this] { WeldFlex_GotFocus(); };
    WeldFlex->KeyDown = [this](int code, int shift) { WeldFlex_KeyDown(code, shift); };
    WeldFlex->KeyPress = [this](int& ch) { WeldFlex_KeyPress(ch); };
    WeldFlex->DblClick = [this] { WeldFlex_DblClick(); };
    EdiTxtA->GotFocus = [this] { EdiTxtA_GotFocus(); };
    EdiTxtA->LostFocus = [this] { EdiTxtA_LostFocus(); };
    EdiTxtA->KeyDown = [this](int code, int shift) { EdiTxtA_KeyDown(code, shift); };
    EdiTxtA->KeyPress = [this](int& ch) { EdiTxtA_KeyPress(ch); };
    platform::GuardFilteredBox(EdiTxtA, &KeyFilterSignedNumber);
}

// ---------------------------------------------------------------------------------------------
// Loading

void CcalculatorFrm::Initialize_WeldRoutines() {
    Initialize_WeldView();
    Initialize_WeldStripBox();
    Initialize_WeldFlex();
}

void CcalculatorFrm::Initialize_WeldView() {
    const QSignalBlocker block(WeldView);
    WeldView->clear();
    for (int i = 1; i <= 9; ++i) {
        auto* item = new QListWidgetItem(QIcon(WeldConfigurationPicture(i, kIconSize)),
                                         QStringLiteral("Weld Configuration ") + QString::number(i), WeldView);
        item->setData(Qt::UserRole, QStringLiteral("weld") + QString::number(i));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

void CcalculatorFrm::Initialize_WeldStripBox() {
    const QSignalBlocker block(WeldStripBox);
    WeldStripBox->clear();
    for (const char* item : kStrips) WeldStripBox->addItem(QString::fromUtf8(item));
    WeldStripBox->setCurrentIndex(-1);
}

void CcalculatorFrm::Initialize_WeldFlex() {
    WeldFlex->Clear();
    WeldFlex->SetRows(6);
    WeldFlex->SetCols(2);
    WeldFlex->SetFixedRows(0);
    WeldFlex->SetFixedCols(1);
    WeldFlex->SetRowHeightMin(340);
    WeldFlex->SetColWidth(0, 2288);
    WeldFlex->SetColWidth(1, 1480);
    for (int r = 0; r < 6; ++r) {
        WeldFlex->SetTextMatrix(r, 0, QString::fromUtf8(kLabels[r]));
        WeldFlex->SetCellAlignmentAt(r, 0, platform::CellAlignment::LeftCenter);
        WeldFlex->SetCellForeColorAt(r, 0, r < kInputRows ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    WeldFlex->SetCellForeColorAt(4, 1, QColor(255, 0, 0));
    WeldFlex->SetCellForeColorAt(5, 1, QColor(255, 0, 0));
}

void CcalculatorFrm::Form_Load() {
    isLoading_ = true;
    Initialize_WeldRoutines();
    {
        const QSignalBlocker block(WeldStripBox);
        WeldStripBox->setCurrentIndex(IndexFromSetting("WeldStrip", 3, 0, 4));
    }
    WeldStripBox_Change();  // choosing from the program runs the list's handler
    // A stored configuration that is not a number or lies below the list opens configuration 1.
    configIndex_ = IndexFromSetting("WeldView", 1, 1, 9);
    {
        const QSignalBlocker block(WeldView);
        WeldView->setCurrentRow(configIndex_ - 1);
    }
    WeldView_ItemClick(configIndex_);
    SetCaption(configIndex_);
    UpdateCentroidCells();
    ShowWeldImage(configIndex_);
    solver_.StopFlag = true;
    isLoading_ = false;
}

void CcalculatorFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once when the window opens; an activation after switching programs changes nothing.
    if (!event->spontaneous()) Form_Activate();
}

void CcalculatorFrm::Form_Activate() {
    if (run_->Reset()) CBox->clear();
}

void CcalculatorFrm::SetCaption(int index) {
    setWindowTitle(kTitle + QStringLiteral("    -    [") + QStringLiteral("Weld Configuration ") +
                   QString::number(index) + QStringLiteral("]"));
}

// ---------------------------------------------------------------------------------------------
// Configurations

void CcalculatorFrm::WeldView_ItemClick(int index) {
    if (RunActive() || index < 1 || index > 9) return;
    // An edit still open belongs to the configuration it was typed for.
    if (EdiTxtA->Visible()) CommitEdit();
    {
        const QSignalBlocker block(WeldView);
        WeldView->setCurrentRow(index - 1);
    }
    SetCaption(index);
    if (!isLoading_) SaveWeldParameters();
    if (index != configIndex_) InvalidateResult();
    configIndex_ = index;
    const WeldParamSet& p = params_[static_cast<std::size_t>(index - 1)];
    const QString texts[] = {p.BaseLength, p.KLength, p.Eccentricity, p.LoadAngle, p.CentroidXL, p.CentroidYL};
    for (int r = 0; r < 6; ++r) WeldFlex->SetTextMatrix(r, 1, texts[r]);
    ShowWeldImage(index);
    UpdateCentroidCells();
}

void CcalculatorFrm::SaveWeldParameters() {
    if (configIndex_ < 1 || configIndex_ > 9) return;
    WeldParamSet& p = params_[static_cast<std::size_t>(configIndex_ - 1)];
    p.BaseLength = WeldFlex->TextMatrix(0, 1);
    p.KLength = WeldFlex->TextMatrix(1, 1);
    p.Eccentricity = WeldFlex->TextMatrix(2, 1);
    p.LoadAngle = WeldFlex->TextMatrix(3, 1);
    p.CentroidXL = WeldFlex->TextMatrix(4, 1);
    p.CentroidYL = WeldFlex->TextMatrix(5, 1);
}

void CcalculatorFrm::ShowWeldImage(int n) {
    WeldImage->clear();
    if (n >= 1 && n <= 9) WeldImage->setPixmap(WeldConfigurationPicture(n));
}

void CcalculatorFrm::WeldStripBox_Change() { weldStripIndex_ = WeldStripBox->currentIndex(); }
void CcalculatorFrm::WeldStripBox_Click() { WeldStripBox_Change(); }

// ---------------------------------------------------------------------------------------------
// Runs

void CcalculatorFrm::StartIterationButton_Click() {
    // The run uses what was typed.
    run_->Start([this] { RunWeldIteration(); }, [this] {
        if (EdiTxtA->Visible()) CommitEdit();
    });
}

void CcalculatorFrm::StopIterationButton_Click() {
    // A changed value committed before a resume ends the resumable state (the caption then says so).
    run_->StopClicked([this] { RunWeldIteration(); }, [this] {
        if (EdiTxtA->Visible()) CommitEdit();
    });
}

void CcalculatorFrm::ClearDisplayButton_Click() {
    run_->Clear();
    ElapsedIndicator->clear();
}

// The shown result withdrawn with its log and elapsed time, and the chance to resume ended.
void CcalculatorFrm::InvalidateResult() {
    CBox->clear();
    ClearDisplayButton_Click();
}

void CcalculatorFrm::SetResultColour(const QColor& colour) {
    QPalette p = CBox->palette();
    p.setColor(QPalette::Text, colour);
    CBox->setPalette(p);
}

void CcalculatorFrm::RunWeldIteration() {
    WeldFlex->SetTopRow(0);
    if (weldStripIndex_ >= 0 && weldStripIndex_ <= 4) solver_.StripsPerInch = 4 << weldStripIndex_;

    QString texts[kInputRows];
    bool blank = false;
    for (int r = 0; r < kInputRows; ++r) {
        texts[r] = WeldFlex->TextMatrix(r, 1).trimmed();
        if (texts[r].isEmpty()) blank = true;  // kL too for configuration 1, although it is not used there
    }
    auto refuse = [this](const char* message) {
        ShowInvalidInput(this, QString::fromUtf8(message));
        Form_Activate();
    };
    if (blank) {
        refuse("Incomplete Parameter Input ! ");
        return;
    }
    const ShapeProcedure procedure = ProcedureOf(configIndex_);
    if (!procedure) return;  // no configuration is never run, nor reported as a result

    std::optional<double> values[kInputRows];
    for (int r = 0; r < kInputRows; ++r) values[r] = ValueOf(texts[r]);
    const double L = values[0].value_or(0.0);
    const double kL = configIndex_ == 1 ? 0.0 : values[1].value_or(0.0);
    // A shape needs a positive base length and a second length that is not negative; every value
    // must be a number the solver can work with. The refusal names the value that is not.
    if (!values[0] || !values[1] || !(L > 0.0) || kL < 0.0) {
        refuse(kInvalidInput[0]);
        return;
    }
    if (!values[2]) {
        refuse(kInvalidInput[2]);
        return;
    }
    if (!values[3]) {
        refuse(kInvalidInput[3]);
        return;
    }
    const double aL = *values[2], angle = *values[3];

    CBox->clear();
    const platform::SolverRunEnd end = run_->Solve(1, [&](const SolverHooks& hooks, SolveResult& result) {
        return procedure(L, kL, aL, angle, 0, solver_, hooks, &result);
    });
    lastC_ = end.Value;
    if (end.Closing) return;

    const QString value = QString::fromStdString(FormatNumber(end.Value, kResultPattern));
    switch (end.Result.Outcome) {
        case SolveOutcome::Converged:
        case SolveOutcome::Concentric:
            SetResultColour(QColor(0, 0, 0));
            CBox->setText(value);
            break;
        case SolveOutcome::Stopped:
        case SolveOutcome::NotConverged:
            SetResultColour(QColor(255, 0, 0));
            CBox->setText(QStringLiteral("** ") + value);
            break;
        case SolveOutcome::NothingToAnalyse:
        case SolveOutcome::Failed:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Closing

bool CcalculatorFrm::Form_QueryUnload() {
    const QString& app = platform::kSettingsApplication;
    platform::SaveSetting(app, kSection, QStringLiteral("WeldStrip"), QString::number(weldStripIndex_));
    platform::SaveSetting(app, kSection, QStringLiteral("WeldView"), QString::number(configIndex_));
    if (EdiTxtA->Visible() && !RunActive()) CommitEdit();
    const bool cancel = run_->QueryClose();
    SaveWeldParameters();  // also when the close is cancelled
    return cancel;
}

void CcalculatorFrm::closeEvent(QCloseEvent* event) {
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    inClose_ = true;
    QDialog::closeEvent(event);
    inClose_ = false;
}

void CcalculatorFrm::reject() {
    // Escape closes through the same question as the close box.
    if (inClose_) QDialog::reject();
    else close();
}

// ---------------------------------------------------------------------------------------------
// Parameter grid

bool CcalculatorFrm::IsEditableCell() const {
    return WeldFlex->Col() == 1 && WeldFlex->Row() >= 0 && WeldFlex->Row() < kInputRows;
}

void CcalculatorFrm::ModifyTextWeld(QLineEdit& box) {
    const QString trimmed = box.text().trimmed();
    if (trimmed.isEmpty()) return;
    // A number beyond the 64-bit range keeps its text; the commit refuses it.
    if (const auto v = ValueOf(trimmed)) box.setText(QString::fromStdString(FormatNumber(*v, kValuePattern)));
}

void CcalculatorFrm::UpdateCentroidCells() {
    const int n = configIndex_;
    WeldFlex->SetTextMatrix(4, 1, n >= 1 && n <= 5 ? kMidpoint : QString());
    WeldFlex->SetTextMatrix(5, 1, n >= 1 && n <= 7 ? kMidpoint : QString());
    if (n < 6 || n > 9) return;
    const QString lText = WeldFlex->TextMatrix(0, 1).trimmed(), kText = WeldFlex->TextMatrix(1, 1).trimmed();
    if (lText.isEmpty() || kText.isEmpty()) return;
    const auto L = ValueOf(lText), kL = ValueOf(kText);
    // Lengths that make no shape have no centroid to show.
    if (!L || !kL || !(*L > 0.0) || *kL < 0.0) return;
    const ShapeProcedure procedure = ProcedureOf(n);
    auto distance = [&](int mode) {
        const double d = procedure(*L, *kL, 0.0, 0.0, mode, solver_, SolverHooks{}, nullptr);
        return std::isfinite(d) ? QString::fromStdString(FormatNumber(d, kValuePattern)) : QString();
    };
    WeldFlex->SetTextMatrix(4, 1, distance(1));
    if (n >= 8) WeldFlex->SetTextMatrix(5, 1, distance(2));
}

// The commit of an open edit, whatever brought it about (a key, the mouse, the focus moving
// elsewhere): the value goes into the cell it was typed in, and a value that differs from the
// cell's (at three decimals; empty and not empty always differ) withdraws the shown result and the
// chance to resume, so a result never stands beside inputs it was not computed from.
void CcalculatorFrm::CommitEdit() {
    if (committing_ || RunActive()) return;
    bool refused = false;
    const int row = WeldFlex->Row();
    if (IsEditableCell()) {
        if (!EdiTxtA->Visible()) return;
        committing_ = true;
        refused = FlexEditRefuseBeyondRange(*WeldFlex, *EdiTxtA);
        ModifyTextWeld(*EdiTxtA);
        const QString typed = EdiTxtA->text(), old = WeldFlex->Text();
        const bool typedBlank = typed.trimmed().isEmpty(), oldBlank = old.trimmed().isEmpty();
        bool changed = typedBlank != oldBlank;
        if (!changed && !typedBlank) {
            const auto a = ValueOf(typed), b = ValueOf(old);
            // Each rounded to three decimals and read back ("-0.000" reads as 0).
            const auto rounded = [](const std::optional<double>& v) -> std::optional<double> {
                if (!v) return std::nullopt;
                return LeadingNumber(FormatNumber(*v, "0.000")) + 0.0;
            };
            changed = rounded(a) != rounded(b) || (!a && typed.trimmed() != old.trimmed());
        }
        WeldFlex->SetText(typed);
        EdiTxtA->SetVisible(false);
        committing_ = false;
        if (changed) InvalidateResult();
    }
    UpdateCentroidCells();
    // Said once the cell is settled again.
    if (refused) ShowInvalidInput(this, QLatin1String(kInvalidInput[row]));
}

void CcalculatorFrm::WeldFlex_LeaveCell() { CommitEdit(); }
void CcalculatorFrm::WeldFlex_GotFocus() { CommitEdit(); }
void CcalculatorFrm::EdiTxtA_LostFocus() { CommitEdit(); }

void CcalculatorFrm::WeldFlex_Scroll() {
    if (IsEditableCell() && EdiTxtA->Visible()) FlexEditStart(*WeldFlex, *EdiTxtA, 0, false);
}

void CcalculatorFrm::WeldFlex_KeyDown(int keyCode, int /*shift*/) {
    if (RunActive() || !IsEditableCell()) return;
    if (keyCode == 113) {
        FlexEditStart(*WeldFlex, *EdiTxtA, 32, true);
    } else if (keyCode == 46) {
        // Only the cell and the editor: the result and the centroid cells stay as they are.
        WeldFlex->SetText(QString());
        EdiTxtA->setText(QString());
    }
}

void CcalculatorFrm::WeldFlex_KeyPress(int& keyAscii) {
    if (RunActive() || keyAscii == 27 || !IsEditableCell()) return;
    keyAscii = KeyFilterDecimal(keyAscii);
    if (keyAscii != 0) FlexEditStart(*WeldFlex, *EdiTxtA, keyAscii, true);
}

void CcalculatorFrm::WeldFlex_DblClick() {
    if (RunActive() || !IsEditableCell()) return;
    FlexEditStart(*WeldFlex, *EdiTxtA, 32, true);
}

void CcalculatorFrm::EdiTxtA_GotFocus() {
    EdiTxtA->SetSelStart(static_cast<int>(EdiTxtA->text().trimmed().size()));
}

void CcalculatorFrm::EdiTxtA_KeyPress(int& keyAscii) {
    const std::string text = EdiTxtA->text().toStdString();
    keyAscii = KeyFilterSignedNumber(keyAscii,
                                     KeyTarget::TextBox(text, static_cast<int>(EdiTxtA->selectedText().size())));
}

void CcalculatorFrm::EdiTxtA_KeyDown(int keyCode, int shift) {
    switch (keyCode) {
        case 13:
        case 9:
            ModifyTextWeld(*EdiTxtA);
            FlexEditKeyDown(*WeldFlex, *EdiTxtA, keyCode, shift);
            CommitEdit();
            if (keyCode == 9) WeldFlex->SetFocus();  // Tab commits in place and goes back to the grid
            break;
        case 37:
            if (EdiTxtA->SelStart() == 0) FlexEditKeyDown(*WeldFlex, *EdiTxtA, keyCode, shift);
            break;
        case 39:
            if (EdiTxtA->SelStart() >= EdiTxtA->text().size()) FlexEditKeyDown(*WeldFlex, *EdiTxtA, keyCode, shift);
            break;
        default:
            FlexEditKeyDown(*WeldFlex, *EdiTxtA, keyCode, shift);
            break;
    }
}

}  // namespace orv
