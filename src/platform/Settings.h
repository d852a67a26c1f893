#pragma once
// Per-user settings store: a string per application, section and key, kept in an INI file in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). The folder is looked up
// at every call, so a test that points XDG_CONFIG_HOME at a temporary folder gets a fresh store.
//
// What the program writes lasts for the run whatever becomes of the file: a read answers with the
// value this run last saved (or removed) first, so a window opened again shows what the user left
// even when the file could not take it. A save writes the values the file has not taken yet, so a key
// that another copy of the program saved since is left as that copy saved it. A settings file that
// is there but cannot be read (no read permission, not a file, a malformed text) is never saved over,
// so its other keys are never lost. Trouble with a file is told once per run and file: a message box
// with the error ("Error No. ..."), the file's path and what follows. The callers need not report a
// failed save themselves.
#include <QString>

namespace orv::platform {

// The application name every window stores its settings under. It stays "Orvendal" even when a
// second copy renames its title.
inline const QString kSettingsApplication = QStringLiteral("Orvendal");

// The title of the settings file's message.
inline const QString kSettingsMessageTitle = QStringLiteral("Warning:");

// What this run last saved for the key; else the stored text, or defaultValue when the key is absent
// or the file cannot be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Stores the text: it holds for the rest of the run; false when the file could not take it (the file
// is then kept as it was, and the next save writes this value again).
bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// Removes the key, for the run as for the file; false when the file could not take it.
bool DeleteSetting(const QString& application, const QString& section, const QString& key);

// The INI file that holds an application's settings (for diagnostics and tests).
QString SettingsFilePath(const QString& application);

}  // namespace orv::platform
