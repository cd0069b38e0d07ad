/*
 * Turns calls on the class into calls on one session object, and its true or false into 0 or 1.
 * The session is held by a single static pointer, so all objects of the class work on the same
 * one; Init fills the pointer and Exit empties it.
 */
#include "components/DeridUzi/deriduziobject.h"

#include "components/DeridUzi/deriduziapp.h"

#include <memory>

namespace {

const char* const kNoSession =
    "The curve fitting routines were called before QNInit or after QNExit";

// The session of the whole library, shared by every object the server hands out.
std::unique_ptr<CDeridUziApp>& currentApp() {
    static std::unique_ptr<CDeridUziApp> app;
    return app;
}

int result(bool succeeded) {
    return succeeded ? 0 : 1;
}

} // namespace

ComServer<CDeridUziObject>& deriduziServer() {
    static ComServer<CDeridUziObject> server(CLSID_DeridUzi);
    return server;
}

// A null host is refused before the old session is touched, so a running session survives the
// failed call.
int CDeridUziObject::Init(void* host) {
    if (!host)
        return 1;
    // A session that QNExit did not end is replaced, not leaked.
    currentApp() = std::make_unique<CDeridUziApp>();
    return result(currentApp()->InitInstance());
}

// Succeeds without a session too; the error text and correlation go, the library-wide lists stay.
int CDeridUziObject::Exit() {
    currentApp().reset();
    return 0;
}

int CDeridUziObject::SetDataSize(int points) {
    CDeridUziApp* app = currentApp().get();
    return result(app && app->SetDataSize(points));
}

int CDeridUziObject::SetNumCoeff(int terms) {
    CDeridUziApp* app = currentApp().get();
    return result(app && app->SetNumCoeff(terms));
}

int CDeridUziObject::SetDataPoint(double x, double y) {
    CDeridUziApp* app = currentApp().get();
    return result(app && app->SetDataPoint(x, y));
}

int CDeridUziObject::GetCoefValue(int index, double* value) {
    return result(CDeridUziApp::GetCoefValue(index, value));
}

int CDeridUziObject::GetCorrCoeff(double* r) {
    CDeridUziApp* app = currentApp().get();
    return result(app && app->GetCorrCoeff(r));
}

// Without a session the answer is 1 even though a text is handed out, so a caller has to free the
// text whatever the result.
int CDeridUziObject::GetErrorMsg(BSTR* text) {
    if (CDeridUziApp* app = currentApp().get())
        return result(app->GetErrorMsg(text));
    if (text)
        *text = SysAllocStringFromUtf8(kNoSession);
    return 1;
}

int CDeridUziObject::Compute() {
    CDeridUziApp* app = currentApp().get();
    return result(app && app->Compute());
}
