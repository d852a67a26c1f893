#include "coefficients/ui/BoltCalcFrm.h"

#include "coefficients/BoltDataHandling.h"
#include "coefficients/BoltFunctions.h"
#include "core/shared/Numeric.h"
#include "core/shared/NumberText.h"
#include "platform/DataFolder.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/FilteredBox.h"
#include "platform/Settings.h"
#include "platform/SolverRunView.h"
#include "platform/YieldHook.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace orv {

using platform::CellAlignment;
using platform::FlexGrid;
using platform::FlexTextBox;

namespace {

const QColor kHeaderBack(192, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

constexpr int kBodyColWidth = 1087;
constexpr const char* kResultPattern = "##,##0.000  ";

const char* const kHeaders[9] = {"No.",
                                 "Number of Bolt Rows on the Vertical",
                                 "Number of Bolt Rows on the Horizontal",
                                 "Bolt Spacing on the Vertical",
                                 "Bolt Spacing on the Horizontal",
                                 "Load Eccentricity",
                                 "Load Angle from the Vertical [degrees]",
                                 "Bolt Group Coefficient\n[C]",
                                 "Bolt Group Coefficient\n[C']"};

// A whole count of bolts as the table rounds it; nothing for a text that is no usable count.
std::optional<int> BoltCount(const QString& text) {
    try {
        const double v = std::nearbyint(LeadingNumber(text.toStdString()));
        if (v < 1 || v > 32767) return std::nullopt;
        return static_cast<int>(v);
    } catch (const NumericError&) {
        return std::nullopt;
    }
}

std::optional<double> InputValue(const QString& text) {
    try {
        return LeadingNumber(text.toStdString());
    } catch (const NumericError&) {
        return std::nullopt;
    }
}

// The bolt pattern: bolts on dash-dot lines, m at sv and n at sh, the centroid, the inclined load P
// at its angle from the vertical, ex from the centroid and e perpendicular to the load.
QPixmap BoltPatternPicture() {
    QPixmap pm(234, 230);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
    const QPointF cg(78, 120);
    const double sv = 34, sh = 34;
    // Centre lines of the bolt rows and columns.
    QPen dashDot(QColor(90, 90, 90), 1, Qt::DashDotLine);
    p.setPen(dashDot);
    for (int c = 0; c < 2; ++c) p.drawLine(QPointF(cg.x() - sh / 2 + c * sh, 30), QPointF(cg.x() - sh / 2 + c * sh, 210));
    for (int r = 0; r < 4; ++r)
        p.drawLine(QPointF(20, cg.y() - 1.5 * sv + r * sv), QPointF(136, cg.y() - 1.5 * sv + r * sv));
    // Bolts.
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(60, 60, 60));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 4; ++r)
            p.drawEllipse(QPointF(cg.x() - sh / 2 + c * sh, cg.y() - 1.5 * sv + r * sv), 6, 6);
    // Centroid.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 1.2));
    p.drawEllipse(cg, 4, 4);
    p.drawText(QPointF(cg.x() - 6, cg.y() - 7), "cg");
    // Spacing labels.
    p.setPen(Qt::black);
    p.drawText(QPointF(4, cg.y() + 4), "m @ sv");
    p.drawText(QPointF(cg.x() - 28, 222), "n @ sh");
    // The load, inclined from the vertical, at ex from the centroid.
    const QPointF load(196, 120);
    const double tilt = 20 * M_PI / 180;
    const QPointF tail(load.x() - 70 * std::sin(tilt), load.y() - 70 * std::cos(tilt));
    p.setPen(QPen(kBlue, 2));
    p.drawLine(tail, load);
    const QPointF dir((load.x() - tail.x()) / 70, (load.y() - tail.y()) / 70);
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF head;
    head << load << load - dir * 10 + normal * 4 << load - dir * 10 - normal * 4;
    p.setBrush(kBlue);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
    p.drawText(QPointF(tail.x() - 14, tail.y() + 4), "P");
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.drawLine(QPointF(load.x(), 40), load);
    p.setPen(Qt::black);
    p.drawText(QPointF(load.x() + 5, 62), "Ø°");
    // ex, horizontally from cg to the load's point.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(cg.x(), 186), QPointF(load.x(), 186));
    p.drawLine(QPointF(load.x(), 120), QPointF(load.x(), 190));
    p.drawText(QPointF((cg.x() + load.x()) / 2 - 6, 200), "ex");
    // e, perpendicular from cg to the load's line.
    const QPointF foot = load + dir * QPointF::dotProduct(cg - load, dir);
    p.setPen(QPen(kRed, 1, Qt::DotLine));
    p.drawLine(cg, foot);
    p.setPen(kRed);
    p.drawText((cg + foot) / 2 + QPointF(0, -4), "e");
    return pm;
}

}  // namespace

BoltCalcFrm::BoltCalcFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("BoltCalcFrm");
    setWindowTitle("Bolt Group Coefficient");

    Label21 = new QLabel("Eccentrically Loaded Bolt Groups", this);
    QFont big = Label21->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label21->setFont(big);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(234, 230);
    Image1->setPixmap(BoltPatternPicture());
    Image1->setFrameShape(QFrame::Box);
    Label34 = new QLabel("Selected Inputs:", this);
    ccFlex = new FlexGrid(this);
    ccFlex->setObjectName("ccFlex");
    xxFlex = new FlexGrid(this);
    xxFlex->setObjectName("xxFlex");
    Label31 = new QLabel("Tabulated Bolt Data     [See Tables 7-7 to 7-14 of AISC Steel Construction Manual - 13th "
                         "Edition]",
                         this);
    cFlex = new FlexGrid(this);
    cFlex->setObjectName("cFlex");
    EdiTxt = new FlexTextBox(this);
    EdiTxt->setObjectName("EdiTxt");
    SaveButton = new QPushButton("Save Entries", this);
    SaveButton->setObjectName("SaveButton");
    ClearButton = new QPushButton("Clear Entries", this);
    ClearButton->setObjectName("ClearButton");
    AddRowButton = new QPushButton("Add Row", this);
    AddRowButton->setObjectName("AddRowButton");
    RemRowButton = new QPushButton("Remove Row", this);
    RemRowButton->setObjectName("RemRowButton");
    for (QPushButton* b : {SaveButton, ClearButton, AddRowButton, RemRowButton}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }

    // Picture and summary on top, the table below, the buttons beside the table.
    auto* summary = new QVBoxLayout;
    summary->addWidget(Label34);
    auto* grids = new QHBoxLayout;
    grids->addWidget(ccFlex);
    grids->addWidget(xxFlex);
    grids->addStretch(1);
    summary->addLayout(grids);
    summary->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(16);
    top->addLayout(summary, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(ClearButton);
    buttons->addSpacing(16);
    buttons->addWidget(AddRowButton);
    buttons->addWidget(RemRowButton);
    buttons->addStretch(1);
    auto* table = new QHBoxLayout;
    table->addWidget(cFlex, 1);
    table->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label21);
    layout->addLayout(top);
    layout->addWidget(Label31);
    layout->addLayout(table, 1);

    cFlex->MouseDown = [this](int b, int s, int x, int y) { cFlex_MouseDown(b, s, x, y); };
    cFlex->SelChange = [this] { cFlex_SelChange(); };
    cFlex->LeaveCell = [this] { cFlex_LeaveCell(); };
    cFlex->Scroll = [this] { cFlex_Scroll(); };
    cFlex->GotFocus = [this] { cFlex_GotFocus(); };
    cFlex->KeyDown = [this](int k, int s) { cFlex_KeyDown(k, s); };
    cFlex->KeyPress = [this](int& k) { cFlex_KeyPress(k); };
    cFlex->DblClick = [this] { cFlex_DblClick(); };
    cFlex->Click = [this] { cFlex_Click(); };
    EdiTxt->GotFocus = [this] { EdiTxt_GotFocus(); };
    EdiTxt->LostFocus = [this] { EdiTxt_LostFocus(); };
    EdiTxt->KeyDown = [this](int k, int s) { EdiTxt_KeyDown(k, s); };
    EdiTxt->KeyPress = [this](int& k) { EdiTxt_KeyPress(k); };
    platform::GuardFilteredBox(EdiTxt, [this](int k, const KeyTarget& t) { return EdiTxt_Filter(k, t); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButton_Click(); });
    connect(AddRowButton, &QPushButton::clicked, this, [this] { AddRowButton_Click(); });
    connect(RemRowButton, &QPushButton::clicked, this, [this] { RemRowButton_Click(); });

    Form_Load();
}

BoltCalcFrm::~BoltCalcFrm() = default;

int BoltCalcFrm::Open(QWidget* parent) {
    BoltCalcFrm window(parent);
    return platform::ExecModal(window);
}

QString BoltCalcFrm::BoltFilePath() { return platform::DataFilePath(kBoltFileName); }

void BoltCalcFrm::Form_Load() {
    // The stored row count: a text that is no number, and anything below the minimum, opens the
    // minimum; a count beyond what the file can number is held at that.
    const QString stored = platform::GetSetting(platform::kSettingsApplication, "TusmeraSetting", "cFlexRows", "16");
    double v = kMinTableRows;
    if (IsNumberText(stored.toStdString())) v = std::nearbyint(LeadingNumber(stored.toStdString()));
    tableRows_ = static_cast<int>(std::clamp<double>(v, kMinTableRows, kMaxTableRows));
    Init_cFlex();
    Init_valFlex();
    LoadBoltData();
    UpdateButtons();
    // Room for the whole table width and about a dozen rows.
    int width = 0;
    for (int c = 0; c < cFlex->Cols(); ++c) width += platform::TwipsToPixels(cFlex->ColWidth(c));
    cFlex->setMinimumSize(width + 24, platform::TwipsToPixels(952 + 11 * 350) + 8);
}

void BoltCalcFrm::Init_cFlex() {
    cFlex->Clear();
    cFlex->SetRows(tableRows_);
    cFlex->SetCols(9);
    cFlex->SetFixedRows(1);
    cFlex->SetFixedCols(1);
    cFlex->SetRowHeightMin(350);
    cFlex->SetColWidth(0, 535);
    for (int c = 1; c <= 8; ++c) cFlex->SetColWidth(c, kBodyColWidth);
    cFlex->SetRowHeight(0, 952);
    cFlex->SetFontName("Tahoma");
    for (int c = 0; c <= 8; ++c) {
        cFlex->SetCellBackColorAt(0, c, kHeaderBack);
        cFlex->SetCellForeColorAt(0, c, c <= 6 ? kRed : kBlue);
        cFlex->SetCellAlignmentAt(0, c, CellAlignment::CenterCenter);
        cFlex->SetTextMatrix(0, c, kHeaders[c]);
    }
    for (int r = 1; r < cFlex->Rows(); ++r) FormatBodyRow(r);
}

void BoltCalcFrm::FormatBodyRow(int r) {
    cFlex->SetCellAlignmentAt(r, 0, CellAlignment::CenterCenter);
    cFlex->SetCellForeColorAt(r, 0, kBlue);
    cFlex->SetTextMatrix(r, 0, QString::number(r));
    cFlex->SetCellAlignmentAt(r, 1, CellAlignment::CenterCenter);
    cFlex->SetCellAlignmentAt(r, 2, CellAlignment::CenterCenter);
    cFlex->SetCellForeColorAt(r, 7, kBlue);
    cFlex->SetCellForeColorAt(r, 8, kBlue);
}

void BoltCalcFrm::Init_valFlex() {
    const char* const labels[2][4] = {{"m", "n", "sv", "sh"}, {"ex", "Ø", "C", "C'"}};
    int g = 0;
    for (FlexGrid* grid : {ccFlex, xxFlex}) {
        grid->Clear();
        grid->SetRows(4);
        grid->SetCols(2);
        grid->SetFixedRows(0);
        grid->SetFixedCols(2);
        grid->SetRowHeightMin(295);
        grid->SetColWidth(0, 700);
        grid->SetColWidth(1, 1060);
        for (int r = 0; r < 4; ++r) {
            grid->SetCellAlignmentAt(r, 0, CellAlignment::CenterCenter);
            grid->SetTextMatrix(r, 0, labels[g][r]);
        }
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setFixedSize(platform::TwipsToPixels(1760) + 4, platform::TwipsToPixels(4 * 295) + 4);
        ++g;
    }
}

void BoltCalcFrm::LoadBoltData() {
    bool noData = true;
    const BoltFileStatus status = ReadBoltFile(BoltData, BoltFilePath().toStdString(), noData);
    if (status.showMessage)
        platform::ShowMessage(this, QString::fromStdString(status.message), platform::MsgButtons::Ok,
                              platform::MsgIcon::Critical, kBoltFileMessageTitle);
    if (noData) return;
    for (const BoltRow& row : BoltData)
        if (row.RowNumber >= 1 && row.RowNumber < cFlex->Rows()) FillRowFromData(row.RowNumber);
}

void BoltCalcFrm::FillRowFromData(int r) {
    for (const BoltRow& row : BoltData) {
        if (row.RowNumber != r) continue;
        const std::string* texts[8] = {&row.VerticalRows, &row.HorizontalRows, &row.VerticalSpacing,
                                       &row.HorizontalSpacing, &row.Eccentricity, &row.LoadAngle,
                                       &row.CoefficientC, &row.CoefficientCPrime};
        for (int c = 1; c <= 8; ++c) cFlex->SetTextMatrix(r, c, QString::fromStdString(*texts[c - 1]));
    }
}

QString BoltCalcFrm::TrimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' ')) ++from;
    while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

QString BoltCalcFrm::FormatInput(const QString& text) {
    if (IsBlank(text)) return text;
    const auto v = InputValue(text);
    if (!v) return text;  // beyond the number range: the commit refuses it, the cell keeps its text
    return QString::fromStdString(FormatNumber(*v, "0.000##  "));
}

void BoltCalcFrm::ModifyTextC(FlexTextBox& box) { box.setText(FormatInput(box.text())); }

bool BoltCalcFrm::RowHasInput(const FlexGrid& grid, int row) const {
    for (int c = 1; c <= 6; ++c)
        if (!IsBlank(grid.TextMatrix(row, c))) return true;
    return false;
}

int BoltCalcFrm::CountRowsWithInput(const FlexGrid& grid) const {
    int n = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (RowHasInput(grid, r)) ++n;
    return n;
}

std::array<QString, 6> BoltCalcFrm::RowInputs(int row) const {
    std::array<QString, 6> in;
    for (int c = 1; c <= 6; ++c) in[static_cast<std::size_t>(c - 1)] = cFlex->TextMatrix(row, c);
    return in;
}

void BoltCalcFrm::Calculate_C(FlexGrid& grid) {
    if (&grid == cFlex) CalculateRow(grid.Row());
}

void BoltCalcFrm::CalculateRow(int r) {
    if (r < 1 || r >= cFlex->Rows() || runActive_) return;
    const std::array<QString, 6> inputs = RowInputs(r);
    auto show = [&](const QString& c, const QString& cPrime) {
        cFlex->SetTextMatrix(r, 7, c);
        cFlex->SetTextMatrix(r, 8, cPrime);
    };
    for (const QString& s : inputs)
        if (IsBlank(s)) return show({}, {});
    const auto m = BoltCount(inputs[0]);
    const auto n = BoltCount(inputs[1]);
    const auto sv = InputValue(inputs[2]), sh = InputValue(inputs[3]), ex = InputValue(inputs[4]),
               angle = InputValue(inputs[5]);
    // A row that cannot be computed shows no coefficients rather than those of its earlier inputs.
    if (!m || !n || !sv || !sh || !ex || !angle) return show({}, {});
    const std::optional<double> cPrime = BoltMomentCoefficient(*m, *n, *sv, *sh);
    if (!cPrime) return show({}, {});

    // The table stays inert while the group is solved (the event loop runs between passes): it takes
    // no key and no click, so the row cannot change under the calculation and the current cell is where
    // the commit left it when the move that follows (Enter's, an arrow's) is made; a close waits for it.
    runActive_ = true;
    stop_ = false;
    cFlex->SetInert(true);
    UpdateButtons();
    platform::ThrottledYield yield(yieldInterval_);
    const BoltResult result = BoltGroupCoefficient(*m, *n, *sv, *sh, *ex, *angle, {yield.AsCallback(), &stop_});
    runActive_ = false;
    cFlex->SetInert(false);
    UpdateButtons();
    if (closePending_) {
        closePending_ = false;
        close();
        return;
    }
    if (result.outcome == BoltOutcome::Stopped || RowInputs(r) != inputs) return;
    QString c;
    if (result.outcome == BoltOutcome::Converged)
        c = QString::fromStdString(FormatNumber(result.value, kResultPattern));
    else if (result.outcome == BoltOutcome::NotConverged)
        c = "N/C";
    show(c, c.isEmpty() ? QString() : QString::fromStdString(FormatNumber(*cPrime, kResultPattern)));
    // A load too far to compute shows no coefficients, and says why, as the weld windows do.
    if (result.outcome == BoltOutcome::Failed && result.eccentricityTooLarge)
        platform::ShowMessage(this, QString::fromLatin1(platform::kEccentricityTooLargeMessage),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Warning:"));
}

void BoltCalcFrm::UpdateButtons() {
    for (QPushButton* b : {SaveButton, ClearButton}) b->setEnabled(!runActive_);
    AddRowButton->setEnabled(!runActive_ && tableRows_ < kMaxTableRows);
    RemRowButton->setEnabled(!runActive_ && tableRows_ > kMinTableRows);
}

void BoltCalcFrm::AddRowButton_Click() {
    if (runActive_ || tableRows_ >= kMaxTableRows) return;
    ++tableRows_;
    cFlex->SetRows(tableRows_);
    cFlex->SetTopRow(std::max(cFlex->FixedRows(), cFlex->Rows() - 11));
    const int last = cFlex->Rows() - 1;
    FormatBodyRow(last);
    cFlex->SetRowCol(last, std::max(cFlex->Col(), 1));
    FillRowFromData(last);
    UpdateButtons();
}

void BoltCalcFrm::RemRowButton_Click() {
    if (runActive_) return;
    if (EdiTxt->Visible() && cFlex->Row() == tableRows_ - 1) EdiTxt->SetVisible(false);
    tableRows_ = std::max(kMinTableRows, tableRows_ - 1);
    cFlex->SetRows(tableRows_);
    UpdateButtons();
}

void BoltCalcFrm::SaveButton_Click() {
    if (runActive_) return;
    const int count = CountRowsWithInput(*cFlex);
    if (count < 1) {
        platform::ShowMessage(this, "No Entries to Save ! ", platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              "For Your Info:");
        return;
    }
    std::vector<BoltRow> rows;
    for (int r = 1; r < cFlex->Rows(); ++r) {
        if (!RowHasInput(*cFlex, r)) continue;
        BoltRow row;
        row.RowNumber = r;
        std::string* texts[8] = {&row.VerticalRows, &row.HorizontalRows, &row.VerticalSpacing, &row.HorizontalSpacing,
                                 &row.Eccentricity, &row.LoadAngle,      &row.CoefficientC,    &row.CoefficientCPrime};
        for (int c = 1; c <= 8; ++c) *texts[c - 1] = cFlex->TextMatrix(r, c).toStdString();
        rows.push_back(std::move(row));
    }
    // Stored rows beyond the table as it is shown now are kept: they are not the user's to lose
    // because the table opened shorter than when they were saved.
    for (const BoltRow& row : BoltData)
        if (row.RowNumber >= cFlex->Rows()) rows.push_back(row);

    // A folder that cannot be made fails the save itself, which gives the system's reason.
    platform::EnsureDataFolder();
    const BoltFileStatus status = WriteBoltFile(rows, BoltFilePath().toStdString());
    // The rows are the program's copy of the table, saved or not: after a failed save they are newer
    // than the file, and the window reopened in this run shows them.
    BoltData = std::move(rows);
    if (!status.ok) {
        if (status.showMessage)
            platform::ShowMessage(this, QString::fromStdString(status.message), platform::MsgButtons::Ok,
                                  platform::MsgIcon::Critical, kBoltFileMessageTitle);
        return;
    }
    platform::ShowMessage(this, "Entries succesfully Saved ! ", platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, "Warning:");
}

void BoltCalcFrm::ClearButton_Click() {
    if (runActive_) return;
    if (CountRowsWithInput(*cFlex) == 0) {
        platform::ShowMessage(this, "No Entries to Clear ! ", platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              "Warning:");
        return;
    }
    if (!platform::ConfirmDestructive(this, "Are you sure you really want to clear Entries?",
                                      platform::MsgIcon::Critical, "Warning:"))
        return;
    EdiTxt->SetVisible(false);
    for (int r = 1; r < cFlex->Rows(); ++r)
        for (int c = 1; c <= 8; ++c) cFlex->SetTextMatrix(r, c, QString());
    // A file that failed to load is kept aside as "<name>.damaged" rather than deleted. A file that stays
    // (a folder the user may not change) would bring the rows back at the next opening: say so.
    const BoltFileStatus status = RemoveBoltFile(BoltFilePath().toStdString());
    if (!status.ok && status.showMessage)
        platform::ShowMessage(this, QString::fromStdString(status.message), platform::MsgButtons::Ok,
                              platform::MsgIcon::Critical, kBoltFileMessageTitle);
}

void BoltCalcFrm::closeEvent(QCloseEvent* e) {
    if (runActive_) {
        // The calculation returns first; the window then closes itself.
        stop_ = true;
        closePending_ = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void BoltCalcFrm::reject() {
    if (runActive_) {
        stop_ = true;
        closePending_ = true;
        return;
    }
    QDialog::reject();
}

}  // namespace orv
