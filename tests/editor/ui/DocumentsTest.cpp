// The document side of the main window driven as a user drives it: menu shortcuts and menu items,
// the scripted message boxes and file dialogs answering, files on disk checked byte for byte.
#include "editor/LayoutFile.h"
#include "editor/ui/MainFrm.h"
#include "platform/Surface.h"
#include "support/EditorWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <sys/stat.h>

using orv::BoardPoint;
using orv::Dimension;
using orv::LayoutState;
using orv::WeldLine;
using orv::editor::MainFrm;
using orv::editor::Mode;
using orv::platform::MsgAnswer;
using orv::platform::MsgButtons;
using orv::platform::MsgIcon;

using namespace orv::test;

namespace {

const QString kPrefix = "Orvendal v1.1 - ";

// A drawn line with its number and its length in world inches at a zoom of 1/12.
WeldLine NumberedLine(float x1, float y1, float x2, float y2, int number) {
    WeldLine l = MakeLine(x1, y1, x2, y2);
    l.LineID = "Line Number " + std::to_string(number);
    l.Length = std::hypot(x2 - x1, y2 - y1) * 12;
    return l;
}

class DocumentsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(docs.isValid());
        EditorWindowTest::SetUp();
    }

    QString Doc(const QString& name) const { return docs.filePath(name); }

    // A plate: one 5-ft line drawn at a zoom, with its load placed on the right.
    void DrawPlate() {
        layout.ZoomFactor = 0.05f;
        layout.Lines = {NumberedLine(1, 2, 4, 2, 1)};
        layout.LineCounter = 1;
        layout.WeldLoad = {1, {6, 2, orv::kFalse}, 330.0, 1.5, orv::kTrue};
    }
    void AddSecondLine() {
        layout.Lines.push_back(NumberedLine(1, 3, 4, 3, layout.LineCounter + 1));
        layout.LineCounter += 1;
    }

    void Key(Qt::Key key) { QTest::keyClick(frm.get(), key, Qt::ControlModifier); }

    // Saves the current drawing under a new name through Save Data As.
    void SaveAs(const QString& path) {
        fileDialogs.QueuePath(path);
        frm->Controls().mnuSaveAs->trigger();
        ASSERT_EQ(frm->FileName(), path);
    }

    QStringList RecentSetting() {
        QStringList list;
        for (int i = 1; i <= 8; ++i) list << Setting("Software/Orvendal/RecentFiles", QString::number(i));
        while (!list.isEmpty() && list.back().isEmpty()) list.pop_back();
        return list;
    }

    // The recent-files submenu as the user sees it when the File menu opens.
    QList<QAction*> RecentItems() {
        emit frm->Controls().mnuFile->aboutToShow();
        return frm->Controls().mnuRecnt->actions();
    }

    QTemporaryDir docs;
};

}  // namespace

// Scenario: save a drawing with its load, close, start again with the file named, see it all again.
TEST_F(DocumentsTest, SavedDrawingReopensFromTheCommandLineWithItsViewAndLoad) {
    DrawPlate();
    fileDialogs.QueuePath(Doc("plate"));  // typed without the extension
    Key(Qt::Key_S);
    ASSERT_EQ(fileDialogs.Shown().size(), 1u);
    EXPECT_EQ(fileDialogs.Shown()[0].title, "Specify Filename:");
    EXPECT_EQ(fileDialogs.Shown()[0].filter, "Wld Files (*.wld)");
    const QString path = Doc("plate.wld");
    EXPECT_EQ(frm->FileName(), path);
    EXPECT_EQ(frm->windowTitle(), kPrefix + "PLATE.WLD");
    EXPECT_EQ(RecentSetting(), QStringList{path});
    EXPECT_EQ(FileBytes(path).size(), 197);
    EXPECT_FALSE(orv::editor::DrawingModified(layout));
    EXPECT_TRUE(messages.Shown().empty());
    // Closing right away asks nothing.
    Key(Qt::Key_X);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(messages.Shown().empty());

    LayoutState reopened;
    MainFrm again(reopened, path);
    EXPECT_EQ(again.windowTitle(), kPrefix + "PLATE.WLD");
    EXPECT_EQ(again.FileName(), path);
    EXPECT_EQ(reopened.Lines, layout.Lines);
    EXPECT_EQ(reopened.WeldLoad, layout.WeldLoad);
    EXPECT_EQ(reopened.LineCounter, 1);
    EXPECT_EQ(reopened.ZoomFactor, 0.05f);
    EXPECT_EQ(reopened.OriginY, layout.OriginY);
    EXPECT_FALSE(orv::editor::DrawingModified(reopened));
    EXPECT_EQ(again.ActiveMode(), Mode::DRAW);
    // The line is on the board.
    const QImage board = again.Controls().DrawingBoard->GetSurface().Image();
    EXPECT_EQ(board.pixelColor(2 * 96, 2 * 96), orv::platform::PaletteColor(5));
    EXPECT_TRUE(messages.Shown().empty());
}

// A document saved with lines selected opens in DRAW with nothing selected, by Open as at start-up:
// Delete Selection or Move must not act on lines the user cannot see as selected.
TEST_F(DocumentsTest, DocumentSavedWithASelectionOpensWithNoneSelected) {
    DrawPlate();
    AddSecondLine();
    frm->Controls().mnuSelectionMode->trigger();
    layout.Lines[0].Selected = orv::kTrue;
    SaveAs(Doc("picked.wld"));
    frm->Controls().mnuDrawMode->trigger();

    struct Way { const char* what; std::function<MainFrm&(LayoutState&)> open; };
    std::unique_ptr<MainFrm> started;
    const Way ways[] = {
        {"Open", [&](LayoutState&) -> MainFrm& {
             fileDialogs.QueuePath(Doc("picked.wld"));
             frm->Controls().mnuOpenData->trigger();
             return *frm;
         }},
        {"start-up", [&](LayoutState& state) -> MainFrm& {
             started = std::make_unique<MainFrm>(state, Doc("picked.wld"));
             return *started;
         }},
    };
    for (const Way& way : ways) {
        LayoutState own;
        LayoutState& state = std::string(way.what) == "Open" ? layout : own;
        MainFrm& window = way.open(state);
        ASSERT_EQ(orv::CountLines(state.Lines), 2) << way.what;
        EXPECT_EQ(window.ActiveMode(), Mode::DRAW) << way.what;
        EXPECT_EQ(orv::CountSelectedLines(state.Lines), 0) << way.what;
        window.DeleteButton_Click();
        EXPECT_EQ(orv::CountLines(state.Lines), 2) << way.what;
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(DocumentsTest, CloseAsksOnlyForUnsavedChangesAndCancelKeepsEverything) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    const QByteArray saved = FileBytes(Doc("plate.wld"));
    AddSecondLine();
    const auto lines = layout.Lines;

    messages.QueueAnswer(MsgAnswer::Cancel);
    Key(Qt::Key_X);
    ASSERT_EQ(messages.Shown().size(), 1u);
    const auto& asked = messages.Shown()[0];
    EXPECT_EQ(asked.text, "Save Changes To " + Doc("plate.wld").toUpper() + " ?");
    EXPECT_EQ(asked.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(asked.icon, MsgIcon::Exclamation);
    EXPECT_EQ(asked.title, "Orvendal Warning");
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(layout.Lines, lines);
    EXPECT_EQ(FileBytes(Doc("plate.wld")), saved);

    // No: closes without writing.
    messages.QueueAnswer(MsgAnswer::No);
    frm->close();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(FileBytes(Doc("plate.wld")), saved);

    // Yes: writes under the document's own name, then closes.
    frm->show();
    messages.QueueAnswer(MsgAnswer::Yes);
    frm->Controls().mnuClose->trigger();
    EXPECT_FALSE(frm->isVisible());
    LayoutState back;
    ASSERT_TRUE(orv::editor::LoadWeldFile(back, Doc("plate.wld").toStdString()).ok());
    EXPECT_EQ(back.Lines.size(), 2u);
}

TEST_F(DocumentsTest, ChangesToTheLoadOrAViewChangeAlsoAsk) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    const std::vector<std::function<void()>> changes = {
        [&] { layout.WeldLoad.Eccentricity = 2.0; },
        [&] { layout.WeldLoad.Angle = 45.0; },
        // A pan rewrites the stored points and the origin together.
        [&] {
            for (WeldLine& l : layout.Lines) l.StartPt.X += 0.5f, l.EndPt.X += 0.5f, l.MidPt.X += 0.5f;
            layout.OriginX += 0.5f;
        },
    };
    for (const auto& change : changes) {
        frm->Controls().mnuSaveData->trigger();
        messages.ClearShown();
        change();
        messages.QueueAnswer(MsgAnswer::Cancel);
        frm->close();
        EXPECT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(frm->isVisible());
    }
    // A change of the selection alone is no change.
    frm->Controls().mnuSaveData->trigger();
    messages.ClearShown();
    layout.Lines[0].Selected = orv::kTrue;
    frm->close();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(DocumentsTest, NewOffersToSaveThenStartsAnUntitledDrawingKeepingCounterAndLoad) {
    // Nothing drawn: no question, mixed-case caption.
    Key(Qt::Key_N);
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(frm->windowTitle(), kPrefix + "UnNamed.wld");

    DrawPlate();
    layout.OriginX = 1.0f;
    messages.QueueAnswer(MsgAnswer::Cancel);
    Key(Qt::Key_N);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Save Changes To UNNAMED.WLD ?");
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_TRUE(orv::IsTrue(layout.Lines[0].Exists));

    // Yes on an untitled drawing, then Cancel in the name dialog: nothing changes.
    messages.QueueAnswer(MsgAnswer::Yes);
    fileDialogs.QueueCancel();
    Key(Qt::Key_N);
    EXPECT_TRUE(orv::IsTrue(layout.Lines[0].Exists));
    EXPECT_EQ(frm->FileName(), "UnNamed.wld");

    messages.QueueAnswer(MsgAnswer::No);
    Key(Qt::Key_N);
    EXPECT_EQ(frm->windowTitle(), kPrefix + "UNNAMED.WLD");
    EXPECT_EQ(frm->FileName(), "UnNamed.wld");
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_FALSE(orv::IsTrue(layout.Lines[0].Exists));
    EXPECT_EQ(layout.ZoomFactor, 1.0f);
    EXPECT_EQ(layout.OriginX, 0.0f);
    EXPECT_EQ(layout.LineCounter, 1);
    EXPECT_EQ(layout.WeldLoad.Eccentricity, 1.5);
    EXPECT_EQ(frm->ActiveMode(), Mode::DRAW);
    EXPECT_FALSE(orv::editor::DrawingModified(layout));
    EXPECT_TRUE(RecentSetting().isEmpty());
}

TEST_F(DocumentsTest, NewAfterYesSavesTheTitledDocumentUnderItsName) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    AddSecondLine();
    messages.QueueAnswer(MsgAnswer::Yes);
    Key(Qt::Key_N);
    EXPECT_EQ(fileDialogs.Shown().size(), 1u);  // only the Save As above
    LayoutState back;
    ASSERT_TRUE(orv::editor::LoadWeldFile(back, Doc("plate.wld").toStdString()).ok());
    EXPECT_EQ(back.Lines.size(), 2u);
    EXPECT_EQ(frm->windowTitle(), kPrefix + "UNNAMED.WLD");
}

TEST_F(DocumentsTest, OpenReplacesTheDrawingAndAnUnreadableFileChangesNothing) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    AddSecondLine();
    SaveAs(Doc("two.wld"));
    // A third document, truncated.
    QByteArray bytes = FileBytes(Doc("plate.wld"));
    bytes.truncate(150);
    {
        QFile f(Doc("broken.wld"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    fileDialogs.QueuePath(Doc("plate.wld"));
    Key(Qt::Key_O);  // unchanged since saved: no question
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(fileDialogs.Shown().back().title, "Open File:");
    EXPECT_TRUE(fileDialogs.Shown().back().fileMustExist);
    EXPECT_EQ(frm->FileName(), Doc("plate.wld"));
    EXPECT_EQ(frm->windowTitle(), kPrefix + "PLATE.WLD");
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_EQ(RecentSetting(), (QStringList{Doc("plate.wld"), Doc("two.wld")}));

    // The broken file, with changes pending and answered No.
    layout.Lines[0].EndPt.X = 5.0f;
    const auto lines = layout.Lines;
    const auto snapshot = layout.LinesSnapshot;
    messages.QueueAnswer(MsgAnswer::No);
    fileDialogs.QueuePath(Doc("broken.wld"));
    frm->Controls().mnuOpenData->trigger();
    ASSERT_EQ(messages.Shown().size(), 2u);
    const auto& refused = messages.Shown()[1];
    EXPECT_EQ(refused.text, "The document's format is invalid or not supported.");
    EXPECT_EQ(refused.icon, MsgIcon::Critical);
    EXPECT_EQ(refused.title, "Warning:");
    EXPECT_EQ(frm->FileName(), Doc("plate.wld"));
    EXPECT_EQ(frm->windowTitle(), kPrefix + "PLATE.WLD");
    EXPECT_EQ(layout.Lines, lines);
    EXPECT_EQ(layout.LinesSnapshot, snapshot);
    EXPECT_TRUE(orv::editor::DrawingModified(layout));
    EXPECT_EQ(RecentSetting(), (QStringList{Doc("plate.wld"), Doc("two.wld")}));
    EXPECT_EQ(FileBytes(Doc("broken.wld")), bytes);

    // Cancel in the Open dialog ends the command.
    messages.QueueAnswer(MsgAnswer::No);
    fileDialogs.QueueCancel();
    frm->Controls().mnuOpenData->trigger();
    EXPECT_EQ(layout.Lines, lines);
}

TEST_F(DocumentsTest, UnreadableDocumentAtStartUpLeavesTheEditorUntitledAndTheListAlone) {
    QFile f(Doc("garbage.wld"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, '\x7f'));
    f.close();
    LayoutState other;
    MainFrm started(other, Doc("garbage.wld"));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "The document's format is invalid or not supported.");
    EXPECT_EQ(started.windowTitle(), MainFrm::kTitle);
    EXPECT_TRUE(started.FileName().isEmpty());
    EXPECT_FALSE(orv::IsTrue(other.Lines[0].Exists));
    EXPECT_TRUE(RecentSetting().isEmpty());
}

TEST_F(DocumentsTest, FailedSaveKeepsTheOldFileAndTheWholeStateAndCancelsWhatFollows) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    const QString path = Doc("plate.wld");
    const QByteArray old = FileBytes(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    AddSecondLine();
    const QString caption = frm->windowTitle();

    Key(Qt::Key_S);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Error No. 13:  Permission denied");
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_TRUE(orv::editor::DrawingModified(layout));
    EXPECT_EQ(frm->windowTitle(), caption);

    // Yes to the question on closing: the save fails, so the window stays open.
    messages.QueueAnswer(MsgAnswer::Yes);
    frm->close();
    EXPECT_TRUE(frm->isVisible());
    // The same for New and Open: nothing cleared, nothing opened.
    messages.QueueAnswer(MsgAnswer::Yes);
    Key(Qt::Key_N);
    EXPECT_EQ(layout.Lines.size(), 2u);
    messages.QueueAnswer(MsgAnswer::Yes);
    const std::size_t dialogs = fileDialogs.Shown().size();
    Key(Qt::Key_O);
    EXPECT_EQ(layout.Lines.size(), 2u);
    EXPECT_EQ(fileDialogs.Shown().size(), dialogs);  // the Open dialog never came

    // Save As into a folder that does not exist: the name, caption and list stay.
    messages.ClearShown();
    fileDialogs.QueuePath(Doc("no/such/folder/plate.wld"));
    frm->Controls().mnuSaveAs->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. "));
    EXPECT_EQ(frm->FileName(), path);
    EXPECT_EQ(frm->windowTitle(), caption);
    EXPECT_EQ(RecentSetting(), QStringList{path});
    EXPECT_TRUE(orv::editor::DrawingModified(layout));
}

TEST_F(DocumentsTest, EveryNameDialogAsksBeforeOverwriting) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    const QByteArray first = FileBytes(Doc("plate.wld"));
    AddSecondLine();
    // Save As onto it: No brings the dialog back; then Cancel.
    messages.QueueAnswer(MsgAnswer::No);
    fileDialogs.QueuePath(Doc("plate.wld"));
    fileDialogs.QueueCancel();
    frm->Controls().mnuSaveAs->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "plate.wld already exists.\nDo you want to replace it?");
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(FileBytes(Doc("plate.wld")), first);

    // The save question of an untitled drawing asks too.
    messages.QueueAnswer(MsgAnswer::No);
    Key(Qt::Key_N);
    DrawPlate();
    messages.ClearShown();
    messages.QueueAnswer(MsgAnswer::Yes);  // save changes
    messages.QueueAnswer(MsgAnswer::Yes);  // replace
    fileDialogs.QueuePath(Doc("plate"));
    Key(Qt::Key_N);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[1].text, "plate.wld already exists.\nDo you want to replace it?");
    EXPECT_EQ(FileBytes(Doc("plate.wld")).size(), 197);
    EXPECT_EQ(RecentSetting().first(), Doc("plate.wld"));
}

TEST_F(DocumentsTest, SavingAnEmptyDrawingIsRefused) {
    for (QAction* a : {frm->Controls().mnuSaveData, frm->Controls().mnuSaveAs}) {
        messages.ClearShown();
        a->trigger();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].text, "No Data to save !  ");
        EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    }
    EXPECT_TRUE(fileDialogs.Shown().empty());
}

TEST_F(DocumentsTest, RecentMenuListsTheDocumentsAndOpensThem) {
    QList<QAction*> items = RecentItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "Empty");
    EXPECT_FALSE(items[0]->isEnabled());

    DrawPlate();
    QStringList saved;
    for (const char* name : {"a.wld", "b.wld", "c.wld", "d.wld", "A.wld", "R&D.wld"}) {
        SaveAs(Doc(name));
        saved.prepend(Doc(name));
    }
    EXPECT_EQ(RecentSetting(), saved);
    items = RecentItems();
    ASSERT_EQ(items.size(), 6);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_EQ(items[0]->text(), Doc("R&&D.wld"));  // shown, not a mnemonic
    EXPECT_EQ(items[0]->data().toString(), Doc("R&D.wld"));
    EXPECT_EQ(items[1]->text(), Doc("A.wld"));

    // The fourth entry (c.wld) moves to the top; the first three move down one.
    items[3]->trigger();
    EXPECT_EQ(frm->FileName(), Doc("c.wld"));
    EXPECT_EQ(frm->windowTitle(), kPrefix + "C.WLD");
    EXPECT_EQ(RecentSetting(), (QStringList{Doc("c.wld"), Doc("R&D.wld"), Doc("A.wld"), Doc("d.wld"),
                                            Doc("b.wld"), Doc("a.wld")}));

    // Nine different documents keep the eight newest.
    for (const char* name : {"e.wld", "f.wld", "g.wld"}) SaveAs(Doc(name));
    EXPECT_EQ(RecentSetting().size(), 8);
    EXPECT_EQ(RecentSetting().first(), Doc("g.wld"));
    EXPECT_FALSE(RecentSetting().contains(Doc("a.wld")));
    EXPECT_EQ(RecentItems().size(), 8);
}

TEST_F(DocumentsTest, RecentEntryAsksAboutUnsavedChangesAndMissingFilesAreReported) {
    DrawPlate();
    SaveAs(Doc("plate.wld"));
    AddSecondLine();
    SaveAs(Doc("gone.wld"));
    ASSERT_TRUE(QFile::remove(Doc("gone.wld")));
    Key(Qt::Key_N);
    DrawPlate();  // unsaved and untitled
    const auto lines = layout.Lines;
    messages.ClearShown();

    // The deleted file: "Cannot find", the entry stays, nothing else changes.
    QList<QAction*> items = RecentItems();
    ASSERT_EQ(items.size(), 2);
    items[0]->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Cannot find " + Doc("gone.wld").toUpper());
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.Shown()[0].title, "Warning:");
    EXPECT_EQ(RecentSetting(), (QStringList{Doc("gone.wld"), Doc("plate.wld")}));
    EXPECT_EQ(layout.Lines, lines);
    EXPECT_EQ(frm->FileName(), "UnNamed.wld");
    EXPECT_TRUE(orv::editor::DrawingModified(layout));

    // plate.wld with unsaved changes: Cancel keeps all; No opens it.
    messages.ClearShown();
    messages.QueueAnswer(MsgAnswer::Cancel);
    RecentItems()[1]->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "Save Changes To UNNAMED.WLD ?");
    EXPECT_EQ(layout.Lines, lines);
    messages.QueueAnswer(MsgAnswer::No);
    RecentItems()[1]->trigger();
    EXPECT_EQ(frm->FileName(), Doc("plate.wld"));
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_FALSE(orv::editor::DrawingModified(layout));
    EXPECT_EQ(RecentSetting().first(), Doc("plate.wld"));

    // A directory of that name is not a document.
    ASSERT_TRUE(QDir().mkdir(Doc("gone.wld")));
    messages.ClearShown();
    RecentItems()[1]->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Cannot find "));
}

TEST_F(DocumentsTest, RecentPathsKeepEveryCharacter) {
    DrawPlate();
    // Non-ASCII letters take more than one byte each; a comma must not split the stored value.
    const QString path = Doc(QString::fromUtf8("Pl\u00E4tte, Tr\u00E4ger \u00D81.wld"));
    SaveAs(path);
    EXPECT_EQ(RecentSetting(), QStringList{path});
    const QList<QAction*> items = RecentItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->data().toString(), path);
    Key(Qt::Key_N);
    items[0]->trigger();
    EXPECT_EQ(frm->FileName(), path);
    EXPECT_EQ(layout.Lines.size(), 1u);
    EXPECT_TRUE(orv::IsTrue(layout.Lines[0].Exists));
}
