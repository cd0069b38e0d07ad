#include "platform/win/services/singleinstance.h"

#include "platform/win/services/handoverlistener.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QObject>
#include <QStandardPaths>
#include <QThread>

#include <cctype>

namespace qv::win {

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

SingleInstance::~SingleInstance() {
    StopListening();
}

SingleInstance::HandOverResult SingleInstance::HandOver(const std::string& fileArgument,
                                                        int timeoutMs) const {
    if (ServerName.empty())
        return HandOverResult::NoProgram;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(ServerName));
    // Refused or missing: nobody listens. A connection that does not complete in time
    // waits in the queue of a socket that somebody holds.
    if (!socket.waitForConnected(timeoutMs))
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOverResult::NoAnswer
                                                                  : HandOverResult::NoProgram;
    // A name the line cannot carry is not handed over; the running program stays the one.
    if (static_cast<qint64>(fileArgument.size()) >= HandOverListener::MaxLine ||
        fileArgument.find('\n') != std::string::npos)
        return HandOverResult::NameNotCarried;
    socket.write(QByteArray::fromStdString(fileArgument) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return HandOverResult::NoAnswer;
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    reply += socket.readAll();
    return reply == HandOverListener::Accepted ? HandOverResult::HandedOver
                                               : HandOverResult::NoAnswer;
}

bool SingleInstance::Listen(std::function<void(const std::string&)> onHandOver) {
    if (ServerName.empty())
        return false;
    StopListening();
    OnHandOver = std::move(onHandOver);
    Receiver = std::make_unique<QObject>();
    // Runs on the listener's thread: the file goes to this thread's queue. A file still
    // queued when this object goes is dropped with the receiver.
    auto queue = [this, receiver = Receiver.get()](const std::string& file) {
        QMetaObject::invokeMethod(
            receiver,
            [this, file] {
                if (OnHandOver)
                    OnHandOver(file);
            },
            Qt::QueuedConnection);
    };
    Listener = std::make_unique<HandOverListener>(ServerName, queue);
    ListenerThread = std::make_unique<QThread>();
    ListenerThread->setObjectName(QStringLiteral("hand-over listener"));
    Listener->moveToThread(ListenerThread.get());
    ListenerThread->start();
    bool listening = false;
    QMetaObject::invokeMethod(
        Listener.get(), [this, &listening] { listening = Listener->Start(); },
        Qt::BlockingQueuedConnection);
    if (!listening)
        StopListening();
    return listening;
}

void SingleInstance::StopListening(bool giveTaken) {
    if (ListenerThread) {
        QThread* owner = QThread::currentThread();
        QMetaObject::invokeMethod(
            Listener.get(), [this, owner] { Listener->Stop(owner); }, Qt::BlockingQueuedConnection);
        ListenerThread->quit();
        ListenerThread->wait();
    }
    // The later starts answered before the socket closed have ended, sure that this
    // program takes their files.
    if (giveTaken && Receiver)
        QCoreApplication::sendPostedEvents(Receiver.get(), QEvent::MetaCall);
    Listener.reset();
    ListenerThread.reset();
    Receiver.reset();
}

void SingleInstance::StopTakingHandOvers() {
    StopListening(true);
}

bool SingleInstance::IsListening() const {
    return Listener && Listener->IsListening();
}

std::size_t SingleInstance::GetWaitingConnectionCount() const {
    return Listener ? Listener->GetWaitingConnectionCount() : 0;
}

} // namespace qv::win
