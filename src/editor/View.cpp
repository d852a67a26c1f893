#include "editor/View.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/Dimensions.h"

#include <algorithm>
#include <cmath>

namespace orv::editor {

namespace {

bool WithinLimit(double v) { return std::isfinite(v) && std::fabs(v) <= kViewLimit; }

// Scaled and then moved, each step stored as the board stores coordinates (32-bit), as the list
// operations on the lines do it.
bool MovePoint(BoardPoint& p, const ViewChange& c) {
    const std::optional<float> sx = ToFloat32(static_cast<double>(p.X) * static_cast<double>(c.Factor));
    const std::optional<float> sy = ToFloat32(static_cast<double>(p.Y) * static_cast<double>(c.Factor));
    if (!sx || !sy) return false;
    const std::optional<float> x = ToFloat32(static_cast<double>(*sx) + c.Tx);
    const std::optional<float> y = ToFloat32(static_cast<double>(*sy) + c.Ty);
    if (!x || !y || !WithinLimit(*x) || !WithinLimit(*y)) return false;
    p.X = *x;
    p.Y = *y;
    return true;
}

bool DimensionsWithinLimit(const std::vector<Dimension>& dims) {
    return std::all_of(dims.begin(), dims.end(), [](const Dimension& d) {
        if (!IsTrue(d.Exists)) return true;
        for (const BoardPoint* p : {&d.Position, &d.MidPt, &d.P1, &d.P2})
            if (!WithinLimit(p->X) || !WithinLimit(p->Y)) return false;
        return true;
    });
}

// The lines' and the dimensions' extents combined: (1 if the lines answered) + (2 if the dimensions did).
template <typename Pick>
ExtentValue Combine(bool linesFound, float linesValue, bool dimsFound, float dimsValue, Pick pick) {
    ExtentValue r;
    const int code = (linesFound ? 1 : 0) + (dimsFound ? 2 : 0);
    switch (code) {
        case 1: r.V = linesValue; break;
        case 2: r.V = dimsValue; break;
        case 3: r.V = pick(static_cast<double>(linesValue), static_cast<double>(dimsValue)); break;
        default: return r;
    }
    r.Found = true;
    return r;
}

double Lesser(double a, double b) { return std::min(a, b); }
double Greater(double a, double b) { return std::max(a, b); }

// The factor that brings a width dx and height dy to the board: the tighter direction decides.
double FillFactor(double dx, double dy, double scaleWidth, double scaleHeight) {
    if (dx == 0.0) return scaleHeight / dy;
    if (dy == 0.0) return scaleWidth / dx;
    return MinOf(scaleWidth / dx, scaleHeight / dy);
}

// The move that brings the point m (already scaled) to the board centre.
ViewChange Centring(double f, double midX, double midY, double scaleWidth, double scaleHeight) {
    const float cx = static_cast<float>(scaleWidth / 2);
    const float cy = static_cast<float>(scaleHeight / 2);
    const float mx = static_cast<float>(midX * f);
    const float my = static_cast<float>(midY * f);
    return ViewChange{static_cast<float>(f), static_cast<double>(cx) - mx, static_cast<double>(cy) - my};
}

}  // namespace

bool ApplyViewChange(LayoutState& layout, const ViewChange& change) {
    if (!std::isfinite(change.Factor) || !(change.Factor > 0.0f) || !std::isfinite(change.Tx) ||
        !std::isfinite(change.Ty))
        return false;

    // The lines' new ends in one pass, kept apart until every one is known to be usable.
    std::vector<BoardPoint> ends;
    ends.reserve(2 * layout.Lines.size());
    for (const WeldLine& l : layout.Lines) {
        BoardPoint s = l.StartPt, e = l.EndPt;
        if (!MovePoint(s, change) || !MovePoint(e, change)) return false;
        ends.push_back(s);
        ends.push_back(e);
    }

    std::vector<Dimension> dims = layout.Dimensions;
    if (!ScaleDimensions(dims, change.Factor) || !MoveDimensions(dims, change.Tx, change.Ty)) return false;
    if (!DimensionsWithinLimit(dims)) return false;

    const std::optional<float> zoom =
        ToFloat32(static_cast<double>(layout.ZoomFactor) * static_cast<double>(change.Factor));
    const std::optional<float> originX = ToFloat32(static_cast<double>(layout.OriginX) + change.Tx);
    const std::optional<float> originY = ToFloat32(static_cast<double>(layout.OriginY) - change.Ty);
    if (!zoom || !(*zoom > 0.0f) || !WithinLimit(*zoom) || !originX || !WithinLimit(*originX) || !originY ||
        !WithinLimit(*originY))
        return false;
    // Beyond these scales the world coordinates of the board's points would leave the float range.
    const double scale = static_cast<double>(*zoom) * static_cast<double>(layout.UnitScale);
    if (!(scale >= 1.0 / kViewLimit && scale <= kViewLimit)) return false;

    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
        WeldLine& l = layout.Lines[i];
        l.StartPt.X = ends[2 * i].X, l.StartPt.Y = ends[2 * i].Y;
        l.EndPt.X = ends[2 * i + 1].X, l.EndPt.Y = ends[2 * i + 1].Y;
        UpdateMidPoint(l);
    }
    layout.Dimensions = std::move(dims);
    layout.ZoomFactor = *zoom;
    layout.OriginX = *originX;
    layout.OriginY = *originY;
    return true;
}

ViewChange ZoomByFactorChange(float factor, double scaleWidth, double scaleHeight) {
    const float cx = static_cast<float>(scaleWidth / 2);
    const float cy = static_cast<float>(scaleHeight / 2);
    const float cfx = cx * factor;
    const float cfy = cy * factor;
    return ViewChange{factor, static_cast<double>(cx) - cfx, static_cast<double>(cy) - cfy};
}

std::optional<ViewChange> ZoomWindowChange(const BoardPoint& p1, const BoardPoint& p2, double scaleWidth,
                                           double scaleHeight) {
    const double dx = std::fabs(static_cast<double>(p1.X) - p2.X);
    const double dy = std::fabs(static_cast<double>(p1.Y) - p2.Y);
    if (dx == 0.0 && dy == 0.0) return std::nullopt;
    const double f = FillFactor(dx, dy, scaleWidth, scaleHeight);
    return Centring(f, (static_cast<double>(p1.X) + p2.X) / 2, (static_cast<double>(p1.Y) + p2.Y) / 2, scaleWidth,
                    scaleHeight);
}

std::optional<ViewChange> ZoomExtentsChange(const LayoutState& layout, float margin, double scaleWidth,
                                            double scaleHeight) {
    const ExtentValue minX = GetExtentMinX(layout);
    const ExtentValue maxX = GetExtentMaxX(layout);
    const ExtentValue minY = GetExtentMinY(layout);
    const ExtentValue maxY = GetExtentMaxY(layout);
    if (!minX.Found || !maxX.Found || !minY.Found || !maxY.Found) return std::nullopt;
    const double dy = std::fabs(maxY.V - minY.V);
    const double dx = std::fabs(maxX.V - minX.V);
    if (dx == 0.0 && dy == 0.0) return std::nullopt;
    const double f = FillFactor(dx, dy, scaleWidth, scaleHeight) * static_cast<double>(margin);
    const ViewChange change = Centring(f, (minX.V + maxX.V) / 2, (minY.V + maxY.V) / 2, scaleWidth, scaleHeight);
    // A drawing fitted already is left where it is: a move of a rounding error would shift every
    // point by one unit in the last place, back and forth with each new fit.
    if (change.Factor == 1.0f && std::fabs(change.Tx) < kFittedAlready && std::fabs(change.Ty) < kFittedAlready)
        return ViewChange{};
    return change;
}

ExtentValue GetExtentMinX(const LayoutState& layout) {
    bool linesOk = false, dimsOk = false;
    const float lines = LinesMinX(layout.Lines, linesOk);
    const float dims = DimensionsMinX(layout.Dimensions, dimsOk);
    return Combine(linesOk, lines, dimsOk, dims, Lesser);
}

ExtentValue GetExtentMaxX(const LayoutState& layout) {
    bool linesOk = false, dimsOk = false;
    const float lines = LinesMaxX(layout.Lines, linesOk);
    const float dims = DimensionsMaxX(layout.Dimensions, dimsOk);
    return Combine(linesOk, lines, dimsOk, dims, Greater);
}

ExtentValue GetExtentMinY(const LayoutState& layout) {
    bool linesOk = false, dimsOk = false;
    const float lines = LinesMinY(layout.Lines, linesOk);
    const float dims = DimensionsMinY(layout.Dimensions, dimsOk);
    return Combine(linesOk, lines, dimsOk, dims, Lesser);
}

ExtentValue GetExtentMaxY(const LayoutState& layout) {
    bool linesOk = false, dimsOk = false;
    const float lines = LinesMaxY(layout.Lines, linesOk);
    const float dims = DimensionsMaxY(layout.Dimensions, dimsOk);
    return Combine(linesOk, lines, dimsOk, dims, Greater);
}

PanFrameBox PanFrameFor(double x, double y, const BoardPoint& start, double scaleWidth, double scaleHeight) {
    PanFrameBox f;
    const double dx = x - start.X;
    const double dy = y - start.Y;
    f.Left = dx + 0.05;
    f.Top = dy + 0.05;
    f.Right = (scaleWidth + f.Left) - 0.1;
    f.Bottom = static_cast<float>((scaleHeight + f.Top) - 0.1);
    return f;
}

CrossLines PanFrameCross(const PanFrameBox& frame) {
    const double xc = (frame.Left + frame.Right) / 2;
    const double yc = (frame.Top + static_cast<double>(frame.Bottom)) / 2;
    auto f = [](double v) { return static_cast<float>(v); };
    return CrossLines{f(xc - 0.15), f(yc), f(xc + 0.15), f(yc), f(xc), f(yc - 0.15), f(xc), f(yc + 0.15)};
}

}  // namespace orv::editor
