#include "documentcalculushooks.h"

#include "zentrapp.h"
#include "zntrcmlw.h"

bool TDocumentCalculusHooks::StopRequested() {
    return App && App->GetStopFlag();
}

void TDocumentCalculusHooks::PumpWaitingMessages() {
    if (App)
        App->PumpWaitingMessages();
}

void TDocumentCalculusHooks::UpdateVarListWindow() {
    if (Hub)
        Hub->UpdateVarListWindow();
}
