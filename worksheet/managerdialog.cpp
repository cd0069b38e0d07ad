/*
 * Runs the dialog that picks a name from a combo box and shows its value beside it. Derived
 * classes supply the names, the values and the list pane through Names, ValueOf and ListPane, and
 * the passed traits supply control ids and texts. SetupWindow fills the box first and only then
 * settles the opening selection, since the lookup searches the filled list. The state of the
 * instructions text is read from the settings on opening and written back by the destructor.
 */
#include "worksheet/managerdialog.h"

#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/static.h"
#include "qvcommon/inifile.h"
#include "resources/stringtable.h"
#include "resources/worksheetids.h"
#include "shell/mainapplication.h"
#include "worksheet/listpanes.h"

// Traits is kept as a reference and read up to the destructor, so the object passed in must
// outlive the dialog.
TManagerDialog::TManagerDialog(TWindow* opener, TWorksheetHub* hub, TResId resId,
                               const char* startSelection, const TTraits& traits)
    : TCompanionDialog(opener, hub, resId), NameBox(new TComboBox(this, TResId(traits.NameBox))),
      ValueBox(new TEdit(this, TResId(traits.ValueBox))),
      Instructions(new TStatic(this, TResId(qv::ctl::manager::Instructions))), Traits(traits) {
    if (startSelection)
        StartSelection = startSelection;
}

TManagerDialog::~TManagerDialog() {
    if (App)
        App->GetSettings().WriteInt("OPTIONS", Traits.InstructionsKey, InstructionsShown ? 1 : 0);
}

void TManagerDialog::SetStartSelection(const char* name) {
    if (name)
        StartSelection = name;
    else
        StartSelection.reset();
}

void TManagerDialog::SetupWindow() {
    TDialog::SetupWindow();
    FillNames();
    if (StartSelection) {
        const int exact = NameBox->FindExactString(StartSelection->c_str());
        // The found string is compared again, so only an identical name counts as listed.
        if (exact >= 0 && NameBox->GetString(exact) == *StartSelection) {
            NameBox->SetSelIndex(exact);
            ShowValueOf(*StartSelection);
        } else {
            ShowUnlistedName(*StartSelection);
        }
    } else if (TZentorListPane* pane = ListPane();
               pane && pane->IsDoubleClicking() && pane->GetSelIndex() >= 0) {
        // The pane's row indexes both Names() and the name box, so all three must keep one order.
        // A row beyond the names selects nothing.
        const std::vector<std::string> names = Names();
        const auto row = static_cast<std::size_t>(pane->GetSelIndex());
        if (row < names.size()) {
            NameBox->SetSelIndex(static_cast<int>(row));
            ShowValueOf(names[row]);
        }
    }
    PlaceBesideOpener();
    SetInstuctions(!App || App->GetSettings().GetInt("OPTIONS", Traits.InstructionsKey, 1) != 0);
}

void TManagerDialog::FillNames() {
    NameBox->ClearList();
    for (const std::string& name : Names())
        if (NameBox->AddString(name.c_str()) < 0)
            Say(Traits.ListFailedId, Traits.CaptionId, MB_TASKMODAL | MB_ICONEXCLAMATION);
}

void TManagerDialog::ShowUnlistedName(const std::string& name) {
    NameBox->SetSelIndex(-1);
    // A blank in front keeps the box from taking the name for a longer one it begins.
    const bool prefixOfOther = NameBox->FindString(name.c_str()) >= 0;
    // With "ab" listed and "a" to show, the box gets " a"; NameText strips that blank again, and
    // the value is looked up by the plain name.
    NameBox->SetText(prefixOfOther ? " " + name : name);
    ShowValueOf(name);
    ValueBox->SetFocus();
}

void TManagerDialog::SetNameSelection(const char* name) {
    if (!name || !IsWindow())
        return;
    const int index = NameBox->FindExactString(name);
    if (index >= 0 && NameBox->GetString(index) == name)
        NameBox->SetSelIndex(index);
    NameBox->SetText(name);
    ShowValueOf(name);
    Play("Add.wav");
}

void TManagerDialog::ShowValueOf(const std::string& name) {
    // A name without a value empties the box, so no earlier value stays beside it.
    ValueBox->SetText(ValueOf(name).value_or(std::string()));
}

void TManagerDialog::ClearBoxes() {
    NameBox->SetSelIndex(-1);
    NameBox->SetText("");
    ValueBox->SetText("");
}

std::string TManagerDialog::NameText() const {
    return SkipLeadingBlanks(NameBox->GetText());
}

std::string TManagerDialog::ValueText() const {
    return ValueBox->GetText();
}

void TManagerDialog::BNClickedShowDescription() {
    SetInstuctions(!InstructionsShown);
}

void TManagerDialog::SetInstuctions(bool show) {
    InstructionsShown = show;
    const char* text = show ? qv::res::LoadString(Traits.InstructionsText) : nullptr;
    Instructions->SetText(text ? text : "");
}
