#pragma once
// The weld layout document (".wld"): one binary record holding the view transform, the lines, the
// dimensions, the line counter and the load, so a drawing reopens exactly as it was seen.
//
// Layout (little-endian, no padding, no signature): UnitScale, ZoomFactor, OriginY, OriginX as
// 64-bit floats; Lines and Dimensions each behind an array header (dimensions 1, count, lower
// bound 0), one blank element standing for an empty list; LineCounter (16-bit); the load (30 bytes).
// A point is X, Y (32-bit floats) and Exists; a line is EndPt, StartPt, MidPt, Exists, Selected,
// LineID (16-bit byte count and bytes), Length (64-bit); a dimension is P1, P2, MidPt, Position,
// Orientation, Ready, Value (64-bit), Exists and a reserved 16-bit 0. The empty drawing is 184 bytes.
//
// The reader is strict and all or nothing: a file that is short, has a count or header this layout
// does not allow, a value that is not finite, a view transform that cannot convert, or a world
// coordinate, dimension value or eccentricity beyond the drawing's range (kMaxWorldInches, the same
// rule that holds whatever enters the drawing) is refused, and nothing of the drawing changes. It
// reads only the record: bytes after it are neither read nor kept.
#include "core/layout/Layout.h"
#include "core/shared/RecordIO.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::editor {

// The name of a drawing that has not been saved yet.
inline constexpr const char* kUntitledName = "UnNamed.wld";
// Shown when a document cannot be read (critical icon, OK, title "Warning:").
inline constexpr const char* kInvalidDocumentMessage = "The document's format is invalid or not supported.";

// What a document file holds, as read from it (the transform still in its stored 64-bit form).
struct WeldDoc {
    double UnitScale = 1.0;
    double ZoomFactor = 1.0;
    double OriginY = 0.0;
    double OriginX = 0.0;
    std::vector<WeldLine> Lines;
    std::vector<Dimension> Dimensions;
    std::int16_t LineCounter = 0;
    AppliedLoad Load;
};

// The file's bytes for the drawing in layout. Fails (BadFormat) only for what the file cannot hold: a
// list beyond 32,767 elements, a line counter beyond 32,767, a LineID beyond 65,535 bytes.
bool EncodeWeldDoc(const LayoutState& layout, std::vector<std::uint8_t>& bytes, IoError& error);

// Parses a whole document into doc; on failure doc is left as it was and error says why.
bool DecodeWeldDoc(std::span<const std::uint8_t> bytes, WeldDoc& doc, IoError& error);

// Puts a decoded document into the drawing: transform (as 32-bit floats), lines, dimensions, line
// counter and load. Nothing else (snapshots, crossing points, the window) is touched.
void ApplyWeldDoc(WeldDoc doc, LayoutState& layout);

// Writes the drawing to path with the program's one saver (WriteFileAtomically): a failed save leaves
// any previous file as it was, and a read-only file, a link or a target that is no regular file is
// handled as that saver says.
IoError SaveWeldFile(const LayoutState& layout, const std::string& path);

// Replaces the drawing by the document at path; on any failure the drawing is unchanged.
IoError LoadWeldFile(LayoutState& layout, const std::string& path);

// The part of path after its last "/" (or "\"); the whole path when it has none.
std::string FileTitle(std::string_view path);

// True for the untitled name in any spelling of its case (the whole text; a path ending in it is not).
bool IsUntitledName(std::string_view path);

// A name typed into a save dialog without an extension gets ".wld".
std::string WithDocumentExtension(const std::string& path);

// The change test. Points are compared in world coordinates under the current transform of view,
// each rounded to a 32-bit float; lists of different lengths differ.
bool LinesDiffer(const LayoutState& view, const std::vector<WeldLine>& a, const std::vector<WeldLine>& b);
bool DimensionsDiffer(const LayoutState& view, const std::vector<Dimension>& a, const std::vector<Dimension>& b);

// The snapshots the change test compares with: the lists, the load and the line counter.
void TakeSnapshots(LayoutState& layout);

// The drawing changed since the last snapshot: lines or dimensions moved, or the load or line
// counter (both saved in the document) changed. When the test cannot be made it answers true, so
// the user is asked rather than losing work.
bool DrawingModified(const LayoutState& layout);

}  // namespace orv::editor
