// The command line's reply grammar on arbitrary text: every reply either is refused or gives a point,
// an angle or a method the board can use (finite, within the 32-bit coordinates; never a line of
// length 0), never a crash.
// The first byte chooses the step and the reply kind; the rest is the reply.
#include "core/layout/Layout.h"
#include "core/shared/Numeric.h"
#include "editor/CommandGrammar.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Storable(double v) { return orv::ToFloat32(v).has_value(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    orv::LayoutState view;
    view.OriginY = -5.0729166f;
    view.ZoomFactor = (mode & 8) ? 2.5f : 1.0f;
    orv::editor::PointReplyContext context;
    context.step = mode & 1;
    context.stepBase = {1.0f, 4.0f, orv::kFalse};
    context.echoBase = {2.0f, 3.0f, orv::kFalse};
    context.echoAngleDeg = (mode >> 4) * 22.5;
    context.echoAngleRad = context.echoAngleDeg * orv::PI / 180.0;

    switch ((mode >> 1) & 3) {
        case 0:
        case 1: {
            const auto p = orv::editor::ParseDrawReply(text, context, view);
            if (p) Check(Storable(p->X) && Storable(p->Y));
            // No reply ends a line on its own start.
            if (p && context.step == 1)
                Check(static_cast<float>(p->X) != context.stepBase.X || static_cast<float>(p->Y) != context.stepBase.Y);
            break;
        }
        case 2: {
            const auto r = orv::editor::ParseRotateReply(text, mode & 1, view);
            if (r.kind == orv::editor::RotateReply::Kind::Angle) Check(std::isfinite(r.angleRad));
            if (r.kind == orv::editor::RotateReply::Kind::BasePoint) Check(Storable(r.point.X) && Storable(r.point.Y));
            break;
        }
        default: {
            const auto s = orv::editor::ParseSelectionReply(text);
            Check(s >= orv::editor::SelectionReply::Invalid && s <= orv::editor::SelectionReply::All);
            break;
        }
    }
    return 0;
}
