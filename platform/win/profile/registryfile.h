// How the registry tree lies in its INI-style file: one section per key, named by the
// key's path below the root (components joined by a backslash), and one entry per value,
// "name"=sz:text or "name"=dword:XXXXXXXX. Bytes that would break the line structure are
// written as %XX. Key and value names compare without regard to case.
#pragma once

#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::win::registry {

struct StoredValue {
    DWORD type;        // REG_SZ or REG_DWORD
    std::string bytes; // a text with its terminating zero, or the 4 bytes of a number
};

// The section of a key path, and the entry key of a value name (null: the default value).
std::string sectionOf(std::string_view path);
std::string valueKeyOf(const char* name);
// The entry text of a value given by its type and bytes (a text without its zero).
std::string storedText(DWORD type, std::string_view bytes);
std::optional<StoredValue> parseStored(std::string_view text);

// The components of a path (empty ones dropped) and the path of the first `count` of them.
std::vector<std::string> components(std::string_view path);
std::string joined(const std::vector<std::string>& parts, std::size_t count);

bool exists(const IniDocument& document, std::string_view path);
// The names of the direct subkeys, in order of their names without regard to case.
std::vector<std::string> subkeyNames(const IniDocument& document, std::string_view path);
// The values of the key in file order.
std::vector<std::pair<std::string, StoredValue>> valuesOf(const IniDocument& document,
                                                          std::string_view path);
// Removes the key (every section of its path) and, with `withSubkeys`, everything below.
void removeKey(IniDocument& document, std::string_view path, bool withSubkeys);

} // namespace qv::win::registry
