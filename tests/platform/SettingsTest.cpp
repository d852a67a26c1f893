#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/Settings.h"
#include "support/FileFaults.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

using platform::MsgIcon;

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

// What the file holds reads back exactly in a later run (another settings folder holding the same bytes,
// which nothing of this run answers for): texts the INI format must quote or escape, and file names as
// the recent files list holds them.
TEST_F(SettingsTest, OddTextsSurviveTheFileIntoTheNextRun) {
    const QString values[] = {
        "100%", "%41%%", "a,b", "a, b, c", " lead and trail ", "line1\nline2\r\n", "tab\there", "@ByteArray(x)",
        "@Invalid()", "@", "back\\slash\\", "quote\"d\"", "semi;colon", "=eq=", "[Section]", "#hash", "x\x01y",
        QString::fromUtf8("\u00b5 \u20ac \u00e9t\u00e9 \U0001d11e"), "/tmp/a b/c, d%20e\n.wld", ""};
    UseSettingsFolder("first run");
    int i = 0;
    for (const QString& v : values) ASSERT_TRUE(SaveSetting("Orvendal", "Software/Orvendal/RecentFiles", QString::number(++i), v));
    const QByteArray bytes = FileBytes(SettingsFilePath("Orvendal"));
    PutSettingsFile("next run", bytes, 0644);
    i = 0;
    for (const QString& v : values)
        EXPECT_EQ(GetSetting("Orvendal", "Software/Orvendal/RecentFiles", QString::number(++i), "none"), v) << i;
    EXPECT_TRUE(messages.Shown().empty());
}

// A key this run saved and the file took is not written again by the run's later saves: another copy of
// the program that saved it since keeps its value in the file (this run still reads its own).
TEST_F(SettingsTest, ALaterSaveLeavesWhatAnotherCopySavedSince) {
    ASSERT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldStrip", "2"));
    QByteArray other = FileBytes(SettingsFilePath("Orvendal"));
    ASSERT_TRUE(other.contains("WeldStrip=2"));
    other.replace("WeldStrip=2", "WeldStrip=4");
    QFile file(SettingsFilePath("Orvendal"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(other);
    file.close();
    ASSERT_TRUE(SaveSetting("Orvendal", "Setting", "MemoryIn", "5"));
    const QByteArray bytes = FileBytes(SettingsFilePath("Orvendal"));
    EXPECT_TRUE(bytes.contains("WeldStrip=4")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("MemoryIn=5")) << bytes.toStdString();
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), "2");
}

// The copy QSettings edits, and the lock and temporary files QSettings makes beside it, live in a folder of
// their own beside the settings file: never in the shared temporary folder, where another user who sees the
// copy appear could take the lock file's name first and hold every save, and whose trouble (a TMPDIR that is
// gone) is none of the settings file's. A save leaves nothing behind, whether it succeeds or is refused
// after the copy was made.
TEST_F(SettingsTest, TheEditedCopyStaysBesideTheFileAndIsRemoved) {
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path() + "/gone"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(shared.path()).constData(), IN_CREATE), 0);
    QString first;
    const QString malformed =
        PutSettingsFile("malformed", "[KelvaroSetting]\nWeldStrip=2\nnotes from the drawing office\n", 0644);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        UseSettingsFolder("first");
        first = SettingsFilePath("Orvendal");
        EXPECT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldStrip", "2"));
        UseSettingsFolder("malformed");
        EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldStrip", "1"));
    }
    qputenv("TMPDIR", oldTmp);
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "made in the shared folder";
    ::close(watch);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 321:  Invalid file format"));
    EXPECT_TRUE(FileBytes(first).contains("WeldStrip=2"));
    for (const QString& path : {first, malformed})
        EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"Orvendal.ini"});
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

// A file QSettings cannot read whole (binary garbage, a stray line without "="): told once, with the path and
// "Invalid file format"; the keys read around the fault still answer; no save replaces the file, whose
// unreadable part would be lost, and what the run saved answers its reads.
TEST_F(SettingsTest, MalformedFileIsToldOnceAndNeverSavedOver) {
    const struct { const char* name; QByteArray bytes; const char* weldStrip; } cases[] = {
        {"garbage", QByteArray("\x00\xff\x01[[[\n=\n\x7f", 12), "3"},
        {"stray line", QByteArray("[KelvaroSetting]\nWeldStrip=2\nnotes from the drawing office\nWeldView=5\n"), "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.ClearShown();
        const QString path = PutSettingsFile(c.name, c.bytes, 0644);
        EXPECT_EQ(GetSetting("Orvendal", "Setting", "MemoryIn", "0"), "0");
        EXPECT_EQ(messages.Shown().size(), 1u);  // told at the first read, whatever section it reads
        EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), c.weldStrip);
        EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldStrip", "1"));
        EXPECT_FALSE(SaveSetting("Orvendal", "Setting", "MemoryIn", "4"));
        EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), "1");
        EXPECT_EQ(GetSetting("Orvendal", "Setting", "MemoryIn", "0"), "4");
        EXPECT_EQ(FileBytes(path), c.bytes);
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 321:  Invalid file format"))
            << messages.Shown()[0].text.toStdString();
        EXPECT_TRUE(messages.Shown()[0].text.contains(path + " could not be read")) << messages.Shown()[0].text.toStdString();
    }
}

// A settings file holding the keys of several windows that the user may read but not write (444), or not
// read at all (000, and write-only 200, which a save must not replace by a file holding only the run's
// keys): every save of the run fails and the file keeps every byte; the run's reads answer what it saved
// (a removed key included) and, where the file can be read, what the file holds for the other keys. The
// trouble is told once, with the file's path and reason. Once the file may be read and written again,
// the next save writes every value of the run beside the file's other keys.
TEST_F(SettingsTest, AFileThatCannotBeWrittenKeepsEveryKeyAndTheRunKeepsItsValues) {
    const QByteArray& file = test::kSettingsOfEveryWindow;
    const auto& cases = test::kUnwritableSettingsFiles;
    QString paths[3];
    for (int i = 0; i < 3; ++i) paths[i] = PutSettingsFile(cases[i].name, file, cases[i].mode);
    ASSERT_TRUE(test::AsOrdinaryUser::GiveFolder(SettingsFolder().toStdString()));
    {
        test::AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << test::kNoOrdinaryUser;
        for (int i = 0; i < 3; ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.name);
            messages.ClearShown();
            UseSettingsFolder(c.name);
            ASSERT_EQ(SettingsFilePath("Orvendal"), paths[i]);
            EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldStrip", "3"), c.readable ? "2" : "3");
            EXPECT_FALSE(SaveSetting("Orvendal", "Setting", "MemoryIn", "5"));
            EXPECT_FALSE(SaveSetting("Orvendal", "NubraneSetting", "CalcReadOutLoud", "0"));
            EXPECT_FALSE(DeleteSetting("Orvendal", "Software/Orvendal/RecentFiles", "1"));
            EXPECT_EQ(GetSetting("Orvendal", "Setting", "MemoryIn", "0"), "5");
            EXPECT_EQ(GetSetting("Orvendal", "NubraneSetting", "CalcReadOutLoud", "1"), "0");
            EXPECT_EQ(GetSetting("Orvendal", "Software/Orvendal/RecentFiles", "1", "none"), "none");
            EXPECT_EQ(GetSetting("Orvendal", "TusmeraSetting", "cFlexRows", "16"), c.readable ? "20" : "16");
            ASSERT_EQ(messages.Shown().size(), 1u);
            const platform::MessageRequest& told = messages.Shown()[0];
            EXPECT_TRUE(told.text.startsWith("Error No. 13:  Permission denied")) << told.text.toStdString();
            EXPECT_TRUE(told.text.contains(paths[i] + (c.readable ? " could not be written" : " could not be read")))
                << told.text.toStdString();
            EXPECT_EQ(told.title, "Warning:");
            EXPECT_EQ(told.icon, MsgIcon::Critical);
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(FileMode(paths[i]), cases[i].mode);
            // The user mends the file's mode; the next save of the run writes all it saved.
            ASSERT_EQ(::chmod(QFile::encodeName(paths[i]).constData(), 0644), 0);
            UseSettingsFolder(cases[i].name);
            EXPECT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldView", "3"));
        }
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = FileBytes(path);
        for (const char* line : {"WeldStrip=2\n", "WeldView=3\n", "CalcReadOutLoud=0\n", "MemoryIn=5\n", "cFlexRows=20\n"})
            EXPECT_TRUE(bytes.contains(line)) << line << " in\n" << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("gusset")) << bytes.toStdString();
    }
    EXPECT_EQ(messages.Shown().size(), 1u);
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
    // The file keeps the old value; the program itself goes on with the one it was given.
    const QByteArray stored = FileBytes(SettingsFilePath("Orvendal"));
    EXPECT_TRUE(stored.contains("WeldClass=1")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("WeldClass=5")) << stored.toStdString();
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldClass", "3"), "5");
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. 13:  Permission denied")) << messages.Shown()[0].text.toStdString();
    // Its next save writes it.
    ASSERT_TRUE(SaveSetting("Orvendal", "KelvaroSetting", "WeldSize", "2"));
    EXPECT_TRUE(FileBytes(SettingsFilePath("Orvendal")).contains("WeldClass=5"));
}

TEST_F(SettingsTest, UnwritableStoreReportsFailure) {
    // A file where the settings folder should be: nothing can be written, nothing is destroyed, and the
    // run goes on with what it saved. Told once.
    QFile block(SettingsFolder() + "/Orvendal");
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.write("keep me");
    block.close();
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldClass", "3"), "3");
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldClass", "5"));
    EXPECT_FALSE(SaveSetting("Orvendal", "KelvaroSetting", "WeldSize", "5"));
    EXPECT_EQ(GetSetting("Orvendal", "KelvaroSetting", "WeldClass", "3"), "5");
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.startsWith("Error No. ")) << messages.Shown()[0].text.toStdString();
    EXPECT_TRUE(messages.Shown()[0].text.contains(SettingsFilePath("Orvendal") + " could not be written"));
    ASSERT_TRUE(block.open(QIODevice::ReadOnly));
    EXPECT_EQ(block.readAll(), QByteArray("keep me"));
}

}  // namespace
}  // namespace orv::platform
