// The library's registry entries: its class "Quarvel.DeridUzi", its interface and its
// type library, pointing at the file the library was loaded from.
#include "components/DeridUzi/ideriduzi.h"
#include "platform/com/comregistration.h"
#include "platform/com/dllentry.h"

namespace {

const ComClassDescription kDeridUziClass = {
    "Quarvel.DeridUzi", "DeridUzi Class", "DeridUzi 1.0 Type Library", "IDeridUzi", CLSID_DeridUzi,
    IDeridUzi::iid,     LIBID_DeridUzi};

// Any object of the library tells which file the library was loaded from.
const char kInThisLibrary = 0;

} // namespace

HRESULT DllRegisterServer() {
    const std::string path = ModuleFilePath(&kInThisLibrary);
    return path.empty() ? E_FAIL : RegisterComClass(kDeridUziClass, path);
}

HRESULT DllUnregisterServer() {
    return UnregisterComClass(kDeridUziClass);
}
