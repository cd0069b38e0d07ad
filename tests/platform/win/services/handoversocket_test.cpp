// The hand-over socket against connections that never say anything: they are dropped,
// only a few wait at a time, and a socket that stopped listening listens again.
#include "platform/owl/application.h"
#include "platform/win/services/singleinstance.h"

#include <QCoreApplication>
#include <QTest>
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

// A connection that never sends anything; -1 when it could not be made.
int silentConnection(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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
    std::thread later([&] { result = qv::win::SingleInstance(name).HandOver(file) ? 1 : 0; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result >= 0; }, 20000));
    later.join();
    return result == 1 && QTest::qWaitFor([&] { return received.size() > before; }, 20000);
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
    EXPECT_LE(first.GetWaitingConnectionCount(), qv::win::SingleInstance::MaxWaitingConnections);
    // The oldest were dropped at once to make room.
    EXPECT_TRUE(droppedByProgram(silent.front()));
    EXPECT_TRUE(handOverFromLaterStart(name, "/home/user/a.qvd", received));
    EXPECT_EQ(received, std::vector<std::string>{"/home/user/a.qvd"});

    // Past the time-out none is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.GetWaitingConnectionCount() == 0; },
                                qv::win::SingleInstance::LineTimeoutMs + 5000));
    QTest::qWait(100);
    for (int fd : silent) {
        EXPECT_TRUE(droppedByProgram(fd));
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
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No descriptor left when a connection comes: the server cannot accept it, closes and
    // removes its socket file.
    int connection = silentConnection(first.GetServerName());
    ASSERT_GE(connection, 0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = before;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    for (int i = 0; i < 10 && first.IsListening(); ++i)
        QCoreApplication::processEvents();
    ::setrlimit(RLIMIT_NOFILE, &before);
    ::close(connection);
    EXPECT_FALSE(first.IsListening());

    EXPECT_TRUE(QTest::qWaitFor([&] { return first.IsListening(); },
                                qv::win::SingleInstance::ListenCheckMs * 3));
    EXPECT_TRUE(handOverFromLaterStart(name, "/home/user/b.qvd", received));

    // The socket's file removed from under it: the same.
    std::filesystem::remove(first.GetServerName());
    QTest::qWait(qv::win::SingleInstance::ListenCheckMs * 2);
    EXPECT_TRUE(handOverFromLaterStart(name, "/home/user/c.qvd", received));
    EXPECT_EQ(received, (std::vector<std::string>{"/home/user/b.qvd", "/home/user/c.qvd"}));
}

} // namespace
