// The library's exported functions. Each forwards to the class server's interface object.
#include "components/DeridUzi/deriduzi.h"
#include "components/DeridUzi/deriduziobject.h"
#include "numerics/messagesink.h"
#include "platform/com/dllentry.h"

namespace {

// Loading the library constructs its class server, and with it the first factory and the
// object the exports use.
[[maybe_unused]] const ComServer<CDeridUziObject>& loadedServer = deriduziServer();

// Runs one operation on the server's interface object. The lambdas capture the export's arguments
// by reference, so they must run before the export returns and must not be stored.
template <class Call> int forward(Call call) {
    return CallInterfaceObject(deriduziServer(), call);
}

} // namespace

// Without an interface object the message box's return value becomes the answer, and no session is
// opened.
int QNInit(void* host) {
    if (!deriduziServer().interfaceObject())
        return qv::showMessage("No virtual interface definition.", "VTable Error", qv::MB_OK);
    return forward([&](CDeridUziObject& object) { return object.Init(host); });
}

int QNExit() {
    return forward([](CDeridUziObject& object) { return object.Exit(); });
}

int QNSetDataSize(int points) {
    return forward([&](CDeridUziObject& object) { return object.SetDataSize(points); });
}

int QNSetNumCoeff(int terms) {
    return forward([&](CDeridUziObject& object) { return object.SetNumCoeff(terms); });
}

int QNSetDataPoint(double x, double y) {
    return forward([&](CDeridUziObject& object) { return object.SetDataPoint(x, y); });
}

int QNGetCoefValue(int index, double* value) {
    return forward([&](CDeridUziObject& object) { return object.GetCoefValue(index, value); });
}

int QNGetCorrCoeff(double* r) {
    return forward([&](CDeridUziObject& object) { return object.GetCorrCoeff(r); });
}

int QNGetErrorMsg(BSTR* text) {
    return forward([&](CDeridUziObject& object) { return object.GetErrorMsg(text); });
}

int QNCompute() {
    return forward([](CDeridUziObject& object) { return object.Compute(); });
}

// COM clients get their factory from the same server the exports use; the session is static to the
// library, so an object made here shares it with the QN functions.
HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return deriduziServer().getClassObject(rclsid, riid, ppv);
}

// Unloading destroys the static point and coefficient lists, so coefficients still to be read need
// the library kept loaded.
HRESULT DllCanUnloadNow() {
    return deriduziServer().canUnloadNow();
}
