// The shared opener of every reader: what is not a regular file, or is too large, is refused
// at once, without blocking and without reading. The temporaries that interrupted saves left
// are removed by the next save.
#include "platform/win/profile/filestore.h"

#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(FileStore, RefusesWhatIsNoRegularFileOrTooLarge) {
    ScratchFolder folder;
    ASSERT_EQ(mkfifo(folder.path("pipe.qvd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path("folder.qvd"));
    std::filesystem::create_symlink("/dev/zero", folder.path("zero.qvd"));
    // A sparse file one byte above the limit takes no room on the disk.
    folder.write("huge.qvd", "");
    ASSERT_EQ(truncate(folder.path("huge.qvd").c_str(),
                       static_cast<off_t>(qv::win::kLargestReadableFile + 1)),
              0);

    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {"/dev/zero", qv::win::kNotRegularFile},
        {folder.path("zero.qvd"), qv::win::kNotRegularFile},
        {folder.path("pipe.qvd"), qv::win::kNotRegularFile},
        {folder.path("folder.qvd"), qv::win::kNotRegularFile},
        {folder.path("huge.qvd"), qv::win::kFileTooLarge},
        {folder.path("missing.qvd"), ENOENT},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_FALSE(qv::win::readWholeFile(c.path)) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
        EXPECT_EQ(qv::win::checkReadableFile(c.path), c.error) << c.path;
    }
    EXPECT_EQ(qv::win::withRefusalReason("Not read.", qv::win::kNotRegularFile),
              "Not read. It is not a regular file (it is a folder, a device or a pipe).");
    EXPECT_EQ(qv::win::withRefusalReason("Not read.", qv::win::kFileTooLarge),
              "Not read. It is larger than 256 MB, the largest file Quarvel reads.");
    EXPECT_EQ(qv::win::withRefusalReason("Not read.", ENOENT), "Not read.");

    // An ordinary file is read whole.
    folder.write("small.qvd", "x = 1\r\n");
    EXPECT_EQ(qv::win::checkReadableFile(folder.path("small.qvd")), 0);
    EXPECT_EQ(qv::win::readWholeFile(folder.path("small.qvd")), "x = 1\r\n");
}

// A child process that ends at once; its id names a process that is gone.
pid_t goneProcess() {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A child process that runs until it is killed: a copy of this program (it only waits), or
// another program.
pid_t runningProcess(bool sameProgram) {
    pid_t child = fork();
    if (child == 0) {
        if (sameProgram)
            for (;;)
                pause();
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(1);
    }
    return child;
}

// A content given in pieces is written as their sequence; a write that fails half-way
// leaves the old content.
TEST(FileStore, AContentInPiecesIsWrittenWholeOrNotAtAll) {
    ScratchFolder folder;
    folder.write("doc.qvd", "old");
    EXPECT_EQ(qv::win::replaceFileContent(folder.path("doc.qvd"), {"first ", "", "second"}), 0);
    EXPECT_EQ(folder.read("doc.qvd"), "first second");
    qv::win::failFileWritesAt(qv::win::FileWriteStep::write);
    EXPECT_NE(qv::win::replaceFileContent(folder.path("doc.qvd"), {"new ", "content"}), 0);
    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);
    EXPECT_EQ(folder.read("doc.qvd"), "first second");
}

TEST(FileStore, TheNextSaveRemovesTheTemporariesOfInterruptedSaves) {
    ScratchFolder folder;
    folder.write("doc.qvd", "old");
    const pid_t gone = goneProcess();
    const pid_t copy = runningProcess(true);
    const pid_t other = runningProcess(false);
    // Wait until the other program runs as itself, not as the copy that forked it.
    const std::string otherExecutable = "/proc/" + std::to_string(other) + "/exe";
    std::error_code error;
    for (int i = 0;
         i < 500 && std::filesystem::read_symlink(otherExecutable, error).filename() != "sleep";
         ++i)
        usleep(10000);
    auto temporary = [](pid_t owner, int n = 0, const std::string& name = "doc.qvd") {
        return "." + name + "." + std::to_string(owner) + "." + std::to_string(n) + ".tmp";
    };
    const std::pair<std::string, bool> files[] = {
        {temporary(gone), true},                  // its process is gone
        {temporary(gone, 17), true},              //
        {temporary(other), true},                 // its id now runs another program
        {temporary(copy), false},                 // a running copy may be saving
        {temporary(getpid(), 99), false},         // this process may be saving
        {temporary(gone, 0, "notes.qvd"), false}, // the temporary of another file
        {".doc.qvd.12a.0.tmp", false},            // not a temporary's name
        {".doc.qvd." + std::to_string(gone) + ".tmp", false},
        {"doc.qvd." + std::to_string(gone) + ".0.tmp", false},
    };
    for (const auto& [name, removed] : files)
        folder.write(name, std::string(1000, 'x'));
    // A link of a temporary's name is not followed to what it names.
    std::filesystem::create_symlink(folder.path("doc.qvd"), folder.path(temporary(gone, 5)));

    EXPECT_EQ(qv::win::replaceFileContent(folder.path("doc.qvd"), "new"), 0);
    EXPECT_EQ(folder.read("doc.qvd"), "new");
    for (const auto& [name, removed] : files)
        EXPECT_EQ(std::filesystem::exists(folder.path(name)), !removed) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path(temporary(gone, 5))));
    // Nothing of this save is left behind.
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 0);

    kill(copy, SIGKILL);
    kill(other, SIGKILL);
    waitpid(copy, nullptr, 0);
    waitpid(other, nullptr, 0);
    // Once the copy is gone, its temporary goes too.
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path(temporary(copy))));
}

} // namespace
