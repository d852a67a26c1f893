#include "platform/Surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orv::platform {

namespace {

// The classic 16-colour palette: dark colours at 128, light ones at 255, light grey 192.
constexpr int kPalette[16][3] = {
    {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},     {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

constexpr double kRadToDeg = 180.0 / 3.14159265358979;

bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

QColor PaletteColor(int index) {
    if (index < 0 || index > 15) return QColor(0, 0, 0);
    return QColor(kPalette[index][0], kPalette[index][1], kPalette[index][2]);
}

Surface::Surface() : image_(kWidthPx, kHeightPx, QImage::Format_RGB32) {
    // 96 dots per inch, so that font point sizes come out the same on every screen.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(QColor(0, 0, 0));
}

int Surface::ToPixel(double inches) {
    // Far-off coordinates are clamped so that the integer conversion stays defined; such figures
    // lie well outside the image anyway.
    const double px = std::clamp(std::floor(inches * kPixelsPerInch + 0.5), -1.0e6, 1.0e6);
    return static_cast<int>(px);
}

Surface::State Surface::SaveState() const {
    return {DrawMode, DrawStyle, DrawWidth, ForeColor, CurrentX, CurrentY, FontName, FontSize, FontBold};
}

void Surface::RestoreState(const State& s) {
    DrawMode = s.drawMode;
    DrawStyle = s.drawStyle;
    DrawWidth = s.drawWidth;
    ForeColor = s.foreColor;
    CurrentX = s.currentX;
    CurrentY = s.currentY;
    FontName = s.fontName;
    FontSize = s.fontSize;
    FontBold = s.fontBold;
}

DrawOp Surface::MakeOp(DrawOp::Kind kind, const QColor& color) const {
    DrawOp op;
    op.kind = kind;
    op.color = color;
    op.drawMode = DrawMode;
    op.drawStyle = DrawStyle;
    op.drawWidth = DrawWidth;
    return op;
}

void Surface::Record(const DrawOp& op) {
    if (recorder_) recorder_->push_back(op);
}

void Surface::Changed() {
    if (changed_) changed_();
}

namespace {

// A painter set up for the current draw state: no smoothing, pen width in pixels, and in invert
// mode every covered pixel inverted whatever the colour (so the same figure drawn again restores it).
void SetUpPainter(QPainter& p, int drawMode, int drawStyle, int drawWidth, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const int width = std::max(1, drawWidth);
    QPen pen(drawMode == kDrawModeInvert ? QColor(255, 255, 255) : color);
    pen.setWidth(width <= 1 ? 0 : width);
    pen.setStyle(drawStyle == kStyleDotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(width <= 1 ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (drawMode == kDrawModeInvert) p.setCompositionMode(QPainter::RasterOp_NotDestination);
}

}  // namespace

void Surface::Cls() {
    image_.fill(QColor(0, 0, 0));
    ++clears_;
    CurrentX = 0;
    CurrentY = 0;
    Record(MakeOp(DrawOp::Kind::Clear, QColor(0, 0, 0)));
    Changed();
}

void Surface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ForeColor); }

void Surface::Line(double x1, double y1, double x2, double y2, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Kind::Line, color);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    Record(op);
    StrokeLine(x1, y1, x2, y2, color);
    CurrentX = x2;
    CurrentY = y2;
    Changed();
}

void Surface::StrokeLine(double x1, double y1, double x2, double y2, const QColor& color) {
    if (!Finite({x1, y1, x2, y2})) return;
    const QPoint a(ToPixel(x1), ToPixel(y1));
    const QPoint b(ToPixel(x2), ToPixel(y2));
    // A rubber band of zero length is "erased" before it was ever drawn; drawing nothing for it
    // leaves no stray dot.
    if (a == b && DrawMode == kDrawModeInvert) return;
    QPainter p(&image_);
    SetUpPainter(p, DrawMode, DrawStyle, DrawWidth, color);
    if (a == b)
        p.drawPoint(a);
    else
        p.drawLine(a, b);
}

void Surface::Box(double x1, double y1, double x2, double y2) { Box(x1, y1, x2, y2, ForeColor); }

void Surface::Box(double x1, double y1, double x2, double y2, const QColor& color) {
    DrawOp op = MakeOp(DrawOp::Kind::Box, color);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    Record(op);
    StrokeBox(x1, y1, x2, y2, color);
    CurrentX = x2;
    CurrentY = y2;
    Changed();
}

void Surface::StrokeBox(double x1, double y1, double x2, double y2, const QColor& color) {
    if (!Finite({x1, y1, x2, y2})) return;
    const int l = std::min(ToPixel(x1), ToPixel(x2));
    const int r = std::max(ToPixel(x1), ToPixel(x2));
    const int t = std::min(ToPixel(y1), ToPixel(y2));
    const int b = std::max(ToPixel(y1), ToPixel(y2));
    if (l == r || t == b) {
        // A flat box is a segment; a box of one point draws nothing in invert mode.
        StrokeLine(l / kPixelsPerInch, t / kPixelsPerInch, r / kPixelsPerInch, b / kPixelsPerInch, color);
        return;
    }
    QPainter p(&image_);
    SetUpPainter(p, DrawMode, DrawStyle, DrawWidth, color);
    // Four sides as one closed outline, so each corner pixel is covered once.
    const QPoint corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    p.drawPolygon(corners, 4);
}

void Surface::Circle(double cx, double cy, double radius, const QColor& color, double startAngle,
                     double endAngle) {
    DrawOp op = MakeOp(DrawOp::Kind::Arc, color);
    op.x1 = cx;
    op.y1 = cy;
    op.radius = radius;
    op.startAngle = startAngle;
    op.endAngle = endAngle;
    Record(op);
    if (Finite({cx, cy, radius, startAngle, endAngle})) {
        const int r = static_cast<int>(std::clamp(std::floor(std::fabs(radius) * kPixelsPerInch + 0.5), 0.0, 1.0e6));
        if (r > 0 || DrawMode != kDrawModeInvert) {
            double startDeg = std::fmod(startAngle * kRadToDeg, 360.0);
            if (startDeg < 0) startDeg += 360.0;
            double span = std::fmod((endAngle - startAngle) * kRadToDeg, 360.0);
            if (span <= 0) span += 360.0;  // equal angles give the whole circle
            QPainter p(&image_);
            SetUpPainter(p, DrawMode, DrawStyle, DrawWidth, color);
            // Qt's positive angles also run counter-clockwise on the screen from 3 o'clock.
            p.drawArc(QRect(ToPixel(cx) - r, ToPixel(cy) - r, 2 * r, 2 * r), static_cast<int>(std::lround(startDeg * 16)),
                      static_cast<int>(std::lround(span * 16)));
        }
    }
    Changed();
}

QFont Surface::CurrentFont() const {
    QFont font(FontName);
    font.setPointSizeF(FontSize > 0 ? FontSize : 8);
    font.setBold(FontBold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

double Surface::TextWidth(const QString& text) const {
    return QFontMetrics(CurrentFont(), &image_).horizontalAdvance(text) / kPixelsPerInch;
}

double Surface::TextHeight() const { return QFontMetrics(CurrentFont(), &image_).height() / kPixelsPerInch; }

void Surface::Print(const QString& text) {
    DrawOp op = MakeOp(DrawOp::Kind::Text, ForeColor);
    op.x1 = CurrentX;
    op.y1 = CurrentY;
    op.x2 = CurrentX + TextWidth(text);
    op.y2 = CurrentY + TextHeight();
    op.text = text;
    op.fontName = FontName;
    op.fontSize = FontSize;
    op.fontBold = FontBold;
    Record(op);
    double lineHeight = 0;
    {
        QPainter p(&image_);
        SetUpPainter(p, DrawMode, kStyleSolid, 1, ForeColor);
        p.setFont(CurrentFont());
        const QFontMetrics fm = p.fontMetrics();
        lineHeight = fm.height() / kPixelsPerInch;
        if (Finite({CurrentX, CurrentY}) && !text.isEmpty())
            p.drawText(QPoint(ToPixel(CurrentX), ToPixel(CurrentY) + fm.ascent()), text);
    }
    CurrentX = 0;
    CurrentY += lineHeight;
    Changed();
}

QRgb Surface::Pixel(double x, double y) const {
    const int px = ToPixel(x);
    const int py = ToPixel(y);
    if (!image_.valid(px, py)) return qRgb(0, 0, 0);
    return image_.pixel(px, py);
}

}  // namespace orv::platform
