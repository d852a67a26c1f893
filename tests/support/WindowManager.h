#pragma once
// A close as the window manager sends it (the title bar's close, WM_DELETE_WINDOW): delivered through the
// window system's queue to the widget's native window, so it meets the toolkit's own handling of a close
// (modal blocking, a close already under way) before the widget's close handler, as on a desktop.
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace orv::test {

// True when the close was accepted (the window is then closing); false when the widget refused it or the
// toolkit held it back.
inline bool CloseFromWindowManager(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (window == nullptr) return false;
    return QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window);
}

// On screen as the user sees it: the widget shown and its native window there and visible (a close the
// toolkit accepts behind the widget's back takes the native window away while the widget still counts
// itself visible).
inline bool OnScreen(QWidget* widget) {
    const QWindow* window = widget->windowHandle();
    return widget->isVisible() && window != nullptr && window->handle() != nullptr && window->isVisible();
}

// Closes the window again by every road a user has, as while a question of the window's own is open: the
// window manager's close, Escape, and the close its own controls call. Whether it is still on screen after
// every one of them.
inline bool StaysThroughEveryClose(QWidget* widget) {
    bool stays = true;
    CloseFromWindowManager(widget);
    stays = stays && OnScreen(widget);
    QTest::keyClick(widget, Qt::Key_Escape);
    stays = stays && OnScreen(widget);
    widget->close();
    return stays && OnScreen(widget);
}

}  // namespace orv::test
