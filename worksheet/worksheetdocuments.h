// The worksheet documents as the shell makes them: the document window and frame of each
// new or opened document, and the calculator buttons.
#pragma once

#include "shell/worksheetfactory.h"

class TZentorWorksheetFactory : public TWorksheetFactory {
public:
    TDocumentHub* MakeDocument(const char* fileName) override;
    TDocumentFrame* MakeFrame(TZentorClient& client, const char* title, TDocumentHub* hub) override;
    TWindow* MakeCalculator(TWindow* client) override;
};

// Makes the shell open worksheet documents from now on.
void InstallWorksheetDocuments();
