/*
 * Hooks up worksheet documents, then graph windows, then the tool pages.
 */
#include "tools/programparts.h"

#include "graphs/graphwindows.h"
#include "tools/toolpages.h"
#include "worksheet/worksheetdocuments.h"

void InstallProgramParts() {
    InstallWorksheetDocuments();
    InstallGraphWindows();
    InstallToolPages();
}
