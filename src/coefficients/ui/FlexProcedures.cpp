#include "coefficients/ui/FlexProcedures.h"

#include <QRegion>

#include "core/shared/NumberText.h"
#include "platform/MessageBoxes.h"

namespace orv {

namespace {
// The editor's top stays this far below the cell's top; its bottom meets the cell's bottom.
constexpr int kEditorInsetTwips = 55;
}  // namespace

void FlexEditStart(platform::FlexGrid& grid, platform::FlexTextBox& editor, int key, bool start) {
    if (start) {
        // An edit begun on a current cell the grid was scrolled away from brings the cell back into sight.
        if (grid.Row() >= grid.FixedRows() && grid.Col() >= grid.FixedCols())
            grid.scrollTo(grid.model()->index(grid.Row() - grid.FixedRows(), grid.Col() - grid.FixedCols()));
        if (key > 32 || key < 0) {
            editor.setText(QString(QChar(static_cast<char16_t>(key))));
            editor.SetSelStart(1);
        } else {
            const QString text = grid.Text().trimmed();
            editor.setText(text);
            editor.SetSelStart(static_cast<int>(text.size()));
        }
    }
    editor.SetBounds(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop() + kEditorInsetTwips, grid.CellWidth(),
                     grid.CellHeight() - kEditorInsetTwips);
    // The editor lies over the grid's parent, so a cell scrolled partly or wholly out of the cells'
    // area would carry it over the headers and the controls around the grid: it is drawn only where
    // its cell can be seen, and keeps its text and focus until the edit ends.
    if (QWidget* parent = editor.parentWidget()) {
        const QWidget* view = grid.viewport();
        const QRect cells(parent->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());
        const QRect shown = editor.geometry().intersected(cells).translated(-editor.pos());
        if (shown == editor.rect()) editor.clearMask();
        else if (shown.isEmpty()) editor.setMask(QRegion(-1, -1, 1, 1));  // a region outside the box: nothing drawn
        else editor.setMask(shown);
    }
    editor.SetVisible(true);
    editor.SetFocus();
}

// The focus change commits synchronously (the editor's lost-focus runs inside SetFocus), and the
// grid runs its leave-cell before any move, so the value always lands in the cell it was typed in
// without a trip through the event loop between the two.
void FlexEditKeyDown(platform::FlexGrid& grid, platform::FlexTextBox& editor, int keyCode, int /*shift*/) {
    switch (keyCode) {
        case 13:
        case 40:
            grid.SetFocus();
            if (grid.Row() < grid.Rows() - 1) grid.SetRow(grid.Row() + 1);
            break;
        case 27:
            editor.setText(grid.Text());
            editor.SetVisible(false);  // hidden before the focus leaves it: nothing is committed
            grid.SetFocus();
            break;
        case 37:
            grid.SetFocus();
            if (grid.Col() > grid.FixedCols()) grid.SetCol(grid.Col() - 1);
            break;
        case 38:
            grid.SetFocus();
            if (grid.Row() > grid.FixedRows()) grid.SetRow(grid.Row() - 1);
            break;
        case 39:
            grid.SetFocus();
            if (grid.Col() < grid.Cols() - 1) grid.SetCol(grid.Col() + 1);
            break;
        default:
            break;
    }
}

bool FlexEditRefuseBeyondRange(const platform::FlexGrid& grid, platform::FlexTextBox& editor) {
    if (!ReadLeadingNumber(editor.text().toStdString()).overflow) return false;
    editor.setText(grid.Text());
    return true;
}

void ShowInvalidInput(QWidget* parent, const QString& message) {
    platform::ShowMessage(parent, message, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QStringLiteral("Warning:"));
}

}  // namespace orv
