#pragma once
// The roads a text takes into a box besides one plain key: an input method's pre-edit and commit, and one
// key press whose text is more than one UTF-16 unit. Delivered as the platform delivers them.
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace orv::test {

// What the platform asks before it lets an input method compose for the focus widget.
inline bool TakesInputMethod(QWidget* widget) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(widget, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// An input method's text sent to the widget whatever it answers: a pre-edit, then its commit.
inline void SendInputMethodText(QWidget* widget, const QString& text) {
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(widget, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

// An input method's text as the platform delivers it: only to a focus widget that takes input methods.
inline void TypeWithInputMethod(QWidget* widget, const QString& text) {
    ASSERT_TRUE(widget->hasFocus());
    if (TakesInputMethod(widget)) SendInputMethodText(widget, text);
}

// One key press (and release) whose text is the given text, as a keyboard layer or a tool may send it.
inline void PressKeyWithText(QWidget* widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Texts no box that takes numbers may hold: letters, an accented letter from a compose key, a full-width
// digit, an emoji, a number followed by letters.
inline std::vector<QString> InputMethodTexts() {
    return {QStringLiteral("abc"), QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xEF\xBC\x95"),
            QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("5abc")};
}

// Key texts of more than one UTF-16 unit: astral characters, several letters, "e" and a combining acute, a
// digit followed by letters (whose first character alone would pass).
inline std::vector<QString> LongKeyTexts() {
    return {QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9D\x9F\x99"), QStringLiteral("abc"),
            QString::fromUtf8("e\xCC\x81"), QStringLiteral("5abc")};
}

// Every road above into the box holding `held` (caret at its end): the box keeps its text each time.
inline void ExpectNoRoadPastTheFilter(QLineEdit* box, const QString& held) {
    for (const QString& text : InputMethodTexts()) {
        box->setText(held);
        box->setCursorPosition(static_cast<int>(held.size()));
        TypeWithInputMethod(box, text);
        EXPECT_EQ(box->text(), held) << "input method: " << text.toStdString();
    }
    for (const QString& text : LongKeyTexts()) {
        box->setText(held);
        box->setCursorPosition(static_cast<int>(held.size()));
        PressKeyWithText(box, text);
        EXPECT_EQ(box->text(), held) << "key: " << text.toStdString();
    }
}

}  // namespace orv::test
