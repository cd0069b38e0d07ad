// What one function library file holds (its categories and functions), kept in memory
// between statements and between the Function Library dialog's looks at it. Every
// statement looks its names up in the libraries, and reading and scanning a library file
// costs far more than the statement itself; so the file is read again only when it changed:
// when its size, its modification or status-change time (to the nanosecond), its inode or
// its device differ from the last reading. A file changed in the last moments before it was
// read is read again at every lookup until its times have settled, since a second write
// within one tick of the file system's clock need not change them. A library edited while
// a document is open (twice in one second, or replaced by a rename) is thus seen by the
// next lookup.
#pragma once

#include "qvcommon/functionfiles.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LibraryFileCache {
public:
    using LibraryContents = VarFunIniFile::LibraryContents;
    using LibraryFunction = VarFunIniFile::LibraryFunction;

    // Makes sure the kept contents are those of `file` as the file is now: reads it again
    // when it is another file than the one last read, or its file changed since the last
    // reading (or could not be examined). A null `file` has no contents.
    void refresh(VarFunIniFile* file);
    // The first function, categories in file order, whose bare name (the part before '[')
    // equals `name` without regard to case; null when there is none.
    const LibraryFunction* find(std::string_view name) const;
    const std::vector<LibraryFunction>& functions() const { return contents_.functions; }
    // The categories and functions of the last reading.
    const LibraryContents& contents() const { return contents_; }

private:
    struct Signature {
        long long size = -1;
        long long modified_sec = 0, modified_nsec = 0;
        long long changed_sec = 0, changed_nsec = 0;
        unsigned long long inode = 0, device = 0;
        bool operator==(const Signature&) const = default;
    };
    // False when the file cannot be examined.
    static bool examine(const std::string& path, Signature& signature);
    // True when the file's last change lies far enough back that a later change must show
    // in its times.
    static bool settled(const Signature& signature);

    std::string path_;   // of the file last read
    bool known_ = false; // the kept contents are those of `path_` with `signature_`
    Signature signature_;
    LibraryContents contents_;
    // Upper-case bare name to the position of its first function in the contents.
    std::unordered_map<std::string, std::size_t> first_by_name_;
};
