/*
 * Reads, writes and deletes registry data through one cached open key. The calls that take a path
 * go through openKey, which makes the path current, reopens the key when path, root or access
 * differs, and leaves the handle for ReadText, WriteText, ReadInt or WriteInt. Those four refuse
 * to work unless the key was opened before with the matching access. A root named in a path stays
 * in `root` and so also applies to later paths that name none. Deletion uses handles of its own
 * and drops the cached key first.
 */
#include "qvcommon/registryeditor.h"

#include "qvcommon/commontools.h"

#include "numerics/messagesink.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr unsigned warning = qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION;
// SetCurrentKey cuts a longer path to this length instead of refusing it.
constexpr std::size_t longestPath = 256;

// The roots a path may name, in the order they are tested.
const std::pair<std::string_view, HKEY> rootNames[] = {
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
    {"HKEY_USERS", HKEY_USERS},
};

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string openFailureText(LONG code, const char* purpose) {
    std::string reason = code == ERROR_ACCESS_DENIED ? std::string("access is denied")
                                                     : "error code = " + std::to_string(code);
    return "<RegOpenKeyEx> Failed to open registry key... " + reason +
           ". You or this program may not have privilages to " + purpose +
           " the registry, please check your administrative privilages";
}

} // namespace

CRegistryEdit::~CRegistryEdit() {
    CloseRegistryKey();
}

// The write leaves the key open for writing only, so the read closes it and opens it again. The
// default 0 differs from the 1 written, so a failed read gives false.
bool CRegistryEdit::TestRegistry() {
    WriteRegistryInt("Software\\Quarvel", "RegTest", 1);
    return ReadRegistryInt("Software\\Quarvel", "RegTest", 0) == 1;
}

bool CRegistryEdit::ReadRegistryText(const std::string& path, const std::string& name,
                                     std::string& text) {
    text.clear();
    return OpenReadKey(path) == ERROR_SUCCESS && ReadText(name, text);
}

bool CRegistryEdit::WriteRegistryText(const std::string& path, const std::string& name,
                                      const std::string& text) {
    return OpenWriteKey(path) == ERROR_SUCCESS && WriteText(name, text);
}

DWORD CRegistryEdit::ReadRegistryInt(const std::string& path, const std::string& name,
                                     DWORD defaultValue) {
    DWORD number = 0;
    // && binds tighter than ?:, so the number is used only when both the open and the read
    // succeed.
    return OpenReadKey(path) == ERROR_SUCCESS && ReadInt(name, number) ? number : defaultValue;
}

bool CRegistryEdit::WriteRegistryInt(const std::string& path, const std::string& name,
                                     DWORD number) {
    return OpenWriteKey(path) == ERROR_SUCCESS && WriteInt(name, number);
}

LONG CRegistryEdit::OpenWriteKey() {
    return openKey(nullptr, Mode::write);
}

LONG CRegistryEdit::OpenWriteKey(const std::string& path) {
    return openKey(&path, Mode::write);
}

LONG CRegistryEdit::OpenReadKey() {
    return openKey(nullptr, Mode::read);
}

LONG CRegistryEdit::OpenReadKey(const std::string& path) {
    return openKey(&path, Mode::read);
}

LONG CRegistryEdit::openKey(const std::string* path, Mode wanted) {
    // SetCurrentKey must run before the reuse test because it may switch `root`. It reports only a
    // change of path, which is why keyRoot is compared as well: the same subpath under
    // HKEY_CURRENT_USER after HKEY_LOCAL_MACHINE returns false here but still needs a new handle.
    bool changed = path != nullptr && SetCurrentKey(*path);
    // The open key serves again only for the same path under the same root.
    if (!changed && mode == wanted && key != nullptr && keyRoot == root)
        return ERROR_SUCCESS;
    CloseRegistryKey();

    HKEY opened = nullptr;
    LONG code;
    if (wanted == Mode::write) {
        code = RegOpenKeyEx(root, current.c_str(), 0, KEY_WRITE, &opened);
        // A failed open for any reason leads to the create call, whose code replaces the first
        // one, so a box appears only when both fail.
        if (code != ERROR_SUCCESS)
            code = RegCreateKeyEx(root, current.c_str(), 0, "QuarvelKey", REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE, nullptr, &opened, nullptr);
    } else {
        code = RegOpenKeyEx(root, current.c_str(), 0, KEY_READ, &opened);
        if (code == ERROR_FILE_NOT_FOUND) {
            // Every read of the missing key then fails quietly.
            mode = Mode::read;
            return code;
        }
    }
    if (code != ERROR_SUCCESS) {
        const char* caption =
            wanted == Mode::write ? "Registry OpenWriteKey" : "Registry OpenReadKey";
        GetLastWinApiError(caption, false);
        qv::showMessage(openFailureText(code, wanted == Mode::write ? "write to" : "access"),
                        caption, warning);
        return code;
    }
    // The three fields are set together and only on success. After a failure the key stays null,
    // so the next call tries to open it again.
    key = opened;
    keyRoot = root;
    mode = wanted;
    return ERROR_SUCCESS;
}

bool CRegistryEdit::ReadText(const std::string& name, std::string& text) {
    if (mode != Mode::read || key == nullptr)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // The first query gave only type and size, so the buffer fits the stored bytes. Copying
    // through c_str() below ends the text at the first null, which drops the stored terminator;
    // std::string supplies one if the data has none.
    std::string bytes(size, '\0');
    if (RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                        &size) != ERROR_SUCCESS)
        return false;
    text = bytes.c_str();
    return true;
}

bool CRegistryEdit::WriteText(const std::string& name, const std::string& text) {
    if (mode != Mode::write || key == nullptr)
        return false;
    // The size counts the terminating null: "abc" is stored as 4 bytes.
    return RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool CRegistryEdit::ReadInt(const std::string& name, DWORD& number) {
    if (mode != Mode::read || key == nullptr)
        return false;
    DWORD type = 0;
    DWORD size = sizeof number;
    DWORD value = 0;
    // The value goes into a local first, so `number` keeps its old content when the query fails or
    // the type is not REG_DWORD. Data longer than a DWORD makes the query fail.
    if (RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                        &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    number = value;
    return true;
}

bool CRegistryEdit::WriteInt(const std::string& name, DWORD number) {
    if (mode != Mode::write || key == nullptr)
        return false;
    return RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                         sizeof number) == ERROR_SUCCESS;
}

// Leading separators are skipped, then a root name is taken off if a separator follows it.
// "HKEY_CURRENT_USER\Software\Quarvel" sets root to HKEY_CURRENT_USER and current to
// "Software\Quarvel". "HKEY_USERS" alone has no separator after it and is kept as an ordinary
// path. The comparison is case-sensitive.
bool CRegistryEdit::SetCurrentKey(const std::string& path) {
    std::string_view rest = path;
    while (!rest.empty() && isSeparator(rest.front()))
        rest.remove_prefix(1);
    if (rest.substr(0, 2) == "HK") {
        for (const auto& [name, handle] : rootNames) {
            if (rest.size() > name.size() && rest.substr(0, name.size()) == name &&
                isSeparator(rest[name.size()])) {
                root = handle;
                rest.remove_prefix(name.size());
                while (!rest.empty() && isSeparator(rest.front()))
                    rest.remove_prefix(1);
                break;
            }
        }
    }
    std::string next(rest.substr(0, longestPath));
    if (next == current)
        return false;
    current = std::move(next);
    return true;
}

// Resetting all three fields keeps openKey from reusing a closed handle, and makes a second call
// do nothing.
void CRegistryEdit::CloseRegistryKey() {
    if (key != nullptr)
        RegCloseKey(key);
    key = nullptr;
    keyRoot = nullptr;
    mode = Mode::none;
}

// The name is relative to `root`; the current path plays no part.
LONG CRegistryEdit::DeleteKeyComplete(const std::string& name) {
    return deleteTree(root, name);
}

LONG CRegistryEdit::DeleteLowerKeys(HKEY parent, const std::string& name) {
    return deleteTree(parent, name);
}

// Deletes depth first, because RegDeleteKey does not remove a key that still has subkeys. It stops
// at the first error, and the subkeys deleted until then stay deleted.
LONG CRegistryEdit::deleteTree(HKEY parent, const std::string& name) {
    CloseRegistryKey();
    // An empty name would open the parent itself, and the loop would then delete the parent's
    // subkeys.
    if (name.empty())
        return ERROR_BADKEY;
    HKEY opened = nullptr;
    LONG result =
        RegOpenKeyEx(parent, name.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_DELETE, &opened);
    if (result != ERROR_SUCCESS) {
        // Codes 1 to 3 (a missing key or path among them) need no box.
        if (result > ERROR_PATH_NOT_FOUND)
            GetLastWinApiError("Open Registry Key", false);
        return result;
    }
    for (;;) {
        char subkey[256];
        // RegEnumKeyEx overwrites size with the length of the name, so it is set anew in each
        // round.
        DWORD size = sizeof subkey;
        // The index stays 0 because each deletion moves the remaining subkeys up. With subkeys B
        // and C, the first round deletes one, the second finds the other at 0, and the third gets
        // ERROR_NO_MORE_ITEMS and deletes the key itself.
        result = RegEnumKeyEx(opened, 0, subkey, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            result = RegDeleteKey(parent, name.c_str());
            break;
        }
        if (result != ERROR_SUCCESS || (result = DeleteLowerKeys(opened, subkey)) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(opened);
    return result;
}

DWORD CRegistryEdit::GetLastWinApiError(const std::string& caption, bool silent) {
    // The leading :: selects the free function; without it this method would call itself without
    // end.
    return ::GetLastWinApiError(caption, silent);
}
