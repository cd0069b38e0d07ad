// Whole-file reading and replacing for the program's own files (settings, registry,
// libraries). A file is replaced by writing a temporary file in the same folder (locked
// while it is written), flushing it to disk and renaming it over the old one, so a crash or a
// failing disk at any moment leaves either the old content or the new one, never a mixture.
// Read-modify-write cycles run under a lock on the file's folder, so two processes that change the
// same file one after the other never lose each other's change.
#pragma once

#include "platform/win/profile/stopasking.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace qv::win {

// The largest file that any reader of the program takes in (documents, graph files, point
// and data files, libraries, settings and registry files).
inline constexpr std::uint64_t kLargestReadableFile = std::uint64_t{256} << 20;

// Why a file could not be read, besides the errno of a failing open or read: the name
// stands for a folder, a device, a pipe or a socket, or for a file above the limit.
inline constexpr int kNotRegularFile = ENODEV;
inline constexpr int kFileTooLarge = EFBIG;

// What a file was when it was read: two reads with equal identities read the same bytes
// (a replace by renaming gives a new inode; a write in place a new size or time).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at the path now, without opening it; nullopt with errno set.
std::optional<FileIdentity> currentIdentity(const std::string& path);

// The whole content of the file; nullopt with errno set when it cannot be read. The file is
// opened without blocking and must be a regular file (kNotRegularFile) no larger than
// kLargestReadableFile (kFileTooLarge), so a device, a pipe or a folder is refused at once
// instead of being read for ever or blocking. `identity` receives what was read, once the
// file is open and before `stop` (when given) is first asked as stopasking.h says.
std::optional<std::string> readWholeFile(const std::string& path, FileIdentity* identity = nullptr,
                                         const StopAsking& stop = {});

// 0 when the file can be opened and is a regular file within the limit, else the errno
// that readWholeFile would fail with. Reads nothing.
int checkReadableFile(const std::string& path);

// Why a file that the program keeps its own data in (settings, registry) cannot be used:
// the error of checkReadableFile, but 0 for a missing file, which is simply one not yet
// written.
int unreadableFileError(const std::string& path);

// For the two refusals of readWholeFile (kNotRegularFile, kFileTooLarge), the sentence that
// says why, to follow a reader's own message naming the file; empty for any other error,
// which the reader's own message already describes.
std::string refusalReason(int error);
// The reader's message followed by the refusal's reason, if any, on the same line (the
// message may become a worksheet line's result).
std::string withRefusalReason(const std::string& message, int error);

// Why a file that the user named or opened is not replaced, besides the errno of a failing
// step: the file is marked read only (nobody may write it, or this user may not), which the
// program takes as the user's wish to keep it as it is.
inline constexpr int kReadOnlyFile = -1;

// Why a file could not be written, for the error that replaceFileContent or replaceUserFile
// returned: one sentence for a notice that names the file (permission, a file marked read
// only, a read-only disk, a full disk or a file size limit, a missing folder, a name the disk
// does not take ...).
std::string writeFailureReason(int error);
// The notice of every writer of a file that it did not write: "File <path> was not saved."
// and the reason, for an error as writeFailureReason takes it or a reason of the writer's own;
// for kReadOnlyFile, "The file <path> is read only and can not be saved.", as the document
// says it.
std::string notWrittenText(const std::string& path, int error);
std::string notWrittenText(const std::string& path, const std::string& reason);

// Why a writer that rewrites a file from its own reading of it (Save As Default into a
// graph file) leaves it as it is: the reading is not one the program may write over
// (textdecoding.h, readingDoubt). Each has its sentence in writeFailureReason.
inline constexpr int kIncompleteReading = -2; // bytes left out or replaced
inline constexpr int kTwoFormsReading = -3;   // 8-bit lines and UTF-16 lines
inline constexpr int kMixedReading = -4;      // UTF-8 mixed with Western bytes
inline constexpr int kGuessedReading = -5;    // UTF-16 without a byte-order mark

// Test seam: how many times readWholeFile has opened a file for reading.
std::uint64_t wholeFileReadCount();

// Replaces the file's content by `bytes` (creating the file when missing). Returns 0, or
// the errno value of the step that failed; the old content is then untouched. A symbolic
// link is followed, so the file it names is replaced and the link stays.
int replaceFileContent(const std::string& path, std::string_view bytes);
// The same with the content given as pieces written one after the other, so that a large
// content need not be joined in memory first.
int replaceFileContent(const std::string& path, std::initializer_list<std::string_view> pieces);

// Replaces a file that the user named or opened (a document, a graph file, a data file) as
// replaceFileContent does, but first applies the rule for such files: a file marked read
// only is refused (kReadOnlyFile) and kept, and a file on a disk mounted read only gives
// EROFS at once. Returns 0, or the error; the old content is then untouched.
int replaceUserFile(const std::string& path, std::initializer_list<std::string_view> pieces);
// The refusal of replaceUserFile before anything is written: 0 when the file may be
// replaced or does not exist yet, kReadOnlyFile, EROFS, or the errno of looking at it.
int userFileRefusal(const std::string& path);
// The part of that refusal that the program's own stores (the settings file, the registry
// files) follow: kReadOnlyFile for a regular file marked read only (no write permission for
// anyone), 0 for any other file or a missing one, or the errno of looking at it. A file this
// user may not write although it is not marked (one left by a run as another user in the
// user's own folder) is no refusal: the replace puts a file of the user's in its place.
int readOnlyMarkRefusal(const std::string& path);

// Lets a write beyond the process's file size limit fail with EFBIG, which the writers
// report as a file too large, instead of ending the program by SIGXFSZ. The program's start
// calls it once.
void reportFileSizeLimitAsError();

// Removes what interrupted replaces of `target` left beside it: files named like the
// temporaries of replaceFileContent (".<name>.<pid>.<n>.tmp") that are proven abandoned. A
// replace holds an exclusive lock (flock) on its temporary from its creation until the
// rename, so only a regular file of this user whose lock can be taken at once is removed;
// the save of any running process, whichever program or copy it is, is never touched.
// Returns how many were removed. replaceFileContent calls it after each replace, so the
// next save of a file clears what an earlier one left.
int removeAbandonedTemporaries(const std::string& target);

// Holds an exclusive advisory lock on a folder while it lives. A folder that cannot be
// opened is not locked (the writer still works, only without protection). While another
// process holds the lock, the waiter set by setFolderLockWaiter is called every
// folderLockPollMs with `file` (the file to be changed there; the folder when none is
// named) and the time waited so far; without a waiter the lock is waited for as long as
// it takes.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder, const std::string& file = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

// How often a FolderLock that waits looks again and tells its waiter.
constexpr int folderLockPollMs = 100;
// Answers whether to go on waiting for a folder's lock: false goes on without it (as for a
// folder that cannot be opened). Null: wait without telling anyone.
using FolderLockWaiter = std::function<bool(const std::string& file, int waitedMs)>;
// Sets the waiter of every FolderLock made from now on in this process; returns the one
// it replaces.
FolderLockWaiter setFolderLockWaiter(FolderLockWaiter waiter);

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool makeFolders(const std::string& folder);

// The folder part of a path ("." for a bare file name).
std::string folderOf(const std::string& path);

// Test seam: the step of replaceFileContent that fails from now on (none: every step
// works). `write` fails after half of the bytes reached the temporary file.
enum class FileWriteStep { none, create, write, sync, rename };
void failFileWritesAt(FileWriteStep step);
// Test seam: called by replaceFileContent with the temporary's path once its content is
// on the disk, before the rename (null: nothing is called).
void onTemporaryWritten(std::function<void(const std::string&)> observer);
// Test seam: called by replaceFileContent with each new temporary's path right after the
// file was made, before its lock is taken (null: nothing is called).
void onTemporaryCreated(std::function<void(const std::string&)> observer);

} // namespace qv::win
