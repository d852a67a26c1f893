/*
 * Adapts a QTextEdit and a QLabel to the iteration log's interface. The std::string overrides
 * convert between UTF-8 and QString and call the Qt-typed methods. Every insertion goes through
 * Insert, so the text lands at the caret and the box scrolls to it. Either widget may be null; the
 * methods then do nothing or return empty text.
 */
#include "platform/LogView.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

namespace orv::platform {

LogView::LogView(QTextEdit* box, QLabel* elapsedLabel) : box_(box), label_(elapsedLabel) {}

QString LogView::PlainText() const { return box_ ? box_->toPlainText() : QString(); }

void LogView::SetPlainText(const QString& text) {
    if (!box_) return;
    // Clearing before Insert leaves the caret behind the whole new text.
    box_->clear();
    Insert(text);  // the same line-break handling as every other insertion
}

void LogView::MoveCaretToEnd() {
    if (!box_) return;
    QTextCursor c = box_->textCursor();
    c.movePosition(QTextCursor::End);
    box_->setTextCursor(c);
}

void LogView::Insert(const QString& text) {
    if (!box_ || text.isEmpty()) return;
    QTextCursor c = box_->textCursor();
    c.insertText(text);  // a lone CR and a CR LF pair each make one line break
    box_->setTextCursor(c);
    // Scrolls so the newly inserted text is in view.
    box_->ensureCursorVisible();
}

void LogView::SetCaption(const QString& caption) {
    if (label_) label_->setText(caption);
}

std::string LogView::Text() const { return PlainText().toStdString(); }

void LogView::SetText(const std::string& text) { SetPlainText(QString::fromStdString(text)); }

void LogView::InsertAtCaret(const std::string& text) { Insert(QString::fromStdString(text)); }

void LogView::SetElapsedCaption(const std::string& caption) { SetCaption(QString::fromStdString(caption)); }

}  // namespace orv::platform
