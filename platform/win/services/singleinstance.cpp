#include "singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cctype>

namespace qv::win {

namespace {

constexpr qint64 maxMessage = 4096;
const QByteArray accepted = "OK\n";

} // namespace

std::string SingleInstance::SocketPath(const std::string& name) {
    // Only the user can enter this folder: Qt makes it so, or refuses it.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    std::string tag;
    for (char c : display.toStdString())
        tag += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    while (!tag.empty() && tag.front() == '_')
        tag.erase(0, 1);
    return folder.toStdString() + "/" + name + "-" + (tag.empty() ? "nodisplay" : tag);
}

SingleInstance::SingleInstance(const std::string& name) : ServerName(SocketPath(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const std::string& fileArgument, int timeoutMs) const {
    if (ServerName.empty())
        return false;
    if (fileArgument.size() >= maxMessage || fileArgument.find('\n') != std::string::npos)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(ServerName));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(QByteArray::fromStdString(fileArgument) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply == accepted;
}

bool SingleInstance::Listen(std::function<void(const std::string&)> onHandOver) {
    if (ServerName.empty())
        return false;
    Server = std::make_unique<QLocalServer>();
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    QString name = QString::fromStdString(ServerName);
    if (!Server->listen(name)) {
        // A socket nobody answers on is left from a program that ended without closing it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500))
            return false; // another instance is running
        QLocalServer::removeServer(name);
        if (!Server->listen(name))
            return false;
    }
    QObject::connect(Server.get(), &QLocalServer::newConnection, [this, onHandOver] {
        while (QLocalSocket* socket = Server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, buffer, onHandOver] {
                                 *buffer += socket->readAll();
                                 if (buffer->size() > maxMessage) {
                                     socket->abort(); // not a hand-over
                                     return;
                                 }
                                 qsizetype end = buffer->indexOf('\n');
                                 if (end < 0)
                                     return;
                                 std::string file = buffer->left(end).toStdString();
                                 socket->write(accepted);
                                 socket->flush();
                                 socket->disconnectFromServer();
                                 if (onHandOver)
                                     onHandOver(file);
                             });
        }
    });
    return true;
}

} // namespace qv::win
