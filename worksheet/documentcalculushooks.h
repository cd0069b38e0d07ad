// What a document's parser needs of the program while it integrates, differentiates or
// seeks a root on the user-interface thread: the application's stop flag (set by the tool
// pages' Stop buttons), the dispatch of waiting window messages, and the refresh of the
// document's variables list.
#pragma once

#include "engine/calculushooks.h"
#include "platform/owl/listviewbatch.h"

class TZentorApp;
class TWorksheetHub;

class TDocumentCalculusHooks : public CalculusHooks {
public:
    TDocumentCalculusHooks(TZentorApp* app, TWorksheetHub* hub) : App(app), Hub(hub) {}

    bool StopRequested() override;
    void PumpWaitingMessages() override;
    void UpdateVarListWindow() override;

private:
    TZentorApp* App;
    TWorksheetHub* Hub;
    TListViewPace VarListPace;
};
