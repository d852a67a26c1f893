#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "core/shared/RecordIO.h"
#include "platform/MessageBoxes.h"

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

// The key as QSettings addresses it: the section's group, then the key.
QString StoreKey(const QString& section, const QString& key) {
    return SafeKey(section) + QLatin1Char('/') + SafeKey(key);
}

std::string FsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// ---- what this run wrote, per settings file ----

using KeyValues = std::map<QString, std::optional<QString>>;  // a removed key is written as nothing

struct RunStore {
    KeyValues written;  // what reads answer
    KeyValues pending;  // what the file has not taken yet: a key it took is left to other copies after
    bool told = false;
};

std::mutex storesMutex;

std::map<QString, RunStore>& Stores() {
    static std::map<QString, RunStore> stores;
    return stores;
}

// Whether this run wrote the key of the file at path, and what.
std::optional<std::optional<QString>> WrittenThisRun(const QString& path, const QString& storeKey) {
    std::lock_guard lock(storesMutex);
    const RunStore& store = Stores()[path];
    const auto it = store.written.find(storeKey);
    if (it == store.written.end()) return std::nullopt;
    return it->second;
}

// ---- the one message ----

enum class Trouble { Reading, Writing };

// Tells the file's trouble, the first time this run has any with it. The mark is set before the box
// opens: a real box runs the event loop, and a save made meanwhile must not open a second one.
void TellOnce(const QString& path, const IoError& error, Trouble trouble) {
    {
        std::lock_guard lock(storesMutex);
        RunStore& store = Stores()[path];
        if (store.told) return;
        store.told = true;
    }
    QString text = QString::fromStdString(error.MessageText()) + QLatin1String("\n\nThe settings file ") +
                   QDir::toNativeSeparators(path);
    if (trouble == Trouble::Reading)
        text += QLatin1String(" could not be read. It is not saved over while it cannot be read; settings "
                              "changed now last until the program ends.");
    else
        text += QLatin1String(" could not be written. Settings changed now last until the program ends.");
    ShowMessage(QApplication::activeWindow(), text, MsgButtons::Ok, MsgIcon::Critical, kSettingsMessageTitle);
}

// ---- the file ----

// Opens the settings file for reading. A missing file (or a missing folder) is no trouble: found is
// then false. Anything else that keeps it from being read is the error.
IoError OpenStoreFile(const QString& path, InputFile& file, bool& found) {
    const IoError error = file.Open(FsPath(path));
    found = error.ok();
    if (IsMissingFile(error) || (error.kind == IoErrorKind::System && error.number == ENOTDIR)) return {};
    return error;
}

IoError ReadWhole(InputFile& file, QByteArray& bytes) {
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const long got = file.Read(reinterpret_cast<std::uint8_t*>(buffer), sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return IoError::FromErrno(errno);
        }
        if (got == 0) return {};
        bytes.append(buffer, got);
    }
}

// A private copy of the file for QSettings to edit (it reads and writes named files only); the
// program's own saver then puts the result in place, with its rules for every file it writes. The copy
// lives in a folder of its own, made beside the settings file, that only this user may enter:
// QSettings makes a lock file and a temporary file beside the copy, whose names another user could take
// first in a shared temporary folder (a lock file taken there holds the save for ever), and the
// settings folder is the one place a save needs anyway. The folder goes with everything in it.
class ScratchCopy {
public:
    ~ScratchCopy() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    IoError Create(const std::string& besideFolder, const QByteArray& bytes) {
        std::string folder = besideFolder + "/.settings-edit-XXXXXX";
        if (!::mkdtemp(folder.data())) return IoError::FromErrno(errno);
        folder_ = folder;
        path_ = folder + "/settings.ini";
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return IoError::FromErrno(errno);
        if (IoError e = WriteAll(fd, {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())});
            !e.ok()) {
            ::close(fd);
            return e;
        }
        return ::close(fd) == 0 ? IoError{} : IoError::FromErrno(errno);
    }

    QString Path() const { return QFile::decodeName(path_.c_str()); }

private:
    std::string folder_;
    std::string path_;
};

// The error behind a QSettings status other than NoError.
IoError StatusError(QSettings::Status status) {
    return status == QSettings::FormatError ? IoError::BadFormatError() : IoError::FromErrno(EACCES);
}

struct StoreFault {
    IoError error;
    Trouble trouble = Trouble::Writing;
};

// Writes the values over the file's present keys. A file that is there but cannot be read whole is
// left alone: written again without the keys it holds, they would be lost.
StoreFault WriteStore(const QString& path, const KeyValues& values) {
    InputFile file;
    bool found = false;
    QByteArray bytes;
    if (IoError e = OpenStoreFile(path, file, found); !e.ok()) return {e, Trouble::Reading};
    if (found) {
        if (IoError e = ReadWhole(file, bytes); !e.ok()) return {e, Trouble::Reading};
    }
    // Nothing to keep, no file to make.
    if (!found && std::none_of(values.begin(), values.end(), [](const auto& kv) { return kv.second.has_value(); }))
        return {};
    const std::filesystem::path folder = std::filesystem::path(FsPath(path)).parent_path();
    std::error_code madeFolder;
    std::filesystem::create_directories(folder, madeFolder);
    if (madeFolder) return {IoError::FromErrno(madeFolder.value()), Trouble::Writing};
    ScratchCopy scratch;
    if (IoError e = scratch.Create(folder.string(), bytes); !e.ok()) return {e, Trouble::Writing};
    {
        QSettings edit(scratch.Path(), QSettings::IniFormat);
        static_cast<void>(edit.allKeys());  // parses the whole file and sets its status
        if (edit.status() != QSettings::NoError) return {StatusError(edit.status()), Trouble::Reading};
        for (const auto& [key, value] : values) {
            if (value)
                edit.setValue(key, *value);
            else
                edit.remove(key);
        }
        edit.sync();
        if (edit.status() != QSettings::NoError) return {StatusError(edit.status()), Trouble::Writing};
    }
    InputFile edited;
    if (IoError e = edited.Open(FsPath(scratch.Path())); !e.ok()) return {e, Trouble::Writing};
    if (IoError e = ReadWhole(edited, bytes); !e.ok()) return {e, Trouble::Writing};
    const IoError saved = WriteFileAtomically(
        FsPath(path), {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    return {saved, Trouble::Writing};
}

// Records the key's new value for the run, then writes it to the file with every earlier value the
// file did not take.
bool Write(const QString& application, const QString& section, const QString& key,
           const std::optional<QString>& value) {
    const QString path = SettingsFilePath(application);
    KeyValues pending;
    {
        std::lock_guard lock(storesMutex);
        RunStore& store = Stores()[path];
        store.written[StoreKey(section, key)] = value;
        store.pending[StoreKey(section, key)] = value;
        pending = store.pending;
    }
    const StoreFault fault = WriteStore(path, pending);
    if (fault.error.ok()) {
        std::lock_guard lock(storesMutex);
        RunStore& store = Stores()[path];
        for (const auto& [k, v] : pending) {
            const auto it = store.pending.find(k);
            if (it != store.pending.end() && it->second == v) store.pending.erase(it);
        }
        return true;
    }
    TellOnce(path, fault.error, fault.trouble);
    return false;
}

}  // namespace

QString SettingsFilePath(const QString& application) {
    const QString name = SafeName(application);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + name + QLatin1Char('/') + name + QLatin1String(".ini");
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const QString path = SettingsFilePath(application);
    const QString storeKey = StoreKey(section, key);
    if (const auto written = WrittenThisRun(path, storeKey)) return written->value_or(defaultValue);

    // Opened here first: QSettings gives no reason for a failure, would block on a pipe, and
    // answers a file it failed to read before as an empty one without an error.
    bool found = false;
    {
        InputFile file;
        if (IoError e = OpenStoreFile(path, file, found); !e.ok()) {
            TellOnce(path, e, Trouble::Reading);
            return defaultValue;
        }
    }
    if (!found) return defaultValue;
    QSettings store(path, QSettings::IniFormat);
    // The whole file is parsed, and its status set, at the first access to every key; one key would
    // parse its own section only. A malformed line is told; the keys read around it still answer.
    static_cast<void>(store.allKeys());
    if (store.status() != QSettings::NoError) TellOnce(path, StatusError(store.status()), Trouble::Reading);
    const QVariant v = store.value(storeKey);
    if (!v.isValid()) return defaultValue;
    // A hand-edited value with commas reads back as a list; give it back as the text it was.
    if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1String(", "));
    return v.toString();
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    return Write(application, section, key, value);
}

bool DeleteSetting(const QString& application, const QString& section, const QString& key) {
    return Write(application, section, key, std::nullopt);
}

}  // namespace orv::platform
