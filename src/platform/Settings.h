#pragma once
// Per-user settings store: a string per application, section and key, kept in an INI file in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). The folder is looked up
// at every call, so a test that points XDG_CONFIG_HOME at a temporary folder gets a fresh store.
#include <QString>

namespace orv::platform {

// The application name every window stores its settings under. It stays "Orvendal" even when a
// second copy renames its title.
inline const QString kSettingsApplication = QStringLiteral("Orvendal");

// The stored text, or defaultValue when the key is absent or the file cannot be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Stores the text; false when the file could not be written (the previous file is then kept).
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// Removes the key; false when the file could not be written.
bool DeleteSetting(const QString& application, const QString& section, const QString& key);

// The INI file that holds an application's settings (for diagnostics and tests).
QString SettingsFilePath(const QString& application);

}  // namespace orv::platform
