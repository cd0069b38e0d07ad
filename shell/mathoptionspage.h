// TMathOptionsPage: the Mathematical page of the Options sheet: the angle unit of the
// trigonometric built-ins (for the active document or for every open one), the key that
// calculates a line, and square brackets around function arguments.
#pragma once

#include "resources/shellpageids.h"
#include "shell/optionspage.h"

class TMathOptionsPage : public TOptionsPage {
public:
    static constexpr int DialogId = qv::dlg::MathOptions;

    TMathOptionsPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                     TDocumentHub& active);

    int Apply(TNotify& notify) override;
    void CmChanged();
    // Tells the user why the document's angle unit must not change now; true when it may.
    bool CanChangeTrigOptions(const TDocumentHub& document);

protected:
    void SetupWindow() override;

private:
    int ShownAngle = 0;

    DECLARE_RESPONSE_TABLE(TMathOptionsPage);
};
