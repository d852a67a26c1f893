/*
 * Keeps one running copy per user and display by way of a local socket. ChannelName builds the
 * socket path from a digest of the display and the title. InstanceChannel's constructor probes
 * that path and either records that a copy is already running or becomes the server. A later copy
 * calls ActivatePrevInstance, which sends the activate line through RequestActivation; the
 * server's Accept reads that line, runs OnActivate or raises a window, and answers "ok". The
 * channel and the title live in function-local statics, so a channel must be installed with
 * SetProgramChannel before ActivatePrevInstance can return true.
 */
#include "platform/Launcher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace orv::platform {

namespace {

// The server compares the whole line, newline included, so both sides must send and expect exactly
// this text.
constexpr char kActivate[] = "activate\n";

// The destructor clears this pointer when the installed channel dies, so ProgramChannel does not
// keep a destroyed channel.
InstanceChannel*& Channel() {
    static InstanceChannel* channel = nullptr;
    return channel;
}

QString& Title() {
    static QString title;
    return title;
}

}  // namespace

QString DisplayName(const QString& platform, const QString& x11Display, const QString& waylandDisplay) {
    if (platform == QLatin1String("xcb")) {
        // [host]:server[.screen]; "unix:0" is the local ":0". Another host (an ssh forwarding on
        // "localhost:10") is another server and stays apart.
        QString name = x11Display.trimmed();
        // Worked example: "localhost:10.0" has its colon at 9 and a dot at 12, giving
        // "localhost:10"; "unix:0.1" first becomes "unix:0" and then ":0".
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'), colon);
            if (dot >= 0) name.truncate(dot);
            if (name.left(colon) == QLatin1String("unix")) name.remove(0, colon);
        }
        return QStringLiteral("x11 ") + name;
    }
    // A prefix test, so any platform name beginning with "wayland" counts.
    if (platform.startsWith(QLatin1String("wayland"))) {
        // The compositor's default socket when none is named.
        const QString name = waylandDisplay.trimmed();
        return QStringLiteral("wayland ") + (name.isEmpty() ? QStringLiteral("wayland-0") : name);
    }
    // For example "offscreen" comes back unchanged.
    return platform;
}

QString CurrentDisplayName() {
    return DisplayName(QGuiApplication::platformName(), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// Sixteen hex digits keep 64 bits of the SHA-1. The uid in the name keeps users apart when the
// temporary folder is shared.
QString ChannelName(const QString& title, const QString& display) {
    // The title and the display may hold any characters; the socket's file name takes a digest of them.
    const QByteArray digest =
        QCryptographicHash::hash((display + QLatin1Char('\n') + title).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
    return QDir(folder).filePath(QString("orvendal-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest)));
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        // Waits at most 500 ms. When a copy answers, no server is made here and server_ stays
        // null.
        prevInstance_ = probe.waitForConnected(500);
        if (prevInstance_) {
            probe.disconnectFromServer();
            return;
        }
    }
    // Nobody answers: a socket file left by a copy that ended abnormally is stale.
    QLocalServer::removeServer(name_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // When listen fails, this copy neither serves nor reports a previous instance.
    if (server_->listen(name_))
        connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    else
        server_.reset();
}

InstanceChannel::~InstanceChannel() {
    if (Channel() == this) Channel() = nullptr;
}

void InstanceChannel::Accept() {
    // One newConnection signal may stand for several connections, so every pending one is taken.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request this channel knows does anything; anything else is ignored.
            if (!socket->canReadLine()) return;
            // Reads at most 64 bytes, so a longer line cannot match kActivate.
            const QByteArray line = socket->readLine(64);
            if (line == kActivate) {
                if (OnActivate)
                    OnActivate();
                else
                    RaiseWindow(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                    : QApplication::activeWindow());
                // RequestActivation treats only this exact reply as success.
                socket->write("ok\n");
                socket->flush();
            }
            // Closes the connection after any complete line, whether or not it matched.
            socket->disconnectFromServer();
        });
    }
}

// Connecting, writing and reading each wait up to timeoutMs on their own.
bool InstanceChannel::RequestActivation(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readLine(16) == "ok\n";
}

void RaiseWindow(QWidget* window) {
    if (!window) {
        // No active window: take the first visible top-level one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() || w->isMinimized()) {
                window = w;
                break;
            }
    }
    if (!window) return;
    // A minimised window is restored first, so that raising it shows it.
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

InstanceChannel* ProgramChannel() { return Channel(); }
void SetProgramChannel(InstanceChannel* channel) { Channel() = channel; }

QString ApplicationTitle() {
    // A title set with SetApplicationTitle wins; otherwise the application name; otherwise
    // "Orvendal".
    if (!Title().isEmpty()) return Title();
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Orvendal") : name;
}

void SetApplicationTitle(const QString& title) { Title() = title; }

bool ActivatePrevInstance(QWidget* form) {
    Q_UNUSED(form);
    // The title changes even when no channel exists or no earlier copy was found.
    SetApplicationTitle(QStringLiteral("unwanted instance"));
    InstanceChannel* channel = ProgramChannel();
    // Short-circuits: the request is sent only when a channel exists and it found a running copy.
    return channel && channel->PrevInstance() && channel->RequestActivation();
}

}  // namespace orv::platform
