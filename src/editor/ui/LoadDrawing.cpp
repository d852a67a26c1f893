#include "editor/ui/LoadDrawing.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"
#include "editor/ui/BoardText.h"
#include "editor/ui/DimensionDrawing.h"

#include <cmath>

namespace orv::editor {

namespace {

const QColor kWhite(255, 255, 255);
void Tick(platform::Surface& board, double x, double y) { DrawDimensionTick(board, x, y, kDimensionTickSize); }

void Font(platform::Surface& board, double size, bool bold) {
    board.FontName = QStringLiteral("Tahoma");
    board.FontSize = size;
    board.FontBold = bold;
    board.ForeColor = kWhite;
}

QString Feet(double feet) { return QString::fromStdString(FormatLength(feet, 16, 0, false)); }

// The free strip beside the centred group: the leftmost X of the lines, or half the board height when
// that is smaller.
double Reach(const LayoutState& layout) {
    bool ok = false;
    return MinOf(static_cast<double>(LinesMinX(layout.Lines, ok)), platform::Surface::ScaleHeight() / 2);
}

bool IsQuarter(double a) { return a == 0 || a == 90 || a == 180 || a == 270 || a == 360; }

struct ArrowStyle {
    bool right;
    double pShift;
    double pLift;
};

void DrawArrow(platform::Surface& board, const LayoutState& layout, const BoardPoint& p, double t,
               const ArrowStyle& style) {
    // The arrow's own angle, rounded to four decimals before it is compared with the quarter angles.
    const double a = LeadingNumber(FormatNumber(NormalizeAngle(t * 180 / PI + 180), "0.0000"));
    QString label = style.right ? QString() : AngleText(NormalizeAngle(180 - t * 180 / PI));

    const auto saved = board.SaveState();
    const double r = std::fabs(0.5 * Reach(layout));
    // On a board too small for an arrow the tail stays at the tip and no arc is drawn.
    const double l = std::max(0.0, r - 0.25);
    const double h = 0.125;
    const double rho = MaxOf(l - 0.175, 0.85 * l);
    const double px = p.X, py = p.Y;

    board.DrawStyle = platform::kStyleSolid;
    board.DrawMode = platform::kDrawModeCopy;
    board.ForeColor = kDarkGrey;
    board.DrawWidth = 1;
    const double e = (a < 90 ? 90 - a : 450 - a) * PI / 180;
    const bool inside = (a > 0 && a < 90) || (a > 90 && a < 180) || (a > 180 && a < 270) || (a > 270 && a < 360);
    if (inside && rho > 0) {
        if (style.right)
            board.Circle(px, py, rho, kDarkGrey, e, PI / 2);
        else
            board.Circle(px, py, rho, kDarkGrey, PI / 2, e);
    }

    board.ForeColor = kLoadCyan;
    const double tx = px - l * std::sin(t), ty = py + l * std::cos(t);
    board.Line(px - h * std::sin(t), py + h * std::cos(t), tx, ty, kLoadCyan);

    // "P" beside the tail; the direction is taken from the tail's own board coordinates.
    Font(board, 11, true);
    const double beta = tx == 0 ? 0.0 : std::atan(ty / tx);
    double x = tx + 0.075 * std::cos(beta);
    if (a >= 225 && a <= 315) x -= style.pShift;
    PrintAt(board, x, ty + 0.1 * std::sin(beta) - style.pLift, QStringLiteral("P"));
    if (style.right) label = AngleText(a);

    // The angle label at the middle of the arc.
    Font(board, 8, false);
    const double n = NormalizeAngle(-(e + PI / 2) / 2 * 180 / PI);
    const double m = (style.right ? 0.0 : PI) + n * PI / 180;
    const double sign = (a >= 0 && a < 90) ? 1.0 : -1.0;
    const double refX = px + sign * rho * std::cos(m);
    const double refY = py + sign * rho * std::sin(m);
    if (!IsQuarter(a)) PrintCentred(board, refX, refY - 0.055, label + QChar(0x00B0));

    // The head, its tip on the load point.
    const double b1x = px + 0.35 * h * std::cos(t) - h * std::sin(t);
    const double b1y = py + 0.35 * h * std::sin(t) + h * std::cos(t);
    const double b2x = px - 0.35 * h * std::cos(t) - h * std::sin(t);
    const double b2y = py - 0.35 * h * std::sin(t) + h * std::cos(t);
    board.Line(px, py, b1x, b1y, kLoadCyan);
    board.Line(px, py, b2x, b2y, kLoadCyan);
    board.Line(b1x, b1y, b2x, b2y, kLoadCyan);

    // Style, mode, colour, width and font name as found; the font's size and weight stay as last set.
    const double size = board.FontSize;
    const bool bold = board.FontBold;
    board.RestoreState(saved);
    board.FontSize = size;
    board.FontBold = bold;
}

}  // namespace

QString AngleText(double degrees) {
    QString s = QString::fromStdString(FormatNumber(degrees, "0.####")).trimmed();
    if (s.endsWith('.')) s.chop(1);
    return s;
}

void DrawLoadArrow(platform::Surface& board, const LayoutState& layout, const BoardPoint& p, double t) {
    DrawArrow(board, layout, p, t, ArrowStyle{false, 0.15, 0.1875});
}

void DrawLoadArrowAlt(platform::Surface& board, const LayoutState& layout, const BoardPoint& p, double t) {
    DrawArrow(board, layout, p, t, ArrowStyle{true, 0.2, 0.125});
}

void DrawLoadEccentricity(platform::Surface& board, const LayoutState& layout, const BoardPoint& loadPt, int side,
                          double angleDeg) {
    const double t = (angleDeg - 90) * PI / 180 - PI / 2;
    board.DrawStyle = platform::kStyleSolid;
    board.DrawMode = platform::kDrawModeCopy;
    board.ForeColor = kDarkGrey;
    board.DrawWidth = 1;

    const double width = platform::Surface::ScaleWidth();
    const double cgX = LineCentroidX(layout.Lines);
    const double cgY = LineCentroidY(layout.Lines);
    bool ok = false;
    const double top = LinesMinY(layout.Lines, ok);
    const double r = std::fabs(0.5 * Reach(layout) * 0.95);
    double h = 0.0;
    double d = 0.0;
    double far = 0.0;
    try {
        h = std::fabs(static_cast<double>(ScreenToWorldY(layout, top)) - ScreenToWorldY(layout, cgY));
    } catch (const NumericError&) {
        h = 0.0;
    }

    // The centroid's height below the top of the group, on the side away from the load.
    double xd = 0.0;
    if (side == 0) {
        far = LinesMaxX(layout.Lines, ok);
        xd = width - r;
        if (h > 0) {
            board.Line(far + 0.075, top, xd + 0.1, top, kDarkGrey);
            board.Line(xd, cgY, xd, top, kDarkGrey);
            Tick(board, xd, top);
            Tick(board, xd, cgY);
        }
    } else {
        far = LinesMinX(layout.Lines, ok);
        xd = r;
        if (h > 0) {
            board.Line(r - 0.1, top, far - 0.075, top, kDarkGrey);
            board.Line(r, cgY, r, top, kDarkGrey);
            Tick(board, r, top);
            Tick(board, r, cgY);
        }
    }

    // The chain along the top: load to centroid (the vertical cross-hair is its middle extension) and
    // centroid to the far edge of the group.
    const double px = loadPt.X, py = loadPt.Y;
    board.Line(far, 0.195, far, top - 0.05, kDarkGrey);
    board.Line(px, 0.295, far, 0.295, kDarkGrey);
    // At 0 degrees the arrow stands straight above the load point: the extension stops short of its tail.
    const bool upright = std::fabs(angleDeg) == 0 || std::fabs(angleDeg) == 360;
    board.Line(px, 0.195, px, upright ? py - r - 0.05 : py + 0.05, kDarkGrey);
    Tick(board, px, 0.295);
    Tick(board, cgX, 0.295);
    Tick(board, far, 0.295);

    Font(board, 8, false);
    const QString exText = QStringLiteral("ex = ") + Feet(layout.WeldLoad.Eccentricity);
    try {
        d = std::fabs(static_cast<double>(ScreenToWorldX(layout, cgX)) - ScreenToWorldX(layout, far));
    } catch (const NumericError&) {
        d = 0.0;
    }
    // Each text centred on its span, by its measured width.
    if (d > 0) PrintCentred(board, (cgX + far) / 2, 0.145, Feet(d / 12));
    PrintCentred(board, (px + cgX) / 2, 0.145, exText);
    PrintCentred(board, (px + cgX) / 2, 0.305, QStringLiteral("[Load Eccentricity]"));
    if (h > 0) PrintCentred(board, xd, (top + cgY) / 2 - 0.0725, Feet(h / 12));

    if (side == 1)
        DrawLoadArrowAlt(board, layout, loadPt, t);
    else
        DrawLoadArrow(board, layout, loadPt, -t);
}

std::vector<QRectF> LoadTextBoxes(const LayoutState& layout, const BoardPoint& loadPt, int side, double angleDeg) {
    // Drawn on a board of its own, so the texts are exactly the ones the real drawing prints.
    platform::Surface scratch;
    std::vector<platform::DrawOp> ops;
    scratch.SetRecorder(&ops);
    DrawLoadEccentricity(scratch, layout, loadPt, side, angleDeg);
    std::vector<QRectF> boxes;
    for (const platform::DrawOp& op : ops)
        if (op.kind == platform::DrawOp::Kind::Text) boxes.emplace_back(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
    return boxes;
}

}  // namespace orv::editor
