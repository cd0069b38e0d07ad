#include "registry.h"

#include "filestore.h"
#include "inidocument.h"
#include "userfolders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

struct RegistryKey {
    int root;
    std::string path; // components joined by a backslash; empty for the root itself
    REGSAM access;
};

namespace {

constexpr const char* rootNames[] = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

RegistryKey rootKeys[] = {{0, {}, KEY_ALL_ACCESS}, {1, {}, KEY_ALL_ACCESS}, {2, {}, KEY_ALL_ACCESS},
                          {3, {}, KEY_ALL_ACCESS}, {4, {}, KEY_ALL_ACCESS}, {5, {}, KEY_ALL_ACCESS},
                          {6, {}, KEY_ALL_ACCESS}};

std::mutex handlesMutex;
std::unordered_set<HKEY> openKeys;

using qv::win::equalsIgnoringCase;
using qv::win::IniDocument;

LONG failure(LONG code) {
    SetLastError(static_cast<DWORD>(code));
    return code;
}

bool isRoot(HKEY key) {
    return key >= std::begin(rootKeys) && key < std::end(rootKeys);
}

bool isValid(HKEY key) {
    if (key == nullptr)
        return false;
    if (isRoot(key))
        return true;
    std::lock_guard lock(handlesMutex);
    return openKeys.count(key) != 0;
}

// Texts in the file: "%XX" stands for a byte that would break the line structure.
std::string encode(std::string_view text, std::string_view special, bool edgeBlanks) {
    std::size_t first = 0;
    std::size_t last = text.size();
    if (edgeBlanks) {
        while (first < text.size() && text[first] == ' ')
            ++first;
        while (last > first && text[last - 1] == ' ')
            --last;
    }
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        bool escape = byte < 0x20 || byte == 0x7F || special.find(text[i]) != std::string::npos ||
                      i < first || i >= last;
        if (escape) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            result += code;
        } else {
            result += text[i];
        }
    }
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string decode(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string sectionOf(std::string_view path) {
    return encode(path, "%]", true);
}

std::string valueKeyOf(const char* name) {
    return "\"" + encode(name ? name : "", "%\"=", false) + "\"";
}

std::optional<std::string> valueNameOf(std::string_view key) {
    if (key.size() < 2 || key.front() != '"' || key.back() != '"')
        return std::nullopt;
    return decode(key.substr(1, key.size() - 2));
}

struct StoredValue {
    DWORD type;
    std::string bytes; // a text with its terminating zero, or 4 bytes of a number
};

std::string storedText(DWORD type, std::string_view bytes) {
    if (type == REG_DWORD) {
        std::uint32_t number = 0;
        std::memcpy(&number, bytes.data(), sizeof number);
        char text[20];
        std::snprintf(text, sizeof text, "dword:%08X", number);
        return text;
    }
    return "sz:" + encode(bytes, "%", true);
}

std::optional<StoredValue> parseStored(std::string_view text) {
    if (text.substr(0, 3) == "sz:") {
        std::string bytes = decode(text.substr(3));
        bytes.push_back('\0');
        return StoredValue{REG_SZ, bytes};
    }
    if (text.substr(0, 6) == "dword:" && text.size() > 6) {
        std::string digits(text.substr(6));
        char* end = nullptr;
        unsigned long number = std::strtoul(digits.c_str(), &end, 16);
        if (*end != '\0')
            return std::nullopt;
        auto value = static_cast<std::uint32_t>(number);
        return StoredValue{REG_DWORD, std::string(reinterpret_cast<char*>(&value), 4)};
    }
    return std::nullopt;
}

std::string registryFolder() {
    return qv::win::userConfigFolder() + "/Quarvel/Registry";
}

std::string fileOf(int root) {
    return registryFolder() + "/" + rootNames[root] + ".reg";
}

IniDocument load(int root) {
    std::optional<std::string> content = qv::win::readWholeFile(fileOf(root));
    return IniDocument(content ? *content : std::string());
}

// Runs `change` on the root's current content under the folder lock and writes the
// result back when it succeeded and changed something.
template <class Change> LONG modify(int root, Change change) {
    if (!qv::win::makeFolders(registryFolder()))
        return failure(qv::win::errorFromErrno(errno));
    qv::win::FolderLock lock(registryFolder());
    std::optional<std::string> content = qv::win::readWholeFile(fileOf(root));
    if (!content && errno != ENOENT)
        return failure(qv::win::errorFromErrno(errno));
    IniDocument document(content ? *content : std::string());
    bool changed = false;
    LONG code = change(document, changed);
    if (code != ERROR_SUCCESS)
        return failure(code);
    if (changed)
        if (int error = qv::win::replaceFileContent(fileOf(root), document.text()))
            return failure(qv::win::errorFromErrno(error));
    return ERROR_SUCCESS;
}

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        std::size_t end = path.find('\\');
        if (end != 0)
            parts.emplace_back(path.substr(0, end));
        if (end == std::string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += (i ? "\\" : "") + parts[i];
    return path;
}

std::string pathBelow(HKEY key, const char* subKey) {
    std::vector<std::string> parts = components(key->path);
    for (std::string& part : components(subKey ? subKey : ""))
        parts.push_back(std::move(part));
    return joined(parts, parts.size());
}

// True when `path` lies below `ancestor` (the root's empty path is above every key).
bool isBelow(std::string_view path, std::string_view ancestor) {
    if (ancestor.empty())
        return !path.empty();
    return path.size() > ancestor.size() + 1 && path[ancestor.size()] == '\\' &&
           equalsIgnoringCase(path.substr(0, ancestor.size()), ancestor);
}

bool exists(const IniDocument& document, std::string_view path) {
    return path.empty() || document.hasSection(sectionOf(path));
}

std::vector<std::string> keyPaths(const IniDocument& document) {
    std::vector<std::string> paths;
    for (const std::string& section : document.sectionNames())
        paths.push_back(decode(section));
    return paths;
}

std::vector<std::string> subkeyNames(const IniDocument& document, std::string_view path) {
    std::vector<std::string> names;
    for (const std::string& keyPath : keyPaths(document)) {
        if (!isBelow(keyPath, path))
            continue;
        std::string_view rest =
            std::string_view(keyPath).substr(path.empty() ? 0 : path.size() + 1);
        std::string name(rest.substr(0, rest.find('\\')));
        bool known = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
            return equalsIgnoringCase(other, name);
        });
        if (!known)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) {
                                                return std::tolower(static_cast<unsigned char>(x)) <
                                                       std::tolower(static_cast<unsigned char>(y));
                                            });
    });
    return names;
}

// Removes the key (every section of its path) and, with `withSubkeys`, everything below.
void removeKey(IniDocument& document, std::string_view path, bool withSubkeys) {
    for (const std::string& keyPath : keyPaths(document))
        if (equalsIgnoringCase(keyPath, path) || (withSubkeys && isBelow(keyPath, path)))
            while (document.removeSection(sectionOf(keyPath))) {
            }
}

std::vector<std::pair<std::string, StoredValue>> valuesOf(const IniDocument& document,
                                                          std::string_view path) {
    std::vector<std::pair<std::string, StoredValue>> values;
    for (const qv::win::IniEntry& entry : document.entries(sectionOf(path))) {
        std::optional<std::string> name = valueNameOf(entry.key);
        std::optional<StoredValue> value = parseStored(entry.value);
        if (name && value)
            values.emplace_back(std::move(*name), std::move(*value));
    }
    return values;
}

// Copies a name into a caller's buffer whose size (with the terminator) is in `size`.
LONG copyName(const std::string& name, char* buffer, DWORD* size) {
    if (buffer == nullptr || size == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Copies value bytes for a query; `data` null asks for the size only.
LONG copyData(const StoredValue& value, DWORD* type, BYTE* data, DWORD* size) {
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
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.bytes.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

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
    return (key->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Runs `read` on the root's content when the key is usable and still exists.
template <class Read> LONG inspect(HKEY key, REGSAM needed, Read read) {
    LONG code = checkKey(key, needed);
    if (code == ERROR_SUCCESS) {
        IniDocument document = load(key->root);
        code = exists(document, key->path) ? read(document) : ERROR_KEY_DELETED;
    }
    return code == ERROR_SUCCESS ? code : failure(code);
}

// Runs `edit` on the root's content when the key is usable and still exists, and stores
// the result when `edit` reports a change.
template <class Edit> LONG change(HKEY key, REGSAM needed, Edit edit) {
    if (LONG code = checkKey(key, needed))
        return failure(code);
    return modify(key->root, [&](IniDocument& document, bool& changed) {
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
    if (!exists(load(key->root), path))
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
        std::lock_guard lock(handlesMutex);
        if (key == nullptr || openKeys.erase(key) == 0)
            return failure(ERROR_INVALID_HANDLE);
    }
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    return inspect(key, KEY_QUERY_VALUE, [&](const IniDocument& document) {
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
        bytes.assign(text, text ? ::strnlen(text, size) : 0);
    } else if (type == REG_DWORD && size == 4) {
        bytes.assign(reinterpret_cast<const char*>(data), 4);
    } else {
        return failure(ERROR_INVALID_PARAMETER);
    }
    return change(key, KEY_SET_VALUE, [&](IniDocument& document) {
        document.setValue(sectionOf(key->path), valueKeyOf(name), storedText(type, bytes));
        return true;
    });
}

LONG RegDeleteValue(HKEY key, const char* name) {
    bool found = true;
    LONG code = change(key, KEY_SET_VALUE, [&](IniDocument& document) {
        found = document.removeKey(sectionOf(key->path), valueKeyOf(name));
        return found;
    });
    return code == ERROR_SUCCESS && !found ? failure(ERROR_FILE_NOT_FOUND) : code;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char*, DWORD*,
                  void*) {
    return inspect(key, KEY_ENUMERATE_SUB_KEYS, [&](const IniDocument& document) {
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
    if (path.empty())
        return failure(ERROR_ACCESS_DENIED);
    return modify(key->root, [&](IniDocument& document, bool& changed) {
        if (!exists(document, path))
            return ERROR_FILE_NOT_FOUND;
        if (!subkeyNames(document, path).empty())
            return ERROR_ACCESS_DENIED;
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
        if (subKey != nullptr && !path.empty()) {
            removeKey(document, path, true);
        } else {
            // Empty the key but keep it.
            for (const std::string& name : subkeyNames(document, path))
                removeKey(document, path.empty() ? name : path + "\\" + name, true);
            while (document.removeSection(sectionOf(path))) {
            }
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
