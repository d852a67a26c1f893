#pragma once
// One running copy per user and display: the first copy listens on a local socket named after the
// user, the display and the program title; a later copy on the same display finds it there. When the
// later copy's calculator starts loading, it asks the running copy to bring its window to the front and
// does not show its own calculator. A copy on another display (another X server or session) finds
// nobody and opens its own windows: the user may not see the other display at all.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QWidget;

namespace orv::platform {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // name: the socket's name (see ChannelName). Listens when no other copy answers on it.
    explicit InstanceChannel(const QString& name, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // True when another copy was already running when this one started.
    bool PrevInstance() const { return prevInstance_; }
    // Asks the running copy to bring its window forward; false when it could not be reached.
    bool RequestActivation(int timeoutMs = 1000) const;
    // What this copy does when a later copy asks it (the default raises the active window).
    std::function<void()> OnActivate;

    const QString& Name() const { return name_; }

private:
    void Accept();

    QString name_;
    bool prevInstance_ = false;
    std::unique_ptr<QLocalServer> server_;
};

// The display a copy shows its windows on, as one text: the X server (the screen number dropped, so
// ":0" and ":0.1" are one display) or the Wayland socket, by the window system in use ("xcb",
// "wayland"...); a window system without such a display (offscreen) names itself.
QString DisplayName(const QString& platform, const QString& x11Display, const QString& waylandDisplay);
// This process's display, from its window system and the environment.
QString CurrentDisplayName();

// The socket of this user's copies of the program with this title on this display, in the user's
// runtime folder.
QString ChannelName(const QString& title, const QString& display = CurrentDisplayName());

// Brings the running copy's window to the front (restored if minimised).
void RaiseWindow(QWidget* window);

// The channel of this process (created by the program at start-up; nullptr in tests without one).
InstanceChannel* ProgramChannel();
void SetProgramChannel(InstanceChannel* channel);

// The title of this copy, shown in its message boxes: the program's name, or "unwanted instance" once
// the copy has handed over to a running one. The settings keep the program's own name regardless.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Called when a calculator window starts loading in a copy that found another one running: this
// copy's title becomes "unwanted instance", the running copy is asked to come to the front, and the
// answer says whether it was reached, in which case the window being loaded must not be shown.
bool ActivatePrevInstance(QWidget* form);

}  // namespace orv::platform
