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
    // Asked at every step of an integration, a derivative or a root: the pane's rows take as
    // long to write as a step takes to compute.
    if (Hub && VarListPace.Due())
        Hub->UpdateVarListWindow();
}
