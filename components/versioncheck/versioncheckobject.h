// The version-check class: each operation forwards to the library's application object.
#pragma once

#include "components/versioncheck/iversioncheck.h"
#include "platform/com/comserver.h"

class CVersionCheckApp;

class CVersionCheckObject final : public ComObject<IVersionCheck> {
public:
    CVersionCheckObject() = default;

    int Init(void* host, const char* access) override;
    int Exit() override;
    int GetErrorMsg(BSTR* text) override;
    int VersionCheck(char* latest, char* info, char* url) override;
};

// The library's class server, constructed when the library is loaded, and its application
// object, constructed at the first call; both live until the library is unloaded.
ComServer<CVersionCheckObject>& versionCheckServer();
CVersionCheckApp& versionCheckApp();
