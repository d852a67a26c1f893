#pragma once
// The drawing board's persistent image: a fixed-size picture in board units (inches, origin at the
// top-left corner, Y down) that keeps whatever is drawn on it until it is cleared. The widget that
// shows it (BoardWidget) only copies this image to the screen.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orv::platform {

// Draw modes and line styles by the numbers the editor uses.
inline constexpr int kDrawModeInvert = 6;
inline constexpr int kDrawModeCopy = 13;
inline constexpr int kStyleSolid = 0;
inline constexpr int kStyleDotted = 2;

// Colour of the 16-colour palette (0 black ... 15 bright white); out-of-range indexes give black.
QColor PaletteColor(int index);

// One drawing call, as a test reads it back. Coordinates are in board units (inches).
struct DrawOp {
    enum class Kind { Clear, Line, Box, Arc, Text };
    Kind kind = Kind::Clear;
    // Line/box ends; text: the top-left corner of its box in x1, y1 and the bottom-right in x2, y2
    // (its advance and one line's height in the font actually used).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0, startAngle = 0, endAngle = 0;  // arc (centre in x1, y1), angles in radians
    QColor color;
    int drawMode = kDrawModeCopy;
    int drawStyle = kStyleSolid;
    int drawWidth = 1;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
};

class Surface {
public:
    static constexpr int kWidthPx = 665;
    static constexpr int kHeightPx = 487;
    static constexpr double kPixelsPerInch = 96.0;

    Surface();

    // Inner size in board units.
    static double ScaleWidth() { return kWidthPx / kPixelsPerInch; }
    static double ScaleHeight() { return kHeightPx / kPixelsPerInch; }
    // The one mapping from board units to pixels, shared by every figure so that a figure drawn
    // twice covers the same pixels.
    static int ToPixel(double inches);

    // Drawing state used by the next figure.
    int DrawMode = kDrawModeCopy;
    int DrawStyle = kStyleSolid;
    int DrawWidth = 1;  // pixels, whatever the zoom
    QColor ForeColor = QColor(255, 255, 255);
    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = QStringLiteral("Tahoma");
    double FontSize = 8;
    bool FontBold = false;
    // Kept for callers that switch it; everything is drawn into the one persistent image.
    bool AutoRedraw = true;

    // Everything above, for callers that change the state and put it back afterwards.
    struct State {
        int drawMode, drawStyle, drawWidth;
        QColor foreColor;
        double currentX, currentY;
        QString fontName;
        double fontSize;
        bool fontBold;
    };
    State SaveState() const;
    void RestoreState(const State& s);

    void Cls();
    // How many times the surface was cleared: what was drawn before a clear is gone.
    std::uint64_t Clears() const { return clears_; }
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, const QColor& color);
    void Box(double x1, double y1, double x2, double y2);
    void Box(double x1, double y1, double x2, double y2, const QColor& color);
    // Arc of the circle around (cx, cy), from startAngle to endAngle (radians, counter-clockwise on
    // the screen from +X), drawn counter-clockwise.
    void Circle(double cx, double cy, double radius, const QColor& color, double startAngle, double endAngle);
    // Text with its top-left corner at (CurrentX, CurrentY) in the current font and ForeColor; the
    // current point then moves to the start of the next text line.
    void Print(const QString& text);
    // The size Print gives a text, in board units, in the font actually used: the one named when the
    // system has it, else the one standing in for it, which may be wider or taller.
    double TextWidth(const QString& text) const;
    double TextHeight() const;

    const QImage& Image() const { return image_; }
    QRgb Pixel(double x, double y) const;

    // Tests hand in a list that receives every drawing call; nullptr stops recording.
    void SetRecorder(std::vector<DrawOp>* recorder) { recorder_ = recorder; }

    // Called after every change of the image (the widget repaints).
    void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    QFont CurrentFont() const;
    void StrokeLine(double x1, double y1, double x2, double y2, const QColor& color);
    void StrokeBox(double x1, double y1, double x2, double y2, const QColor& color);
    DrawOp MakeOp(DrawOp::Kind kind, const QColor& color) const;
    void Record(const DrawOp& op);
    void Changed();

    QImage image_;
    std::uint64_t clears_ = 0;
    std::vector<DrawOp>* recorder_ = nullptr;
    std::function<void()> changed_;
};

}  // namespace orv::platform
