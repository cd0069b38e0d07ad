/*
 * Holds what the data tool pages share: the advanced controls and precision, the point dialog,
 * point files, evaluation of typed values and the progress display. SetupWindow prepares the
 * common controls and calls SetupPage for the page's own part; RewriteAtPrecision and
 * OwnAdvancedControls are called in the same way when the precision or the advanced state changes.
 * Evaluation and formatting go through the hub's parser. Busy guards the shared state: while it is
 * set, the precision stays fixed, the point dialog stays open and the page refuses to close.
 */
#include "tools/mathtools/datatoolpage.h"

#include "engine/datapoints.h"
#include "engine/parser.h"
#include "engine/scopedanswerformat.h"
#include "platform/owl/button.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/edit.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/mathtools/datapointsdialog.h"
#include "tools/mathtools/matricespage.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <QProgressBar>

#include <cmath>
#include <optional>
#include <utility>

namespace {

enum : int {
    IdAddEdit = qv::ctl::AddEditData,
    IdLoadData = qv::ctl::LoadData,
    IdSaveData = qv::ctl::SaveData,
    IdAdvanced = qv::ctl::Advanced,
    IdPrecisionLabel = qv::ctl::PrecisionLabel,
    IdPrecisionEdit = qv::ctl::PrecisionEdit,
    IdPrecisionUpDown = qv::ctl::PrecisionUpDown,
    IdSolution = qv::ctl::SolutionGroup,
    IdClear = qv::ctl::Clear,
    IdEditFunction = qv::ctl::EditFunction,
    IdEditVariable = qv::ctl::EditVariable,
    IdHelp = qv::ctl::PageHelp,
    IdCompute = qv::ctl::Compute,
    IdStop = qv::ctl::Stop,
    IdInsertAns = qv::ctl::InsertAnswer,
    IdGraphAns = qv::ctl::GraphAnswer,
    IdGauge = qv::ctl::SolutionGauge,
    IdStatus = qv::ctl::StatusText,
};

} // namespace

// IdCompute, IdInsertAns and IdGraphAns have no entry in this table, so their clicks have to be
// handled elsewhere.
DEFINE_RESPONSE_TABLE1(TDataToolPage, TToolPage)
EV_BN_CLICKED(IdAdvanced, BNClickedAdvanced), EV_BN_CLICKED(IdClear, BNClickedClear),
    EV_BN_CLICKED(IdAddEdit, BNClickedAddEditData),
    EV_BN_CLICKED(IdLoadData, BNClickedLoadDataFile),
    EV_BN_CLICKED(IdSaveData, BNClickedSaveDataFile),
    EV_BN_CLICKED(IdEditFunction, BNClickedEditFunctions),
    EV_BN_CLICKED(IdEditVariable, BNClickedEditVariables), EV_BN_CLICKED(IdStop, BNClickedStop),
    EV_BN_CLICKED(IdHelp, BNClickedHelp),
    EV_UDN_DELTAPOS(IdPrecisionUpDown, UDNPrecisionUpDown), END_RESPONSE_TABLE;

TDataToolPage::TDataToolPage(TPropertySheet* sheet, TWorksheetHub* hub, int dialogId, int pageId,
                             int captionId, int helpTopic, const char* precisionKey,
                             const char* defaultSetName)
    : TToolPage(sheet, hub, TResId(dialogId), nullptr, TResId(pageId), nullptr),
      App(TZentorApp::GetZentorApp()), Hub(hub), CaptionId(captionId), HelpTopic(helpTopic),
      PageId(pageId), Gauge(new TGauge(this, TResId(IdGauge))),
      StatusText(new TStatic(this, TResId(IdStatus))),
      Advanced(StoredAdvanced(MathToolsAdvancedKey)),
      PrecisionLabel(new TStatic(this, TResId(IdPrecisionLabel))),
      PrecisionEdit(new TEdit(this, TResId(IdPrecisionEdit))),
      PrecisionUpDown(new TUpDown(this, TResId(IdPrecisionUpDown))),
      AdvancedBox(new TCheckBox(this, TResId(IdAdvanced))),
      SolutionBox(new TGroupBox(this, TResId(IdSolution))),
      ClearButton(new TButton(this, TResId(IdClear))),
      EditFunction(new TButton(this, TResId(IdEditFunction))),
      EditVariable(new TButton(this, TResId(IdEditVariable))),
      Compute(new TButton(this, TResId(IdCompute))), Stop(new TButton(this, TResId(IdStop))),
      InsertAns(new TButton(this, TResId(IdInsertAns))),
      GraphAns(new TButton(this, TResId(IdGraphAns))), PrecisionKey(precisionKey),
      DefaultSetName(defaultSetName) {
    // No pointer is kept because the page needs just the clicks of these buttons; as usual in OWL,
    // the parent window owns its child controls.
    new TButton(this, TResId(IdAddEdit));
    new TButton(this, TResId(IdLoadData));
    new TButton(this, TResId(IdSaveData));
    new TButton(this, TResId(IdHelp));
}

void TDataToolPage::SetupWindow() {
    TToolPage::SetupWindow();
    // InSetup stays true until SetupAdvancedBox has returned, so code reached in between can tell
    // setup from use.
    InSetup = true;
    PrecisionUpDown->SetRange(1, 14);
    PrecisionUpDown->SetBuddy(PrecisionEdit);
    Gauge->Show(SW_HIDE);
    StatusText->Show(SW_HIDE);
    AdvancedBox->Show(SW_SHOW);
    Stop->Show(SW_HIDE);
    Compute->EnableWindow(false);
    GraphAns->EnableWindow(false);
    SetupPage();
    SetupAdvancedBox();
    InSetup = false;
}

// Sets the field, the text and the arrows together, without storing the setting or telling the
// sheet. The value is not checked, so the caller must keep it within 1 to 14.
void TDataToolPage::ShowPrecision(int precision) {
    Precision = precision;
    PrecisionEdit->SetText(std::to_string(Precision));
    PrecisionUpDown->SetPos(Precision);
}

void TDataToolPage::HideAdvancedControls(bool hide) {
    const int how = hide ? SW_HIDE : SW_SHOW;
    PrecisionLabel->Show(how);
    PrecisionEdit->Show(how);
    PrecisionUpDown->Show(how);
    EditFunction->Show(how);
    EditVariable->Show(how);
    for (TWindow* control : OwnAdvancedControls())
        control->Show(how);
}

bool TDataToolPage::UDNPrecisionUpDown(TNmUpDown& notify) {
    // A true result refuses the step: from 14 with a delta of 1 the new value would be 15, so
    // nothing changes. False lets the arrows take the step themselves, which is why their position
    // is not set here.
    const int precision = Precision + notify.iDelta;
    if (precision < 1 || precision > 14 || Busy)
        return true;
    Precision = precision;
    PrecisionEdit->SetText(std::to_string(Precision));
    TellSheet(true);
    RewriteAtPrecision();
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", PrecisionKey, Precision);
    return false;
}

void TDataToolPage::BNClickedAdvanced() {
    ToggleAdvanced();
}

void TDataToolPage::BNClickedStop() {
    // Nothing is interrupted here: the two flags are raised for the running computation to notice,
    // and the pump lets waiting messages through.
    PageStop = true;
    if (App != nullptr)
        App->SetStopFlag(true);
    Pump();
}

void TDataToolPage::BNClickedEditFunctions() {
    // The document counts as changed as soon as the manager is opened, whether or not a function
    // is then edited.
    MarkChanged();
    if (Hub != nullptr)
        Hub->CmOpenFunctionManager();
}

void TDataToolPage::BNClickedEditVariables() {
    MarkChanged();
    if (Hub != nullptr)
        Hub->CmOpenVariableManager();
}

int TDataToolPage::SetActive(TNotify& notify) {
    const int result = TToolPage::SetActive(notify);
    if (App != nullptr)
        App->CloseErrorDialog();
    // Closes the dialogs of the other data tool pages and of the matrices page, leaving this
    // page's own alone. A page that is Busy keeps its dialog, since DestroyAllDialogs then does
    // nothing.
    if (TPropertySheet* sheet = GetSheet()) {
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            TPropertyPage* page = sheet->GetPage(i);
            if (auto* matrices = dynamic_cast<TMatricesPage*>(page))
                matrices->DestroyAllDialogs();
            else if (auto* data = dynamic_cast<TDataToolPage*>(page); data && data != this)
                data->DestroyAllDialogs();
        }
    }
    return result;
}

bool TDataToolPage::KillActive(TNotify& notify) {
    DestroyAllDialogs();
    return TToolPage::KillActive(notify);
}

TDataToolPage::~TDataToolPage() {
    // The dialog's destructor closes its window if it is still open. A dialog given up by
    // DestroyAllDialogs is no longer in this member, so it is not deleted twice.
    delete DataPointsDialog;
}

int TDataToolPage::Message(int textId, unsigned flags) const {
    return App ? App->DispMessageBox(const_cast<TDataToolPage*>(this), textId, CaptionId, flags)
               : 0;
}

int TDataToolPage::Message(int textId, const char* text, unsigned flags) const {
    return App ? App->DispMessageBox(const_cast<TDataToolPage*>(this), textId, text, CaptionId,
                                     flags)
               : 0;
}

int TDataToolPage::MessageText(const char* text, unsigned flags) const {
    return App ? App->DispMessageBox(const_cast<TDataToolPage*>(this), text, CaptionId, flags) : 0;
}

int TDataToolPage::MessageNumber(int textId, int number, unsigned flags) const {
    return Message(textId, std::to_string(number).c_str(), flags);
}

void TDataToolPage::Play(const char* wave) const {
    if (App != nullptr)
        App->PlayWaveFile(const_cast<TDataToolPage*>(this), wave);
}

// Handlers can run inside this call, the Stop button's among them, so a caller must expect the
// page's state to have changed when it returns.
void TDataToolPage::Pump() const {
    if (App != nullptr)
        App->PumpWaitingMessages();
}

Parser* TDataToolPage::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

TZentorMathEditorWindow* TDataToolPage::GetEditor() const {
    return Hub ? Hub->GetMathEditorWindow() : nullptr;
}

void TDataToolPage::TellSheet(bool changed) {
    if (TPropertySheet* sheet = GetSheet()) {
        if (changed)
            sheet->PageChanged(*this);
        else
            sheet->PageUnchanged(*this);
    }
}

void TDataToolPage::MarkChanged() {
    if (Hub != nullptr)
        Hub->SetDocumentModified();
    TellSheet(true);
}

// Evaluates the text and writes value only on success; a failed evaluation is reported in a box,
// while missing text or a missing parser gives false without one. An imaginary part of up to 1e-14
// is dropped as rounding: 2 + 1e-15i gives 2, but 2 + 1e-12i is refused.
bool TDataToolPage::ComputeValue(const std::string* text, long double& value) {
    Parser* parser = GetParser();
    if (text == nullptr || parser == nullptr)
        return false;
    // Keeps the parser from reporting errors itself, since they are shown below. The early return
    // stands before this line, so the paths after it reach the call that turns silent mode off.
    parser->SetSilentMode(true);
    Complex result;
    parser->eval_exp(*text, result, true, true, false);
    bool ok = false;
    if (parser->IsAnError()) {
        Play("Error.wav");
        MessageText(parser->GetLastError().c_str(), 0x2030);
        parser->ClearLastError();
    } else if (std::fabs(result.im) > 1e-14) {
        Play("Error.wav");
        Message(qv::str::ImaginaryValueFoundData, AnswerText(result, 0).c_str(), 0x2030);
    } else {
        value = result.re;
        ok = true;
    }
    parser->SetSilentMode(false);
    return ok;
}

std::string TDataToolPage::AnswerText(Complex value, int precision, bool noThreshold) const {
    Parser* parser = GetParser();
    if (parser == nullptr)
        return {};
    AnswerStream out;
    parser->init_answer_stream(out);
    // Declared outside the if so that the changed format lasts until the answer has been streamed;
    // inside, it would end before stream_answer.
    std::optional<ScopedAnswerFormat> smallValues;
    if (noThreshold)
        smallValues.emplace(*parser, ScopedAnswerFormat::KeepingSmallValues(*parser));
    parser->stream_answer(value, out, precision, false);
    return out.str();
}

// Gives false when the user cancels, the file cannot be read or a row has a z value. In the last
// case rows is already filled, so the caller must discard it; path is set on success alone.
bool TDataToolPage::LoadPointFile(bool singleValues, DynArray<StrPoint, 10>& rows,
                                  std::string& path) {
    TZentorClient* client = App ? App->GetClient() : nullptr;
    TOpenSaveDialog::TData fallback;
    // A reference to the client's own data, so what the dialog leaves there stays for the next
    // use; the local one serves when there is no client.
    TOpenSaveDialog::TData& data = client ? client->TextData : fallback;
    data.FileName.clear();
    if (TFileOpenDialog(this, data, 0, "Open Data Point File").Execute() != IDOK)
        return false;
    Parser* parser = GetParser();
    if (parser == nullptr ||
        !parser->get_file_points(rows, data.FileName, -1, false, false, singleValues))
        return false;
    for (int i = 0, last = rows.maxfullindex(); i <= last; ++i) {
        if (StrPoint* row = rows[i]; row != nullptr && row->z) {
            Message(qv::str::TryingOpen3dData, 0x2030);
            return false;
        }
    }
    path = data.FileName;
    return true;
}

// Returns the path written, or an empty string when the user cancelled or writing failed. The name
// given is the one first suggested in the dialog.
std::string TDataToolPage::SavePointFile(StrDataPnts& set, const std::string& name, bool withY) {
    TZentorClient* client = App ? App->GetClient() : nullptr;
    TOpenSaveDialog::TData fallback;
    TOpenSaveDialog::TData& data = client ? client->TextData : fallback;
    data.FileName = name;
    if (TFileSaveDialog(this, data, 0, "Save Data Point File").Execute() != IDOK ||
        data.FileName.empty())
        return {};
    if (const std::string failure = qv::tools::SaveDataPoints(data.FileName, set, withY);
        !failure.empty()) {
        // A file that cannot be written is reported, and the old one stays as it was.
        MessageText(failure.c_str(), 0x2030);
        return {};
    }
    return data.FileName;
}

void TDataToolPage::OpenDataPointsDialog(StrDataPnts& points) {
    // An open dialog is just brought forward and points is ignored, so edits in progress are not
    // overwritten.
    if (DataPointsDialog != nullptr && DataPointsDialog->IsWindow()) {
        DataPointsDialog->BringWindowToTop();
        DataPointsDialog->SetFocus();
        return;
    }
    if (DataPointsDialog == nullptr)
        DataPointsDialog = new TDataPointsDialog(this, Hub, 25288);
    if (TPropertySheet* sheet = GetSheet(); sheet && sheet->IsWindow()) {
        // The corners cross over on purpose: the sheet's top right is where the dialog's top left
        // goes, and its top left is the fallback for the dialog's top right. The dialog thus
        // stands beside the sheet.
        const TRect rect = sheet->GetWindowRect();
        DataPointsDialog->SetWindowPointTopLeft(rect.topRight());
        DataPointsDialog->SetWindowPointTopRight(rect.topLeft());
    }
    // Must come before Create, because SetupWindow fills the cells from the set.
    DataPointsDialog->SetDataPoints(&points);
    DataPointsDialog->Create();
}

TWindow* TDataToolPage::GetPointGridWindow() const {
    return DataPointsDialog;
}

TPointGridKeys* TDataToolPage::GetPointGrid() const {
    return DataPointsDialog;
}

void TDataToolPage::DestroyAllDialogs() {
    if (Busy || DataPointsDialog == nullptr)
        return;
    // Its own code may be inside a step (a box) that let in the command closing it.
    DataPointsDialog->Destroy();
    // The member is emptied at once although the object lives on for a while, so the next opening
    // makes a new dialog.
    DeleteWindowLater(std::exchange(DataPointsDialog, nullptr));
}

void TDataToolPage::ShowHelp() {
    if (App != nullptr)
        App->CallContextHelp(HelpTopic);
}

void TDataToolPage::StartGauge(const char* status) {
    Gauge->SetValue(0);
    if (auto* bar = qobject_cast<QProgressBar*>(Gauge->GetHandle())) {
        // Qt replaces %v with the bar's value, so 37 reads "37% Done".
        bar->setFormat(QStringLiteral("%v% Done"));
        bar->setTextVisible(true);
    }
    Gauge->Show(SW_SHOW);
    StatusText->SetText(status);
    StatusText->Show(SW_SHOW);
}

void TDataToolPage::AdvanceGauge(int points, bool first) {
    // With 4 points the share passed is 100 / 4 = 25. Zero points would divide by zero, so the bar
    // then keeps the percentage already reached.
    Gauge->SetValue(points > 0 ? Progress.Advance(points, 100.0 / points, first)
                               : Progress.Percent());
}

void TDataToolPage::EndGauge(bool hide) {
    Gauge->SetValue(100);
    StatusText->SetText("");
    if (hide) {
        Gauge->Show(SW_HIDE);
        StatusText->Show(SW_HIDE);
    }
}

void TDataToolPage::SetAdvancedFlag(bool on) {
    Advanced = on;
    // Updates the flag and the check mark; showing or hiding the controls is left to
    // HideAdvancedControls.
    if (auto* box = dynamic_cast<TCheckBox*>(ChildWithId(IdAdvanced)))
        box->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
}

void TDataToolPage::SetupAdvancedBox() {
    HideAdvancedControls(!Advanced);
    SetAdvancedFlag(Advanced);
}

void TDataToolPage::ToggleAdvanced() {
    Play("QClick.wav");
    Advanced = !Advanced;
    // Uses the key from which the constructor reads the initial state.
    ChooseAdvanced(Advanced, MathToolsAdvancedKey);
}

// The dialogs are closed before the question is settled, so they are gone even if the base class
// then refuses. During a computation they stay, as DestroyAllDialogs does nothing while Busy.
bool TDataToolPage::CanClose() {
    DestroyAllDialogs();
    return MayClose();
}

bool TDataToolPage::MayClose() {
    if (!TToolPage::CanClose())
        return false;
    if (Busy) {
        // The box appears at the first refusal and not at later ones, but closing is refused each
        // time while Busy lasts.
        if (!CloseMessageShown)
            Message(qv::str::MustStopComputationProcess, 0x2030);
        CloseMessageShown = true;
        return false;
    }
    return true;
}
