// The document window's companion dialogs: the variables and functions managers, the
// function library and the function solver of the functions list. At most one of each
// exists; the commands open them (or bring them to the front), the document closes them,
// and the global keys reach the solvers and the point grids through the key targets.
#include "resources/stringids.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/windowguard.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/documentgraphs.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/functionsolver.h"
#include "worksheet/toolpage.h"
#include "worksheet/variablemanager.h"

#include <utility>
#include <vector>

namespace {

// Destroys the dialog's window and deletes it later; true when it had a window. A solver whose
// user chose to keep an unsaved list keeps its window and stays.
template <class Dialog> bool closeDialog(Dialog*& dialog) {
    if (!dialog)
        return false;
    const bool hadWindow = dialog->IsWindow();
    if (hadWindow)
        dialog->Destroy(IDCANCEL);
    if (dialog->IsWindow())
        return true;
    // Its own code may be inside a step (a box) that let in the command closing it.
    DeleteWindowLater(std::exchange(dialog, nullptr));
    return hadWindow;
}

// Brings the open dialog to the front, or makes it anew with its window.
template <class Dialog, class... Arguments>
void openDialog(Dialog*& dialog, TWindow* parent, Arguments... arguments) {
    if (BringToFront(dialog))
        return;
    closeDialog(dialog);
    dialog = new Dialog(parent, arguments...);
    dialog->Create();
}

} // namespace

void TZentorComLineWindow::CmOpenVariableManager() {
    PlayClick("QClick.wav");
    if (App && App->InHelpMode())
        App->ShowCommandHelp(19405);
    else
        OpenVariableManager(nullptr);
}

void TZentorComLineWindow::CmOpenFunctionManager() {
    PlayClick("QClick.wav");
    if (App && App->InHelpMode())
        App->ShowCommandHelp(19409);
    else
        OpenFunctionManager(nullptr);
}

void TZentorComLineWindow::CmOpenFunctionLibrary() {
    PlayClick("QClick.wav");
    if (App && App->InHelpMode())
        App->ShowCommandHelp(19422);
    else
        OpenFunctionLibrary();
}

TWindow* TZentorComLineWindow::DialogParent() {
    return App && App->GetClient() ? static_cast<TWindow*>(App->GetClient()) : this;
}

void TZentorComLineWindow::OpenVariableManager(const char* name) {
    openDialog(VariableManager, DialogParent(), this, TResId(31501), name);
}

void TZentorComLineWindow::OpenFunctionManager(const char* name) {
    openDialog(FunctionManager, DialogParent(), this, TResId(30501), name);
}

void TZentorComLineWindow::OpenFunctionLibrary() {
    openDialog(FunctionLibrary, DialogParent(), this, TResId(21600));
}

void TZentorComLineWindow::OpenFunctionSolver(const char* function, const char* description) {
    if (function && description && !FunctionSolver)
        FunctionSolver = new TFunctionSolverDialog(this, function, description, 21701);
    if (!FunctionSolver || FunctionSolver->IsWindow())
        return;
    FunctionSolver->Create();
    if (function)
        FunctionSolver->ConfigureDialog(function, description);
}

bool TZentorComLineWindow::CloseVariableManager() {
    return closeDialog(VariableManager);
}

bool TZentorComLineWindow::CloseFunctionManager() {
    return closeDialog(FunctionManager);
}

void TZentorComLineWindow::CloseFunctionLibrary() {
    closeDialog(FunctionLibrary);
}

void TZentorComLineWindow::CloseFunctionSolver() {
    closeDialog(FunctionSolver);
}

void TZentorComLineWindow::CloseManagerDialogs() {
    CloseVariableManager();
    CloseFunctionManager();
    CloseFunctionSolver();
}

TDocumentKeyTargets TZentorComLineWindow::GetKeyTargets() const {
    TDocumentKeyTargets targets;
    if (GraphSetupSheet) {
        targets.GraphSetupSheet = GraphSetupSheet->AsWindow();
        targets.PointsPage = GraphSetupSheet->CurrentPointsGrid();
    }
    if (TToolPage* page = GetDeridUzitingPage(true)) {
        targets.DataPointsDialog = page->GetPointGridWindow();
        targets.DataPointsGrid = page->GetPointGrid();
    }
    if (FunctionSolver && FunctionSolver->IsWindow()) {
        targets.FunctionSolver = FunctionSolver;
        targets.FunctionSolverKeys = FunctionSolver;
    }
    if (TFunctionSolverDialog* solver =
            FunctionLibrary ? FunctionLibrary->GetFunctionSolver() : nullptr;
        solver && solver->IsWindow()) {
        targets.LibraryFunctionSolver = solver;
        targets.LibraryFunctionSolverKeys = solver;
    }
    return targets;
}

bool TZentorComLineWindow::AskToSaveSolverData() {
    TFunctionSolverDialog* library =
        FunctionLibrary ? FunctionLibrary->GetFunctionSolver() : nullptr;
    // A question lets other commands in, which may close a solver (it then asks for itself)
    // or this document meanwhile.
    TWindowGuard self(this);
    for (const TWindowGuard& guard :
         GuardAll(std::vector<TFunctionSolverDialog*>{FunctionSolver, library})) {
        auto* solver = dynamic_cast<TFunctionSolverDialog*>(guard.Get());
        if (!solver || !solver->IsWindow() || !solver->MustSave())
            continue;
        const int answer =
            App ? App->DispMessageBox(solver, qv::str::ModifiedCreatedListData,
                                      qv::str::FunctionSolver,
                                      MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL)
                : IDNO;
        if (!self.Get() || !IsWindow())
            return false;
        if (!guard.Get() || !solver->IsWindow())
            continue;
        if (answer == IDCANCEL || (answer == IDYES && !solver->BNClickedSaveDataFile()))
            return false;
        if (!guard.Get())
            continue;
        solver->SetDataSaved(true);
    }
    if (FunctionLibrary)
        FunctionLibrary->SetSaveQuestionAsked(true);
    return true;
}

bool TZentorComLineWindow::CanClose() {
    // A tool page computing on this document's parser keeps the document open, whatever
    // else changed and whichever pane is shown: closing it would pull the parser from
    // under the computation, and the sheet would compute on for a document that is gone.
    if (RefuseWhileComputing())
        return false;
    return TDocumentHub::CanClose() && AskToSaveSolverData();
}
