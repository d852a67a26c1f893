#pragma once
// The board's view: zooming and panning rewrite the stored board coordinates of every line and
// dimension together with the view transform. A change is computed in full first and committed
// only when every new value is finite and within kViewLimit, so a drawing is never left half zoomed or
// pushed to coordinates that a 32-bit float cannot hold.
//
// A zoom scales about the board origin by f and then translates by (tx, ty); the transform then takes
// ZoomFactor x f, OriginX + tx and OriginY - ty. The origins are only shifted, not scaled, so a zoom keeps
// world distances but moves world positions while an origin is not 0 (the program has always behaved so,
// and its documents store the transform). A pan (f = 1) keeps every world coordinate.

#include "core/layout/Layout.h"

#include <optional>

namespace orv::editor {

inline constexpr float kZoomOutStep = 0.95f;
inline constexpr float kZoomInStep = 1.05f;
inline constexpr float kZoomExtentsMargin = 0.925f;
// The calculation display fits the drawing with a wider margin, leaving room for the load.
inline constexpr float kCalculationMargin = 0.65f;
// Largest stored coordinate or origin a view change may produce, in board inches.
inline constexpr double kViewLimit = 1.0e6;
// Told when a fit to the drawing's extents would leave those limits.
inline constexpr const char* kZoomLimitMessage = "The drawing cannot be shown on the board within the zoom limits.";

// A zoom or pan: scale every stored point about (0, 0) by Factor, then move it by (Tx, Ty).
struct ViewChange {
    float Factor = 1.0f;
    double Tx = 0.0;
    double Ty = 0.0;
};

// Applies the change to Lines (every element), Dimensions (the existing ones: Position, MidPt, P1, P2)
// and the transform, all or nothing, transforming each point once. Returns false, changing nothing, when a new
// coordinate, origin or zoom factor would not be finite, or a value would lie beyond kViewLimit, or the
// scale (UnitScale x ZoomFactor) would leave 1 / kViewLimit to kViewLimit.
bool ApplyViewChange(LayoutState& layout, const ViewChange& change);

// The zoom by one button press (kZoomOutStep, kZoomInStep) about the board centre.
ViewChange ZoomByFactorChange(float factor, double scaleWidth, double scaleHeight);

// The zoom that fills the board with the rectangle spanned by p1 and p2 (its tighter direction, no
// margin). Nothing when the two corners coincide.
std::optional<ViewChange> ZoomWindowChange(const BoardPoint& p1, const BoardPoint& p2, double scaleWidth,
                                           double scaleHeight);

// The zoom that fits the drawing extents into the board times margin and centres them; the identity
// when they are fitted so already. Nothing for an empty drawing or one whose lines and dimensions all
// lie on one point.
//
// Fitted already means: the factor and the centre computed from the extents are those of a fitted
// drawing to within the rounding a fit leaves in the stored 32-bit coordinates (a float step or two of
// each extreme point). A fit never rescales the drawing by a few float steps, which would move every
// point back and forth by one unit in the last place with each new fit.
std::optional<ViewChange> ZoomExtentsChange(const LayoutState& layout, float margin, double scaleWidth,
                                            double scaleHeight);

// What fitting the drawing to the board came to.
enum class FitOutcome {
    Nothing,     // an empty drawing, or one whose lines and dimensions all lie on one point
    Fitted,      // fitted now, or found fitted already (then not one bit changed)
    OutOfRange,  // the fit would leave the range ApplyViewChange allows: nothing changed
};
struct FitResult {
    FitOutcome Outcome = FitOutcome::Nothing;
    // The change made, its steps composed; the identity when nothing moved.
    ViewChange Change;
};

// Fits the drawing as ZoomExtentsChange says and applies it. The result is one the next fit finds
// fitted already, so fitting twice is fitting once, to the bit: when the first step lands farther
// from the fit than its rounding allows (a drawing far from the board's origin is scaled in large
// floats before it is moved), the fit is made again from where it landed.
FitResult FitExtents(LayoutState& layout, float margin, double scaleWidth, double scaleHeight);

// What FitExtents would come to, changing nothing.
FitOutcome FitExtentsOutcome(const LayoutState& layout, float margin, double scaleWidth, double scaleHeight);

// The pan that moves the drawing by the drag from (fromX, fromY) to (toX, toY).
inline ViewChange PanChange(double fromX, double fromY, double toX, double toY) {
    return ViewChange{1.0f, toX - fromX, toY - fromY};
}

// Drawing extents over the lines and the dimensions (all four points of each). Found is false when the
// drawing has neither; with both, the extreme of the two.
struct ExtentValue {
    bool Found = false;
    double V = 0.0;
};
ExtentValue GetExtentMinX(const LayoutState& layout);
ExtentValue GetExtentMaxX(const LayoutState& layout);
ExtentValue GetExtentMinY(const LayoutState& layout);
ExtentValue GetExtentMaxY(const LayoutState& layout);

// The frame that previews a pan: the board outline inset by 0.05 and moved by the drag from start to
// (x, y), with its centre cross of half-length 0.15.
struct PanFrameBox {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    float Bottom = 0.0f;
};
PanFrameBox PanFrameFor(double x, double y, const BoardPoint& start, double scaleWidth, double scaleHeight);
struct CrossLines {
    float H1X, H1Y, H2X, H2Y;  // horizontal stroke
    float V1X, V1Y, V2X, V2Y;  // vertical stroke
};
CrossLines PanFrameCross(const PanFrameBox& frame);

}  // namespace orv::editor
