#pragma once
// The command line's grammar: what a typed reply means in the current step, and the live echo of the
// pointer that the command box shows while the mouse moves. No state and no toolkit: a reply text and
// the step's context in, a board point, an angle, a selection method or "invalid" out. The window
// applies the result.
//
// Numbers. A plain number has optional blanks around it, an optional sign and digits with at most one
// "." (no thousands separators, no exponent); it must be finite. A length is what ParseLength reads
// with the unit "IN": a plain number of inches or feet-inch text ("2'-6" is 30 inches). A reply whose
// point would not fit the board's 32-bit coordinates is invalid as well.

#include "core/layout/Layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::editor {

inline constexpr const char* kInvalidReply = "**INVALID REPLY TO COMMAND**";
// Every number of the echo: at least one and at most five decimals.
inline constexpr const char* kEchoNumberFormat = "0.0####";

// The text without blanks (spaces and tabs) at either end.
std::string_view TrimReply(std::string_view text);

// The value of a plain number, or nothing.
std::optional<double> ReadPlainNumber(std::string_view text);
// Inches of a length text (plain inches or feet-inch), or nothing.
std::optional<double> ReadLengthInches(std::string_view text);

// A typed point in board units, ready for the board's handlers.
struct TypedBoardPoint {
    double X = 0.0;
    double Y = 0.0;
    bool operator==(const TypedBoardPoint&) const = default;
};

// What a point reply of DRAW or Move is measured from.
struct PointReplyContext {
    int step = 0;             // 0: first point (start, base); 1: next point (polar replies accepted)
    BoardPoint stepBase;      // the point picked or typed last (start or base point); step 1 measures from it
    BoardPoint echoBase;      // the base of the last echo; a bare distance in step 0 measures from it
    double echoAngleDeg = 0;  // direction of the last polar echo, 0 <= a < 360, counter-clockwise
    double echoAngleRad = 0;
};

// A point reply: "X,Y" in world lengths; in step 1 also "distance<angle"; in either step a bare
// distance (> 0) along the last echo's direction. Distances are scaled by the view's UnitScale and
// ZoomFactor; an angle is brought into one turn in degrees before it turns into radians. Nothing for an
// invalid reply.
std::optional<TypedBoardPoint> ParsePointReply(std::string_view text, const PointReplyContext& context,
                                               const LayoutState& view);
// DRAW replies (step: the drawing command's). In step 1 a reply that ends on the start point itself
// (a length of 0, the start typed again, or a length too small for the board's 32-bit coordinates)
// would store a line of length 0: it is invalid.
std::optional<TypedBoardPoint> ParseDrawReply(std::string_view text, const PointReplyContext& context,
                                              const LayoutState& view);
// The twin for the Move command (step: its own); a move by nothing moves nothing and is taken.
inline std::optional<TypedBoardPoint> ParseMoveReply(std::string_view text, const PointReplyContext& context,
                                                     const LayoutState& view) {
    return ParsePointReply(text, context, view);
}

// A reply to the Rotate command: in step 0 the base point "X,Y" in plain numbers of inches; in step 1
// the angle in degrees, counter-clockwise on the screen, brought into one turn (0 <= a < 360) first.
struct RotateReply {
    enum class Kind { Invalid, BasePoint, Angle };
    Kind kind = Kind::Invalid;
    TypedBoardPoint point;  // BasePoint
    double angleRad = 0.0;  // Angle: -(degrees in one turn) x pi / 180, as the board (Y down) turns it
};
RotateReply ParseRotateReply(std::string_view text, int rotateStep, const LayoutState& view);

// A reply in SELECTION mode with no command under way: a selection method letter in either case.
enum class SelectionReply { Invalid = -1, Nothing = 0, Window = 1, Crossing = 2, Remove = 3, All = 4 };
SelectionReply ParseSelectionReply(std::string_view text);

// --- The echo ------------------------------------------------------------------------------------

// A number as the echo writes it ("12.5", "90.0", "0.33333").
std::string EchoNumber(double v);
// World coordinates as an "X,Y" reply.
std::string EchoPointText(double worldX, double worldY);

// One coordinate of the pointer (a) and of a point picked or typed before (b), board units, compared in
// the board's 32-bit precision: each came by its own road (the pointer from its pixel, a typed point
// through the view transform), and each road rounds to 32 bits once, as the view's origin on that axis
// (origin) was rounded, so the pointer resting on a typed point may lie a float step or two beside it.
// True when a and b lie within two float steps of the largest of the three.
bool SameBoardCoordinate(double a, double b, double origin);

// The polar echo from (lx, ly) to the pointer (cx, cy), world coordinates: "distance<angle". When the
// two coincide there is no echo (empty is true, text empty, angles 0).
struct PolarEcho {
    bool empty = true;
    std::string text;
    double angleDeg = 0.0;  // 0 <= a < 360, counter-clockwise from the world X axis
    double angleRad = 0.0;
};
PolarEcho EchoPolar(double cx, double cy, double lx, double ly);

}  // namespace orv::editor
