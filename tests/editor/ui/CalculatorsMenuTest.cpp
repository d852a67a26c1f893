/*
 * Checks that the weld coefficient item in the Calculator menu opens a CcalculatorFrm modally,
 * parented to the main window. A queued handler records what the dialog showed, and the test then
 * reads those results after triggering the item.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "coefficients/ui/CcalculatorFrm.h"
#include "editor/ui/MainFrm.h"
#include "support/WidgetTest.h"

namespace orv::editor {
namespace {

class CalculatorsMenuTest : public test::WidgetTest {};

// The Calculator menu opens the weld group coefficient window, modally, over the main window.
TEST_F(CalculatorsMenuTest, WeldCoefficientItemOpensTheCoefficientWindow) {
    MainFrm frm(PublicLayout());
    frm.show();
    QString title;
    bool modalOverMain = false;
    // The handler is queued before the trigger so it is ready when the dialog opens.
    modals.Queue([&](QDialog& dialog) {
        title = dialog.windowTitle();
        modalOverMain = qobject_cast<CcalculatorFrm*>(&dialog) != nullptr && dialog.parentWidget() == &frm;
        return 0;
    });
    auto* item = frm.findChild<QAction*>("mnuWeldCoefficient");
    ASSERT_NE(item, nullptr);
    // The trailing space is part of the expected text.
    EXPECT_EQ(item->text(), "Weld Group Coefficient Calculator ");
    item->trigger();
    // No pending handlers means the queued one ran, so the dialog opened.
    EXPECT_EQ(modals.PendingActions(), 0u);
    EXPECT_TRUE(modalOverMain);
    EXPECT_TRUE(title.startsWith("Weld Group Coefficient Calculator    -    [Weld Configuration "));
}

}  // namespace
}  // namespace orv::editor
