// A tool page's own companion dialogs: the function manager, the variable manager and
// the function library, each opened once beside the page's sheet and brought to the
// front afterwards. The document's own dialog of the same kind closes first, so that
// only one of a kind is open for the document.
#include "tools/toolpageframe.h"

#include "platform/owl/listbox.h"
#include "tools/expressiontext.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/variablemanager.h"
#include "worksheet/worksheethub.h"

namespace {

// The chosen entry of the expression combo up to and including its first "]"; empty
// without a choice.
std::string shortFunctionName(TComboBox* combo) {
    const int index = combo ? combo->GetSelIndex() : -1;
    if (index < 0)
        return {};
    std::string entry = combo->GetString(index);
    if (const auto close = entry.find(']'); close != std::string::npos)
        entry.erase(close + 1);
    return entry;
}

} // namespace

void TToolPageFrame::BNClickedEditFunctions() {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    hub->CloseFunctionManager();
    OpenOwnManager<TFunctionManagerDialog>(
        *this, FunctionManager, hub, shortFunctionName(GetExpressionCombo()), 30501, GetParentO());
}

void TToolPageFrame::ShowChosenFunction() {
    TComboBox* combo = GetExpressionCombo();
    if (!combo || !FunctionManager || !FunctionManager->IsWindow())
        return;
    if (auto* manager = dynamic_cast<TFunctionManagerDialog*>(FunctionManager))
        if (auto name = qv::tools::ShortFunctionName(combo->GetString(combo->GetSelIndex())))
            manager->SetNameSelection(name->c_str());
}

void TToolPageFrame::BNClickedEditVariables() {
    EditVariables({});
}

void TToolPageFrame::EditVariables(const std::string& name) {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    hub->CloseVariableManager();
    OpenOwnManager<TVariableManagerDialog>(*this, VariableManager, hub, name, 31501, GetParentO());
}

void TToolPageFrame::BNClickedFunctionLibrary() {
    TWorksheetHub* hub = GetHub();
    if (!hub)
        return;
    hub->CloseFunctionLibrary();
    OpenOwnLibrary<TFunctionLibraryDialog>(*this, FunctionLibrary, hub, 21600, GetParentO());
}
