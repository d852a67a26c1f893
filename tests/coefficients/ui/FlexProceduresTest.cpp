/*
 * Tests the shared grid-editing procedures FlexEditStart and FlexEditKeyDown by driving
 * EditWindow, a small dialog that joins a FlexGrid and a floating FlexTextBox through event
 * lambdas. Keys and clicks on the grid open the editor over the current cell. Keys in the editor
 * are filtered, and Enter, Tab and the arrows run Format, FlexEditKeyDown and Commit, so a value
 * is stored before the current cell moves. Commit records each stored cell as "row,col" in
 * commits, and okClicks counts default-button clicks; the tests read both to prove that keys
 * stayed inside the grid. Each test starts from a shown, active window with the grid focused and
 * cell (1,1) holding "3.000".
 */
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "coefficients/ui/FlexProcedures.h"
#include "core/shared/KeyFilters.h"
#include "core/shared/NumberText.h"
#include "support/WidgetTest.h"

namespace orv {
namespace {

using platform::FlexGrid;
using platform::FlexTextBox;

// The editing pattern both coefficient windows follow, wired the plainest way around the two
// shared procedures: a grid of 4 body rows and 2 body columns under a header row and beside a label
// column, values formatted "0.000" on commit, and a default button that a leaked key would click.
class EditWindow : public QDialog {
public:
    EditWindow() {
        auto* layout = new QVBoxLayout(this);
        grid = new FlexGrid(this);
        ok = new QPushButton("OK", this);
        ok->setDefault(true);
        layout->addWidget(grid);
        layout->addWidget(ok);
        editor = new FlexTextBox(this);
        // 5 rows and 3 columns, with one fixed row and one fixed column, leave body rows 1 to 4
        // and body columns 1 to 2, the limits the movement cases below depend on.
        grid->SetRows(5);
        grid->SetCols(3);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetRowHeightMin(340);
        grid->SetColWidth(0, 1500);
        grid->SetColWidth(1, 1480);
        grid->SetColWidth(2, 1480);
        // Any nonzero count means an Enter escaped the grid and editor and reached the default
        // button.
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });

        // Escape (27) is ignored here. Other characters go through KeyFilterDecimal, which gives 0
        // for a rejected key such as minus, so only an accepted key opens the editor. As the tests
        // show, a character above 32 replaces the cell text ("7" opens as "7"), while 32 or less
        // opens it on the trimmed cell text.
        grid->KeyPress = [this](int& ch) {
            if (ch == 27) return;
            ch = KeyFilterDecimal(ch);
            if (ch) FlexEditStart(*grid, *editor, ch, true);
        };
        // Double click and F2 (code 113) pass 32, so the edit starts from the trimmed cell text
        // with the caret at its end.
        grid->DblClick = [this] { FlexEditStart(*grid, *editor, 32, true); };
        grid->KeyDown = [this](int code, int) {
            if (code == 113) FlexEditStart(*grid, *editor, 32, true);
            // Delete (46) clears the cell and also the editor, so a later commit cannot write the
            // old text back.
            if (code == 46) {
                grid->SetText(QString());
                editor->setText(QString());
            }
        };
        // Both call Commit, which returns at once when no edit is open. When a move leaves the
        // cell, LeaveCell stores the value in that cell; the tests expect the first recorded
        // commit to be the cell the value was typed in.
        grid->LeaveCell = [this] { Commit(); };
        grid->GotFocus = [this] { Commit(); };
        // While an edit is open, a scroll calls FlexEditStart again with 0 and false; the inset
        // test expects this to move the editor onto its cell's new position.
        grid->Scroll = [this] {
            if (editor->Visible()) FlexEditStart(*grid, *editor, 0, false);
        };
        // Losing focus, for example to a click on another cell, stores the value, so typed text is
        // not lost.
        editor->LostFocus = [this] { Commit(); };
        // Puts the caret after the trimmed text: for "3.000" that is position 5.
        editor->GotFocus = [this] { editor->SetSelStart(static_cast<int>(editor->text().trimmed().size())); };
        // The filter sees the whole current text and the selection length, so acceptance depends
        // on what is already typed. For example, typing "-.5.x" after "4" leaves "4-.5": the
        // second point and the x come back as 0.
        editor->KeyPress = [this](int& ch) {
            const std::string text = editor->text().toStdString();
            ch = KeyFilterSignedNumber(ch, KeyTarget::TextBox(text, static_cast<int>(editor->selectedText().size())));
        };
        // Enter and Tab format first, then let FlexEditKeyDown move, then commit. If the move
        // fires LeaveCell, the value is stored there and the final Commit finds the editor hidden.
        // On the last row, or for Tab, nothing moves and the final Commit stores it. Left and
        // Right leave the editor only with the caret at the text's start or end; otherwise they
        // move the caret. Every other key, Up, Down and Escape included, goes to FlexEditKeyDown.
        editor->KeyDown = [this](int code, int shift) {
            switch (code) {
                case 13:
                case 9:
                    Format();
                    FlexEditKeyDown(*grid, *editor, code, shift);
                    Commit();
                    if (code == 9) grid->SetFocus();
                    break;
                case 37:
                    if (editor->SelStart() == 0) FlexEditKeyDown(*grid, *editor, code, shift);
                    break;
                case 39:
                    if (editor->SelStart() >= editor->text().size()) FlexEditKeyDown(*grid, *editor, code, shift);
                    break;
                default:
                    FlexEditKeyDown(*grid, *editor, code, shift);
            }
        };
        resize(300, 260);
    }

    // Non-empty text is reparsed through LeadingNumber and written as "0.000": "12.5" becomes
    // "12.500". Blank text is left as is, so the cell is emptied.
    void Format() {
        const QString t = editor->text().trimmed();
        if (!t.isEmpty()) editor->setText(QString::fromStdString(FormatNumber(LeadingNumber(t.toStdString()), "0.000")));
    }
    // Writes to whatever cell is current when called, so where Commit runs relative to a move
    // decides which cell gets the value. The hidden-editor check makes the several commit triggers
    // store one edit only once.
    void Commit() {
        if (!editor->Visible()) return;
        Format();
        grid->SetText(editor->text());
        editor->SetVisible(false);
        commits.push_back(std::to_string(grid->Row()) + "," + std::to_string(grid->Col()));
    }

    FlexGrid* grid;
    FlexTextBox* editor;
    QPushButton* ok;
    int okClicks = 0;
    std::vector<std::string> commits;
};

class FlexProceduresTest : public test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        w = std::make_unique<EditWindow>();
        w->show();
        // Keys sent by QTest reach only the focused widget of an active window; if activation
        // fails, the ASSERT stops the setup.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->grid->SetFocus();
        w->grid->SetTextMatrix(1, 1, "3.000");
    }
    void TearDown() override {
        w.reset();
        WidgetTest::TearDown();
    }
    FlexGrid& grid() { return *w->grid; }
    FlexTextBox& editor() { return *w->editor; }
    void Type(QWidget* target, const char* keys) { QTest::keyClicks(target, QString::fromLatin1(keys)); }
    // Grid row and column map to model indices one lower: Centre(3, 2) uses index (2, 1).
    QPoint Centre(int row, int col) {
        return grid().visualRect(grid().model()->index(row - 1, col - 1)).center();
    }

    std::unique_ptr<EditWindow> w;
};

TEST_F(FlexProceduresTest, ATypedKeyStartsTheEditWithThatCharacter) {
    QTest::keyClick(&grid(), Qt::Key_7);
    ASSERT_TRUE(editor().Visible());
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_EQ(editor().text(), "7");
    EXPECT_EQ(editor().SelStart(), 1);
    // Until a commit, the grid keeps its old value.
    EXPECT_EQ(grid().Text(), "3.000");  // nothing committed yet
}

TEST_F(FlexProceduresTest, DoubleClickAndF2StartWithTheTrimmedCellText) {
    // Padding is added so the test shows that the editor gets the trimmed text, whose length 5 is
    // the caret position.
    grid().SetTextMatrix(1, 1, "  3.000     ");
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, Centre(1, 1));
    ASSERT_TRUE(editor().Visible());
    EXPECT_EQ(editor().text(), "3.000");
    EXPECT_EQ(editor().SelStart(), 5);
    // Escape closes the first edit so that F2 opens a new one.
    QTest::keyClick(&editor(), Qt::Key_Escape);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(editor().Visible());
    EXPECT_EQ(editor().text(), "3.000");
    EXPECT_EQ(editor().SelStart(), 5);
}

TEST_F(FlexProceduresTest, TheEditorLiesOverItsCellWithItsTopInset) {
    // Row 2, column 1 is model index (1, 0), used below.
    grid().SetRow(2);
    QTest::keyClick(&grid(), Qt::Key_5);
    const QRect cell = grid().visualRect(grid().model()->index(1, 0));
    const QPoint cellTopLeft = grid().viewport()->mapTo(w.get(), cell.topLeft());
    // 55 twips below the cell's top (4 pixels), bottom on the cell's bottom, the cell's width.
    EXPECT_EQ(editor().x(), cellTopLeft.x());
    EXPECT_EQ(editor().y(), cellTopLeft.y() + 4);
    EXPECT_EQ(editor().y() + editor().height(), cellTopLeft.y() + grid().rowHeight(1));
    EXPECT_EQ(editor().width(), grid().columnWidth(0));
    // It follows its cell when the grid scrolls.
    grid().SetRows(40);
    grid().SetTopRow(2);
    const QPoint moved = grid().viewport()->mapTo(w.get(), grid().visualRect(grid().model()->index(1, 0)).topLeft());
    EXPECT_EQ(editor().y(), moved.y() + 4);
}

TEST_F(FlexProceduresTest, EscapePutsTheCellTextBackAndCommitsNothing) {
    QTest::keyClick(&grid(), Qt::Key_7);
    Type(&editor(), "25");
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_FALSE(editor().Visible());
    // Escape resets the editor text to the cell value as well as hiding the editor.
    EXPECT_EQ(editor().text(), "3.000");
    EXPECT_EQ(grid().Text(), "3.000");
    EXPECT_TRUE(w->commits.empty());
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_TRUE(w->isVisible());  // Esc did not reach the dialog
}

// The typed value lands in the cell where it was typed, and the move is made only then.
TEST_F(FlexProceduresTest, EditorKeysCommitIntoTheirCellAndMove) {
    // Left needs the caret at 0 to leave the editor. Right leaves at once, since typing leaves the
    // caret at the end.
    struct Case {
        const char* name;
        int startRow, startCol;
        Qt::Key key;
        int row, col;  // where the current cell ends
    };
    const Case cases[] = {
        {"Enter", 1, 1, Qt::Key_Return, 2, 1},
        {"Down", 1, 1, Qt::Key_Down, 2, 1},
        {"Enter on the last row stays", 4, 1, Qt::Key_Return, 4, 1},
        {"Up", 3, 2, Qt::Key_Up, 2, 2},
        {"Up on the first scrollable row stays", 1, 2, Qt::Key_Up, 1, 2},
        {"Right at the end", 2, 1, Qt::Key_Right, 2, 2},
        {"Right on the last column stays", 2, 2, Qt::Key_Right, 2, 2},
        {"Left on the first scrollable column stays", 2, 1, Qt::Key_Left, 2, 1},
        {"Tab commits in place", 3, 1, Qt::Key_Tab, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid().SetRowCol(c.startRow, c.startCol);
        // Cleared per case so that front() is this case's first commit; later commits from focus
        // changes may follow it.
        w->commits.clear();
        QTest::keyClick(&grid(), Qt::Key_1);
        // "1" opened the edit and "2.5" is appended, so "12.5" is formatted to "12.500" on
        // leaving.
        Type(&editor(), "2.5");
        if (c.key == Qt::Key_Left) editor().SetSelStart(0);
        QTest::keyClick(&editor(), c.key);
        EXPECT_EQ(grid().TextMatrix(c.startRow, c.startCol), "12.500");
        EXPECT_FALSE(editor().Visible());
        EXPECT_EQ(grid().Row(), c.row);
        EXPECT_EQ(grid().Col(), c.col);
        ASSERT_FALSE(w->commits.empty());
        EXPECT_EQ(w->commits.front(), std::to_string(c.startRow) + "," + std::to_string(c.startCol));
        EXPECT_TRUE(grid().hasFocus());
    }
    EXPECT_EQ(w->okClicks, 0);  // Enter never reached the default button
}

TEST_F(FlexProceduresTest, LeftAndRightMoveTheCaretInsideTheText) {
    grid().SetRowCol(2, 2);
    QTest::keyClick(&grid(), Qt::Key_1);
    // The editor holds "123" with the caret at 3; each Left moves it one place toward 0.
    Type(&editor(), "23");
    QTest::keyClick(&editor(), Qt::Key_Left);
    EXPECT_TRUE(editor().Visible());
    EXPECT_EQ(editor().SelStart(), 2);
    QTest::keyClick(&editor(), Qt::Key_Left);
    QTest::keyClick(&editor(), Qt::Key_Left);
    EXPECT_TRUE(editor().Visible());
    EXPECT_EQ(editor().SelStart(), 0);
    // At position 0 Left commits and moves one column left.
    QTest::keyClick(&editor(), Qt::Key_Left);
    EXPECT_FALSE(editor().Visible());
    EXPECT_EQ(grid().TextMatrix(2, 2), "123.000");
    EXPECT_EQ(grid().Col(), 1);
}

TEST_F(FlexProceduresTest, FiltersAtTheStartAndInsideTheEditor) {
    // A minus cannot start an edit from the grid, but can be typed in the open editor.
    QTest::keyClick(&grid(), Qt::Key_Minus);
    EXPECT_FALSE(editor().Visible());
    QTest::keyClick(&grid(), Qt::Key_4);
    Type(&editor(), "-.5.x");
    EXPECT_EQ(editor().text(), "4-.5");
}

TEST_F(FlexProceduresTest, ClickingAnotherCellCommitsIntoTheCellItWasTypedIn) {
    QTest::keyClick(&grid(), Qt::Key_8);
    // The click moves to (3, 2); the commit still goes to (1, 1), where "8" was typed, and (3, 2)
    // stays empty.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, Centre(3, 2));
    EXPECT_EQ(grid().TextMatrix(1, 1), "8.000");
    EXPECT_EQ(grid().TextMatrix(3, 2), "");
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_FALSE(editor().Visible());
}

TEST_F(FlexProceduresTest, DeleteEmptiesTheCellAndTheEditor) {
    // The editor is hidden; its text is set only to show that Delete also clears it.
    editor().setText("old");
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(grid().TextMatrix(1, 1), "");
    EXPECT_EQ(editor().text(), "");
}

TEST_F(FlexProceduresTest, EnterOnTheGridOpensTheEditorWithTheCellText) {
    // Enter passes every key filter and has a code of 32 or less: it opens the cell, never moves.
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_TRUE(editor().Visible());
    EXPECT_EQ(editor().text(), "3.000");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(w->okClicks, 0);
}

}  // namespace
}  // namespace orv
