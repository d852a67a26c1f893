/*
 * Draws the layout's linear dimensions on a Surface. DrawDimensions keeps the existing ones, and
 * DrawDimension sets the pen, draws the extension and dimension lines, prints the text through
 * PrintDimensionText and adds an end tick through DrawDimensionTick. The text call leaves the pen
 * white, so the ticks pass their colour explicitly.
 */
#include "editor/ui/DimensionDrawing.h"

#include "core/shared/ImperialProc.h"
#include "editor/ui/BoardText.h"
#include "platform/Surface.h"

namespace orv::editor {

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

QString DimensionText(const Dimension& dim) {
    // The value is divided by 12 before formatting, so 30 becomes 2.5.
    return QString::fromStdString(FormatLength(dim.Value / 12.0, 16, 0, false));
}

}  // namespace

void DrawDimension(platform::Surface& board, const Dimension& dim) {
    board.DrawStyle = platform::kStyleSolid;
    board.DrawMode = platform::kDrawModeCopy;
    board.ForeColor = kDimensionColor;
    board.DrawWidth = 1;
    const BoardPoint& pos = dim.Position;
    const BoardPoint& p1 = dim.P1;
    const BoardPoint& p2 = dim.P2;
    if (dim.Orientation == 0) {
        // The dimension line is vertical at Position.X; the extension lines run from 0.075 beyond it
        // to 0.05 short of each point.
        const int s1 = Sign(static_cast<double>(pos.X) - p1.X);
        const int s2 = Sign(static_cast<double>(pos.X) - p2.X);
        // For example, p1.X 2 with Position.X 3 gives s1 = 1 and a line from 3.075 to 2.05. When
        // p1.X equals Position.X, s1 is 0 and the line shrinks to a point.
        board.Line(pos.X + 0.075 * s1, p1.Y, p1.X + 0.05 * s1, p1.Y);
        board.Line(pos.X + 0.075 * s2, p2.Y, p2.X + 0.05 * s2, p2.Y);
        board.Line(pos.X, p1.Y, pos.X, p2.Y);
        PrintDimensionText(board, pos.X, pos.Y, DimensionText(dim), 0);
        // The ticks come after the text, so they lie on top of it.
        DrawDimensionTick(board, pos.X, p1.Y, kDimensionTickSize);
        DrawDimensionTick(board, pos.X, p2.Y, kDimensionTickSize);
    } else if (dim.Orientation == 1) {
        // The horizontal case is the same construction with X and Y swapped; the text stays
        // centred on Position.
        const int s1 = Sign(static_cast<double>(pos.Y) - p1.Y);
        const int s2 = Sign(static_cast<double>(pos.Y) - p2.Y);
        board.Line(p1.X, p1.Y + 0.05 * s1, p1.X, pos.Y + 0.075 * s1);
        board.Line(p2.X, p2.Y + 0.05 * s2, p2.X, pos.Y + 0.075 * s2);
        board.Line(p1.X, pos.Y, p2.X, pos.Y);
        PrintDimensionText(board, pos.X, pos.Y, DimensionText(dim), 1);
        DrawDimensionTick(board, p1.X, pos.Y, kDimensionTickSize);
        DrawDimensionTick(board, p2.X, pos.Y, kDimensionTickSize);
    }
}

void DrawDimensions(platform::Surface& board, const std::vector<Dimension>& dimensions) {
    for (const Dimension& d : dimensions)
        if (IsTrue(d.Exists)) DrawDimension(board, d);
}

void PrintDimensionText(platform::Surface& board, double x, double y, const QString& text, int mode) {
    // The font is set on every call so that PrintCentred measures the width in this font.
    board.FontName = QStringLiteral("Tahoma");
    board.FontBold = false;
    board.FontSize = 8;
    board.ForeColor = QColor(255, 255, 255);
    PrintCentred(board, x, mode == 0 ? y - 0.075 : y - 0.15, text);
}

void DrawDimensionTick(platform::Surface& board, double x, double y, double size) {
    // The pen is saved so that width 3 does not carry over to later lines.
    const platform::Surface::State saved = board.SaveState();
    board.DrawStyle = platform::kStyleSolid;
    board.DrawMode = platform::kDrawModeCopy;
    board.DrawWidth = 3;
    board.Line(x - size / 2, y - size / 2, x + size / 2, y + size / 2, kDimensionColor);
    board.RestoreState(saved);
}

}  // namespace orv::editor
