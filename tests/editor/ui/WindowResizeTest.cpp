// The main window enlarged or maximised: the board keeps its size and place, the command rows their
// height, and the spare room goes below and to the right without anything overlapping.
#include "editor/ui/MainFrm.h"

#include "support/EditorWindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using orv::editor::MainFrm;

namespace {

class WindowResizeTest : public orv::test::EditorWindowTest {
protected:
    QRect InWindow(QWidget* w) const { return QRect(w->mapTo(frm.get(), QPoint(0, 0)), w->size()); }

};

}  // namespace

TEST_F(WindowResizeTest, EnlargedWindowKeepsTheControlsWhereTheyWere) {
    orv::WeldLine l;
    l.StartPt = {1, 1, orv::kFalse};
    l.EndPt = {3, 1, orv::kFalse};
    l.Exists = orv::kTrue;
    layout.Lines = {l};
    QWidget* fixed[] = {frm->Controls().DrawingBoard, frm->Controls().CommandName, frm->Controls().CommandBox, frm->Controls().Label1, frm->Controls().Label2,
                        frm->Controls().ZoomExtentButton, frm->Controls().zUPButton};
    std::vector<QRect> before;
    for (QWidget* w : fixed) before.push_back(InWindow(w));
    const QSize normal = frm->size();

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"enlarged", [&] { frm->resize(normal.width() + 400, normal.height() + 300); }},
        // The offscreen test screen may be smaller than the window; a real one gives it room.
        {"maximised", [&] {
             if (frm->screen()->availableGeometry().width() > normal.width() + 100 &&
                 frm->screen()->availableGeometry().height() > normal.height() + 100)
                 frm->showMaximized();
             else
                 frm->resize(normal.width() + 600, normal.height() + 400);
         }},
        {"calculation mode while large", [&] { frm->SetActiveMode(14); }},
        {"back to normal", [&] {
             frm->showNormal();
             frm->resize(normal);
         }},
    };
    for (const Step& step : steps) {
        step.act();
        QApplication::processEvents();
        for (std::size_t i = 0; i < std::size(fixed); ++i)
            EXPECT_EQ(InWindow(fixed[i]), before[i]) << step.what << " " << fixed[i]->objectName().toStdString();
        // The visible controls beside and under the board do not overlap one another.
        std::vector<QWidget*> shown;
        for (QWidget* w : frm->centralWidget()->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                                   qobject_cast<QLineEdit*>(w) || w == frm->Controls().DrawingBoard || qobject_cast<QGroupBox*>(w)))
                shown.push_back(w);
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                if (shown[a]->isAncestorOf(shown[b]) || shown[b]->isAncestorOf(shown[a])) continue;
                EXPECT_FALSE(InWindow(shown[a]).intersects(InWindow(shown[b])))
                    << step.what << ": " << shown[a]->objectName().toStdString() << " and "
                    << shown[b]->objectName().toStdString();
            }
    }
}
