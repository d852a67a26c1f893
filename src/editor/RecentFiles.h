#pragma once
// The recent-files list: the last eight documents opened or saved under a new name, newest first.
// The list's order rules live here; the window keeps the list in the per-user settings store.
#include <string>
#include <vector>

namespace orv::editor {

inline constexpr int kRecentFileCount = 8;
// Where the list is stored: values "1" (newest) to "8" of this section.
inline constexpr const char* kRecentFilesSection = "Software/Orvendal/RecentFiles";

// The list after path was opened or saved: path first, its earlier place (an exact, case-sensitive
// match) dropped, the others in their order, at most eight. The untitled name is never recorded:
// the list comes back unchanged.
std::vector<std::string> AddRecentFile(const std::vector<std::string>& list, const std::string& path);

}  // namespace orv::editor
