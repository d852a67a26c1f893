#include "editor/LineGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace orv::editor {

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

double Largest(double a, double b, double c, double d) {
    return std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
}

}  // namespace

bool LineGrid::Matches(const std::vector<WeldLine>& lines) const {
    if (lines.size() != ends_.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WeldLine& l = lines[i];
        const Ends& e = ends_[i];
        if (!SameBits(l.StartPt.X, e.x1) || !SameBits(l.StartPt.Y, e.y1) || !SameBits(l.EndPt.X, e.x2) ||
            !SameBits(l.EndPt.Y, e.y2))
            return false;
    }
    return true;
}

void LineGrid::Update(const std::vector<WeldLine>& lines) {
    if (Matches(lines) && !first_.empty()) return;
    ends_.clear();
    ends_.reserve(lines.size());
    for (const WeldLine& l : lines) ends_.push_back(Ends{l.StartPt.X, l.StartPt.Y, l.EndPt.X, l.EndPt.Y});
    Build();
}

double LineGrid::Slack(int index) const {
    const Ends& e = ends_[static_cast<std::size_t>(index)];
    // A crossing is computed from 32-bit slopes and rounded to 32 bits: it may lie off a segment by
    // a few units in the 24th bit of the coordinates involved. 2^-18 of them leaves a wide margin;
    // the second term covers the 64-bit arithmetic with the other line's coordinates.
    return std::ldexp(Largest(e.x1, e.y1, e.x2, e.y2) + 1.0, -18) + std::ldexp(magnitude_, -40);
}

int LineGrid::ColumnOf(double x) const {
    const double v = std::floor((x - originX_) / cell_);
    if (!(v > 0)) return 0;
    if (v >= cols_ - 1) return cols_ - 1;
    return static_cast<int>(v);
}

int LineGrid::RowOf(double y) const {
    const double v = std::floor((y - originY_) / cell_);
    if (!(v > 0)) return 0;
    if (v >= rows_ - 1) return rows_ - 1;
    return static_cast<int>(v);
}

template <typename Visit>
void LineGrid::ForEachCell(std::size_t i, Visit visit) const {
    const Ends& e = ends_[i];
    // Widened by the slack, and by more than the rounding of a cell number near a cell's edge.
    const double w = Slack(static_cast<int>(i)) + cell_ * 1e-9 + std::ldexp(magnitude_, -44);
    const double x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const int c0 = ColumnOf(xmin - w), c1 = ColumnOf(xmax + w);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (int c = c0; c <= c1; ++c) {
        // The part of the segment over this column (the outer columns reach on without end), as
        // widened: the rows between its lowest and highest point.
        const double lo = c == 0 ? -kInf : originX_ + c * cell_ - w;
        const double hi = c == cols_ - 1 ? kInf : originX_ + (c + 1) * cell_ + w;
        double ylo = ymin, yhi = ymax;
        if (x1 != x2) {
            const double xa = std::clamp(lo, xmin, xmax), xb = std::clamp(hi, xmin, xmax);
            const double ya = y1 + (y2 - y1) * ((xa - x1) / (x2 - x1));
            const double yb = y1 + (y2 - y1) * ((xb - x1) / (x2 - x1));
            ylo = std::clamp(std::min(ya, yb), ymin, ymax);
            yhi = std::clamp(std::max(ya, yb), ymin, ymax);
        }
        if (!visit(c, RowOf(ylo - w), RowOf(yhi + w))) return;
    }
}

void LineGrid::Layout(double cell) {
    cell_ = cell;
    const double limit = 4.0 * static_cast<double>(ends_.size() - wild_.size()) + 1.0;
    cols_ = static_cast<int>(std::clamp(std::floor(extentX_ / cell) + 1.0, 1.0, limit));
    rows_ = static_cast<int>(std::clamp(std::floor(extentY_ / cell) + 1.0, 1.0, limit));
}

void LineGrid::Build() {
    const std::size_t n = ends_.size();
    finite_.assign(n, 0);
    wild_.clear();
    seen_.assign(n, 0);
    query_ = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0, sumL1 = 0;
    magnitude_ = 0;
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Ends& e = ends_[i];
        if (!std::isfinite(e.x1) || !std::isfinite(e.y1) || !std::isfinite(e.x2) || !std::isfinite(e.y2)) {
            wild_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        finite_[i] = 1;
        const double lx = std::min(e.x1, e.x2), hx = std::max(e.x1, e.x2);
        const double ly = std::min(e.y1, e.y2), hy = std::max(e.y1, e.y2);
        if (!any) {
            minX = lx, maxX = hx, minY = ly, maxY = hy;
            any = true;
        }
        minX = std::min(minX, lx), maxX = std::max(maxX, hx);
        minY = std::min(minY, ly), maxY = std::max(maxY, hy);
        sumL1 += (hx - lx) + (hy - ly);
        magnitude_ = std::max(magnitude_, Largest(e.x1, e.y1, e.x2, e.y2));
    }
    const double count = static_cast<double>(n - wild_.size());
    originX_ = minX;
    originY_ = minY;
    extentX_ = maxX - minX;
    extentY_ = maxY - minY;

    // Cells of about the size that gives as many cells as lines, never so small that a line crosses
    // more than a few of them on average, nor so many in one direction that the grid outgrows the
    // drawing.
    double cell = 0;
    if (count > 0) {
        cell = std::max({extentX_ / (4 * count), extentY_ / (4 * count), sumL1 / (8 * count)});
        if (extentX_ > 0 && extentY_ > 0) cell = std::max(cell, std::sqrt(extentX_ * extentY_ / (2 * count)));
    }
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;

    // Lines entered in many cells each (very long ones, or a slack wide against the cells) make the
    // cells coarser until the entries stay within a fixed number per line.
    const double budget = 16 * count + 64;
    for (;;) {
        Layout(cell);
        double total = 0;
        for (std::size_t i = 0; i < n && total <= budget; ++i) {
            if (!finite_[i]) continue;
            ForEachCell(i, [&](int, int r0, int r1) {
                total += r1 - r0 + 1;
                return total <= budget;
            });
        }
        if (total <= budget || (cols_ == 1 && rows_ == 1)) break;
        cell *= 2;
    }

    // The lines of each cell side by side: counted, then placed.
    const std::size_t cells = CellCount();
    first_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!finite_[i]) continue;
        ForEachCell(i, [&](int c, int r0, int r1) {
            const std::size_t base = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_);
            for (int r = r0; r <= r1; ++r) ++first_[base + static_cast<std::size_t>(r) + 1];
            return true;
        });
    }
    for (std::size_t k = 0; k < cells; ++k) first_[k + 1] += first_[k];
    entries_.assign(first_[cells], 0);
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!finite_[i]) continue;
        ForEachCell(i, [&](int c, int r0, int r1) {
            const std::size_t base = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_);
            for (int r = r0; r <= r1; ++r) entries_[next[base + static_cast<std::size_t>(r)]++] = static_cast<std::uint32_t>(i);
            return true;
        });
    }
}

const std::vector<int>& LineGrid::Query(double minX, double minY, double maxX, double maxY) {
    found_.clear();
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    if (!first_.empty()) {
        const int c0 = ColumnOf(minX), c1 = ColumnOf(maxX);
        const int r0 = RowOf(minY), r1 = RowOf(maxY);
        for (int c = c0; c <= c1; ++c) {
            const std::size_t base = static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_);
            for (std::uint32_t k = first_[base + static_cast<std::size_t>(r0)];
                 k < first_[base + static_cast<std::size_t>(r1) + 1]; ++k) {
                const std::uint32_t i = entries_[k];
                if (seen_[i] == query_) continue;
                seen_[i] = query_;
                found_.push_back(static_cast<int>(i));
            }
        }
    }
    for (std::uint32_t i : wild_) found_.push_back(static_cast<int>(i));
    std::sort(found_.begin(), found_.end());
    return found_;
}

}  // namespace orv::editor
