#include "filestore.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::win {

namespace {

FileWriteStep failingStep = FileWriteStep::none;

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

// Creates a fresh temporary file beside `target`; returns its descriptor or -1.
int createTemporary(const std::string& target, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    std::string folder = folderOf(target);
    std::string name = target.substr(target.find_last_of('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "/." + name + "." + std::to_string(getpid()) + "." +
                        std::to_string(counter++) + ".tmp";
        int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

void syncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

void failFileWritesAt(FileWriteStep step) {
    failingStep = step;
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

std::optional<std::string> readWholeFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string content;
    char block[16384];
    for (;;) {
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
        content.append(block, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return content;
}

int replaceFileContent(const std::string& path, std::string_view bytes) {
    const std::string target = resolvedTarget(path);
    std::string temporaryPath;
    int descriptor = failsAt(FileWriteStep::create) ? (errno = EACCES, -1)
                                                    : createTemporary(target, temporaryPath);
    if (descriptor < 0)
        return errno;

    auto abandon = [&](int error) {
        ::close(descriptor);
        ::unlink(temporaryPath.c_str());
        return error;
    };

    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (stat(target.c_str(), &old) == 0)
        fchmod(descriptor, old.st_mode & 07777);

    if (failsAt(FileWriteStep::write)) {
        writeAll(descriptor, bytes.substr(0, bytes.size() / 2));
        return abandon(EIO);
    }
    if (!writeAll(descriptor, bytes))
        return abandon(errno);
    if (failsAt(FileWriteStep::sync))
        return abandon(EIO);
    if (fsync(descriptor) != 0)
        return abandon(errno);
    if (::close(descriptor) != 0) {
        int error = errno;
        ::unlink(temporaryPath.c_str());
        return error;
    }
    if (failsAt(FileWriteStep::rename) || ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        int error = failsAt(FileWriteStep::rename) ? EIO : errno;
        ::unlink(temporaryPath.c_str());
        return error;
    }
    syncFolder(folderOf(target));
    return 0;
}

FolderLock::FolderLock(const std::string& folder) {
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (descriptor >= 0)
        ::close(descriptor); // closing releases the lock
}

} // namespace qv::win
