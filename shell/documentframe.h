// TDocumentFrame: the MDI child frame of one document, around its document window. It
// joins the client's list of documents when it is set up and leaves it when its window
// goes; becoming active makes it the client's current document.
#pragma once

#include "platform/owl/mdi.h"

class TBmpMenu;
class TDocumentHub;
class TZentorClient;

class TDocumentFrame : public TMDIChild {
public:
    // `hub` (owned from now on) is the document window; `title` the caption, empty for a
    // document that names itself after its file.
    TDocumentFrame(TZentorClient& client, const char* title, TDocumentHub* hub);

    TDocumentHub* GetComLineWindow() const;
    TZentorClient& GetClient() const { return Client; }

    // Makes this document the client's current one: the previous current document closes
    // its manager dialogs, the tool bar's document list selects this one and its graph and
    // quick graph buttons show this document's state.
    void SetWindowFocus();
    // The frame's bitmap menu, for the context menus of the document's panes.
    TBmpMenu* GetBmpMenu() const;

    void EvMDIActivate(bool active) override;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    QWidget* GetDefaultFocus() const override;

private:
    TZentorClient& Client;
    bool Listed = false;
};
