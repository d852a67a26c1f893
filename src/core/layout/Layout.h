#pragma once
// The weld layout: the records of a drawing, the program-wide layout state and the housekeeping on the
// line list. Coordinates are drawing-board units (32-bit floats, Y down). Booleans are 16-bit -1/0
// because the document file stores them that way; test them with IsTrue, never as C++ bool.
//
// The list convention: Lines and Dimensions are never empty. A list whose only element has Exists false
// stands for an empty list; with two or more elements every element is real whatever its Exists.
// Every operation here is also safe on an empty vector (it counts as "no lines").

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

using Bool16 = std::int16_t;
inline constexpr Bool16 kTrue = -1;
inline constexpr Bool16 kFalse = 0;
constexpr Bool16 ToBool16(bool b) { return b ? kTrue : kFalse; }
constexpr bool IsTrue(Bool16 b) { return b == kTrue; }

// The document file indexes the lists with 16-bit integers, so a list never grows beyond this.
inline constexpr int kMaxListElements = 32767;

struct BoardPoint {
    float X = 0.0f;
    float Y = 0.0f;
    Bool16 Exists = kFalse;  // true only for a crossing point the intersection snap found
    bool operator==(const BoardPoint&) const = default;
};

// One drawn weld segment. The member order is the document file's record order.
struct WeldLine {
    BoardPoint EndPt;
    BoardPoint StartPt;
    BoardPoint MidPt;       // (StartPt + EndPt) / 2, recomputed whenever an end moves
    Bool16 Exists = kFalse;
    Bool16 Selected = kFalse;
    std::string LineID;     // "Line Number " & (LineCounter + 1) when drawn
    double Length = 0.0;    // world inches when drawn; never updated afterwards
    bool operator==(const WeldLine&) const = default;
};

struct Dimension {
    BoardPoint P1;
    BoardPoint P2;
    BoardPoint MidPt;
    BoardPoint Position;
    std::int16_t Orientation = 0;  // 0 vertical, 1 horizontal, 2 aligned
    Bool16 Ready = kFalse;
    double Value = 0.0;            // world inches, never negative
    Bool16 Exists = kFalse;
    std::int16_t Unused = 0;       // nothing sets it; carried into the document file as 0
    bool operator==(const Dimension&) const = default;
};

struct AppliedLoad {
    std::int16_t Side = 0;         // 1 right of the centroid, 0 left (the adapter mirrors the group)
    BoardPoint Position;           // the tip of the load arrow
    double Angle = 0.0;            // degrees, 0 <= Angle < 360
    double Eccentricity = 0.0;     // FEET
    Bool16 Placed = kFalse;
    bool operator==(const AppliedLoad&) const = default;
};

struct LineHit {
    WeldLine Line;
    int Index = 0;                 // index in Lines (wider than the file's 16 bits; never stored)
    Bool16 Found = kFalse;
    bool operator==(const LineHit&) const = default;
};

struct PointHit {
    BoardPoint Point;
    Bool16 Found = kFalse;
    bool operator==(const PointHit&) const = default;
};

// The program-wide layout state. The lists are blank one-element lists from construction on, and the
// view transform is a usable identity (the main window's start-up sets OriginY from the board height).
struct LayoutState {
    std::vector<WeldLine> Lines = std::vector<WeldLine>(1);
    std::vector<WeldLine> LinesSnapshot = std::vector<WeldLine>(1);
    std::vector<Dimension> Dimensions = std::vector<Dimension>(1);
    std::vector<Dimension> DimensionsSnapshot = std::vector<Dimension>(1);
    // Taken with the list snapshots: the load and the line counter are saved in the document too,
    // so a change to them counts as a change of the drawing.
    AppliedLoad LoadSnapshot;
    std::int32_t LineCounterSnapshot = 0;
    AppliedLoad WeldLoad;
    std::int32_t LineCounter = 0;  // 16-bit in the document file; wider in memory
    Bool16 RedrawOnActivate = kFalse;
    LineHit LineFound;
    LineHit HighlightedLine;

    // View transform: world X = (board X - OriginX) / (UnitScale * ZoomFactor),
    // world Y = (-board Y - OriginY) / (UnitScale * ZoomFactor).
    float UnitScale = 1.0f;
    float ZoomFactor = 1.0f;
    float OriginX = 0.0f;
    float OriginY = 0.0f;
};

// The one program instance. Procedures take the state or a list by reference, so tests build their own.
LayoutState& PublicLayout();

// --- Housekeeping on the line list ---------------------------------------------------------------

// Makes room for one more element at the last index: the blank one-element list keeps its element (to
// be reused), any other list grows by one zeroed element, an empty vector becomes one blank element.
// Returns false, leaving the list as it was, when the list already holds kMaxListElements elements.
bool GrowLineArray(std::vector<WeldLine>& lines);
bool GrowDimensionArray(std::vector<Dimension>& dimensions);

// Removes the line at index. A one-element list becomes the blank list whatever it held. An index
// outside the list changes nothing and returns false.
bool DeleteLine(std::vector<WeldLine>& lines, int index);

// Elements whose Selected is true (false); 0 for a list without lines.
int CountSelectedLines(const std::vector<WeldLine>& lines);
int CountUnselectedLines(const std::vector<WeldLine>& lines);

// Keeps the unselected lines in their order; when none is left the list becomes the blank list.
void RemoveSelectedLines(std::vector<WeldLine>& lines);

// Last index below 1: element 0's Exists; otherwise true. False for an empty vector.
bool HasLines(const std::vector<WeldLine>& lines);
bool HasDimensions(const std::vector<Dimension>& dimensions);

// One element: 1 when it exists, else 0; otherwise the element count.
int CountLines(const std::vector<WeldLine>& lines);
bool IsLineListEmpty(const std::vector<WeldLine>& lines);

}  // namespace orv
