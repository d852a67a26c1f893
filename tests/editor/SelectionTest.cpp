/*
 * Tests the rectangle selection methods together with select-all and toggle on a vector of
 * `WeldLine`. Window takes a line only when both ends lie in the box, edges included. Crossing
 * also takes a line whose segment meets the box. Remove takes what Crossing takes but clears the
 * flag instead of setting it. Lines not taken keep their earlier flag.
 */
#include "editor/Selection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::editor;
using orv::BoardPoint;
using orv::WeldLine;

namespace {

// Builds an existing line whose stored midpoint is the average of its ends, as the editor keeps
// it.
WeldLine Line(float x1, float y1, float x2, float y2, bool selected = false) {
    WeldLine l;
    l.StartPt = {x1, y1, orv::kFalse};
    l.EndPt = {x2, y2, orv::kFalse};
    l.MidPt = {(x1 + x2) / 2, (y1 + y2) / 2, orv::kFalse};
    l.Exists = orv::kTrue;
    l.Selected = orv::ToBool16(selected);
    return l;
}

BoardPoint P(float x, float y) { return {x, y, orv::kFalse}; }

// The box (1, 1)-(4, 3) and lines around it: which of them each method takes.
struct Case {
    const char* what;
    WeldLine line;
    bool window, crossing;  // Remove takes what Crossing takes
};
// The last row shows that Crossing tests the segment itself: its extension would cut the box, but
// the segment stays outside.
const Case kCases[] = {
    {"wholly inside", Line(2, 2, 3, 2), true, true},
    {"end on the left edge", Line(1, 2, 3, 2), true, true},
    {"ends on two corners", Line(1, 1, 4, 3), true, true},
    {"beyond the right side", Line(3, 2, 5, 2), false, true},
    {"beyond the left side", Line(3, 2, 0, 2), false, true},
    {"beyond the top", Line(2, 2, 2, 0), false, true},
    {"beyond the bottom", Line(2, 2, 2, 5), false, true},
    {"sloped out through the top", Line(2, 2, 3, 0), false, true},
    {"sloped out through the right", Line(3, 2, 6, 2.5f), false, true},
    {"through the box, both ends out", Line(0, 2, 5, 2), false, true},
    {"sloped across a corner", Line(0, 2, 2, 0), false, true},
    {"touching the right side from outside", Line(4, 2, 6, 2), false, true},
    {"wholly outside", Line(5, 5, 6, 6), false, false},
    {"outside, level with the box", Line(5, 2, 7, 2), false, false},
    {"outside, its line would cut the box", Line(5, 0, 6, -1), false, false},
};

}  // namespace

TEST(Selection, BoxMethodsTakeTheLinesTheirRulesSay) {
    for (const Case& c : kCases) {
        for (int method : {kSelectWindow, kSelectCrossing, kSelectRemove}) {
            const bool expected = method == kSelectWindow ? c.window : c.crossing;
            // Both drag directions, and an unselected and a selected line.
            for (const auto& [p1, p2] : {std::pair{P(1, 1), P(4, 3)}, std::pair{P(4, 3), P(1, 1)},
                                         std::pair{P(1, 3), P(4, 1)}}) {
                for (bool wasSelected : {false, true}) {
                    WeldLine l = c.line;
                    l.Selected = orv::ToBool16(wasSelected);
                    // The far line at (9, 9) comes first in every vector as a control: it must be
                    // neither counted nor selected.
                    std::vector<WeldLine> lines{Line(9, 9, 9.5f, 9), l};
                    // Remove passes false to clear the flag, while Window and Crossing pass true
                    // to set it.
                    const bool value = method != kSelectRemove;
                    const int taken = SelectByRectangle(lines, p1, p2, method, value);
                    // A taken line counts even when it already had the value being set, so the
                    // count is of matches, not of changes.
                    EXPECT_EQ(taken, expected ? 1 : 0) << c.what << ", method " << method;
                    EXPECT_EQ(orv::IsTrue(lines[1].Selected), expected ? value : wasSelected)
                        << c.what << ", method " << method << (wasSelected ? ", selected before" : "");
                    EXPECT_FALSE(orv::IsTrue(lines[0].Selected));
                }
            }
        }
    }
}

TEST(Selection, BoxOfNoSizeTakesOnlyWhatTouchesItsPoint) {
    // A click without a drag: Window takes no line of any length; Crossing one passing exactly through.
    std::vector<WeldLine> lines{Line(1, 2, 3, 2), Line(2, 1, 2, 3), Line(0, 0, 1, 1)};
    // With both corners at (2, 2), no line can have both ends in the box.
    EXPECT_EQ(SelectByRectangle(lines, P(2, 2), P(2, 2), kSelectWindow, true), 0);
    std::vector<WeldLine> crossing = lines;
    EXPECT_EQ(SelectByRectangle(crossing, P(2, 2), P(2, 2), kSelectCrossing, true), 1);
    EXPECT_TRUE(orv::IsTrue(crossing[0].Selected));   // horizontal through the point
    EXPECT_FALSE(orv::IsTrue(crossing[1].Selected));  // vertical: parallel to the point's "sides"
    EXPECT_FALSE(orv::IsTrue(crossing[2].Selected));
}

TEST(Selection, BlankListAllAndToggle) {
    // One default-built `WeldLine` is treated as no line at all: no method selects it, and
    // select-all and toggle report false.
    std::vector<WeldLine> blank(1);
    EXPECT_EQ(SelectByRectangle(blank, P(-100, -100), P(100, 100), kSelectCrossing, true), 0);
    EXPECT_FALSE(SelectAllLines(blank));
    EXPECT_FALSE(orv::IsTrue(blank[0].Selected));
    EXPECT_FALSE(ToggleLineSelection(blank, 0));

    std::vector<WeldLine> lines{Line(1, 1, 2, 2), Line(3, 3, 4, 4, true)};
    // Select-all reports true when existing lines are present, even though one was already
    // selected.
    EXPECT_TRUE(SelectAllLines(lines));
    EXPECT_TRUE(orv::IsTrue(lines[0].Selected) && orv::IsTrue(lines[1].Selected));
    EXPECT_TRUE(ToggleLineSelection(lines, 1));
    EXPECT_FALSE(orv::IsTrue(lines[1].Selected));
    EXPECT_TRUE(ToggleLineSelection(lines, 1));
    EXPECT_TRUE(orv::IsTrue(lines[1].Selected));
    // An index left over from before lines were deleted names nothing.
    const auto before = lines;
    // Indices past the end or below zero are refused, and the vector is left exactly as before.
    EXPECT_FALSE(ToggleLineSelection(lines, 2));
    EXPECT_FALSE(ToggleLineSelection(lines, -1));
    EXPECT_EQ(lines, before);
}
