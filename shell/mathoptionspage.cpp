#include "mathoptionspage.h"

#include "documenthub.h"
#include "messagebox.h"
#include "zentrapp.h"
#include "zntrclnt.h"

DEFINE_RESPONSE_TABLE1(TMathOptionsPage, TOptionsPage)
EV_BN_CLICKED(24402, CmChanged), EV_BN_CLICKED(24403, CmChanged), EV_BN_CLICKED(24405, CmChanged),
    EV_BN_CLICKED(24406, CmChanged), EV_BN_CLICKED(24408, CmChanged),
    EV_BN_CLICKED(24409, CmChanged), EV_BN_CLICKED(24410, CmChanged),
    EV_BN_CLICKED(24411, CmChanged), END_RESPONSE_TABLE;

namespace {

constexpr int degrees = 24406;
constexpr int radians = 24405;
constexpr int focusOnly = 24402;
constexpr int squareBrackets = 24410;
// The calculation keys' radio buttons by the value of CalculationMethod.
constexpr int methodButtons[3] = {24409, 24408, 24411};

} // namespace

TMathOptionsPage::TMathOptionsPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                                   TDocumentHub& active)
    : TOptionsPage(sheet, TResId(DialogId), "Mathematical", 19407, app, client, active) {}

void TMathOptionsPage::SetupWindow() {
    TOptionsPage::SetupWindow();
    bool all = Client.GetApplyTrigOptionsToAll();
    Check(24403, all);
    Check(focusOnly, !all);
    std::optional<TParserOptions> options = Active.GetParserOptions();
    ShownAngle = options ? options->AngleType : 0;
    Check(ShownAngle == 0 ? degrees : radians, true);
    int method = App.GetCalculationMethod();
    if (method >= 0 && method <= 2)
        Check(methodButtons[method], true);
    Check(squareBrackets, App.GetSquareFunctionBrackets());
    TellSheet(false);
}

void TMathOptionsPage::CmChanged() {
    TellSheet(true);
}

bool TMathOptionsPage::CanChangeTrigOptions(const TDocumentHub& document) {
    std::vector<int> refusals = document.AngleChangeRefusals();
    for (int message : refusals)
        App.DispMessageBox(this, message, 24300, MB_TASKMODAL | MB_ICONEXCLAMATION);
    return refusals.empty();
}

int TMathOptionsPage::Apply(TNotify& notify) {
    const int angle = IsChecked(radians) ? 1 : 0;
    const bool focus = IsChecked(focusOnly);
    auto changeAngle = [&](TDocumentHub& document) {
        if (angle != ShownAngle && CanChangeTrigOptions(document))
            document.SetAngleMode(angle);
    };
    changeAngle(Active);
    Client.SetApplyTrigOptionsToAll(!focus);
    if (!focus)
        for (int i = 0; i < Client.GetComLineCount(); ++i)
            if (TDocumentHub* hub = Client.GetComLineHub(i); hub && hub != &Active)
                changeAngle(*hub);

    for (int method = 0; method < 3; ++method)
        if (IsChecked(methodButtons[method]))
            App.SetCalculationMethod(method);
    const bool brackets = IsChecked(squareBrackets);
    App.SetSquareFunctionBrackets(brackets);
    for (int i = 0; i < Client.GetComLineCount(); ++i)
        if (TDocumentHub* hub = Client.GetComLineHub(i))
            hub->SetSquareBrackets(brackets);

    Active.SetSetupChanged();
    TellSheet(false);
    Client.SaveOptions();
    return TOptionsPage::Apply(notify);
}
