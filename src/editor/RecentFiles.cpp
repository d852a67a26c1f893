/*
 * Builds and returns a new list instead of editing the given one, so the caller decides where to
 * store it.
 */
#include "editor/RecentFiles.h"

#include "editor/LayoutFile.h"

namespace orv::editor {

std::vector<std::string> AddRecentFile(const std::vector<std::string>& list, const std::string& path) {
    if (IsUntitledName(path) || path.empty()) return list;
    std::vector<std::string> result{path};
    for (const std::string& entry : list) {
        if (static_cast<int>(result.size()) == kRecentFileCount) break;
        // Empty entries are dropped along with earlier copies of path.
        if (entry != path && !entry.empty()) result.push_back(entry);
    }
    return result;
}

}  // namespace orv::editor
