#include "platform/win/services/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace qv::win {

namespace {

constexpr qint64 maxMessage = 4096;
const QByteArray accepted = "OK\n";

// Closes a connection at once; its descriptor is given back now, the object soon.
void drop(QLocalSocket* socket) {
    if (!socket)
        return;
    socket->abort();
    socket->deleteLater();
}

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
    // The running program answers when it next processes events, which a long save or
    // load does only now and then: it is given longer than the connection.
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(std::max(timeoutMs, ReplyTimeoutMs)))
        reply += socket.readAll();
    return reply == accepted;
}

bool SingleInstance::Listen(std::function<void(const std::string&)> onHandOver) {
    if (ServerName.empty())
        return false;
    OnHandOver = std::move(onHandOver);
    Server = std::make_unique<QLocalServer>();
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!StartListening())
        return false;
    QObject::connect(Server.get(), &QLocalServer::newConnection, [this] { AcceptConnections(); });
    ListenCheck = std::make_unique<QTimer>();
    ListenCheck->setInterval(ListenCheckMs);
    QObject::connect(ListenCheck.get(), &QTimer::timeout, [this] { ListenAgainWhenLost(); });
    ListenCheck->start();
    return true;
}

bool SingleInstance::StartListening() {
    QString name = QString::fromStdString(ServerName);
    if (Server->listen(name))
        return true;
    // A socket nobody answers on is left from a program that ended without closing it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500))
        return false; // another instance is running
    QLocalServer::removeServer(name);
    return Server->listen(name);
}

bool SingleInstance::IsListening() const {
    return Server && Server->isListening();
}

std::size_t SingleInstance::GetWaitingConnectionCount() const {
    return static_cast<std::size_t>(
        std::count_if(Waiting.begin(), Waiting.end(), [](const auto& socket) { return socket; }));
}

void SingleInstance::ListenAgainWhenLost() {
    // The server closes itself when it cannot accept a connection (no descriptor left),
    // and removes its socket file; the file may also be removed by someone else. Later
    // starts would then run beside this program instead of handing over to it.
    std::error_code error;
    bool fileThere = std::filesystem::exists(ServerName, error);
    if (Server->isListening() && fileThere)
        return;
    Server->close();
    StartListening(); // tried again at the next check when it fails
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        std::erase_if(Waiting, [](const QPointer<QLocalSocket>& waiting) { return !waiting; });
        if (Waiting.size() >= MaxWaitingConnections) {
            // The oldest has had the longest to speak: a real hand-over sends its line
            // at once.
            drop(Waiting.front());
            Waiting.pop_front();
        }
        Waiting.emplace_back(socket);
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(LineTimeoutMs, socket, [socket] { drop(socket); });
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > maxMessage) {
                drop(socket); // not a hand-over
                return;
            }
            qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            std::erase(Waiting, socket);
            std::string file = buffer->left(end).toStdString();
            socket->write(accepted);
            socket->flush();
            socket->disconnectFromServer();
            // Called from the event loop, not from inside this socket's signal: what the
            // program does with the file may run a loop of its own (a notice), and the
            // socket is gone when that returns.
            QMetaObject::invokeMethod(
                Server.get(),
                [this, file] {
                    if (OnHandOver)
                        OnHandOver(file);
                },
                Qt::QueuedConnection);
        });
    }
}

} // namespace qv::win
