/*
 * Trims text, answers questions about paths, moves files, lists folders by wildcard and compares
 * versions. Both wildcard functions rest on matchingEntries, which gives sorted names or, for a
 * folder that cannot be opened, an empty list. Paths and texts are plain byte strings, and the
 * trimming functions change the caller's string in place.
 */
#include "qvcommon/commontools.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/userfolders.h"

#include "numerics/messagesink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isBlank(char c) {
    // isspace is defined only for unsigned char values and EOF; a plain char can be negative for
    // bytes above 127, as in UTF-8 names.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The leading decimal digits of a text as a number (0 without digits).
long leadingNumber(std::string_view text) {
    long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // Capping at each digit keeps a long run of digits from overflowing; two parts above the
        // cap count as equal.
        value = std::min(value * 10 + (c - '0'), 999999999L);
    }
    return value;
}

std::array<long, 4> versionParts(std::string_view version) {
    std::array<long, 4> parts{};
    // "1.10.2b" gives {1, 10, 2, 0}: a part stops at its first non-digit, and parts not reached
    // stay 0. In "1.2.3.4.5" the fourth part is "4.5", which counts as 4.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The fourth part runs to the end of the text.
        std::size_t dot = i + 1 < parts.size() ? version.find('.') : std::string_view::npos;
        parts[i] = leadingNumber(version.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

// The names of the entries of a folder that match a pattern, without regard to case.
std::vector<std::string> matchingEntries(const std::string& folder, const std::string& pattern) {
    std::string where = folder;
    std::string wanted = pattern;
    if (wanted.empty()) {
        std::size_t slash = folder.find_last_of('/');
        where =
            slash == std::string::npos ? "." : folder.substr(0, std::max<std::size_t>(slash, 1));
        wanted = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    // By Windows custom "*.*" means every name, but fnmatch would demand a dot and miss names such
    // as "README".
    if (wanted == "*.*")
        wanted = "*";
    std::vector<std::string> names;
    DIR* listing = opendir(where.c_str());
    if (listing == nullptr)
        return names;
    while (const dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name != "." && name != ".." && fnmatch(wanted.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            names.push_back(std::move(name));
    }
    closedir(listing);
    // readdir promises no order; sorting gives callers the same list each time for the same
    // entries.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool CreatePath(const std::string& path) {
    if (path.size() < 2 || path[0] != '/')
        return false;
    return qv::win::makeFolders(path);
}

void CheckTrailingSlash(std::string& text) {
    if (text.empty() || text.back() != '/')
        text += '/';
}

void RemoveTrailingSlash(std::string& text) {
    RemoveTrailingSpaces(text);
    if (!text.empty() && text.back() == '/')
        text.pop_back();
}

std::size_t RemoveTrailingSpaces(std::string& text) {
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    return text.size();
}

void RemovePreceedingSpaces(std::string& text) {
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isBlank));
}

void RemoveSpaces(std::string& text) {
    text.erase(std::remove_if(text.begin(), text.end(), isBlank), text.end());
}

bool DoesFileExist(const std::string& path) {
    auto exists = [](std::string name) {
        // Must come before the slash is cut off, which would leave an empty name and the answer
        // false.
        if (name == "/")
            return true;
        if (!name.empty() && name.back() == '/')
            name.pop_back();
        struct stat info {};
        return !name.empty() && stat(name.c_str(), &info) == 0;
    };
    // A name here may end in blanks that belong to it; else they are ignored.
    std::string trimmed = path;
    RemoveTrailingSpaces(trimmed);
    return exists(path) || (trimmed != path && exists(trimmed));
}

bool DoesDirectoryExist(const std::string& path) {
    return DoesFileExist(path);
}

void ShowFileNotOpened(const std::string& path, int error) {
    qv::showMessage(
        qv::win::withRefusalReason("File \" " + path + " \" Could Not Be Opened!", error),
        "File Access", qv::MB_ICONEXCLAMATION);
}

bool CheckFileReadable(const std::string& path) {
    const int error = qv::win::checkReadableFile(path);
    if (error != 0)
        ShowFileNotOpened(path, error);
    return error == 0;
}

bool IsPathInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty())
        return false;
    auto resolved = [](const std::string& name) {
        std::error_code error;
        // Resolves links in the part of the path that exists, so a file not yet created can be
        // asked about. If that fails, "." and ".." are folded in the text alone.
        std::filesystem::path result = std::filesystem::weakly_canonical(name, error);
        if (error)
            result = std::filesystem::path(name).lexically_normal();
        // A path ending in "/" has an empty last element that would match no element of `inner`;
        // the parent path drops it. For "/" itself the parent is again "/".
        return result.has_filename() ? result : result.parent_path();
    };
    std::filesystem::path inner = resolved(path), outer = resolved(folder);
    // Compares whole path elements, not characters: "/a/b/c" is inside "/a/b", but "/a/bc" is not.
    // Reaching the end of `outer` means that each of its elements was matched.
    auto [end, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

bool MoveFileTo(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    // rename cannot cross file systems and reports EXDEV; only then is the file copied, with its
    // whole content held in memory. The source is removed after the target has been written, so a
    // failed copy leaves it in place.
    if (errno != EXDEV)
        return false;
    std::optional<std::string> content = qv::win::readWholeFile(from);
    if (!content || qv::win::replaceFileContent(to, *content) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

int GetNumFilesInPath(const std::string& folder, const std::string& pattern,
                      const std::string& excluded) {
    std::vector<std::string> names = matchingEntries(folder, pattern);
    if (excluded.empty())
        return static_cast<int>(names.size());
    return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        // A plain substring test that respects case, unlike the pattern, and takes "*" and "?"
        // literally.
        return name.find(excluded) == std::string::npos;
    }));
}

int GetFilesInPath(const std::string& folder, const std::string& pattern,
                   std::vector<std::string>& names) {
    std::vector<std::string> found = matchingEntries(folder, pattern);
    names.insert(names.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

bool GetUserAppDataDir(std::string& folder) {
    folder = qv::win::userConfigFolder();
    if (CreatePath(folder))
        return true;
    qv::showMessage("The user application data directory could not be found, this may be a "
                    "critical error.",
                    "GetUserAppDataDir Error", qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION);
    return false;
}

bool GetProgramFilesDir(std::string& folder) {
    folder = "/usr/bin";
    return true;
}

std::string GetExecDir() {
    std::string folder = qv::win::executableFolder();
    CheckTrailingSlash(folder);
    return folder;
}

std::string ConvertBSTRtoTCHAR(const char16_t* text, std::size_t size) {
    std::string result;
    // Written as i + 1 < size because size - 1 would wrap around for size 0. A size of 5 copies at
    // most 4 characters; a null text gives an empty string.
    for (std::size_t i = 0; text != nullptr && text[i] != 0 && i + 1 < size; ++i)
        result += static_cast<char>(text[i] & 0xFF);
    return result;
}

bool IsNewerVersion(std::string_view current, std::string_view other) {
    // Arrays compare part by part as numbers, so "1.10" is newer than "1.9", while "1.2" and
    // "1.2.0" are equal and neither is newer.
    return versionParts(other) > versionParts(current);
}
