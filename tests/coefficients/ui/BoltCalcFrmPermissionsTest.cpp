// The bolt table over a file the user may not read, in a folder the user may not write: two failed
// saves in a row, then the window closed and opened again in the same run shows the table as the user
// left it; the save that succeeds keeps the unreadable file beside.
#include "coefficients/BoltDataHandling.h"
#include "coefficients/ui/BoltCalcFrm.h"
#include "support/FileFaults.h"
#include "support/WidgetTest.h"

#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>

namespace orv {
namespace {

// Runs the bolt window against a data folder in a temporary directory, so permission changes touch
// only that folder and the table file inside it.
class BoltTableFaults : public test::WidgetTest {
protected:
    // XDG_DATA_HOME is pointed at the temporary directory before any window opens, so BoltFilePath
    // resolves inside it; clearing BoltData stands for a new program run, as the tests' own
    // comments use it.
    void SetUp() override {
        WidgetTest::SetUp();
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataDir_.path().toLocal8Bit());
        BoltData.clear();
    }
    // The window is destroyed first, then the folder gets owner read, write and execute back, so a
    // test that stopped with the folder read-only still leaves it removable.
    void TearDown() override {
        window_.reset();
        QFile::setPermissions(QFileInfo(BoltCalcFrm::BoltFilePath()).path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_DATA_HOME", oldData_);
        BoltData.clear();
        WidgetTest::TearDown();
    }
    // Each call builds a fresh window and waits until it is exposed, so key and mouse events reach
    // a shown widget.
    BoltCalcFrm& Open() {
        window_ = std::make_unique<BoltCalcFrm>();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    BoltCalcFrm& W() { return *window_; }
    // The first character goes to the grid, which may open the editor; the rest go to the editor
    // if it opened, otherwise to the grid, and Return commits.
    void Type(int row, int col, const QString& text) {
        W().cFlex->SetFocus();
        W().cFlex->SetRowCol(row, col);
        QTest::keyClicks(W().cFlex, text.left(1));
        QWidget* target = W().EdiTxt->Visible() ? static_cast<QWidget*>(W().EdiTxt) : W().cFlex;
        if (text.size() > 1) QTest::keyClicks(target, text.mid(1));
        QTest::keyClick(W().EdiTxt->Visible() ? static_cast<QWidget*>(W().EdiTxt) : W().cFlex, Qt::Key_Return);
    }
    void TypeRow(int row, const QStringList& values) {
        for (int c = 0; c < values.size(); ++c) Type(row, c + 1, values[c]);
    }
    QString Cell(int row, int col) { return W().cFlex->TextMatrix(row, col); }
    QTemporaryDir dataDir_;
    QByteArray oldData_;
    std::unique_ptr<BoltCalcFrm> window_;
};

TEST_F(BoltTableFaults, UnreadableFileReadOnlyFolderTwoFailedSavesThenClose) {
    // A table with row 3 saved.
    Open();
    // Row 3 is saved and the window closed, so the file on disk holds that row.
    TypeRow(3, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    window_.reset();
    const QString path = BoltCalcFrm::BoltFilePath();
    // The file's bytes are kept to compare later with the copy set aside as .damaged.
    QByteArray original;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        original = f.readAll();
    }
    ASSERT_FALSE(original.isEmpty());
    BoltData.clear();  // a new run
    // With only owner write, the next opening cannot read the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir_.path().toStdString()));
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    {
        test::AsOrdinaryUser user;
        // Without an ordinary user, permission bits would not bind, so the test is skipped.
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        messages.ClearShown();
        Open();
        // The unreadable file gives one message naming the .damaged name, and row 3 is not loaded.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 13:  Permission denied"));
        EXPECT_TRUE(messages.Shown()[0].text.contains("BoltInputData.dat.damaged"));
        EXPECT_EQ(Cell(3, 1), "");
        TypeRow(1, {"4", "4", "3", "3", "6", "0"});
        // Read and execute only: saves into the folder fail.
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
        // Reopened in the same run, the window shows the rows the user typed, without a message
        // and without a .damaged file yet.
        Open();
        EXPECT_TRUE(messages.Shown().empty());
        EXPECT_EQ(Cell(1, 1), "4");
        EXPECT_EQ(Cell(2, 1), "5");
        EXPECT_FALSE(QFile::exists(path + ".damaged"));
        // With write given back, this save succeeds and sets the unreadable file aside as
        // .damaged.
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
        // Row 3 came only from the old file, so after the successful save it is gone.
        EXPECT_EQ(Cell(3, 1), "");
    }
    QFile kept(path + ".damaged");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}

// Clear Entries in a folder the user may not change: the table empties as asked, but the file stays and
// would bring the rows back at the next opening, so the failure is told.
TEST_F(BoltTableFaults, ClearEntriesThatCannotDeleteTheFileSaysSo) {
    Open();
    TypeRow(1, {"2", "2", "3", "3", "6", "0"});
    QTest::mouseClick(W().SaveButton, Qt::LeftButton);
    const QString path = BoltCalcFrm::BoltFilePath();
    ASSERT_TRUE(QFile::exists(path));
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(dataDir_.path().toStdString()));
    test::AsOrdinaryUser user;
    if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
    // The folder is made read-only, so deleting the file fails.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    messages.ClearShown();
    // The queued Yes answers the confirmation question.
    messages.QueueAnswer(platform::MsgAnswer::Yes);
    QTest::mouseClick(W().ClearButton, Qt::LeftButton);
    EXPECT_EQ(Cell(1, 1), "");
    ASSERT_EQ(messages.Shown().size(), 2u);  // the question, then the failure
    EXPECT_TRUE(messages.Shown()[1].text.startsWith("Error No. 13:  Permission denied"))
        << messages.Shown()[1].text.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    // Write is restored so the temporary directory can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

}  // namespace
}  // namespace orv
