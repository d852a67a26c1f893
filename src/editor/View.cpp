#include "editor/View.h"

#include "core/layout/Coordinates.h"
#include "core/layout/Geometry.h"
#include "core/shared/Numeric.h"
#include "editor/Dimensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The drawing's extents, when it has any that span more than one point.
struct Extents {
    double MinX, MaxX, MinY, MaxY;
    double Width() const { return std::fabs(MaxX - MinX); }
    double Height() const { return std::fabs(MaxY - MinY); }
};

std::optional<Extents> DrawingExtents(const LayoutState& layout) {
    const ExtentValue minX = GetExtentMinX(layout);
    const ExtentValue maxX = GetExtentMaxX(layout);
    const ExtentValue minY = GetExtentMinY(layout);
    const ExtentValue maxY = GetExtentMaxY(layout);
    if (!minX.Found || !maxX.Found || !minY.Found || !maxY.Found) return std::nullopt;
    const Extents e{minX.V, maxX.V, minY.V, maxY.V};
    if (e.Width() == 0.0 && e.Height() == 0.0) return std::nullopt;
    return e;
}

// The spacing of 32-bit floats at v: one rounding of a stored coordinate near v moves it by up to half
// of it.
double FloatStep(double v) {
    const float a = std::fabs(static_cast<float>(v));
    return static_cast<double>(std::nextafter(a, std::numeric_limits<float>::infinity())) - a;
}

// Whether the extents are those of a drawing fitted with this margin, up to the rounding a fit leaves.
// A fit stores each point scaled and then moved, each step rounded to 32 bits, so an extreme point may
// lie about a float step from where the exact fit put it (bounded here by two), and the factor itself
// was rounded to 32 bits. The test asks whether any width and height within those bounds gives the
// factor 1 (to within two float steps of 1), and whether the midpoint lies on the board's centre to
// within the same roundings and those of the centring move.
bool FittedAlready(const Extents& e, float margin, double scaleWidth, double scaleHeight) {
    const double stepX = FloatStep(e.MinX) + FloatStep(e.MaxX);
    const double stepY = FloatStep(e.MinY) + FloatStep(e.MaxY);
    const float cx = static_cast<float>(scaleWidth / 2);
    const float cy = static_cast<float>(scaleHeight / 2);
    if (!std::isfinite(stepX) || !std::isfinite(stepY)) return false;
    const double slackX = 2 * stepX, slackY = 2 * stepY;

    // The factor the fit computes (FillFactor) over widths and heights moved by up to their slack; a
    // direction whose extent is exactly 0 takes no part in it, as in FillFactor.
    const double w = e.Width(), h = e.Height();
    const auto fill = [&](double dw, double dh) {
        constexpr double kNone = std::numeric_limits<double>::infinity();
        const double fx = w == 0.0 ? kNone : (w + dw > 0.0 ? scaleWidth / (w + dw) : kNone);
        const double fy = h == 0.0 ? kNone : (h + dh > 0.0 ? scaleHeight / (h + dh) : kNone);
        return std::min(fx, fy) * static_cast<double>(margin);
    };
    const double lowest = fill(slackX, slackY);
    const double highest = fill(-slackX, -slackY);
    constexpr double kFactorSlack = 2.0 * std::numeric_limits<float>::epsilon();
    if (!(lowest * (1 - kFactorSlack) <= 1.0 && 1.0 <= highest * (1 + kFactorSlack))) return false;

    // The centring move rounds the scaled midpoint to 32 bits near the centre.
    const double midX = (e.MinX + e.MaxX) / 2, midY = (e.MinY + e.MaxY) / 2;
    return std::fabs(midX - cx) <= 4 * FloatStep(cx) + slackX && std::fabs(midY - cy) <= 4 * FloatStep(cy) + slackY;
}

bool IsIdentity(const ViewChange& c) { return c.Factor == 1.0f && c.Tx == 0.0 && c.Ty == 0.0; }

// A view change computed in full: the lines' new ends (start and end of each line in turn), the new
// dimension list and the new transform.
struct PreparedView {
    std::vector<BoardPoint> Ends;
    std::vector<Dimension> Dimensions;
    float ZoomFactor = 1.0f;
    float OriginX = 0.0f;
    float OriginY = 0.0f;
};

std::optional<PreparedView> PrepareViewChange(const LayoutState& layout, const ViewChange& change) {
    if (!std::isfinite(change.Factor) || !(change.Factor > 0.0f) || !std::isfinite(change.Tx) ||
        !std::isfinite(change.Ty))
        return std::nullopt;

    PreparedView v;
    v.Ends.reserve(2 * layout.Lines.size());
    for (const WeldLine& l : layout.Lines) {
        BoardPoint s = l.StartPt, e = l.EndPt;
        if (!MovePoint(s, change) || !MovePoint(e, change)) return std::nullopt;
        v.Ends.push_back(s);
        v.Ends.push_back(e);
    }

    v.Dimensions = layout.Dimensions;
    if (!ScaleDimensions(v.Dimensions, change.Factor) || !MoveDimensions(v.Dimensions, change.Tx, change.Ty))
        return std::nullopt;
    if (!DimensionsWithinLimit(v.Dimensions)) return std::nullopt;

    const std::optional<float> zoom =
        ToFloat32(static_cast<double>(layout.ZoomFactor) * static_cast<double>(change.Factor));
    const std::optional<float> originX = ToFloat32(static_cast<double>(layout.OriginX) + change.Tx);
    const std::optional<float> originY = ToFloat32(static_cast<double>(layout.OriginY) - change.Ty);
    if (!zoom || !(*zoom > 0.0f) || !WithinLimit(*zoom) || !originX || !WithinLimit(*originX) || !originY ||
        !WithinLimit(*originY))
        return std::nullopt;
    // Beyond these scales the world coordinates of the board's points would leave the float range.
    const double scale = static_cast<double>(*zoom) * static_cast<double>(layout.UnitScale);
    if (!(scale >= 1.0 / kViewLimit && scale <= kViewLimit)) return std::nullopt;
    v.ZoomFactor = *zoom;
    v.OriginX = *originX;
    v.OriginY = *originY;
    return v;
}

}  // namespace

bool ApplyViewChange(LayoutState& layout, const ViewChange& change) {
    std::optional<PreparedView> v = PrepareViewChange(layout, change);
    if (!v) return false;
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
        WeldLine& l = layout.Lines[i];
        l.StartPt.X = v->Ends[2 * i].X, l.StartPt.Y = v->Ends[2 * i].Y;
        l.EndPt.X = v->Ends[2 * i + 1].X, l.EndPt.Y = v->Ends[2 * i + 1].Y;
        UpdateMidPoint(l);
    }
    layout.Dimensions = std::move(v->Dimensions);
    layout.ZoomFactor = v->ZoomFactor;
    layout.OriginX = v->OriginX;
    layout.OriginY = v->OriginY;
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
    const std::optional<Extents> e = DrawingExtents(layout);
    if (!e) return std::nullopt;
    if (FittedAlready(*e, margin, scaleWidth, scaleHeight)) return ViewChange{};
    const double f = FillFactor(e->Width(), e->Height(), scaleWidth, scaleHeight) * static_cast<double>(margin);
    return Centring(f, (e->MinX + e->MaxX) / 2, (e->MinY + e->MaxY) / 2, scaleWidth, scaleHeight);
}

FitOutcome FitExtentsOutcome(const LayoutState& layout, float margin, double scaleWidth, double scaleHeight) {
    const std::optional<ViewChange> change = ZoomExtentsChange(layout, margin, scaleWidth, scaleHeight);
    if (!change) return FitOutcome::Nothing;
    // The steps after the first only take out its rounding: the first decides.
    if (IsIdentity(*change) || PrepareViewChange(layout, *change)) return FitOutcome::Fitted;
    return FitOutcome::OutOfRange;
}

FitResult FitExtents(LayoutState& layout, float margin, double scaleWidth, double scaleHeight) {
    FitResult r;
    std::optional<ViewChange> change = ZoomExtentsChange(layout, margin, scaleWidth, scaleHeight);
    if (!change) return r;
    if (IsIdentity(*change)) {
        r.Outcome = FitOutcome::Fitted;
        return r;
    }
    if (!ApplyViewChange(layout, *change)) {
        r.Outcome = FitOutcome::OutOfRange;
        return r;
    }
    r.Outcome = FitOutcome::Fitted;
    double factor = change->Factor;
    double tx = change->Tx, ty = change->Ty;
    // From the board the next step scales floats of the board's own size: its rounding is that of a
    // fitted drawing, so one more step is all it takes; the bound only guards the loop.
    for (int step = 1; step < 4; ++step) {
        change = ZoomExtentsChange(layout, margin, scaleWidth, scaleHeight);
        if (!change || IsIdentity(*change) || !ApplyViewChange(layout, *change)) break;
        factor *= change->Factor;
        tx = tx * change->Factor + change->Tx;
        ty = ty * change->Factor + change->Ty;
    }
    r.Change = ViewChange{static_cast<float>(factor), tx, ty};
    return r;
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
