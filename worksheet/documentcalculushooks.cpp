#include "worksheet/documentcalculushooks.h"

#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"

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
