// Whole-file reading and replacing for the program's own files (settings, registry,
// libraries). A file is replaced by writing a temporary file in the same folder, flushing
// it to disk and renaming it over the old one, so a crash or a failing disk at any moment
// leaves either the old content or the new one, never a mixture. Read-modify-write cycles
// run under a lock on the file's folder, so two processes that change the same file one
// after the other never lose each other's change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::win {

// The whole content of the file; nullopt with errno set when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Replaces the file's content by `bytes` (creating the file when missing). Returns 0, or
// the errno value of the step that failed; the old content is then untouched. A symbolic
// link is followed, so the file it names is replaced and the link stays.
int replaceFileContent(const std::string& path, std::string_view bytes);

// Holds an exclusive advisory lock on a folder while it lives. A folder that cannot be
// opened is not locked (the writer still works, only without protection).
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor = -1;
};

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool makeFolders(const std::string& folder);

// The folder part of a path ("." for a bare file name).
std::string folderOf(const std::string& path);

// Test seam: the step of replaceFileContent that fails from now on (none: every step
// works). `write` fails after half of the bytes reached the temporary file.
enum class FileWriteStep { none, create, write, sync, rename };
void failFileWritesAt(FileWriteStep step);

} // namespace qv::win
