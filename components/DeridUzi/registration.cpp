// The library's registry entries.
#include "dllentry.h"

HRESULT DllRegisterServer() {
    return E_NOTIMPL;
}

HRESULT DllUnregisterServer() {
    return E_NOTIMPL;
}
