/*
 * Converts between board and world coordinates through the view transform, and moves, scales or
 * measures whole line lists. Every board value is computed in double and then rounded once to
 * float by Stored or by ToFloat32. A value that will not fit a float either throws NumericError
 * (the conversions) or makes the whole list operation report false. Divisor turns a zero scale
 * into a NumericError rather than an infinite result.
 */
#include "core/layout/Coordinates.h"

#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace orv {

namespace {

// The product is taken in double, so two floats cannot overflow it.
double Scale(const LayoutState& view) {
    return static_cast<double>(view.ZoomFactor) * static_cast<double>(view.UnitScale);
}

// An empty ToFloat32 result becomes a NumericError whose text names the conversion.
float Stored(double v, const char* what) {
    const std::optional<float> f = ToFloat32(v);
    if (!f) throw NumericError(std::string("Overflow converting ") + what);
    return *f;
}

// A zero or non-finite scale throws here, before the world conversions divide by it.
double Divisor(const LayoutState& view) {
    const double s = Scale(view);
    if (s == 0.0 || !std::isfinite(s)) throw NumericError("Division by zero: the view transform has no scale");
    return s;
}

// Applies f to both ends of every element of a copy, recomputing MidPt; commits only when every new
// coordinate could be stored.
template <typename F>
bool TransformAll(std::vector<WeldLine>& lines, F f) {
    // The copy is changed, not the list, so an early false return leaves the caller's lines as
    // they were.
    std::vector<WeldLine> moved = lines;
    for (WeldLine& l : moved) {
        for (BoardPoint* p : {&l.EndPt, &l.StartPt}) {
            // f is told which axis it gets (true for X), so the translation can add dx or dy.
            const std::optional<float> x = ToFloat32(f(static_cast<double>(p->X), true));
            const std::optional<float> y = ToFloat32(f(static_cast<double>(p->Y), false));
            if (!x || !y) return false;
            p->X = *x;
            p->Y = *y;
        }
        UpdateMidPoint(l);
    }
    lines = std::move(moved);
    return true;
}

// The member pointer chooses the axis and pick chooses min or max. For example, X ends (3, 7) and
// (5, 1) with Lesser give 3, then Lesser(3, 1) gives 1.
float Extent(const std::vector<WeldLine>& lines, bool& ok, float BoardPoint::*axis,
             const std::function<float(float, float)>& pick) {
    ok = false;
    if (CountLines(lines) == 0) return 0.0f;
    // The first element seeds the result, so later elements only refine it.
    float r = pick(lines[0].StartPt.*axis, lines[0].EndPt.*axis);
    for (std::size_t i = 1; i < lines.size(); ++i)
        r = pick(r, pick(lines[i].StartPt.*axis, lines[i].EndPt.*axis));
    ok = true;
    return r;
}

// On ties, or when b is NaN, a is kept.
float Lesser(float a, float b) { return b < a ? b : a; }
float Greater(float a, float b) { return b > a ? b : a; }

}  // namespace

bool IsTransformValid(const LayoutState& view) {
    // The raw values are checked first, because a NaN origin would pass the scale test.
    for (float v : {view.UnitScale, view.ZoomFactor, view.OriginX, view.OriginY})
        if (!std::isfinite(v)) return false;
    const double s = Scale(view);
    return s != 0.0 && std::isfinite(s);
}

bool WithinWorldRange(double inches) { return std::fabs(inches) <= kMaxWorldInches; }

bool IsBoardPointInRange(const LayoutState& view, double x, double y) {
    const std::optional<float> fx = ToFloat32(x), fy = ToFloat32(y);
    if (!fx || !fy) return false;
    // The conversions' NumericError is turned into false, so callers get a plain answer.
    try {
        return WithinWorldRange(ScreenToWorldX(view, *fx)) && WithinWorldRange(ScreenToWorldY(view, *fy));
    } catch (const NumericError&) {
        return false;
    }
}

float ScreenToWorldX(const LayoutState& view, double x) {
    return Stored((x - view.OriginX) / Divisor(view), "a board X to world");
}

float ScreenToWorldY(const LayoutState& view, double y) {
    // Board Y points down, so the sign is flipped. For example, with OriginY 10 and scale 2, board
    // y -30 gives (30 - 10) / 2 = 10.
    return Stored((-y - view.OriginY) / Divisor(view), "a board Y to world");
}

float WorldToScreenX(const LayoutState& view, double x) {
    return Stored(x * view.UnitScale * view.ZoomFactor + view.OriginX, "a world X to the board");
}

float WorldToScreenY(const LayoutState& view, double y) {
    // This is the inverse of ScreenToWorldY: world 10 gives -10·2 - 10 = -30.
    return Stored(-y * view.UnitScale * view.ZoomFactor - view.OriginY, "a world Y to the board");
}

bool TranslateAllLines(std::vector<WeldLine>& lines, double dx, double dy) {
    return TransformAll(lines, [dx, dy](double v, bool isX) { return v + (isX ? dx : dy); });
}

bool ScaleAllLines(std::vector<WeldLine>& lines, float f) {
    // f is widened to double, so the product is taken in 64-bit before it is stored.
    return TransformAll(lines, [f](double v, bool) { return v * static_cast<double>(f); });
}

float LinesMinX(const std::vector<WeldLine>& lines, bool& ok) { return Extent(lines, ok, &BoardPoint::X, Lesser); }
float LinesMinY(const std::vector<WeldLine>& lines, bool& ok) { return Extent(lines, ok, &BoardPoint::Y, Lesser); }
float LinesMaxX(const std::vector<WeldLine>& lines, bool& ok) { return Extent(lines, ok, &BoardPoint::X, Greater); }
float LinesMaxY(const std::vector<WeldLine>& lines, bool& ok) { return Extent(lines, ok, &BoardPoint::Y, Greater); }

}  // namespace orv
