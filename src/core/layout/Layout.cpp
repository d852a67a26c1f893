/*
 * Keeps the weld-line and dimension lists in the blank-list form. A vector whose single element
 * has Exists false stands for no elements, so growing reuses that element. Each removal that
 * empties the list puts a blank element back instead of leaving the vector empty. PublicLayout
 * hands out one function-local static state.
 */
#include "core/layout/Layout.h"

namespace orv {

LayoutState& PublicLayout() {
    static LayoutState state;
    return state;
}

namespace {

// After a true return, the element to fill is the last one: index 0 for a fresh or reused blank
// element, the appended one otherwise.
template <typename T>
bool Grow(std::vector<T>& list) {
    if (list.empty()) {
        list.resize(1);
        return true;
    }
    if (list.size() == 1 && !IsTrue(list[0].Exists)) return true;  // reuse the blank element
    if (list.size() >= static_cast<std::size_t>(kMaxListElements)) return false;
    list.emplace_back();
    return true;
}

template <typename T>
bool HasElements(const std::vector<T>& list) {
    if (list.empty()) return false;
    if (list.size() == 1) return IsTrue(list[0].Exists);
    return true;
}

int CountWithSelected(const std::vector<WeldLine>& lines, Bool16 selected) {
    // The blank list's one element has Selected false; without this test it would count as one
    // unselected line.
    if (CountLines(lines) == 0) return 0;
    int n = 0;
    for (const WeldLine& l : lines)
        if ((selected == kTrue) == IsTrue(l.Selected)) ++n;
    return n;
}

}  // namespace

bool GrowLineArray(std::vector<WeldLine>& lines) { return Grow(lines); }

bool GrowDimensionArray(std::vector<Dimension>& dimensions) { return Grow(dimensions); }

bool DeleteLine(std::vector<WeldLine>& lines, int index) {
    // An empty vector is repaired into the blank list but reports false, since no line was
    // deleted.
    if (lines.empty()) {
        lines.resize(1);
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return false;
    if (lines.size() == 1) {
        lines.assign(1, WeldLine{});
        return true;
    }
    std::vector<WeldLine> kept;
    kept.reserve(lines.size() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i != static_cast<std::size_t>(index)) kept.push_back(lines[i]);
    lines = std::move(kept);
    return true;
}

int CountSelectedLines(const std::vector<WeldLine>& lines) { return CountWithSelected(lines, kTrue); }

int CountUnselectedLines(const std::vector<WeldLine>& lines) { return CountWithSelected(lines, kFalse); }

void RemoveSelectedLines(std::vector<WeldLine>& lines) {
    std::vector<WeldLine> kept;
    for (const WeldLine& l : lines)
        if (!IsTrue(l.Selected)) kept.push_back(l);
    // Keeps the list from ever being left as an empty vector.
    if (kept.empty()) kept.resize(1);
    lines = std::move(kept);
}

bool HasLines(const std::vector<WeldLine>& lines) { return HasElements(lines); }

bool HasDimensions(const std::vector<Dimension>& dimensions) { return HasElements(dimensions); }

int CountLines(const std::vector<WeldLine>& lines) {
    if (lines.empty()) return 0;
    if (lines.size() == 1) return IsTrue(lines[0].Exists) ? 1 : 0;
    return static_cast<int>(lines.size());
}

bool IsLineListEmpty(const std::vector<WeldLine>& lines) { return CountLines(lines) == 0; }

}  // namespace orv
