#include "platform/Launcher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace orv::platform {

namespace {

constexpr char kActivate[] = "activate\n";

InstanceChannel*& Channel() {
    static InstanceChannel* channel = nullptr;
    return channel;
}

QString& Title() {
    static QString title;
    return title;
}

}  // namespace

QString ChannelName(const QString& title) {
    // The title may hold any characters; the socket's file name takes a digest of it.
    const QByteArray digest = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
    return QDir(folder).filePath(QString("orvendal-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest)));
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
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
    if (server_->listen(name_))
        connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    else
        server_.reset();
}

InstanceChannel::~InstanceChannel() {
    if (Channel() == this) Channel() = nullptr;
}

void InstanceChannel::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request this channel knows does anything; anything else is ignored.
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine(64);
            if (line == kActivate) {
                if (OnActivate)
                    OnActivate();
                else
                    RaiseWindow(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                    : QApplication::activeWindow());
                socket->write("ok\n");
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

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
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

InstanceChannel* ProgramChannel() { return Channel(); }
void SetProgramChannel(InstanceChannel* channel) { Channel() = channel; }

QString ApplicationTitle() {
    if (!Title().isEmpty()) return Title();
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Orvendal") : name;
}

void SetApplicationTitle(const QString& title) { Title() = title; }

bool ActivatePrevInstance(QWidget* form) {
    Q_UNUSED(form);
    SetApplicationTitle(QStringLiteral("unwanted instance"));
    InstanceChannel* channel = ProgramChannel();
    return channel && channel->PrevInstance() && channel->RequestActivation();
}

}  // namespace orv::platform
