// The program's entry: works out the settings file, makes the application object, hands
// a later start over to the program already running, removes leftover temporary files
// and runs the message loop.
#pragma once

#include <optional>
#include <string>

namespace qv::win {
class SingleInstance;
}

// The exit code: the message loop's result, 0 for a start that handed over, or 1 for a
// start whose file a running program did not take.
int OwlMain(int argc, char* argv[]);

// A start while the program may run already: gives `file` (empty for none) to the running
// program. The exit code when this start ends here: 0 when the program took the file, 1
// when a program holds the socket but did not answer in time (the user is told, on the
// standard error and in a box); nothing when no program runs and this start is the first.
std::optional<int> HandOverToRunningProgram(const qv::win::SingleInstance& instance,
                                            const std::string& file);
