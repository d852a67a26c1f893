// The bolt coefficient window driven with the keyboard and mouse, as a user types a table.
#include "coefficients/BoltDataHandling.h"
#include "coefficients/BoltFunctions.h"
#include "coefficients/ui/BoltCalcFrm.h"
#include "core/shared/NumberText.h"
#include "support/FileFaults.h"
#include "support/InputRoads.h"
#include "support/WidgetTest.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include <map>

namespace orv {
namespace {

using platform::MsgAnswer;

class BoltWindow : public test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(dataDir_.isValid());
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataDir_.path().toLocal8Bit());
        BoltData.clear();
    }
    void TearDown() override {
        window_.reset();
        // A test that made the data folder read-only and stopped early leaves it removable.
        QFile::setPermissions(QFileInfo(BoltCalcFrm::BoltFilePath()).path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_DATA_HOME", oldData_);
        BoltData.clear();
        WidgetTest::TearDown();
    }

    BoltCalcFrm& Open() {
        window_ = std::make_unique<BoltCalcFrm>();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    void Reopen() {
        window_.reset();
        Open();
    }
    BoltCalcFrm& W() { return *window_; }

    // Types a value into a cell as a user would: the current cell moves there, the keys go to the
    // grid (the first opens the editor) and then to the editor; the final key commits.
    void Type(int row, int col, const QString& text, Qt::Key finish = Qt::Key_Return) {
        W().cFlex->SetFocus();
        W().cFlex->SetRowCol(row, col);
        QTest::keyClicks(W().cFlex, text.left(1));
        QWidget* target = W().EdiTxt->Visible() ? static_cast<QWidget*>(W().EdiTxt) : W().cFlex;
        if (text.size() > 1) QTest::keyClicks(target, text.mid(1));
        QTest::keyClick(W().EdiTxt->Visible() ? static_cast<QWidget*>(W().EdiTxt) : W().cFlex, finish);
    }
    void TypeRow(int row, const QStringList& values) {
        for (int c = 0; c < values.size(); ++c) Type(row, c + 1, values[c]);
    }
    QString Cell(int row, int col) { return W().cFlex->TextMatrix(row, col); }

    QByteArray FileBytes() {
        QFile f(BoltCalcFrm::BoltFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void PutFile(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(BoltCalcFrm::BoltFilePath()).path());
        QFile f(BoltCalcFrm::BoltFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dataDir_;
    QByteArray oldData_;
    std::unique_ptr<BoltCalcFrm> window_;
};

TEST_F(BoltWindow, FirstOpeningShowsAnEmptyTableOfFifteenRows) {
    Open();
    EXPECT_EQ(W().windowTitle(), "Bolt Group Coefficient");
    EXPECT_EQ(W().cFlex->Rows(), 16);
    EXPECT_EQ(W().cFlex->Cols(), 9);
    EXPECT_EQ(Cell(0, 0), "No.");
    EXPECT_EQ(Cell(0, 7), "Bolt Group Coefficient\n[C]");
    EXPECT_EQ(Cell(15, 0), "15");
    EXPECT_FALSE(W().RemRowButton->isEnabled());
    EXPECT_TRUE(W().AddRowButton->isEnabled());
    EXPECT_EQ(W().ccFlex->TextMatrix(2, 0), "sv");
    EXPECT_EQ(W().xxFlex->TextMatrix(3, 0), "C'");
    EXPECT_TRUE(messages.Shown().empty());
}

// A row typed along with Right at the end of each text: the coefficients appear when the sixth
// input is committed, in the Manual's convention for C.
TEST_F(BoltWindow, AFullRowShowsCAndCPrimeAndTheSummary) {
    Open();
    W().cFlex->SetFocus();
    W().cFlex->SetRowCol(1, 1);
    for (const char* v : {"2", "2", "3", "3", "6", "0"}) {
        QTest::keyClicks(W().cFlex, v);
        ASSERT_TRUE(W().EdiTxt->Visible());
        QTest::keyClick(W().EdiTxt, Qt::Key_Right);
    }
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(1, 3), "3.000  ");
    EXPECT_EQ(Cell(1, 6), "0.000  ");
    EXPECT_EQ(Cell(1, 7), "1.224  ");
    EXPECT_EQ(Cell(1, 8), "8.328  ");
    const QStringList summary = {W().ccFlex->TextMatrix(0, 1), W().ccFlex->TextMatrix(1, 1),
                                 W().ccFlex->TextMatrix(2, 1), W().ccFlex->TextMatrix(3, 1),
                                 W().xxFlex->TextMatrix(0, 1), W().xxFlex->TextMatrix(1, 1),
                                 W().xxFlex->TextMatrix(2, 1), W().xxFlex->TextMatrix(3, 1)};
    EXPECT_EQ(summary, (QStringList{"2    ", "2    ", "3\"   ", "3\"   ", "6\"  ", "0.000°  ", "1.224   ", "8.328   "}));
}

TEST_F(BoltWindow, ChangingAnInputRecomputesAndDeleteEmptiesTheResults) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    const struct {
        const char* angle;
        const char* c;
    } angles[] = {{"30", "1.340  "}, {"-30", "1.340  "}, {"180", "1.224  "}, {"90", "3.926  "}};  // the load's line through the centroid, in the Manual's convention
    for (const auto& a : angles) {
        Type(1, 6, a.angle);
        EXPECT_EQ(Cell(1, 7), a.c) << a.angle;
        EXPECT_EQ(Cell(1, 8), "8.328  ") << a.angle;
    }
    Type(1, 6, "0");
    Type(1, 5, "0");
    EXPECT_EQ(Cell(1, 7), "4.000  ");  // concentric: m·n

    // Delete on any input, and even on a result cell, leaves no coefficient behind.
    W().cFlex->SetRowCol(1, 4);
    QTest::keyClick(W().cFlex, Qt::Key_Delete);
    EXPECT_EQ(Cell(1, 4), "");
    EXPECT_EQ(Cell(1, 7), "");
    EXPECT_EQ(Cell(1, 8), "");
}

// An open edit whose cell scrolls out of the table stays open (its value still lands in its cell)
// but is drawn only inside the table's cells, never over the caption or the headers above them.
TEST_F(BoltWindow, AnOpenEditScrolledOutOfTheTableDrawsNothingOutsideIt) {
    Open();
    const QRect view(W().cFlex->viewport()->mapTo(&W(), QPoint(0, 0)), W().cFlex->viewport()->size());
    W().cFlex->verticalScrollBar()->setValue(4);
    Pump();
    const QImage before = W().grab().toImage();
    W().cFlex->verticalScrollBar()->setValue(0);
    W().cFlex->SetFocus();
    W().cFlex->SetRowCol(1, 3);
    QTest::keyClicks(W().cFlex, "5");
    ASSERT_TRUE(W().EdiTxt->Visible());
    W().cFlex->verticalScrollBar()->setValue(4);
    Pump();
    const QRect box = W().EdiTxt->geometry();
    ASSERT_LT(box.top(), view.top());  // the cell now lies above the table's cells
    const QImage after = W().grab().toImage();
    const qreal ratio = after.devicePixelRatio();
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!view.contains(x, y) && before.pixel(QPoint(x, y) * ratio) != after.pixel(QPoint(x, y) * ratio))
                ++differing;
    EXPECT_EQ(differing, 0);
    // Scrolled back, the whole box shows again.
    W().cFlex->verticalScrollBar()->setValue(0);
    Pump();
    EXPECT_TRUE(W().EdiTxt->mask().isEmpty());
    EXPECT_EQ(W().EdiTxt->visibleRegion(), QRegion(W().EdiTxt->rect()));
    QTest::keyClicks(W().EdiTxt, "0");
    QTest::keyClick(W().EdiTxt, Qt::Key_Return);
    EXPECT_EQ(Cell(1, 3), "50.000  ");
}

// Typing into the current cell after the table was scrolled away from it brings the cell back into
// sight: the edit is never opened where it cannot be seen.
TEST_F(BoltWindow, AnEditStartedOnACellScrolledAwayBringsItIntoSight) {
    Open();
    const QRect view(W().cFlex->viewport()->mapTo(&W(), QPoint(0, 0)), W().cFlex->viewport()->size());
    struct Case {
        const char* name;
        std::function<void()> start;
    } cases[] = {
        {"a typed digit", [&] { QTest::keyClicks(W().cFlex, "4"); }},
        {"F2", [&] { QTest::keyClick(W().cFlex, Qt::Key_F2); }},
    };
    for (const Case& c : cases) {
        W().cFlex->SetFocus();
        W().cFlex->SetRowCol(1, 1);
        W().cFlex->verticalScrollBar()->setValue(W().cFlex->verticalScrollBar()->maximum());
        Pump();
        c.start();
        ASSERT_TRUE(W().EdiTxt->Visible()) << c.name;
        EXPECT_TRUE(view.contains(W().EdiTxt->geometry())) << c.name;
        QTest::keyClick(W().EdiTxt, Qt::Key_Escape);
    }
}

TEST_F(BoltWindow, CellsTakeOnlyTheirKeysAndKeepTheirFormat) {
    Open();
    Type(1, 3, "3");
    EXPECT_EQ(Cell(1, 3), "3.000  ");
    EXPECT_EQ(W().cFlex->Row(), 2);  // Enter moved down
    Type(2, 3, "2.123456");
    EXPECT_EQ(Cell(2, 3), "2.12346  ");
    Type(1, 1, "4");
    EXPECT_EQ(Cell(1, 1), "4");  // counts stay as typed

    // A first "." on a cell that shows one does not start an edit; a minus never starts one in
    // columns 3 to 5, but may in column 6.
    W().cFlex->SetRowCol(1, 3);
    QTest::keyClicks(W().cFlex, ".");
    EXPECT_FALSE(W().EdiTxt->Visible());
    for (int col : {3, 4, 5}) {
        W().cFlex->SetRowCol(3, col);
        QTest::keyClicks(W().cFlex, "-");
        EXPECT_FALSE(W().EdiTxt->Visible()) << col;
    }
    W().cFlex->SetRowCol(3, 6);
    QTest::keyClicks(W().cFlex, "-");
    EXPECT_TRUE(W().EdiTxt->Visible());
    QTest::keyClicks(W().EdiTxt, "15");
    QTest::keyClick(W().EdiTxt, Qt::Key_Return);
    EXPECT_EQ(Cell(3, 6), "-15.000  ");
    // Letters never reach a cell.
    W().cFlex->SetRowCol(4, 1);
    QTest::keyClicks(W().cFlex, "a");
    EXPECT_FALSE(W().EdiTxt->Visible());
    // Result columns are not edited.
    W().cFlex->SetRowCol(4, 7);
    QTest::keyClicks(W().cFlex, "5");
    EXPECT_FALSE(W().EdiTxt->Visible());
    EXPECT_EQ(Cell(4, 7), "");
}

TEST_F(BoltWindow, SummaryOfARowInFeetInchText) {
    Open();
    TypeRow(2, {"3", "3", "3", "3", "18", "-15"});
    W().cFlex->SetRowCol(2, 1);
    EXPECT_EQ(W().ccFlex->TextMatrix(2, 1), "3\"   ");
    EXPECT_EQ(W().ccFlex->TextMatrix(3, 1), "3\"   ");
    EXPECT_EQ(W().xxFlex->TextMatrix(0, 1), "18\"  ");
    EXPECT_EQ(W().xxFlex->TextMatrix(1, 1), "-15.000°  ");
}

TEST_F(BoltWindow, GroupsThatWereTroubleGiveSoundValuesOrNone) {
    Open();
    // Converges (in the Manual's convention about 2.250).
    TypeRow(1, {"3", "2", "3", "3", "6", "0"});
    const BoltResult expected = BoltGroupCoefficient(3, 2, 3, 3, 6, 0);
    ASSERT_TRUE(expected.converged());
    EXPECT_NEAR(expected.value, 2.25, 0.01);
    EXPECT_EQ(Cell(1, 7).toStdString(), FormatNumber(expected.value, "##,##0.000  "));
    // A count of 0 cannot be computed: no stale result stays.
    Type(1, 1, "0");
    EXPECT_EQ(Cell(1, 7), "");
    EXPECT_EQ(Cell(1, 8), "");
    // Too many bolts for the table's counts: no value either.
    Type(1, 1, "999");
    Type(1, 2, "999");
    EXPECT_EQ(Cell(1, 7), "");
}

TEST_F(BoltWindow, SaveCloseAndReopenGivesTheSameTableAndTheFileByteForByte) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Entries succesfully Saved ! ");
    EXPECT_EQ(messages.Shown()[0].icon, platform::MsgIcon::Information);
    // The row as the file's layout writes it, by hand.
    const QByteArray expected = QByteArray::fromHex("0100" "01000000" "00000000" "0100") +
                                QByteArray::fromHex("0100") + "2" + QByteArray::fromHex("0100") + "2" +
                                QByteArray::fromHex("0700") + "3.000  " + QByteArray::fromHex("0700") + "3.000  " +
                                QByteArray::fromHex("0700") + "6.000  " + QByteArray::fromHex("0700") + "0.000  " +
                                QByteArray::fromHex("0700") + "1.224  " + QByteArray::fromHex("0700") + "8.328  ";
    EXPECT_EQ(FileBytes(), expected);
    BoltData.clear();  // a new program run
    Reopen();
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(Cell(1, c).toLatin1(), QList<QByteArray>({"2", "2", "3.000  ", "3.000  ",
                                                                                   "6.000  ", "0.000  ", "1.224  ",
                                                                                   "8.328  "})[c - 1]);
}

// A file from elsewhere whose every text holds bytes 0x80-0xFF: the cells show their Windows-1252
// characters, and Save Entries without an edit writes the file back byte for byte.
TEST_F(BoltWindow, AFileOfEightBitTextsShowsThemAndSavesAsRead) {
    QByteArray file = QByteArray::fromHex("0100" "02000000" "00000000");
    for (int row : {1, 3}) {
        file += QByteArray::fromHex(row == 1 ? "0100" : "0300");
        for (int t = 0; t < 8; ++t) {
            // A number, then sixteen bytes: each row holds every byte 0x80-0xFF, the undefined five included.
            QByteArray text = "15";
            for (int k = 0; k < 16; ++k) text += static_cast<char>(0x80 + (t * 16 + k + (row == 3 ? 96 : 0)) % 128);
            file += static_cast<char>(text.size());
            file += '\0';
            file += text;
        }
    }
    PutFile(file);
    Open();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Cell(1, 1).left(5), QString::fromUtf8("15\u20AC\u0081\u201A"));  // 0x80 € 0x81 0x82 ‚
    EXPECT_EQ(Cell(3, 6).left(3), QString::fromUtf8("15°"));                    // 0xB0
    EXPECT_EQ(Cell(1, 8).right(1), QString::fromUtf8("ÿ"));                     // 0xFF
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Entries succesfully Saved ! ");
    EXPECT_EQ(FileBytes(), file);
}

// The table's blanks are spaces: a row whose only input is a no-break space (0xA0) or a tab, or one with spaces
// around such a byte, is kept by Save Entries without an edit, byte for byte; a row of spaces only is not stored,
// as before.
TEST_F(BoltWindow, OnlySpacesAreBlankSoAnUneditedTableSavesAsRead) {
    // One row of the file: its number, then its eight texts (columns without a text are empty).
    auto row = [](int number, std::map<int, QByteArray> texts) {
        QByteArray bytes = QByteArray(1, static_cast<char>(number)) + '\0';
        for (int c = 1; c <= 8; ++c) bytes += QByteArray(1, static_cast<char>(texts[c].size())) + '\0' + texts[c];
        return bytes;
    };
    auto file = [](int rows, const QByteArray& body) {
        return QByteArray(1, '\1') + '\0' + QByteArray(1, static_cast<char>(rows)) + QByteArray(7, '\0') + body;
    };
    const QByteArray kept = row(1, {{1, "\xA0"}}) + row(2, {{3, "\t"}}) + row(4, {{5, "  \xA0  "}, {6, " \t "}}) +
                            row(5, {{2, " \x01"}, {7, "1.224  "}});
    PutFile(file(4, kept));
    Open();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Cell(1, 1), QString(QChar(0xA0)));
    EXPECT_EQ(Cell(2, 3), "\t");
    EXPECT_EQ(Cell(4, 5), QString("  ") + QChar(0xA0) + "  ");
    // The summary shows the no-break space as the row's text, not as an empty one.
    W().cFlex->SetRowCol(1, 1);
    W().cFlex_SelChange();
    EXPECT_EQ(W().ccFlex->TextMatrix(0, 1), QString(QChar(0xA0)) + "    ");
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Entries succesfully Saved ! ");
    EXPECT_EQ(FileBytes(), file(4, kept));

    // Spaces alone are blank: that row goes, the others stay as read.
    PutFile(file(2, row(2, {{1, "   "}, {4, " "}}) + row(3, {{1, "\xA0"}})));
    BoltData.clear();  // a new program run
    Reopen();
    messages.ClearShown();
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Entries succesfully Saved ! ");
    EXPECT_EQ(FileBytes(), file(1, row(3, {{1, "\xA0"}})));
}

// Numbers wider than their fixed columns, in the table and in the summary of their row: each is shown
// whole or cut with a visible "…" after a part that begins it (never cut or wrapped into what reads as
// another number), and an elided cell's tooltip is its whole text.
TEST_F(BoltWindow, ANumberWiderThanItsColumnIsElidedWithTheWholeNumberInItsTooltip) {
    auto text = [](std::initializer_list<const char*> texts) {
        QByteArray row;
        for (const char* t : texts) row += QByteArray(1, static_cast<char>(qstrlen(t))) + '\0' + t;
        return row;
    };
    PutFile(QByteArray::fromHex("0100" "01000000" "00000000" "0100") +
            text({"3", "3", "3.000  ", "3.000  ", "1000000.000  ", "0.000  ", "6,738,714.929  ", "540,580.105  "}));
    Open();
    QTest::mouseClick(W().cFlex->viewport(), Qt::LeftButton, {},
                      W().cFlex->visualRect(W().cFlex->model()->index(0, 0)).center());
    ASSERT_EQ(W().cFlex->Row(), 1);
    ASSERT_EQ(W().xxFlex->TextMatrix(2, 1), "6,738,714.929   ");

    // Every cell of the row and of both summaries: whole, or elided visibly on one line.
    auto check = [](const platform::FlexGrid& grid, int row, int col) {
        const QString whole = grid.TextMatrix(row, col).trimmed();
        const platform::CellTextLayout shown = grid.TextLayout(row, col);
        SCOPED_TRACE(whole.toStdString() + " shown as " + shown.text.toStdString());
        EXPECT_FALSE(shown.text.contains('\n'));
        if (!shown.elided) {
            EXPECT_EQ(shown.text.trimmed(), whole);
            EXPECT_EQ(grid.CellToolTip(row, col), "");
            return;
        }
        EXPECT_TRUE(shown.text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(whole.startsWith(shown.text.chopped(1).trimmed()));
        EXPECT_EQ(grid.CellToolTip(row, col), whole);
    };
    for (int c = 1; c <= 8; ++c) check(*W().cFlex, 1, c);
    for (int r = 0; r < 4; ++r) {
        check(*W().ccFlex, r, 1);
        check(*W().xxFlex, r, 1);
    }
    // The eccentricity and C are far too wide for their columns.
    EXPECT_TRUE(W().cFlex->TextLayout(1, 5).elided);
    EXPECT_TRUE(W().cFlex->TextLayout(1, 7).elided);
    EXPECT_TRUE(W().xxFlex->TextLayout(2, 1).elided);

    // The pointer resting on C in the table, and on C in the summary.
    auto toolTipAt = [](QWidget* widget, QPoint p) {
        QHelpEvent e(QEvent::ToolTip, p, widget->mapToGlobal(p));
        QApplication::sendEvent(widget, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(toolTipAt(W().cFlex->viewport(), W().cFlex->visualRect(W().cFlex->model()->index(0, 6)).center()),
              "6,738,714.929");
    QWidget* summary = W().xxFlex->verticalHeader()->viewport();
    EXPECT_EQ(toolTipAt(summary, QPoint(platform::TwipsToPixels(700) + 20,
                                        W().xxFlex->verticalHeader()->sectionViewportPosition(2) + 8)),
              "6,738,714.929");
}

TEST_F(BoltWindow, RowsAddedAndRemovedAndStoredRowsBeyondTheTableSurviveASave) {
    StoreSetting("TusmeraSetting", "cFlexRows", "20");
    Open();
    EXPECT_EQ(W().cFlex->Rows(), 20);
    EXPECT_TRUE(W().RemRowButton->isEnabled());
    TypeRow(18, {"4", "1", "3", "3", "6", "0"});
    TypeRow(2, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);

    // The next opening is shorter: row 18 is out of sight but kept by a new save.
    StoreSetting("TusmeraSetting", "cFlexRows", "16");
    BoltData.clear();
    Reopen();
    EXPECT_EQ(W().cFlex->Rows(), 16);
    EXPECT_FALSE(W().RemRowButton->isEnabled());
    Type(2, 6, "90");
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    BoltData.clear();
    Reopen();
    for (int i = 0; i < 3; ++i) QTest::mouseClick(W().AddRowButton, Qt::LeftButton);
    EXPECT_EQ(W().cFlex->Rows(), 19);
    EXPECT_EQ(Cell(18, 0), "18");
    EXPECT_EQ(Cell(18, 1), "4");
    EXPECT_EQ(Cell(18, 7), "1.730  ");
    EXPECT_EQ(Cell(2, 6), "90.000  ");
    EXPECT_TRUE(W().RemRowButton->isEnabled());
    for (int i = 0; i < 3; ++i) QTest::mouseClick(W().RemRowButton, Qt::LeftButton);
    EXPECT_EQ(W().cFlex->Rows(), 16);
    EXPECT_FALSE(W().RemRowButton->isEnabled());
    QTest::mouseClick(W().RemRowButton, Qt::LeftButton);
    EXPECT_EQ(W().cFlex->Rows(), 16);
}

// The window only reads its row count: a settings file the user may read but not write gives it without a
// word; one the user may not read gives 16 rows, told once however often the window opens.
TEST_F(BoltWindow, RowCountFromASettingsFileThatCannotBeRead) {
    OverUnwritableSettingsFiles({dataDir_.path()}, [this](const test::SettingsFileMode& c, const QString& path) {
        for (int opening = 0; opening < 2; ++opening) {
            Reopen();
            EXPECT_EQ(W().cFlex->Rows(), c.readable ? 20 : 16);
            W().close();
        }
        ASSERT_EQ(messages.Shown().size(), c.readable ? 0u : 1u);
        if (!c.readable) {
            EXPECT_TRUE(messages.Shown()[0].text.contains(path + " could not be read"))
                << messages.Shown()[0].text.toStdString();
        }
    });
}

TEST_F(BoltWindow, StoredRowCountsAreReadSoundly) {
    const struct {
        const char* stored;
        int rows;
    } cases[] = {{"10", 16}, {"20", 20}, {"abc", 16}, {"", 16}, {"17.6", 18}, {"99999", 32768}};
    for (const auto& c : cases) {
        StoreSetting("TusmeraSetting", "cFlexRows", c.stored);
        Reopen();
        EXPECT_EQ(W().cFlex->Rows(), c.rows) << c.stored;
        EXPECT_EQ(W().RemRowButton->isEnabled(), c.rows > 16) << c.stored;
        EXPECT_EQ(W().AddRowButton->isEnabled(), c.rows < 32768) << c.stored;
    }
}

// An angle is reduced by whole turns exactly before use: 1E20 degrees is 280 degrees, not 0.
TEST_F(BoltWindow, AHugeAngleIsReducedByWholeTurnsFirst) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "1" + QString(20, '0')});
    TypeRow(2, {"2", "2", "3", "3", "6", "280"});
    TypeRow(3, {"2", "2", "3", "3", "6", "0"});
    EXPECT_EQ(Cell(3, 7), "1.224  ");
    EXPECT_NE(Cell(2, 7), Cell(3, 7));
    EXPECT_EQ(Cell(1, 7), Cell(2, 7));
    EXPECT_EQ(Cell(1, 8), Cell(2, 8));
}

// A number beyond the range of numbers ("1" and 310 zeros) typed into any input cell is refused as it is
// committed (Enter, Tab or a click on another cell): the column's invalid-input message, and the cell keeps its
// earlier text, so the row keeps its coefficients; an empty cell stays empty.
TEST_F(BoltWindow, ANumberBeyondTheRangeIsRefusedAndTheCellKeepsItsText) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    ASSERT_EQ(Cell(1, 7), "1.224  ");
    const QString beyond = "1" + QString(310, '0');
    const char* const expected[7] = {nullptr,
                                     "Invalid Number of Bolt Rows Input !  ",
                                     "Invalid Number of Bolt Rows Input !  ",
                                     "Invalid Bolt Spacing Input !  ",
                                     "Invalid Bolt Spacing Input !  ",
                                     "Invalid Eccentricity Input !  ",
                                     "Invalid Load Angle Input !  "};
    for (int col = 1; col <= 6; ++col) {
        for (int how = 0; how < 3; ++how) {
            SCOPED_TRACE("column " + std::to_string(col) + " commit " + std::to_string(how));
            const QString before = Cell(1, col);
            messages.ClearShown();
            if (how < 2) {
                Type(1, col, beyond, how == 0 ? Qt::Key_Return : Qt::Key_Tab);
            } else {
                W().cFlex->SetFocus();
                W().cFlex->SetRowCol(1, col);
                QTest::keyClicks(W().cFlex, beyond.left(1));
                ASSERT_TRUE(W().EdiTxt->Visible());
                QTest::keyClicks(W().EdiTxt, beyond.mid(1));
                const QRect other = W().cFlex->visualRect(W().cFlex->model()->index(2, 0));
                QTest::mouseClick(W().cFlex->viewport(), Qt::LeftButton, {}, other.center());
            }
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].text, expected[col]);
            EXPECT_EQ(messages.Shown()[0].title, "Warning:");
            EXPECT_EQ(messages.Shown()[0].icon, platform::MsgIcon::Critical);
            EXPECT_FALSE(W().EdiTxt->Visible());
            EXPECT_EQ(Cell(1, col), before);
            EXPECT_EQ(Cell(1, 7), "1.224  ");
            EXPECT_EQ(Cell(1, 8), "8.328  ");
        }
    }
    // An empty cell stays empty.
    messages.ClearShown();
    Type(2, 6, "1" + QString(311, '0'));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Invalid Load Angle Input !  ");
    EXPECT_EQ(Cell(2, 6), "");
}

// A paste into a cell's editor goes through the cell's key filter: a text with one character that could
// not be typed there is refused whole and the editor keeps its text; one that could is taken.
TEST_F(BoltWindow, APasteTakesOnlyWhatCouldBeTyped) {
    Open();
    const struct {
        int col;
        const char* pasted;
        bool taken;
    } cases[] = {
        {1, "2.6", false},  // m: whole numbers
        {3, "-3", false},   // s: no sign
        {5, "-6", false},   // ex: no sign
        {4, "1e3", false},  {3, "abc", false}, {6, "inf", false},
        {6, "-15", true},   // the angle may be negative
        {3, "2.5", true},   {1, "3\n", true},  // a copied line's break is no part of the value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.pasted);
        W().cFlex->SetFocus();
        W().cFlex->SetRowCol(1, c.col);
        QTest::keyClick(W().cFlex, Qt::Key_F2);
        ASSERT_TRUE(W().EdiTxt->Visible());
        W().EdiTxt->setText("7");
        W().EdiTxt->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(W().EdiTxt, Qt::Key_V, Qt::ControlModifier);
        const QString expected = c.taken ? QString::fromLatin1(c.pasted).trimmed() : QStringLiteral("7");
        EXPECT_EQ(W().EdiTxt->text(), expected);
        QTest::keyClick(W().EdiTxt, Qt::Key_Escape);
    }
    // A pasted "-3" in s never reaches the table as a spacing of 3.
    Type(1, 1, "2");
    Type(1, 2, "2");
    W().cFlex->SetRowCol(1, 3);
    QTest::keyClick(W().cFlex, Qt::Key_F2);
    QGuiApplication::clipboard()->setText("-3");
    QTest::keyClick(W().EdiTxt, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(W().EdiTxt, Qt::Key_Return);
    EXPECT_EQ(Cell(1, 3), "");
}

// An input method's text and a key of more than one character go through the cell's filter as well: the
// editor is closed to input methods and refuses such keys, so after Enter the cell holds the typed value.
TEST_F(BoltWindow, InputMethodsAndLongKeysGetNoRefusedCharacterIntoACell) {
    Open();
    for (int col : {1, 3, 6}) {
        SCOPED_TRACE(col);
        Type(2, col, "5");  // typed plainly, for comparison
        W().cFlex->SetFocus();
        W().cFlex->SetRowCol(1, col);
        QTest::keyClicks(W().cFlex, "5");
        ASSERT_TRUE(W().EdiTxt->Visible());
        EXPECT_FALSE(orv::test::TakesInputMethod(W().EdiTxt));
        orv::test::ExpectNoRoadPastTheFilter(W().EdiTxt, "5");
        QTest::keyClick(W().EdiTxt, Qt::Key_Return);
        EXPECT_EQ(Cell(1, col), Cell(2, col));
    }
}

TEST_F(BoltWindow, ClearAsksThenEmptiesTheTableAndDeletesTheFile) {
    Open();
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    EXPECT_EQ(messages.Shown().back().text, "No Entries to Clear ! ");
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    EXPECT_EQ(messages.Shown().back().text, "No Entries to Save ! ");
    EXPECT_EQ(messages.Shown().back().title, "For Your Info:");
    EXPECT_FALSE(QFile::exists(BoltCalcFrm::BoltFilePath()));

    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    // The question's default is No: an Enter meant for the table keeps it.
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    EXPECT_EQ(messages.Shown().back().text, "Are you sure you really want to clear Entries?");
    EXPECT_TRUE(messages.Shown().back().defaultNo);
    EXPECT_EQ(Cell(1, 7), "1.224  ");
    EXPECT_TRUE(QFile::exists(BoltCalcFrm::BoltFilePath()));
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(Cell(1, c), "");
    EXPECT_FALSE(QFile::exists(BoltCalcFrm::BoltFilePath()));
}

TEST_F(BoltWindow, DamagedFilesShowTheMessageOpenEmptyAndStayOnDisk) {
    QByteArray row = QByteArray::fromHex("0100" "01000000" "00000000" "0300" "0100") + "2" +
                     QByteArray::fromHex("0100") + "2" + QByteArray(12, '\0');
    ASSERT_EQ(row.size(), 30);
    const QByteArray files[] = {row.left(20), QByteArray::fromHex("0100" "ffffff7f" "00000000") + row.mid(10)};
    for (const QByteArray& bytes : files) {
        PutFile(bytes);
        BoltData.clear();
        messages.ClearShown();
        Reopen();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 62:  Input past end of file\n\n"));
        // The message says that the file will be kept aside.
        EXPECT_TRUE(messages.Shown()[0].text.contains("BoltInputData.dat.damaged")) << messages.Shown()[0].text.toStdString();
        EXPECT_EQ(messages.Shown()[0].title, "Warning:");
        EXPECT_EQ(messages.Shown()[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(Cell(3, 1), "");
        EXPECT_EQ(FileBytes(), bytes);
    }
    // Saving the table over the damaged file first keeps it beside; Clear Entries after another damaged
    // load keeps it instead of deleting it.
    const QString kept = BoltCalcFrm::BoltFilePath() + ".damaged";
    auto keptBytes = [&] {
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    EXPECT_EQ(messages.Shown().back().text, "Entries succesfully Saved ! ");
    EXPECT_EQ(keptBytes(), files[1]);
    EXPECT_NE(FileBytes(), files[1]);
    PutFile(files[0]);
    Reopen();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    messages.QueueAnswer(MsgAnswer::Yes);
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(BoltCalcFrm::BoltFilePath()));
    EXPECT_EQ(keptBytes(), files[0]);
    QFile::remove(kept);
    // The undamaged one-row file still reads: row 3 with m = n = 2.
    PutFile(row);
    Reopen();
    EXPECT_EQ(Cell(3, 1), "2");
    EXPECT_EQ(Cell(3, 2), "2");
}

TEST_F(BoltWindow, AFailedSaveReportsAndKeepsTheOldFile) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    const QByteArray before = FileBytes();
    ASSERT_FALSE(before.isEmpty());
    for (int r = 2; r <= 15; ++r) TypeRow(r, {"4", "4", "3", "3", "6", "0"});
    messages.ClearShown();
    // The disk refuses the data part way (a file-size limit binds every user, root too).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 100;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. "));
    EXPECT_EQ(FileBytes(), before);
}

// A save refused by the folder (the user may not write it) keeps the old file; the window closed and
// opened again in the same run shows the table as the user left it, not the older file, and the next
// save writes it.
TEST_F(BoltWindow, AfterAFailedSaveTheReopenedWindowShowsTheTableAsLeft) {
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir_.path().toStdString()));
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    const QByteArray before = FileBytes();
    ASSERT_FALSE(before.isEmpty());
    TypeRow(2, {"4", "4", "3", "3", "6", "0"});
    const QString folder = QFileInfo(BoltCalcFrm::BoltFilePath()).path();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    messages.ClearShown();
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 13:  ")) << messages.Shown()[0].text.toStdString();
    EXPECT_EQ(FileBytes(), before);

    Reopen();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(2, 1), "4");
    EXPECT_FALSE(Cell(2, 7).isEmpty());

    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    EXPECT_EQ(messages.Shown().back().text, "Entries succesfully Saved ! ");
    BoltData.clear();  // a new program run reads them from the file
    Reopen();
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(2, 1), "4");
}

TEST_F(BoltWindow, ClosingDuringACalculationWaitsAndWritesNothingAfterwards) {
    Open();
    W().SetYieldInterval(std::chrono::milliseconds(0));
    TypeRow(1, {"2", "2", "3", "3", "6"});
    // The close comes while the last input's calculation lets the event loop run.
    bool askedDuringRun = false, stillOpen = false, buttonsInert = false, editorOpened = true;
    QTimer::singleShot(0, &W(), [&] {
        askedDuringRun = W().Calculating();
        buttonsInert = !W().SaveButton->isEnabled() && !W().ClearButton->isEnabled() && !W().AddRowButton->isEnabled();
        // Typing into the table meanwhile opens no editor: the row cannot change under the run.
        W().cFlex->SetRowCol(2, 1);
        QTest::keyClicks(W().cFlex, "7");
        editorOpened = W().EdiTxt->Visible();
        W().close();
        stillOpen = W().isVisible();
    });
    Type(1, 6, "45");
    ASSERT_TRUE(askedDuringRun);
    EXPECT_TRUE(buttonsInert);
    EXPECT_FALSE(editorOpened);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_TRUE(stillOpen);  // the window waited for the calculation
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().Calculating());
    EXPECT_EQ(Cell(1, 7), "");  // the stopped calculation wrote nothing
    EXPECT_EQ(Cell(1, 8), "");
}

// While a row is solved the table takes no key and no click: typed digits, Delete, F2 and every moving key
// (arrows, pages, Home, End, Enter) leave the texts and the current cell as they were, so the move that
// follows the commit (Enter's, one row down) lands where the user pressed it.
TEST_F(BoltWindow, KeysDuringARunChangeNeitherTheTextsNorTheCurrentCell) {
    Open();
    W().SetYieldInterval(std::chrono::milliseconds(0));
    TypeRow(1, {"2", "2", "3", "3", "6"});
    TypeRow(2, {"4", "1", "3", "3", "6", "0"});
    auto texts = [this] {
        QStringList all;
        for (int r = 1; r < W().cFlex->Rows(); ++r)
            for (int c = 1; c <= 8; ++c) all << Cell(r, c);
        return all;
    };
    bool ran = false;
    QStringList before, after;
    QPoint cellBefore, cellAfter;
    QTimer::singleShot(0, &W(), [&] {
        ran = W().Calculating();
        before = texts();
        cellBefore = {W().cFlex->Col(), W().cFlex->Row()};
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown,
                            Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End, Qt::Key_7, Qt::Key_Delete, Qt::Key_F2,
                            Qt::Key_Backspace, Qt::Key_Return})
            QTest::keyClick(W().cFlex, key);
        QTest::mouseClick(W().cFlex->viewport(), Qt::LeftButton, {},
                          W().cFlex->visualRect(W().cFlex->model()->index(3, 1)).center());
        after = texts();
        cellAfter = {W().cFlex->Col(), W().cFlex->Row()};
    });
    Type(1, 6, "45");
    ASSERT_TRUE(ran);
    EXPECT_EQ(cellBefore, QPoint(6, 1));
    EXPECT_EQ(cellAfter, cellBefore);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(W().EdiTxt->Visible());
    // The run ends: its row shows its coefficients and Enter has moved one row down.
    EXPECT_FALSE(W().Calculating());
    EXPECT_NE(Cell(1, 7), "");
    EXPECT_EQ(W().cFlex->Row(), 2);
    EXPECT_EQ(W().cFlex->Col(), 6);
    // The table takes keys again.
    QTest::keyClick(W().cFlex, Qt::Key_Down);
    EXPECT_EQ(W().cFlex->Row(), 3);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Beyond the range with a decimal part, a sign, or committed by Right at the end of the text: refused the same way.
TEST_F(BoltWindow, BeyondTheRangeInOtherForms) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    ASSERT_EQ(Cell(1, 7), "1.224  ");
    const struct {
        int col;
        QString text;
        Qt::Key key;
        const char* message;
    } cases[] = {
        {4, "1" + QString(310, '0') + ".5", Qt::Key_Return, "Invalid Bolt Spacing Input !  "},
        {3, "1" + QString(310, '0'), Qt::Key_Right, "Invalid Bolt Spacing Input !  "},
        {6, "-1" + QString(311, '0'), Qt::Key_Tab, "Invalid Load Angle Input !  "},
        {5, QString(400, '9'), Qt::Key_Down, "Invalid Eccentricity Input !  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        messages.ClearShown();
        const QString before = Cell(1, c.col);
        Type(1, c.col, c.text, c.key);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, c.message);
        EXPECT_EQ(Cell(1, c.col), before);
        EXPECT_EQ(Cell(1, 7), "1.224  ");
    }
}

// A horizontal load (90 degrees) along an eccentricity passes through the centroid: the group translates, each
// bolt at its ultimate deformation of 0.34 in, so C is m x n x (1 - e^-3.4)^0.55 = 4 x 0.98150, however far ex.
TEST_F(BoltWindow, NinetyDegreesAtAFarEccentricity) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "90"});
    TypeRow(2, {"2", "2", "3", "3", "1" + QString(18, '0'), "90"});
    TypeRow(3, {"2", "2", "3", "3", "1" + QString(30, '0'), "270"});
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell(row, 7), "3.926  ") << row;
}

// A far load gets its coefficient (C' over the lever arm, far below the table's three decimals), never
// "N/C"; one too far for a number to hold C is refused with a message naming the eccentricity, and the row
// shows no coefficients.
TEST_F(BoltWindow, FarLoadsShowTheirCoefficientOrAreRefused) {
    Open();
    messages.ClearShown();
    TypeRow(1, {"2", "2", "3", "3", "3162277660168", "0"});
    EXPECT_EQ(Cell(1, 7), "0.000  ");
    EXPECT_EQ(Cell(1, 8), "8.328  ");
    TypeRow(2, {"3", "3", "3", "3", "944061", "0"});
    EXPECT_EQ(Cell(2, 7), "0.000  ");
    EXPECT_EQ(Cell(2, 8), "28.048  ");
    EXPECT_TRUE(messages.Shown().empty());

    TypeRow(3, {"2", "1", "0.00001", "0.00001", "1" + QString(308, '0'), "0"});
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The eccentricity is too large to analyse.");
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_EQ(messages.Shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(Cell(3, 7), "");
    EXPECT_EQ(Cell(3, 8), "");
    // Brought nearer, the same group has its coefficients again.
    messages.ClearShown();
    Type(3, 5, "1" + QString(300, '0'));
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(Cell(3, 7), "0.000  ");
    EXPECT_EQ(Cell(3, 8), "0.000  ");
}

// A file the user may not read, in a folder the user may not write: two failed saves in a row, then the
// window closed and opened again in the same run shows the table as the user left it; the save that
// succeeds keeps the unreadable file beside.
TEST_F(BoltWindow, UnreadableFileReadOnlyFolderTwoFailedSavesThenClose) {
    // A table with row 3 saved.
    Open();
    TypeRow(3, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    window_.reset();
    const QString path = BoltCalcFrm::BoltFilePath();
    QByteArray original;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        original = f.readAll();
    }
    ASSERT_FALSE(original.isEmpty());
    BoltData.clear();  // a new run
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir_.path().toStdString()));
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        messages.ClearShown();
        Open();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 13:  Permission denied"));
        EXPECT_TRUE(messages.Shown()[0].text.contains("BoltInputData.dat.damaged"));
        EXPECT_EQ(Cell(3, 1), "");
        TypeRow(1, {"4", "4", "3", "3", "6", "0"});
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        messages.ClearShown();
        QTest::mouseClick(W().SaveButton, Qt::LeftButton);
        TypeRow(2, {"5", "5", "3", "3", "6", "0"});
        QTest::mouseClick(W().SaveButton, Qt::LeftButton);
        ASSERT_EQ(messages.Shown().size(), 2u);
        for (const auto& m : messages.Shown()) EXPECT_TRUE(m.text.startsWith("Error No. 13:  ")) << m.text.toStdString();
        W().close();
        window_.reset();
        messages.ClearShown();
        Open();
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(Cell(1, 1), "4");
        EXPECT_EQ(Cell(2, 1), "5");
        EXPECT_FALSE(QFile::exists(path + ".damaged"));
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        messages.ClearShown();
        QTest::mouseClick(W().SaveButton, Qt::LeftButton);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "Entries succesfully Saved ! ");
        window_.reset();
        BoltData.clear();
        Open();
        EXPECT_EQ(Cell(1, 1), "4");
        EXPECT_EQ(Cell(2, 1), "5");
        EXPECT_EQ(Cell(3, 1), "");
    }
    QFile kept(path + ".damaged");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}

// Clear Entries in a folder the user may not change: the table empties as asked, but the file stays and
// would bring the rows back at the next opening, so the failure is told.
TEST_F(BoltWindow, ClearEntriesThatCannotDeleteTheFileSaysSo) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    const QString path = BoltCalcFrm::BoltFilePath();
    ASSERT_TRUE(QFile::exists(path));
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir_.path().toStdString()));
    test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    messages.ClearShown();
    messages.QueueAnswer(platform::MsgAnswer::Yes);
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    EXPECT_EQ(Cell(1, 1), "");
    ASSERT_EQ(messages.Shown().size(), 2u);  // the question, then the failure
    EXPECT_TRUE(messages.Shown()[1].text.startsWith("Error No. 13:  Permission denied"))
        << messages.Shown()[1].text.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

}  // namespace
}  // namespace orv
