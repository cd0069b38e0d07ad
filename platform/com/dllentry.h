// The four entry points every class-server library exports besides its own functions:
// the class factory, the unload question, and writing and removing its registry entries.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/com/libraryexport.h"

QV_LIBRARY_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
QV_LIBRARY_EXPORT HRESULT DllCanUnloadNow();
QV_LIBRARY_EXPORT HRESULT DllRegisterServer();
QV_LIBRARY_EXPORT HRESULT DllUnregisterServer();
