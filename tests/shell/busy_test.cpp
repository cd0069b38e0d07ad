// Files that arrive from outside (handed over by later starts, dropped) while the program
// is busy wait for it to be idle, and the ones that will not open are told in one notice
// instead of one box inside another for each.
#include "platform/win/services/singleinstance.h"
#include "resources/commandids.h"
#include "tests/shell/shellfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// Processes events as they come (QTest::qWaitFor sleeps between its rounds, which would
// make each of thousands of hand-overs wait) until `done` or ten minutes have passed.
template <typename Predicate> bool processEventsUntil(Predicate done) {
    QTimer wake; // the wait for events ends at least this often, to look at `done`
    wake.start(20);
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

std::string socketName(const char* test) {
    return std::string("QuarvelBusyTest-") + test + "-" +
           std::to_string(QCoreApplication::applicationPid());
}

TEST_F(ShellTest, ABurstOfHandOversOfMissingFilesGivesOneNoticeAtATime) {
    startAgain();
    qv::win::SingleInstance instance(socketName("burst"));
    ASSERT_TRUE(app->ListenForLaterStarts(instance));
    constexpr int burst = 5000;
    std::atomic<int> handedOver = 0;
    std::atomic<bool> done = false;
    // Later starts, one after the other as fast as they can, each with a missing file.
    std::thread starts([&] {
        qv::win::SingleInstance later(socketName("burst"));
        for (int i = 0; i < burst; ++i)
            if (later.HandOver(scratch.path("gone/" + std::to_string(i) + ".qvd")) ==
                qv::win::SingleInstance::HandOverResult::HandedOver)
                ++handedOver;
        done = true;
    });

    // The first file's notice is up while the others arrive: its loop processes them.
    script.then([&](TModalRequest& request) {
        EXPECT_TRUE(app->IsBusy());
        EXPECT_TRUE(processEventsUntil([&] { return done.load(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(app->GetWaitingFileCount(), static_cast<std::size_t>(burst - 1));
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Text, "\"" + scratch.path("gone/0.qvd") +
                                "\"\nThis file can not be found. Make sure you have selected "
                                "the correct path and file name.");
        return IDOK;
    });
    // Then one notice lists the rest.
    script.then([&](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Caption, "Open Quarvel File");
        EXPECT_EQ(box.Flags, 0x2030u);
        std::string expected;
        for (int i = 1; i <= 12; ++i)
            expected += "\"" + scratch.path("gone/" + std::to_string(i) + ".qvd") + "\"\n";
        expected += "... and 4987 more\nThese files can not be found. Make sure you have "
                    "selected the correct paths and file names.";
        EXPECT_EQ(box.Text, expected);
        return IDOK;
    });
    EXPECT_TRUE(processEventsUntil([&] { return script.kinds.size() == 2; }));
    starts.join();
    EXPECT_EQ(handedOver, burst);
    EXPECT_EQ(app->GetWaitingFileCount(), 0u);
    EXPECT_EQ(documents(), 1);

    // The program goes on: a file that exists opens when handed over.
    scratch.write("here.qvd", "x = 1\r\n");
    app->OpenHandedOverFile(scratch.path("here.qvd"));
    EXPECT_EQ(documents(), 2);
}

TEST_F(ShellTest, FilesPastTheDocumentLimitFilesAlreadyOpenAndFoldersAreToldInOneNotice) {
    startAgain();
    std::vector<std::string> files;
    for (int i = 0; i < 60; ++i) {
        files.push_back(scratch.path("many/" + std::to_string(i) + ".qvd"));
        scratch.write("many/" + std::to_string(i) + ".qvd", "a = 1\r\n");
    }
    files.push_back(files.front());
    files.push_back(scratch.path("many/none.qvd"));
    files.push_back(scratch.path("many"));
    script.then([&](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        std::string expected = "\"" + scratch.path("many/none.qvd") +
                               "\"\nThese files can not be found. Make sure you have selected "
                               "the correct paths and file names.\n\n\"" +
                               scratch.path("many") +
                               "\"\nThese files could not be opened: each is a folder, a "
                               "device, a pipe, or larger than the largest file Quarvel "
                               "reads.\n\n\"" +
                               files.front() +
                               "\"\nThese files are already open. A file can not be opened "
                               "more than once inside the Math Editor.\n\n";
        for (std::size_t i = 49; i < 60; ++i) // the first document and 49 files make 50
            expected += "\"" + files[i] + "\"\n";
        expected += "You have reached the Math Editor window limit! These files were not opened.";
        EXPECT_EQ(box.Text, expected);
        return IDOK;
    });
    app->AddFiles(files);
    EXPECT_EQ(documents(), 50);
    EXPECT_EQ(script.kinds.size(), 1u);
}

TEST_F(ShellTest, AFileHandedOverDuringAModalStepOpensWhenItCloses) {
    startAgain();
    scratch.write("later.qvd", "b = 2\r\n");
    // A modal step (here the Open dialog) runs its own loop: the hand-over waits for it.
    script.then([&](TModalRequest&) {
        app->OpenHandedOverFile(scratch.path("later.qvd"));
        QCoreApplication::processEvents();
        EXPECT_EQ(documents(), 1);
        return IDCANCEL;
    });
    command(qv::cmd::FileOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return documents() == 2; }, 10000));
    EXPECT_EQ(current()->GetFileName(), scratch.path("later.qvd"));
}

// Later starts that name the same files over and over while the program is busy: the
// notice names each file once.
TEST_F(ShellTest, ABurstThatNamesTheSameFilesManyTimesListsEachFileOnce) {
    startAgain();
    const std::vector<std::string> missing = {
        scratch.path("gone/a.qvd"), scratch.path("gone/b.qvd"), scratch.path("gone/c.qvd")};
    script.then([&](TModalRequest&) {
        for (int round = 0; round < 30; ++round)
            for (const std::string& file : missing)
                app->OpenHandedOverFile(file);
        QCoreApplication::processEvents();
        return IDCANCEL;
    });
    script.then([&](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Text, "\"" + missing[0] + "\"\n\"" + missing[1] + "\"\n\"" + missing[2] +
                                "\"\nThese files can not be found. Make sure you have selected "
                                "the correct paths and file names.");
        return IDOK;
    });
    command(qv::cmd::FileOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.kinds.size() == 2; }, 10000));
    EXPECT_EQ(app->GetWaitingFileCount(), 0u);
    EXPECT_EQ(documents(), 1);
}

} // namespace
