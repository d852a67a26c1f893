#include "editor/CommandGrammar.h"

#include "core/layout/Coordinates.h"
#include "core/shared/ImperialProc.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::editor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A board point within the drawing's range under the view (so its 32-bit coordinates can hold it).
std::optional<TypedBoardPoint> Storable(double x, double y, const LayoutState& view) {
    if (!IsBoardPointInRange(view, x, y)) return std::nullopt;
    return TypedBoardPoint{x, y};
}

// "X,Y" split at its first ","; nothing when the text begins or ends with it or holds none.
struct Pair {
    std::string_view first, second;
};
std::optional<Pair> SplitAt(std::string_view s, char separator) {
    const std::size_t at = s.find(separator);
    if (at == std::string_view::npos || s.front() == separator || s.back() == separator) return std::nullopt;
    return Pair{TrimReply(s.substr(0, at)), TrimReply(s.substr(at + 1))};
}

// The world point (inches) on the board; nothing when it lies beyond the drawing's range.
std::optional<TypedBoardPoint> WorldToBoard(double x, double y, const LayoutState& view) {
    try {
        return Storable(WorldToScreenX(view, x), WorldToScreenY(view, y), view);
    } catch (const NumericError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string_view TrimReply(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> ReadPlainNumber(std::string_view text) {
    const std::string_view t = TrimReply(text);
    if (!IsNumericPart(t)) return std::nullopt;
    // A digit string too long for a double is no number the board can use.
    const LeadingNumberRead read = ReadLeadingNumber(t);
    if (read.overflow || !std::isfinite(read.value)) return std::nullopt;
    return read.value;
}

std::optional<double> ReadLengthInches(std::string_view text) {
    const Value v = ParseLength(TrimReply(text), "IN");
    if (!v.IsNumber() || !std::isfinite(v.Number())) return std::nullopt;
    return v.Number();
}

std::optional<TypedBoardPoint> ParsePointReply(std::string_view text, const PointReplyContext& context,
                                               const LayoutState& view) {
    const std::string_view s = TrimReply(text);
    if (s.empty()) return std::nullopt;
    // Typed distances are world inches; on the board they take the view's whole scale.
    const double scale = static_cast<double>(view.UnitScale) * static_cast<double>(view.ZoomFactor);
    // Once a point is picked, replies are measured from it, whether or not the mouse has moved since;
    // before that, from where the last echo measured.
    const BoardPoint base = context.step != 0 ? context.stepBase : context.echoBase;

    if (context.step != 0 && s.find('<') != std::string_view::npos) {
        const auto parts = SplitAt(s, '<');
        if (!parts) return std::nullopt;
        const auto d = ReadLengthInches(parts->first);
        const auto angle = ReadPlainNumber(parts->second);
        if (!d || !angle) return std::nullopt;
        const double t = -NormalizeAngle(*angle) * PI / 180.0;
        return Storable(base.X + std::cos(t) * *d * scale, base.Y + std::sin(t) * *d * scale, view);
    }

    if (s.find(',') == std::string_view::npos) {
        const auto d = ReadLengthInches(s);
        if (!d || !(*d > 0)) return std::nullopt;
        const double step = scale * *d;
        const double t = -context.echoAngleDeg;
        // The axis directions exactly, without the rounding of cos and sin.
        if (t == 0 || t == 360) return Storable(base.X + step, base.Y, view);
        if (t == 180 || t == -180) return Storable(base.X - step, base.Y, view);
        if (t == 90 || t == -270) return Storable(base.X, base.Y + step, view);
        if (t == -90 || t == 270) return Storable(base.X, base.Y - step, view);
        return Storable(base.X + std::cos(-context.echoAngleRad) * *d * scale,
                        base.Y + std::sin(-context.echoAngleRad) * *d * scale, view);
    }

    const auto parts = SplitAt(s, ',');
    if (!parts) return std::nullopt;
    const auto x = ReadLengthInches(parts->first);
    const auto y = ReadLengthInches(parts->second);
    if (!x || !y) return std::nullopt;
    return WorldToBoard(*x, *y, view);
}

std::optional<TypedBoardPoint> ParseDrawReply(std::string_view text, const PointReplyContext& context,
                                              const LayoutState& view) {
    const auto point = ParsePointReply(text, context, view);
    if (point && context.step == 1 && static_cast<float>(point->X) == context.stepBase.X &&
        static_cast<float>(point->Y) == context.stepBase.Y)
        return std::nullopt;
    return point;
}

RotateReply ParseRotateReply(std::string_view text, int rotateStep, const LayoutState& view) {
    const std::string_view s = TrimReply(text);
    RotateReply r;
    if (rotateStep == 1) {
        const auto degrees = ReadPlainNumber(s);
        if (!degrees) return r;
        const double rad = -NormalizeAngle(*degrees) * PI / 180.0;
        if (!std::isfinite(rad)) return r;
        r.kind = RotateReply::Kind::Angle;
        r.angleRad = rad;
        return r;
    }
    if (rotateStep != 0 || s.empty() || s.find(',') == std::string_view::npos) return r;
    const auto parts = SplitAt(s, ',');
    if (!parts) return r;
    // The base point takes plain numbers only, no feet-inch text.
    const auto x = ReadPlainNumber(parts->first);
    const auto y = ReadPlainNumber(parts->second);
    if (!x || !y) return r;
    const auto p = WorldToBoard(*x, *y, view);
    if (!p) return r;
    r.kind = RotateReply::Kind::BasePoint;
    r.point = *p;
    return r;
}

SelectionReply ParseSelectionReply(std::string_view text) {
    const std::string_view s = TrimReply(text);
    if (s.empty()) return SelectionReply::Nothing;
    if (s.size() == 1) {
        switch (s[0]) {
            case 'W': case 'w': return SelectionReply::Window;
            case 'C': case 'c': return SelectionReply::Crossing;
            case 'R': case 'r': return SelectionReply::Remove;
            case 'A': case 'a': return SelectionReply::All;
            default: break;
        }
    }
    return SelectionReply::Invalid;
}

std::string EchoNumber(double v) { return FormatNumber(v, kEchoNumberFormat); }

std::string EchoPointText(double worldX, double worldY) { return EchoNumber(worldX) + "," + EchoNumber(worldY); }

bool SameBoardCoordinate(double a, double b, double origin) {
    const auto largest = static_cast<float>(std::max({std::fabs(a), std::fabs(b), std::fabs(origin)}));
    const double step = static_cast<double>(std::nextafter(largest, std::numeric_limits<float>::infinity())) - largest;
    return std::fabs(a - b) <= 2.0 * step;
}

PolarEcho EchoPolar(double cx, double cy, double lx, double ly) {
    PolarEcho e;
    if (cx == lx && cy == ly) return e;
    const double d = std::sqrt((cx - lx) * (cx - lx) + (cy - ly) * (cy - ly));
    double angle;
    if (cx == lx) {
        angle = cy > ly ? 90.0 : 270.0;
    } else if (cy == ly) {
        angle = cx > lx ? 0.0 : 180.0;
    } else {
        const double a = std::fabs(std::atan((cy - ly) / (cx - lx))) * 180.0 / PI;
        const bool right = cx > lx, up = cy > ly;
        if (right && up) angle = a;
        else if (!right && up) angle = 180.0 - a;
        else if (right && !up) angle = 360.0 - a;
        else angle = 180.0 + a;
    }
    // A direction a hair below the X axis can round to 360 itself; it is 0.
    if (angle >= 360.0) angle = 0.0;
    e.empty = false;
    e.angleDeg = angle;
    e.angleRad = angle * PI / 180.0;
    e.text = EchoNumber(d) + "<" + EchoNumber(angle);
    return e;
}

}  // namespace orv::editor
