#include "components/versioncheck/versioncheckobject.h"

#include "components/versioncheck/versioncheckapp.h"

namespace {

int result(bool succeeded) {
    return succeeded ? 0 : 1;
}

} // namespace

ComServer<CVersionCheckObject>& versionCheckServer() {
    static ComServer<CVersionCheckObject> server(CLSID_VersionCheck);
    return server;
}

CVersionCheckApp& versionCheckApp() {
    static CVersionCheckApp app;
    // The start-up tests of a load run at the library's first call rather than while it is
    // being loaded: a shared object here cannot refuse to load, and the registry store they
    // test is ready only once the whole library is constructed.
    [[maybe_unused]] static const bool startedUp = app.Load();
    return app;
}

int CVersionCheckObject::Init(void* host, const char* access) {
    return result(versionCheckApp().Init(host, access));
}

int CVersionCheckObject::Exit() {
    versionCheckApp().Exit();
    return 0;
}

int CVersionCheckObject::GetErrorMsg(BSTR* text) {
    return result(versionCheckApp().GetErrorMsg(text));
}

int CVersionCheckObject::VersionCheck(char* latest, char* info, char* url) {
    return result(versionCheckApp().VersionCheck(latest, info, url));
}
