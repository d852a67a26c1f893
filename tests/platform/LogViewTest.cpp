#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/LogView.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

class LogViewTest : public test::WidgetTest {
protected:
    QTextEdit box;
    QLabel label;
    LogView view{&box, &label};
};

TEST_F(LogViewTest, InsertsAtTheCaretAndLeavesTheCaretBehindTheText) {
    view.InsertAtCaret("abc");
    EXPECT_EQ(box.textCursor().position(), 3);
    view.InsertAtCaret("def");
    EXPECT_EQ(view.Text(), "abcdef");
    QTextCursor c = box.textCursor();
    c.setPosition(1);
    box.setTextCursor(c);
    view.InsertAtCaret("X");
    EXPECT_EQ(view.Text(), "aXbcdef");
    EXPECT_EQ(box.textCursor().position(), 2);
    view.MoveCaretToEnd();
    view.InsertAtCaret("!");
    EXPECT_EQ(view.Text(), "aXbcdef!");
}

TEST_F(LogViewTest, LoneCarriageReturnsAndPairsEachBreakOneLine) {
    view.InsertAtCaret("one\r\rtwo\r\nthree\r\n");
    EXPECT_EQ(view.Text(), "one\n\ntwo\nthree\n");
    EXPECT_EQ(box.document()->blockCount(), 5);
}

TEST_F(LogViewTest, SetTextReplacesEverythingAndEmptyClears) {
    view.InsertAtCaret("old text");
    view.SetText("**Previous\r\nnote");
    EXPECT_EQ(view.Text(), "**Previous\nnote");
    view.InsertAtCaret("+");
    EXPECT_EQ(view.Text(), "**Previous\nnote+");
    view.SetText("");
    EXPECT_EQ(view.Text(), "");
}

TEST_F(LogViewTest, ElapsedCaptionGoesToTheLabel) {
    view.SetElapsedCaption(QString::fromUtf8("Iteration Elapsed Time  \u00bb   00h:00m:01s "));
    EXPECT_EQ(label.text(), QString::fromUtf8("Iteration Elapsed Time  \u00bb   00h:00m:01s "));
}

}  // namespace
}  // namespace orv::platform
