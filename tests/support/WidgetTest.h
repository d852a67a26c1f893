#pragma once
// Fixture for widget tests: every test gets its own empty settings folder and scripted message
// boxes, file dialogs and modal windows (queue answers or actions on them), and leaves no window open.
// The program (QtTestMain.cpp) already runs offscreen and has created the QApplication.
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalWindows.h"
#include "platform/Settings.h"

namespace orv::test {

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

    platform::ScriptedMessageBoxes messages;
    platform::ScriptedModalWindows modals;
    platform::ScriptedFileDialogs fileDialogs;

private:
    QTemporaryDir settingsDir_;
    std::optional<QByteArray> oldConfigHome_;
};

}  // namespace orv::test
