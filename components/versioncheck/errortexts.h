// The library's texts: the errors it reports to the program, by number.
#pragma once

#include <string_view>

enum VersionCheckText : int {
    kInstalledVersionUnknown = 102,
    kErrorNoResponse = 103,
    kErrorNoConnection = 104,
    kErrorNoInstallationId = 106,
    kErrorEncryption = 107,
    kErrorRegistry = 110,
    kErrorAccessText = 111,
    kErrorNotConfigured = 112,
};

// The text of a number above; empty for any other.
std::string_view VersionCheckTextOf(int id);
