// The registry: a tree of keys below a few roots, each key holding named text and number
// values. Each root lives in one INI-style file, Quarvel/Registry/<ROOT>.reg in the user's
// configuration folder (its layout: registryfile.h).
// Every call reads the file anew and every change is a locked read-modify-write with an
// atomic replace, so two processes of the program see each other's changes and never
// lose them. Key and value names compare without regard to case.
//
// The calls return the system's error codes (winerror.h) and record a failure as the
// thread's last error too.
#pragma once

#include "platform/win/profile/winerror.h"
#include "platform/win/profile/wintypes.h"

#include <string>

struct RegistryKey;
using HKEY = RegistryKey*;

extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;
extern HKEY const HKEY_USERS;
extern HKEY const HKEY_PERFORMANCE_DATA;
extern HKEY const HKEY_CURRENT_CONFIG;
extern HKEY const HKEY_DYN_DATA;

// Access rights of an open key.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_DELETE = 0x10000;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types the store keeps.
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens the existing key `subKey` (null or empty: `key` itself) below `key`.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
// Opens `subKey` below `key`, creating it and every missing key above it. The class text,
// options and security are accepted and not kept. `disposition` (may be null) tells
// whether the key was created or opened.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, const char* keyClass,
                    DWORD options, REGSAM access, const void* security, HKEY* result,
                    DWORD* disposition);
// Releases a key opened by the two calls above; the roots need no closing.
LONG RegCloseKey(HKEY key);

// Reads a value (null or empty name: the key's default value). A text comes with its
// terminating zero. With `data` null only its type and size are given; a buffer that is
// too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size);
// Sets a REG_SZ value (the bytes up to the first zero) or a REG_DWORD value (4 bytes).
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);
LONG RegDeleteValue(HKEY key, const char* name);

// The name of the index-th direct subkey, in order of their names without regard to
// case; ERROR_NO_MORE_ITEMS past the last. `nameSize` holds the buffer size on entry and
// the name's length on return.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                  char* keyClass, DWORD* classSize, void* lastWriteTime);
// The index-th value of the key, in the order the values were first set.
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                  BYTE* data, DWORD* dataSize);

// Deletes `subKey` (empty: `key` itself) when it has no subkeys (else ERROR_ACCESS_DENIED).
LONG RegDeleteKey(HKEY key, const char* subKey);
// Deletes `subKey` with all its subkeys and values; with a null `subKey`, the subkeys and
// values of `key`, keeping the key.
LONG RegDeleteTree(HKEY key, const char* subKey);

namespace qv::win {

// The file that holds the root of `key` (for tests and diagnostics).
std::string registryFileOf(HKEY key);

} // namespace qv::win
