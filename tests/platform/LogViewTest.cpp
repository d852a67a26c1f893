/*
 * Checks that LogView writes into a QTextEdit at its caret, turns carriage returns into line
 * breaks, replaces or clears the whole text, and puts captions in a QLabel. The fixture owns the
 * box, label and view, so each test starts from an empty box. The last test drives IterationLog
 * with a clock it moves by hand, so the elapsed caption and the clearing notice can be checked
 * without waiting.
 */
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>

#include "core/weld/IterationLog.h"
#include "platform/LogView.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

class LogViewTest : public test::WidgetTest {
protected:
    QTextEdit box;
    QLabel label;
    // Members are built in declaration order, so the view receives pointers to a box and label
    // that already exist.
    LogView view{&box, &label};
};

TEST_F(LogViewTest, InsertsAtTheCaretAndLeavesTheCaretBehindTheText) {
    view.Insert("abc");
    EXPECT_EQ(box.textCursor().position(), 3);
    view.Insert("def");
    EXPECT_EQ(view.PlainText(), "abcdef");
    QTextCursor c = box.textCursor();
    c.setPosition(1);
    box.setTextCursor(c);
    view.Insert("X");
    EXPECT_EQ(view.PlainText(), "aXbcdef");
    EXPECT_EQ(box.textCursor().position(), 2);
    view.MoveCaretToEnd();
    view.Insert("!");
    EXPECT_EQ(view.PlainText(), "aXbcdef!");
}

TEST_F(LogViewTest, LoneCarriageReturnsAndPairsEachBreakOneLine) {
    // Two lone carriage returns give two breaks and each CRLF pair gives one, so four breaks make
    // five blocks, the last one empty.
    view.Insert("one\r\rtwo\r\nthree\r\n");
    EXPECT_EQ(view.PlainText(), "one\n\ntwo\nthree\n");
    EXPECT_EQ(box.document()->blockCount(), 5);
}

TEST_F(LogViewTest, SetTextReplacesEverythingAndEmptyClears) {
    view.Insert("old text");
    view.SetPlainText("**Previous\r\nnote");
    EXPECT_EQ(view.PlainText(), "**Previous\nnote");
    view.Insert("+");
    EXPECT_EQ(view.PlainText(), "**Previous\nnote+");
    view.SetPlainText("");
    EXPECT_EQ(view.PlainText(), "");
}

TEST_F(LogViewTest, ElapsedCaptionGoesToTheLabel) {
    view.SetCaption(QString::fromUtf8("Iteration Elapsed Time  \u00bb   00h:00m:01s "));
    EXPECT_EQ(label.text(), QString::fromUtf8("Iteration Elapsed Time  \u00bb   00h:00m:01s "));
}

class FakeClock : public LogClock {
public:
    long long NowSeconds() override { return now; }
    // Only the differences between readings matter here; the tests advance this by hand.
    long long now = 1000;
};

TEST_F(LogViewTest, IterationLogWritesItsEntriesIntoTheBox) {
    FakeClock clock;
    IterationLog log(clock, view);
    log.RunStarted();
    log.ShowIteration(0, 1.5, -0.25, 1, true);
    clock.now += 3;
    // The xRo shown is the second argument over the fourth: 0.75 / 2 = 0.375.
    log.ShowIteration(0, 0.75, 0, 2, true);
    EXPECT_EQ(view.PlainText(),
              "Iterating Instantaneous Center:\n : xRo  =  1.500000000\n : yRo  = -0.250000000\n\n"
              "Iterating Instantaneous Center:\n : xRo  =  0.375000000\n : yRo  =  0.000000000");
    EXPECT_EQ(label.text(), QString::fromUtf8("Iteration Elapsed Time  \u00bb   00h:00m:03s "));
    EXPECT_EQ(box.textCursor().position(), view.PlainText().size());
    clock.now += 10;
    // Thirteen seconds after the start, the earlier entries give way to the deletion notice, and
    // false shows the skipped text.
    log.ShowIteration(0, 0, 0, 1, false);
    EXPECT_EQ(view.PlainText(),
              "**Previous Iteration DELETED...[1]\n[Iteration Display is cleared every\n10 sec to maintain "
              "iteration speed]\n\nIterating Instantaneous Center:\n : xRo  = [Calculation skipped]\n"
              " : yRo  = [Calculation skipped]");
}

}  // namespace
}  // namespace orv::platform
