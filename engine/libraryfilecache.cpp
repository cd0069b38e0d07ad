#include "engine/libraryfilecache.h"

#include "engine/tokencharacters.h"

#include <sys/stat.h>

#include <ctime>

namespace {

// File times are kept to a clock tick of the file system (up to two seconds on some), so
// two writes within one tick can leave the same times and size behind. A reading is trusted
// to stand for the file only once the file's last change lies this far before the reading.
constexpr long long kTimestampMargin = 2;

std::string upperBareName(std::string_view name) {
    std::string upper(name.substr(0, name.find('[')));
    for (char& c : upper) {
        c = qv::tokens::toUpper(c);
    }
    return upper;
}

} // namespace

bool LibraryFileCache::examine(const std::string& path, Signature& signature) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    signature.size = static_cast<long long>(status.st_size);
    signature.modified_sec = static_cast<long long>(status.st_mtim.tv_sec);
    signature.modified_nsec = static_cast<long long>(status.st_mtim.tv_nsec);
    signature.changed_sec = static_cast<long long>(status.st_ctim.tv_sec);
    signature.changed_nsec = static_cast<long long>(status.st_ctim.tv_nsec);
    signature.inode = static_cast<unsigned long long>(status.st_ino);
    signature.device = static_cast<unsigned long long>(status.st_dev);
    return true;
}

bool LibraryFileCache::settled(const Signature& signature) {
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    return signature.changed_sec < static_cast<long long>(clock.tv_sec) - kTimestampMargin;
}

void LibraryFileCache::refresh(VarFunIniFile* file) {
    if (file == nullptr) {
        known_ = false;
        path_.clear();
        contents_ = {};
        first_by_name_.clear();
        return;
    }
    // The file is examined before it is read: a change made while it is read then shows
    // at the next refresh.
    Signature now;
    const bool examined = examine(file->GetPath(), now);
    if (examined && known_ && file->GetPath() == path_ && now == signature_) {
        return;
    }
    // A file that cannot be examined is read all the same, so that its reader reports it.
    contents_ = file->ReadLibrary();
    path_ = file->GetPath();
    signature_ = now;
    known_ = examined && settled(now);
    first_by_name_.clear();
    for (std::size_t i = 0; i < contents_.functions.size(); ++i) {
        first_by_name_.try_emplace(upperBareName(contents_.functions[i].fullName), i);
    }
}

const LibraryFileCache::LibraryFunction* LibraryFileCache::find(std::string_view name) const {
    auto found = first_by_name_.find(upperBareName(name));
    return found == first_by_name_.end() ? nullptr : &contents_.functions[found->second];
}
