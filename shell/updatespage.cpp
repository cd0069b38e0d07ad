/*
 * Edits two settings, whether to check for a new version automatically and how many days lie
 * between checks. Set-up loads them into the controls, a later change by the user tells the
 * property sheet, and Apply writes both back.
 */
#include "shell/updatespage.h"

#include "platform/owl/edit.h"
#include "platform/owl/rangecontrols.h"
#include "qvcommon/inifile.h"
#include "resources/shellpageids.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/mainapplication.h"
#include "shell/weblinks.h"

#include <algorithm>
#include <cstdlib>

DEFINE_RESPONSE_TABLE1(TUpdatesPage, TOptionsPage)
EV_BN_CLICKED(TUpdatesPage::IdAutoCheck, CmChanged),
    EV_EN_CHANGE(TUpdatesPage::IdDays, CmChanged), END_RESPONSE_TABLE;

TUpdatesPage::TUpdatesPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                           TDocumentHub& active)
    : TOptionsPage(sheet, TResId(DialogId), "Version Check", 19493, app, client, active),
      Days(new TEdit(this, TResId(IdDays))), DaysUpDown(new TUpDown(this, TResId(IdDaysUpDown))),
      Link(new THLinkCtrl(this, qv::ctl::updates::ServerHelp)) {}

// A stored number outside the range gives the default, not the nearest limit, unlike typed text in
// Apply.
int TUpdatesPage::CheckDays(const IniFile& settings) {
    const int days = settings.GetInt("OPTIONS", "AutoCheckDays", DefaultDays);
    return days >= FewestDays && days <= MostDays ? days : DefaultDays;
}

void TUpdatesPage::SetupWindow() {
    // Filling the controls can raise the same change events as typing; the flag keeps CmChanged
    // from reporting those to the sheet.
    SettingUp = true;
    TOptionsPage::SetupWindow();
    const IniFile& settings = App.GetSettings();
    Check(IdAutoCheck, settings.GetInt("OPTIONS", "AutoCheckVersion", 0) != 0);
    DaysUpDown->SetBuddy(Days);
    DaysUpDown->SetRange(FewestDays, MostDays);
    const int days = CheckDays(settings);
    DaysUpDown->SetPos(days);
    Days->SetText(std::to_string(days));
    Link->SetHyperLink(qv::VersionServerHelpLink);
    SettingUp = false;
}

void TUpdatesPage::CmChanged() {
    if (!SettingUp)
        TellSheet(true);
}

int TUpdatesPage::Apply(TNotify& notify) {
    // The base class's result is handed back unchanged, and both settings are written whatever it
    // is.
    int result = TOptionsPage::Apply(notify);
    const IniFile& settings = App.GetSettings();
    settings.WriteInt("OPTIONS", "AutoCheckVersion", IsChecked(IdAutoCheck) ? 1 : 0);
    // The up-down keeps its own steps in range; typed text is taken within it too.
    const int days = std::atoi(Days->GetText().substr(0, 7).c_str());
    // Only seven characters were read, so the number is at most 9999999 and fits an int. Text
    // without a leading number reads as 0 before the clamp.
    settings.WriteInt("OPTIONS", "AutoCheckDays", std::clamp(days, FewestDays, MostDays));
    return result;
}
