// The interface of the version-check class and the identifiers under which it registers.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/com/systemstring.h"

constexpr CLSID CLSID_VersionCheck = {
    0x3B892D9F, 0xFDBF, 0x441E, {0x89, 0x2A, 0x9D, 0xCD, 0xDE, 0x3C, 0x9A, 0x4F}};
constexpr GUID LIBID_VersionCheck = {
    0xA95904B0, 0x8008, 0x45BF, {0x8A, 0xAB, 0x38, 0x40, 0x4B, 0x61, 0x3F, 0xAD}};

// The four operations behind the exported functions of the same names, in this slot order
// after the three of IUnknown; arguments and results are those of the exports.
class IVersionCheck : public IUnknown {
public:
    static constexpr IID iid = {
        0x8152C9DA, 0x99AD, 0x4CAA, {0x88, 0x7A, 0x0B, 0xE2, 0x10, 0x2E, 0xB0, 0x88}};

    virtual int Init(void* host, const char* access) = 0;
    virtual int Exit() = 0;
    virtual int GetErrorMsg(BSTR* text) = 0;
    virtual int VersionCheck(char* latest, char* info, char* url) = 0;

protected:
    ~IVersionCheck() = default;
};
