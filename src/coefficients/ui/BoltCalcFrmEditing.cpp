// Typing into the bolt table: which cells take which keys, the text a value is stored with, the
// recalculation of a row after every commit or deletion, and the summary of the current row.
#include "coefficients/ui/BoltCalcFrm.h"

#include "coefficients/ui/FlexProcedures.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/KeyFilters.h"
#include "core/shared/Numeric.h"
#include "core/shared/NumberText.h"

namespace orv {

using platform::FlexGrid;

namespace {

// Key codes compared against the grid's and the editor's key events; Escape is only tested on key
// presses, the others on key downs.
constexpr int kKeyEsc = 27;
constexpr int kKeyF2 = 113;
constexpr int kKeyDelete = 46;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// The grid's filter for the first key of an edit, judged on the cell's current text.
int GridFilter(int col, int key, const std::string& cellText) {
    // Columns 1 and 2 take digits only, 3 to 5 an unsigned number, 6 a signed one; any other
    // column returns 0, which the caller writes back to swallow the key and so opens no edit.
    if (col == 1 || col == 2) return KeyFilterDigits(key);
    if (col >= 3 && col <= 5) return KeyFilterUnsignedNumber(key, KeyTarget::GridCell(cellText));
    if (col == 6) return KeyFilterSignedNumber(key, KeyTarget::GridCell(cellText));
    return 0;
}

// The invalid-input message of each editable column (1 to 6).
const char* const kInvalidInput[6] = {"Invalid Number of Bolt Rows Input !  ", "Invalid Number of Bolt Rows Input !  ",
                                      "Invalid Bolt Spacing Input !  ",        "Invalid Bolt Spacing Input !  ",
                                      "Invalid Eccentricity Input !  ",        "Invalid Load Angle Input !  "};

// A spacing or eccentricity in inches as feet-inch text with sixteenths ("2 3/4\"").
QString InchesText(const QString& cell) {
    try {
        // The cell holds inches and FormatLength is given feet, so the value is divided by 12
        // first (30 inches goes in as 2.5); text that is not a number gives an empty string.
        return QString::fromStdString(FormatLength(LeadingNumber(cell.toStdString()) / 12.0, 16, 1, false));
    } catch (const NumericError&) {
        return QString();
    }
}

}  // namespace

void BoltCalcFrm::cFlex_MouseDown(int button, int, int, int) {
    if (button == 1) cFlex_SelChange();
}

void BoltCalcFrm::cFlex_SelChange() {
    const int r = cFlex->Row();
    // Row 0 and rows beyond the grid have no inputs to summarize.
    if (r < 1 || r >= cFlex->Rows()) return;
    auto cell = [&](int c) { return TrimBlanks(cFlex->TextMatrix(r, c)); };
    auto put = [](FlexGrid* grid, int row, const QString& source, const QString& text) {
        // An empty source cell leaves the summary cell blank instead of showing a bare suffix such
        // as "°".
        grid->SetTextMatrix(row, 1, source.isEmpty() ? QString() : text);
    };
    put(ccFlex, 0, cell(1), cell(1) + "    ");
    put(ccFlex, 1, cell(2), cell(2) + "    ");
    put(ccFlex, 2, cell(3), InchesText(cell(3)) + "   ");
    put(ccFlex, 3, cell(4), InchesText(cell(4)) + "   ");
    put(xxFlex, 0, cell(5), InchesText(cell(5)) + "  ");
    put(xxFlex, 1, cell(6), cell(6) + "°  ");
    put(xxFlex, 2, cell(7), cell(7) + "   ");
    put(xxFlex, 3, cell(8), cell(8) + "   ");
}

void BoltCalcFrm::cFlex_LeaveCell() {
    // The summary shows the row being left as its cells stand before this commit.
    cFlex_SelChange();
    // The summary is refreshed on every leave; the commit below happens only with the editor open
    // and no run going.
    if (!EdiTxt->Visible() || runActive_) return;
    const int col = cFlex->Col();
    if (!EditableColumn(col)) return;
    // The refusal is only remembered here; its message waits until the row has been recalculated.
    const bool refused = FlexEditRefuseBeyondRange(*cFlex, *EdiTxt);
    // Columns 1 and 2 keep the digits as typed; the numeric columns get their stored text from
    // ModifyTextC.
    if (col >= 3) ModifyTextC(*EdiTxt);
    cFlex->SetText(EdiTxt->text());
    EdiTxt->SetVisible(false);
    Calculate_C(*cFlex);
    // Said once the cell and its row are settled again.
    if (refused) ShowInvalidInput(this, QLatin1String(kInvalidInput[col - 1]));
}

void BoltCalcFrm::cFlex_Scroll() {
    // Only an edit that is already open is restarted, with key 0.
    if (EdiTxt->Visible() && EditableColumn(cFlex->Col())) FlexEditStart(*cFlex, *EdiTxt, 0, false);
}

// Focus coming back to the grid commits an edit left open, just as leaving the cell does.
void BoltCalcFrm::cFlex_GotFocus() { cFlex_LeaveCell(); }

void BoltCalcFrm::cFlex_KeyDown(int keyCode, int) {
    if (runActive_) return;
    const int col = cFlex->Col();
    if (keyCode == kKeyF2 && EditableColumn(col)) FlexEditStart(*cFlex, *EdiTxt, 32, true);
    // Delete empties the cell and the editor only in editable columns, yet the row is recalculated
    // in every column.
    if (keyCode == kKeyDelete) {
        if (EditableColumn(col)) {
            cFlex->SetText(QString());
            EdiTxt->setText(QString());
        }
        // Deleting any input empties the row's coefficients.
        Calculate_C(*cFlex);
    }
}

void BoltCalcFrm::cFlex_KeyPress(int& keyAscii) {
    const int col = cFlex->Col();
    // Escape is let through untouched so it never starts an edit.
    if (runActive_ || keyAscii == kKeyEsc || !EditableColumn(col)) return;
    const int key = GridFilter(col, keyAscii, cFlex->Text().toStdString());
    keyAscii = key;
    if (key) FlexEditStart(*cFlex, *EdiTxt, key, true);
}

void BoltCalcFrm::cFlex_DblClick() {
    if (!runActive_ && EditableColumn(cFlex->Col())) FlexEditStart(*cFlex, *EdiTxt, 32, true);
}

// The caret goes after the trimmed text, so typing adds to the existing value.
void BoltCalcFrm::EdiTxt_GotFocus() { EdiTxt->SetSelStart(static_cast<int>(TrimBlanks(EdiTxt->text()).size())); }

void BoltCalcFrm::EdiTxt_LostFocus() { cFlex_LeaveCell(); }

void BoltCalcFrm::EdiTxt_KeyDown(int keyCode, int shift) {
    const int col = cFlex->Col();
    switch (keyCode) {
        case kKeyEnter:
        case kKeyTab:
            // The numeric columns get their stored text before FlexEditKeyDown moves on;
            // cFlex_LeaveCell then commits it.
            if (col >= 3 && col <= 6) ModifyTextC(*EdiTxt);
            FlexEditKeyDown(*cFlex, *EdiTxt, keyCode, shift);
            cFlex_LeaveCell();
            if (keyCode == kKeyTab) cFlex->SetFocus();
            break;
        case kKeyLeft:
            // Left and Right leave the editor only at the edge of the text; elsewhere they move
            // the caret.
            if (EdiTxt->SelStart() == 0) FlexEditKeyDown(*cFlex, *EdiTxt, keyCode, shift);
            break;
        case kKeyRight:
            if (EdiTxt->SelStart() >= EdiTxt->text().size()) FlexEditKeyDown(*cFlex, *EdiTxt, keyCode, shift);
            break;
        default:
            FlexEditKeyDown(*cFlex, *EdiTxt, keyCode, shift);
            break;
    }
}

int BoltCalcFrm::EdiTxt_Filter(int key, const KeyTarget& target) const {
    const int col = cFlex->Col();
    if (col == 1 || col == 2) return KeyFilterDigits(key);
    if (col >= 3 && col <= 5) return KeyFilterUnsignedNumber(key, target);
    if (col == 6) return KeyFilterSignedNumber(key, target);
    // Unlike GridFilter, any other column here lets the key through unchanged.
    return key;
}

void BoltCalcFrm::EdiTxt_KeyPress(int& keyAscii) {
    const std::string text = EdiTxt->text().toStdString();
    // The filter gets the whole text and the selection length along with the key.
    keyAscii = EdiTxt_Filter(keyAscii, KeyTarget::TextBox(text, static_cast<int>(EdiTxt->selectedText().size())));
}

}  // namespace orv
