#pragma once
// The line data dialog's arithmetic: the texts that describe one weld line (its ends and length in
// world units, its direction), and the new length or direction given about a chosen base point.
// Coordinates are the board's; the view transform converts them for display.
#include "core/layout/Layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::editor {

// The base point a new length or direction is given about (the drop-down list's indexes).
enum class BasePoint { Start = 0, Mid = 1, End = 2 };

struct LineDataTexts {
    std::string StartX, StartY, EndX, EndY;  // "    X =  1.00000"
    std::string Length;                      // "    L =  36.000"
    std::string Angle;                       // "   Ø =  30.0°" (UTF-8), between 0 and 90
    std::string ReverseAngle;                // "   Ø =  330.0°"
};

// The texts for a line from start to end (board points) under the view transform: decimal ("0.00000"
// for the coordinates, "0.000" for the length) or feet-inch to 1/16 inch when architectural.
LineDataTexts DescribeLine(const LayoutState& view, const BoardPoint& start, const BoardPoint& end,
                           bool architectural);

// The direction the dialog shows, from the board coordinates: 90 for a vertical line, 0 for a
// horizontal one, otherwise |atan(dy / dx)| in degrees.
double ShownAngle(const BoardPoint& start, const BoardPoint& end);

// A new length as typed: the text the box then shows (feet-inch to 1/16 inch) and the length in
// inches (a plain number as typed, otherwise the shown text read back). Nothing for a text that is
// not a length, a length of 0 or less, or one beyond the drawing's range.
struct NewLength {
    std::string BoxText;
    double Inches = 0.0;
};
std::optional<NewLength> ReadNewLength(std::string_view typed);

// A new direction as typed: its leading number brought into 0 <= a < 360 (the box shows it).
double ReadNewAngle(std::string_view typed);

// Gives the line the length (world inches; view.ZoomFactor board units per inch) about the base point,
// along its direction; a line whose ends coincide takes the direction 0 degrees from the base point.
// MidPt follows. False, and the line unchanged, when a new point would lie beyond the drawing's range
// under view, or when the length rounds to 0 in the board's 32-bit coordinates (both ends on one point).
bool SetLineLength(WeldLine& line, double inches, const LayoutState& view, BasePoint base);

// Turns the line about the base point so the free end lies at the angle (degrees, counter-clockwise
// in the world, whose Y points up) from it, keeping its board length. MidPt follows. False, and the
// line unchanged, when a new point would lie beyond the drawing's range under view.
bool SetLineAngle(WeldLine& line, double degrees, const LayoutState& view, BasePoint base);

}  // namespace orv::editor
