// TUpdatesPage: the Version Check page of the Options sheet: whether the program checks
// for a newer version at start-up (OPTIONS AutoCheckVersion) and every how many days
// (AutoCheckDays, 1 to 30).
#pragma once

#include "resources/shellpageids.h"
#include "shell/optionspage.h"

class IniFile;
class TEdit;
class THLinkCtrl;
class TUpDown;

class TUpdatesPage : public TOptionsPage {
public:
    static constexpr int DialogId = qv::dlg::Updates;
    static constexpr int IdAutoCheck = qv::ctl::updates::AutoCheck;
    static constexpr int IdDays = qv::ctl::updates::Days;
    static constexpr int IdDaysUpDown = qv::ctl::updates::DaysUpDown;
    // The days between checks the page offers, and the days when the settings hold none.
    static constexpr int FewestDays = 1;
    static constexpr int MostDays = 30;
    static constexpr int DefaultDays = 7;

    // The days between checks as the settings hold them; outside the page's range, the default.
    static int CheckDays(const IniFile& settings);

    TUpdatesPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                 TDocumentHub& active);

    int Apply(TNotify& notify) override;
    void CmChanged();
    TUpDown& GetDaysUpDown() const { return *DaysUpDown; }

protected:
    void SetupWindow() override;

private:
    TEdit* Days;
    TUpDown* DaysUpDown;
    THLinkCtrl* Link;
    bool SettingUp = false;

    DECLARE_RESPONSE_TABLE(TUpdatesPage);
};
