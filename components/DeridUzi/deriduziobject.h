// The curve-fitting class: each operation forwards to the session that QNInit opened.
// Without a session every operation but Init, Exit and GetCoefValue refuses with 1, and
// GetErrorMsg hands out a text that says so.
#pragma once

#include "components/DeridUzi/ideriduzi.h"
#include "platform/com/comserver.h"

class CDeridUziObject final : public ComObject<IDeridUzi> {
public:
    CDeridUziObject() = default;

    int Init(void* host) override;
    int Exit() override;
    int SetDataSize(int points) override;
    int SetNumCoeff(int terms) override;
    int SetDataPoint(double x, double y) override;
    int GetCoefValue(int index, double* value) override;
    int GetCorrCoeff(double* r) override;
    int GetErrorMsg(BSTR* text) override;
    int Compute() override;
};

// The library's class server; constructed when the library is loaded.
ComServer<CDeridUziObject>& deriduziServer();
