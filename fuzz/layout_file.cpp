// The layout document's reader on arbitrary bytes, from a path as the editor opens documents:
// - a refused file leaves the drawing exactly as it was;
// - an accepted one writes back bit for bit: written, read again and written once more it gives the same
//   bytes, and every value read again has the same bits;
// - the reader takes memory within a small multiple of the file;
// - what the editor does next stays finite: the world segments handed to the solver, the eccentricity
//   and angle it gets, and the zoom to the drawing's extents;
// - a fit to the extents made once is made: fitting again changes not one bit.
#include "core/layout/Coordinates.h"
#include "core/weld/DrawnLayoutAdapter.h"
#include "editor/LayoutFile.h"
#include "editor/View.h"
#include "support/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace orv;
using namespace orv::editor;

// The board's size in inches (665 x 487 pixels at 96 per inch).
constexpr double kBoardWidth = 665.0 / 96.0;
constexpr double kBoardHeight = 487.0 / 96.0;

bool Finite(const BoardPoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

std::vector<std::uint8_t> Encode(const LayoutState& layout) {
    std::vector<std::uint8_t> bytes;
    IoError error;
    if (!EncodeWeldDoc(layout, bytes, error)) std::abort();
    return bytes;
}

LayoutState SentinelDrawing() {
    LayoutState s;
    s.ZoomFactor = 2.0f;
    s.OriginX = 0.25f;
    s.Lines.assign(1, WeldLine{});
    s.Lines[0].LineID = "sentinel";
    s.Lines[0].EndPt = {3.0f, 1.0f, kTrue};
    s.LineCounter = 12345;
    s.WeldLoad.Eccentricity = 0.5;
    return s;
}

void CheckWhatFollows(const LayoutState& layout) {
    if (!IsTransformValid(layout) || layout.Lines.empty() || layout.Dimensions.empty()) std::abort();
    if (layout.WeldLoad.Side != 0 && layout.WeldLoad.Side != 1) std::abort();
    for (const WeldLine& l : layout.Lines)
        if (!Finite(l.StartPt) || !Finite(l.EndPt) || !Finite(l.MidPt) || !std::isfinite(l.Length)) std::abort();
    // The segments handed to the solver, and its eccentricity (inches) and angle.
    std::vector<WeldSegment> segments;
    if (!DrawnSegments(layout, segments)) std::abort();
    for (const WeldSegment& s : segments)
        if (!std::isfinite(s.P1.X) || !std::isfinite(s.P1.Y) || !std::isfinite(s.P2.X) || !std::isfinite(s.P2.Y) ||
            !std::isfinite(std::hypot(static_cast<double>(s.P2.X) - s.P1.X, static_cast<double>(s.P2.Y) - s.P1.Y)))
            std::abort();
    if (!std::isfinite(layout.WeldLoad.Eccentricity * 12.0) || !std::isfinite(layout.WeldLoad.Angle)) std::abort();
    // Zoom to extents: made as foretold, or refused as a whole; every stored value stays finite; and the
    // fit of the fitted drawing changes not one bit.
    LayoutState zoomed = layout;
    const FitOutcome foretold = FitExtentsOutcome(zoomed, kZoomExtentsMargin, kBoardWidth, kBoardHeight);
    const FitResult fit = FitExtents(zoomed, kZoomExtentsMargin, kBoardWidth, kBoardHeight);
    if (fit.Outcome != foretold) std::abort();
    if (fit.Outcome != FitOutcome::Fitted) {
        if (Encode(zoomed) != Encode(layout)) std::abort();
        return;
    }
    if (!IsTransformValid(zoomed)) std::abort();
    for (const WeldLine& l : zoomed.Lines)
        if (!Finite(l.StartPt) || !Finite(l.EndPt)) std::abort();
    const std::vector<std::uint8_t> once = Encode(zoomed);
    const FitResult again = FitExtents(zoomed, kZoomExtentsMargin, kBoardWidth, kBoardHeight);
    if (again.Outcome != FitOutcome::Fitted || Encode(zoomed) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::fuzz::Begin("layout_file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = orv::fuzz::WriteScratch(data, size);
    LayoutState layout = SentinelDrawing();
    orv::fuzz::MemoryProbe probe;
    probe.Start();
    const IoError loaded = LoadWeldFile(layout, path);
    // A line takes at least 44 bytes in the file and about 100 in memory, a dimension 56 and 68.
    orv::fuzz::CheckMemory(probe.Peak(), size, 4.0, 256 * 1024);

    // The reader over the bytes agrees with the reader over the file.
    WeldDoc doc;
    IoError error;
    if (DecodeWeldDoc({data, size}, doc, error) != loaded.ok()) std::abort();
    if (!loaded.ok()) {
        if (error.number != loaded.number) std::abort();
        const LayoutState sentinel = SentinelDrawing();
        if (Encode(layout) != Encode(sentinel) || layout.Lines != sentinel.Lines) std::abort();
        return 0;
    }
    CheckWhatFollows(layout);

    // Written, read and written again: the same bytes, the same bits.
    const std::vector<std::uint8_t> bytes = Encode(layout);
    WeldDoc again;
    if (!DecodeWeldDoc(bytes, again, error)) std::abort();
    LayoutState reread;
    ApplyWeldDoc(again, reread);
    if (Encode(reread) != bytes) std::abort();
    for (std::size_t i = 0; i < layout.Lines.size(); ++i)
        if (!orv::fuzz::SameBits(layout.Lines[i].StartPt.X, reread.Lines[i].StartPt.X) ||
            !orv::fuzz::SameBits(layout.Lines[i].Length, reread.Lines[i].Length) ||
            layout.Lines[i].LineID != reread.Lines[i].LineID)
            std::abort();
    if (!orv::fuzz::SameBits(layout.WeldLoad.Eccentricity, reread.WeldLoad.Eccentricity) ||
        !orv::fuzz::SameBits(layout.ZoomFactor, reread.ZoomFactor))
        std::abort();
    return 0;
}
