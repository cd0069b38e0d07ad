// The exported functions of the version-check library. The program never links the
// library: it loads it at run time for one update check and binds these names, so the
// declarations here give the types it binds them as. Every function answers 0 for success
// and 1 for failure, except QNVCVersionCheck (below).
//
// One check: QNVCInit; QNVCVersionCheck; QNVCExit; then QNVCGetErrorMsg whenever the check
// did not report a newer version; finally the library is unloaded.
//
// The library reads its installation settings (the servers, the pass phrases and the
// access text) from the registry store: checksettings.h names them.
#pragma once

#include "platform/com/libraryexport.h"
#include "platform/com/systemstring.h"

#include <cstddef>

// The sizes of the caller's buffers, terminating zero included. Longer reply texts are cut
// to fit.
inline constexpr std::size_t kLatestVersionBufferSize = 32;
inline constexpr std::size_t kVersionInfoBufferSize = 1024;
inline constexpr std::size_t kDownloadUrlBufferSize = 128;

// `host` is the caller's module instance (any non-null handle); `access` is the access
// text of the installation, which proves that the caller is the program. Runs the
// library's start-up tests again.
QV_LIBRARY_EXPORT int QNVCInit(void* host, const char* access);
// Ends the check: the connection to the version server is closed. Always 0.
QV_LIBRARY_EXPORT int QNVCExit();
// Hands out the last error text as a new system string that the caller frees with
// SysFreeString; 1, leaving `*text` untouched, when there is no error text.
QV_LIBRARY_EXPORT int QNVCGetErrorMsg(BSTR* text);
// Asks the version server and copies its latest version, version information and download
// address into the caller's buffers (sizes above). 0 when the latest version is newer than
// the installed one; 1 otherwise: not newer (no error text), or a failure the error text
// names.
QV_LIBRARY_EXPORT int QNVCVersionCheck(char* latest, char* info, char* url);
