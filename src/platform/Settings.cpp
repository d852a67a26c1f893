#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace orv::platform {

namespace {

// An application name becomes a folder and a file name: keep it to one plain path component.
QString SafeName(const QString& application) {
    QString name = application.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = kSettingsApplication;
    return name;
}

// A section or key must not become a nested group by accident.
QString SafeKey(const QString& text) {
    QString k = text;
    k.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return k;
}

}  // namespace

QString SettingsFilePath(const QString& application) {
    const QString name = SafeName(application);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + name + QLatin1Char('/') + name + QLatin1String(".ini");
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QSettings store(SettingsFilePath(application), QSettings::IniFormat);
    if (store.status() != QSettings::NoError) return defaultValue;
    store.beginGroup(SafeKey(section));
    const QVariant v = store.value(SafeKey(key));
    store.endGroup();
    if (!v.isValid()) return defaultValue;
    // A hand-edited value with commas reads back as a list; give it back as the text it was.
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1String(", "));
    return v.toString();
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    const QString path = SettingsFilePath(application);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(SafeKey(section));
    store.setValue(SafeKey(key), value);
    store.endGroup();
    store.sync();  // QSettings writes a temporary file and renames it over the old one
    return store.status() == QSettings::NoError;
}

bool DeleteSetting(const QString& application, const QString& section, const QString& key) {
    const QString path = SettingsFilePath(application);
    if (!QFileInfo::exists(path)) return true;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(SafeKey(section));
    store.remove(SafeKey(key));
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace orv::platform
