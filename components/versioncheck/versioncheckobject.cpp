#include "versioncheckobject.h"

#include "versioncheckapp.h"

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
