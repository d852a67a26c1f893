#pragma once
// A spatial index of the weld lines: a uniform grid of cells over the drawing, each cell listing the
// lines that pass through it. The intersection snap asks it for the lines near the pointer and
// intersects only those, so no list of every crossing is kept: memory and the work to build the
// grid grow with the number of lines, not with its square.
//
// The grid keeps a copy of the ends it was built from and rebuilds itself when asked about lines
// that differ from them, so it is in step with the line list whatever changed it (a drawn, deleted,
// moved or rotated line, a zoom or pan, a document opened, a new drawing).
#include "core/layout/Layout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::editor {

class LineGrid {
public:
    // Makes the grid describe lines; a no-op when they are the lines it was built from.
    void Update(const std::vector<WeldLine>& lines);

    // The indexes of the lines of the last Update, ascending and each once, that may have a point
    // within Slack of them inside the rectangle (bounds inclusive): every such line is among them,
    // and so is every line with a coordinate that is not finite.
    const std::vector<int>& Query(double minX, double minY, double maxX, double maxY);

    // How far from a segment the grid still counts a point as on it: well beyond what rounding moves
    // a computed crossing off the segments it lies on.
    double Slack(int index) const;

    std::size_t LineCount() const { return ends_.size(); }
    std::size_t CellCount() const { return static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_); }
    // Line entries over all cells: a few per line.
    std::size_t EntryCount() const { return entries_.size(); }

private:
    struct Ends {
        float x1, y1, x2, y2;
    };
    bool Matches(const std::vector<WeldLine>& lines) const;
    void Build();
    int ColumnOf(double x) const;
    int RowOf(double y) const;
    // Calls visit(cell) for every cell the widened segment of line i touches.
    template <typename Visit>
    void ForEachCell(std::size_t i, Visit visit) const;
    void Layout(double cell);

    std::vector<Ends> ends_;
    std::vector<std::uint8_t> finite_;   // per line: all four coordinates finite
    std::vector<std::uint32_t> wild_;    // lines with a coordinate that is not finite
    double originX_ = 0, originY_ = 0, cell_ = 1;
    double extentX_ = 0, extentY_ = 0;
    double magnitude_ = 0;  // the largest absolute coordinate of a finite line
    int cols_ = 1, rows_ = 1;
    std::vector<std::uint32_t> first_;    // per cell, where its lines start in entries_ (one more at the end)
    std::vector<std::uint32_t> entries_;  // line indexes, cell after cell
    std::vector<std::uint32_t> seen_;     // per line, the query that took it last
    std::uint32_t query_ = 0;
    std::vector<int> found_;
};

}  // namespace orv::editor
