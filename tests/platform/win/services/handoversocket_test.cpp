// The hand-over socket against connections that never say anything: they are dropped,
// only a few wait at a time, and a socket that stopped listening listens again. A later
// start that gave up before its answer does not have its file taken.
#include "platform/owl/application.h"
#include "platform/win/services/handoverlistener.h"
#include "platform/win/services/singleinstance.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string uniqueName(const char* test) {
    return std::string("QuarvelSocketTest-") + test + "-" +
           std::to_string(QCoreApplication::applicationPid());
}

// A socket to connect with; -1 when none could be made.
int unconnectedSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Connects `fd` to the socket at `path`; the descriptor, or -1 (closed) when that fails.
int connected(int fd, const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A connection that never sends anything; -1 when it could not be made.
int silentConnection(const std::string& path) {
    return connected(unconnectedSocket(), path);
}

// True once the program has closed the connection (its end reads as finished).
bool droppedByProgram(int fd) {
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A later start hands `file` over from its own thread while this one processes events.
// The program answers the later start before it takes the file in a queued call, so the
// wait goes on until `received` holds one more file.
bool handOverFromLaterStart(const std::string& name, const std::string& file,
                            const std::vector<std::string>& received) {
    const std::size_t before = received.size();
    std::atomic<int> result{-1};
    std::thread later([&] {
        result = qv::win::SingleInstance(name).HandOver(file) ==
                         qv::win::SingleInstance::HandOverResult::HandedOver
                     ? 1
                     : 0;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result >= 0; }, 20000));
    later.join();
    return result == 1 && QTest::qWaitFor([&] { return received.size() > before; }, 20000);
}

// handOverFromLaterStart, tried again while nobody listens on the socket yet.
bool handOverOnceListening(const std::string& name, const std::string& file,
                           const std::vector<std::string>& received) {
    return QTest::qWaitFor([&] { return handOverFromLaterStart(name, file, received); }, 20000);
}

TEST(HandOverSocket, SilentConnectionsAreDroppedAndOnlyAFewWaitWhileHandOversGoThrough) {
    TApplication::EnsureQtApplication();
    const std::string name = uniqueName("silent");
    qv::win::SingleInstance first(name);
    std::vector<std::string> received;
    ASSERT_TRUE(first.Listen([&](const std::string& file) { received.push_back(file); }));

    std::vector<int> silent;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(silentConnection(first.GetServerName()));
        ASSERT_GE(silent.back(), 0) << i;
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_LE(first.GetWaitingConnectionCount(), qv::win::HandOverListener::MaxWaitingConnections);
    // The oldest were dropped to make room as soon as the listener took the newer ones.
    EXPECT_TRUE(QTest::qWaitFor([&] { return droppedByProgram(silent.front()); }, 20000));
    EXPECT_TRUE(handOverFromLaterStart(name, "/home/user/a.qvd", received));
    EXPECT_EQ(received, std::vector<std::string>{"/home/user/a.qvd"});

    // Past the time-out none is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.GetWaitingConnectionCount() == 0; },
                                qv::win::HandOverListener::LineTimeoutMs + 5000));
    for (int fd : silent) {
        EXPECT_TRUE(QTest::qWaitFor([fd] { return droppedByProgram(fd); }, 20000));
        ::close(fd);
    }
    EXPECT_TRUE(first.IsListening());
}

TEST(HandOverSocket, ASocketThatStoppedListeningListensAgain) {
    TApplication::EnsureQtApplication();
    const std::string name = uniqueName("lost");
    qv::win::SingleInstance first(name);
    std::vector<std::string> received;
    ASSERT_TRUE(first.Listen([&](const std::string& file) { received.push_back(file); }));

    // While no descriptor is left, the sanitizers cannot open the pipe they read unknown
    // objects through, so every kind of event the server's work sends is delivered once
    // before: an accepted connection that is dropped, a timer, a deferred deletion.
    int warmUp = silentConnection(first.GetServerName());
    ASSERT_GE(warmUp, 0);
    QCoreApplication::processEvents();
    ::close(warmUp);
    (new QObject)->deleteLater();
    // The listener's thread has had its timer's event once too.
    QTest::qWait(qv::win::HandOverListener::ListenCheckMs + 200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No descriptor left when a connection comes: the server cannot accept it, closes and
    // removes its socket file.
    // (The listener's thread accepts at once: the connection is made without a new
    // descriptor once none is left.)
    int connection = unconnectedSocket();
    ASSERT_GE(connection, 0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = before;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    connection = connected(connection, first.GetServerName());
    // The listener's thread fails to accept and closes its socket, which ends the waiting
    // connection. (Waiting here takes no descriptor.)
    auto ended = [connection] {
        char byte = 0;
        return ::recv(connection, &byte, 1, MSG_DONTWAIT) == 0 || errno != EAGAIN;
    };
    bool connectionEnded = false;
    for (int i = 0; i < 3000 && !connectionEnded && connection >= 0; ++i, ::usleep(10000))
        connectionEnded = ended();
    ::setrlimit(RLIMIT_NOFILE, &before);
    ASSERT_GE(connection, 0);
    ::close(connection);
    EXPECT_TRUE(connectionEnded);

    // It listens again at its next look, however late that comes on a busy machine.
    EXPECT_TRUE(handOverOnceListening(name, "/home/user/b.qvd", received));
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.IsListening(); }, 20000));

    // The socket's file removed from under it: the same.
    std::filesystem::remove(first.GetServerName());
    EXPECT_TRUE(handOverOnceListening(name, "/home/user/c.qvd", received));
    EXPECT_EQ(received, (std::vector<std::string>{"/home/user/b.qvd", "/home/user/c.qvd"}));
}

// A later start that gave up waiting (the program was stopped, say) has told its user that
// its file was not opened: when the program comes back, that file is not opened either.
// A line holding a NUL byte is no hand-over (the name would end there): it is dropped
// unanswered. The listener runs on this thread here, so nothing is served until events
// are processed.
TEST(HandOverSocket, TheFileOfALaterStartThatGaveUpOrOfALineWithANulIsNotTaken) {
    TApplication::EnsureQtApplication();
    const std::string path = qv::win::SingleInstance::SocketPath(uniqueName("gaveup"));
    std::vector<std::string> received;
    qv::win::HandOverListener listener(path,
                                       [&](const std::string& line) { received.push_back(line); });
    ASSERT_TRUE(listener.Start());

    auto send = [&](const std::string& line) {
        int fd = silentConnection(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        return fd;
    };
    ::close(send("/home/user/given up.qvd\n"));
    const int withNul = send(std::string("/home/user/a.qvd\0/home/user/b.qvd\n", 34));
    const int waiting = send("/home/user/wanted.qvd\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 20000));
    QTest::qWait(200);
    EXPECT_EQ(received, std::vector<std::string>{"/home/user/wanted.qvd"});
    EXPECT_TRUE(QTest::qWaitFor([withNul] { return droppedByProgram(withNul); }, 20000));
    ::close(withNul);
    char reply[4] = {};
    EXPECT_EQ(::recv(waiting, reply, 3, MSG_WAITALL), 3);
    EXPECT_STREQ(reply, qv::win::HandOverListener::Accepted);
    ::close(waiting);
    listener.Stop(QThread::currentThread());
}

// A program that is ending takes no more files: a later start then finds no program and
// runs itself. A file it took before, answered but not yet opened, is still given.
TEST(HandOverSocket, AProgramThatIsEndingGivesWhatItTookAndALaterStartRunsItself) {
    TApplication::EnsureQtApplication();
    const std::string name = uniqueName("ending");
    qv::win::SingleInstance first(name);
    std::vector<std::string> received;
    ASSERT_TRUE(first.Listen([&](const std::string& file) { received.push_back(file); }));
    using Result = qv::win::SingleInstance::HandOverResult;
    // Answered from the listener's thread; queued here, where no events are processed.
    Result taken = Result::NoProgram;
    std::thread later([&] { taken = qv::win::SingleInstance(name).HandOver("/home/user/a.qvd"); });
    later.join();
    ASSERT_EQ(taken, Result::HandedOver);
    EXPECT_TRUE(received.empty());

    first.StopTakingHandOvers();
    EXPECT_EQ(received, std::vector<std::string>{"/home/user/a.qvd"});
    EXPECT_FALSE(first.IsListening());
    EXPECT_EQ(qv::win::SingleInstance(name).HandOver("/home/user/b.qvd", 2000), Result::NoProgram);
    qv::win::SingleInstance second(name);
    EXPECT_TRUE(second.Listen([](const std::string&) {}));
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 1u);
}

} // namespace
