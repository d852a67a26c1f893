/*
 * Joins the board widget to its markers and turns Qt's mouse events into the board's signals. Each
 * marker adds itself to the board's list when built and takes itself out when destroyed; the board
 * clears every marker's back pointer when it goes first. Painting copies the Surface image, then
 * draws each visible marker over it in list order. Mouse positions become board units through
 * ToBoard, and two flags pair presses with releases so that a double click yields a DblClick and
 * one Click, not two.
 */
#include "platform/BoardWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orv::platform {

namespace {

// Only the button that changed: 1, 2 or 4; any other button gives 0.
int ButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1;
        case Qt::RightButton: return 2;
        case Qt::MiddleButton: return 4;
        default: return 0;
    }
}

// Every button held at once is ORed in, so left plus middle gives 5.
int ButtonMask(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Shift with Ctrl gives 3; other modifiers add nothing.
int ShiftMask(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

BoardMarker::BoardMarker(BoardWidget& board, Kind kind, const QColor& color, double width, double height)
    : board_(&board), kind_(kind), color_(color), width_(width), height_(height) {
    // The board keeps only a raw pointer; the destructor below is what takes it out again.
    board_->markers_.push_back(this);
}

BoardMarker::~BoardMarker() {
    // Null once the board has been destroyed, which leaves nothing to remove or repaint.
    if (!board_) return;
    auto& list = board_->markers_;
    // Erase-remove drops this marker's entry; the repaint then uncovers the image beneath it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    board_->update();
}

void BoardMarker::SetVisible(bool visible) {
    // An unchanged state asks for no repaint.
    if (visible_ == visible) return;
    visible_ = visible;
    if (board_) board_->update();
}

// A box keeps its size: Move(1, 2) with width 0.5 and height 0.25 sets the far corner to (1.5,
// 2.25).
void BoardMarker::Move(double left, double top) {
    x1_ = left;
    y1_ = top;
    x2_ = left + width_;
    y2_ = top + height_;
    if (board_) board_->update();
}

void BoardMarker::SetLine(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    if (board_) board_->update();
}

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
    // The widget is exactly the Surface's pixel size, so a pixel position divided by
    // kPixelsPerInch is a board position.
    setFixedSize(Surface::kWidthPx, Surface::kHeightPx);
    // Without tracking, MouseMove would fire only while a button is held.
    setMouseTracking(true);
    // The image covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Any change to the Surface schedules a repaint.
    surface_.SetChangedCallback([this] { update(); });
}

BoardWidget::~BoardWidget() {
    // Markers outliving the board must not reach back into it.
    for (BoardMarker* m : markers_) m->board_ = nullptr;
}

void BoardWidget::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    ApplyCursor();
}

void BoardWidget::SetMouseIcon(const QCursor& icon) {
    mouseIcon_ = icon;
    ApplyCursor();
}

// Any pointer number other than kPointerCross and kPointerCustom falls back to the default cursor.
void BoardWidget::ApplyCursor() {
    switch (mousePointer_) {
        case kPointerCross: setCursor(Qt::CrossCursor); break;
        case kPointerCustom: setCursor(mouseIcon_); break;
        default: unsetCursor(); break;
    }
}

void BoardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The image goes first, so markers later in the list are drawn over earlier ones.
    p.drawImage(0, 0, surface_.Image());
    for (const BoardMarker* m : markers_) {
        if (!m->visible_) continue;
        // Width 0 is a cosmetic one-pixel pen.
        p.setPen(QPen(m->color_, 0));
        p.setBrush(Qt::NoBrush);
        const auto px = [](double v) { return Surface::ToPixel(v); };
        if (m->kind_ == BoardMarker::Kind::Box) {
            // At least one pixel; drawRect's outline adds a pixel, so a box 8 pixels wide is drawn
            // as 7 and covers 8.
            const int w = std::max(1, px(m->width_));
            const int h = std::max(1, px(m->height_));
            p.drawRect(px(m->x1_), px(m->y1_), w - 1, h - 1);
        } else {
            p.drawLine(px(m->x1_), px(m->y1_), px(m->x2_), px(m->y2_));
        }
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* e) {
    // A release counts as a Click only after a press on this widget.
    pressedOnBoard_ = true;
    releaseEndsDoubleClick_ = false;
    emit MouseDown(ButtonCode(e->button()), ShiftMask(e->modifiers()), ToBoard(e->position().x()),
                   ToBoard(e->position().y()));
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(ButtonCode(e->button()), ShiftMask(e->modifiers()), ToBoard(e->position().x()),
                 ToBoard(e->position().y()));
    // The release that ends a double click gives no second Click.
    const bool click = pressedOnBoard_ && !releaseEndsDoubleClick_;
    // Both flags are cleared, so the next press starts afresh.
    pressedOnBoard_ = false;
    releaseEndsDoubleClick_ = false;
    if (click) emit Click();
}

void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
    emit MouseMove(ButtonMask(e->buttons()), ShiftMask(e->modifiers()), ToBoard(e->position().x()),
                   ToBoard(e->position().y()));
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent*) {
    // Qt delivers the second press of a double click as this event alone. It is a DblClick, not
    // another MouseDown (the default would call mousePressEvent): a quick double click picks once.
    pressedOnBoard_ = false;
    // The release that follows emits MouseUp but no Click.
    releaseEndsDoubleClick_ = true;
    emit DblClick();
}

}  // namespace orv::platform
