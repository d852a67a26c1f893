/*
 * Tests `AddRecentFile`, which takes the stored list and a newly opened path and returns the new
 * list. The path goes first and any earlier copy of it is removed. Blank entries are dropped, the
 * list is cut to eight, and the bare untitled name, in any case, is left out.
 */
#include "editor/RecentFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orv::editor::AddRecentFile;
using List = std::vector<std::string>;

TEST(RecentFiles, OrderRules) {
    struct Case {
        const char* name;
        List before;
        std::string path;
        List after;
    };
    // Paths are matched as exact strings, so only an identical earlier entry is removed.
    const Case cases[] = {
        {"first entry", {}, "/a.wld", {"/a.wld"}},
        {"newest first", {"/a.wld"}, "/b.wld", {"/b.wld", "/a.wld"}},
        {"reopening the fourth moves it up, the others keep their order",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/4",
         {"/4", "/1", "/2", "/3", "/5", "/6", "/7", "/8"}},
        {"reopening the newest changes nothing", {"/1", "/2"}, "/1", {"/1", "/2"}},
        {"a ninth drops the oldest", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"names differing only in case are two entries", {"/w/a.wld"}, "/w/A.wld", {"/w/A.wld", "/w/a.wld"}},
        {"the untitled name is never recorded", {"/1"}, "UnNamed.wld", {"/1"}},
        {"nor in another case", {"/1"}, "unnamed.WLD", {"/1"}},
        {"a full path ending in the untitled name is", {"/1"}, "/w/UnNamed.wld", {"/w/UnNamed.wld", "/1"}},
        // A gap in the stored values closes up instead of duplicating an entry.
        {"blank entries are dropped", {"/1", "", "/3"}, "/n", {"/n", "/1", "/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddRecentFile(c.before, c.path), c.after);
    }
}

TEST(RecentFiles, NineSavesKeepTheLastEight) {
    List list;
    // Each call takes the previous result, as a caller storing the list between saves would.
    for (int i = 1; i <= 9; ++i) list = AddRecentFile(list, "/doc" + std::to_string(i) + ".wld");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), "/doc9.wld");
    // The ninth save pushes out the first, so "/doc1.wld" is gone and "/doc2.wld" is oldest.
    EXPECT_EQ(list.back(), "/doc2.wld");
}
