/*
 * Gives the shell the worksheet's own window classes through a factory, which
 * InstallWorksheetDocuments hands over; this has to happen before the shell makes its first
 * worksheet document.
 */
#include "worksheet/worksheetdocuments.h"

#include "worksheet/calculatorbuttons.h"
#include "worksheet/documentwindow.h"
#include "worksheet/worksheetframe.h"

TDocumentHub* TZentorWorksheetFactory::MakeDocument(const char* fileName) {
    // The factory keeps no pointer to what it makes.
    return new TZentorComLineWindow(nullptr, nullptr, 0, fileName);
}

TDocumentFrame* TZentorWorksheetFactory::MakeFrame(TZentorClient& client, const char* title,
                                                   TDocumentHub* hub) {
    return new TZentorComLineChild(client, title, hub);
}

TWindow* TZentorWorksheetFactory::MakeCalculator(TWindow* client) {
    return new TCalcButtons(client);
}

void InstallWorksheetDocuments() {
    SetWorksheetFactory(std::make_unique<TZentorWorksheetFactory>());
}
