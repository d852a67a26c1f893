#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Settings.h"
#include "support/FileFaults.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

class SettingsTest : public test::WidgetTest {};

TEST_F(SettingsTest, AbsentKeyGivesTheDefault) {
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), "3");
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip"), QString());
}

TEST_F(SettingsTest, SavedTextsReadBackPerApplicationSectionAndKey) {
    const struct { const char* app; const char* section; const char* key; QString value; } rows[] = {
        {"Orvendal", "KelvaroSetting", "WeldStrip", "2"},
        {"Orvendal", "KelvaroSetting", "WeldSize", "2.5"},
        {"Orvendal", "TusmeraSetting", "WeldStrip", "-1"},
        {"Other", "KelvaroSetting", "WeldStrip", "4"},
        {"Orvendal", "Software/Orvendal/RecentFiles", "1", "/tmp/a b/c, d.wld"},
        {"Orvendal", "KelvaroSetting", "Odd", QString::fromUtf8("x = \"y\"; [z] \u00bb ")},
        {"Orvendal", "KelvaroSetting", "Empty", ""},
    };
    for (const auto& r : rows) ASSERT_TRUE(SaveSetting(r.app, r.section, r.key, r.value)) << r.key;
    for (const auto& r : rows)
        EXPECT_EQ(GetSetting(r.app, r.section, r.key, "default"), r.value) << r.section << "/" << r.key;
}

TEST_F(SettingsTest, StoreLivesInTheUsersConfigFolder) {
    ASSERT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldSize", "7"));
    const QString path = SettingsFilePath("Orvendal");
    EXPECT_TRUE(path.startsWith(SettingsFolder() + "/")) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("[KelvaroSetting]")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("WeldSize=7")) << bytes.constData();
}

TEST_F(SettingsTest, ApplicationNameCannotLeaveTheConfigFolder) {
    for (const char* name : {"../../evil", "a/b", "..", ""}) {
        const QString path = QDir::cleanPath(SettingsFilePath(name));
        EXPECT_TRUE(path.startsWith(SettingsFolder() + "/")) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).dir().dirName() + ".ini", QFileInfo(path).fileName());
    }
}

TEST_F(SettingsTest, GarbageFileGivesDefaultsAndIsKept) {
    const QString path = SettingsFilePath("Orvendal");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray garbage("\x00\xff\x01[[[\n=\n\x7f", 12);
    f.write(garbage);
    f.close();
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), "3");
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(SettingsTest, FailedWriteReportsAndKeepsTheOldFile) {
    ASSERT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldClass", "1"));
    const QString dir = QFileInfo(SettingsFilePath("Orvendal")).absolutePath();
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldClass", "5"));
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The file keeps the old value; the program itself goes on with the one it was given, as with every
    // failed save, and its next save writes it.
    QFile file(SettingsFilePath("Orvendal"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_TRUE(stored.contains("WeldClass=1")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("WeldClass=5")) << stored.toStdString();
}

TEST_F(SettingsTest, UnwritableStoreReportsFailure) {
    // A file where the settings folder should be: nothing can be written, nothing is destroyed.
    QFile block(SettingsFolder() + "/Orvendal");
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.write("keep me");
    block.close();
    EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldClass", "5"));
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldClass", "3"), "3");
    ASSERT_TRUE(block.open(QIODevice::ReadOnly));
    EXPECT_EQ(block.readAll(), QByteArray("keep me"));
}

}  // namespace
}  // namespace orv::platform
