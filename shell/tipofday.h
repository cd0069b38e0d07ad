// TTipOfTheDayDialog: one short usage tip at a time, stepping forwards and backwards through
// the 43 tips of the string table (wrapping at both ends), with the check box that decides
// whether the tips show at start-up. The tip shown last and the check box live in the
// settings file's TipOfTheDay section; every tip shown is written there at once.
#pragma once

#include "platform/owl/dialog.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"

#include <string>

class TCheckBox;
class TZentorApp;

class TTipOfTheDayDialog : public TDialog {
public:
    static constexpr int DialogId = qv::dlg::TipOfDay;
    static constexpr int TipCount = 43;
    static constexpr int FirstTipString = qv::str::FirstTip;

    TTipOfTheDayDialog(TWindow* parent, TZentorApp& app);

    // Shows tip `n` (a tip that does not exist shows tip 0) and stores its number.
    void GetTip(int n);
    int GetShownTip() const { return Shown; }
    std::string GetTitle() const;
    std::string GetText() const;

    void CmNextTip();
    void CmPrevTip();
    void CmStartup();
    void CmTutorials();
    void CmExamples();

protected:
    void SetupWindow() override;

private:
    int StoredPos() const;

    TZentorApp& App;
    TCheckBox* Startup;
    int Shown = 0;

    DECLARE_RESPONSE_TABLE(TTipOfTheDayDialog);
};
