// The board's searches on arbitrary lines (any 32-bit pattern: huge, tiny, infinite, NaN): the
// intersection snap through the lines' grid finds the point of the full list of crossings, and the
// one walk of a pointer move finds the lines the plain hit test finds. The first byte chooses the
// tolerances; then 16 bytes a line (four floats), the last 8 bytes the pointer.
#include "core/layout/Layout.h"
#include "editor/Intersections.h"
#include "editor/LineGrid.h"
#include "editor/Snaps.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

float FloatAt(const std::uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

// The hit test as a rule: every line, three distances, the first within tolerance.
int PlainHit(const std::vector<orv::WeldLine>& lines, float x, float y, float tolerance) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const orv::WeldLine& l = lines[i];
        if (!orv::IsTrue(l.Exists)) continue;
        const double a = std::hypot(l.StartPt.X - static_cast<double>(x), l.StartPt.Y - static_cast<double>(y));
        const double b = std::hypot(l.EndPt.X - static_cast<double>(x), l.EndPt.Y - static_cast<double>(y));
        const double len = std::hypot(static_cast<double>(l.EndPt.X) - l.StartPt.X,
                                      static_cast<double>(l.EndPt.Y) - l.StartPt.Y);
        if (orv::editor::ToBoardFloat(std::fabs(len - (a + b))) <= tolerance) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    const std::uint8_t mode = data[0];
    const std::uint8_t* end = data + size - 8;
    const float x = FloatAt(end), y = FloatAt(end + 4);
    std::vector<orv::WeldLine> lines;
    for (const std::uint8_t* p = data + 1; p + 16 <= end && lines.size() < 64; p += 16) {
        orv::WeldLine l;
        l.StartPt = {FloatAt(p), FloatAt(p + 4), orv::kFalse};
        l.EndPt = {FloatAt(p + 8), FloatAt(p + 12), orv::kFalse};
        l.Exists = (lines.size() % 7 == 3 && (mode & 1)) ? orv::kFalse : orv::kTrue;
        lines.push_back(l);
    }
    if (lines.empty()) return 0;

    const float tolerances[] = {0.1f, 0.001f, 0.0025f, 0.0001f, 0.01f, 1.0f, 1e3f, 1e-6f};
    const float crossingTolerance = tolerances[(mode >> 1) & 7];
    std::vector<orv::BoardPoint> crossings;
    bool any = false;
    orv::editor::FindAllIntersections(lines, crossings, any);
    orv::editor::LineGrid grid;
    const orv::PointHit expected = orv::editor::FindIntersectionPointNear(crossings, x, y, crossingTolerance);
    const orv::PointHit actual = orv::editor::FindCrossingNear(lines, grid, x, y, crossingTolerance);
    Check(actual == expected);

    const float hitTolerance = tolerances[(mode >> 4) & 7];
    const orv::editor::LineScan scan = orv::editor::ScanLines(lines, x, y, hitTolerance, crossingTolerance, false);
    Check((orv::IsTrue(scan.Hit.Found) ? scan.Hit.Index : -1) == PlainHit(lines, x, y, hitTolerance));
    Check((orv::IsTrue(scan.SnapHit.Found) ? scan.SnapHit.Index : -1) == PlainHit(lines, x, y, crossingTolerance));
    return 0;
}
