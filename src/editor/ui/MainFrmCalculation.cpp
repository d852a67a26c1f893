#include "editor/ui/MainFrm.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/KeyFilters.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"
#include "core/weld/WeldSolver.h"
#include "editor/ui/BoardText.h"
#include "editor/ui/CalculateFrm.h"
#include "editor/ui/LoadDrawing.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/FilteredBox.h"
#include "platform/SolverRunView.h"
#include "platform/Surface.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Calculation mode: the load inputs, the load drawing and the road to the capacity window.

namespace orv::editor {

namespace {

const QString kInvalidDistance = QStringLiteral("Invalid Distance Input! ");

std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

// The feet a valid length text stands for; nothing for a text that is not a length, or for an
// eccentricity beyond the drawing's range (a drawing holding it could not be reopened).
std::optional<double> LengthFeet(const QString& text) {
    const std::string s = Trimmed(text);
    if (!IsValidLength(s)) return std::nullopt;
    const Value v = ParseLength(s, "FT");
    if (!v.IsNumber() || !WithinWorldRange(v.Number() * 12.0)) return std::nullopt;
    return v.Number();
}

QString FeetText(double feet) { return QString::fromStdString(FormatLength(feet, 16, 0, false)); }

QString AngleBoxText(double degrees) { return QString::fromStdString(NumberText(degrees)) + QChar(0x00B0); }

// Key presses of the two load inputs: the key filters, Tab and Enter, and the eccentricity's focus
// changes. Tab is taken here because the box would otherwise hand the focus on before its own key
// handler saw it.
class LoadInputFilter : public QObject {
public:
    explicit LoadInputFilter(MainFrm& frm) : QObject(&frm), frm_(frm) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const bool ec = watched == frm_.Controls().EcInput;
        auto* box = static_cast<QLineEdit*>(watched);
        switch (e->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(e);
                const int code = KeyCodeOf(*key);
                if (code == kKeyTab || code == kKeyEnter) {
                    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
                    // Tab in the angle box applies nothing and moves on as usual.
                    if (!ec && code == kKeyTab) return false;
                    if (ec)
                        frm_.EcInput_KeyDown(code);
                    else
                        frm_.RotInput_KeyDown(code);
                    return true;
                }
                const QString text = key->text();
                // A key of no text keeps its meaning; one of a longer text never gets here (the box's gate
                // refuses it).
                if (text.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
                const int ch = text.at(0).unicode();
                if (ch < 32 || ch == 127) return false;  // editing and control keys keep their meaning
                const std::string current = box->text().toStdString();
                const KeyTarget target = KeyTarget::TextBox(current, static_cast<int>(box->selectedText().size()));
                const int passed = ec ? KeyFilterArchitectural(ch, target) : KeyFilterSignedNumber(ch, target);
                return passed == 0;
            }
            case QEvent::FocusIn:
                if (ec) QTimer::singleShot(0, &frm_, [this] { if (frm_.Controls().EcInput->hasFocus()) frm_.EcInput_GotFocus(); });
                return false;
            case QEvent::FocusOut: {
                const auto reason = static_cast<QFocusEvent*>(e)->reason();
                // Another window coming to the front (a message box, a menu) does not leave the box.
                if (!ec || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
                // Checked once the focus has settled: a button that took the focus checks the text
                // itself, and a text rejected there is not rejected twice.
                QTimer::singleShot(0, &frm_, [this] { if (!frm_.Controls().EcInput->hasFocus()) frm_.EcInput_LostFocus(); });
                return false;
            }
            default: return false;
        }
    }

private:
    MainFrm& frm_;
};

}  // namespace

// --- Load inputs -----------------------------------------------------------------------------------

void MainFrm::BuildLoadInputs() {
    loadInputFilter_ = new LoadInputFilter(*this);
    EcInput->installEventFilter(loadInputFilter_);
    RotInput->installEventFilter(loadInputFilter_);
    // Pastes, keys of more than one character and input methods go through the filters of the typed keys above.
    platform::GuardFilteredBox(EcInput, &KeyFilterArchitectural);
    platform::GuardFilteredBox(RotInput, &KeyFilterSignedNumber);
    // textChanged, not textEdited: a text set by the program counts too.
    connect(EcInput, &QLineEdit::textChanged, this, [this] { EcInput_Change(); });
}

void MainFrm::EcInput_Change() {
    if (const auto feet = LengthFeet(EcInput->text())) lastValidEccentricity_ = *feet;
}

void MainFrm::ModifySpanMode() {
    const auto feet = LengthFeet(EcInput->text());
    if (!feet) return;
    // Setting the same text again would drop the user's selection and caret.
    const QString text = FeetText(*feet);
    if (text != EcInput->text()) EcInput->setText(text);
}

void MainFrm::EcInput_GotFocus() { ModifySpanMode(); }

void MainFrm::RejectEccentricity() {
    rejecting_ = true;
    platform::ShowMessage(this, kInvalidDistance, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QStringLiteral("Warning"));
    EcInput->setText(FeetText(lastValidEccentricity_));
    rejecting_ = false;
}

void MainFrm::EcInput_KeyDown(int keyCode) {
    if (keyCode != kKeyTab && keyCode != kKeyEnter) return;
    if (LengthFeet(EcInput->text()))
        ModifySpanMode();
    else
        RejectEccentricity();
    EcButton_Click();
    EcInput->setFocus();
    EcInput->selectAll();
}

void MainFrm::EcInput_LostFocus() {
    if (rejecting_) return;
    if (LengthFeet(EcInput->text()))
        ModifySpanMode();
    else
        RejectEccentricity();
}

bool MainFrm::ApplyEccentricity(bool place) {
    bool applied = false;
    if (const auto feet = LengthFeet(EcInput->text())) {
        layout_.WeldLoad.Eccentricity = *feet;
        if (place && !IsLineListEmpty(layout_.Lines)) PlaceLoad(0);
        applied = true;
    } else {
        RejectEccentricity();
    }
    EcInput->setFocus();
    EcInput->selectAll();
    return applied;
}

void MainFrm::EcButton_Click() { ApplyEccentricity(true); }

void MainFrm::RotButton_Click() { ApplyLoadAngle(true); }

void MainFrm::ApplyLoadAngle(bool place) {
    double a = 0.0;
    const double stored = layout_.WeldLoad.Angle;
    if (RotInput->text() == AngleBoxText(stored)) {
        // The box shows the load's own angle: read back from its 15 digits, an angle typed with more
        // would change with every look at the sheet.
        a = NormalizeAngle(stored);
    } else {
        try {
            a = NormalizeAngle(LeadingNumber(RotInput->text().toStdString()));
        } catch (const NumericError&) {
            a = 0.0;  // a number beyond the 64-bit range has no angle; it reads as none
        }
    }
    RotInput->setText(AngleBoxText(a));
    layout_.WeldLoad.Angle = a;
    if (place && !IsLineListEmpty(layout_.Lines)) PlaceLoad(0);
    RotInput->setFocus();
    RotInput->selectAll();
}

void MainFrm::RotInput_KeyDown(int keyCode) {
    if (keyCode != kKeyEnter) return;
    RotButton_Click();
    RotInput->setFocus();
    RotInput->selectAll();
}

void MainFrm::CalcWeldCapButton_Click() {
    // Both inputs first, then the display fitted and the load placed once for the two.
    const bool eccentricityApplied = ApplyEccentricity(false);
    ApplyLoadAngle(false);
    if (!IsLineListEmpty(layout_.Lines)) PlaceLoad(0);
    // After "Invalid Distance Input!" the box shows an older text the user has not confirmed: the
    // calculation waits for the next Calculate rather than run with it.
    if (!eccentricityApplied) return;
    if (!HasCalculableGroup()) {
        platform::ShowMessage(this, QString::fromLatin1(platform::kNothingToAnalyseMessage), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation, QStringLiteral("Warning:"));
        return;
    }
    layout_.RedrawOnActivate = kFalse;
    CalculateFrm frm(layout_, WeldSolverGlobals(), this);
    platform::ExecModal(frm);
}

void MainFrm::FillLoadInputs() {
    EcInput->setText(FeetText(layout_.WeldLoad.Eccentricity));
    RotInput->setText(AngleBoxText(layout_.WeldLoad.Angle));
}

// --- The calculation display -----------------------------------------------------------------------

bool MainFrm::HasCalculableGroup() const {
    if (!HasLines(layout_.Lines)) return false;
    try {
        const double total = TotalLineLength(layout_, layout_.Lines);
        return std::isfinite(total) && total > 0;
    } catch (const NumericError&) {
        return false;
    }
}

bool MainFrm::FitCalculationSheet(float margin) {
    // Dimensions alone make no calculation sheet: the board stays clear.
    if (!HasLines(layout_.Lines)) return false;
    if (FitExtents(layout_, margin, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight()).Outcome !=
        FitOutcome::Fitted)
        return false;
    // Every line in its plain colour (see LineColor); the user's dimensions are not part of the sheet.
    DrawAllLines();
    // A group without weld length has no centroid: no cross-hair, labels or load.
    if (!HasCalculableGroup()) return false;
    centroidX_ = LineCentroidX(layout_.Lines);
    centroidY_ = LineCentroidY(layout_.Lines);
    return true;
}

bool MainFrm::ZoomExtentsShowCG(float margin) {
    if (!FitCalculationSheet(margin)) return false;
    ShowCentroidAndTexts({});
    return true;
}

namespace {

void SheetFont(platform::Surface& s) {
    s.FontName = QStringLiteral("Tahoma");
    s.FontSize = 8;
    s.FontBold = false;
    s.ForeColor = QColor(255, 255, 255);
}

// The length and angle label of every line, in the sheet's font; a line whose length has no number
// ends the list.
std::vector<BoardText> SegmentLabels(platform::Surface& s, const LayoutState& layout) {
    std::vector<BoardText> texts;
    SheetFont(s);
    for (const WeldLine& line : layout.Lines) {
        double length = 0.0;
        try {
            const double x1 = ScreenToWorldX(layout, line.StartPt.X), y1 = ScreenToWorldY(layout, line.StartPt.Y);
            const double x2 = ScreenToWorldX(layout, line.EndPt.X), y2 = ScreenToWorldY(layout, line.EndPt.Y);
            length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
        } catch (const NumericError&) {
            break;
        }
        const float dx = line.StartPt.X - line.EndPt.X;
        const float dy = line.StartPt.Y - line.EndPt.Y;
        double angle = 90;
        if (dx != 0) angle = dy == 0 ? 0 : std::atan(static_cast<double>(dy) / dx) * 180 / PI;
        const QString lengthText = QStringLiteral("L=") + FeetText(length / 12);
        // Both texts start where the length text is centred on the middle of the line; the length
        // stands above the angle, at least a text line higher.
        const double x = line.MidPt.X - s.TextWidth(lengthText) / 2;
        texts.push_back({x, line.MidPt.Y - std::max(0.14, s.TextHeight()), lengthText});
        texts.push_back({x, line.MidPt.Y, QString::fromUtf8("\u00D8=") + AngleText(std::fabs(angle)) + QChar(0x00B0)});
    }
    return texts;
}

// The three-line summary in the lower left corner, in the sheet's font; nothing when the total length
// has no number.
std::vector<BoardText> WeldLayoutData(platform::Surface& s, const LayoutState& layout) {
    double total = 0.0;
    try {
        total = TotalLineLength(layout, layout.Lines);
    } catch (const NumericError&) {
        return {};
    }
    SheetFont(s);
    const double h = s.ScaleHeight();
    const QString segments = QStringLiteral("Total Weld Segments");
    const QString length = QStringLiteral("Total Weld Length");
    // The "=" column stands at 1.35, or just past the longer label when the font actually used is
    // wider; the rows keep their places from the bottom edge, at least a text line apart.
    const double column = std::max(1.35, 0.2 + std::max(s.TextWidth(segments), s.TextWidth(length)));
    const double lengthRow = h - 0.25;
    const double segmentsRow = std::min(h - 0.3875, lengthRow - s.TextHeight());
    const double titleRow = std::min(h - 0.55, segmentsRow - s.TextHeight());
    return {
        {0.2, titleRow, QStringLiteral("WELD LAYOUT DATA:")},
        {0.2, segmentsRow, segments},
        {column, segmentsRow, QStringLiteral(" =   ") + QString::number(layout.Lines.size())},
        {0.2, lengthRow, length},
        {column, lengthRow, QStringLiteral(" =   ") + FeetText(total / 12)},
    };
}

void PrintTexts(platform::Surface& s, const std::vector<BoardText>& texts) {
    SheetFont(s);
    for (const BoardText& t : texts) PrintAt(s, t.x, t.y, t.text);
}

}  // namespace

void MainFrm::ShowCentroidAndTexts(const std::vector<QRectF>& loadTexts) {
    platform::Surface& s = DrawingBoard->GetSurface();
    const double cgX = centroidX_;
    const double cgY = centroidY_;
    s.DrawMode = platform::kDrawModeCopy;
    s.DrawStyle = platform::kStyleSolid;
    s.DrawWidth = 1;
    s.Line(cgX, 0, cgX, DrawingBoard->ScaleHeight(), platform::PaletteColor(4));
    s.Line(0, cgY, DrawingBoard->ScaleWidth(), cgY, platform::PaletteColor(4));

    // "C.G." keeps clear of every other text of the sheet: the labels, the summary and the load's
    // texts. Where its own place meets one (a label on the line through the centroid, or a font wider
    // than the drawing's) it moves beside the cross-hair; the texts themselves stay where they are.
    const std::vector<BoardText> labels = SegmentLabels(s, layout_);
    const std::vector<BoardText> summary = WeldLayoutData(s, layout_);
    s.FontBold = true;
    const QString cg = QStringLiteral("C.G.");
    const double width = s.TextWidth(cg);
    const QRectF own(cgX - width / 2, cgY - 0.065, width, s.TextHeight());
    std::vector<QRectF> taken = loadTexts;
    SheetFont(s);
    // Only a text that starts near enough can reach the label's places: the others, most of a large
    // drawing's labels, are not measured again.
    const double lineHeight = s.TextHeight();
    const double reach = kLabelReach + 2 / platform::Surface::kPixelsPerInch;  // and the gap kept between texts
    const QRectF reachable = own.adjusted(-reach, -reach - lineHeight, reach, reach);
    for (const auto* texts : {&labels, &summary})
        for (const BoardText& t : *texts)
            if (t.x <= reachable.right() && reachable.top() <= t.y && t.y <= reachable.bottom())
                taken.push_back(TextBox(s, t));
    s.FontBold = true;
    const QPointF at = ClearPlaceBesideMark(own, QPointF(cgX, cgY), taken,
                                            QRectF(0, 0, DrawingBoard->ScaleWidth(), DrawingBoard->ScaleHeight()));
    PrintAt(s, at.x(), at.y(), cg);

    PrintTexts(s, labels);
    PrintTexts(s, summary);
}

bool MainFrm::DrawLoad(int mode) {
    bool ok = false;
    const double r = std::fabs(MinOf(static_cast<double>(LinesMinX(layout_.Lines, ok)),
                                      DrawingBoard->ScaleHeight() / 2) * 0.5 * 0.95);
    if (!FitCalculationSheet(kCalculationMargin)) return false;
    const bool left = mouseX_ <= centroidX_;
    const BoardPoint point{static_cast<float>(left ? r : DrawingBoard->ScaleWidth() - r),
                           static_cast<float>(centroidY_), kFalse};
    const std::int16_t side = left ? 0 : 1;
    AppliedLoad& load = layout_.WeldLoad;
    if (mode == 1) {
        load.Position = point;
        load.Side = side;
    } else if (mode == 0) {
        load.Position.Y = point.Y;
    }
    if (!IsTrue(load.Placed)) {
        load.Position = point;
        load.Side = side;
    }
    // The load is placed before the sheet's texts are printed, so "C.G." keeps clear of its texts too.
    ShowCentroidAndTexts(LoadTextBoxes(layout_, load.Position, load.Side, load.Angle));
    DrawLoadEccentricity(DrawingBoard->GetSurface(), layout_, load.Position, load.Side, load.Angle);
    return true;
}

void MainFrm::PlaceLoad(int mode) {
    // Only a group that is shown has a load on the board.
    layout_.WeldLoad.Placed = ToBool16(DrawLoad(mode));
    UpdateCommandPrompt();
}


}  // namespace orv::editor
