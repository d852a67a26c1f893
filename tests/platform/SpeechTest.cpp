#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include <vector>

#include "platform/Speech.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

struct Word {
    quint64 utterance;
    int position;
    int length;
    bool onGuiThread;
};

class SpeechTest : public test::WidgetTest {};

void IdleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// espeak-ng synthesises without a sound device here (its output retrieved, not played); word events
// come from its own thread and must reach the GUI thread, with 0-based positions into the text given.
TEST_F(SpeechTest, EspeakWordEventsArriveOnTheGuiThreadAndCancelStopsThem) {
    EspeakSpeech voice(EspeakSpeech::Output::Retrieval);
    std::vector<Word> words;
    QObject::connect(&voice, &Speech::WordBoundary, [&](quint64 u, int p, int l) {
        words.push_back({u, p, l, QThread::currentThread() == qApp->thread()});
    });
    EXPECT_EQ(voice.Speak(QString()), 0u);  // an empty text is not an utterance
    const QString text = QStringLiteral("Overview :::: Hello world.");
    const quint64 first = voice.Speak(text);
    if (!voice.Usable()) GTEST_SKIP() << "espeak-ng could not start here";
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(WaitUntil([&] { return words.size() >= 3; }, 10000));
    std::vector<QString> spokenWords;
    for (const Word& w : words) {
        EXPECT_EQ(w.utterance, first);
        EXPECT_TRUE(w.onGuiThread);
        spokenWords.push_back(text.mid(w.position, w.length));
    }
    EXPECT_EQ(spokenWords, (std::vector<QString>{"Overview", "Hello", "world"}));

    // Queued behind one another; a cancel drops all that is pending and its events.
    words.clear();
    const quint64 second = voice.Speak(QStringLiteral("one two three four five six seven eight nine ten"));
    const quint64 third = voice.Speak(QStringLiteral("eleven twelve"));
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    voice.Cancel();
    const std::size_t atCancel = words.size();
    IdleFor(300);
    EXPECT_EQ(words.size(), atCancel);

    // A later text speaks again.
    const quint64 fourth = voice.Speak(QStringLiteral("again"));
    ASSERT_TRUE(WaitUntil([&] { return !words.empty() && words.back().utterance == fourth; }, 10000));
    EXPECT_EQ(words.back().position, 0);
    EXPECT_EQ(words.back().length, 5);
}

TEST_F(SpeechTest, ProgramVoiceCanBeReplacedForTests) {
    RecordingSpeech fake;
    SetVoice(&fake);
    EXPECT_EQ(&Voice(), &fake);
    Voice().Speak("seven");
    Voice().Cancel();
    EXPECT_EQ(fake.spoken, std::vector<QString>{"seven"});
    EXPECT_EQ(fake.cancels, 1);
    SetVoice(nullptr);
    setenv("ORVENDAL_NO_SPEECH", "1", 1);  // the program's own voice, silent here whatever the machine
    EXPECT_NE(&Voice(), &fake);
}

}  // namespace
}  // namespace orv::platform
