// Error codes of the system services this layer stands in for, the calling thread's last
// error, and the text shown for a code. The registry store returns these codes, and every
// failing service of this layer also records its code as the thread's last error, so an
// error box that asks for the last error names the failure that just happened.
#pragma once

#include "platform/win/profile/wintypes.h"

#include <string>

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_READ_FAULT = 30;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_ALREADY_EXISTS = 183;
inline constexpr LONG ERROR_BAD_EXE_FORMAT = 193;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADKEY = 1010;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

DWORD GetLastError();
void SetLastError(DWORD code);

namespace qv::win {

// The error code that stands for a POSIX errno value.
LONG errorFromErrno(int errnoValue);
// Records the code for `errnoValue` as the last error and returns it.
LONG setLastErrorFromErrno(int errnoValue);
// The sentence that describes `code`, as an error box shows it.
std::string systemMessageText(DWORD code);

} // namespace qv::win
