// Every road into a filtered box goes through its key filter: the paste keys and the context menu's Paste,
// an input method's text and a key of more than one character; dropped text is not taken.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "platform/FilteredBox.h"
#include "support/InputRoads.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

class FilteredBoxTest : public test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        box.setText("12");
        GuardFilteredBox(&box, &KeyFilterSignedNumber);
        box.show();
        QApplication::setActiveWindow(&box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }

    // Pastes the text through the box's context menu, as a right click and a click on Paste would.
    void PasteFromTheMenu(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        bool found = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (!action->text().startsWith("&Paste")) continue;
                found = true;
                action->trigger();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        EXPECT_TRUE(found) << "the menu has a Paste";
    }

    QLineEdit box;
};

TEST_F(FilteredBoxTest, KeysAndMenuPasteThroughTheFilter) {
    const struct {
        const char* pasted;
        const char* result;
    } cases[] = {{"abc", "12"}, {"1e5", "12"}, {"-3.5", "-3.5"}, {"--3", "12"}, {"7\r\n", "7"}};
    for (const auto& c : cases) {
        for (bool menu : {false, true}) {
            box.setText("12");
            box.selectAll();
            if (menu) {
                PasteFromTheMenu(QString::fromLatin1(c.pasted));
            } else {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(box.text().toStdString(), c.result) << c.pasted << (menu ? " from the menu" : " by the keys");
        }
    }
    // Pasted at the caret, judged on the text around it: a second minus or point is refused.
    box.setText("-12");
    box.setCursorPosition(3);
    QGuiApplication::clipboard()->setText(".5");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "-12.5");
    QGuiApplication::clipboard()->setText("-1");
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_FALSE(box.acceptDrops());
}

// The box holds no more than its longest text: a paste is cut to the room left (what is selected is room),
// and only that part is typed through the filter, so a paste however long costs no more than a full box.
// A paste that fits is taken or refused as ever.
TEST_F(FilteredBoxTest, APasteIsCutToWhatTheBoxCanHold) {
    const struct {
        int maxLength;
        const char* text;
        bool selectAll;
        const char* pasted;
        const char* result;
    } cases[] = {
        {6, "12", false, "345", "12345"},          // fits
        {6, "12", false, "3456789", "123456"},     // cut to the room left
        {6, "12", false, "3456.-x\xC3\xA9", "123456"},  // what is cut is not judged
        {6, "12", false, "34x", "12"},             // a refused character in the part taken refuses it all
        {6, "12", true, "1234567", "123456"},      // the selection it replaces is room
        {6, "123456", false, "7", "123456"},       // no room
        {5, "-1", false, "2.5.5", "-12.5"},        // the second point is cut off, not judged
    };
    for (const auto& c : cases) {
        box.setMaxLength(c.maxLength);
        box.setText(c.text);
        if (c.selectAll) box.selectAll();
        else box.setCursorPosition(static_cast<int>(box.text().size()));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text().toStdString(), c.result) << c.text << " + " << c.pasted;
    }
    // A million digits into a box of the toolkit's usual longest text (32,767): the box is full.
    box.setMaxLength(32767);
    box.setText("-");
    box.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QString(1000000, QLatin1Char('7')));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "-" + QString(32766, QLatin1Char('7')));
}

// The toolkit's own box takes an input method's text whatever its attributes say; the guarded box is closed
// to input methods, and a key of more than one UTF-16 unit is refused as a character beyond ASCII is.
TEST_F(FilteredBoxTest, InputMethodsAndLongKeysGetNoRefusedCharacterIn) {
    QLineEdit plain;
    plain.setAttribute(Qt::WA_InputMethodEnabled, false);
    EXPECT_TRUE(test::TakesInputMethod(&plain)) << "why the box's answer is set, not its attribute";

    box.setFocus();
    EXPECT_FALSE(test::TakesInputMethod(&box));
    test::ExpectNoRoadPastTheFilter(&box, "12");
    // One-character keys are the box's own to judge (this bare box judges none); they and the editing keys
    // act as before.
    box.setText("12");
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "3.5");
    EXPECT_EQ(box.text(), "123.5");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Minus);
    EXPECT_EQ(box.text(), "-23.");
}

// A text an input method commits all the same is judged as a paste: taken whole at the caret or in place of
// the selection when every character could be typed there, refused whole otherwise; a pre-edit shows nothing.
TEST_F(FilteredBoxTest, AnInputMethodsCommitIsJudgedAsAPaste) {
    const struct {
        const char* committed;  // UTF-8
        bool selectAll;
        const char* result;
    } cases[] = {
        {"5", false, "125"},       {"-3.5", true, "-3.5"}, {"5abc", false, "12"},
        {"\xEF\xBC\x95", false, "12"},  // a full-width 5
        {"--3", true, "12"},       // a second minus could not be typed
    };
    for (const auto& c : cases) {
        box.setText("12");
        if (c.selectAll) box.selectAll();
        else box.setCursorPosition(2);
        test::SendInputMethodText(&box, QString::fromUtf8(c.committed));
        EXPECT_EQ(box.text().toStdString(), c.result) << c.committed;
    }
    box.setText("12");
    QInputMethodEvent preedit(QStringLiteral("abc"), {});
    QApplication::sendEvent(&box, &preedit);
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(box.displayText(), "12");
}

}  // namespace
}  // namespace orv::platform
