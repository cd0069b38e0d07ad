// Small tools shared by the program and its libraries: folders and files, starting other
// programs, the system's error texts and version, and text trimming. Paths are built with
// "/". Tools that wrap a system service report its failure themselves, in a message box
// that names the service, and return false; callers only test the result.
#pragma once

#include "platform/win/profile/winerror.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Creates every missing folder of an absolute path, level by level. False for a path that
// is not absolute ("/" and at least one more character) or when a level cannot be made.
bool CreatePath(const std::string& path);

// Appends "/" when the text does not end with one.
void CheckTrailingSlash(std::string& text);
// Removes trailing blanks, then one trailing "/".
void RemoveTrailingSlash(std::string& text);
// Removes trailing blanks and returns the new length.
std::size_t RemoveTrailingSpaces(std::string& text);
void RemovePreceedingSpaces(std::string& text);
// Removes every blank.
void RemoveSpaces(std::string& text);

// True when a file or folder of that name exists; trailing blanks and one trailing "/"
// are ignored, and "/" always exists. Both names answer the same question.
bool DoesDirectoryExist(const std::string& path);
bool DoesFileExist(const std::string& path);

// The box "File \" path \" Could Not Be Opened!" for a file the user named, followed by the
// reason when the file was refused for being no regular file or too large (`error` is the
// errno of the failed read).
void ShowFileNotOpened(const std::string& path, int error);
// True when the file opens as a regular file within the size limit of the readers; else
// ShowFileNotOpened and false. Reads nothing, so a caller can refuse a file before it
// opens a window for it.
bool CheckFileReadable(const std::string& path);

// True when `path` lies inside `folder` (or is the folder), both taken with every link
// resolved, so that a link into the folder counts as the folder.
bool IsPathInside(const std::string& path, const std::string& folder);

// Moves a file, also onto another file system; true when it arrived.
bool MoveFileTo(const std::string& from, const std::string& to);

// The number of entries of `folder` (files and folders, without "." and "..") whose names
// match `pattern` ("*" and "?", without regard to case). Without a pattern, `folder` is
// itself the pattern, a folder and a last part with wildcards. Entries whose names contain
// `excluded` are not counted.
int GetNumFilesInPath(const std::string& folder, const std::string& pattern = {},
                      const std::string& excluded = {});
// Appends the names of the matching entries, in name order, to `names`; returns how many.
int GetFilesInPath(const std::string& folder, const std::string& pattern,
                   std::vector<std::string>& names);

// Starts `program` with `arguments` (no shell: each argument reaches the program as it
// is), in the caller's folder and environment, with no descriptor of the caller open.
// False when the program is missing, or, after the "WinAPI Error" box, when it cannot
// be started. With `secondsToWait` above 0, waits up to that many seconds for it to end.
bool ExecuteProcess(const std::string& program, const std::vector<std::string>& arguments,
                    int secondsToWait);

// The text of the calling thread's last error; unless `silent`, shown in a task-modal
// box with an exclamation icon under `caption` ("WinAPI Error" when not given). Returns
// the error code.
DWORD GetLastWinApiError(bool silent);
DWORD GetLastWinApiError(const std::string& caption, bool silent);

// The version of the operating system's kernel: kind 0 "major.minor (Build n)", kind 1 the
// major and kind 2 the minor version.
std::string GetWindowsVersion(int kind);
// This system is never one of the oldest Windows versions, and always a newer one.
bool IsWin95or98();
bool IsWindowsVista();

// The user's application-data folder (the configuration folder of the XDG rules), created
// when missing. On failure a box says so and the result is false.
bool GetUserAppDataDir(std::string& folder);
// Where the system keeps its programs.
bool GetProgramFilesDir(std::string& folder);
// The folder of the running program, with a trailing "/".
std::string GetExecDir();

// The low byte of each wide character up to the text's end, at most size - 1 of them.
std::string ConvertBSTRtoTCHAR(const char16_t* text, std::size_t size);

// True when `other` is a newer version than `current`. Each holds up to four parts
// separated by "."; each part counts by its leading digits, a missing part counts 0, and
// the first part that differs decides.
bool IsNewerVersion(std::string_view current, std::string_view other);
