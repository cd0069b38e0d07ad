// A private folder for the files of one fuzz run, made once per run in the fuzz build's
// scratch folder and removed as the run exits, also at the end of its time. A run that
// libFuzzer ends at once (a finding, a time-out, an interrupt) leaves it there, in the
// build tree, where the next fuzz run clears it away.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace qv::fuzz {

class ScratchFolder {
public:
    // `prefix` names the target's folders, so that a leftover one says whose it is.
    explicit ScratchFolder(const std::string& prefix) {
        // The folder that fuzz/run.sh names (in memory where it can: the file readers
        // write and sync files for every input, which on a disk takes most of their time),
        // else the build tree's.
        const char* named = std::getenv("QV_FUZZ_SCRATCH");
        const std::string root = named && *named ? named : QV_FUZZ_SCRATCH_FOLDER;
        std::filesystem::create_directories(root);
        std::string pattern = root + "/" + prefix + ".XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path, ending in a slash.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace qv::fuzz
