/*
 * Creates, opens, saves and closes weld layout documents, and keeps the recent-files list in the
 * application settings and the File menu. LoadWeldFile and SaveWeldFile do the reading and
 * writing. After every successful load or write, TakeSnapshots records the drawing, so
 * DrawingModified can later tell whether unsaved changes exist. SaveChangesPrompt is the gate that
 * Close, New, Open and the recent items pass before they replace the drawing. fileName_ holds the
 * document's path, or kUntitled while it has none.
 */
#include "editor/ui/MainFrm.h"

#include "editor/LayoutFile.h"
#include "editor/RecentFiles.h"
#include "editor/ui/AboutFrm.h"
#include "editor/ui/LineDataFrm.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"
#include "platform/Surface.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <string>
#include <vector>

// Layout documents: New, Open, Save, Save As, Close, the recent files, the line data dialog and the
// About box.
//
// A document command never leaves the window saying something that is not so: a save that fails
// keeps the name, caption, recent list and unsaved state as they were and cancels whatever was to
// follow it (closing, New, Open); a document that cannot be read changes nothing at all.

namespace orv::editor {

namespace {

// The caption is this prefix, then " - ", then the document title.
const QString kCaptionBase = QStringLiteral("Orvendal v1.1");
const QString kUntitled = QString::fromLatin1(kUntitledName);
const QString kFilter = QStringLiteral("Wld Files (*.wld)");
const QString kNameTitle = QStringLiteral("Specify Filename:");
const QString kOpenTitle = QStringLiteral("Open File:");
const QString kNoData = QStringLiteral("No Data to save !  ");

// QFile::encodeName turns the path into the local 8-bit file-system encoding that the file
// functions take.
std::string FsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Title(const QString& path) { return QString::fromStdString(FileTitle(path.toStdString())); }

bool IsDrawingEmpty(const LayoutState& layout) {
    // An empty drawing has neither lines nor dimensions; the two lists' single default entries do
    // not count.
    return IsLineListEmpty(layout.Lines) && !HasDimensions(layout.Dimensions);
}

std::vector<std::string> ReadRecentList() {
    std::vector<std::string> list;
    // Keys run "1" to kRecentFileCount. Blank values are skipped, so the returned list has no
    // gaps.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString path =
            platform::GetSetting(platform::kSettingsApplication, kRecentFilesSection, QString::number(i));
        if (!path.isEmpty()) list.push_back(path.toStdString());
    }
    return list;
}

void WriteRecentList(const std::vector<std::string>& list) {
    // Failures of the store are not reported: the list is a convenience, never the document.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QString::number(i);
        if (i <= static_cast<int>(list.size()))
            platform::SaveSetting(platform::kSettingsApplication, kRecentFilesSection, key,
                                  QString::fromStdString(list[static_cast<std::size_t>(i - 1)]));
        else
            platform::DeleteSetting(platform::kSettingsApplication, kRecentFilesSection, key);
    }
}

}  // namespace

// --- Caption, names and writing ----------------------------------------------------------------

void MainFrm::SetDocumentCaption(const QString& title) { setWindowTitle(kCaptionBase + " - " + title); }

bool MainFrm::WriteDocument(const QString& path) {
    // The error's own text is shown. A false result lets callers cancel whatever was to follow the
    // save.
    const IoError error = SaveWeldFile(layout_, FsPath(path));
    if (error.ok()) return true;
    platform::ShowMessage(this, QString::fromStdString(error.MessageText()), platform::MsgButtons::Ok,
                          platform::MsgIcon::Critical, "Warning:");
    return false;
}

std::optional<QString> MainFrm::AskDocumentName() {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Save;
    request.title = kNameTitle;
    request.filter = kFilter;
    for (;;) {
        const std::optional<QString> typed = platform::ChooseFile(this, request);
        // A cancelled dialog or a blank name ends the request with no name.
        if (!typed || typed->trimmed().isEmpty()) return std::nullopt;
        // The document extension is applied before the existence check, so the question is about
        // the file that would actually be written.
        const QString path = QString::fromStdString(WithDocumentExtension(typed->toStdString()));
        if (!QFileInfo::exists(path)) return path;
        if (platform::ConfirmDestructive(this, Title(path) + " already exists.\nDo you want to replace it?",
                                         platform::MsgIcon::Exclamation, kNameTitle))
            return path;
        // No: the name dialog comes back for another name.
    }
}

// Asks for a name and writes the drawing under it; only a successful write renames the document.
bool MainFrm::SaveUnderNewName() {
    const std::optional<QString> path = AskDocumentName();
    if (!path || !WriteDocument(*path)) return false;
    fileName_ = *path;
    // The recent list is updated in the settings, and mnuFile_Click rebuilds the menu from it. The
    // snapshot marks the drawing as saved.
    SaveAsRecent(fileName_);
    mnuFile_Click();
    SetDocumentCaption(Title(fileName_).toUpper());
    TakeSnapshots(layout_);
    return true;
}

MainFrm::PromptResult MainFrm::SaveChangesPrompt() {
    // A blank name becomes the untitled name here, so the question and the untitled check below
    // see it.
    if (fileName_.trimmed().isEmpty()) fileName_ = kUntitled;
    // An empty drawing is never offered for saving; callers such as New use this result to set the
    // caption.
    if (IsDrawingEmpty(layout_)) return PromptResult::EmptyDrawing;
    if (!DrawingModified(layout_)) return PromptResult::Proceed;
    const platform::MsgAnswer answer =
        platform::ShowMessage(this, "Save Changes To " + fileName_.toUpper() + " ?", platform::MsgButtons::YesNoCancel,
                              platform::MsgIcon::Exclamation, platform::ProgramTitle() + " Warning");
    // No discards the changes. Cancel, or any other answer, keeps everything as it was.
    if (answer == platform::MsgAnswer::No) return PromptResult::Proceed;
    if (answer != platform::MsgAnswer::Yes) return PromptResult::Cancelled;
    // An untitled drawing asks for a name; a dialog cancelled there cancels the whole prompt.
    if (fileName_ == kUntitled) return SaveUnderNewName() ? PromptResult::Proceed : PromptResult::Cancelled;
    if (!WriteDocument(fileName_)) return PromptResult::Cancelled;
    // Only a successful write takes a new snapshot.
    TakeSnapshots(layout_);
    return PromptResult::Proceed;
}

// --- Closing -------------------------------------------------------------------------------------

void MainFrm::Form_QueryUnload(bool& Cancel, int /*UnloadMode*/) {
    // Both EmptyDrawing and Proceed let the window close.
    Cancel = SaveChangesPrompt() == PromptResult::Cancelled;
}

void MainFrm::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    // A Qt close request goes through the same prompt; ignoring the event keeps the window open.
    Form_QueryUnload(cancel, 0);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

void MainFrm::mnuClose_Click() { close(); }

// --- New -------------------------------------------------------------------------------------------

void MainFrm::mnuFileNew_Click() {
    const PromptResult result = SaveChangesPrompt();
    if (result == PromptResult::Cancelled) return;
    fileName_ = kUntitled;
    // After an empty-drawing result the untitled name is shown as it is; otherwise it is shown as
    // an uppercased title.
    SetDocumentCaption(result == PromptResult::EmptyDrawing ? fileName_ : Title(fileName_).toUpper());
    NewDrawing();
    // The snapshot comes after NewDrawing, so the fresh drawing starts out unmodified.
    TakeSnapshots(layout_);
}

void MainFrm::NewDrawing() {
    ForgetHover();
    SetActiveMode(kCodeDraw);
    UpdateCommandPrompt();
    ResetView();
    layout_.Lines.assign(1, WeldLine{});
    layout_.Dimensions.assign(1, Dimension{});
    // Nothing found under the cursor belongs to the new drawing.
    layout_.LineFound = LineHit{};
    layout_.HighlightedLine = LineHit{};
    HideMarkers();
    // Clearing the surface comes last, after the lists, hits and markers no longer refer to the
    // old drawing.
    DrawingBoard->GetSurface().Cls();
}

// --- Open ------------------------------------------------------------------------------------------

void MainFrm::mnuOpenData_Click() {
    HideMarkers();
    // Markers are hidden before the save question appears.
    if (SaveChangesPrompt() == PromptResult::Cancelled) return;
    OpenDrawing();
}

void MainFrm::OpenDrawing() {
    HideMarkers();
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Open;
    request.title = kOpenTitle;
    request.filter = kFilter;
    request.fileMustExist = true;
    const std::optional<QString> path = platform::ChooseFile(this, request);
    // A cancelled dialog or an empty path leaves the open drawing as it is.
    if (!path || path->isEmpty()) return;
    OpenAndShowData(*path);
}

bool MainFrm::OpenAndShowData(const QString& path) {
    HideMarkers();
    ForgetHover();
    // On a failed load only the message is shown and false is returned; name, caption and recent
    // list stay as they were.
    if (!LoadWeldFile(layout_, FsPath(path)).ok()) {
        platform::ShowMessage(this, kInvalidDocumentMessage, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              "Warning:");
        return false;
    }
    fileName_ = path;
    SetDocumentCaption(Title(path).toUpper());
    SaveAsRecent(path);
    mnuFile_Click();
    // Hits of the old drawing are reset, the window goes to draw mode, and the drawing is redrawn
    // before the snapshot marks it unmodified.
    layout_.LineFound = LineHit{};
    layout_.HighlightedLine = LineHit{};
    SetActiveMode(kCodeDraw);
    UpdateCommandPrompt();
    RedrawDrawing();
    TakeSnapshots(layout_);
    return true;
}

void MainFrm::OpenCommandLineDocument(const QString& path) {
    // The path is made absolute, so the recent list and later saves do not depend on the working
    // directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!LoadWeldFile(layout_, FsPath(absolute)).ok()) {
        platform::ShowMessage(this, kInvalidDocumentMessage, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                              "Warning:");
        // On failure the window is left untitled, with the bare program title as caption.
        fileName_.clear();
        setWindowTitle(kTitle);
        return;
    }
    fileName_ = absolute;
    SaveAsRecent(fileName_);
    mnuFile_Click();
    // The window starts in DRAW, where no line is shown selected: as after Open, a selection saved
    // with the document is not one the user made here.
    ClearSelection();
    DrawAllLines();
    // Dimensions are not drawn in calculation mode, as in ClearDimButton_Click.
    if (activeMode_ != Mode::CALCULATION) DrawAllDimensions();
    SetDocumentCaption(Title(fileName_).toUpper());
}

// --- Save ------------------------------------------------------------------------------------------

void MainFrm::mnuSaveAs_Click() {
    // An empty drawing has nothing to save and gets only the message.
    if (IsDrawingEmpty(layout_)) {
        platform::ShowMessage(this, kNoData, platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Warning:");
        return;
    }
    SaveUnderNewName();
}

void MainFrm::mnuSaveData_Click() {
    if (fileName_.trimmed().isEmpty()) fileName_ = kUntitled;
    if (IsDrawingEmpty(layout_)) {
        platform::ShowMessage(this, kNoData, platform::MsgButtons::Ok, platform::MsgIcon::Critical, "Warning:");
        return;
    }
    // A document without a name goes through the name dialog, which also records it as recent.
    if (fileName_ == kUntitled) {
        SaveUnderNewName();
        return;
    }
    // The snapshot is taken only when the write succeeded, so a failed save leaves the drawing
    // counted as modified.
    if (WriteDocument(fileName_)) TakeSnapshots(layout_);
}

// --- Recent files ----------------------------------------------------------------------------------

void MainFrm::SaveAsRecent(const QString& fileName) {
    // Untitled names never enter the recent list.
    if (IsUntitledName(fileName.toStdString())) return;
    WriteRecentList(AddRecentFile(ReadRecentList(), fileName.toStdString()));
}

void MainFrm::ClearRecentMenu() {
    // Every item except the first is removed. deleteLater defers deletion to the event loop, so an
    // item whose own trigger led here is not destroyed while its handler runs.
    while (mnuRecDocs.size() > 1) {
        QAction* item = mnuRecDocs.back();
        mnuRecDocs.pop_back();
        mnuRecnt->removeAction(item);
        item->deleteLater();
    }
    // The first item reverts to a disabled "Empty" with no data; AddRecentMenuItem uses that
    // missing data as the mark of an unused item.
    mnuRecDocsEmpty->setText("Empty");
    mnuRecDocsEmpty->setData(QVariant());
    mnuRecDocsEmpty->setEnabled(false);
}

void MainFrm::AddRecentMenuItem(const QString& caption, int& index) {
    // The path is kept as the item's data; the caption only shows it ("&" is not a mnemonic here).
    QString shown = caption;
    // For example, a path containing "A&B" is shown through the text "A&&B", which displays as
    // "A&B".
    shown.replace('&', "&&");
    // The first path fills the "Empty" item, at index 0.
    if (!mnuRecDocsEmpty->data().isValid()) {
        mnuRecDocsEmpty->setText(shown);
        mnuRecDocsEmpty->setData(caption);
        mnuRecDocsEmpty->setEnabled(true);
        index = 0;
        return;
    }
    // Each later path gets a new action whose index is its position in mnuRecDocs. For example,
    // with three paths the indexes are 0, 1 and 2. The lambda captures that index.
    index = static_cast<int>(mnuRecDocs.size());
    QAction* item = mnuRecnt->addAction(shown);
    item->setObjectName("mnuRecDocs");
    item->setData(caption);
    const int at = index;
    connect(item, &QAction::triggered, this, [this, at] { mnuRecDocs_Click(at); });
    mnuRecDocs.push_back(item);
}

void MainFrm::mnuFile_Click() {
    ClearRecentMenu();
    for (const std::string& path : ReadRecentList()) {
        // The index written back is not needed while the menu is rebuilt.
        int index = 0;
        AddRecentMenuItem(QString::fromStdString(path), index);
    }
}

void MainFrm::mnuRecDocs_Click(int Index) {
    if (fileName_.trimmed().isEmpty()) fileName_ = kUntitled;
    // Indexes outside mnuRecDocs, and items without a path, do nothing.
    if (Index < 0 || Index >= static_cast<int>(mnuRecDocs.size())) return;
    const QVariant data = mnuRecDocs[static_cast<std::size_t>(Index)]->data();
    if (!data.isValid()) return;
    const QString path = data.toString();
    // A missing file is reported before the save question, so nothing is asked about a file that
    // cannot be opened.
    if (!QFileInfo(path).isFile()) {
        platform::ShowMessage(this, "Cannot find " + path.toUpper(), platform::MsgButtons::Ok,
                              platform::MsgIcon::Critical, "Warning:");
        return;
    }
    if (SaveChangesPrompt() == PromptResult::Cancelled) return;
    OpenAndShowData(path);
}

// --- Line data and About -------------------------------------------------------------------------

void MainFrm::ShowLineDataFrm(int lineIndex) {
    // An index outside the list, or a list with no real lines, shows nothing.
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= layout_.Lines.size() ||
        IsLineListEmpty(layout_.Lines))
        return;
    LineHit& found = layout_.LineFound;
    found.Index = lineIndex;
    // LineFound takes a copy of the line together with its index, and then the dialog for it is
    // shown.
    found.Line = layout_.Lines[static_cast<std::size_t>(lineIndex)];
    found.Found = kTrue;
    ShowLineDataFrm();
}

void MainFrm::ShowLineDataFrm() {
    const LineHit& found = layout_.LineFound;
    // The dialog is shown only for a found line whose index still lies inside the list.
    if (!IsTrue(found.Found) || found.Index < 0 || static_cast<std::size_t>(found.Index) >= layout_.Lines.size())
        return;
    // The board is drawn again when the window is active again.
    layout_.RedrawOnActivate = kTrue;
    // The dialog receives the window and the layout, and ExecModal runs it modally.
    LineDataFrm dialog(*this, layout_, this);
    platform::ExecModal(dialog);
}

void MainFrm::mnuAbout_Click() {
    // The About box is also run modally, with the main window as its parent.
    AboutFrm about(this);
    platform::ExecModal(about);
}

}  // namespace orv::editor
