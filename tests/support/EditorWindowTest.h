#pragma once
// Fixture for tests of the main editor window: a MainFrm over the test's own layout lists, shown and
// active before the test starts, plus the helpers every such test needs (colours, board pixels, lines).
#include <QAction>
#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "core/layout/Layout.h"
#include "editor/ui/MainFrm.h"
#include "platform/Surface.h"
#include "support/WidgetTest.h"

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orv::test {

inline constexpr QRgb kBlack = 0xFF000000u;
// Lines as drawn, and lines highlighted (selected, or under the pointer in EDIT mode).
inline const QRgb kLineColor = platform::PaletteColor(5).rgb();
inline const QRgb kHighlight = platform::PaletteColor(13).rgb();

// Board inches to the pixel a user points at.
inline QPoint Px(double x, double y) {
    return QPoint(platform::Surface::ToPixel(x), platform::Surface::ToPixel(y));
}

// A line between two board points, stored as the editor stores a drawn line.
inline WeldLine MakeLine(float x1, float y1, float x2, float y2, bool selected = false) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    l.Selected = ToBool16(selected);
    return l;
}

class EditorWindowTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        frm = std::make_unique<editor::MainFrm>(layout);
        frm->show();
        QApplication::setActiveWindow(frm.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    void TearDown() override {
        frm.reset();
        WidgetTest::TearDown();
    }

    // The point the Intersection snap takes when the pointer moves to board (x, y) in DRAW mode, as the
    // user meets it; nothing when it finds none. Leaves the window in DRAW mode with that snap.
    std::optional<BoardPoint> IntersectionSnapAt(double x, double y) {
        if (frm->ActiveMode != editor::Mode::DRAW) frm->mnuDrawMode->trigger();
        frm->mnuIntersection->trigger();
        QTest::mouseMove(frm->DrawingBoard, Px(x, y));
        if (!frm->PickBox->Visible()) return std::nullopt;
        return frm->SnapPoint;
    }

    LayoutState layout;
    std::unique_ptr<editor::MainFrm> frm;
};

}  // namespace orv::test
