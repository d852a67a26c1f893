#pragma once
// Fixture for widget tests: every test gets its own empty settings folder and scripted message
// boxes, file dialogs and modal windows (queue answers or actions on them), and leaves no window open.
// The program (QtTestMain.cpp) already runs offscreen and has created the QApplication.
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"
#include "support/FileFaults.h"

namespace orv::test {

// A settings file as the program's windows leave it: the weld windows' choices, Read Out Loud, M, the
// recent files list and the bolt table's row count.
inline const QByteArray kSettingsOfEveryWindow(
    "[KelvaroSetting]\nWeldStrip=2\nWeldView=5\n\n[NubraneSetting]\nCalcReadOutLoud=1\n\n[Setting]\nMemoryIn=7\n\n"
    "[Software]\nOrvendal\\RecentFiles\\1=/work/plates/gusset.wld\n\n[TusmeraSetting]\ncFlexRows=20\n");

// Settings files the user may read but not write (444), or not read at all (000, and write-only 200).
struct SettingsFileMode {
    const char* name;
    mode_t mode;
    bool readable;
};
inline constexpr SettingsFileMode kUnwritableSettingsFiles[] = {
    {"0444", 0444, true}, {"0000", 0000, false}, {"0200", 0200, false}};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir_.isValid());
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) oldConfigHome_ = QByteArray(old);
        setenv("XDG_CONFIG_HOME", settingsDir_.path().toLocal8Bit().constData(), 1);
        platform::SetMessages(&messages);
        platform::SetModals(&modals);
        platform::SetFileDialogs(&fileDialogs);
    }

    void TearDown() override {
        // Close what a test left open; the test owns its windows and deletes them itself.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        Pump();
        platform::SetMessages(nullptr);
        platform::SetModals(nullptr);
        platform::SetFileDialogs(nullptr);
        if (oldConfigHome_)
            setenv("XDG_CONFIG_HOME", oldConfigHome_->constData(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Runs pending events (timers due now included) a few times.
    static void Pump(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Runs the event loop until the condition holds or the time is up; returns the condition.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The settings store of this test (the program's application name).
    static QString Setting(const QString& section, const QString& key, const QString& def = {}) {
        return platform::GetSetting(platform::kSettingsApplication, section, key, def);
    }
    static void StoreSetting(const QString& section, const QString& key, const QString& value) {
        ASSERT_TRUE(platform::SaveSetting(platform::kSettingsApplication, section, key, value));
    }

    QString SettingsFolder() const { return settingsDir_.path(); }

    // Points the settings store at a folder of its own under this test's one (its name given): a path
    // that nothing this run wrote or told answers for, as at the start of a run.
    void UseSettingsFolder(const QString& folder) {
        setenv("XDG_CONFIG_HOME", (SettingsFolder() + "/" + folder).toLocal8Bit().constData(), 1);
    }

    // A settings file as an earlier run or the user left it, with these bytes and this mode, in the
    // settings folder of that name (which the store then uses). Returns the file's path.
    QString PutSettingsFile(const QString& folder, const QByteArray& bytes, mode_t mode) {
        UseSettingsFolder(folder);
        const QString path = platform::SettingsFilePath(platform::kSettingsApplication);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

    // Runs body as an ordinary user once per settings file the user may not write (kUnwritableSettingsFiles),
    // each holding kSettingsOfEveryWindow in a settings folder of its own (a run of its own), the messages
    // cleared; the user is also given the folders named. Every file must keep its bytes and mode.
    void OverUnwritableSettingsFiles(const std::vector<QString>& userFolders,
                                     const std::function<void(const SettingsFileMode&, const QString& path)>& body) {
        std::vector<QString> paths;
        for (const auto& c : kUnwritableSettingsFiles) paths.push_back(PutSettingsFile(c.name, kSettingsOfEveryWindow, c.mode));
        for (const QString& folder : userFolders) ASSERT_TRUE(AsOrdinaryUser::GiveFolder(folder.toStdString()));
        ASSERT_TRUE(AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
        {
            AsOrdinaryUser user;
            if (!user.ok()) GTEST_SKIP() << kNoOrdinaryUser;
            for (std::size_t i = 0; i < paths.size(); ++i) {
                SCOPED_TRACE(kUnwritableSettingsFiles[i].name);
                UseSettingsFolder(kUnwritableSettingsFiles[i].name);
                messages.ClearShown();
                body(kUnwritableSettingsFiles[i], paths[i]);
            }
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(FileBytes(paths[i]), kSettingsOfEveryWindow) << kUnwritableSettingsFiles[i].name;
            EXPECT_EQ(FileMode(paths[i]), kUnwritableSettingsFiles[i].mode) << kUnwritableSettingsFiles[i].name;
        }
    }

    // The bytes of a file (empty when it cannot be read).
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The mode bits of a file.
    static mode_t FileMode(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
    }

    platform::ScriptedMessageBoxes messages;
    platform::ScriptedModalWindows modals;
    platform::ScriptedFileDialogs fileDialogs;

private:
    QTemporaryDir settingsDir_;
    std::optional<QByteArray> oldConfigHome_;
};

}  // namespace orv::test
