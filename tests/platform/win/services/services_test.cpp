// Sounds, help pages, the clipboard and the single running instance.
#include "platform/owl/application.h"
#include "platform/win/services/desktop.h"
#include "platform/win/services/help.h"
#include "platform/win/services/singleinstance.h"
#include "platform/win/services/sound.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string uniqueName(const char* test) {
    return std::string("QuarvelWindowTest-") + test + "-" +
           std::to_string(QCoreApplication::applicationPid());
}

TEST(Sound, AMissingFilePlaysNothing) {
    TApplication::EnsureQtApplication();
    EXPECT_FALSE(qv::win::PlayWaveFile(""));
    EXPECT_FALSE(qv::win::PlayWaveFile("/nonexistent/Click.wav"));
}

TEST(Help, TopicsArePagesOfTheHelpFolder) {
    TApplication::EnsureQtApplication();
    QTemporaryDir dir;
    std::ofstream(dir.filePath("19410.html").toStdString())
        << "<html><head><title>New document</title></head><body>New</body></html>";
    std::string folder = dir.path().toStdString();
    EXPECT_FALSE(qv::win::ShowHelpTopic(folder, 19411));
    EXPECT_EQ(qv::win::GetHelpWindow(), nullptr);
    ASSERT_TRUE(qv::win::ShowHelpTopic(folder, 19410));
    QTextBrowser* window = qv::win::GetHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->source().toLocalFile().endsWith("19410.html"));
    EXPECT_EQ(window->windowTitle(), "New document");
    // A followed link titles the window after its page.
    std::ofstream(dir.filePath("19412.html").toStdString())
        << "<html><head><title>Saving</title></head><body>Save</body></html>";
    window->setSource(QUrl::fromLocalFile(dir.filePath("19412.html")));
    EXPECT_EQ(window->windowTitle(), "Saving");
    qv::win::CloseHelpWindows();
    EXPECT_EQ(qv::win::GetHelpWindow(), nullptr);
}

// Counts the presses of the mouse that reach a widget.
struct TPressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// F1 or a Help button in a dialog that holds the program asks for a page while the dialog
// is open: the help window must come in front of the dialog and take the mouse, not wait
// behind it, blocked, until the dialog closes.
TEST(Help, APageAskedForWhileADialogHoldsTheProgramTakesTheMouse) {
    TApplication::EnsureQtApplication();
    QTemporaryDir dir;
    std::ofstream(dir.filePath("19410.html").toStdString())
        << "<html><head><title>Options</title></head><body>Options</body></html>";
    QWidget main;
    main.show();
    qv::win::SetHelpWindowOwner(&main);
    auto clickHelp = [] {
        QTextBrowser* help = qv::win::GetHelpWindow();
        TPressCounter counter;
        help->viewport()->installEventFilter(&counter);
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                          help->viewport()->mapTo(help, QPoint(10, 10)));
        help->viewport()->removeEventFilter(&counter);
        return counter.presses;
    };
    {
        QDialog dialog(&main);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        ASSERT_TRUE(qv::win::ShowHelpTopic(dir.path().toStdString(), 19410));
        EXPECT_EQ(clickHelp(), 1);
    }
    // The dialog gone, the window shown again stays with the main window.
    ASSERT_TRUE(qv::win::ShowHelpTopic(dir.path().toStdString(), 19410));
    EXPECT_EQ(clickHelp(), 1);
    EXPECT_TRUE(qv::win::GetHelpWindow()->isVisible());
    qv::win::CloseHelpWindows();
    qv::win::SetHelpWindowOwner(nullptr);
}

TEST(Clipboard, TextGoesInAndComesBack) {
    TApplication::EnsureQtApplication();
    qv::win::SetClipboardText("x = 5");
    EXPECT_TRUE(qv::win::ClipboardHasText());
    EXPECT_EQ(qv::win::GetClipboardText(), "x = 5");
}

using HandOverResult = qv::win::SingleInstance::HandOverResult;

// The program's thread computes (here: waits for the later start) without processing a
// single event: the later start still has its answer at once, and the file is taken once,
// when the program's thread next processes events.
TEST(SingleInstance, ASecondStartHandsItsFileToAFirstThatProcessesNoEventsAndItArrivesOnce) {
    TApplication::EnsureQtApplication();
    qv::win::SingleInstance first(uniqueName("handover"));
    std::vector<std::string> received;
    ASSERT_TRUE(first.Listen([&](const std::string& file) { received.push_back(file); }));

    // The second start runs in its own thread, as it would in its own process.
    std::atomic<HandOverResult> handedOver{HandOverResult::NoProgram};
    QElapsedTimer clock;
    clock.start();
    std::thread second([&] {
        qv::win::SingleInstance other(uniqueName("handover"));
        handedOver = other.HandOver("/home/user/Getting Started.qvd");
    });
    second.join();
    EXPECT_EQ(handedOver, HandOverResult::HandedOver);
    EXPECT_LT(clock.elapsed(), qv::win::SingleInstance::ReplyTimeoutMs);
    EXPECT_TRUE(received.empty());

    while (received.empty() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QTest::qWait(200);
    EXPECT_EQ(received, std::vector<std::string>{"/home/user/Getting Started.qvd"});
}

// A program that holds the socket but never answers (stopped, or hung as a whole): the
// later start says so instead of taking itself for the first.
TEST(SingleInstance, ASocketThatNeverAnswersIsNoAnswerNotNoProgram) {
    TApplication::EnsureQtApplication();
    qv::win::SingleInstance probe(uniqueName("mute"));
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, probe.GetServerName().c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_EQ(probe.HandOver("/home/user/a.qvd", 500), HandOverResult::NoAnswer);
    // Nor does a name that the line cannot carry become a second program; trying it again
    // cannot help.
    EXPECT_EQ(probe.HandOver("/home/user/two\nlines.qvd", 500), HandOverResult::NameNotCarried);
    EXPECT_EQ(probe.HandOver("/home/" + std::string(5000, 'x') + ".qvd", 500),
              HandOverResult::NameNotCarried);
    ::close(fd);
    ::unlink(probe.GetServerName().c_str());
    EXPECT_EQ(probe.HandOver("/home/user/a.qvd", 500), HandOverResult::NoProgram);
}

TEST(SingleInstance, WithNobodyRunningTheHandOverFailsAndASocketLeftBehindIsTakenOver) {
    TApplication::EnsureQtApplication();
    std::string name = uniqueName("stale");
    qv::win::SingleInstance probe(name);
    EXPECT_EQ(probe.HandOver("file.qvd", 500), HandOverResult::NoProgram);

    // What a program that died leaves: the socket's file, with nobody listening.
    QString left = QString::fromStdString(probe.GetServerName());
    { QFile(left).open(QIODevice::WriteOnly); }
    qv::win::SingleInstance first(name);
    EXPECT_TRUE(first.Listen([](const std::string&) {}));
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : Name(name) {
        if (const char* before = std::getenv(name))
            Before = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (Before)
            setenv(Name, Before->c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Before;
};

TEST(SingleInstance, TheSocketLiesInTheUsersRuntimeFolderOnePerDisplay) {
    TApplication::EnsureQtApplication();
    QTemporaryDir runtime; // made for this user alone
    ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const std::string folder = runtime.path().toStdString();
    const std::pair<const char*, std::string> displays[] = {
        {":24", folder + "/QuarvelWindow-24"},
        {":25.0", folder + "/QuarvelWindow-25.0"},
        {"host:10/x", folder + "/QuarvelWindow-host_10_x"}};
    for (const auto& [display, path] : displays) {
        ScopedVariable shown("DISPLAY", display);
        EXPECT_EQ(qv::win::SingleInstance::SocketPath("QuarvelWindow"), path) << display;
    }

    // Without a runtime folder the socket goes to a folder that only this user may enter.
    ScopedVariable none("XDG_RUNTIME_DIR", nullptr);
    ScopedVariable shown("DISPLAY", ":24");
    std::filesystem::path path = qv::win::SingleInstance::SocketPath("QuarvelWindow");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.filename(), "QuarvelWindow-24");
    struct stat info {};
    ASSERT_EQ(::lstat(path.parent_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::getuid());
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

} // namespace
