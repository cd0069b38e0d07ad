/*
 * Lets the user change number formats in two private copies and hands them to documents only on an
 * apply. Each control's handler alters the copy selected by Shown at once and then calls
 * MarkChanged, which raises the Changed flag and the sheet's Apply button. Switching the set or
 * the scope while changes are pending first asks whether to apply them. Every way of applying runs
 * WriteFormats before FinishApply, which clears the flag and saves the options.
 */
#include "shell/precisionformatpage.h"

#include "platform/owl/messagebox.h"
#include "resources/commonids.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

DEFINE_RESPONSE_TABLE1(TPrecisionFormatPage, TOptionsPage)
EV_BN_CLICKED(qv::ctl::precisionformat::Higher, CmHigher),
    EV_BN_CLICKED(qv::ctl::precisionformat::Lower, CmLower),
    EV_BN_CLICKED(qv::ctl::precisionformat::Decimal, CmDecimal),
    EV_BN_CLICKED(qv::ctl::precisionformat::Scientific, CmScientific),
    EV_BN_CLICKED(qv::ctl::precisionformat::DecimalPoint, CmDecPoint),
    EV_BN_CLICKED(qv::ctl::precisionformat::LeadingSign, CmLeadSign),
    EV_BN_CLICKED(qv::ctl::precisionformat::MathEditor, CmMathEditor),
    EV_BN_CLICKED(qv::ctl::precisionformat::Variables, CmVariables),
    EV_BN_CLICKED(qv::ctl::ApplyToFileInFocus, CmApplyToFocus),
    EV_BN_CLICKED(qv::ctl::ApplyToAllFiles, CmApplyToAll),
    EV_UDN_DELTAPOS(qv::ctl::precisionformat::ZeroPrecisionUpDown, UdnZeroPrecision),
    END_RESPONSE_TABLE;

namespace {

constexpr int precisionEdit = qv::ctl::precisionformat::Precision;
constexpr int zeroEdit = qv::ctl::precisionformat::ZeroPrecision;
constexpr int captionId = qv::str::PrecisionFormat;
constexpr int highestPrecision = 14;
constexpr int smallestExponent = 1;
constexpr int largestExponent = 307;

} // namespace

TPrecisionFormatPage::TPrecisionFormatPage(TPropertySheet* sheet, TZentorApp& app,
                                           TZentorClient& client, TDocumentHub& active)
    : TOptionsPage(sheet, TResId(DialogId), "Precision/Format", 19406, app, client, active) {
    // A document that returns no options leaves both copies at their default values.
    if (std::optional<TParserOptions> options = active.GetParserOptions()) {
        Formats[AnswerSet] = options->Answer;
        Formats[VariableSet] = options->Variable;
    }
    Shown = active.PrefersVariableFormat() ? VariableSet : AnswerSet;
}

void TPrecisionFormatPage::SetupWindow() {
    TOptionsPage::SetupWindow();
    bool all = Client.GetApplyPrecisionFormatToAll();
    Check(qv::ctl::ApplyToAllFiles, all);
    Check(qv::ctl::ApplyToFileInFocus, !all);
    ShowSet(Shown);
    // Filling the controls is no change by the user, so the page starts out unchanged.
    Changed = false;
    TellSheet(false);
}

void TPrecisionFormatPage::ShowSet(TSet set) {
    // Both pairs of choices and both boxes are cleared first, so nothing of the set shown before
    // remains.
    for (int id : {qv::ctl::precisionformat::MathEditor, qv::ctl::precisionformat::Variables,
                   qv::ctl::precisionformat::Decimal, qv::ctl::precisionformat::Scientific,
                   qv::ctl::precisionformat::DecimalPoint, qv::ctl::precisionformat::LeadingSign})
        Check(id, false);
    Shown = set;
    const TParserOptions::TFormat& format = Formats[set];
    SetDlgItemText(precisionEdit, std::to_string(format.Precision).c_str());
    Check(set == AnswerSet ? qv::ctl::precisionformat::MathEditor
                           : qv::ctl::precisionformat::Variables,
          true);
    // Format 0 is decimal; any other value shows as scientific.
    Check(format.Format == 0 ? qv::ctl::precisionformat::Decimal
                             : qv::ctl::precisionformat::Scientific,
          true);
    Check(qv::ctl::precisionformat::DecimalPoint, format.DecPoint == 1);
    Check(qv::ctl::precisionformat::LeadingSign, format.LeadSign == 1);
    char text[32];
    // One decimal and a signed exponent, as in "1.0e-12": UdnZeroPrecision finds the exponent by
    // that sign.
    std::snprintf(text, sizeof text, "%1.1e", format.ZeroPrecision);
    SetDlgItemText(zeroEdit, text);
}

void TPrecisionFormatPage::MarkChanged() {
    Changed = true;
    TellSheet(true);
}

void TPrecisionFormatPage::CmHigher() {
    // At the limit the click returns before MarkChanged, so it does not count as a change.
    if (ShownFormat().Precision >= highestPrecision)
        return;
    ++ShownFormat().Precision;
    SetDlgItemText(precisionEdit, std::to_string(ShownFormat().Precision).c_str());
    MarkChanged();
}

void TPrecisionFormatPage::CmLower() {
    if (ShownFormat().Precision <= 1)
        return;
    --ShownFormat().Precision;
    SetDlgItemText(precisionEdit, std::to_string(ShownFormat().Precision).c_str());
    MarkChanged();
}

void TPrecisionFormatPage::CmDecimal() {
    // The old value is not compared, so clicking the choice already set marks the page changed
    // too.
    ShownFormat().Format = 0;
    MarkChanged();
}

void TPrecisionFormatPage::CmScientific() {
    ShownFormat().Format = 1;
    MarkChanged();
}

void TPrecisionFormatPage::CmDecPoint() {
    ShownFormat().DecPoint = IsChecked(qv::ctl::precisionformat::DecimalPoint) ? 1 : 0;
    MarkChanged();
}

void TPrecisionFormatPage::CmLeadSign() {
    ShownFormat().LeadSign = IsChecked(qv::ctl::precisionformat::LeadingSign) ? 1 : 0;
    MarkChanged();
}

// Works from the text in the edit field, not from the stored value: it takes the digits after the
// first sign as the exponent, steps them by one and writes the threshold anew with a mantissa of
// 1.0. A positive delta raises the exponent and so makes the threshold smaller: "1.0e-09" becomes
// "1.0e-10".
bool TPrecisionFormatPage::UdnZeroPrecision(TNmUpDown& notify) {
    std::string text = GetDlgItemText(zeroEdit);
    if (text.empty()) {
        App.DispMessageBox(this, qv::str::ProvideEntryZeroPrecision, captionId,
                           MB_TASKMODAL | MB_ICONEXCLAMATION);
        return false;
    }
    // Text without a sign directly followed by a digit is left alone, with no message and no
    // change marked.
    std::size_t sign = text.find_first_of("-+");
    if (sign == std::string::npos || sign + 1 >= text.size() ||
        !std::isdigit(static_cast<unsigned char>(text[sign + 1])))
        return false;
    int exponent = std::atoi(text.c_str() + sign + 1);
    // At either end of the exponent range the step does nothing and the page is not marked.
    if (notify.iDelta > 0 && exponent < largestExponent)
        ++exponent;
    else if (notify.iDelta < 0 && exponent > smallestExponent)
        --exponent;
    else
        return false;
    MarkChanged();
    char stepped[32];
    // A single digit gets a leading zero, to match the two-digit exponents that ShowSet prints.
    std::snprintf(stepped, sizeof stepped, exponent > 9 ? "1.0e-%d" : "1.0e-0%d", exponent);
    SetDlgItemText(zeroEdit, stepped);
    ShownFormat().ZeroPrecision = static_cast<float>(std::strtold(stepped, nullptr));
    return false;
}

void TPrecisionFormatPage::SwitchSet(TSet set) {
    if (set == Shown)
        return;
    // The wording depends on which set is being left. After No the edits stay in Formats and
    // Changed stays set, so a later apply still writes them, whichever set is then shown.
    if (Changed && AskYes(set == AnswerSet ? qv::str::WouldLikeApplyLatestChangesCurrently
                                           : qv::str::WouldLikeApplyLatestChangesMath,
                          captionId, MB_ICONQUESTION)) {
        // The same Apply as the sheet calls, so the scope is read from the buttons and remembered
        // here too.
        TNotify notify{GetSheet()};
        Apply(notify);
    }
    ShowSet(set);
}

void TPrecisionFormatPage::CmMathEditor() {
    SwitchSet(AnswerSet);
}

void TPrecisionFormatPage::CmVariables() {
    SwitchSet(VariableSet);
}

void TPrecisionFormatPage::CmApplyToFocus() {
    // The changes so far belong to the scope chosen before: every open document.
    if (Changed && AskYes(qv::str::WouldLikeApplyLatestChangesAll, captionId, MB_ICONQUESTION)) {
        // The scope is passed outright because the buttons already show the new choice. After No
        // the changes stay pending and fall under the new scope at the next apply.
        WriteFormats(true);
        FinishApply();
    }
}

void TPrecisionFormatPage::CmApplyToAll() {
    // The changes so far belong to the scope chosen before: the document in focus.
    if (Changed &&
        AskYes(qv::str::WouldLikeApplyLatestChangesCurrent, captionId, MB_ICONQUESTION)) {
        WriteFormats(false);
        FinishApply();
    }
}

void TPrecisionFormatPage::WriteFormats(bool all) {
    // The active document is written in either scope; the loop below leaves it out so that it is
    // not written twice.
    Active.SetParserFormats(Formats[AnswerSet], Formats[VariableSet]);
    if (!all)
        return;
    for (int i = 0; i < Client.GetComLineCount(); ++i)
        if (TDocumentHub* hub = Client.GetComLineHub(i); hub && hub != &Active)
            hub->SetParserFormats(Formats[AnswerSet], Formats[VariableSet]);
}

void TPrecisionFormatPage::FinishApply() {
    // Only the active document is marked and refreshed here, also when the formats went to all
    // documents.
    Active.SetSetupChanged();
    Active.UpdateVarListWindow();
    Changed = false;
    TellSheet(false);
    Client.SaveOptions();
}

int TPrecisionFormatPage::Apply(TNotify& notify) {
    if (Changed) {
        bool all = !IsChecked(qv::ctl::ApplyToFileInFocus);
        // The scope has to reach the client before FinishApply saves the options.
        Client.SetApplyPrecisionFormatToAll(all);
        WriteFormats(all);
    }
    FinishApply();
    return TOptionsPage::Apply(notify);
}
