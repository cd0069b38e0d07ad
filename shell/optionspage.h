// What the pages of the Options sheet share: the application, the MDI client, the document
// that was active when the sheet opened, and the Help button that opens the page's topic.
#pragma once

#include "platform/owl/propertysheet.h"
#include "resources/commonids.h"

class TDocumentHub;
class TZentorApp;
class TZentorClient;

class TOptionsPage : public TPropertyPage {
public:
    static constexpr int IdHelp = qv::ctl::Help;

    TOptionsPage(TPropertySheet* sheet, TResId resId, const char* title, int helpTopic,
                 TZentorApp& app, TZentorClient& client, TDocumentHub& active);

    void CmHelp();

protected:
    // The sheet's Apply button goes on or off with the page's changes.
    void TellSheet(bool changed);
    bool IsChecked(int id) const;
    void Check(int id, bool on);
    // A Yes/No question under `captionId`; true for Yes.
    bool AskYes(int textId, int captionId, unsigned icon);

    TZentorApp& App;
    TZentorClient& Client;
    TDocumentHub& Active;

private:
    int HelpTopic;

    DECLARE_RESPONSE_TABLE(TOptionsPage);
};
