#pragma once
// Spoken output behind a small interface: espeak-ng where a sound device exists, silence where none
// does, and a recorder for tests. Speak returns at once; texts are queued and spoken one after the
// other. Word-boundary events (which word of which text is being spoken) arrive on the GUI thread.
#include <QObject>
#include <QString>

#include <atomic>
#include <vector>

namespace orv::platform {

class Speech : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~Speech() override = default;

    // Queues the text behind what is already queued. Returns the utterance's number, which its word
    // events carry; 0 when nothing will be spoken (empty text, no voice).
    virtual quint64 Speak(const QString& text) = 0;
    // Drops everything queued or being spoken; no word event of it is delivered afterwards.
    virtual void Cancel() = 0;

signals:
    // A word of an utterance starts: its first character (0-based, counted in characters of the
    // text given to Speak) and its length in characters. Always delivered on the GUI thread.
    void WordBoundary(quint64 utterance, int position, int length);
};

// No voice: nothing is spoken and no event arrives.
class SilentSpeech final : public Speech {
public:
    using Speech::Speech;
    quint64 Speak(const QString&) override { return 0; }
    void Cancel() override {}
};

// espeak-ng. The library is initialised on the first text (so opening a window costs nothing) and is
// one per process: create at most one of these. If initialisation fails the voice stays silent.
class EspeakSpeech final : public Speech {
public:
    // Playback plays the sound; Retrieval synthesises without playing (events still arrive), for
    // tests on machines without a sound device.
    enum class Output { Playback, Retrieval };
    explicit EspeakSpeech(Output output = Output::Playback, QObject* parent = nullptr);
    ~EspeakSpeech() override;

    quint64 Speak(const QString& text) override;
    void Cancel() override;

    // False once initialisation has failed.
    bool Usable() const { return !failed_; }

    // Called on espeak's thread (the library's callback): posts each word event to the GUI thread.
    void PostWord(quint64 utterance, int position, int length);

private:
    bool EnsureInitialised();

    Output output_;
    bool initialised_ = false;
    bool failed_ = false;
    quint64 nextUtterance_ = 1;
    std::atomic<quint64> cancelledUpTo_{0};
};

// Records what was asked; a test injects word events with EmitWord.
class RecordingSpeech final : public Speech {
public:
    using Speech::Speech;
    quint64 Speak(const QString& text) override;
    void Cancel() override;
    void EmitWord(quint64 utterance, int position, int length) { emit WordBoundary(utterance, position, length); }

    std::vector<QString> spoken;  // every text asked for, in order (empty ones too)
    int cancels = 0;

private:
    quint64 next_ = 1;
};

// True when the machine seems to have somewhere to play sound (an ALSA device or a sound server).
bool SoundOutputPresent();

// The program-wide voice: espeak-ng when sound output is present and ORVENDAL_NO_SPEECH is not set,
// silent otherwise (unless a test installed another).
Speech& Voice();
// Installs a voice; nullptr restores the program's own. The caller keeps ownership.
void SetVoice(Speech* speech);

}  // namespace orv::platform
