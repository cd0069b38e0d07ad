// The library's exported functions. Each forwards to the class server's interface object;
// without one, QNVCInit reports the missing interface and the others do nothing.
#include "components/versioncheck/relquery.h"
#include "components/versioncheck/versioncheckobject.h"
#include "numerics/messagesink.h"
#include "platform/com/dllentry.h"

namespace {

// Loading the library constructs its class server, and with it the first factory and the
// object the exports use.
[[maybe_unused]] const ComServer<CVersionCheckObject>& loadedServer = versionCheckServer();

// The exports other than QNVCInit answer 0 when there is no object to forward to.
template <class Call> int forwardOrNothing(Call call) {
    if (!versionCheckServer().interfaceObject())
        return 0;
    return CallInterfaceObject(versionCheckServer(), call);
}

} // namespace

int QNVCInit(void* host, const char* access) {
    if (!versionCheckServer().interfaceObject())
        return qv::showMessage("No virtual interface definition.", "VTable Error", qv::MB_OK);
    return CallInterfaceObject(versionCheckServer(), [&](CVersionCheckObject& object) {
        return object.Init(host, access);
    });
}

int QNVCExit() {
    return forwardOrNothing([](CVersionCheckObject& object) { return object.Exit(); });
}

int QNVCGetErrorMsg(BSTR* text) {
    return forwardOrNothing([&](CVersionCheckObject& object) { return object.GetErrorMsg(text); });
}

int QNVCVersionCheck(char* latest, char* info, char* url) {
    return forwardOrNothing(
        [&](CVersionCheckObject& object) { return object.VersionCheck(latest, info, url); });
}

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return versionCheckServer().getClassObject(rclsid, riid, ppv);
}

HRESULT DllCanUnloadNow() {
    return versionCheckServer().canUnloadNow();
}
