// Entry point of every widget test program: offscreen platform, and settings and data
// folders of its own so a test never reads or writes the user's real settings.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvendal");
    QApplication::setOrganizationName("Orvendal");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
