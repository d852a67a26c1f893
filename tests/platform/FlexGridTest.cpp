#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/FlexGrid.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

// The tooltip a widget shows for a pointer resting at p; empty for none.
QString ToolTipAt(QWidget* widget, QPoint p) {
    // A tooltip shown before goes first (it stays a moment after it is told to go).
    QToolTip::hideText();
    const QDeadlineTimer gone(3000);
    while (QToolTip::isVisible() && !gone.hasExpired()) QTest::qWait(10);
    QHelpEvent e(QEvent::ToolTip, p, widget->mapToGlobal(p));
    QApplication::sendEvent(widget, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A text shown whole (padding blanks may give way), or cut with a visible "…" after a part that begins
// the whole text, never a part that could pass for the whole.
void ExpectWholeOrVisiblyElided(const QString& whole, const CellTextLayout& shown) {
    SCOPED_TRACE(whole.toStdString() + " shown as " + shown.text.toStdString());
    if (!shown.elided) {
        EXPECT_EQ(shown.text.trimmed(), whole.trimmed());
        return;
    }
    ASSERT_TRUE(shown.text.endsWith(QChar(0x2026)));
    EXPECT_TRUE(whole.trimmed().startsWith(shown.text.chopped(1).trimmed()));
}

// A dialog with a default button behind the grid: a key that leaked to the dialog would click it.
class GridWindow : public QDialog {
public:
    GridWindow() {
        auto* layout = new QVBoxLayout(this);
        grid = new FlexGrid(this);
        button = new QPushButton("OK", this);
        button->setDefault(true);
        layout->addWidget(grid);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { ++defaultClicks; });
        resize(420, 300);
    }
    FlexGrid* grid;
    QPushButton* button;
    int defaultClicks = 0;
};

class FlexGridTest : public test::WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        w = std::make_unique<GridWindow>();
        g = w->grid;
        // A body of 4 rows and 3 columns under one fixed row and beside one fixed column.
        g->SetRows(5);
        g->SetCols(4);
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        g->SetRowHeightMin(340);
        for (int c = 0; c < 4; ++c) g->SetColWidth(c, 1200);
        auto at = [this](const char* what) {
            return std::string(what) + "(" + std::to_string(g->Row()) + "," + std::to_string(g->Col()) + ")";
        };
        g->LeaveCell = [this, at] { events.push_back(at("leave")); };
        g->SelChange = [this, at] { events.push_back(at("sel")); };
        g->Click = [this, at] { events.push_back(at("click")); };
        g->DblClick = [this, at] { events.push_back(at("dbl")); };
        g->MouseDown = [this, at](int button, int, int, int) {
            events.push_back(at(("down" + std::to_string(button)).c_str()));
        };
        g->KeyDown = [this, at](int code, int) { events.push_back(at(("key" + std::to_string(code)).c_str())); };
        g->KeyPress = [this](int& ch) { events.push_back("press" + std::to_string(ch)); };
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        g->setFocus();
        Pump();
        events.clear();
    }
    void TearDown() override {
        w.reset();
        WidgetTest::TearDown();
    }
    QPoint CellCentre(int row, int col) {
        g->scrollTo(g->model()->index(row - g->FixedRows(), col - g->FixedCols()));
        return g->visualRect(g->model()->index(row - g->FixedRows(), col - g->FixedCols())).center();
    }

    std::unique_ptr<GridWindow> w;
    FlexGrid* g = nullptr;
    std::vector<std::string> events;
};

TEST_F(FlexGridTest, StartsOnTheFirstScrollableCell) {
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->Cols(), 4);
}

// Every move leaves the old cell first (Row and Col still name it), then announces the new one;
// the program's moves exactly like the user's.
TEST_F(FlexGridTest, EveryMoveLeavesTheOldCellBeforeItMoves) {
    struct Case {
        const char* name;
        std::function<void(FlexGridTest&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"program Row", [](FlexGridTest& t) { t.g->SetRow(3); }, {"leave(1,1)", "sel(3,1)"}},
        {"program Col", [](FlexGridTest& t) { t.g->SetCol(2); }, {"leave(1,1)", "sel(1,2)"}},
        {"program Row and Col", [](FlexGridTest& t) { t.g->SetRowCol(4, 3); }, {"leave(1,1)", "sel(4,3)"}},
        {"program: same cell", [](FlexGridTest& t) { t.g->SetRowCol(1, 1); }, {}},
        {"program: fixed row refused", [](FlexGridTest& t) { t.g->SetRow(0); }, {}},
        {"program: fixed column refused", [](FlexGridTest& t) { t.g->SetCol(0); }, {}},
        {"program: beyond the last row", [](FlexGridTest& t) { t.g->SetRow(5); }, {}},
        {"key Down", [](FlexGridTest& t) { QTest::keyClick(t.g, Qt::Key_Down); },
         {"key40(1,1)", "leave(1,1)", "sel(2,1)"}},
        {"key Right", [](FlexGridTest& t) { QTest::keyClick(t.g, Qt::Key_Right); },
         {"key39(1,1)", "leave(1,1)", "sel(1,2)"}},
        {"key Up on the first scrollable row", [](FlexGridTest& t) { QTest::keyClick(t.g, Qt::Key_Up); },
         {"key38(1,1)"}},
        {"key Left on the first scrollable column", [](FlexGridTest& t) { QTest::keyClick(t.g, Qt::Key_Left); },
         {"key37(1,1)"}},
        {"mouse click", [](FlexGridTest& t) { QTest::mouseClick(t.g->viewport(), Qt::LeftButton, {}, t.CellCentre(3, 2)); },
         {"leave(1,1)", "sel(3,2)", "down1(3,2)", "click(3,2)"}},
        {"mouse click on the current cell", [](FlexGridTest& t) {
             QTest::mouseClick(t.g->viewport(), Qt::LeftButton, {}, t.CellCentre(1, 1));
         },
         {"down1(1,1)", "click(1,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Back to the start without recording.
            auto leave = std::move(g->LeaveCell);
            auto sel = std::move(g->SelChange);
            g->SetRowCol(1, 1);
            g->LeaveCell = std::move(leave);
            g->SelChange = std::move(sel);
        }
        events.clear();
        c.act(*this);
        Pump();
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(FlexGridTest, ADoubleClickOnAnotherCellMovesThereFirst) {
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "leave(1,1)");
    EXPECT_EQ(events[1], "sel(2,3)");
    EXPECT_EQ(events[2], "down1(2,3)");
    EXPECT_NE(std::find(events.begin(), events.end(), "dbl(2,3)"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "leave(1,1)"), 1);
}

TEST_F(FlexGridTest, ALeaveCellHandlerWritesIntoTheCellBeingLeft) {
    g->LeaveCell = [this] { g->SetText("left " + QString::number(g->Row())); };
    QTest::keyClick(g, Qt::Key_Down);
    g->SetRow(4);
    EXPECT_EQ(g->TextMatrix(1, 1), "left 1");
    EXPECT_EQ(g->TextMatrix(2, 1), "left 2");
    EXPECT_EQ(g->TextMatrix(4, 1), "");
    EXPECT_EQ(g->Row(), 4);
}

TEST_F(FlexGridTest, KeysReachTheHandlersAndNeverTheDialog) {
    // Key-down carries the key code, key-press the character, which the handler may swallow.
    g->KeyPress = [this](int& ch) {
        events.push_back("press" + std::to_string(ch));
        ch = 0;
    };
    QTest::keyClick(g, Qt::Key_7);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(g, Qt::Key_Escape);
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClick(g, Qt::Key_Minus);
    const std::vector<std::string> expected = {"key55(1,1)", "press55", "key13(1,1)", "press13", "key27(1,1)",
                                               "press27",    "key113(1,1)", "key46(1,1)", "key189(1,1)", "press45"};
    EXPECT_EQ(events, expected);
    // Typing never jumps to a matching cell, and Enter and Esc stay with the grid.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(w->defaultClicks, 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FlexGridTest, ShapeTextsAndFormats) {
    g->SetTextMatrix(0, 2, "head");
    g->SetTextMatrix(3, 2, "body");
    g->SetCellForeColorAt(3, 2, QColor(255, 0, 0));
    g->SetRowCol(3, 2);
    EXPECT_EQ(g->Text(), "body");
    g->SetCellBackColor(QColor(0, 255, 0));
    g->SetCellAlignment(CellAlignment::CenterCenter);
    EXPECT_EQ(g->CellBackColorAt(3, 2), QColor(0, 255, 0));
    EXPECT_EQ(g->CellAlignmentAt(3, 2), CellAlignment::CenterCenter);

    // Fewer rows keep the texts of the rows that remain; the current cell comes back inside.
    g->SetRows(3);
    EXPECT_EQ(g->TextMatrix(0, 2), "head");
    EXPECT_EQ(g->Row(), 2);
    g->SetRows(5);
    EXPECT_EQ(g->TextMatrix(3, 2), "");
    g->SetTextMatrix(4, 3, "x");
    g->SetCellForeColorAt(4, 3, QColor(0, 0, 255));
    g->Clear();
    EXPECT_EQ(g->TextMatrix(0, 2), "");
    EXPECT_FALSE(g->CellForeColorAt(4, 3).isValid());
    // Out of range reads give nothing and writes are ignored.
    EXPECT_EQ(g->TextMatrix(9, 9), "");
    g->SetTextMatrix(-1, 0, "x");
}

TEST_F(FlexGridTest, CellGeometryIsInTwipsRelativeToTheGrid) {
    g->SetColWidth(0, 2288);
    g->SetColWidth(1, 1480);
    g->SetRowHeight(0, 952);
    g->SetRowCol(2, 2);
    Pump();
    // 15 twips to a pixel: 2288 twips draw as 153 pixels, 1480 as 99, 952 as 63, 340 as 23.
    const QRect r = g->visualRect(g->model()->index(1, 1)).translated(g->viewport()->pos());
    EXPECT_EQ(g->CellLeft(), r.left() * 15);
    EXPECT_EQ(g->CellTop(), r.top() * 15);
    EXPECT_EQ(g->CellWidth(), 1200);
    EXPECT_EQ(g->CellHeight(), 23 * 15);
    EXPECT_GE(g->CellLeft(), (153 + 99) * 15);
    EXPECT_GE(g->CellTop(), (63 + 23) * 15);
    EXPECT_EQ(g->Left(), g->x() * 15);
    EXPECT_EQ(g->Top(), g->y() * 15);
}

TEST_F(FlexGridTest, ScrollingReportsAndKeepsTheFixedRowInPlace) {
    g->SetRows(40);
    g->SetTextMatrix(0, 1, "header");
    int scrolls = 0;
    g->Scroll = [&] { ++scrolls; };
    const QPoint headerBefore = g->horizontalHeader()->mapTo(w.get(), QPoint(0, 0));
    g->SetTopRow(10);
    Pump();
    EXPECT_EQ(g->TopRow(), 10);
    EXPECT_GE(scrolls, 1);
    EXPECT_EQ(g->horizontalHeader()->mapTo(w.get(), QPoint(0, 0)), headerBefore);
    EXPECT_TRUE(g->horizontalHeader()->isVisible());
    // Moving the current cell down by keys brings it into view.
    g->SetTopRow(1);
    for (int i = 0; i < 30; ++i) QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 31);
    EXPECT_GT(g->TopRow(), 1);
}

TEST_F(FlexGridTest, GotFocusRunsAfterTheFocusArrived) {
    bool hadFocus = false;
    g->GotFocus = [&] { hadFocus = g->hasFocus(); };
    w->button->setFocus();
    g->SetFocus();
    EXPECT_TRUE(hadFocus);
}

TEST_F(FlexGridTest, FixedCellsAreDrawnInTheirColours) {
    g->SetTextMatrix(0, 1, "HEAD");
    g->SetCellBackColorAt(0, 1, QColor(192, 255, 255));
    g->SetCellBackColorAt(2, 0, QColor(0, 0, 255));
    g->SetCellBackColorAt(0, 0, QColor(255, 0, 255));
    g->SetCellBackColorAt(2, 2, QColor(0, 255, 0));
    Pump();
    const QImage img = w->grab().toImage();
    auto colourAt = [&](QWidget* child, QPoint p) { return QColor(img.pixel(child->mapTo(w.get(), p))); };
    const QRect cell22 = g->visualRect(g->model()->index(1, 1));
    EXPECT_EQ(colourAt(g->viewport(), cell22.topLeft() + QPoint(3, cell22.height() - 3)), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(g->horizontalHeader(), QPoint(3, 3)), QColor(192, 255, 255));
    const int row2Top = g->verticalHeader()->sectionViewportPosition(1);
    EXPECT_EQ(colourAt(g->verticalHeader(), QPoint(3, row2Top + 3)), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(g, QPoint(g->verticalHeader()->x() + 3, g->horizontalHeader()->y() + 3)),
              QColor(255, 0, 255));
}

// Numbers wider than their column, in a body cell one line high: blanks that pad them give way, what still
// does not fit is elided with "…" and the whole number is the cell's tooltip; nothing is cut silently or
// broken into a second line. Numbers with digit grouping are numbers (right-aligned) like the others.
TEST_F(FlexGridTest, ATooWideNumberIsElidedVisiblyWithTheWholeTextAsTooltip) {
    // A column just wide enough for 540,580.105 without its blanks: room, grid line and margins.
    const QFontMetricsF fm(g->font());
    const int px = static_cast<int>(std::ceil(fm.horizontalAdvance("540,580.105"))) + 6;
    g->SetColWidth(2, px * kTwipsPerPixel);
    const struct {
        const char* text;
        bool elided;
    } cases[] = {
        {"1.224  ", false},        {"540,580.105  ", false},  {"100000000.000  ", true},
        {"6,738,714.929  ", true}, {"1,000,000.000  ", true}, {"-12345678.000  ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g->SetTextMatrix(2, 2, c.text);
        const CellTextLayout shown = g->TextLayout(2, 2);
        EXPECT_EQ(shown.elided, c.elided);
        EXPECT_FALSE(shown.text.contains('\n'));
        ExpectWholeOrVisiblyElided(c.text, shown);
        EXPECT_LE(fm.horizontalAdvance(shown.text), px - 1);
        EXPECT_TRUE(g->DrawnAlignment(2, 2) & Qt::AlignRight);
        const std::string tip = c.elided ? QString(c.text).trimmed().toStdString() : "";
        EXPECT_EQ(ToolTipAt(g->viewport(), CellCentre(2, 2)).toStdString(), tip);
    }
}

// While inert the grid takes no key and no click (no handler runs, the current cell stays); the
// program still moves it, and keys act again afterwards.
TEST_F(FlexGridTest, AnInertGridTakesNoKeyAndNoClick) {
    g->SetInert(true);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_7,
                        Qt::Key_Return, Qt::Key_Delete, Qt::Key_F2, Qt::Key_Escape})
        QTest::keyClick(g, key);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CellCentre(4, 3));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    QTest::mouseMove(g->viewport(), CellCentre(2, 3));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, CellCentre(2, 3));
    Pump();
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(w->defaultClicks, 0);
    EXPECT_TRUE(w->isVisible());
    g->SetRowCol(3, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"leave(1,1)", "sel(3,2)"}));
    g->SetInert(false);
    events.clear();
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"key40(3,2)", "leave(3,2)", "sel(4,2)"}));
}

TEST_F(FlexGridTest, KeyCodesOfTheKeyboard) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {{Qt::Key_Return, {}, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Escape, {}, 27},
                          {Qt::Key_Tab, {}, 9},     {Qt::Key_Left, {}, 37},  {Qt::Key_Up, {}, 38},
                          {Qt::Key_Right, {}, 39},  {Qt::Key_Down, {}, 40},  {Qt::Key_Delete, {}, 46},
                          {Qt::Key_F2, {}, 113},    {Qt::Key_A, {}, 65},     {Qt::Key_5, {}, 53},
                          {Qt::Key_5, Qt::KeypadModifier, 101}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(VirtualKeyCode(e), c.code) << c.key;
    }
    QKeyEvent shiftCtrl(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(ShiftState(shiftCtrl), 3);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    EXPECT_EQ(CharacterCode(enter), 13);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, {}, QString(QChar(127)));
    EXPECT_EQ(CharacterCode(del), 0);
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, {}, QStringLiteral("7"));
    EXPECT_EQ(CharacterCode(seven), '7');
}

}  // namespace
}  // namespace orv::platform

namespace orv::platform {
namespace {

// A display-only grid whose columns are all fixed: no current cell, every cell drawn.
TEST(FlexGridDisplayOnly, AllColumnsFixed) {
    QDialog w;
    auto* g = new FlexGrid(&w);
    g->SetRows(4);
    g->SetCols(2);
    g->SetFixedRows(0);
    g->SetFixedCols(2);
    g->SetColWidth(0, 700);
    g->SetColWidth(1, 1060);
    g->SetRowHeightMin(295);
    g->resize(140, 100);
    g->SetTextMatrix(2, 1, "x");
    g->SetCellBackColorAt(2, 1, QColor(255, 0, 0));
    EXPECT_EQ(g->Row(), -1);
    EXPECT_EQ(g->Col(), -1);
    int moves = 0;
    g->LeaveCell = [&] { ++moves; };
    g->SetRowCol(1, 1);
    EXPECT_EQ(moves, 0);
    w.show();
    QCoreApplication::processEvents();
    const QImage img = w.grab().toImage();
    // Row 2, column 1: 47 pixels in, two rows of 20 down.
    const QPoint at = g->verticalHeader()->mapTo(&w, QPoint(47 + 20, 2 * 20 + 8));
    EXPECT_EQ(QColor(img.pixel(at)), QColor(255, 0, 0));
}

// Fixed cells, as the summary grids and the table's header hold them: words break at their blanks into
// the lines a tall cell holds; a number never breaks, whatever the height; what does not fit is elided
// and the whole text is the tooltip of the fixed cell under the pointer.
TEST(FlexGridDisplayOnly, WordsWrapNumbersNeverAndWhatDoesNotFitIsElided) {
    QDialog w;
    auto* g = new FlexGrid(&w);
    g->SetRows(2);
    g->SetCols(3);
    g->SetFixedRows(0);
    g->SetFixedCols(3);
    for (int c = 0; c < 3; ++c) g->SetColWidth(c, 1087);
    g->SetRowHeight(0, 952);  // four lines or so
    g->SetRowHeight(1, 295);  // one line
    g->resize(240, 100);
    const QString header = "Number of Bolt Rows on the Vertical";
    g->SetTextMatrix(0, 0, header);
    g->SetTextMatrix(0, 1, "6,738,714.929 12,345.678");
    g->SetTextMatrix(0, 2, "Bolt Group Coefficient\n[C']");
    g->SetTextMatrix(1, 0, "m");
    g->SetTextMatrix(1, 1, "6,738,714.929   ");
    g->SetTextMatrix(1, 2, header);
    w.show();
    QCoreApplication::processEvents();

    const CellTextLayout words = g->TextLayout(0, 0);
    EXPECT_FALSE(words.elided);
    EXPECT_GT(words.text.count('\n'), 0);
    EXPECT_EQ(words.text.split('\n').join(' '), header);
    const CellTextLayout lines = g->TextLayout(0, 2);
    EXPECT_FALSE(lines.elided);
    EXPECT_TRUE(lines.text.endsWith("\n[C']"));
    // Numbers, even with a blank between them and room for more lines; words in a cell one line high.
    for (const QPoint cell : {QPoint(1, 0), QPoint(1, 1), QPoint(2, 1)}) {
        const CellTextLayout shown = g->TextLayout(cell.y(), cell.x());
        EXPECT_TRUE(shown.elided) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains('\n')) << shown.text.toStdString();
        ExpectWholeOrVisiblyElided(g->TextMatrix(cell.y(), cell.x()), shown);
    }
    // The pointer on row 1, column 1 of the fixed columns; then on the label beside it, which fits.
    QWidget* cells = g->verticalHeader()->viewport();
    const int y = g->verticalHeader()->sectionViewportPosition(1) + 5;
    const int col1 = TwipsToPixels(1087) + 10;
    EXPECT_EQ(ToolTipAt(cells, QPoint(col1, y)).toStdString(), "6,738,714.929");
    EXPECT_EQ(ToolTipAt(cells, QPoint(5, y)).toStdString(), "");
    EXPECT_EQ(ToolTipAt(cells, QPoint(2 * TwipsToPixels(1087) + 10, y)), header);
}

}  // namespace
}  // namespace orv::platform
