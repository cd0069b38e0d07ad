/*
 * Turns edits in a scrolling five-row grid into changes to the scratch graph's data sets, and
 * copies those sets to the real graph on apply. Typed text arrives through StoreCell, goes into
 * the set that CurrentDataSet points to, and DataChanged then tells the sheet and raises the
 * changed flags. Handlers that switch to or add a set enter the cell being typed in first, so its
 * text lands in the set it was typed for. Shown remembers which set the grid displays, and
 * UpdatePage reloads the grid when it differs from the current set or when Reload is up.
 */
#include "graphs/setup/graphdatapage.h"

#include "engine/parser.h"
#include "graphs/setup/editsetnamedialog.h"
#include "graphs/setup/graphdataedit.h"
#include "platform/owl/button.h"
#include "platform/owl/listbox.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "qvcommon/inifile.h"
#include "resources/commonids.h"
#include "resources/graphsetupids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/worksheethub.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>

namespace {

enum : int {
    IdSetName = qv::ctl::setuppoints::SetName,
    IdAddSet = qv::ctl::setuppoints::AddSet,
    IdEditSetName = qv::ctl::setuppoints::EditSetName,
    IdRemove = qv::ctl::setuppoints::RemoveSet,
    IdLoad = qv::ctl::LoadDataFile,
    IdSave = qv::ctl::SaveDataFile,
    IdPrevSet = qv::ctl::setuppoints::PreviousSet,
    IdNextSet = qv::ctl::setuppoints::NextSet,
    IdZCheck = qv::ctl::setuppoints::ThreeDData,
    IdZLabel = qv::ctl::setuppoints::ZValuesLabel,
    IdFirst = qv::ctl::FirstPoint,
    IdLast = qv::ctl::LastPoint,
    IdZEdit = qv::ctl::setuppoints::ZValues,
    IdUpDown = qv::ctl::ValuesUpDown,
    IdInsert = qv::ctl::InsertPoint,
    IdDelete = qv::ctl::DeletePoint,
    IdClear = qv::ctl::ClearPoints,
    IdCount = qv::ctl::PointCount,
    IdPrev = qv::ctl::graphsetup::Previous,
    IdNext = qv::ctl::graphsetup::Next,
    IdHelp = 9,
};
// These three tables run from row 1 to row 5, and the position in the table gives the row, not the
// id. The ids are not in step with the rows: the button of row 4 is 24864 and that of row 5 is
// 24863, while the x ids count down as the y ids count up.
constexpr int PointIds[] = {24860, 24861, 24862, 24864, 24863};
constexpr int XIds[] = {24874, 24873, 24872, 24871, 24870};
constexpr int YIds[] = {24865, 24866, 24867, 24868, 24869};
// The response table needs the lowest and highest id of each group, whatever the row order above;
// a control whose id falls outside its range sends no notification to the handlers.
constexpr int FirstPointId = 24860, LastPointId = 24864;
constexpr int FirstCellId = 24865, LastCellId = 24879;
constexpr unsigned Warning = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr const char* Show3DKey = "Show3DDataGraphDataPage";

// An empty slot at point k of a text list, the later points moving one up.
void insertGap(DynArray<std::string, 10>& list, int k) {
    // A point past the last filled slot has nothing above it to move, so the list stays as it is.
    // The x and y lists are tested separately because one may be longer than the other.
    if (k < 0 || k > list.maxfullindex())
        return;
    list.insert(new std::string, k);
    list.remove(k);
}

// Takes out point k and lets the later points move down one; a list too short to hold k is left
// alone, so x and y lists of different lengths can share one call.
void deletePoint(DynArray<std::string, 10>& list, int k) {
    if (k >= 0 && k <= list.maxfullindex())
        list.Delete(k);
}

} // namespace

DEFINE_RESPONSE_TABLE1(TGraphDataPage, TGraphSetupPage)
EV_UDN_DELTAPOS(IdUpDown, EvPointsUpDown), EV_BN_CLICKED(IdAddSet, BNClickedAddDataSet),
    EV_BN_CLICKED(IdRemove, BNClickedRemoveDataSet),
    EV_BN_CLICKED(IdEditSetName, BNClickedEditDataSetName),
    EV_BN_CLICKED(IdInsert, BNClickedInsertPoint), EV_BN_CLICKED(IdDelete, BNClickedDeletePoint),
    EV_BN_CLICKED(IdClear, BNClickedClearPoints), EV_BN_CLICKED(IdLoad, BNClickedLoadDataFile),
    EV_BN_CLICKED(IdSave, BNClickedSaveDataFile), EV_BN_CLICKED(IdFirst, BNClickedFirst),
    EV_BN_CLICKED(IdLast, BNClickedLast), EV_BN_CLICKED(IdNext, BNClickedNext),
    EV_BN_CLICKED(IdPrev, BNClickedPrev), EV_BN_CLICKED(IdNextSet, BNClickedNextSet),
    EV_BN_CLICKED(IdPrevSet, BNClickedPrevSet), EV_BN_CLICKED(IdZCheck, BNClickedZCheckBox),
    EV_CBN_SELCHANGE(IdSetName, CBNSelchangeSetName), EV_BN_CLICKED(IdHelp, CmHelpKey),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstPointId, LastPointId, BN_CLICKED, SetFocusPointClicked),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstCellId, LastCellId, EN_KILLFOCUS, SaveValue),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstCellId, LastCellId, EN_SETFOCUS, SetValueEditBox),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstCellId, LastCellId, EN_CHANGE, ValueEditBoxChange),
    END_RESPONSE_TABLE;

// Show3D starts from the stored preference and is off when there is no application object or no
// stored value.
TGraphDataPage::TGraphDataPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TGraphSetupPage(sheet, hub, DialogId, qv::graphsetup::PointsPage, 19459),
      Show3D(App && App->GetSettings().GetInt("OPTIONS", Show3DKey, 0) != 0),
      SetNames(new TComboBox(this, TResId(IdSetName))), UpDown(new TUpDown(this, TResId(IdUpDown))),
      AddSet(new TButton(this, TResId(IdAddSet))),
      EditSetName(new TButton(this, TResId(IdEditSetName))),
      RemoveSet(new TButton(this, TResId(IdRemove))), LoadFile(new TButton(this, TResId(IdLoad))),
      SaveFile(new TButton(this, TResId(IdSave))), Insert(new TButton(this, TResId(IdInsert))),
      Delete(new TButton(this, TResId(IdDelete))), Clear(new TButton(this, TResId(IdClear))),
      First(new TButton(this, TResId(IdFirst))), Last(new TButton(this, TResId(IdLast))),
      PrevSet(new TButton(this, TResId(IdPrevSet))), NextSet(new TButton(this, TResId(IdNextSet))),
      Count(new TStatic(this, TResId(IdCount))), ZLabel(new TStatic(this, TResId(IdZLabel))),
      ZCheckBox(new TCheckBox(this, TResId(IdZCheck))) {
    for (int row = 0; row < NumRows; ++row) {
        PointButtons[row] = new TRadioButton(this, TResId(PointIds[row]));
        Edits[row] = new TGraphDataEdit(this, XIds[row]);
        Edits[NumRows + row] = new TGraphDataEdit(this, YIds[row]);
    }
    Edits[ZEdit] = new TGraphDataEdit(this, IdZEdit);
    // The grid takes the cells in index order, so this call has to follow the loop and the z cell
    // that fill Edits and PointButtons.
    SetGridControls(std::vector<TEdit*>(Edits.begin(), Edits.end()), PointButtons, UpDown, First,
                    Last);
    // No member keeps these three buttons; they are children of the page and are reached by id
    // through the response table.
    new TButton(this, TResId(IdPrev));
    new TButton(this, TResId(IdHelp));
    new TButton(this, TResId(IdNext));
}

TGraphDataPage::~TGraphDataPage() = default;

void TGraphDataPage::SetupWindow() {
    TGraphSetupPage::SetupWindow();
    UpDown->SetRange(0, 32766);
    SetPointText();
    // No row has the focus yet, so there is no point to insert before or delete; EnableButtons
    // switches the two on later.
    Insert->EnableWindow(false);
    Delete->EnableWindow(false);
}

// ---- Small lookups ----

StrDataPnts* TGraphDataPage::ShownSet() const {
    GraphData* temp = Temp();
    return temp ? temp->CurrentDataSet : nullptr;
}

bool TGraphDataPage::Is3DGraph() const {
    GraphData* temp = Temp();
    return temp && temp->GetGraphType() == 2;
}

// Rows count from 1 while Edits counts from 0: row 3 gives index 2 for x and 5 + 2 = 7 for y.
TGraphDataEdit* TGraphDataPage::GetEdit(int row, bool x) const {
    if (row < 1 || row > NumRows)
        return nullptr;
    return Edits[(x ? 0 : NumRows) + row - 1];
}

const std::string* TGraphDataPage::StoredText(int index) const {
    StrDataPnts* set = ShownSet();
    if (!set || index < 0)
        return nullptr;
    if (index == ZEdit)
        return set->GetZDataPoint();
    // Top is the point shown in row 1. With Top at 5, cell 7 is the y cell of row 3 and stands for
    // point 5 + 3 - 1 = 7.
    const int point = Top + RowOfCell(index) - 1;
    return IsXCell(index) ? set->GetXDataPoint(point) : set->GetYDataPoint(point);
}

// The result is -1 both without a set and for a set without points, so callers can test for >= 0.
int TGraphDataPage::HighestPoint() const {
    StrDataPnts* set = ShownSet();
    return set ? set->GetMaxXYZPoint() : -1;
}

// Needs a shown set, as the z and y branches use it directly. An x text goes through PutX because
// it may have to reach every set of the graph.
void TGraphDataPage::StoreCell(int index, const char* text) {
    StrDataPnts* set = ShownSet();
    if (index == ZEdit)
        set->PutZDataPoint(text);
    else if (IsXCell(index))
        PutX(text, Top + RowOfCell(index) - 1);
    else
        set->PutYDataPoint(text, Top + RowOfCell(index) - 1);
    if (Current())
        DataChanged();
}

void TGraphDataPage::CellRefused() {
    SelectPageId(qv::graphsetup::PointsPage);
}

// Names are compared exactly and a set without a name is passed over; the first match in list
// order wins.
StrDataPnts* TGraphDataPage::FindSet(const std::string& name) const {
    GraphData* temp = Temp();
    for (StrDataPnts* set = temp ? temp->DataSets.gethead() : nullptr; set; set = set->next)
        if (set->name && *set->name == name)
            return set;
    return nullptr;
}

// Sends the user to the Graphs page before the message, since a graph has to be made there before
// this page can do anything.
bool TGraphDataPage::IsGraphs() {
    if (Hub->GetGraphList().gethead() && Temp())
        return true;
    SelectPageId(qv::graphsetup::GraphsPage);
    Message(qv::str::ThereCurrentlyNoGraphs, Warning);
    return false;
}

bool TGraphDataPage::MayAddData() {
    if (!IsGraphs())
        return false;
    // The points of a graph whose functions make it 3-D could not be drawn with it.
    if (!Temp()->DataSets.gethead() && Is3DGraph()) {
        Message(qv::str::NotGraphDataPoints, Warning);
        return false;
    }
    // Entered last, once nothing can refuse the request, and before the caller makes another set
    // current; later, the text would be stored in the wrong set.
    EnterCurrentCell();
    return true;
}

bool TGraphDataPage::IsDataSets() {
    GraphData* temp = Temp();
    if (temp && temp->DataSets.gethead() && ShownSet())
        return true;
    Message(qv::str::ThereCurrentlyNoDataSets, Warning);
    return false;
}

bool TGraphDataPage::IsFocusPoint() {
    if (FocusPoint)
        return true;
    Message(qv::str::ThereNoInsertionPoint, Warning);
    return false;
}

// ---- Activation and applying ----

void TGraphDataPage::UpdatePage() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    // A 3-D graph shows the z controls even when the preference is off. Forced3D does this for the
    // current visit without touching Show3D or the stored setting.
    if (!Show3D && temp->GetGraphType() == 2)
        Forced3D = true;
    ShowZControls();
    if (!ShownSet()) {
        // The list is rebuilt even when empty, as that also disables the cells through
        // EnableDataBoxes.
        LoadDataSetList();
        ClearPage();
        UpDown->SetPos(0);
        Position = 0;
        RemoveSet->EnableWindow(false);
        EditSetName->EnableWindow(false);
    } else if (temp->Reload || ShownSet() != Shown) {
        // The list goes first because it selects its first row; LoadDataSet then moves the
        // selection to the set that is really current. When neither condition holds, the grid
        // keeps its contents and scroll position, and the lines below refresh the count and the
        // buttons.
        LoadDataSetList();
        ClearPage();
        LoadDataSet();
        temp->Reload = false;
    }
    SetNumberPoints();
    EnableSetButtons();
    PageLoaded = true;
}

// The cell being typed in is entered while the page is still active. Forced3D is dropped so that
// the next UpdatePage decides afresh from the graph type.
bool TGraphDataPage::KillActive(TNotify& notify) {
    EnterCurrentCell();
    Forced3D = false;
    return TGraphSetupPage::KillActive(notify);
}

void TGraphDataPage::ApplyChanges() {
    if (!MayApply())
        return;
    GraphData* temp = Temp();
    GraphData* current = Current();
    // The copies have other addresses than the scratch sets, so the chosen set is recognised by
    // comparing pointers during the loop and its copy becomes current.
    const StrDataPnts* chosen = temp->CurrentDataSet;
    current->DataSets.flush();
    // The flush destroys the sets this pointer could refer to, so it is reset before anything can
    // read it.
    current->CurrentDataSet = nullptr;
    for (StrDataPnts* set = temp->DataSets.gethead(); set; set = set->next) {
        StrDataPnts* copy = current->DataSets.add();
        if (!copy)
            break;
        copy->CopyTexts(*set);
        if (set == chosen)
            current->CurrentDataSet = copy;
    }
    // Reached without a match when no set was chosen or copying stopped early; the first copied
    // set then serves, or null if there is none.
    if (!current->CurrentDataSet)
        current->CurrentDataSet = current->DataSets.gethead();
    current->DataLayout = current->DataPointsEqual() ? 1 : 2;
    current->Notes.flush();
    for (GraphNote* note = temp->Notes.gethead(); note; note = note->next)
        current->SetNote(note);
    EndApply();
}

// ---- The list of sets and the grid ----

void TGraphDataPage::LoadDataSetList() {
    SetNames->ClearList();
    GraphData* temp = Temp();
    for (StrDataPnts* set = temp ? temp->DataSets.gethead() : nullptr; set; set = set->next)
        SetNames->AddString(set->name ? set->name->c_str() : "");
    if (SetNames->GetCount() > 0)
        SetNames->SetSelIndex(0);
    // Selecting row 0 above does not change CurrentDataSet; callers have to bring the selection
    // and the current set together themselves.
    EnableDataBoxes(SetNames->GetCount() > 0);
}

void TGraphDataPage::LoadDataSet() {
    StrDataPnts* set = ShownSet();
    // Recorded before the null test, so that Shown also follows the change to no set.
    Shown = set;
    if (!set)
        return;
    SetNames->SetSelIndex(SetNames->FindExactString(set->name ? set->name->c_str() : ""));
    SetPointText();
    ShowCells();
    const bool any = set->GetMaxXYZPoint() >= 0;
    Clear->EnableWindow(any);
    SaveFile->EnableWindow(any);
    RemoveSet->EnableWindow(true);
    EditSetName->EnableWindow(true);
    EnableFirstLastButtons();
}

void TGraphDataPage::ClearPage() {
    ResetGrid();
}

void TGraphDataPage::SetNumberPoints() {
    StrDataPnts* set = ShownSet();
    Count->SetText(std::to_string(set ? set->GetNumXYZPoints() : 0));
}

void TGraphDataPage::ShowZControls() {
    const bool show = Show3D || Forced3D;
    ZCheckBox->SetCheck(show ? BF_CHECKED : BF_UNCHECKED);
    HideZData(!show);
}

void TGraphDataPage::HideZData(bool hide) {
    Edits[ZEdit]->Show(hide ? SW_HIDE : SW_SHOW);
    Edits[ZEdit]->EnableWindow(!hide);
    ZLabel->Show(hide ? SW_HIDE : SW_SHOW);
}

// Changes Show3D for this page object without writing the stored preference, unlike a click on the
// check box.
void TGraphDataPage::Hide3DControls(bool hide) {
    Show3D = !hide;
    ZCheckBox->Show(hide ? SW_HIDE : SW_SHOW);
    ZCheckBox->EnableWindow(!hide);
    HideZData(hide);
}

void TGraphDataPage::BNClickedZCheckBox() {
    const bool on = ZCheckBox->GetCheck() == BF_CHECKED;
    // Hiding the z cell while it holds a text would leave an unseen value in the set, so the user
    // decides. No empties the cell and stores that through EnterCell, Cancel ticks the box again
    // and changes nothing, and Yes falls to the default, keeping the z value while its controls
    // are hidden.
    if (!on && !Edits[ZEdit]->GetText().empty()) {
        switch (
            Message(qv::str::EnteredZValueDo, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNOCANCEL)) {
        case IDNO:
            Edits[ZEdit]->SetText("");
            EnterCell(ZEdit);
            break;
        case IDCANCEL:
            ZCheckBox->SetCheck(BF_CHECKED);
            return;
        default:
            break;
        }
    }
    Show3D = on;
    // When the controls were forced by a 3-D graph, the click concerns that graph and the stored
    // preference is left as it was.
    if (!Forced3D && App)
        App->GetSettings().WriteInt("OPTIONS", Show3DKey, on ? 1 : 0);
    Forced3D = false;
    HideZData(!on);
}

// ---- Scrolling ----

bool TGraphDataPage::EvPointsUpDown(TNmUpDown& notify) {
    // A true result makes the up-down control refuse its step, so its position stays in line with
    // the grid when the scroll does not happen.
    return !ScrollBy(notify.iDelta);
}

void TGraphDataPage::PutX(const char* text, int point) {
    GraphData* temp = Temp();
    if (Is3DGraph()) {
        // All sets of a 3-D graph share their x values.
        for (StrDataPnts* set = temp->DataSets.gethead(); set; set = set->next)
            set->PutXDataPoint(text, point);
    } else if (StrDataPnts* set = ShownSet()) {
        set->PutXDataPoint(text, point);
    }
}

void TGraphDataPage::DataChanged() {
    if (TPropertySheet* sheet = GetSheet())
        sheet->PageChanged(*this);
    // The flags are raised when there is a real graph for the scratch graph to be applied to; the
    // sheet is told of the change in either case.
    if (GraphData* current = Current()) {
        Hub->SetGraphsChanged();
        current->GraphChanged = true;
        if (GraphData* temp = Temp())
            temp->DataSetsChanged = true;
    }
}

// ---- The focused row ----

void TGraphDataPage::SetPointInFocus(int index) {
    // Points 0 and 1 take rows 1 and 2, since the grid cannot scroll above point 0; others go to
    // the middle row. Point 7 gives row 3 and top 7 - 3 + 1 = 5.
    const int row = index < 2 ? index + 1 : 3;
    const int top = index - row + 1;
    // A point already on the middle row stays where it is, without a focused row.
    if (top == Top && row == 3)
        return;
    while (Top != top)
        if (!ScrollBy(Top < top ? 1 : -1))
            break;
    // The row is worked out from the Top actually reached, as the scroll may have stopped early:
    // point 7 lands on row 3 with Top at 5, but on row 4 with Top at 4.
    SetFocusPoint(index - Top + 1);
}

// ---- Buttons ----

void TGraphDataPage::EnableButtons() {
    StrDataPnts* set = ShownSet();
    const int point = Top + FocusRow - 1;
    // The focused row must hold an existing point. With Top at 5 and row 3 focused, the point is
    // 7, so a set whose highest point is 6 leaves both buttons off.
    const bool onPoint =
        FocusPoint && FocusRow >= 1 && FocusRow <= NumRows && set && point <= set->GetMaxXYZPoint();
    Insert->EnableWindow(onPoint);
    Delete->EnableWindow(onPoint);
    const bool any = set && set->GetMaxXYZPoint() >= 0;
    Clear->EnableWindow(any);
    SaveFile->EnableWindow(any);
}

void TGraphDataPage::EnableSetButtons() {
    const int count = SetNames->GetCount();
    const int row = SetNames->GetSelIndex();
    PrevSet->EnableWindow(count >= 2 && row > 0);
    NextSet->EnableWindow(count >= 2 && row >= 0 && row < count - 1);
}

// Switches Insert and Delete without regard to the focused row; their handlers therefore check for
// an insertion point themselves.
void TGraphDataPage::EnableDataBoxes(bool enable) {
    EnableGridCells(enable);
    Edits[ZEdit]->EnableWindow(enable && (Show3D || Forced3D));
    Insert->EnableWindow(enable);
    Delete->EnableWindow(enable);
    ZCheckBox->EnableWindow(enable);
}

// ---- Data sets ----

std::string TGraphDataPage::GetNewSetName() const {
    for (int n = 1;; ++n) {
        std::string name = "DataSet" + std::to_string(n);
        if (!FindSet(name))
            return name;
    }
}

void TGraphDataPage::ResetTitles() {
    if (GraphData* temp = Temp()) {
        temp->SetDefaultYAxisTitle(false);
        temp->SetDefaultHeader(false);
        temp->SetDefaultFooter(false);
    }
}

StrDataPnts* TGraphDataPage::AddDataSet(const std::string& name) {
    GraphData* temp = Temp();
    // The first set and the 3-D test are read before the new set joins the list, so neither can be
    // affected by it.
    StrDataPnts* first = temp->DataSets.gethead();
    const bool shareX = first && Is3DGraph();
    StrDataPnts* set = temp->DataSets.add();
    if (!set)
        return nullptr;
    set->SetName(name.c_str());
    // Copies the shared x texts by point number and skips empty points, so gaps stay at the same
    // places in the new set.
    if (shareX)
        for (int i = 0, last = first->xlist.maxfullindex(); i <= last; ++i)
            if (const std::string* x = first->GetXDataPoint(i))
                set->PutXDataPoint(x->c_str(), i);
    EnableDataBoxes(true);
    RemoveSet->EnableWindow(true);
    EditSetName->EnableWindow(true);
    SetNames->AddString(name.c_str());
    temp->CurrentDataSet = set;
    return set;
}

void TGraphDataPage::BNClickedAddDataSet() {
    if (!MayAddData())
        return;
    // A name typed into the combo box is used if no set has it yet; an empty or taken one is
    // replaced by a generated name.
    std::string name = SetNames->GetText();
    if (name.empty() || FindSet(name))
        name = GetNewSetName();
    AddDataSet(name);
    ResetTitles();
    DataChanged();
    // AddDataSet has changed CurrentDataSet but not Shown, and this difference is what makes
    // UpdatePage load the new set into the grid.
    UpdatePage();
}

void TGraphDataPage::CBNSelchangeSetName() {
    ChangeSetIndex(SetNames->GetSelIndex());
}

void TGraphDataPage::BNClickedNextSet() {
    const int row = SetNames->GetSelIndex();
    if (row >= 0 && row + 1 < SetNames->GetCount())
        ChangeSetIndex(row + 1);
}

void TGraphDataPage::BNClickedPrevSet() {
    const int row = SetNames->GetSelIndex();
    if (row > 0)
        ChangeSetIndex(row - 1);
}

void TGraphDataPage::ChangeSetIndex(int row) {
    GraphData* temp = Temp();
    if (!temp || row < 0 || row >= SetNames->GetCount())
        return;
    // Lowered after the early return and raised again on the single path below, so no exit leaves
    // it down.
    RefreshAllowed = false;
    // The typed text belongs to the old set, so it is entered before CurrentDataSet changes.
    EnterCurrentCell();
    SetNames->SetSelIndex(row);
    // The set is looked up by its name in the list, so the order of the list need not match that
    // of the sets.
    if (StrDataPnts* set = FindSet(SetNames->GetString(row)))
        temp->CurrentDataSet = set;
    // Keeps the next UpdatePage from treating this set as new and clearing the grid, which would
    // lose the scroll position.
    Shown = temp->CurrentDataSet;
    // The new set shows at the same scroll position.
    SetPointText();
    ShowCells();
    RefreshAllowed = true;
    SetNumberPoints();
    EnableButtons();
    EnableSetButtons();
}

void TGraphDataPage::BNClickedRemoveDataSet() {
    GraphData* temp = Temp();
    if (!temp)
        return;
    if (SetNames->GetCount() == 0) {
        Message(qv::str::ThereNoDataSets, Warning);
        return;
    }
    const int row = SetNames->GetSelIndex();
    const std::string name = row >= 0 ? SetNames->GetString(row) : std::string();
    if (name.empty()) {
        Message(qv::str::MustEnterValidSet, Warning);
        return;
    }
    StrDataPnts* set = FindSet(name);
    if (!set) {
        Message(qv::str::DataSetDefinedName, Warning, name.c_str());
        return;
    }
    // An empty set is removed without asking, as no points are lost.
    if (set->GetMaxXYZPoint() >= 0 &&
        Message(qv::str::DoReallyWantDeleteData, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO,
                name.c_str()) != IDYES)
        return;
    // The set's place in the list, counted from 0, is needed by RemoveLabelSet and can no longer
    // be found once the set is deleted. The third set gives 2. The loop ends because FindSet took
    // the set from this same list.
    int position = 0;
    for (StrDataPnts* s = temp->DataSets.gethead(); s != set; s = s->next)
        ++position;
    // Chosen while the set's links are still valid: the previous set, else the next one, else null
    // when it was the last set left.
    temp->CurrentDataSet = set->prev ? set->prev : set->next;
    temp->DataSets.del(set);
    temp->RemoveLabelSet(position, false);
    ClearErrors();
    SetNames->DeleteString(row);
    LoadDataSetList();
    ClearPage();
    if (temp->CurrentDataSet) {
        LoadDataSet();
    } else {
        // Shown must not keep the address of the deleted set, and with no set left the controls
        // that work on one are switched off.
        Shown = nullptr;
        EnableDataBoxes(false);
        RemoveSet->EnableWindow(false);
        EditSetName->EnableWindow(false);
        First->EnableWindow(false);
        Last->EnableWindow(false);
    }
    ResetTitles();
    SetNumberPoints();
    EnableSetButtons();
    DataChanged();
}

void TGraphDataPage::BNClickedEditDataSetName() {
    if (!IsGraphs() || !IsDataSets())
        return;
    // The dialog object is made once and kept; Create runs only when it has no window, so a second
    // click does not open another.
    if (!SetNameDialog)
        SetNameDialog = new TEditSetNameDialog(this);
    if (!SetNameDialog->IsWindow())
        SetNameDialog->Create();
}

std::string TGraphDataPage::GetCurSetName() const {
    const int row = SetNames->GetSelIndex();
    return Temp() && row >= 0 ? SetNames->GetString(row) : std::string();
}

bool TGraphDataPage::DataSetExists(const char* name) const {
    return name && SetNames->FindExactString(name) >= 0;
}

bool TGraphDataPage::EditCurSetName(const char* name) {
    StrDataPnts* set = ShownSet();
    if (!name || !set)
        return false;
    std::string text = name;
    text.erase(0, text.find_first_not_of(" \t"));
    // For a text of blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased. A name such as " a b " becomes "a b", keeping its inner blank.
    text.erase(text.find_last_not_of(" \t") + 1);
    // A set without a name could not be stored with the document.
    if (text.empty()) {
        Message(qv::str::DataSetNameNot, Warning);
        return false;
    }
    // The list also holds the shown set's present name, so entering that name unchanged is refused
    // as already used.
    if (DataSetExists(text.c_str())) {
        Message(qv::str::DataSetAlreadyUsed, Warning, text.c_str());
        return false;
    }
    ChangeSetName(text);
    ResetTitles();
    MarkChanged(&GraphData::AttribsChanged);
    return true;
}

void TGraphDataPage::ChangeSetName(const std::string& name) {
    StrDataPnts* set = ShownSet();
    if (!set)
        return;
    const int row = SetNames->GetSelIndex();
    if (row >= 0)
        SetNames->DeleteString(row);
    set->SetName(name.c_str());
    // The entry may land in another row than the one deleted, so the selection follows the index
    // AddString returns, and the Previous and Next buttons are then set for that row.
    SetNames->SetSelIndex(SetNames->AddString(name.c_str()));
    EnableSetButtons();
}

// ---- Points ----

void TGraphDataPage::BNClickedInsertPoint() {
    if (!IsGraphs() || !IsDataSets() || !IsFocusPoint())
        return;
    StrDataPnts* shown = ShownSet();
    const int point = Top + FocusRow - 1;
    // The gap goes into x and y alike so that the pairs stay together: with a gap at point 2, the
    // old point 2 becomes point 3 in both lists.
    auto insert = [point](StrDataPnts& set) {
        insertGap(set.xlist, point);
        insertGap(set.ylist, point);
    };
    // The sets of 3-D data keep one grid of x values.
    if (shown->GetZDataPoint())
        for (StrDataPnts* set = Temp()->DataSets.gethead(); set; set = set->next)
            insert(*set);
    else
        insert(*shown);
    ShowCells();
    SetNumberPoints();
    EnableButtons();
    DataChanged();
}

void TGraphDataPage::BNClickedDeletePoint() {
    if (!IsGraphs() || !IsDataSets() || !IsFocusPoint())
        return;
    StrDataPnts* shown = ShownSet();
    const int point = Top + FocusRow - 1;
    auto erase = [point](StrDataPnts& set) {
        deletePoint(set.xlist, point);
        deletePoint(set.ylist, point);
    };
    // As with inserting, a z text makes the change run through every set; otherwise the x values
    // of the other sets would no longer match this one.
    if (shown->GetZDataPoint())
        for (StrDataPnts* set = Temp()->DataSets.gethead(); set; set = set->next)
            erase(*set);
    else
        erase(*shown);
    // The focus goes when neither list reaches the point any more. If only one list is shorter,
    // the row still holds half a point and keeps the focus.
    if (point > shown->xlist.maxfullindex() && point > shown->ylist.maxfullindex())
        ClearFocusPoint();
    ShowCells();
    SetNumberPoints();
    EnableButtons();
    DataChanged();
}

void TGraphDataPage::BNClickedClearPoints() {
    if (!IsGraphs() || !IsDataSets())
        return;
    StrDataPnts* set = ShownSet();
    const std::string name = set->name.value_or("");
    if (Message(qv::str::DoReallyWantDeleteAll, MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO,
                name.c_str()) != IDYES)
        return;
    // Only the x and y texts of the shown set go; its name and z text stay, and so do the points
    // of the other sets.
    set->xlist.flush();
    set->ylist.flush();
    ClearErrors();
    ClearPage();
    ShowCells();
    SetNumberPoints();
    DataChanged();
}
