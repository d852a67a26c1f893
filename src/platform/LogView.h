#pragma once
// The log box of a solver window: a rich text box whose texts are inserted at the caret (which
// then stands behind them), plus the label that shows the elapsed time. Line breaks may be a
// carriage return alone or a carriage return and line feed; each starts a new line.
#include <QString>

class QLabel;
class QTextEdit;

namespace orv::platform {

class LogView {
public:
    LogView(QTextEdit* box, QLabel* elapsedLabel);
    virtual ~LogView() = default;

    // The whole text, lines separated by "\n".
    QString Text() const;
    void SetText(const QString& text);
    void MoveCaretToEnd();
    void InsertAtCaret(const QString& text);
    void SetElapsedCaption(const QString& caption);

    QTextEdit* Box() const { return box_; }
    QLabel* ElapsedLabel() const { return label_; }

private:
    QTextEdit* box_;
    QLabel* label_;
};

}  // namespace orv::platform
