// The interface of the curve-fitting class and the identifiers under which it registers.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/com/systemstring.h"

constexpr CLSID CLSID_DeridUzi = {
    0xC904C665, 0x1922, 0x47E0, {0x9F, 0xCF, 0xD4, 0xFB, 0xEA, 0xCC, 0x37, 0xEB}};
constexpr GUID LIBID_DeridUzi = {
    0x48E5241E, 0x3FD4, 0x46D4, {0xA8, 0x54, 0x09, 0x4A, 0xEA, 0x66, 0x5D, 0x47}};

// The nine operations behind the exported functions of the same names, in this slot
// order after the three of IUnknown; arguments and results are those of the exports.
class IDeridUzi : public IUnknown {
public:
    static constexpr IID iid = {
        0x3C266B19, 0x5806, 0x4077, {0x87, 0xFE, 0x02, 0x0B, 0xE8, 0x28, 0xB6, 0x9F}};

    virtual int Init(void* host) = 0;
    virtual int Exit() = 0;
    virtual int SetDataSize(int points) = 0;
    virtual int SetNumCoeff(int terms) = 0;
    virtual int SetDataPoint(double x, double y) = 0;
    virtual int GetCoefValue(int index, double* value) = 0;
    virtual int GetCorrCoeff(double* r) = 0;
    virtual int GetErrorMsg(BSTR* text) = 0;
    virtual int Compute() = 0;

protected:
    ~IDeridUzi() = default;
};
