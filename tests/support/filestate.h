// What a file is on the disk: its bytes, its inode and its mode. A file left as it was keeps
// all three; a replace by renaming, which keeps the bytes and the mode, gives a new inode.
#pragma once

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>

struct FileState {
    std::string bytes;
    ino_t inode = 0;
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FileState& state) {
    return out << "inode " << state.inode << ", mode " << std::oct << (state.mode & 07777)
               << std::dec << ", bytes \"" << state.bytes << "\"";
}

// The state of the file at `path` (an empty one when it cannot be looked at).
inline FileState fileStateOf(const std::string& path) {
    FileState state;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return state;
    state.inode = info.st_ino;
    state.mode = info.st_mode;
    std::ifstream file(path, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return state;
}
