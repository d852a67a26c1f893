/*
 * Builds paths in the per-user app data folder, which is looked up afresh at each call and never
 * cached.
 */
#include "platform/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace orv::platform {

namespace {
QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
}  // namespace

QString DataFilePath(const QString& fileName) { return QDir(Folder()).filePath(fileName); }

bool EnsureDataFolder() { return QDir().mkpath(Folder()); }

}  // namespace orv::platform
