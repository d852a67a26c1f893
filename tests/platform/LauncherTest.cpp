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
    InstanceChannel channel(ChannelName("Orvendal"));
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

TEST_F(Launcher, SecondCopyHandsOverToTheRunningOne) {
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

    InstanceChannel channel(ChannelName("Orvendal"));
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

TEST_F(Launcher, ChannelNamesDifferByTitleAndLiveInTheRuntimeFolder) {
    EXPECT_NE(ChannelName("Orvendal"), ChannelName("Other"));
    EXPECT_TRUE(ChannelName("Orvendal").startsWith(runtime_.path()));
}

}  // namespace
