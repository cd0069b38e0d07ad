// The one seam through which the shell makes the windows of the worksheet documents: a
// document window for a new or an opened document, the frame around it, and the
// calculator buttons. The program installs the worksheet documents' factory; without it
// the plain document serves and there is no calculator.
#pragma once

#include <memory>

class TDocumentFrame;
class TDocumentHub;
class TWindow;
class TZentorClient;

class TWorksheetFactory {
public:
    virtual ~TWorksheetFactory() = default;
    // The document window for the file `fileName`, or for a new, empty document when it is
    // null; not yet created (it loads its file when it is).
    virtual TDocumentHub* MakeDocument(const char* fileName) = 0;
    // The MDI child frame of the client around `hub` (owned by the frame), captioned `title`.
    virtual TDocumentFrame* MakeFrame(TZentorClient& client, const char* title, TDocumentHub* hub);
    // The calculator buttons window of the MDI client `client`, not yet created; null
    // when there is none.
    virtual TWindow* MakeCalculator(TWindow* client) { return nullptr; }
};

TWorksheetFactory& GetWorksheetFactory();
// Installs `factory`; null puts the plain document back.
void SetWorksheetFactory(std::unique_ptr<TWorksheetFactory> factory);
