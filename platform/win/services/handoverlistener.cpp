#include "platform/win/services/handoverlistener.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <sys/socket.h>

namespace qv::win {

namespace {

// Closes a connection at once; its descriptor is given back now, the object soon.
void drop(QLocalSocket* socket) {
    if (!socket)
        return;
    socket->abort();
    socket->deleteLater();
}

// Whether the later start has closed its end: it gave up waiting and told its user that
// its file was not opened. (One that waits for the answer keeps its end open.)
bool laterStartGaveUp(QLocalSocket* socket) {
    if (socket->state() != QLocalSocket::ConnectedState)
        return true;
    char byte = 0;
    return ::recv(static_cast<int>(socket->socketDescriptor()), &byte, 1,
                  MSG_PEEK | MSG_DONTWAIT) == 0;
}

} // namespace

const char* const HandOverListener::Accepted = "OK\n";

HandOverListener::HandOverListener(std::string serverName,
                                   std::function<void(const std::string&)> onLine)
    : ServerName(std::move(serverName)), OnLine(std::move(onLine)) {}

HandOverListener::~HandOverListener() = default;

bool HandOverListener::Start() {
    Server = std::make_unique<QLocalServer>();
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!StartListening())
        return false;
    QObject::connect(Server.get(), &QLocalServer::newConnection, this,
                     [this] { AcceptConnections(); });
    ListenCheck = std::make_unique<QTimer>();
    ListenCheck->setInterval(ListenCheckMs);
    QObject::connect(ListenCheck.get(), &QTimer::timeout, this, [this] { ListenAgainWhenLost(); });
    ListenCheck->start();
    return true;
}

void HandOverListener::Stop(QThread* owner) {
    ListenCheck.reset();
    Server.reset(); // closes the socket and the connections, its children
    Waiting.clear();
    Listening = false;
    WaitingCount = 0;
    moveToThread(owner);
}

bool HandOverListener::StartListening() {
    QString name = QString::fromStdString(ServerName);
    bool listening = Server->listen(name);
    if (!listening) {
        // A socket nobody answers on is left from a program that ended without closing it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (!probe.waitForConnected(500)) {
            QLocalServer::removeServer(name);
            listening = Server->listen(name);
        }
    }
    Listening = listening;
    return listening;
}

void HandOverListener::ListenAgainWhenLost() {
    // The server closes itself when it cannot accept a connection (no descriptor left),
    // and removes its socket file; the file may also be removed by someone else. Later
    // starts would then run beside this program instead of handing over to it.
    std::error_code error;
    bool fileThere = std::filesystem::exists(ServerName, error);
    Listening = Server->isListening();
    if (Listening && fileThere)
        return;
    Server->close();
    StartListening(); // tried again at the next check when it fails
}

void HandOverListener::CountWaiting() {
    std::erase_if(Waiting, [](const QPointer<QLocalSocket>& waiting) { return !waiting; });
    WaitingCount = Waiting.size();
}

void HandOverListener::AcceptConnections() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        CountWaiting();
        if (Waiting.size() >= MaxWaitingConnections) {
            // The oldest has had the longest to speak: a real hand-over sends its line
            // at once.
            drop(Waiting.front());
            Waiting.pop_front();
        }
        Waiting.emplace_back(socket);
        WaitingCount = Waiting.size();
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QObject::destroyed, this, [this] { CountWaiting(); });
        QTimer::singleShot(LineTimeoutMs, socket, [socket] { drop(socket); });
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket, buffer] { TakeLine(socket, *buffer); });
    }
    Listening = Server->isListening();
}

void HandOverListener::TakeLine(QLocalSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    if (buffer.size() > MaxLine) {
        drop(socket); // not a hand-over
        return;
    }
    qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return;
    std::erase(Waiting, socket);
    WaitingCount = Waiting.size();
    if (laterStartGaveUp(socket)) {
        drop(socket);
        return;
    }
    std::string line = buffer.left(end).toStdString();
    // A name ends at its first NUL byte wherever it is used: a line that holds one would
    // open another file than the one it names, so it is no hand-over.
    if (line.find('\0') != std::string::npos) {
        drop(socket);
        return;
    }
    // Each connection gives one line: what follows it is not read.
    QObject::disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);
    // Passed on before the answer, so that a later start that has its answer finds its
    // file in the program's queue already.
    OnLine(line);
    socket->write(Accepted);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace qv::win
