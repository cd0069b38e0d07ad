// The private-profile services: keys of named sections in an INI-format file, read and
// written with no caching, so every call sees the file as it is on disk. A missing file
// or key gives the default; a write creates the file, changes a key in place or adds it
// behind its section's last key, and appends a new section at the end. Every write
// replaces the whole file atomically (see filestore.h); a file marked read only is left as
// it is and the write fails (its callers, the settings file's writers, ignore that).
#pragma once

#include "platform/win/profile/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The value of the key (trimmed), cut to size - 1 characters and terminated; returns the
// number of characters copied. A missing key gives `defaultValue` (null: empty). A null
// `key` copies the names of the section's keys, a null `section` the names of all
// sections: each name terminated, the list ended by an empty name; when the list does not
// fit it is cut and size - 2 is returned.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* file);

// The whole number that the key's value is; the default when the key is missing or its
// value is no whole number of int (see profileInteger).
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// Writes key=value into the section. A null `value` deletes the key, a null `key` deletes
// the whole section. False (with the last error set) when the file cannot be written or is
// marked read only (ERROR_ACCESS_DENIED); its old content is then unchanged.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

namespace qv::win {

// The same services for callers that hold texts.
std::optional<std::string> readProfileValue(const std::string& file, std::string_view section,
                                            std::string_view key);
std::vector<std::string> readProfileKeys(const std::string& file, std::string_view section);
std::vector<std::string> readProfileSections(const std::string& file);
bool writeProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value);
// Writes the keys in their order as writeProfileValue would one by one, in one replace of
// the file: a section of many keys costs one write, not one per key.
bool writeProfileValues(const std::string& file, std::string_view section,
                        const std::vector<std::pair<std::string, std::string>>& values);
// The same for a file that the user named or opened (a graph file): a file marked read only
// is refused and kept, as replaceUserFile does, and so is one whose reading the program may
// not write over (textdecoding.h, readingDoubt: bytes left out or replaced, two forms, UTF-8
// mixed with Western bytes, UTF-16 found by a guess; kIncompleteReading and the others).
// Returns 0, or the error of the step that failed (as writeFailureReason takes it); the old
// content is then untouched.
int writeUserProfileValues(const std::string& file, std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& values);
bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key);
bool deleteProfileSection(const std::string& file, std::string_view section);

// The whole number that a value of a profile is: blanks around it, an optional sign and
// decimal digits. None for anything else (an empty value, "abc", "12abc", "1.5") and for a
// number beyond int, which a value written with "%d" never is: such a value is damage,
// and the caller takes its default instead of the digits it starts with or a wrapped
// value.
std::optional<int> profileInteger(std::string_view text);

} // namespace qv::win
