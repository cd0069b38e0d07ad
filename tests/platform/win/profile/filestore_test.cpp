// The shared opener of every reader: what is not a regular file, or is too large, is refused
// at once, without blocking and without reading. The temporaries that interrupted saves left
// are removed by the next save.
#include "platform/win/profile/filestore.h"

#include "tests/support/lockholder.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A temporary is removed only when its lock can be had: never by what its name's process
// id runs now. A locked one stays whoever holds it; an unlocked one goes, even when its
// name gives a running process (this one included).
TEST(FileStore, TheNextSaveRemovesOnlyTemporariesWhoseLockNobodyHolds) {
    ScratchFolder folder;
    folder.write("doc.qvd", "old");
    const pid_t gone = goneProcess();
    auto temporary = [](pid_t owner, int n = 0, const std::string& name = "doc.qvd") {
        return "." + name + "." + std::to_string(owner) + "." + std::to_string(n) + ".tmp";
    };
    const std::pair<std::string, bool> files[] = {
        {temporary(gone), true},                  // its process is gone
        {temporary(gone, 17), true},              //
        {temporary(getpid(), 99), true},          // a running process, but no save holds it
        {temporary(1, 3), true},                  // another running program's id
        {temporary(gone, 0, "notes.qvd"), false}, // the temporary of another file
        {".doc.qvd.12a.0.tmp", false},            // not a temporary's name
        {".doc.qvd." + std::to_string(gone) + ".tmp", false},
        {"doc.qvd." + std::to_string(gone) + ".0.tmp", false},
    };
    for (const auto& [name, removed] : files)
        folder.write(name, std::string(1000, 'x'));
    // Saves in progress in another process: one named as a gone process's, one as this
    // process's; the lock alone tells.
    const std::string live[] = {temporary(gone, 40), temporary(getpid(), 41)};
    std::vector<pid_t> holders;
    for (const std::string& name : live) {
        folder.write(name, "half a save");
        holders.push_back(processHoldingLock(folder.path(name)));
        ASSERT_GT(holders.back(), 0);
    }
    // A link of a temporary's name is not followed to what it names, nor removed.
    std::filesystem::create_symlink(folder.path("doc.qvd"), folder.path(temporary(gone, 5)));
    // Nor is a folder of that name.
    std::filesystem::create_directory(folder.path(temporary(gone, 6)));

    EXPECT_EQ(qv::win::replaceFileContent(folder.path("doc.qvd"), "new"), 0);
    EXPECT_EQ(folder.read("doc.qvd"), "new");
    for (const auto& [name, removed] : files)
        EXPECT_EQ(std::filesystem::exists(folder.path(name)), !removed) << name;
    for (const std::string& name : live)
        EXPECT_EQ(folder.read(name), "half a save") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path(temporary(gone, 5))));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path(temporary(gone, 6))));
    // Nothing of this save is left behind.
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 0);

    // Once a holder is gone, its temporary goes too.
    endProcess(holders[0]);
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path(live[0])));
    EXPECT_TRUE(std::filesystem::exists(folder.path(live[1])));
    endProcess(holders[1]);
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 1);
}

// A save holds its temporary's lock while it writes: a clean-up in another process at that
// moment cannot take it. (The failing write leaves the temporary for a look at it before
// it is removed.)
TEST(FileStore, ASaveHoldsItsTemporarysLockUntilItEnds) {
    ScratchFolder folder;
    folder.write("doc.qvd", "old");
    qv::win::failFileWritesAt(qv::win::FileWriteStep::rename);
    std::vector<std::string> seen;
    qv::win::onTemporaryWritten([&](const std::string& path) {
        pid_t child = fork();
        if (child == 0)
            _exit(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")));
        int status = 0;
        waitpid(child, &status, 0);
        seen.push_back(path);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(std::filesystem::exists(path));
    });
    EXPECT_NE(qv::win::replaceFileContent(folder.path("doc.qvd"), "new"), 0);
    qv::win::onTemporaryWritten(nullptr);
    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(folder.read("doc.qvd"), "old");
    EXPECT_EQ(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")), 0);
}

// A clean-up in another process that holds a new temporary's lock at the instant the save
// wants it may remove that file at any moment: the save gives the name up, removes the file
// it made, and writes under the next name, whose lock it holds until its rename.
TEST(FileStore, ASaveWhoseNewTemporaryIsLockedByAnotherTakesTheNextName) {
    ScratchFolder folder;
    folder.write("doc.qvd", "old");
    std::vector<std::string> created;
    pid_t holder = -1;
    qv::win::onTemporaryCreated([&](const std::string& path) {
        created.push_back(path);
        if (created.size() == 1)
            holder = processHoldingLock(path);
    });
    std::string written;
    qv::win::onTemporaryWritten([&](const std::string& path) {
        written = path;
        // Its lock is the save's: a clean-up elsewhere leaves it.
        pid_t child = fork();
        if (child == 0)
            _exit(qv::win::removeAbandonedTemporaries(folder.path("doc.qvd")));
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    });
    const int result = qv::win::replaceFileContent(folder.path("doc.qvd"), "new");
    qv::win::onTemporaryCreated(nullptr);
    qv::win::onTemporaryWritten(nullptr);
    ASSERT_GT(holder, 0);
    endProcess(holder);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.read("doc.qvd"), "new");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(written, created[1]);
    EXPECT_FALSE(std::filesystem::exists(created[0]));
    EXPECT_FALSE(std::filesystem::exists(created[1]));
}

// A folder that another process holds locked: the waiter hears of the file to be changed
// and the time waited; the lock is taken once the holder lets go, or the change goes on
// without it once the waiter says so.
TEST(FileStore, AFolderLockThatWaitsTellsItsWaiterAndCanGoOnWithoutTheLock) {
    ScratchFolder folder;
    const std::string file = folder.path("settings.ini");
    for (bool holderEnds : {true, false}) {
        SCOPED_TRACE(holderEnds ? "the holder ends" : "the waiter gives up");
        pid_t holder = processHoldingLock(folder.path(""));
        ASSERT_GT(holder, 0);
        std::vector<int> waits;
        auto previous = qv::win::setFolderLockWaiter([&](const std::string& named, int waitedMs) {
            EXPECT_EQ(named, file);
            waits.push_back(waitedMs);
            if (waits.size() < 3)
                return true;
            if (!holderEnds)
                return false;
            endProcess(holder);
            holder = -1;
            return true;
        });
        {
            qv::win::FolderLock lock(folder.path(""), file);
            if (holderEnds) {
                // Held by this process now: another one cannot take it.
                int probe = ::open(folder.path("").c_str(), O_RDONLY | O_DIRECTORY);
                pid_t other = fork();
                if (other == 0)
                    _exit(flock(probe, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
                int status = 0;
                waitpid(other, &status, 0);
                ::close(probe);
                EXPECT_EQ(WEXITSTATUS(status), 1);
            }
        }
        qv::win::setFolderLockWaiter(previous);
        ASSERT_EQ(waits.size(), 3u); // given up or taken right after the third
        EXPECT_GE(waits[0], 0);
        EXPECT_GT(waits[2], waits[0]);
        if (holder > 0)
            endProcess(holder);
    }
}

} // namespace

// A write beyond the process's file size limit is an error the writer reports as a file
// too large, not a signal that ends the program. Run in a child, whose limit and signal
// setting go with it.
TEST(FileStore, AWriteBeyondTheFileSizeLimitFailsAsTooLargeAndTheProgramGoesOn) {
    ScratchFolder folder;
    folder.write("doc.txt", "old");
    const std::string path = folder.path("doc.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qv::win::reportFileSizeLimitAsError();
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
        const int error = qv::win::replaceUserFile(path, {std::string(5000, 'x')});
        _exit(error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the write ended the process by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(folder.read("doc.txt"), "old");
    EXPECT_EQ(folder.entryCount(), 1u) << "no temporary left behind";
}

// The rule for the files the user named or opened: a file marked read only is kept, for
// every user (root too, who may write anything), and said to be read only; a file that may
// be written, a missing one and a folder's name (which the replace itself refuses) are no
// refusal.
TEST(FileStore, AUserFileMarkedReadOnlyIsRefusedAndKept) {
    ScratchFolder folder;
    folder.write("locked.txt", "old");
    chmod(folder.path("locked.txt").c_str(), 0444);
    folder.write("open.txt", "old");
    folder.write("folder/inside.txt", "kept");
    EXPECT_EQ(qv::win::replaceUserFile(folder.path("locked.txt"), {"new"}), qv::win::kReadOnlyFile);
    EXPECT_EQ(folder.read("locked.txt"), "old");
    EXPECT_EQ(qv::win::notWrittenText(folder.path("locked.txt"), qv::win::kReadOnlyFile),
              "The file " + folder.path("locked.txt") + " is read only and can not be saved.");
    EXPECT_EQ(qv::win::replaceUserFile(folder.path("open.txt"), {"new"}), 0);
    EXPECT_EQ(folder.read("open.txt"), "new");
    EXPECT_EQ(qv::win::replaceUserFile(folder.path("missing.txt"), {"new"}), 0);
    EXPECT_EQ(qv::win::replaceUserFile(folder.path("folder"), {"new"}), EISDIR);
    EXPECT_EQ(folder.read("folder/inside.txt"), "kept");
    // A folder of the system that takes no new names is one Quarvel may not write, not a
    // missing one.
    EXPECT_EQ(qv::win::replaceUserFile("/proc/qvtest.txt", {"new"}), EACCES);
}
