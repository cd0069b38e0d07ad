#include "platform/win/profile/filestore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qv::win {

namespace {

FileWriteStep failingStep = FileWriteStep::none;
std::function<void(const std::string&)> temporaryWritten;
std::function<void(const std::string&)> temporaryCreated;

bool failsAt(FileWriteStep step) {
    return failingStep == step;
}

// The file that a write to `path` must replace: the target of a symbolic link.
std::string resolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The temporaries of a replace of the file `name` are named ".<name>.<pid>.<n>.tmp".
constexpr std::string_view temporarySuffix = ".tmp";

std::string temporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the folder entry is named like a temporary of the file `name`:
// ".<name>.<digits>.<digits>.tmp".
bool isTemporaryOf(std::string_view entry, const std::string& name) {
    const std::string prefix = temporaryPrefix(name);
    if (!entry.starts_with(prefix) || !entry.ends_with(temporarySuffix))
        return false;
    std::string_view middle = entry.substr(prefix.size());
    middle.remove_suffix(temporarySuffix.size());
    const std::size_t dot = middle.find('.');
    return dot != std::string_view::npos && allDigits(middle.substr(0, dot)) &&
           allDigits(middle.substr(dot + 1));
}

// Takes the temporary's lock without waiting. A save holds it from the temporary's
// creation until its rename, so a temporary whose lock can be had is no save's any more.
bool lockAtOnce(int descriptor) {
    int result;
    while ((result = flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the temporary at `path` when it is proven abandoned: a regular file of this
// user whose lock nobody holds. The name is removed only while it still names the file
// that was locked. True when it was removed.
bool removeWhenAbandoned(const std::string& path) {
    int descriptor =
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    const bool removed = ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                         opened.st_uid == ::geteuid() && lockAtOnce(descriptor) &&
                         ::lstat(path.c_str(), &named) == 0 && sameFile(opened, named) &&
                         ::unlink(path.c_str()) == 0;
    ::close(descriptor); // gives the lock back
    return removed;
}

// Creates a fresh temporary file beside `target` and takes its lock, which the save
// holds until the temporary is renamed or removed; returns its descriptor or -1.
int createTemporary(const std::string& target, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    std::string folder = folderOf(target);
    std::string name = fileNameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "/" + temporaryPrefix(name) + std::to_string(getpid()) + "." +
                        std::to_string(counter++) + std::string(temporarySuffix);
        int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (temporaryCreated)
            temporaryCreated(temporaryPath);
        struct stat opened {};
        struct stat named {};
        const bool locked = lockAtOnce(descriptor);
        // A folder whose files cannot be locked: the save goes on without the lock (and no
        // clean-up can prove its temporary abandoned, so none removes it).
        if (!locked && errno != EWOULDBLOCK)
            return descriptor;
        // Whether the name still names the new file: a clean-up may have locked and removed
        // it before the save's lock was taken.
        const bool stillOurs = ::fstat(descriptor, &opened) == 0 &&
                               ::lstat(temporaryPath.c_str(), &named) == 0 &&
                               sameFile(opened, named);
        if (locked && stillOurs)
            return descriptor;
        // A clean-up holds the new file's lock at this instant and may remove it at any
        // moment: the save gives the name up (removing the file while the name is still
        // ours) and takes the next one.
        if (stillOurs)
            ::unlink(temporaryPath.c_str());
        ::close(descriptor);
    }
    return -1;
}

// The error of a temporary that could not be made in `folder`: a folder that exists but
// takes no new names (the system's own folders such as /proc answer "no such file") is one
// that the program may not write, not a missing one.
int creationError(int error, const std::string& folder) {
    struct stat info {};
    if (error == ENOENT && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EACCES;
    return error;
}

void syncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        ::close(descriptor);
    }
}

std::atomic<std::uint64_t> readCount{0};

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileIdentity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

// Opens the file for reading without blocking (a pipe with no writer would otherwise hold
// the open for ever) and checks on the open descriptor what it is. Returns the descriptor
// with `info` filled, or -1 with errno set.
int openReadable(const std::string& path, struct stat& info) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return -1;
    int error = 0;
    if (::fstat(descriptor, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = kNotRegularFile;
    else if (static_cast<std::uint64_t>(info.st_size) > kLargestReadableFile)
        error = kFileTooLarge;
    if (error != 0) {
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace

void failFileWritesAt(FileWriteStep step) {
    failingStep = step;
}

void onTemporaryWritten(std::function<void(const std::string&)> observer) {
    temporaryWritten = std::move(observer);
}

void onTemporaryCreated(std::function<void(const std::string&)> observer) {
    temporaryCreated = std::move(observer);
}

bool makeFolders(const std::string& folder) {
    struct stat info {};
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string level = folder.substr(0, slash);
        if (!level.empty() && ::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::optional<FileIdentity> currentIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

std::optional<std::string> readWholeFile(const std::string& path, FileIdentity* identity,
                                         const StopAsking& stop) {
    struct stat info {};
    int descriptor = openReadable(path, info);
    if (descriptor < 0)
        return std::nullopt;
    ++readCount;
    if (identity != nullptr)
        *identity = identityOf(info);
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    StopAsker asker(stop);
    for (;;) {
        if (asker.stopped(content.size())) {
            ::close(descriptor);
            errno = ECANCELED;
            return std::nullopt;
        }
        ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            int saved = errno;
            ::close(descriptor);
            errno = saved;
            return std::nullopt;
        }
        if (count == 0)
            break;
        // A file that grows while it is read stops at the limit too.
        if (content.size() + static_cast<std::size_t>(count) > kLargestReadableFile) {
            ::close(descriptor);
            errno = kFileTooLarge;
            return std::nullopt;
        }
        content.append(block, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return content;
}

int checkReadableFile(const std::string& path) {
    struct stat info {};
    int descriptor = openReadable(path, info);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    return 0;
}

int unreadableFileError(const std::string& path) {
    const int error = checkReadableFile(path);
    return error == ENOENT ? 0 : error;
}

std::string refusalReason(int error) {
    switch (error) {
    case kNotRegularFile:
        return "It is not a regular file (it is a folder, a device or a pipe).";
    case kFileTooLarge:
        return "It is larger than " + std::to_string(kLargestReadableFile >> 20) +
               " MB, the largest file Quarvel reads.";
    default:
        return {};
    }
}

std::string withRefusalReason(const std::string& message, int error) {
    const std::string reason = refusalReason(error);
    return reason.empty() ? message : message + " " + reason;
}

std::string writeFailureReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Quarvel may not write there: the folder or the file is protected (permission "
               "denied).";
    case kReadOnlyFile:
        return "The file is marked read only.";
    case EROFS:
        return "The disk is mounted read only.";
    case ENOSPC:
    case EDQUOT:
        return "The disk is full.";
    case EFBIG:
        return "The file would be too large: larger than the disk or the system's file size "
               "limit allows.";
    case ENOENT:
    case ENOTDIR:
        return "The folder does not exist.";
    case ENAMETOOLONG:
        return "The name is too long.";
    case EINVAL:
    case EILSEQ:
        return "The name holds characters that the disk does not take.";
    case EISDIR:
        return "The name is that of a folder.";
    case EIO:
        return "The disk failed while the file was written.";
    case kIncompleteReading:
        return "Quarvel could not read all of it: bytes were left out or replaced, and a write "
               "from that reading would lose them.";
    case kTwoFormsReading:
        return "It holds text in two encodings, lines of 8-bit text and lines of UTF-16: a write "
               "in one from that reading could change what it holds.";
    case kMixedReading:
        return "It mixes UTF-8 with bytes that are not UTF-8, read in the Western set: written "
               "back in UTF-8, they could no longer be told apart.";
    case kGuessedReading:
        return "It was read as UTF-16 by a guess (it has no byte-order mark), and Quarvel "
               "writes UTF-8: a write from that reading could change what it holds.";
    default:
        return std::string("The system reported: ") + std::strerror(error) + ".";
    }
}

std::string notWrittenText(const std::string& path, int error) {
    // A file marked read only is refused in the words the document has always been refused
    // in, by every writer alike.
    if (error == kReadOnlyFile)
        return "The file " + path + " is read only and can not be saved.";
    return notWrittenText(path, writeFailureReason(error));
}

std::string notWrittenText(const std::string& path, const std::string& reason) {
    return "File " + path + " was not saved. " + reason;
}

int readOnlyMarkRefusal(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    // A folder's name or a device is refused by the replace itself, with its own reason.
    if (!S_ISREG(info.st_mode))
        return 0;
    // The mark holds for every user, the one who may write anything too.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return kReadOnlyFile;
    return 0;
}

int userFileRefusal(const std::string& path) {
    if (const int refusal = readOnlyMarkRefusal(path))
        return refusal;
    if (::access(path.c_str(), W_OK) != 0) {
        if (errno == EROFS)
            return EROFS;
        if (errno == EACCES)
            return kReadOnlyFile;
    }
    return 0;
}

int replaceUserFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
    if (const int refusal = userFileRefusal(path))
        return refusal;
    return replaceFileContent(path, pieces);
}

void reportFileSizeLimitAsError() {
    ::signal(SIGXFSZ, SIG_IGN);
}

std::uint64_t wholeFileReadCount() {
    return readCount;
}

int replaceFileContent(const std::string& path, std::string_view bytes) {
    return replaceFileContent(path, {bytes});
}

int replaceFileContent(const std::string& path, std::initializer_list<std::string_view> pieces) {
    const std::string target = resolvedTarget(path);
    std::string temporaryPath;
    int descriptor = failsAt(FileWriteStep::create) ? (errno = EACCES, -1)
                                                    : createTemporary(target, temporaryPath);
    if (descriptor < 0)
        return creationError(errno, folderOf(target));

    // The temporary goes while its lock is still held; closing gives the lock back.
    auto abandon = [&](int error) {
        ::unlink(temporaryPath.c_str());
        ::close(descriptor);
        return error;
    };

    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        fchmod(descriptor, old.st_mode & 07777);

    if (failsAt(FileWriteStep::write)) {
        std::size_t half = 0;
        for (std::string_view piece : pieces)
            half += piece.size();
        half /= 2;
        for (std::string_view piece : pieces) {
            const std::size_t part = std::min(piece.size(), half);
            writeAll(descriptor, piece.substr(0, part));
            half -= part;
        }
        return abandon(EIO);
    }
    for (std::string_view piece : pieces)
        if (!writeAll(descriptor, piece))
            return abandon(errno);
    if (failsAt(FileWriteStep::sync))
        return abandon(EIO);
    if (fsync(descriptor) != 0)
        return abandon(errno);
    if (temporaryWritten)
        temporaryWritten(temporaryPath);
    // Renamed while locked: until then a clean-up sees a live save. (The content is on
    // the disk already, so the close after the rename has nothing left to report.)
    if (failsAt(FileWriteStep::rename) || ::rename(temporaryPath.c_str(), target.c_str()) != 0)
        return abandon(failsAt(FileWriteStep::rename) ? EIO : errno);
    ::close(descriptor);
    syncFolder(folderOf(target));
    removeAbandonedTemporaries(target);
    return 0;
}

int removeAbandonedTemporaries(const std::string& target) {
    const std::string file = resolvedTarget(target);
    const std::string folder = folderOf(file);
    const std::string name = fileNameOf(file);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return 0;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
        if (isTemporaryOf(entry->d_name, name))
            found.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(listing);
    return static_cast<int>(std::count_if(found.begin(), found.end(), removeWhenAbandoned));
}

namespace {

FolderLockWaiter folderLockWaiter;

// Takes the lock if no other process holds it: 0, or the errno value of the refusal.
int tryLock(int descriptor) {
    int error = 0;
    do
        error = flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    while (error == EINTR);
    return error;
}

} // namespace

FolderLockWaiter setFolderLockWaiter(FolderLockWaiter waiter) {
    std::swap(folderLockWaiter, waiter);
    return waiter;
}

FolderLock::FolderLock(const std::string& folder, const std::string& file) {
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int error = tryLock(descriptor);
    if (error == EWOULDBLOCK && !folderLockWaiter) {
        while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
        return;
    }
    // A copy: the waiter may set another one while it runs.
    const FolderLockWaiter waiter = folderLockWaiter;
    const auto start = std::chrono::steady_clock::now();
    while (error == EWOULDBLOCK) {
        std::this_thread::sleep_for(std::chrono::milliseconds(folderLockPollMs));
        error = tryLock(descriptor);
        if (error != EWOULDBLOCK)
            break;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (!waiter(file.empty() ? folder : file, static_cast<int>(waited.count())))
            break;
    }
    if (error != 0) { // given up, or a lock the system refuses: on without it
        ::close(descriptor);
        descriptor = -1;
    }
}

FolderLock::~FolderLock() {
    if (descriptor >= 0)
        ::close(descriptor); // closing releases the lock
}

} // namespace qv::win
