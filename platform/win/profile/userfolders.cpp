/*
 * Builds folder paths from environment variables, with a fixed fallback for each. The home folder
 * is the base: the configuration, data and desktop folders are put under it when their own setting
 * gives no usable path. The desktop lookup reads its file from the configuration folder, so
 * XDG_CONFIG_HOME also decides where that file is sought. No folder is created or checked here, so
 * a returned path may not exist.
 */
#include "platform/win/profile/userfolders.h"

#include "platform/win/profile/filestore.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace qv::win {

namespace {

std::string withoutTrailingSlashes(std::string path) {
    // Stopping at one character keeps the root: "/" stays "/", while "/home/a//" becomes
    // "/home/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The value of an XDG variable when it holds an absolute path.
const char* absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails this test too, as its first character is the terminating null.
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

// The value of `XDG_DESKTOP_DIR="..."` in user-dirs.dirs, $HOME expanded.
std::string desktopFromUserDirs() {
    std::optional<std::string> content = readWholeFile(userConfigFolder() + "/user-dirs.dirs");
    if (!content)
        return {};
    std::string_view text = *content;
    constexpr std::string_view key = "XDG_DESKTOP_DIR=\"";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // On a last line without a line feed `end` is npos; substr clips the huge count to what is
        // left.
        std::string_view line = text.substr(start, end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line.substr(0, key.size()) != key)
            continue;
        line.remove_prefix(key.size());
        std::string_view value = line.substr(0, line.find('"'));
        // With home "/home/a", "$HOME/Desk" gives "/home/a/Desk".
        if (value.substr(0, 5) == "$HOME")
            return withoutTrailingSlashes(homeFolder() + std::string(value.substr(5)));
        // A relative or empty value does not end the search; a later line may still match.
        if (!value.empty() && value.front() == '/')
            return withoutTrailingSlashes(std::string(value));
    }
    return {};
}

} // namespace

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return withoutTrailingSlashes(home);
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir)
        return withoutTrailingSlashes(account->pw_dir);
    return "/";
}

std::string userConfigFolder() {
    if (const char* folder = absoluteVariable("XDG_CONFIG_HOME"))
        return withoutTrailingSlashes(folder);
    return homeFolder() + "/.config";
}

std::string userDataHome() {
    if (const char* folder = absoluteVariable("XDG_DATA_HOME"))
        return withoutTrailingSlashes(folder);
    return homeFolder() + "/.local/share";
}

std::string favoritesFolder() {
    return userDataHome() + "/Quarvel/Favorites";
}

std::string desktopFolder() {
    std::string folder = desktopFromUserDirs();
    return folder.empty() ? homeFolder() + "/Desktop" : folder;
}

std::string temporaryFolder() {
    // Unlike the XDG variables, a relative path is accepted here.
    if (const char* folder = std::getenv("TMPDIR"); folder != nullptr && folder[0] != '\0')
        return withoutTrailingSlashes(folder);
    return "/tmp";
}

std::string executableFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string below is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    return folderOf(std::string(path, static_cast<std::size_t>(length)));
}

} // namespace qv::win
