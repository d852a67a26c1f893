#pragma once
// The per-user folder for the program's data files (the bolt table, the calculator's memories):
// $XDG_DATA_HOME/Orvendal/Orvendal (or ~/.local/share/...). It is looked up at every call, so a test
// that points XDG_DATA_HOME at a temporary folder gets a fresh one.
#include <QString>

namespace orv::platform {

// The path of a data file of that name (the folder need not exist yet).
QString DataFilePath(const QString& fileName);

// Creates the folder if needed; false when it cannot be created.
bool EnsureDataFolder();

}  // namespace orv::platform
