// The document window's utility sheets: the calculus, math tools and quick graph sheets,
// their commands, openers, closers and page getters.
#include "worksheet/documentwindow.h"

#include "platform/owl/inputdelivery.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "worksheet/calculussheet.h"
#include "worksheet/matheditor.h"
#include "worksheet/mathtoolssheet.h"
#include "worksheet/quickgraphsheet.h"
#include "worksheet/toolpage.h"
#include "worksheet/toolpagemakers.h"

#include <span>
#include <utility>

namespace {

// What tells the three sheets apart.
struct TUtilityTraits {
    const char* Title;
    int Command; // also the tool-bar button
    int HelpTopic;
    // The pages whose computation keeps the sheet open.
    std::span<const int> ComputingPages;
};

// These arrays have static storage, so the spans in the table below stay valid for the whole run.
// A page left out of its sheet's list, such as Matrices or StatPlotting, never holds up a close.
constexpr int calculusComputing[] = {qv::page::Integration, qv::page::Differentiation};
constexpr int mathToolsComputing[] = {qv::page::RootFinder, qv::page::QuickCalc,
                                      qv::page::CurveFitting};
constexpr int quickGraphComputing[] = {qv::page::QuickGraph2D, qv::page::QuickGraph3D};

// Indexed directly by a TUtility value, so the rows must stay in the order of the enumerators.
const TUtilityTraits traits[] = {
    {"CALCULUS", qv::cmd::CalculusUtility, 19486, calculusComputing},
    {"MATH TOOLS", qv::cmd::MathToolsUtility, 19501, mathToolsComputing},
    {"QUICK GRAPH", qv::cmd::QuickGraphUtility, 19504, quickGraphComputing},
};

} // namespace

// In help mode the command shows the sheet's help topic and opens nothing. Otherwise the sheet
// opens with no function and with -1, which leaves the choice of tab to the sheet.
void TZentorComLineWindow::UtilityCommand(TUtility utility) {
    PlayClick("QClick.wav");
    if (App && App->InHelpMode()) {
        App->CallContextHelp(traits[utility].HelpTopic);
        return;
    }
    OpenUtility(utility, nullptr, -1);
}

void TZentorComLineWindow::CmOpenCalculusUtility() {
    UtilityCommand(Calculus);
}

void TZentorComLineWindow::CmOpenMathToolsUtility() {
    UtilityCommand(MathTools);
}

void TZentorComLineWindow::CmOpenQuickGraphUtility() {
    UtilityCommand(QuickGraph);
}

void TZentorComLineWindow::OpenCalculusUtility(const char* function, int tab) {
    OpenUtility(Calculus, function, tab);
}

void TZentorComLineWindow::OpenMathToolsUtility(const char* function, int tab) {
    OpenUtility(MathTools, function, tab);
}

void TZentorComLineWindow::OpenQuickGraphUtility(const char* function, int tab) {
    OpenUtility(QuickGraph, function, tab);
}

// Does nothing when there is no application or no frame, so openers and closers can call it
// unconditionally.
void TZentorComLineWindow::PressUtilityButton(TUtility utility, bool down) const {
    if (TZentorFrame* frame = App ? App->GetFrame() : nullptr)
        frame->PressButton(traits[utility].Command, down);
}

// Keeps at most one sheet per slot. A sheet that has no window any more is closed first, a live
// one is brought forward, and only an empty slot gets a new sheet.
void TZentorComLineWindow::OpenUtility(TUtility utility, const char* function, int tab) {
    TUtilitySlot& slot = Utilities[utility];
    // CloseUtility empties the slot and stores the old sheet's tab in LastPage, so the replacement
    // built below starts on that tab.
    if (slot.Sheet && !slot.Sheet->IsWindow())
        CloseUtility(utility);
    if (slot.Sheet) {
        // Open already: it only comes to the front; the function is not passed on.
        PressUtilityButton(utility, true);
        slot.Sheet->BringWindowToTop();
        slot.Sheet->SetFocus();
        return;
    }
    PressUtilityButton(utility, true);
    TWindow* client = App ? static_cast<TWindow*>(App->GetClient()) : nullptr;
    const char* title = traits[utility].Title;
    unsigned start = static_cast<unsigned>(slot.LastPage);
    switch (utility) {
    case Calculus:
        slot.Sheet = new TMyCalcPropertySheet(client, this, title, start);
        break;
    case MathTools:
        slot.Sheet = new TMyMathToolsPropertySheet(client, this, title, start);
        break;
    case QuickGraph:
        slot.Sheet = new TMyQuickGraphPropertySheet(client, this, title, start);
        break;
    }
    // Without a math editor the second half is empty: the calculus sheet is then captioned
    // "CALCULUS : ".
    std::string editorCaption = MathEditorWindow ? MathEditorWindow->GetWindowCaption() : "";
    slot.Sheet->SetCaption(std::string(title) + " : " + editorCaption);
    // The sheet itself lists the pages it needs; each one is made, and handed the function, before
    // the sheet's window is created.
    for (int pageId : slot.Sheet->GetPageIds())
        MakeToolPage(pageId, slot.Sheet, this, function);
    slot.Sheet->Create();
    // A tab of -1 keeps the page the sheet is already on; any other value is taken as the page
    // number to select.
    slot.Sheet->SelectTab(tab == -1 ? slot.Sheet->GetCurPageNumber() : tab);
    slot.Sheet->Show(SW_SHOW);
}

// Returns true when no sheet is left in the slot, including when there was none to begin with.
// Returns false when a listed page is computing.
bool TZentorComLineWindow::CloseUtility(TUtility utility) {
    TUtilitySlot& slot = Utilities[utility];
    if (!slot.Sheet)
        return true;
    // Runs before anything is altered, so a refused close leaves the sheet, its slot and the
    // tool-bar button as they were.
    for (int pageId : traits[utility].ComputingPages)
        if (TToolPage* page = slot.Sheet->FindPage(pageId); page && page->IsComputing())
            return false;
    // A page of the sheet may be inside a step (a box) that let the close in: the sheet
    // goes now and is deleted once that step is over. It reopens at its current tab.
    TUtilitySheet* sheet = std::exchange(slot.Sheet, nullptr);
    // The slot is already empty here, so page getters or another close reached during Destroy find
    // no sheet. The tab number is read while the window still exists.
    slot.LastPage = sheet->GetCurPageNumber();
    sheet->Destroy();
    DeleteWindowLater(sheet);
    PressUtilityButton(utility, false);
    return true;
}

// Passes on CloseUtility's answer: false means that the sheet stays open because a page is
// computing.
bool TZentorComLineWindow::CmCloseCalculusUtility() {
    return CloseUtility(Calculus);
}

bool TZentorComLineWindow::CmCloseMathToolsUtility() {
    return CloseUtility(MathTools);
}

bool TZentorComLineWindow::CmCloseQuickGraphUtility() {
    return CloseUtility(QuickGraph);
}

// Shows a box for each sheet that has a computing page and returns true if there was at least one.
// It closes and stops nothing itself. Without an application it returns false, since no box could
// be shown.
bool TZentorComLineWindow::RefuseWhileComputing() {
    if (!App)
        return false;
    auto computing = [](TToolPage* page) { return page && page->IsComputing(); };
    // Each sheet's check: the first computing page it names says so, owned by the sheet.
    struct TCheck {
        TUtilitySheet* Sheet;
        TToolPage* Page;
        int TextId, CaptionId;
    };
    // The order matters in two ways. Rows of one sheet must stay next to each other, because only
    // the last sheet reported is remembered, and the earlier row wins. With quick calc and the
    // root finder both computing, only the quick calc box appears.
    const TCheck checks[] = {
        {GetCalculusPropertySheet(), GetDifferentiationPage(true),
         qv::str::CurrentlyComputingDerivativeMust, qv::str::DifferentiationUtility},
        {GetCalculusPropertySheet(), GetIntegrationPage(true),
         qv::str::CurrentlyComputingIntegralMust, qv::str::IntegrationUtility},
        {GetMathToolsPropertySheet(), GetQuickCalcPage(true), qv::str::StopComputingBeforeClosing,
         qv::str::QuickCalcUtility},
        {GetMathToolsPropertySheet(), GetRootFinderPage(true), qv::str::CurrentlySearchingRootsMust,
         qv::str::RootFinderUtility},
        {GetMathToolsPropertySheet(), GetDeridUzitingPage(true),
         qv::str::StopComputingBeforeClosing, qv::str::CurveFittingUtility},
        {GetQuickGraphPropertySheet(), GetQuickGraphFunctionPage(true),
         qv::str::StopComputingBeforeClosing, qv::str::QuickGraphUtility},
        {GetQuickGraphPropertySheet(), GetQuickGraph3DFunctionPage(true),
         qv::str::StopComputingBeforeClosing, qv::str::QuickGraphUtility},
    };
    bool refused = false;
    const TUtilitySheet* said = nullptr;
    for (const TCheck& check : checks) {
        // Skips sheets that aren't open, sheets that have just been reported and pages that are
        // idle or missing.
        if (!check.Sheet || !check.Sheet->IsWindow() || check.Sheet == said ||
            !computing(check.Page))
            continue;
        said = check.Sheet;
        refused = true;
        App->DispMessageBox(check.Sheet, check.TextId, check.CaptionId,
                            MB_ICONQUESTION | MB_TASKMODAL);
    }
    return refused;
}

// The cast relies on OpenUtility putting only this type of sheet into the Calculus slot; the two
// getters below depend on the same rule for theirs.
TMyCalcPropertySheet* TZentorComLineWindow::GetCalculusPropertySheet() const {
    return static_cast<TMyCalcPropertySheet*>(Utilities[Calculus].Sheet);
}

TMyMathToolsPropertySheet* TZentorComLineWindow::GetMathToolsPropertySheet() const {
    return static_cast<TMyMathToolsPropertySheet*>(Utilities[MathTools].Sheet);
}

TMyQuickGraphPropertySheet* TZentorComLineWindow::GetQuickGraphPropertySheet() const {
    return static_cast<TMyQuickGraphPropertySheet*>(Utilities[QuickGraph].Sheet);
}

// Stricter than a filled slot: a sheet without a window, or one already closing, counts as not
// open.
bool TZentorComLineWindow::IsUtilityOpen(TUtility utility) const {
    const TUtilitySheet* sheet = Utilities[utility].Sheet;
    return sheet && sheet->IsWindow() && !sheet->IsClosing();
}

bool TZentorComLineWindow::IsCalculusOpen() const {
    return IsUtilityOpen(Calculus);
}

bool TZentorComLineWindow::IsMathToolsOpen() const {
    return IsUtilityOpen(MathTools);
}

bool TZentorComLineWindow::IsQuickGraphOpen() const {
    return IsUtilityOpen(QuickGraph);
}

// With any set, the page is returned whichever tab is showing; without it, only when it is the
// current tab. Null also covers a sheet that isn't open and a page the sheet doesn't have.
TToolPage* TZentorComLineWindow::GetUtilityPage(TUtility utility, int pageId, bool any) const {
    const TUtilitySheet* sheet = Utilities[utility].Sheet;
    if (!sheet || !sheet->IsWindow())
        return nullptr;
    TToolPage* page = sheet->FindPage(pageId);
    if (!page || any)
        return page;
    // Page ids and tab positions are different numbers, so the id is first turned into its
    // position in this sheet.
    return sheet->GetCurPageNumber() == sheet->GetPageNumber(pageId) ? page : nullptr;
}

TToolPage* TZentorComLineWindow::GetIntegrationPage(bool any) const {
    return GetUtilityPage(Calculus, qv::page::Integration, any);
}

TToolPage* TZentorComLineWindow::GetDifferentiationPage(bool any) const {
    return GetUtilityPage(Calculus, qv::page::Differentiation, any);
}

TToolPage* TZentorComLineWindow::GetQuickCalcPage(bool any) const {
    return GetUtilityPage(MathTools, qv::page::QuickCalc, any);
}

TToolPage* TZentorComLineWindow::GetRootFinderPage(bool any) const {
    return GetUtilityPage(MathTools, qv::page::RootFinder, any);
}

// Looks up the curve fitting page of the math tools sheet.
TToolPage* TZentorComLineWindow::GetDeridUzitingPage(bool any) const {
    return GetUtilityPage(MathTools, qv::page::CurveFitting, any);
}

TToolPage* TZentorComLineWindow::GetMatricesPage(bool any) const {
    return GetUtilityPage(MathTools, qv::page::Matrices, any);
}

TToolPage* TZentorComLineWindow::GetStatPlottingPage(bool any) const {
    return GetUtilityPage(MathTools, qv::page::StatPlotting, any);
}

TToolPage* TZentorComLineWindow::GetQuickGraphFunctionPage(bool any) const {
    return GetUtilityPage(QuickGraph, qv::page::QuickGraph2D, any);
}

TToolPage* TZentorComLineWindow::GetQuickGraph3DFunctionPage(bool any) const {
    return GetUtilityPage(QuickGraph, qv::page::QuickGraph3D, any);
}

// Reaches pages on hidden tabs too, but passes over those that have no window of their own.
void TZentorComLineWindow::ReloadFunctionLists() {
    for (TToolPage* page : {GetQuickCalcPage(true), GetRootFinderPage(true),
                            GetQuickGraphFunctionPage(true), GetQuickGraph3DFunctionPage(true),
                            GetIntegrationPage(true), GetDifferentiationPage(true)})
        if (page && page->IsWindow())
            page->ReloadFunctionList();
}

// Only compares the pointer and never reads through it, which is why the tab comes as an argument.
// After CloseUtility has emptied the slot nothing matches, and the LastPage stored there is kept.
void TZentorComLineWindow::UtilitySheetGone(const TUtilitySheet* sheet, int lastTab) {
    for (TUtilitySlot& slot : Utilities)
        if (slot.Sheet == sheet) {
            slot.Sheet = nullptr;
            slot.LastPage = lastTab;
        }
}

// The base class cleans up first, then the document's own windows are closed. For a sheet that was
// never opened, the close call returns at once.
void TZentorComLineWindow::CleanupWindow() {
    TDocumentHub::CleanupWindow();
    CloseFunctionManager();
    CloseFunctionLibrary();
    CloseVariableManager();
    CloseFunctionSolver();
    CmCloseCalculusUtility();
    CmCloseMathToolsUtility();
    CmCloseQuickGraphUtility();
    CmCloseGraphFunctionsSetup();
}
