#include "platform/FlexGrid.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <utility>

#include "core/shared/NumberText.h"

namespace orv::platform {

int VirtualKeyCode(const QKeyEvent& key) {
    const int k = key.key();
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Minus: return (key.modifiers() & Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period: return (key.modifiers() & Qt::KeypadModifier) ? 110 : 190;
        case Qt::Key_Plus: return (key.modifiers() & Qt::KeypadModifier) ? 107 : 187;
        case Qt::Key_Comma: return 188;
        default: break;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (key.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    return 0;
}

int ShiftState(const QKeyEvent& key) {
    const auto m = key.modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int CharacterCode(const QKeyEvent& key) {
    const QString t = key.text();
    // Delete types nothing, whatever text the keyboard layer gives it.
    if (key.key() == Qt::Key_Delete) return 0;
    if (t.size() == 1 && t.at(0).unicode() != 127) return t.at(0).unicode();
    switch (key.key()) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        default: return 0;
    }
}

namespace {

QColor GridLineColour() { return QColor(160, 160, 160); }

// The room a cell's text has inside the cell: 2 pixels left, 3 right, 1 above and below; a line that
// needs it may also take the margins but for the pixel beside the grid line.
QRectF TextRoom(const QRect& cell) { return QRectF(cell.adjusted(2, 1, -3, -1)); }
QRectF WideTextRoom(const QRect& cell) { return QRectF(cell.adjusted(0, 1, -1, -1)); }
constexpr qreal kMarginWidth = 4;

// Texts with a digit are values (numbers, lengths, counts): broken across lines, one could read as two
// numbers, so only texts without digits are broken at their blanks.
bool HasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); });
}

// One paragraph broken at its blanks into lines of at most width; a word wider than that stays a
// line of its own. A paragraph that fits stays as it is, blanks and all.
QStringList WrapAtBlanks(const QString& paragraph, const QFontMetricsF& fm, qreal width) {
    if (fm.horizontalAdvance(paragraph) <= width) return {paragraph};
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

// Lays text out in room; a line that fits nowhere else may take up to margins pixels more width.
CellTextLayout LayOutCellText(const QString& text, const QFontMetricsF& fm, const QSizeF& room, qreal margins) {
    const qreal width = room.width();
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width; };
    const auto fitsMargins = [&](const QString& s) { return fm.horizontalAdvance(s) <= width + margins; };
    const qreal leading = std::max<qreal>(0, fm.leading());
    const int maxLines = std::max(1, static_cast<int>((room.height() + leading) / (fm.height() + leading)));

    QStringList lines = text.split(QLatin1Char('\n'));
    if (maxLines > 1 && !HasDigit(text)) {
        QStringList wrapped;
        for (const QString& paragraph : lines) wrapped += WrapAtBlanks(paragraph, fm, width);
        lines = wrapped;
    }
    // Lines beyond the cell's height join the last one that is shown, which is then cut like any
    // line too long.
    if (lines.size() > maxLines) {
        QStringList shown = lines.mid(0, maxLines - 1);
        shown << lines.mid(maxLines - 1).join(QLatin1Char(' '));
        lines = shown;
    }
    CellTextLayout layout;
    for (QString& line : lines) {
        // Blanks that pad a text give way first, leading then trailing, then the margins; what still
        // does not fit is cut with a visible "…", so no part of a text poses as the whole.
        while (!fits(line) && line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
        while (!fits(line) && line.endsWith(QLatin1Char(' '))) line.chop(1);
        if (fits(line)) continue;
        layout.intoMargins = true;
        if (fitsMargins(line)) continue;
        line = fm.elidedText(line, Qt::ElideRight, width + margins);
        layout.elided = true;
    }
    layout.text = lines.join(QLatin1Char('\n'));
    return layout;
}

// One cell as the grid draws it, body and fixed alike: the fill, then the text as TextLayout lays it
// out (trailing blanks kept so that right-aligned texts keep their margin).
void PaintCell(QPainter& p, const QRect& r, const FlexGrid& grid, int row, int col, const QColor& defaultFore,
               const QColor& defaultBack, bool fixedLines) {
    const FlexGrid::Cell& cell = grid.CellAt(row, col);
    p.fillRect(r, cell.back.isValid() ? cell.back : defaultBack);
    if (fixedLines) {
        p.setPen(GridLineColour());
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (cell.text.isEmpty()) return;
    p.setPen(cell.fore.isValid() ? cell.fore : defaultFore);
    p.setFont(grid.font());
    QTextOption opt(grid.DrawnAlignment(row, col));
    opt.setFlags(QTextOption::IncludeTrailingSpaces);
    opt.setWrapMode(QTextOption::NoWrap);
    const CellTextLayout layout = grid.TextLayout(row, col);
    p.drawText(layout.intoMargins ? WideTextRoom(r) : TextRoom(r), layout.text, opt);
}

// The fixed row (or column) at pos pixels from the grid's top (left) edge, of count whose sizes in
// twips size(i) gives; -1 past the last.
template <class Size>
int FixedAt(int pos, int count, Size size) {
    for (int i = 0, edge = 0; i < count; ++i) {
        edge += TwipsToPixels(size(i));
        if (pos < edge) return i;
    }
    return -1;
}

// A fixed cell's tooltip event answered: the cell's tooltip shown, or none.
bool ShowFixedCellTip(const FlexGrid& grid, int row, int col, const QHelpEvent& help, QWidget* over) {
    const QString tip = row >= 0 && col >= 0 ? grid.CellToolTip(row, col) : QString();
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help.globalPos(), tip, over);
    return true;
}

}  // namespace

// The scrollable part of the grid, as Qt's view sees it.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, grid_.rows_ - grid_.fixedRows_);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, grid_.cols_ - grid_.fixedCols_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int r = index.row() + grid_.fixedRows_, c = index.column() + grid_.fixedCols_;
        if (role == Qt::DisplayRole) return grid_.CellAt(r, c).text;
        if (role == Qt::ToolTipRole) {
            const QString tip = grid_.CellToolTip(r, c);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }
    void Changed(int r, int c) {
        const QModelIndex i = index(r - grid_.fixedRows_, c - grid_.fixedCols_);
        if (i.isValid()) emit dataChanged(i, i);
    }

private:
    FlexGrid& grid_;
};

// Every move of the current cell passes here first, the user's and the program's alike.
class FlexGridSelection : public QItemSelectionModel {
public:
    FlexGridSelection(QAbstractItemModel* model, FlexGrid& grid) : QItemSelectionModel(model, &grid), grid_(grid) {}
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        // An inert grid's current cell moves only by the program (a move asked for while the program's
        // own move waits on its leave-cell handler is not the program's).
        const bool programMove = std::exchange(grid_.programMove_, false);
        if (grid_.inert_ && !programMove && !silent) return;
        if (index.isValid() && index != currentIndex() && !silent) grid_.BeforeMove(index);
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    bool silent = false;

private:
    FlexGrid& grid_;
};

// Draws a body cell from the grid's store, with the current cell marked.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int r = index.row() + grid_.FixedRows(), c = index.column() + grid_.FixedCols();
        p->save();
        PaintCell(*p, option.rect, grid_, r, c, grid_.palette().color(QPalette::Text),
                  grid_.palette().color(QPalette::Base), false);
        if (r == grid_.Row() && c == grid_.Col()) {
            QColor mark = grid_.palette().color(QPalette::Highlight);
            mark.setAlpha(grid_.hasFocus() ? 60 : 25);
            p->fillRect(option.rect, mark);
            QPen pen(grid_.palette().color(QPalette::Highlight));
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    FlexGrid& grid_;
};

// The fixed rows (horizontal) or fixed columns (vertical), painted from the grid's store: one
// section per scrollable column (row), holding the fixed cells of that column (row).
class FlexGridHeader : public QHeaderView {
public:
    FlexGridHeader(Qt::Orientation o, FlexGrid& grid) : QHeaderView(o, &grid), grid_(grid) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSectionSize(1);
    }
    QSize sizeHint() const override {
        const QSize base = QHeaderView::sizeHint();
        int extent = 0;
        if (orientation() == Qt::Horizontal) {
            for (int r = 0; r < grid_.FixedRows(); ++r) extent += TwipsToPixels(grid_.RowHeight(r));
            return {base.width(), extent};
        }
        for (int c = 0; c < grid_.FixedCols(); ++c) extent += TwipsToPixels(grid_.ColWidth(c));
        return {extent, base.height()};
    }

protected:
    // A fixed cell's tooltip: the section under the pointer holds one fixed cell per fixed row (column).
    bool viewportEvent(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(e);
        const auto& help = *static_cast<QHelpEvent*>(e);
        const int logical = logicalIndexAt(help.pos());
        const auto rowHeight = [this](int r) { return grid_.RowHeight(r); };
        const auto colWidth = [this](int c) { return grid_.ColWidth(c); };
        if (logical < 0) return ShowFixedCellTip(grid_, -1, -1, help, viewport());
        if (orientation() == Qt::Horizontal)
            return ShowFixedCellTip(grid_, FixedAt(help.pos().y(), grid_.FixedRows(), rowHeight),
                                    logical + grid_.FixedCols(), help, viewport());
        return ShowFixedCellTip(grid_, logical + grid_.FixedRows(),
                                FixedAt(help.pos().x(), grid_.FixedCols(), colWidth), help, viewport());
    }

    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        p->save();
        const QColor fore = grid_.palette().color(QPalette::WindowText);
        const QColor back = grid_.palette().color(QPalette::Button);
        if (orientation() == Qt::Horizontal) {
            const int c = logical + grid_.FixedCols();
            int y = rect.top();
            for (int r = 0; r < grid_.FixedRows(); ++r) {
                const int h = TwipsToPixels(grid_.RowHeight(r));
                PaintCell(*p, QRect(rect.left(), y, rect.width(), h), grid_, r, c, fore, back, true);
                y += h;
            }
        } else {
            const int r = logical + grid_.FixedRows();
            int x = rect.left();
            for (int c = 0; c < grid_.FixedCols(); ++c) {
                const int w = TwipsToPixels(grid_.ColWidth(c));
                PaintCell(*p, QRect(x, rect.top(), w, rect.height()), grid_, r, c, fore, back, true);
                x += w;
            }
        }
        p->restore();
    }

private:
    FlexGrid& grid_;
};

namespace {

// The cells where fixed rows and fixed columns meet.
class FlexGridCorner : public QWidget {
public:
    explicit FlexGridCorner(FlexGrid& grid) : QWidget(&grid), grid_(grid) {}

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QWidget::event(e);
        const auto& help = *static_cast<QHelpEvent*>(e);
        const int row = FixedAt(help.pos().y(), grid_.FixedRows(), [this](int r) { return grid_.RowHeight(r); });
        const int col = FixedAt(help.pos().x(), grid_.FixedCols(), [this](int c) { return grid_.ColWidth(c); });
        return ShowFixedCellTip(grid_, row, col, help, this);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor fore = grid_.palette().color(QPalette::WindowText);
        const QColor back = grid_.palette().color(QPalette::Button);
        int y = 0;
        for (int r = 0; r < grid_.FixedRows(); ++r) {
            const int h = TwipsToPixels(grid_.RowHeight(r));
            int x = 0;
            for (int c = 0; c < grid_.FixedCols(); ++c) {
                const int w = TwipsToPixels(grid_.ColWidth(c));
                PaintCell(p, QRect(x, y, w, h), grid_, r, c, fore, back, true);
                x += w;
            }
            y += h;
        }
    }

private:
    FlexGrid& grid_;
};

const FlexGrid::Cell kNoCell{};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
    model_ = new FlexGridModel(*this);
    setModel(model_);
    setSelectionModel(new FlexGridSelection(model_, *this));
    hHeader_ = new FlexGridHeader(Qt::Horizontal, *this);
    vHeader_ = new FlexGridHeader(Qt::Vertical, *this);
    setHorizontalHeader(hHeader_);
    setVerticalHeader(vHeader_);
    setItemDelegate(new FlexGridDelegate(*this));
    corner_ = new FlexGridCorner(*this);
    corner_->hide();
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setGridStyle(Qt::SolidLine);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (Scroll) Scroll();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (Scroll) Scroll();
    });
    Reshape(2, 2, 1, 1);
}

FlexGrid::~FlexGrid() = default;

const FlexGrid::Cell& FlexGrid::CellAt(int row, int col) const {
    return Valid(row, col) ? cells_[static_cast<std::size_t>(row * cols_ + col)] : kNoCell;
}

Qt::Alignment FlexGrid::DrawnAlignment(int row, int col) const {
    switch (CellAt(row, col).align) {
        case CellAlignment::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlignment::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        case CellAlignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlignment::General: break;
    }
    // Numbers to the right, other texts to the left; "1,234.500" is a number as much as "1.224" is, so a
    // column of results lines up whatever their size.
    const bool number = IsNumberText(QString(CellAt(row, col).text).remove(QLatin1Char(',')).toStdString());
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

CellTextLayout FlexGrid::TextLayout(int row, int col) const {
    if (!Valid(row, col) || CellAt(row, col).text.isEmpty()) return {};
    // The cell as it is painted: a body cell leaves its last pixel column and row to the grid line.
    const int line = row >= fixedRows_ && col >= fixedCols_ && showGrid() ? 1 : 0;
    const QRect cell(0, 0, TwipsToPixels(ColWidth(col)) - line, TwipsToPixels(RowHeight(row)) - line);
    return LayOutCellText(CellAt(row, col).text, QFontMetricsF(font()), TextRoom(cell).size(), kMarginWidth);
}

QString FlexGrid::CellToolTip(int row, int col) const {
    return TextLayout(row, col).elided ? CellAt(row, col).text.trimmed() : QString();
}

void FlexGrid::Reshape(int rows, int cols, int fixedRows, int fixedCols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    fixedRows = std::clamp(fixedRows, 0, rows);
    fixedCols = std::clamp(fixedCols, 0, cols);
    // A new layout of fixed cells starts on the first scrollable cell; otherwise the current cell
    // stays where it was when it still exists, else it comes to the nearest body cell.
    const bool newLayout = fixedRows != fixedRows_ || fixedCols != fixedCols_;
    const int oldRow = newLayout ? -1 : row_, oldCol = newLayout ? -1 : col_;
    auto* sel = static_cast<FlexGridSelection*>(selectionModel());
    sel->silent = true;
    model_->Reset([&] {
        std::vector<Cell> cells(static_cast<std::size_t>(rows * cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                cells[static_cast<std::size_t>(r * cols + c)] = cells_[static_cast<std::size_t>(r * cols_ + c)];
        cells_ = std::move(cells);
        rowHeights_.resize(static_cast<std::size_t>(rows), 0);
        colWidths_.resize(static_cast<std::size_t>(cols), 960);
        rows_ = rows;
        cols_ = cols;
        fixedRows_ = fixedRows;
        fixedCols_ = fixedCols;
    });
    if (rows_ > fixedRows_ && cols_ > fixedCols_) {
        row_ = std::clamp(oldRow < 0 ? fixedRows_ : oldRow, fixedRows_, rows_ - 1);
        col_ = std::clamp(oldCol < 0 ? fixedCols_ : oldCol, fixedCols_, cols_ - 1);
        sel->setCurrentIndex(IndexOf(row_, col_), QItemSelectionModel::ClearAndSelect);
    } else {
        row_ = col_ = -1;
    }
    sel->silent = false;
    hHeader_->setVisible(fixedRows_ > 0);
    vHeader_->setVisible(fixedCols_ > 0);
    ApplySizes();
}

void FlexGrid::ApplySizes() {
    for (int c = fixedCols_; c < cols_; ++c) setColumnWidth(c - fixedCols_, TwipsToPixels(ColWidth(c)));
    for (int r = fixedRows_; r < rows_; ++r) setRowHeight(r - fixedRows_, TwipsToPixels(RowHeight(r)));
    hHeader_->updateGeometry();
    vHeader_->updateGeometry();
    updateGeometries();
    viewport()->update();
    hHeader_->viewport()->update();
    vHeader_->viewport()->update();
    corner_->update();
}

void FlexGrid::SetRows(int rows) { Reshape(rows, cols_, fixedRows_, fixedCols_); }
void FlexGrid::SetCols(int cols) { Reshape(rows_, cols, fixedRows_, fixedCols_); }
void FlexGrid::SetFixedRows(int n) { Reshape(rows_, cols_, n, fixedCols_); }
void FlexGrid::SetFixedCols(int n) { Reshape(rows_, cols_, fixedRows_, n); }

void FlexGrid::Clear() {
    for (Cell& c : cells_) c = Cell{};
    viewport()->update();
    hHeader_->viewport()->update();
    vHeader_->viewport()->update();
    corner_->update();
}

QString FlexGrid::TextMatrix(int row, int col) const { return CellAt(row, col).text; }

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (!Valid(row, col)) return;
    cells_[static_cast<std::size_t>(row * cols_ + col)].text = text;
    CellChanged(row, col);
}

void FlexGrid::CellChanged(int row, int col) {
    if (row >= fixedRows_ && col >= fixedCols_) {
        model_->Changed(row, col);
        return;
    }
    hHeader_->viewport()->update();
    vHeader_->viewport()->update();
    corner_->update();
}

QModelIndex FlexGrid::IndexOf(int row, int col) const {
    return model_->index(row - fixedRows_, col - fixedCols_);
}

void FlexGrid::SetRowCol(int row, int col) {
    if (row < fixedRows_ || row >= rows_ || col < fixedCols_ || col >= cols_) return;
    if (row == row_ && col == col_) return;
    programMove_ = true;
    selectionModel()->setCurrentIndex(IndexOf(row, col), QItemSelectionModel::ClearAndSelect);
    programMove_ = false;
}

void FlexGrid::BeforeMove(const QModelIndex&) {
    if (row_ >= 0 && LeaveCell) LeaveCell();
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    const int r = current.row() + fixedRows_, c = current.column() + fixedCols_;
    if (r == row_ && c == col_) return;
    row_ = r;
    col_ = c;
    viewport()->update();
    if (!static_cast<FlexGridSelection*>(selectionModel())->silent && SelChange) SelChange();
}

int FlexGrid::TopRow() const { return verticalScrollBar()->value() + fixedRows_; }

void FlexGrid::SetTopRow(int row) { verticalScrollBar()->setValue(std::max(0, row - fixedRows_)); }

void FlexGrid::SetRowHeightMin(int twips) {
    rowHeightMin_ = std::max(0, twips);
    ApplySizes();
}

int FlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= rows_) return 0;
    const int h = rowHeights_[static_cast<std::size_t>(row)];
    return std::max(h > 0 ? h : 255, rowHeightMin_);
}

void FlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0, twips);
    ApplySizes();
}

int FlexGrid::ColWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[static_cast<std::size_t>(col)] : 0; }

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, twips);
    ApplySizes();
}

QString FlexGrid::FontName() const { return font().family(); }

void FlexGrid::SetFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    hHeader_->setFont(f);
    vHeader_->setFont(f);
    corner_->setFont(f);
}

CellAlignment FlexGrid::CellAlignmentAt(int row, int col) const { return CellAt(row, col).align; }
void FlexGrid::SetCellAlignmentAt(int row, int col, CellAlignment a) {
    if (!Valid(row, col)) return;
    cells_[static_cast<std::size_t>(row * cols_ + col)].align = a;
    CellChanged(row, col);
}
QColor FlexGrid::CellForeColorAt(int row, int col) const { return CellAt(row, col).fore; }
void FlexGrid::SetCellForeColorAt(int row, int col, const QColor& c) {
    if (!Valid(row, col)) return;
    cells_[static_cast<std::size_t>(row * cols_ + col)].fore = c;
    CellChanged(row, col);
}
QColor FlexGrid::CellBackColorAt(int row, int col) const { return CellAt(row, col).back; }
void FlexGrid::SetCellBackColorAt(int row, int col, const QColor& c) {
    if (!Valid(row, col)) return;
    cells_[static_cast<std::size_t>(row * cols_ + col)].back = c;
    CellChanged(row, col);
}

QRect FlexGrid::CurrentCellRect() const {
    if (row_ < 0) return {};
    // The whole section, its grid line included, so an editor laid over it covers the cell.
    const QModelIndex i = IndexOf(row_, col_);
    const QRect r = visualRect(i);
    return QRect(r.topLeft() + viewport()->pos(), QSize(columnWidth(i.column()), rowHeight(i.row())));
}

int FlexGrid::CellLeft() const { return PixelsToTwips(CurrentCellRect().left()); }
int FlexGrid::CellTop() const { return PixelsToTwips(CurrentCellRect().top()); }
int FlexGrid::CellWidth() const { return PixelsToTwips(CurrentCellRect().width()); }
int FlexGrid::CellHeight() const { return PixelsToTwips(CurrentCellRect().height()); }

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!corner_ || !hHeader_ || !vHeader_) return;  // still being built
    if (fixedRows_ > 0 && fixedCols_ > 0) {
        corner_->setGeometry(vHeader_->x(), hHeader_->y(), vHeader_->width(), hHeader_->height());
        corner_->show();
        corner_->raise();
    } else {
        corner_->hide();
    }
}

bool FlexGrid::event(QEvent* event) {
    // Enter and Esc belong to the grid, not to the dialog's default and cancel buttons.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (inert_) return;
    QPointer<FlexGrid> self(this);
    const int code = VirtualKeyCode(*event);
    if (code && KeyDown) KeyDown(code, ShiftState(*event));
    if (!self) return;
    int ch = CharacterCode(*event);
    if (ch && KeyPress) KeyPress(ch);
    if (!self || row_ < 0) return;

    // Moving between the scrollable cells; everything else is left to the handlers above.
    const int page = std::max(1, viewport()->height() / std::max(1, TwipsToPixels(RowHeight(row_))) - 1);
    int r = row_, c = col_;
    switch (code) {
        case 37: --c; break;
        case 38: --r; break;
        case 39: ++c; break;
        case 40: ++r; break;
        case 33: r -= page; break;
        case 34: r += page; break;
        case 36: c = fixedCols_; break;
        case 35: c = cols_ - 1; break;
        default: return;
    }
    SetRowCol(std::clamp(r, fixedRows_, rows_ - 1), std::clamp(c, fixedCols_, cols_ - 1));
    scrollTo(IndexOf(row_, col_));
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    if (inert_) {
        event->accept();
        return;
    }
    QPointer<FlexGrid> self(this);
    pressedInside_ = true;
    QTableView::mousePressEvent(event);
    if (!self) return;
    if (MouseDown) {
        const int button = event->button() == Qt::LeftButton    ? 1
                           : event->button() == Qt::RightButton ? 2
                           : event->button() == Qt::MiddleButton ? 4
                                                                 : 0;
        const auto m = event->modifiers();
        const int shift =
            (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
        MouseDown(button, shift, PixelsToTwips(pos.x()), PixelsToTwips(pos.y()));
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<FlexGrid> self(this);
    QTableView::mouseReleaseEvent(event);
    if (!self) return;
    const bool wasPressed = pressedInside_;
    pressedInside_ = false;
    if (wasPressed && Click) Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (inert_) {
        event->accept();
        return;
    }
    QPointer<FlexGrid> self(this);
    QTableView::mouseDoubleClickEvent(event);
    if (!self) return;
    if (DblClick) DblClick();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    QPointer<FlexGrid> self(this);
    QTableView::focusInEvent(event);
    if (!self) return;
    viewport()->update();
    if (GotFocus) GotFocus();
}

// ---------------------------------------------------------------------------------------------

FlexTextBox::FlexTextBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    hide();
}

void FlexTextBox::SetBounds(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    const int left = TwipsToPixels(leftTwips), top = TwipsToPixels(topTwips);
    // Right and bottom edges rounded on their own, so the box meets the cell's edges exactly.
    setGeometry(left, top, TwipsToPixels(leftTwips + widthTwips) - left, TwipsToPixels(topTwips + heightTwips) - top);
}

void FlexTextBox::SetVisible(bool visible) {
    if (visible) {
        show();
        raise();
        return;
    }
    // Hidden first, so the focus leaving it finds it hidden and commits nothing.
    hide();
}

bool FlexTextBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab is the box's key, not the dialog's focus navigation.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FlexTextBox::keyPressEvent(QKeyEvent* event) {
    event->accept();
    QPointer<FlexTextBox> self(this);
    const int code = VirtualKeyCode(*event);
    if (code && KeyDown) KeyDown(code, ShiftState(*event));
    if (!self) return;
    // These keys have done their work in KeyDown; none types into the box or reaches the dialog.
    if (code == 13 || code == 27 || code == 9 || code == 38 || code == 40) return;
    if (isHidden() || !hasFocus()) return;
    // A key of several characters has no code here; the editor's owner guards the box against it
    // (GuardFilteredBox), as against pastes and input methods.
    const int typed = CharacterCode(*event);
    if (typed == 8 || (typed >= 32 && typed != 127)) {
        int ch = typed;
        if (KeyPress) KeyPress(ch);
        if (!self || ch == 0) return;
        if (ch != typed) {
            if (ch == 8) backspace();
            else insert(QString(QChar(ch)));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void FlexTextBox::focusInEvent(QFocusEvent* event) {
    QPointer<FlexTextBox> self(this);
    QLineEdit::focusInEvent(event);
    if (!self) return;
    deselect();
    if (GotFocus) GotFocus();
}

void FlexTextBox::focusOutEvent(QFocusEvent* event) {
    QPointer<FlexTextBox> self(this);
    QLineEdit::focusOutEvent(event);
    if (!self) return;
    // Switching to another program or opening a menu is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (LostFocus) LostFocus();
}

}  // namespace orv::platform
