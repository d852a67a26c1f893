#pragma once
// The log box of a solver window: a rich text box whose texts are inserted at the caret (which
// then stands behind them), plus the label that shows the elapsed time. Line breaks may be a
// carriage return alone or a carriage return and line feed; each starts a new line.
#include <QString>

#include <string>

#include "core/weld/IterationLog.h"

class QLabel;
class QTextEdit;

namespace orv::platform {

class LogView : public ::orv::LogView {
public:
    LogView(QTextEdit* box, QLabel* elapsedLabel);

    // The whole text, lines separated by "\n".
    QString PlainText() const;
    void SetPlainText(const QString& text);
    void Insert(const QString& text);  // at the caret
    void SetCaption(const QString& caption);

    // What the iteration log uses (texts in UTF-8).
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void MoveCaretToEnd() override;
    void InsertAtCaret(const std::string& text) override;
    void SetElapsedCaption(const std::string& caption) override;

    QTextEdit* Box() const { return box_; }
    QLabel* ElapsedLabel() const { return label_; }

private:
    QTextEdit* box_;
    QLabel* label_;
};

}  // namespace orv::platform
