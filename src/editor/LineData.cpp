#include "editor/LineData.h"

#include "core/layout/Coordinates.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/KeyFilters.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

#include <cmath>

namespace orv::editor {

namespace {

constexpr const char* kDegree = "\xC2\xB0";
constexpr const char* kAngleLabel = "   \xC3\x98 =  ";

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

std::string Coordinate(double inches, bool architectural) {
    return architectural ? FormatLength(inches / 12.0, 16, 0, false) : FormatNumber(inches, "0.00000");
}

// New end points computed in 64 bits; stored only when all of them lie within the drawing's range.
bool Store(WeldLine& line, const LayoutState& view, double sx, double sy, double ex, double ey) {
    if (!IsBoardPointInRange(view, sx, sy) || !IsBoardPointInRange(view, ex, ey)) return false;
    const auto fsx = ToFloat32(sx), fsy = ToFloat32(sy), fex = ToFloat32(ex), fey = ToFloat32(ey);
    const auto mx = ToFloat32((static_cast<double>(*fsx) + *fex) / 2.0);
    const auto my = ToFloat32((static_cast<double>(*fsy) + *fey) / 2.0);
    if (!mx || !my || !IsBoardPointInRange(view, *mx, *my)) return false;
    line.StartPt.X = *fsx;
    line.StartPt.Y = *fsy;
    line.EndPt.X = *fex;
    line.EndPt.Y = *fey;
    line.MidPt.X = *mx;
    line.MidPt.Y = *my;
    return true;
}

// Places the free end(s) at distance length along (ux, uy) from the base point.
bool PlaceAlong(WeldLine& line, const LayoutState& view, double length, double ux, double uy, BasePoint base) {
    const double sx = line.StartPt.X, sy = line.StartPt.Y, ex = line.EndPt.X, ey = line.EndPt.Y;
    switch (base) {
        case BasePoint::Start: return Store(line, view, sx, sy, sx + length * ux, sy + length * uy);
        case BasePoint::End: return Store(line, view, ex + length * ux, ey + length * uy, ex, ey);
        case BasePoint::Mid: {
            const double mx = line.MidPt.X, my = line.MidPt.Y, h = length / 2.0;
            return Store(line, view, mx - h * ux, my - h * uy, mx + h * ux, my + h * uy);
        }
    }
    return false;
}

}  // namespace

double ShownAngle(const BoardPoint& start, const BoardPoint& end) {
    const float dx = start.X - end.X;
    const float dy = start.Y - end.Y;
    if (dx == 0.0f) return 90.0;
    if (dy == 0.0f) return 0.0;
    return std::fabs(std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * 180.0 / PI);
}

LineDataTexts DescribeLine(const LayoutState& view, const BoardPoint& start, const BoardPoint& end,
                           bool architectural) {
    const double sx = ScreenToWorldX(view, start.X), sy = ScreenToWorldY(view, start.Y);
    const double ex = ScreenToWorldX(view, end.X), ey = ScreenToWorldY(view, end.Y);
    const double length = std::hypot(ex - sx, ey - sy);
    LineDataTexts t;
    t.StartX = "    X =  " + Coordinate(sx, architectural);
    t.StartY = "    Y =  " + Coordinate(sy, architectural);
    t.EndX = "    X =  " + Coordinate(ex, architectural);
    t.EndY = "    Y =  " + Coordinate(ey, architectural);
    t.Length = "    L =  " + (architectural ? FormatLength(length / 12.0, 16, 0, false) : FormatNumber(length, "0.000"));
    const double a = ShownAngle(start, end);
    t.Angle = kAngleLabel + FormatNumber(a, "0.0####") + kDegree;
    t.ReverseAngle = kAngleLabel + FormatNumber(360.0 - a, "0.0####") + kDegree;
    return t;
}

std::optional<NewLength> ReadNewLength(std::string_view typed) {
    const std::string text = Trimmed(typed);
    if (!IsValidLength(text)) return std::nullopt;
    const Value feet = ParseLength(text, "FT");
    if (!feet.IsNumber() || !std::isfinite(feet.Number())) return std::nullopt;
    NewLength result;
    result.BoxText = FormatLength(feet.Number(), 16, 0, false);
    if (IsNumericPart(text)) {
        result.Inches = ValTrim(text);
    } else {
        const Value inches = ParseLength(result.BoxText, "IN");
        if (!inches.IsNumber()) return std::nullopt;
        result.Inches = inches.Number();
    }
    // A negative length would turn the line over its base point, and one of 0 would leave a point that
    // still counts as a segment; a longer one than the drawing's range could never be saved and reopened.
    if (!WithinWorldRange(result.Inches) || !(result.Inches > 0.0)) return std::nullopt;
    return result;
}

double ReadNewAngle(std::string_view typed) {
    const LeadingNumberRead read = ReadLeadingNumber(typed);
    return NormalizeAngle(read.overflow ? 0.0 : read.value);
}

namespace {

bool ScaleAlongLine(WeldLine& line, double inches, const LayoutState& view, BasePoint base) {
    const double dx = static_cast<double>(line.EndPt.X) - line.StartPt.X;
    const double dy = static_cast<double>(line.EndPt.Y) - line.StartPt.Y;
    const double current = std::hypot(dx, dy);
    const double length = inches * view.ZoomFactor;
    if (!std::isfinite(length)) return false;
    if (current == 0.0) {
        // No direction to scale along: the free end goes along the world's +X from the base point.
        return PlaceAlong(line, view, length, 1.0, 0.0, base);
    }
    // Scaling about the base point keeps which end is the start; the base point's own coordinates
    // stay exactly as they were.
    const double k = length / current;
    const double sx = line.StartPt.X, sy = line.StartPt.Y, ex = line.EndPt.X, ey = line.EndPt.Y;
    switch (base) {
        case BasePoint::Start: return Store(line, view, sx, sy, sx + (ex - sx) * k, sy + (ey - sy) * k);
        case BasePoint::End: return Store(line, view, ex + (sx - ex) * k, ey + (sy - ey) * k, ex, ey);
        case BasePoint::Mid: {
            const double mx = line.MidPt.X, my = line.MidPt.Y;
            return Store(line, view, mx + (sx - mx) * k, my + (sy - my) * k, mx + (ex - mx) * k, my + (ey - my) * k);
        }
    }
    return false;
}

}  // namespace

bool SetLineLength(WeldLine& line, double inches, const LayoutState& view, BasePoint base) {
    WeldLine edited = line;
    if (!ScaleAlongLine(edited, inches, view, base)) return false;
    // A length too small for the board's 32-bit coordinates leaves both ends on one point.
    if (edited.StartPt.X == edited.EndPt.X && edited.StartPt.Y == edited.EndPt.Y) return false;
    line = edited;
    return true;
}

bool SetLineAngle(WeldLine& line, double degrees, const LayoutState& view, BasePoint base) {
    const double theta = -degrees * PI / 180.0;  // board Y grows downward
    const double length = std::hypot(static_cast<double>(line.EndPt.X) - line.StartPt.X,
                                     static_cast<double>(line.EndPt.Y) - line.StartPt.Y);
    const double ux = std::cos(theta), uy = std::sin(theta);
    return PlaceAlong(line, view, length, ux, uy, base);
}

}  // namespace orv::editor
