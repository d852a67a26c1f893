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
#include "editor/commands/DrawLine.h"
#include "editor/commands/MoveSelection.h"
#include "editor/commands/PanDrag.h"
#include "editor/commands/PlaceDimension.h"
#include "editor/commands/RotateSelection.h"
#include "editor/commands/SelectionBox.h"
#include "editor/commands/ZoomWindow.h"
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

// What a test reads of the pick under way: the active command's step and points, or their values at
// rest when that command is not the active one.
template <typename C, typename T, typename F>
T OfCommand(const editor::MainFrm& f, F read, T rest = T{}) {
    const C* c = f.ActiveCommandAs<C>();
    return c ? read(*c) : rest;
}
inline int DrawStep(const editor::MainFrm& f) {
    return OfCommand<editor::DrawLine, int>(f, [](const auto& c) { return c.Step(); });
}
inline BoardPoint DrawStart(const editor::MainFrm& f) {
    return OfCommand<editor::DrawLine, BoardPoint>(f, [](const auto& c) { return c.Start(); });
}
inline int DimStep(const editor::MainFrm& f) {
    return OfCommand<editor::PlaceDimension, int>(f, [](const auto& c) { return c.Step(); });
}
inline Dimension PendingDimension(const editor::MainFrm& f) {
    return OfCommand<editor::PlaceDimension, Dimension>(f, [](const auto& c) { return c.Pending(); });
}
inline bool MoveActive(const editor::MainFrm& f) { return f.ActiveCommandAs<editor::MoveSelection>() != nullptr; }
inline int MoveStep(const editor::MainFrm& f) {
    return OfCommand<editor::MoveSelection, int>(f, [](const auto& c) { return c.Step(); });
}
inline BoardPoint MoveBase(const editor::MainFrm& f) {
    return OfCommand<editor::MoveSelection, BoardPoint>(f, [](const auto& c) { return c.Base(); });
}
inline BoardPoint MoveDest(const editor::MainFrm& f) {
    return OfCommand<editor::MoveSelection, BoardPoint>(f, [](const auto& c) { return c.Destination(); });
}
inline bool RotateActive(const editor::MainFrm& f) { return f.ActiveCommandAs<editor::RotateSelection>() != nullptr; }
inline int RotateStep(const editor::MainFrm& f) {
    return OfCommand<editor::RotateSelection, int>(f, [](const auto& c) { return c.Step(); });
}
inline BoardPoint RotateBase(const editor::MainFrm& f) {
    return OfCommand<editor::RotateSelection, BoardPoint>(f, [](const auto& c) { return c.Base(); });
}
inline bool CornerPicked(const editor::MainFrm& f) {
    return OfCommand<editor::SelectionBox, bool>(f, [](const auto& c) { return c.CornerPicked(); });
}
inline BoardPoint SelCorner(const editor::MainFrm& f) {
    return OfCommand<editor::SelectionBox, BoardPoint>(f, [](const auto& c) { return c.Corner(); });
}
inline BoardPoint ZoomCorner(const editor::MainFrm& f) {
    return OfCommand<editor::ZoomWindow, BoardPoint>(f, [](const auto& c) { return c.Corner(); });
}
inline BoardPoint PanStart(const editor::MainFrm& f) {
    return OfCommand<editor::PanDrag, BoardPoint>(f, [](const auto& c) { return c.Start(); });
}
inline BoardPoint PanEnd(const editor::MainFrm& f) {
    return OfCommand<editor::PanDrag, BoardPoint>(f, [](const auto& c) { return c.End(); });
}
// The end of the band or box under way (the pointer as the command took it).
inline BoardPoint CurrentPoint(const editor::MainFrm& f) {
    if (const auto* c = f.ActiveCommandAs<editor::DrawLine>()) return c->Current();
    if (const auto* c = f.ActiveCommandAs<editor::PlaceDimension>()) return c->Current();
    if (const auto* c = f.ActiveCommandAs<editor::MoveSelection>()) return c->Current();
    if (const auto* c = f.ActiveCommandAs<editor::SelectionBox>()) return c->Current();
    if (const auto* c = f.ActiveCommandAs<editor::ZoomWindow>()) return c->Current();
    return {};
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
        if (frm->ActiveMode() != editor::Mode::DRAW) frm->Controls().mnuDrawMode->trigger();
        frm->Controls().mnuIntersection->trigger();
        QTest::mouseMove(frm->Controls().DrawingBoard, Px(x, y));
        if (!frm->Controls().PickBox->Visible()) return std::nullopt;
        return frm->SnapPoint();
    }

    LayoutState layout;
    std::unique_ptr<editor::MainFrm> frm;
};

}  // namespace orv::test
