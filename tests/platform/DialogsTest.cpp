/*
 * Checks the platform dialog layer in two forms. The scripted message boxes and modals held by the
 * fixture (messages, modals) answer from a queue and record every request. The Qt-backed
 * QtMessageBoxes and QtModalWindows show real boxes, which a zero-delay timer inspects and closes
 * from inside the running modal loop. ShowMessage, ConfirmDestructive and ExecModal go through
 * whichever implementation is installed, and SetMessages swaps it.
 */
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

class DialogsTest : public test::WidgetTest {};

TEST_F(DialogsTest, ScriptedBoxesAnswerInOrderAndRecordWhatWasAsked) {
    // Queued answers are used in order: No goes to the first box and Cancel to the second.
    messages.QueueAnswer(MsgAnswer::No);
    messages.QueueAnswer(MsgAnswer::Cancel);
    EXPECT_EQ(ShowMessage(nullptr, "first?", MsgButtons::YesNo, MsgIcon::Critical, "Orvendal"),
              MsgAnswer::No);
    EXPECT_EQ(ShowMessage(nullptr, "second", MsgButtons::OkCancel, MsgIcon::None, "Warning:"),
              MsgAnswer::Cancel);
    // Queue empty: the box's first button.
    EXPECT_EQ(ShowMessage(nullptr, "third", MsgButtons::YesNo, MsgIcon::Question, "t"), MsgAnswer::Yes);
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(messages.Shown()[0].text, "first?");
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.Shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.Shown()[0].title, "Orvendal");
    EXPECT_EQ(messages.Shown()[1].title, "Warning:");
}

TEST_F(DialogsTest, QtBoxShowsTheTextsAndReturnsTheClickedButton) {
    QtMessageBoxes qt;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // A zero-delay timer fires only once Show's modal loop is running, so the lambda finds the box
    // as the active modal widget and clicks No to end that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    const MsgAnswer a = qt.Show(nullptr, {"Iteration is Active. Do you wish to Terminate the process? ",
                                          MsgButtons::YesNo, MsgIcon::Critical, "Orvendal"});
    EXPECT_EQ(a, MsgAnswer::No);
    EXPECT_EQ(seenTitle, "Orvendal");
    EXPECT_EQ(seenText, "Iteration is Active. Do you wish to Terminate the process? ");
    EXPECT_EQ(seenIcon, QMessageBox::Critical);
}

// Enter on a real box presses its default button: the first one, but No on a question that destroys work.
// The scripted boxes answer alike when no answer is queued.
TEST_F(DialogsTest, AQuestionThatDestroysWorkDefaultsToNo) {
    QtMessageBoxes qt;
    SetMessages(&qt);
    for (bool destructive : {false, true}) {
        bool closedByEnter = false;
        // QPointer is used because pressing Return can destroy the box; closedByEnter is true
        // whether the box is gone or only hidden.
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
            closedByEnter = !box || !box->isVisible();
            if (box && box->isVisible()) box->close();  // never leave the test waiting on the box
        });
        const MsgAnswer a =
            destructive ? (ConfirmDestructive(nullptr, "Delete?", MsgIcon::Critical, "Warning:") ? MsgAnswer::Yes
                                                                                                   : MsgAnswer::No)
                        : ShowMessage(nullptr, "Go on?", MsgButtons::YesNo, MsgIcon::Question, "t");
        EXPECT_TRUE(closedByEnter) << destructive;
        EXPECT_EQ(a, destructive ? MsgAnswer::No : MsgAnswer::Yes) << destructive;
    }
    // The scripted boxes are put back so the following calls are recorded in messages.
    SetMessages(&messages);
    // With nothing queued, the scripted box answers No to a destructive question and marks the
    // request defaultNo.
    EXPECT_FALSE(ConfirmDestructive(nullptr, "Delete?", MsgIcon::Critical, "Warning:"));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].defaultNo);
    EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::YesNo);
    messages.QueueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(ConfirmDestructive(nullptr, "Delete?", MsgIcon::Critical, "Warning:"));
}

TEST_F(DialogsTest, ScriptedModalsRunQueuedActionsAndRejectWithoutOne) {
    QDialog dlg;
    dlg.setWindowTitle("Weld Group Capacity");
    bool visibleInside = false;
    // The queued action gets the dialog and its return value becomes ExecModal's result; the
    // second call finds the queue empty and gets Rejected.
    modals.Queue([&](QDialog& d) {
        d.show();
        visibleInside = d.isVisible();
        d.close();
        return 7;
    });
    EXPECT_EQ(ExecModal(dlg), 7);
    EXPECT_TRUE(visibleInside);
    EXPECT_EQ(ExecModal(dlg), QDialog::Rejected);
    ASSERT_EQ(modals.Shown().size(), 2u);
    EXPECT_EQ(modals.Shown()[0], "Weld Group Capacity");
}

TEST_F(DialogsTest, QtModalRunsTheDialogUntilItCloses) {
    QtModalWindows qt;
    QDialog dlg;
    // Passing &dlg as the context ties the timer to the dialog; accept ends the loop that Exec
    // started, and isModal confirms Exec made it modal.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(dlg.isModal());
        dlg.accept();
    });
    EXPECT_EQ(qt.Exec(dlg), QDialog::Accepted);
}

}  // namespace
}  // namespace orv::platform
