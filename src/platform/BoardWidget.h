#pragma once
// The widget that shows the drawing board: it copies the Surface's image to the screen, paints the
// marker shapes above it and reports the mouse in board units. It never draws into the image.
#include "platform/Surface.h"

#include <QColor>
#include <QCursor>
#include <QWidget>

#include <vector>

namespace orv::platform {

class BoardWidget;

// A small shape over the board (a square marker or a thin line), placed in board units. It is not
// part of the image: hiding it uncovers the drawing unchanged.
class BoardMarker {
public:
    enum class Kind { Box, Line };
    BoardMarker(BoardWidget& board, Kind kind, const QColor& color, double width = 0, double height = 0);
    BoardMarker(const BoardMarker&) = delete;
    BoardMarker& operator=(const BoardMarker&) = delete;
    ~BoardMarker();

    Kind GetKind() const { return kind_; }
    QColor Color() const { return color_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Box: left, top, width and height in board units.
    double Left() const { return x1_; }
    double Top() const { return y1_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top);
    // Line: its two ends.
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetLine(double x1, double y1, double x2, double y2);

private:
    friend class BoardWidget;
    BoardWidget* board_;
    Kind kind_;
    QColor color_;
    double width_, height_;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    bool visible_ = false;
};

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    // Mouse pointers by the numbers the editor uses.
    static constexpr int kPointerDefault = 0;
    static constexpr int kPointerCross = 2;
    static constexpr int kPointerCustom = 99;

    explicit BoardWidget(QWidget* parent = nullptr);
    ~BoardWidget() override;

    Surface& GetSurface() { return surface_; }
    const Surface& GetSurface() const { return surface_; }
    double ScaleWidth() const { return Surface::ScaleWidth(); }
    double ScaleHeight() const { return Surface::ScaleHeight(); }
    void Refresh() { repaint(); }

    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    const QCursor& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(const QCursor& icon);

    const std::vector<BoardMarker*>& Markers() const { return markers_; }

    // The board position of a pixel's centre-free corner, as the mouse events report it.
    static double ToBoard(double pixels) { return pixels / Surface::kPixelsPerInch; }

signals:
    // button: 1 left, 2 right, 4 middle (on a move: the buttons held); shift: 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class BoardMarker;
    void ApplyCursor();

    Surface surface_;
    std::vector<BoardMarker*> markers_;
    int mousePointer_ = kPointerDefault;
    QCursor mouseIcon_;
    bool pressedOnBoard_ = false;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace orv::platform
