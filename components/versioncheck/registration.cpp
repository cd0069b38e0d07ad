// The library's registry entries: its class "Quarvel.VersionCheck", its interface and its
// type library, pointing at the file the library was loaded from. The interface key names
// "IDeridUzi", as the curve-fitting library's does: the version check registers under the
// same interface name.
#include "components/versioncheck/iversioncheck.h"
#include "platform/com/comregistration.h"
#include "platform/com/dllentry.h"

namespace {

const ComClassDescription kVersionCheckClass = {"Quarvel.VersionCheck",
                                                "VersionCheck Class",
                                                "VersionCheck 1.0 Type Library",
                                                "IDeridUzi",
                                                CLSID_VersionCheck,
                                                IVersionCheck::iid,
                                                LIBID_VersionCheck};

// Any object of the library tells which file the library was loaded from.
const char kInThisLibrary = 0;

} // namespace

HRESULT DllRegisterServer() {
    const std::string path = ModuleFilePath(&kInThisLibrary);
    return path.empty() ? E_FAIL : RegisterComClass(kVersionCheckClass, path);
}

HRESULT DllUnregisterServer() {
    return UnregisterComClass(kVersionCheckClass);
}
