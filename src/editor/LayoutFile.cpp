/*
 * Reads and writes the weld document as a record stream: four transform doubles, the line list,
 * the dimension list, the line counter and the applied load, always in that order. Decoding fills
 * a scratch WeldDoc, rejects any non-finite number, bad list header or load side, and then checks
 * that the stored transform maps every stored point into the drawing's range; only then is the
 * document handed out. ApplyWeldDoc narrows the transform to floats and moves the lists into the
 * layout. The change test compares the drawing with the copies TakeSnapshots made, point by point
 * in 32-bit world coordinates.
 */
#include "editor/LayoutFile.h"

#include "core/layout/Coordinates.h"
#include "core/shared/Numeric.h"

#include <cerrno>
#include <cmath>
#include <limits>


namespace orv::editor {

namespace {

// Smallest sizes of a record, for checking a count against the bytes left before allocating.
constexpr std::size_t kMinLineRecord = 44;
// If a float is 4 bytes, a dimension is four 10-byte points plus orientation, ready flag, value
// double, exists flag and reserved word: 40 + 2 + 2 + 8 + 2 + 2 = 56.
constexpr std::size_t kDimensionRecord = 56;

// ---- writing ----

void WritePoint(RecordWriter& w, const BoardPoint& p) {
    w.WriteFloat(p.X);
    w.WriteFloat(p.Y);
    w.WriteInt16(p.Exists);
}

// The field order EndPt, StartPt, MidPt, flags, LineID, Length must match ReadLine exactly. The
// result is false only when the string cannot be written.
bool WriteLine(RecordWriter& w, const WeldLine& l) {
    WritePoint(w, l.EndPt);
    WritePoint(w, l.StartPt);
    WritePoint(w, l.MidPt);
    w.WriteInt16(l.Exists);
    w.WriteInt16(l.Selected);
    if (!w.WriteString(l.LineID)) return false;
    w.WriteDouble(l.Length);
    return true;
}

void WriteDimension(RecordWriter& w, const Dimension& d) {
    WritePoint(w, d.P1);
    WritePoint(w, d.P2);
    WritePoint(w, d.MidPt);
    WritePoint(w, d.Position);
    w.WriteInt16(d.Orientation);
    w.WriteInt16(d.Ready);
    w.WriteDouble(d.Value);
    w.WriteInt16(d.Exists);
    // The reserved word is always written as 0; ReadDimension reads it and throws it away.
    w.WriteInt16(0);  // reserved
}

void WriteLoad(RecordWriter& w, const AppliedLoad& load) {
    w.WriteInt16(load.Side);
    WritePoint(w, load.Position);
    w.WriteDouble(load.Angle);
    w.WriteDouble(load.Eccentricity);
    w.WriteInt16(load.Placed);
}

// ---- reading ----

// Booleans: any non-zero value is true; kept as the -1 the rest of the program tests for.
bool ReadFlag(RecordReader& r, Bool16& v) {
    bool b = false;
    if (!r.ReadBool16(b)) return false;
    v = ToBool16(b);
    return true;
}

// Records a format error on the reader, so that the decoder reports that error instead of the
// generic one.
bool Finite(RecordReader& r, double v) {
    if (std::isfinite(v)) return true;
    r.Fail(IoError::BadFormatError());
    return false;
}

bool ReadPoint(RecordReader& r, BoardPoint& p) {
    // The floats are read first and then rejected if NaN or infinite; the flag is taken as any
    // non-zero value.
    if (!r.ReadFloat(p.X) || !r.ReadFloat(p.Y) || !ReadFlag(r, p.Exists)) return false;
    return Finite(r, p.X) && Finite(r, p.Y);
}

bool ReadLine(RecordReader& r, WeldLine& l) {
    return ReadPoint(r, l.EndPt) && ReadPoint(r, l.StartPt) && ReadPoint(r, l.MidPt) && ReadFlag(r, l.Exists) &&
           ReadFlag(r, l.Selected) && r.ReadString(l.LineID) && r.ReadDouble(l.Length) && Finite(r, l.Length);
}

bool ReadDimension(RecordReader& r, Dimension& d) {
    std::int16_t reserved = 0;
    if (!ReadPoint(r, d.P1) || !ReadPoint(r, d.P2) || !ReadPoint(r, d.MidPt) || !ReadPoint(r, d.Position) ||
        !r.ReadInt16(d.Orientation) || !ReadFlag(r, d.Ready) || !r.ReadDouble(d.Value) || !Finite(r, d.Value) ||
        !ReadFlag(r, d.Exists) || !r.ReadInt16(reserved))
        return false;
    // The reserved word is not kept, so Unused is reset whatever the file held.
    d.Unused = 0;
    return true;
}

bool ReadLoad(RecordReader& r, AppliedLoad& load) {
    if (!r.ReadInt16(load.Side) || !ReadPoint(r, load.Position) || !r.ReadDouble(load.Angle) ||
        !Finite(r, load.Angle) || !r.ReadDouble(load.Eccentricity) || !Finite(r, load.Eccentricity) ||
        !ReadFlag(r, load.Placed))
        return false;
    // Only sides 0 and 1 are accepted; any other value fails the whole file.
    if (load.Side != 0 && load.Side != 1) {
        r.Fail(IoError::BadFormatError());
        return false;
    }
    return true;
}

// A list's header: one dimension, lower bound 0, 1 to 32,767 elements that the bytes left can hold.
bool ReadListHeader(RecordReader& r, std::int32_t& count, std::size_t minElementSize) {
    std::int32_t lowerBound = 0;
    if (!r.ReadArrayHeader(count, lowerBound, minElementSize)) return false;
    // An empty list is refused as well, because the layout's lists are never empty: a single blank
    // element stands for none.
    if (lowerBound != 0 || count < 1 || count > kMaxListElements) {
        r.Fail(IoError::BadFormatError());
        return false;
    }
    return true;
}

// The stored transform must survive the narrowing to 32 bits and convert every stored point to a world
// coordinate within the drawing's range; otherwise a later conversion would divide by nothing, or the
// shifts, sums and scalings of zooming, drawing and solving would overflow.
bool TransformUsable(const WeldDoc& doc) {
    // Each value must survive narrowing to 32 bits. The `!(x > 0)` form also rejects a NaN scale
    // or zoom.
    const auto us = ToFloat32(doc.UnitScale), zf = ToFloat32(doc.ZoomFactor), oy = ToFloat32(doc.OriginY),
               ox = ToFloat32(doc.OriginX);
    if (!us || !zf || !oy || !ox || !(*us > 0.0f) || !(*zf > 0.0f)) return false;
    LayoutState view;
    view.UnitScale = *us;
    view.ZoomFactor = *zf;
    view.OriginY = *oy;
    view.OriginX = *ox;
    if (!IsTransformValid(view)) return false;
    auto check = [&](const BoardPoint& p) { return IsBoardPointInRange(view, p.X, p.Y); };
    for (const WeldLine& l : doc.Lines)
        for (const BoardPoint* p : {&l.StartPt, &l.EndPt, &l.MidPt})
            if (!check(*p)) return false;
    for (const Dimension& d : doc.Dimensions) {
        for (const BoardPoint* p : {&d.P1, &d.P2, &d.MidPt, &d.Position})
            if (!check(*p)) return false;
        if (!WithinWorldRange(d.Value)) return false;
    }
    // The load's position must be in range too, and so must its eccentricity once multiplied by
    // 12.
    return check(doc.Load.Position) && WithinWorldRange(doc.Load.Eccentricity * 12.0);
}

// World coordinate of a board coordinate under the current transform, as compared by the change test.
float WorldX(const LayoutState& view, float x) { return ScreenToWorldX(view, x); }
float WorldY(const LayoutState& view, float y) { return ScreenToWorldY(view, y); }

bool PointsDiffer(const LayoutState& view, const BoardPoint& a, const BoardPoint& b) {
    return WorldX(view, a.X) != WorldX(view, b.X) || WorldY(view, a.Y) != WorldY(view, b.Y);
}

}  // namespace

bool EncodeWeldDoc(const LayoutState& layout, std::vector<std::uint8_t>& bytes, IoError& error) {
    // Both lists must be non-empty and within kMaxListElements, and LineCounter must fit the
    // 16-bit field it is written to. Otherwise nothing is written and bytes is left untouched.
    const bool fits = !layout.Lines.empty() && !layout.Dimensions.empty() &&
                      layout.Lines.size() <= static_cast<std::size_t>(kMaxListElements) &&
                      layout.Dimensions.size() <= static_cast<std::size_t>(kMaxListElements) &&
                      layout.LineCounter >= std::numeric_limits<std::int16_t>::min() &&
                      layout.LineCounter <= std::numeric_limits<std::int16_t>::max();
    if (!fits) {
        error = IoError::BadFormatError();
        return false;
    }
    RecordWriter w;
    w.WriteDouble(layout.UnitScale);
    w.WriteDouble(layout.ZoomFactor);
    w.WriteDouble(layout.OriginY);
    w.WriteDouble(layout.OriginX);
    // This cast cannot wrap, because fits has already capped the size at kMaxListElements.
    w.WriteArrayHeader(static_cast<std::int32_t>(layout.Lines.size()));
    for (const WeldLine& l : layout.Lines) {
        if (!WriteLine(w, l)) {
            error = IoError::BadFormatError();
            return false;
        }
    }
    w.WriteArrayHeader(static_cast<std::int32_t>(layout.Dimensions.size()));
    for (const Dimension& d : layout.Dimensions) WriteDimension(w, d);
    w.WriteInt16(static_cast<std::int16_t>(layout.LineCounter));
    WriteLoad(w, layout.WeldLoad);
    // bytes changes only here, on success, and error is cleared to report success.
    bytes = w.Take();
    error = {};
    return true;
}

namespace {

bool DecodeWeldDoc(RecordReader& r, WeldDoc& doc, IoError& error) {
    // Everything is read into d, so on any failure doc keeps its old contents.
    WeldDoc d;
    bool ok = r.ReadDouble(d.UnitScale) && r.ReadDouble(d.ZoomFactor) && r.ReadDouble(d.OriginY) &&
              r.ReadDouble(d.OriginX);
    std::int32_t count = 0;
    // Passing the smallest record size lets the reader refuse a count that the bytes left cannot
    // hold, before resize allocates that many elements.
    if (ok) ok = ReadListHeader(r, count, kMinLineRecord);
    if (ok) {
        d.Lines.resize(static_cast<std::size_t>(count));
        for (WeldLine& l : d.Lines)
            if (!(ok = ReadLine(r, l))) break;
    }
    if (ok) ok = ReadListHeader(r, count, kDimensionRecord);
    if (ok) {
        d.Dimensions.resize(static_cast<std::size_t>(count));
        for (Dimension& dim : d.Dimensions)
            if (!(ok = ReadDimension(r, dim))) break;
    }
    if (ok) ok = r.ReadInt16(d.LineCounter) && ReadLoad(r, d.Load);
    // This runs last because it needs every point, the dimension values and the load.
    if (ok && !TransformUsable(d)) {
        r.Fail(IoError::BadFormatError());
        ok = false;
    }
    if (!ok) {
        // The reader's own error is preferred; a step that returned false without failing the
        // reader gets the generic format error.
        error = r.Failed() ? r.Error() : IoError::BadFormatError();
        return false;
    }
    doc = std::move(d);
    error = {};
    return true;
}

}  // namespace

bool DecodeWeldDoc(std::span<const std::uint8_t> bytes, WeldDoc& doc, IoError& error) {
    RecordReader r(bytes);
    return DecodeWeldDoc(r, doc, error);
}

// The document is taken by value so its lists can be moved in. The float casts keep values that
// TransformUsable has already checked fit 32 bits.
void ApplyWeldDoc(WeldDoc doc, LayoutState& layout) {
    layout.UnitScale = static_cast<float>(doc.UnitScale);
    layout.ZoomFactor = static_cast<float>(doc.ZoomFactor);
    layout.OriginY = static_cast<float>(doc.OriginY);
    layout.OriginX = static_cast<float>(doc.OriginX);
    layout.Dimensions = std::move(doc.Dimensions);
    layout.Lines = std::move(doc.Lines);
    layout.LineCounter = doc.LineCounter;
    layout.WeldLoad = doc.Load;
}

// An encode failure is returned as is; otherwise the result of the atomic write is returned.
IoError SaveWeldFile(const LayoutState& layout, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    IoError error;
    if (!EncodeWeldDoc(layout, bytes, error)) return error;
    return WriteFileAtomically(path, bytes);
}

// On any open or decode error the layout is left as it was.
IoError LoadWeldFile(LayoutState& layout, const std::string& path) {
    InputFile file;
    IoError error = file.Open(path);
    if (!error.ok()) return error;
    RecordReader r(file);
    WeldDoc doc;
    if (!DecodeWeldDoc(r, doc, error)) return error;
    ApplyWeldDoc(std::move(doc), layout);
    return {};
}

std::string FileTitle(std::string_view path) {
    // Both '/' and '\\' count as separators; a path with neither is its own title.
    const std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Compares without regard to case, folding only ASCII a to z, so "untitled" matches "UNTITLED"
// when kUntitledName spells either.
bool IsUntitledName(std::string_view path) {
    const std::string_view untitled = kUntitledName;
    if (path.size() != untitled.size()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (up(path[i]) != up(untitled[i])) return false;
    }
    return true;
}

std::string WithDocumentExtension(const std::string& path) {
    const std::string title = FileTitle(path);
    // The extension is added only when the title has no dot: "dir/frame" becomes "dir/frame.wld",
    // "dir/frame.v2" stays, and a path ending in a separator stays too.
    if (title.empty() || title.find('.') != std::string::npos) return path;
    return path + ".wld";
}

bool LinesDiffer(const LayoutState& view, const std::vector<WeldLine>& a, const std::vector<WeldLine>& b) {
    // Lists of different lengths always differ. Only the three points are compared; Exists,
    // Selected, LineID and Length are not.
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (PointsDiffer(view, a[i].StartPt, b[i].StartPt) || PointsDiffer(view, a[i].MidPt, b[i].MidPt) ||
            PointsDiffer(view, a[i].EndPt, b[i].EndPt))
            return true;
    }
    return false;
}

bool DimensionsDiffer(const LayoutState& view, const std::vector<Dimension>& a, const std::vector<Dimension>& b) {
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Orientation is compared as well as the four points; Value, Ready and Exists are not.
        if (PointsDiffer(view, a[i].Position, b[i].Position) || PointsDiffer(view, a[i].MidPt, b[i].MidPt) ||
            PointsDiffer(view, a[i].P1, b[i].P1) || PointsDiffer(view, a[i].P2, b[i].P2) ||
            a[i].Orientation != b[i].Orientation)
            return true;
    }
    return false;
}

void TakeSnapshots(LayoutState& layout) {
    layout.LinesSnapshot = layout.Lines;
    layout.DimensionsSnapshot = layout.Dimensions;
    layout.LoadSnapshot = layout.WeldLoad;
    layout.LineCounterSnapshot = layout.LineCounter;
}

bool DrawingModified(const LayoutState& layout) {
    // If a coordinate conversion throws NumericError, the drawing is reported as modified.
    try {
        return LinesDiffer(layout, layout.Lines, layout.LinesSnapshot) ||
               DimensionsDiffer(layout, layout.Dimensions, layout.DimensionsSnapshot) ||
               !(layout.WeldLoad == layout.LoadSnapshot) || layout.LineCounter != layout.LineCounterSnapshot;
    } catch (const NumericError&) {
        return true;
    }
}

}  // namespace orv::editor
