// Loading a shared library of the program's Bin folder at run time and finding its exported
// functions by name, in the shape the program was written against (a module handle, a
// procedure address). Nothing is linked: a library that is missing or lacks a name is a
// result the caller reports, never a failed start of the program.
#pragma once

#include "platform/win/profile/wintypes.h"

using HMODULE = void*;
using FARPROC = void (*)();

// Loads the library at `path`, resolving all its names now; null when it cannot be loaded
// (the reason is the last error, ERROR_BAD_EXE_FORMAT for a file that is no library).
HMODULE LoadLibrary(const char* path);
// The address of the exported function `name`, or null when the library has none.
FARPROC GetProcAddress(HMODULE module, const char* name);
// Releases a library loaded by LoadLibrary; false for a null handle.
bool FreeLibrary(HMODULE module);
