// A second start of the program hands its file over to the running one and ends with 0.
#include "platform/win/services/singleinstance.h"
#include "tests/shell/shellfixture.h"

#include <QProcess>

namespace {

TEST_F(ShellTest, ASecondStartHandsItsFileToTheFirstAndEndsWithZero) {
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return documents() == 2; }, 10000));
    EXPECT_EQ(current()->GetFileName(), file);
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "y = 7\r\n");
}

} // namespace
