#include "editor/Dimensions.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"
#include "editor/Snaps.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace orv::editor {

namespace {

bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

std::array<BoardPoint*, 4> Points(Dimension& d) { return {&d.Position, &d.MidPt, &d.P1, &d.P2}; }
std::array<const BoardPoint*, 4> Points(const Dimension& d) { return {&d.Position, &d.MidPt, &d.P1, &d.P2}; }

// Applies f to every point of every existing dimension on a copy, and takes the copy only when every
// new coordinate fits.
bool TransformAll(std::vector<Dimension>& dimensions, const std::function<double(double, bool)>& f) {
    std::vector<Dimension> moved = dimensions;
    for (Dimension& d : moved) {
        if (!IsTrue(d.Exists)) continue;
        for (BoardPoint* p : Points(d)) {
            const double x = f(p->X, true);
            const double y = f(p->Y, false);
            if (!FitsFloat(x) || !FitsFloat(y)) return false;
            p->X = static_cast<float>(x);
            p->Y = static_cast<float>(y);
        }
    }
    dimensions = std::move(moved);
    return true;
}

// The running extreme over the four points of every dimension that exists, the first one's in the
// order Position, MidPt, P1, P2, keeping the earlier value on a tie. One whose Exists is false is
// neither drawn nor moved with the view: it takes no part, or a fit would never come to rest on it.
float Extreme(const std::vector<Dimension>& dimensions, bool& ok, bool useX, bool largest) {
    ok = false;
    float value = 0.0f;
    for (const Dimension& d : dimensions) {
        if (!IsTrue(d.Exists)) continue;
        for (const BoardPoint* p : Points(d)) {
            const float v = useX ? p->X : p->Y;
            if (!ok || (largest ? v > value : v < value)) value = v;
            ok = true;
        }
    }
    return value;
}

}  // namespace

bool CompleteDimension(Dimension& dimension, double x, double y, const LayoutState& view) {
    Dimension d = dimension;
    d.Position = ApplyOrtho(d.MidPt, x, y, true);
    try {
        const double x1 = ScreenToWorldX(view, d.P1.X);
        const double x2 = ScreenToWorldX(view, d.P2.X);
        const double y1 = ScreenToWorldY(view, d.P1.Y);
        const double y2 = ScreenToWorldY(view, d.P2.Y);
        if (d.Position.X == d.MidPt.X) {
            d.Orientation = 1;
            d.Value = std::fabs(x1 - x2);
        } else if (d.Position.Y == d.MidPt.Y) {
            d.Orientation = 0;
            d.Value = std::fabs(y1 - y2);
        } else {
            d.Orientation = 2;
            d.Value = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
        }
    } catch (const NumericError&) {
        return false;
    }
    if (!WithinWorldRange(d.Value)) return false;
    dimension = d;
    return true;
}

bool MoveDimensions(std::vector<Dimension>& dimensions, double dx, double dy) {
    return TransformAll(dimensions, [dx, dy](double v, bool isX) { return v + (isX ? dx : dy); });
}

bool ScaleDimensions(std::vector<Dimension>& dimensions, float f) {
    return TransformAll(dimensions, [f](double v, bool) { return v * static_cast<double>(f); });
}

float DimensionsMinX(const std::vector<Dimension>& dimensions, bool& ok) { return Extreme(dimensions, ok, true, false); }
float DimensionsMinY(const std::vector<Dimension>& dimensions, bool& ok) { return Extreme(dimensions, ok, false, false); }
float DimensionsMaxX(const std::vector<Dimension>& dimensions, bool& ok) { return Extreme(dimensions, ok, true, true); }
float DimensionsMaxY(const std::vector<Dimension>& dimensions, bool& ok) { return Extreme(dimensions, ok, false, true); }

int CountDimensions(const std::vector<Dimension>& dimensions) {
    if (dimensions.empty()) return 0;
    if (dimensions.size() == 1) return IsTrue(dimensions[0].Exists) ? 1 : 0;
    return static_cast<int>(dimensions.size());
}

bool NoDimensions(const std::vector<Dimension>& dimensions) { return CountDimensions(dimensions) == 0; }

}  // namespace orv::editor
