// The update check's use of the version-check library: the library is loaded from the
// program's own Bin folder for one check, asked once and freed again. A check ends in one
// of three ways: the server knows a newer version, it knows none (the installed version is
// the latest), or the check failed, with a text that says why.
#pragma once

#include <string>

struct TVersionCheckResult {
    enum TOutcome { Newer, NotNewer, Failed };
    TOutcome Outcome = Failed;
    std::string LatestVersion;
    std::string VersionInfo;
    std::string DownloadUrl;
    std::string Error; // set when the check failed
};

// The file name of the library in the Bin folder.
inline constexpr const char* VersionCheckLibraryName = "libRelquery.so";

// Loads the library from `binFolder` (ending in "/"), runs one check with the installation's
// access text and frees the library.
TVersionCheckResult CheckVersion(const std::string& binFolder);

// The server's information text as the program shows it: plain text, line breaks kept,
// every other control character removed.
std::string PlainVersionInfo(const std::string& text);

// Whether the update check may open `address` in the browser: an http or https address with
// a host, on the host that the installation's version check settings name for downloads
// (value DownloadHost) when they name one.
bool IsTrustedDownloadAddress(const std::string& address);
