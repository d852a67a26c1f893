#pragma once
// The grid control of the coefficient windows and the plain text box that floats over its cells
// while a value is typed. FlexGrid is a thin adapter over QTableView: cells are addressed by row and
// column including the fixed (header) rows and columns, which stay in place while the body scrolls;
// sizes are in twips (1/1440 inch, 15 to a pixel); the events are callbacks with the key codes and
// shift states the windows' handlers expect.
//
// The current cell: every move, whether the user's (mouse, arrow keys) or the program's (SetRow,
// SetCol, SetRowCol), first runs LeaveCell while Row and Col still name the cell being left, then
// moves, then runs SelChange. A handler may therefore commit an edit into the cell it belongs to.
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QTableView>

#include <functional>
#include <vector>

class QKeyEvent;

namespace orv::platform {

inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Key codes of the keyboard's keys (13 Enter, 27 Esc, 37-40 Left/Up/Right/Down, 46 Delete, 113 F2,
// ...); 0 for a key without one.
int VirtualKeyCode(const QKeyEvent& key);
// 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(const QKeyEvent& key);
// The character code a key types (8 Backspace, 9 Tab, 13 Enter, 27 Esc included); 0 for none.
int CharacterCode(const QKeyEvent& key);

enum class CellAlignment { General, LeftCenter, CenterCenter, RightCenter };

// A cell's text as the grid draws it in the room the cell gives it. Texts without digits break at their
// blanks (and at their line feeds) into as many lines as the height holds; texts with digits are values
// and never break. Blanks that pad a line give way first, then the cell's margins; a line that still
// does not fit is cut with a visible "…" (elided), never cut silently, so no part of a number reads as
// another number.
struct CellTextLayout {
    QString text;  // the lines, joined by line feeds
    bool elided = false;
    bool intoMargins = false;  // drawn across the margins
};

class FlexGridModel;
class FlexGridHeader;

class FlexGrid : public QTableView {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Changing the row count keeps the texts of the rows that remain.
    int Rows() const { return rows_; }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    // Empties every cell's text and format.
    void Clear();

    // Texts.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

    // The current cell; -1 while the grid has no scrollable cell.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row) { SetRowCol(row, col_); }
    void SetCol(int col) { SetRowCol(row_, col); }
    void SetRowCol(int row, int col);
    // The first scrollable row shown.
    int TopRow() const;
    void SetTopRow(int row);

    // Look (sizes in twips).
    int RowHeightMin() const { return rowHeightMin_; }
    void SetRowHeightMin(int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    QString FontName() const;
    void SetFontName(const QString& name);

    // Format of any cell, and of the current one. An invalid colour is the default one.
    CellAlignment CellAlignmentAt(int row, int col) const;
    void SetCellAlignmentAt(int row, int col, CellAlignment a);
    QColor CellForeColorAt(int row, int col) const;
    void SetCellForeColorAt(int row, int col, const QColor& c);
    QColor CellBackColorAt(int row, int col) const;
    void SetCellBackColorAt(int row, int col, const QColor& c);
    void SetCellAlignment(CellAlignment a) { SetCellAlignmentAt(row_, col_, a); }
    void SetCellForeColor(const QColor& c) { SetCellForeColorAt(row_, col_, c); }
    void SetCellBackColor(const QColor& c) { SetCellBackColorAt(row_, col_, c); }

    // Geometry of the current cell relative to the grid, and of the grid in its parent (twips).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    int Left() const { return PixelsToTwips(x()); }
    int Top() const { return PixelsToTwips(y()); }

    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Events, each run with the current cell already updated (LeaveCell: before it changes).
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(int keyCode, int shift)> KeyDown;
    // The handler may replace the character code; 0 swallows the key.
    std::function<void(int& keyAscii)> KeyPress;
    // button 1 left, 2 right, 4 middle; x and y in twips inside the grid.
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void()> SelChange;
    std::function<void()> LeaveCell;
    std::function<void()> Scroll;
    std::function<void()> GotFocus;

    // For the header painting: the stored look of a cell.
    struct Cell {
        QString text;
        QColor fore;
        QColor back;
        CellAlignment align = CellAlignment::General;
    };
    const Cell& CellAt(int row, int col) const;
    // The alignment a cell is drawn with (General: numbers right, digit grouping included, other texts
    // left).
    Qt::Alignment DrawnAlignment(int row, int col) const;
    // The text of a cell as it is drawn at the cell's width and height in the grid's font, and its
    // tooltip: the whole text (padding blanks trimmed) of a cell that shows it elided, else nothing.
    CellTextLayout TextLayout(int row, int col) const;
    QString CellToolTip(int row, int col) const;

    // While inert (a window's run that must not see the table change) the grid takes no key and no
    // click: the current cell moves only by the program (SetRow, SetCol, SetRowCol).
    void SetInert(bool inert) { inert_ = inert; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    bool event(QEvent* event) override;

private:
    friend class FlexGridSelection;
    friend class FlexGridModel;
    void BeforeMove(const QModelIndex& target);
    void Reshape(int rows, int cols, int fixedRows, int fixedCols);
    void ApplySizes();
    QModelIndex IndexOf(int row, int col) const;
    bool Valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    void CellChanged(int row, int col);
    QRect CurrentCellRect() const;  // pixels, in the grid's coordinates

    FlexGridModel* model_ = nullptr;
    FlexGridHeader* hHeader_ = nullptr;
    FlexGridHeader* vHeader_ = nullptr;
    QWidget* corner_ = nullptr;
    std::vector<Cell> cells_;
    std::vector<int> rowHeights_;  // twips; 0: the minimum row height
    std::vector<int> colWidths_;   // twips
    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    int row_ = -1, col_ = -1;
    int rowHeightMin_ = 0;
    bool pressedInside_ = false;
    bool inert_ = false;
    bool programMove_ = false;
};

// The plain single-line text box laid over a grid cell while a value is typed. Its keys reach the
// window as KeyDown (every key, Tab included, before focus navigation) and then, for a key that
// types a character and while the box still has the focus, KeyPress; Enter, Esc, Tab, Up and Down
// never reach the dialog behind it.
class FlexTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit FlexTextBox(QWidget* parent = nullptr);

    // Caret position (characters).
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int pos) { setCursorPosition(pos); }
    // Geometry in twips in the parent.
    int Left() const { return PixelsToTwips(x()); }
    int Top() const { return PixelsToTwips(y()); }
    int Width() const { return PixelsToTwips(width()); }
    int Height() const { return PixelsToTwips(height()); }
    void SetBounds(int leftTwips, int topTwips, int widthTwips, int heightTwips);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    std::function<void(int keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace orv::platform
