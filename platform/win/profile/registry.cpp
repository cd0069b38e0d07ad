/*
 * Serves registry calls from one text file per root. A handle points to a RegistryKey with a root
 * index, a path and the rights asked for; roots are static objects, while opened keys live on the
 * heap and are tracked in openKeys. Queries and enumeration go through inspect, which loads the
 * root's content and hands it to a callback. Setting and deleting values go through change and on
 * into modify; creating and deleting keys call modify directly. A handle holds no content, so a
 * key removed elsewhere shows up as ERROR_KEY_DELETED when its values are next read or changed.
 */
#include "platform/win/profile/registry.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/inifilecache.h"
#include "platform/win/profile/registryfile.h"
#include "platform/win/profile/userfolders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

struct RegistryKey {
    // Index into rootNames and rootKeys; a key opened below another takes it over from the parent.
    int root;
    std::string path; // components joined by a backslash; empty for the root itself
    // The rights asked for at opening; checkKey compares later calls against them.
    REGSAM access;
};

namespace {

// The position is the root index and fileOf builds the file name from the text, so reordering or
// renaming an entry would send a root to another file.
constexpr const char* rootNames[] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

// Element i carries root index i and an empty path. These objects are static, so RegCloseKey
// returns early for them instead of deleting.
RegistryKey rootKeys[] = {{0, {}, KEY_ALL_ACCESS}, {1, {}, KEY_ALL_ACCESS}, {2, {}, KEY_ALL_ACCESS},
                          {3, {}, KEY_ALL_ACCESS}, {4, {}, KEY_ALL_ACCESS}, {5, {}, KEY_ALL_ACCESS},
                          {6, {}, KEY_ALL_ACCESS}};

// Guards the set openKeys, not the RegistryKey objects it points to.
std::mutex handlesMutex;
std::unordered_set<HKEY> openKeys;

using qv::win::IniDocument;
using namespace qv::win::registry;

// Hands the code back so that a caller can record and return it in one statement.
LONG failure(LONG code) {
    SetLastError(static_cast<DWORD>(code));
    return code;
}

bool isRoot(HKEY key) {
    return key >= std::begin(rootKeys) && key < std::end(rootKeys);
}

// Looks the pointer up by address and does not dereference it, so a handle already closed can be
// tested without reading freed memory.
bool isValid(HKEY key) {
    if (key == nullptr)
        return false;
    if (isRoot(key))
        return true;
    std::lock_guard lock(handlesMutex);
    return openKeys.count(key) != 0;
}

std::string registryFolder() {
    return qv::win::userConfigFolder() + "/Quarvel/Registry";
}

std::string fileOf(int root) {
    return registryFolder() + "/" + rootNames[root] + ".reg";
}

// The root's content; empty when it cannot be read.
std::shared_ptr<const IniDocument> load(int root) {
    return qv::win::readIniFileOrEmpty(fileOf(root));
}

// Runs `change` on the root's current content under the folder lock and writes the
// result back when it succeeded and changed something.
template <class Change> LONG modify(int root, Change change) {
    // The folder has to exist before the lock is taken on it and before a first file is written
    // there.
    if (!qv::win::makeFolders(registryFolder()))
        return failure(qv::win::errorFromErrno(errno));
    qv::win::FolderLock lock(registryFolder(), fileOf(root));
    // Reading has to follow the lock: content read earlier could lack another process's change,
    // and the write below would then undo it.
    std::shared_ptr<const IniDocument> current = qv::win::readIniFile(fileOf(root));
    // A missing file (ENOENT) is a root with nothing stored yet and starts as an empty document.
    // Another read error stops here, as going on would replace existing content with a nearly
    // empty file.
    if (!current && errno != ENOENT)
        return failure(qv::win::errorFromErrno(errno));
    // The shared content is const, so the callback edits a copy; when it fails, the copy is
    // dropped and the file stays as it was.
    IniDocument document = current ? *current : IniDocument();
    bool changed = false;
    LONG code = change(document, changed);
    if (code != ERROR_SUCCESS)
        return failure(code);
    // Without a change the file is not rewritten, as when RegCreateKeyEx finds the whole path
    // present.
    if (changed)
        if (int error = qv::win::writeIniFile(fileOf(root), std::move(document)))
            return failure(qv::win::errorFromErrno(error));
    return ERROR_SUCCESS;
}

// Joins the components of both paths, which drops stray backslashes: Software with \App\\Main
// gives Software\App\Main. A null or empty `subKey` gives the key's own path.
std::string pathBelow(HKEY key, const char* subKey) {
    std::vector<std::string> parts = components(key->path);
    for (std::string& part : components(subKey ? subKey : ""))
        parts.push_back(std::move(part));
    return joined(parts, parts.size());
}

// Copies a name into a caller's buffer whose size (with the terminator) is in `size`.
LONG copyName(const std::string& name, char* buffer, DWORD* size) {
    if (buffer == nullptr || size == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The terminator needs a place too: "Run" fits into 4 bytes, and the size then comes back as
    // 3. When the name does not fit, the size is left as it was.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Copies value bytes for a query; `data` null asks for the size only.
LONG copyData(const StoredValue& value, DWORD* type, BYTE* data, DWORD* size) {
    // The type is given out before the size checks, so a caller that gets ERROR_MORE_DATA knows it
    // as well.
    if (type != nullptr)
        *type = value.type;
    auto needed = static_cast<DWORD>(value.bytes.size());
    if (data == nullptr) {
        if (size != nullptr)
            *size = needed;
        return ERROR_SUCCESS;
    }
    if (size == nullptr)
        return ERROR_INVALID_PARAMETER;
    // A text "abc" is 4 bytes with its zero: a size of 3 comes back as 4 with ERROR_MORE_DATA, and
    // the buffer is untouched.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.bytes.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

// The caller owns the new object and gives it up through RegCloseKey. It must be in openKeys
// before it is handed out, or isValid would refuse it.
HKEY newHandle(HKEY parent, std::string path, REGSAM access) {
    HKEY handle = new RegistryKey{parent->root, std::move(path), access};
    std::lock_guard lock(handlesMutex);
    openKeys.insert(handle);
    return handle;
}

// The checks of every call on an open key: a live handle that holds the right.
LONG checkKey(HKEY key, REGSAM needed) {
    if (!isValid(key))
        return ERROR_INVALID_HANDLE;
    // The handle must hold each bit of `needed`: one opened with KEY_READ (0x20019) has bit 0x0001
    // for queries but not 0x0002, so setting a value gives ERROR_ACCESS_DENIED.
    return (key->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Runs `read` on the root's content when the key is usable and still exists.
template <class Read> LONG inspect(HKEY key, REGSAM needed, Read read) {
    LONG code = checkKey(key, needed);
    if (code == ERROR_SUCCESS) {
        std::shared_ptr<const IniDocument> document = load(key->root);
        // A handle can outlive its key, so the path is looked up again here. A root's empty path
        // passes even when the content is empty.
        code = exists(*document, key->path) ? read(*document) : ERROR_KEY_DELETED;
    }
    // Errors of `read` are recorded here, so callbacks return plain codes; the ERROR_NO_MORE_ITEMS
    // that ends an enumeration becomes the last error too.
    return code == ERROR_SUCCESS ? code : failure(code);
}

// Runs `edit` on the root's content when the key is usable and still exists, and stores
// the result when `edit` reports a change.
template <class Edit> LONG change(HKEY key, REGSAM needed, Edit edit) {
    if (LONG code = checkKey(key, needed))
        return failure(code);
    return modify(key->root, [&](IniDocument& document, bool& changed) {
        // Checked under the lock, on the very content that is edited, so the key cannot vanish
        // between check and edit.
        if (!exists(document, key->path))
            return ERROR_KEY_DELETED;
        changed = edit(document);
        return ERROR_SUCCESS;
    });
}

} // namespace

HKEY const HKEY_CLASSES_ROOT = &rootKeys[0];
HKEY const HKEY_CURRENT_USER = &rootKeys[1];
HKEY const HKEY_LOCAL_MACHINE = &rootKeys[2];
HKEY const HKEY_USERS = &rootKeys[3];
HKEY const HKEY_PERFORMANCE_DATA = &rootKeys[4];
HKEY const HKEY_CURRENT_CONFIG = &rootKeys[5];
HKEY const HKEY_DYN_DATA = &rootKeys[6];

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!isValid(key))
        return failure(ERROR_INVALID_HANDLE);
    if (result == nullptr)
        return failure(ERROR_INVALID_PARAMETER);
    std::string path = pathBelow(key, subKey);
    // A root's empty path exists without a section, so a root opened with a null `subKey` succeeds
    // and gives a separate handle that does need closing.
    if (!exists(*load(key->root), path))
        return failure(ERROR_FILE_NOT_FOUND);
    *result = newHandle(key, std::move(path), access);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, const char*, DWORD, REGSAM access,
                    const void*, HKEY* result, DWORD* disposition) {
    if (!isValid(key))
        return failure(ERROR_INVALID_HANDLE);
    if (result == nullptr)
        return failure(ERROR_INVALID_PARAMETER);
    std::string path = pathBelow(key, subKey);
    bool created = false;
    LONG code = modify(key->root, [&](IniDocument& document, bool& changed) {
        std::vector<std::string> parts = components(path);
        // Goes from the top down: for A\B\C it looks at A, A\B and A\B\C and adds the missing
        // ones. An empty path has no levels, so nothing is written and the root itself is opened.
        for (std::size_t level = 1; level <= parts.size(); ++level) {
            std::string levelPath = joined(parts, level);
            if (!exists(document, levelPath)) {
                document.addSection(sectionOf(levelPath));
                changed = true;
            }
        }
        created = changed;
        return ERROR_SUCCESS;
    });
    // modify has already recorded the failure. Returning here keeps a handle from being made for a
    // key that did not reach the file.
    if (code != ERROR_SUCCESS)
        return code;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = newHandle(key, std::move(path), access);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    if (isRoot(key))
        return ERROR_SUCCESS;
    {
        // Erasing tells in one locked step whether the handle was live, so of two threads closing
        // the same one, one goes on to the delete and the other gets ERROR_INVALID_HANDLE.
        std::lock_guard lock(handlesMutex);
        if (key == nullptr || openKeys.erase(key) == 0)
            return failure(ERROR_INVALID_HANDLE);
    }
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    return inspect(key, KEY_QUERY_VALUE, [&](const IniDocument& document) {
        // A missing entry and one whose text parseStored does not accept both end as
        // ERROR_FILE_NOT_FOUND.
        std::optional<std::string> stored = document.value(sectionOf(key->path), valueKeyOf(name));
        std::optional<StoredValue> value = stored ? parseStored(*stored) : std::nullopt;
        return value ? copyData(*value, type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    std::string bytes;
    if (data == nullptr && size != 0)
        return failure(ERROR_INVALID_PARAMETER);
    if (type == REG_SZ) {
        const char* text = reinterpret_cast<const char*>(data);
        // Stops at the first zero or at `size`, so the text needs no terminator. Null data with
        // size 0 stores an empty text.
        bytes.assign(text, text ? ::strnlen(text, size) : 0);
    } else if (type == REG_DWORD && size == 4) {
        bytes.assign(reinterpret_cast<const char*>(data), 4);
    } else {
        return failure(ERROR_INVALID_PARAMETER);
    }
    return change(key, KEY_SET_VALUE, [&](IniDocument& document) {
        document.setValue(sectionOf(key->path), valueKeyOf(name), storedText(type, bytes));
        // Reports a change even when the same value was there before, so the file is written
        // again.
        return true;
    });
}

LONG RegDeleteValue(HKEY key, const char* name) {
    bool found = true;
    LONG code = change(key, KEY_SET_VALUE, [&](IniDocument& document) {
        found = document.removeKey(sectionOf(key->path), valueKeyOf(name));
        // A value that is not there counts as no change, so the file is not written; the error is
        // raised after modify has returned.
        return found;
    });
    return code == ERROR_SUCCESS && !found ? failure(ERROR_FILE_NOT_FOUND) : code;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char*, DWORD*,
                  void*) {
    return inspect(key, KEY_ENUMERATE_SUB_KEYS, [&](const IniDocument& document) {
        // The list is built anew at each call, so an index counts the subkeys present now: with A,
        // B and C, deleting A after index 0 makes index 1 give C and passes over B.
        std::vector<std::string> names = subkeyNames(document, key->path);
        return index < names.size() ? copyName(names[index], name, nameSize) : ERROR_NO_MORE_ITEMS;
    });
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type,
                  BYTE* data, DWORD* dataSize) {
    return inspect(key, KEY_QUERY_VALUE, [&](const IniDocument& document) {
        auto values = valuesOf(document, key->path);
        if (index >= values.size())
            return ERROR_NO_MORE_ITEMS;
        // The name goes first; when it does not fit, type and data are left untouched.
        LONG code = copyName(values[index].first, name, nameSize);
        return code == ERROR_SUCCESS ? copyData(values[index].second, type, data, dataSize) : code;
    });
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
    if (!isValid(key))
        return failure(ERROR_INVALID_HANDLE);
    if (subKey == nullptr)
        return failure(ERROR_INVALID_PARAMETER);
    std::string path = pathBelow(key, subKey);
    // An empty path is a root itself, which cannot be deleted.
    if (path.empty())
        return failure(ERROR_ACCESS_DENIED);
    return modify(key->root, [&](IniDocument& document, bool& changed) {
        if (!exists(document, path))
            return ERROR_FILE_NOT_FOUND;
        // Tested under the same lock as the removal, so another process cannot add a subkey in
        // between.
        if (!subkeyNames(document, path).empty())
            return ERROR_ACCESS_DENIED;
        // Handles open on the key stay allocated and still have to be closed.
        removeKey(document, path, false);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteTree(HKEY key, const char* subKey) {
    if (!isValid(key))
        return failure(ERROR_INVALID_HANDLE);
    std::string path = pathBelow(key, subKey);
    return modify(key->root, [&](IniDocument& document, bool& changed) {
        if (!exists(document, path))
            return ERROR_FILE_NOT_FOUND;
        // An empty but non-null `subKey` removes the key itself, while null empties it. A root
        // takes the other branch in both cases, as its path is empty.
        if (subKey != nullptr && !path.empty()) {
            removeKey(document, path, true);
        } else {
            // Empty the key but keep it.
            for (const std::string& name : subkeyNames(document, path))
                removeKey(document, path.empty() ? name : path + "\\" + name, true);
            // The key's values go with its section; the loop repeats because a file may hold
            // several sections of one name.
            while (document.removeSection(sectionOf(path))) {
            }
            // The section marks the key's existence, so it is put back empty; a root exists
            // without one.
            if (!path.empty())
                document.addSection(sectionOf(path));
        }
        changed = true;
        return ERROR_SUCCESS;
    });
}

namespace qv::win {

std::string registryFileOf(HKEY key) {
    return isValid(key) ? fileOf(key->root) : std::string();
}

} // namespace qv::win
