/*
 * Carries a failure from a POSIX errno value to a system error code, and from there to a sentence
 * for the user. The code can be kept per thread in between, where it stays until the next
 * SetLastError on that thread; reading it does not clear it.
 */
#include "platform/win/profile/winerror.h"

#include "platform/win/profile/filestore.h"

#include <cerrno>

namespace {
// Each thread has its own copy, starting at 0, so a failure on one thread neither shows on another
// nor overwrites its code.
thread_local DWORD lastError = 0;
}

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD code) {
    lastError = code;
}

namespace qv::win {

// Several errno values share one code, so the mapping cannot be reversed: EACCES, EPERM and EROFS
// all become ERROR_ACCESS_DENIED.
LONG errorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    // Not an errno name but the file store's own value; it has to differ from every errno listed
    // here, since duplicate case labels do not compile.
    case qv::win::kReadOnlyFile:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    // Any errno value without a case of its own ends up here, so the result is ERROR_SUCCESS only
    // for 0.
    default:
        return ERROR_WRITE_FAULT;
    }
}

// An `errnoValue` of 0 is recorded too, replacing an earlier failure with ERROR_SUCCESS.
LONG setLastErrorFromErrno(int errnoValue) {
    LONG code = errorFromErrno(errnoValue);
    SetLastError(static_cast<DWORD>(code));
    return code;
}

std::string systemMessageText(DWORD code) {
    switch (static_cast<LONG>(code)) {
    case ERROR_SUCCESS:
        return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return "The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough memory is available to process this command.";
    case ERROR_WRITE_FAULT:
        return "The system cannot write to the specified file.";
    case ERROR_READ_FAULT:
        return "The system cannot read from the specified file.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    case ERROR_DISK_FULL:
        return "There is not enough space on the disk.";
    case ERROR_ALREADY_EXISTS:
        return "Cannot create a file when that file already exists.";
    case ERROR_BAD_EXE_FORMAT:
        return "The file is not a program that can be started.";
    case ERROR_MORE_DATA:
        return "More data is available.";
    case ERROR_NO_MORE_ITEMS:
        return "No more data is available.";
    case ERROR_BADKEY:
        return "The configuration registry key is invalid.";
    case ERROR_KEY_DELETED:
        return "The registry key has been deleted.";
    default:
        // `code` is still unsigned here, so a value with the top bit set prints as a large
        // positive number, not a negative one.
        return "Unknown error " + std::to_string(code) + ".";
    }
}

} // namespace qv::win
