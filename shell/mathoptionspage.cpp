/*
 * Shows the calculation settings and carries them to the application and the open documents.
 * SetupWindow fills the buttons and notes the angle unit it shows. A click only tells the sheet
 * that something changed, and Apply does the storing. There a changed angle unit must pass
 * CanChangeTrigOptions for each document concerned, while the calculation key and the brackets are
 * set without asking.
 */
#include "shell/mathoptionspage.h"

#include "platform/owl/messagebox.h"
#include "resources/commonids.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/mainapplication.h"

DEFINE_RESPONSE_TABLE1(TMathOptionsPage, TOptionsPage)
EV_BN_CLICKED(qv::ctl::ApplyToFileInFocus, CmChanged),
    EV_BN_CLICKED(qv::ctl::ApplyToAllFiles, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::Radians, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::Degrees, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::EnterCalculates, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::ShiftEnterCalculates, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::SquareBrackets, CmChanged),
    EV_BN_CLICKED(qv::ctl::mathoptions::EqualsCalculates, CmChanged), END_RESPONSE_TABLE;

namespace {

constexpr int degrees = qv::ctl::mathoptions::Degrees;
constexpr int radians = qv::ctl::mathoptions::Radians;
constexpr int focusOnly = qv::ctl::ApplyToFileInFocus;
constexpr int squareBrackets = qv::ctl::mathoptions::SquareBrackets;
// The calculation keys' radio buttons by the value of CalculationMethod.
constexpr int methodButtons[3] = {qv::ctl::mathoptions::ShiftEnterCalculates,
                                  qv::ctl::mathoptions::EnterCalculates,
                                  qv::ctl::mathoptions::EqualsCalculates};

} // namespace

TMathOptionsPage::TMathOptionsPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                                   TDocumentHub& active)
    : TOptionsPage(sheet, TResId(DialogId), "Mathematical", 19407, app, client, active) {}

void TMathOptionsPage::SetupWindow() {
    TOptionsPage::SetupWindow();
    bool all = Client.GetApplyTrigOptionsToAll();
    Check(qv::ctl::ApplyToAllFiles, all);
    Check(focusOnly, !all);
    std::optional<TParserOptions> options = Active.GetParserOptions();
    // 0 stands for degrees and 1 for radians; a document without parser options is shown as
    // degrees.
    ShownAngle = options ? options->AngleType : 0;
    Check(ShownAngle == 0 ? degrees : radians, true);
    int method = App.GetCalculationMethod();
    // Any other value would index outside methodButtons, so no key is checked then.
    if (method >= 0 && method <= 2)
        Check(methodButtons[method], true);
    Check(squareBrackets, App.GetSquareFunctionBrackets());
    // Filling in the buttons is not a change by the user, so the sheet starts out unchanged.
    TellSheet(false);
}

void TMathOptionsPage::CmChanged() {
    TellSheet(true);
}

// The document gives its reasons as string ids, and each is shown in a message of its own; an
// empty list is consent.
bool TMathOptionsPage::CanChangeTrigOptions(const TDocumentHub& document) {
    std::vector<int> refusals = document.AngleChangeRefusals();
    for (int message : refusals)
        App.DispMessageBox(this, message, qv::str::MathOptions, MB_TASKMODAL | MB_ICONEXCLAMATION);
    return refusals.empty();
}

int TMathOptionsPage::Apply(TNotify& notify) {
    const int angle = IsChecked(radians) ? 1 : 0;
    const bool focus = IsChecked(focusOnly);
    // Each document is asked separately, so a refusal by one does not hold back the others. With
    // an unchanged unit the question is skipped and no message appears.
    auto changeAngle = [&](TDocumentHub& document) {
        if (angle != ShownAngle && CanChangeTrigOptions(document))
            document.SetAngleMode(angle);
    };
    changeAngle(Active);
    Client.SetApplyTrigOptionsToAll(!focus);
    // The active document had its turn above; passing over it keeps its refusals from being shown
    // twice.
    if (!focus)
        for (int i = 0; i < Client.GetComLineCount(); ++i)
            if (TDocumentHub* hub = Client.GetComLineHub(i); hub && hub != &Active)
                changeAngle(*hub);

    // When no button is checked, the application keeps its present method.
    for (int method = 0; method < 3; ++method)
        if (IsChecked(methodButtons[method]))
            App.SetCalculationMethod(method);
    const bool brackets = IsChecked(squareBrackets);
    App.SetSquareFunctionBrackets(brackets);
    // The brackets go to every open document, since the choice between the file in focus and all
    // files concerns only the angle unit.
    for (int i = 0; i < Client.GetComLineCount(); ++i)
        if (TDocumentHub* hub = Client.GetComLineHub(i))
            hub->SetSquareBrackets(brackets);

    Active.SetSetupChanged();
    TellSheet(false);
    Client.SaveOptions();
    return TOptionsPage::Apply(notify);
}
