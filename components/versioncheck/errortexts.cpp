/*
 * Turns a text number into its fixed English text through a single switch. The views returned
 * point at string literals, so callers neither free them nor need a copy while the library stays
 * loaded.
 */
#include "components/versioncheck/errortexts.h"

std::string_view VersionCheckTextOf(int id) {
    // The switch is over an int, so compilers do not warn about an enumerator without a case; a
    // new number needs its text added here or it ends in the default.
    switch (id) {
    case kInstalledVersionUnknown:
        return "UNKNOWN";
    case kErrorNoResponse:
        return "Quarvel is trying to check the latest version, however, the server appears to be "
               "busy or a response from the server was not obtained at this time. ";
    case kErrorNoConnection:
        return "Quarvel is trying to check the latest version, however, a connection to the "
               "server could not be made at this time.";
    case kErrorNoInstallationId:
        return "Quarvel is trying to check the latest version, however, the GUID key could "
               "neither be found or created, therefore the check could not be performed at this "
               "time.";
    case kErrorEncryption:
        return "Quarvel is trying to check the latest version, however, encryption is not "
               "currently enabled, therefore, the check could not be performed at this time.";
    case kErrorRegistry:
        return "Quarvel is trying to check the latest version, however, registry access is not "
               "currently allowed, therefore the check could not be performed at this time. You "
               "may need administrative privelages on your computer to gain registry access.";
    case kErrorAccessText:
        return "Quarvel is trying to check the latest version, however, the password failed, "
               "therefore the check could not be performed.";
    case kErrorNotConfigured:
        return "Quarvel is trying to check the latest version, however, no version server is "
               "configured for this installation, therefore the check could not be performed.";
    // A number without a text, such as 105, gives a view whose data() is null, so test empty()
    // before passing it to a C function.
    default:
        return {};
    }
}
