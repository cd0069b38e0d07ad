/*
 * Creates, recognises and deletes the temporary files of one per-user folder. Creation and
 * clean-up both begin with the folder, which is made and checked anew on each call, and give up
 * when it comes back empty. The letter case of the names ties the two together: clean-up accepts
 * only names in the case that creation writes, so the prefix and extension cannot change without
 * the name check.
 */
#include "shell/tempfiles.h"

#include "platform/win/profile/userfolders.h"
#include "qvcommon/commontools.h"

#include <cstdio>
#include <fcntl.h>
#include <random>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* prefix = "Qvd";
constexpr const char* extension = ".TMP";

} // namespace

std::string DocumentTempFolder() {
    std::string folder = qv::win::temporaryFolder() + "/Quarvel-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Another user may have made the name first in a shared folder: only a real folder
    // of our own, closed to others, will do.
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link is refused even when it points to a
    // suitable folder.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
        return {};
    return folder + "/";
}

std::string CreateDocumentTempFile() {
    std::string folder = DocumentTempFolder();
    if (folder.empty())
        return {};
    static std::mt19937 numbers{std::random_device{}()};
    for (int attempt = 0; attempt < 65536; ++attempt) {
        char name[16];
        // The number 0x2A gives "Qvd002A.TMP": eleven characters and the terminator, within the
        // sixteen of the buffer.
        std::snprintf(name, sizeof name, "%s%04X%s", prefix,
                      static_cast<unsigned>(numbers() & 0xFFFF), extension);
        std::string path = folder + name;
        // O_EXCL makes the test for a free name and the creation one step. A taken name fails with
        // EEXIST and another number is drawn; a different error ends the search.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

bool IsLeftoverTempFileName(const std::string& fileName) {
    const std::size_t size = fileName.size();
    bool matches = size >= 7 && fileName.find('/') == std::string::npos &&
                   strncasecmp(fileName.c_str(), "qvd", 3) == 0 &&
                   strcasecmp(fileName.c_str() + size - 4, ".tmp") == 0;
    // "Qvd002A.TMP" passes, while "qvd002A.tmp" matches the pattern but is left alone.
    return matches && fileName.find("qvd") == std::string::npos &&
           fileName.find(".tmp") == std::string::npos;
}

int RemoveAllTempFiles() {
    std::string folder = DocumentTempFolder();
    if (folder.empty())
        return 0;
    std::vector<std::string> names;
    GetFilesInPath(folder, "qvd*.tmp", names);
    int removed = 0;
    for (const std::string& name : names) {
        if (!IsLeftoverTempFileName(name))
            continue;
        std::string path = folder + name;
        struct stat info {};
        // A file counts as removed only when unlink succeeds; folders and links are skipped.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}
