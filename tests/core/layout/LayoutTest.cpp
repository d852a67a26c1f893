/*
 * Tests the layout list helpers and LayoutState. They show that an empty line or dimension list is
 * held as one blank element: grow reuses that slot before it appends, delete and remove fall back
 * to it, and a fresh LayoutState starts with such lists copied into its snapshots. Growth is
 * capped at kMaxListElements, and the count helpers are checked against a table of list shapes.
 */
#include "core/layout/Layout.h"

#include <gtest/gtest.h>

namespace {

using orv::kFalse;
using orv::kTrue;
using orv::WeldLine;

// Builds an existing line whose midpoint is the average of its ends, so Line(0, 0, 1, 1) has MidPt
// (0.5, 0.5). Every line built here gets the same LineID, so equality checks tell lines apart only
// by coordinates and the Selected flag.
WeldLine Line(float x1, float y1, float x2, float y2, bool selected = false) {
    WeldLine l;
    l.StartPt = {x1, y1, kFalse};
    l.EndPt = {x2, y2, kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, kFalse};
    l.Exists = kTrue;
    l.Selected = orv::ToBool16(selected);
    l.LineID = "Line Number 1";
    return l;
}

// A fresh state holds one blank element per list, and HasLines and HasDimensions report that as no
// content.
TEST(LayoutState, ListsAreBlankOneElementListsFromConstruction) {
    orv::LayoutState s;
    ASSERT_EQ(s.Lines.size(), 1u);
    ASSERT_EQ(s.Dimensions.size(), 1u);
    EXPECT_EQ(s.Lines, s.LinesSnapshot);
    EXPECT_EQ(s.Dimensions, s.DimensionsSnapshot);
    EXPECT_FALSE(orv::HasLines(s.Lines));
    EXPECT_FALSE(orv::HasDimensions(s.Dimensions));
    EXPECT_EQ(s.Lines[0].Exists, kFalse);
    EXPECT_EQ(s.LineCounter, 0);
    EXPECT_EQ(s.ZoomFactor, 1.0f);
    EXPECT_EQ(s.UnitScale, 1.0f);
    // Comparing addresses checks that PublicLayout hands back the same object on each call.
    EXPECT_EQ(&orv::PublicLayout(), &orv::PublicLayout());
}

// While the only element is blank, growing keeps the size at 1 and the caller fills that slot.
// Once it exists, growing appends a default element.
TEST(LayoutLists, GrowReusesTheBlankElement) {
    std::vector<WeldLine> lines(1);
    ASSERT_TRUE(orv::GrowLineArray(lines));
    ASSERT_EQ(lines.size(), 1u);
    lines.back() = Line(0, 0, 1, 1);
    EXPECT_EQ(orv::CountLines(lines), 1);

    ASSERT_TRUE(orv::GrowLineArray(lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line(0, 0, 1, 1));
    EXPECT_EQ(lines[1], WeldLine{});

    std::vector<WeldLine> none;
    // An empty vector grows to one element rather than being refused.
    ASSERT_TRUE(orv::GrowLineArray(none));
    EXPECT_EQ(none.size(), 1u);

    std::vector<orv::Dimension> dims(1);
    orv::GrowDimensionArray(dims);
    EXPECT_EQ(dims.size(), 1u);
    dims[0].Exists = kTrue;
    orv::GrowDimensionArray(dims);
    EXPECT_EQ(dims.size(), 2u);
}

// A list already at kMaxListElements is refused and left at that size.
TEST(LayoutLists, GrowRefusesBeyondTheFileLimit) {
    std::vector<WeldLine> lines(orv::kMaxListElements, Line(0, 0, 1, 1));
    EXPECT_FALSE(orv::GrowLineArray(lines));
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(orv::kMaxListElements));
}

// Deleting the only element leaves one blank element rather than an empty vector, which is the
// construction state again.
TEST(LayoutLists, DeleteLine) {
    std::vector<WeldLine> one{Line(0, 0, 1, 1)};
    EXPECT_TRUE(orv::DeleteLine(one, 0));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], WeldLine{});

    std::vector<WeldLine> three{Line(0, 0, 1, 1), Line(2, 2, 3, 3), Line(4, 4, 5, 5)};
    EXPECT_TRUE(orv::DeleteLine(three, 1));
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0], Line(0, 0, 1, 1));
    EXPECT_EQ(three[1], Line(4, 4, 5, 5));

    // An index outside the list leaves it undamaged.
    const auto before = three;
    // After the delete above the list has two elements, so index 2 is one past the end.
    EXPECT_FALSE(orv::DeleteLine(three, 2));
    EXPECT_FALSE(orv::DeleteLine(three, -1));
    EXPECT_EQ(three, before);
}

// Removing every selected line collapses the list to the single blank element. Removing from a
// mixed list keeps the survivors in their original order.
TEST(LayoutLists, RemoveSelectedLines) {
    std::vector<WeldLine> all{Line(0, 0, 1, 1, true), Line(2, 2, 3, 3, true)};
    orv::RemoveSelectedLines(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], WeldLine{});

    std::vector<WeldLine> noneSel{Line(0, 0, 1, 1), Line(2, 2, 3, 3)};
    const auto before = noneSel;
    orv::RemoveSelectedLines(noneSel);
    EXPECT_EQ(noneSel, before);

    std::vector<WeldLine> mixed{Line(0, 0, 1, 1, true), Line(2, 2, 3, 3), Line(4, 4, 5, 5, true), Line(6, 6, 7, 7)};
    orv::RemoveSelectedLines(mixed);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0], Line(2, 2, 3, 3));
    EXPECT_EQ(mixed[1], Line(6, 6, 7, 7));
}

// The two list expects a count of 2 and one unselected line although its second element is
// default-constructed. A lone blank element and an empty vector both count 0.
TEST(LayoutLists, CountsAndTests) {
    std::vector<WeldLine> blank(1);
    std::vector<WeldLine> empty;
    std::vector<WeldLine> single{Line(0, 0, 1, 1, true)};
    std::vector<WeldLine> two{Line(0, 0, 1, 1, true), WeldLine{}};  // second element not "existing"
    const struct { const std::vector<WeldLine>* list; int count, selected, unselected; bool has; } cases[] = {
        {&blank, 0, 0, 0, false},
        {&empty, 0, 0, 0, false},
        {&single, 1, 1, 0, true},
        {&two, 2, 1, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orv::CountLines(*c.list), c.count);
        EXPECT_EQ(orv::CountSelectedLines(*c.list), c.selected);
        EXPECT_EQ(orv::CountUnselectedLines(*c.list), c.unselected);
        EXPECT_EQ(orv::HasLines(*c.list), c.has);
        // IsLineListEmpty must agree with a zero count in every case.
        EXPECT_EQ(orv::IsLineListEmpty(*c.list), c.count == 0);
    }
}

}  // namespace
