// The layout document's reader on arbitrary bytes: it must refuse or accept without crashing,
// allocate no more than the bytes can describe, leave its target untouched when it refuses, and
// whatever it accepts must be a drawing the editor can convert and write back as the same document.
#include "core/layout/Coordinates.h"
#include "editor/LayoutFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool Finite(const orv::BoardPoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    using namespace orv::editor;
    // A sentinel document: a refused file must leave it exactly as it was.
    WeldDoc doc;
    doc.LineCounter = 12345;
    doc.Lines.assign(1, WeldLine{});
    doc.Lines[0].LineID = "sentinel";
    const WeldDoc sentinel = doc;
    IoError error;
    if (!DecodeWeldDoc({data, size}, doc, error)) {
        if (error.ok() || doc.LineCounter != sentinel.LineCounter || doc.Lines != sentinel.Lines ||
            !doc.Dimensions.empty())
            std::abort();
        return 0;
    }
    LayoutState layout;
    ApplyWeldDoc(doc, layout);
    if (!IsTransformValid(layout) || layout.Lines.empty() || layout.Dimensions.empty()) std::abort();
    for (const WeldLine& l : layout.Lines) {
        if (!Finite(l.StartPt) || !Finite(l.EndPt) || !Finite(l.MidPt) || !std::isfinite(l.Length)) std::abort();
        // Every accepted point converts to the world without a failure.
        (void)ScreenToWorldX(layout, l.StartPt.X);
        (void)ScreenToWorldY(layout, l.EndPt.Y);
    }
    if (layout.WeldLoad.Side != 0 && layout.WeldLoad.Side != 1) std::abort();
    // Written back and read again, it is the same drawing.
    std::vector<std::uint8_t> bytes;
    if (!EncodeWeldDoc(layout, bytes, error)) std::abort();
    WeldDoc again;
    if (!DecodeWeldDoc(bytes, again, error)) std::abort();
    LayoutState reread;
    ApplyWeldDoc(again, reread);
    if (reread.Lines != layout.Lines || reread.Dimensions != layout.Dimensions || !(reread.WeldLoad == layout.WeldLoad) ||
        reread.LineCounter != layout.LineCounter || reread.ZoomFactor != layout.ZoomFactor)
        std::abort();
    return 0;
}
