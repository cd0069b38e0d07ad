// A second start of the program hands its file to the running one and ends with 0, also
// while the running one computes without processing events; a start that gets no answer
// says so and ends instead of running as a second program.
#include "platform/win/services/singleinstance.h"
#include "shell/programentry.h"
#include "tests/shell/shellfixture.h"

#include <QProcess>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST_F(ShellTest, ASecondStartHandsItsFileToABusyFirstThatOpensItOnceWhenFree) {
    startAgain();
    qv::win::SingleInstance instance(TZentorFrame::ClassName);
    ASSERT_TRUE(app->ListenForLaterStarts(instance));
    scratch.write("handed over.qvd", "y = 7\r\n");
    const std::string file = scratch.path("handed over.qvd");

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QV_STAGE_DIR "/Quarvel"), {QString::fromStdString(file)});
    // The program's thread is busy the whole time: waiting for a process processes no
    // events, as a long computation does not.
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(documents(), 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return documents() == 2; }, 10000));
    EXPECT_EQ(current()->GetFileName(), file);
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "y = 7\r\n");
    // Once, and only once.
    QTest::qWait(500);
    EXPECT_EQ(documents(), 2);
}

TEST_F(ShellTest, AStartThatGetsNoAnswerSaysSoAndEndsWithoutOpeningTheFile) {
    startAgain();
    showMessagesInBoxes();
    // A program that holds the socket but answers nothing, as one that is stopped does.
    qv::win::SingleInstance instance(TZentorFrame::ClassName);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, instance.GetServerName().c_str(), sizeof(address.sun_path) - 1);
    ::unlink(address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(fd, 4), 0);

    script.then([&](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Caption, "Quarvel");
        EXPECT_EQ(box.Text,
                  "Quarvel is already running but did not answer, so \"/home/user/a.qvd\" "
                  "was not opened. Try again when it has finished its work.");
        return IDOK;
    });
    EXPECT_EQ(HandOverToRunningProgram(instance, "/home/user/a.qvd"), 1);
    EXPECT_EQ(script.kinds.size(), 1u);
    // A name too long for the hand-over: trying again cannot help, and the notice says what
    // can. It shows the name's start and end.
    script.messages.clear();
    script.answer(IDOK);
    EXPECT_EQ(HandOverToRunningProgram(instance, "/home/user/" + std::string(5000, 'n') + ".qvd"),
              1);
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"Quarvel is already running, but the name \"/home/user/" +
                                       std::string(109, 'n') + "..." + std::string(56, 'n') +
                                       ".qvd\" is too long to hand over to it (or holds a line "
                                       "break), so the file was not opened. Open it from the "
                                       "running Quarvel."});
    ::close(fd);
    ::unlink(address.sun_path);
    // With nobody there, this start is the first.
    EXPECT_EQ(HandOverToRunningProgram(instance, "/home/user/a.qvd"), std::nullopt);
}

} // namespace
