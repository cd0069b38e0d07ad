// Another process that holds a file's or a folder's lock (flock), as a save or a settings
// change of another running program does.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// A child process that holds the lock on `path` until it is killed, whatever program it
// runs; returns once the lock is held (-1 when it could not be had).
inline pid_t processHoldingLock(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        int descriptor = ::open(path.c_str(), O_RDONLY);
        if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0)
            _exit(1);
        (void)!::write(ready[1], "x", 1);
        for (;;)
            pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool locked = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return locked ? child : -1;
}

inline void endProcess(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
