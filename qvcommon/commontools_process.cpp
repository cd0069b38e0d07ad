/*
 * Starts other programs, shows system errors and reads the kernel's version. posix_spawn returns
 * its error code, so ExecuteProcess stores it as the last error before GetLastWinApiError reads it
 * back for the box. A child that did start is collected either by the polling loop or, when that
 * runs out, by a detached thread.
 */
#include "qvcommon/commontools.h"

#include "numerics/messagesink.h"

#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Waits for a started program in the background, so that it never lingers as a zombie
// after it ends.
void reapWhenItEnds(pid_t child) {
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace

bool ExecuteProcess(const std::string& program, const std::vector<std::string>& arguments,
                    int secondsToWait) {
    if (program.empty() || !DoesFileExist(program))
        return false;

    std::vector<std::string> texts{program.substr(program.find_last_of('/') + 1)};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // These pointers lead into `texts`, which must be complete by now: adding a string later could
    // move the others and leave them dangling.
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        qv::win::setLastErrorFromErrno(error);
        GetLastWinApiError(false);
        return false;
    }

    // Two polls a second: 3 seconds give 6 polls, and 0 or less gives none. A child still running
    // afterwards is left to run, and the result is true all the same.
    for (int polls = 0; polls < secondsToWait * 2; ++polls) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    reapWhenItEnds(child);
    return true;
}

DWORD GetLastWinApiError(bool silent) {
    return GetLastWinApiError("WinAPI Error", silent);
}

DWORD GetLastWinApiError(const std::string& caption, bool silent) {
    DWORD code = GetLastError();
    if (!silent)
        qv::showMessage(qv::win::systemMessageText(code), caption,
                        qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION);
    return code;
}

std::string GetWindowsVersion(int kind) {
    int major = 0, minor = 0, build = 0;
    utsname names{};
    // A release such as "6.8.0-45-generic" gives 6, 8 and 0; numbers that cannot be read stay 0.
    if (uname(&names) == 0)
        std::sscanf(names.release, "%d.%d.%d", &major, &minor, &build);
    char text[64];
    if (kind == 0)
        std::snprintf(text, sizeof text, "%d.%d (Build %d)", major, minor, build & 0xFFFF);
    else
        std::snprintf(text, sizeof text, "%d", kind == 1 ? major : minor);
    return text;
}

bool IsWin95or98() {
    return false;
}

bool IsWindowsVista() {
    return true;
}
