// The makers of the tool pages by page id: the tools install one for each page they
// offer, and a utility sheet asks them for its pages in tab order. A sheet leaves out a
// page whose maker is not installed.
#pragma once

#include <functional>

class TPropertySheet;
class TToolPage;
class TWorksheetHub;

// Makes the page into `sheet` (which owns it) for the document `hub`; `function` is the
// function the sheet was opened with, or null.
using TToolPageMaker =
    std::function<TToolPage*(TPropertySheet* sheet, TWorksheetHub* hub, const char* function)>;

// Installs (or, with an empty maker, removes) the maker of page `pageId`.
void SetToolPageMaker(int pageId, TToolPageMaker maker);
// Page `pageId` made into `sheet`, or null when no maker is installed for it.
TToolPage* MakeToolPage(int pageId, TPropertySheet* sheet, TWorksheetHub* hub,
                        const char* function);
