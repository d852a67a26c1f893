// The hand-over between two copies of the program, with two real processes: this test program
// starts itself again as the "running copy".
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "support/WidgetTest.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace orv::platform;

constexpr char kRoleVariable[] = "ORVENDAL_TEST_INSTANCE_ROLE";
// The running copy's X display; the copies under test live on X displays whatever platform the test
// itself runs on.
constexpr char kRunningDisplay[] = ":7";

QString OnX11(const QString& display) { return DisplayName("xcb", display, {}); }

bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Run only as the child process: the copy that is already running. It says when it listens and
// when it was asked to come forward, then ends.
TEST(LauncherPeer, RunAsRunningCopy) {
    if (qEnvironmentVariable(kRoleVariable) != "running") GTEST_SKIP() << "only as the second process";
    InstanceChannel channel(ChannelName("Orvendal", OnX11(kRunningDisplay)));
    ASSERT_FALSE(channel.PrevInstance());
    bool activated = false;
    channel.OnActivate = [&] { activated = true; };
    std::printf("listening\n");
    std::fflush(stdout);
    ASSERT_TRUE(RunEventsUntil([&] { return activated; }, 20000));
    // Let the answer reach the other copy before this one ends.
    RunEventsUntil([] { return false; }, 200);
    std::printf("activated\n");
    std::fflush(stdout);
}

class Launcher : public orv::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(runtime_.isValid());
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        SetApplicationTitle({});
    }
    void TearDown() override {
        SetProgramChannel(nullptr);
        SetApplicationTitle({});
        if (oldRuntime_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime_);
        WidgetTest::TearDown();
    }
    QTemporaryDir runtime_;
    QByteArray oldRuntime_;
};

TEST_F(Launcher, SecondCopyOnTheSameDisplayHandsOverAndOneOnAnotherDisplayDoesNot) {
    QProcess running;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRoleVariable, "running");
    env.insert("XDG_RUNTIME_DIR", runtime_.path());
    running.setProcessEnvironment(env);
    running.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LauncherPeer.RunAsRunningCopy"});
    ASSERT_TRUE(running.waitForStarted(5000));
    QByteArray out;
    ASSERT_TRUE(WaitUntil(
        [&] {
            running.waitForReadyRead(50);
            out += running.readAllStandardOutput();
            return out.contains("listening");
        },
        15000))
        << out.constData();

    {
        // Another X server: nobody runs there, so this copy listens and opens its own calculator.
        InstanceChannel elsewhere(ChannelName("Orvendal", OnX11(":8")));
        SetProgramChannel(&elsewhere);
        EXPECT_FALSE(elsewhere.PrevInstance());
        EXPECT_FALSE(ActivatePrevInstance(nullptr));
        SetProgramChannel(nullptr);
        SetApplicationTitle({});
    }
    // The running copy's server, named with its screen number.
    InstanceChannel channel(ChannelName("Orvendal", OnX11(QString(kRunningDisplay) + ".0")));
    SetProgramChannel(&channel);
    EXPECT_TRUE(channel.PrevInstance());
    EXPECT_EQ(ProgramTitle(), "Orvendal");
    EXPECT_TRUE(ActivatePrevInstance(nullptr));
    EXPECT_EQ(ProgramTitle(), "unwanted instance");
    // The settings keep the program's own name.
    EXPECT_EQ(kSettingsApplication, "Orvendal");

    ASSERT_TRUE(running.waitForFinished(15000));
    out += running.readAllStandardOutput();
    EXPECT_TRUE(out.contains("activated")) << out.constData();
    EXPECT_EQ(running.exitCode(), 0) << out.constData();
}

TEST_F(Launcher, AloneTheCopyListensAndAStaleSocketIsReplaced) {
    const QString name = ChannelName("Orvendal");
    {
        // A socket file left behind with nobody listening on it.
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(name));
        stale.close();
    }
    InstanceChannel channel(name);
    EXPECT_FALSE(channel.PrevInstance());
    SetProgramChannel(&channel);
    // With no other copy the hand-over finds nobody and the calculator loads normally, although
    // this copy's title still changes.
    EXPECT_FALSE(ActivatePrevInstance(nullptr));
    EXPECT_EQ(ProgramTitle(), "unwanted instance");

    // Other programs' bytes on the socket do not activate anything.
    bool activated = false;
    channel.OnActivate = [&] { activated = true; };
    QLocalSocket client;
    client.connectToServer(name);
    ASSERT_TRUE(client.waitForConnected(1000));
    client.write("rm -rf /\n");
    client.flush();
    WaitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }, 1000);
    Pump();
    EXPECT_FALSE(activated);
}

TEST_F(Launcher, ChannelNamesDifferByTitleAndDisplayAndLiveInTheRuntimeFolder) {
    EXPECT_NE(ChannelName("Orvendal", OnX11(":0")), ChannelName("Other", OnX11(":0")));
    EXPECT_NE(ChannelName("Orvendal", OnX11(":0")), ChannelName("Orvendal", OnX11(":1")));
    EXPECT_NE(ChannelName("Orvendal", OnX11(":0")), ChannelName("Orvendal", DisplayName("wayland", {}, "wayland-0")));
    EXPECT_EQ(ChannelName("Orvendal", OnX11(":0")), ChannelName("Orvendal", OnX11("unix:0.0")));
    EXPECT_TRUE(ChannelName("Orvendal").startsWith(runtime_.path()));
    // This process's own display, from the window system it runs on.
    EXPECT_EQ(ChannelName("Orvendal"), ChannelName("Orvendal", CurrentDisplayName()));
}

// Two copies hand over to each other exactly when their displays have the same name.
TEST(LauncherDisplay, NamesTheServerOrSocketTheWindowsShowOn) {
    struct Case {
        const char* platform;
        const char* x11;
        const char* wayland;
        const char* expected;
    };
    const Case cases[] = {
        {"xcb", ":0", "", "x11 :0"},
        {"xcb", ":0.1", "", "x11 :0"},  // another screen of the same server
        {"xcb", "unix:0.0", "", "x11 :0"},
        {"xcb", ":99", "wayland-0", "x11 :99"},  // an X copy under a Wayland session: its X server counts
        {"xcb", "localhost:10.0", "", "x11 localhost:10"},  // a forwarded server is another one
        {"xcb", "host.example:2.0", "", "x11 host.example:2"},
        {"wayland", ":0", "wayland-1", "wayland wayland-1"},
        {"wayland", "", "", "wayland wayland-0"},
        {"wayland-egl", "", "/run/user/1000/wayland-2", "wayland /run/user/1000/wayland-2"},
        {"offscreen", ":0", "wayland-0", "offscreen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayName(c.platform, c.x11, c.wayland), c.expected)
            << c.platform << " DISPLAY=" << c.x11 << " WAYLAND_DISPLAY=" << c.wayland;
}

}  // namespace
