// The program's entry: works out the settings file, makes the application object, hands
// a later start over to the program already running, removes leftover temporary files
// and runs the message loop.
#pragma once

// The exit code: the message loop's result, or 0 for a start that handed over.
int OwlMain(int argc, char* argv[]);
