/*
 * Connects the program's spoken output to espeak-ng and chooses which voice the program uses. An
 * EspeakSpeech registers itself in a mutex-guarded global, so the library's callback, running on
 * espeak's thread, can hand each word event to PostWord. PostWord queues the event to the object's
 * thread and drops cancelled utterances both before and after that hop. Voice returns a voice
 * installed by a test, or else one built on first use.
 */
#include "platform/Speech.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <espeak-ng/speak_lib.h>

namespace orv::platform {

namespace {

// espeak-ng is one engine per process with one callback: it reaches the live EspeakSpeech through
// this pointer, guarded because the callback runs on espeak's own thread.
std::mutex g_instanceMutex;
EspeakSpeech* g_instance = nullptr;

int SynthCallback(short*, int, espeak_EVENT* events) {
    if (events == nullptr) return 0;
    for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_WORD) continue;
        // The utterance number travels through espeak's user_data pointer and is cast back to an
        // integer here.
        const auto utterance = static_cast<quint64>(reinterpret_cast<std::uintptr_t>(e->user_data));
        // espeak counts characters from 1.
        std::lock_guard lock(g_instanceMutex);
        if (g_instance) g_instance->PostWord(utterance, e->text_position - 1, e->length);
    }
    return 0;
}

}  // namespace

EspeakSpeech::EspeakSpeech(Output output, QObject* parent) : Speech(parent), output_(output) {
    std::lock_guard lock(g_instanceMutex);
    g_instance = this;
}

EspeakSpeech::~EspeakSpeech() {
    {
        std::lock_guard lock(g_instanceMutex);
        // The global is cleared only while it still points here, so destroying an older object
        // leaves a newer one registered.
        if (g_instance == this) g_instance = nullptr;
    }
    if (initialised_) espeak_Cancel();
}

bool EspeakSpeech::EnsureInitialised() {
    if (initialised_) return true;
    // A failed initialisation is never retried, so every later Speak returns 0.
    if (failed_) return false;
    const espeak_AUDIO_OUTPUT mode = output_ == Output::Playback ? AUDIO_OUTPUT_PLAYBACK : AUDIO_OUTPUT_RETRIEVAL;
    // DONT_EXIT: a missing voice data folder must not end the program.
    if (espeak_Initialize(mode, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
        failed_ = true;
        return false;
    }
    espeak_SetSynthCallback(SynthCallback);
    if (espeak_SetVoiceByName("en") != EE_OK) {
        failed_ = true;
        return false;
    }
    initialised_ = true;
    return true;
}

quint64 EspeakSpeech::Speak(const QString& text) {
    if (text.trimmed().isEmpty() || !EnsureInitialised()) return 0;
    // The number is taken before synthesis, so a failed espeak_Synth uses it up and returns 0.
    const quint64 utterance = nextUtterance_++;
    const QByteArray utf8 = text.toUtf8();
    void* tag = reinterpret_cast<void*>(static_cast<std::uintptr_t>(utterance));
    // The size counts the terminating NUL, and position 0 starts synthesis at the text's
    // beginning.
    if (espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, tag) != EE_OK)
        return 0;
    return utterance;
}

void EspeakSpeech::Cancel() {
    // This marks every number handed out so far. After utterances 1 to 3, nextUtterance_ is 4 and
    // the mark becomes 3, so the next Speak's 4 still passes.
    cancelledUpTo_.store(nextUtterance_ - 1);
    if (initialised_) espeak_Cancel();
}

void EspeakSpeech::PostWord(quint64 utterance, int position, int length) {
    if (utterance <= cancelledUpTo_.load() || position < 0) return;
    // Queued to this object's (the GUI) thread; checked again there, since a cancel may come between.
    QMetaObject::invokeMethod(
        this,
        [this, utterance, position, length] {
            if (utterance > cancelledUpTo_.load()) emit WordBoundary(utterance, position, length);
        },
        Qt::QueuedConnection);
}

quint64 RecordingSpeech::Speak(const QString& text) {
    spoken.push_back(text);
    // Empty text is still recorded, but it gets 0 and uses up no number.
    return text.trimmed().isEmpty() ? 0 : next_++;
}

void RecordingSpeech::Cancel() { ++cancels; }

bool SoundOutputPresent() {
    // The checks run in order: the ALSA device folder, PULSE_SERVER, then a PulseAudio or PipeWire
    // socket under XDG_RUNTIME_DIR.
    if (QDir(QStringLiteral("/dev/snd")).exists()) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QString dir = QString::fromLocal8Bit(runtime);
        if (QFileInfo::exists(dir + QStringLiteral("/pulse/native")) ||
            QFileInfo::exists(dir + QStringLiteral("/pipewire-0")))
            return true;
    }
    return false;
}

namespace {

Speech* g_current = nullptr;

Speech& ProgramVoice() {
    // The choice is made once, on the first call, and holds for the rest of the run.
    static std::unique_ptr<Speech> voice = [] () -> std::unique_ptr<Speech> {
        if (std::getenv("ORVENDAL_NO_SPEECH") || !SoundOutputPresent()) return std::make_unique<SilentSpeech>();
        return std::make_unique<EspeakSpeech>();
    }();
    return *voice;
}

}  // namespace

// An installed voice wins, and SetVoice(nullptr) falls back to the program's own.
Speech& Voice() { return g_current ? *g_current : ProgramVoice(); }

void SetVoice(Speech* speech) { g_current = speech; }

}  // namespace orv::platform
