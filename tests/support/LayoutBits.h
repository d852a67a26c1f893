#pragma once
// A drawing's stored coordinates as bit patterns, for tests that require that not one bit moved.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/layout/Layout.h"

namespace orv::test {

// Every line's and dimension's points, the transform and the load's position, as 32-bit patterns.
inline std::vector<std::uint32_t> LayoutBits(const LayoutState& s) {
    std::vector<std::uint32_t> bits;
    const auto add = [&](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
    };
    const auto point = [&](const BoardPoint& p) { add(p.X), add(p.Y); };
    for (const WeldLine& l : s.Lines) point(l.StartPt), point(l.EndPt), point(l.MidPt);
    for (const Dimension& d : s.Dimensions) point(d.P1), point(d.P2), point(d.MidPt), point(d.Position);
    add(s.ZoomFactor), add(s.OriginX), add(s.OriginY);
    point(s.WeldLoad.Position);
    return bits;
}

}  // namespace orv::test
