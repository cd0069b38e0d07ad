// A tool page's own companion dialogs: the function manager, the variable manager and
// the function library, each opened once beside the page's sheet and brought to the
// front afterwards. The document's own dialog of the same kind closes first, so that
// only one of a kind is open for the document.
#include "toolpageframe.h"

#include "functionlibrary.h"
#include "functionmanager.h"
#include "listbox.h"
#include "variablemanager.h"
#include "zntrcmlw.h"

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

template <class Manager>
void openManager(TToolPageFrame& page, TWindow*& slot, TZentorComLineWindow* hub,
                 const std::string& name, int resId) {
    if (BringToFront(slot))
        return;
    auto* manager = dynamic_cast<Manager*>(slot);
    const char* start = name.empty() ? nullptr : name.c_str();
    if (!manager) {
        delete slot;
        manager = new Manager(&page, hub, resId, start);
        slot = manager;
    } else {
        manager->SetStartSelection(start);
    }
    if (TWindow* sheet = page.GetParentO())
        manager->SetAnchorsBeside(*sheet);
    manager->Create();
}

} // namespace

void TToolPageFrame::BNClickedEditFunctions() {
    TZentorComLineWindow* hub = GetHub();
    if (!hub)
        return;
    hub->CloseFunctionManager();
    openManager<TFunctionManagerDialog>(*this, FunctionManager, hub,
                                        shortFunctionName(GetExpressionCombo()), 30501);
}

void TToolPageFrame::BNClickedEditVariables() {
    TZentorComLineWindow* hub = GetHub();
    if (!hub)
        return;
    hub->CloseVariableManager();
    openManager<TVariableManagerDialog>(*this, VariableManager, hub, {}, 31501);
}

void TToolPageFrame::BNClickedFunctionLibrary() {
    TZentorComLineWindow* hub = GetHub();
    if (!hub)
        return;
    hub->CloseFunctionLibrary();
    if (BringToFront(FunctionLibrary))
        return;
    auto* library = dynamic_cast<TFunctionLibraryDialog*>(FunctionLibrary);
    if (!library) {
        delete FunctionLibrary;
        library = new TFunctionLibraryDialog(this, hub, 21600);
        FunctionLibrary = library;
    }
    if (TWindow* sheet = GetParentO())
        library->SetAnchorsBeside(*sheet);
    library->Create();
}
