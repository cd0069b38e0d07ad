/*
 * Runs the window in which a point set is typed, loaded, checked and handed back. SetDataPoints
 * copies the caller's set into Points, and SetupWindow then fills the visible rows from it.
 * StoredText and StoreCell translate between a cell and a point through Top, the index of the
 * point in the first row. The inherited grid does the scrolling and focus work and calls back
 * through the overrides. OK enters the cell being typed, checks the points and passes the set to
 * the owner.
 */
#include "tools/mathtools/datapointsdialog.h"

#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/mathtools/datapointsedit.h"
#include "tools/mathtools/datatoolpage.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/worksheethub.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int IdLoad = qv::ctl::LoadDataFile, IdSave = qv::ctl::SaveDataFile,
              IdInsert = qv::ctl::InsertPoint, IdDelete = qv::ctl::DeletePoint,
              IdClear = qv::ctl::ClearPoints, IdFirst = qv::ctl::FirstPoint,
              IdLast = qv::ctl::LastPoint, IdUpDown = qv::ctl::ValuesUpDown,
              IdCount = qv::ctl::PointCount, IdYLabel = qv::ctl::datapoints::YValuesLabel,
              IdHelp = 9;
// Listed by row, not by number: rows 4 and 5 have ids 24864 and 24863, so a button's id must be
// looked up here and not computed from its row.
constexpr int PointIds[] = {24860, 24861, 24862, 24864, 24863};
// The x ids fall from row to row while the y ids climb. Together they fill 24865 to 24874 without
// a gap, which lets one id range in the response table cover both columns.
constexpr int XIds[] = {24874, 24873, 24872, 24871, 24870};
constexpr int YIds[] = {24865, 24866, 24867, 24868, 24869};
constexpr int FirstEditId = 24865, LastEditId = 24874;
constexpr int FirstPointId = 24860, LastPointId = 24864;
constexpr const char* NewSetName = "2dDataSet";

} // namespace

DEFINE_RESPONSE_TABLE1(TDataPointsDialog, TDialog)
EV_BN_CLICKED(IdInsert, BNClickedInsertPoint), EV_BN_CLICKED(IdDelete, BNClickedDeletePoint),
    EV_BN_CLICKED(IdLoad, BNClickedLoadDataFile), EV_BN_CLICKED(IdSave, BNClickedSaveDataFile),
    EV_BN_CLICKED(IdClear, BNClickedClearPoints), EV_BN_CLICKED(IdFirst, BNClickedFirst),
    EV_BN_CLICKED(IdLast, BNClickedLast), EV_BN_CLICKED(IDOK, BNClickedOk),
    EV_BN_CLICKED(IdHelp, CmHelpKey), EV_UDN_DELTAPOS(IdUpDown, PointsUpDown),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstPointId, LastPointId, BN_CLICKED, SetFocusPointClicked),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstEditId, LastEditId, EN_KILLFOCUS, SaveValue),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstEditId, LastEditId, EN_SETFOCUS, SetValueEditBox),
    EV_CHILD_NOTIFY_RANGE_AND_ID(FirstEditId, LastEditId, EN_CHANGE, ValueEditBoxChange),
    END_RESPONSE_TABLE;

TDataPointsDialog::TDataPointsDialog(TDataToolPage* owner, TWorksheetHub* hub, int resId)
    : TDialog(owner, TResId(resId)), Owner(owner), Hub(hub), App(TZentorApp::GetZentorApp()),
      SingleValues(owner != nullptr && owner->TakesSingleValues()),
      CaptionId(SingleValues ? qv::str::StatisticalPlotting : qv::str::CurveFittingUtility),
      Points(std::make_unique<StrDataPnts>(NewSetName)),
      UpDown(new TUpDown(this, TResId(IdUpDown))), Insert(new TButton(this, TResId(IdInsert))),
      Delete(new TButton(this, TResId(IdDelete))), Clear(new TButton(this, TResId(IdClear))),
      First(new TButton(this, TResId(IdFirst))), Last(new TButton(this, TResId(IdLast))),
      Save(new TButton(this, TResId(IdSave))), Count(new TStatic(this, TResId(IdCount))),
      YLabel(new TStatic(this, TResId(IdYLabel))) {
    for (int row = 0; row < NumRows; ++row) {
        PointButtons[row] = new TRadioButton(this, TResId(PointIds[row]));
        Edits[row] = new TDataPointsEdit(this, XIds[row]);
        Edits[NumRows + row] = new TDataPointsEdit(this, YIds[row]);
    }
    // The grid gets its controls here, so both arrays must be filled first.
    SetGridControls(std::vector<TEdit*>(Edits.begin(), Edits.end()), PointButtons, UpDown, First,
                    Last);
}

TDataPointsDialog::~TDataPointsDialog() {
    // The window closes while Points and this class's overrides still exist; after this body,
    // virtual calls would no longer reach them.
    if (IsWindow())
        Destroy();
}

void TDataPointsDialog::SetupWindow() {
    TDialog::SetupWindow();
    UpDown->SetRange(0, 32766);
    SetPointText();
    EnableButtons();
    PlaceDialog();
    if (SingleValues)
        ShowYDataPoints(false);
    // Comes last because it sets SetupComplete, which GridLoaded reports to the grid.
    UpdateDialog();
}

// Puts the left edge at TopLeftPoint if the dialog fits the screen's width there, otherwise the
// right edge at TopRightPoint. On a screen 1920 wide a dialog of 400 fits at x 1500 (1900) but not
// at 1600 (2000); with TopRightPoint at x 900 it then goes to 500. With neither point given it is
// centred.
void TDataPointsDialog::PlaceDialog() {
    QWidget* widget = GetHandle();
    if (widget == nullptr)
        return;
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    const bool anySet = !TopLeftPoint.isNull() || !TopRightPoint.isNull();
    if (!anySet) {
        widget->move(screen.center() - widget->rect().center());
    } else if (screen.width() >= widget->width() + TopLeftPoint.x()) {
        widget->move(TopLeftPoint);
    } else if (TopRightPoint.x() != 0 && TopRightPoint.y() != 0) {
        widget->move(TopRightPoint.x() - widget->width(), TopRightPoint.y());
    }
}

int TDataPointsDialog::SetDataPoints(StrDataPnts* points) {
    if (points == nullptr || points->GetMaxXYZPoint() < 0)
        return 0;
    // The copy is finished before Points is replaced, so passing the dialog's own set works too.
    // Missing coordinates are skipped, not closed up, so the others keep their index. The cells
    // are not refilled here.
    auto copy = std::make_unique<StrDataPnts>(points->name ? points->name->c_str() : NewSetName);
    for (int i = 0, last = points->GetMaxXYZPoint(); i <= last; ++i) {
        if (const std::string* x = points->GetXDataPoint(i))
            copy->PutXDataPoint(x->c_str(), i);
        if (const std::string* y = points->GetYDataPoint(i))
            copy->PutYDataPoint(y->c_str(), i);
    }
    Points = std::move(copy);
    return Points->GetNumXYZPoints();
}

TDataPointsEdit* TDataPointsDialog::GetEdit(int row, bool x) const {
    if (row < 1 || row > NumRows)
        return nullptr;
    return Edits[(x ? 0 : NumRows) + row - 1];
}

const std::string* TDataPointsDialog::StoredText(int index) const {
    // Rows count from 1 and points from 0: with Top at 4, cell 7 is y of row 3 and belongs to
    // point 4 + 3 - 1 = 6.
    const int point = Top + RowOfCell(index) - 1;
    return IsXCell(index) ? Points->GetXDataPoint(point) : Points->GetYDataPoint(point);
}

void TDataPointsDialog::StoreCell(int index, const char* text) {
    const int point = Top + RowOfCell(index) - 1;
    if (IsXCell(index))
        Points->PutXDataPoint(text, point);
    else
        Points->PutYDataPoint(text, point);
    DataChanged();
}

void TDataPointsDialog::DataChanged() {
    if (Hub != nullptr)
        Hub->SetGraphsChanged();
}

Parser* TDataPointsDialog::GridParser() {
    return Hub ? Hub->GetParser() : nullptr;
}

int TDataPointsDialog::Message(int textId, const char* text, unsigned flags) {
    // Without an application the answer is 0, which is neither IDYES, IDNO nor IDOK, so callers
    // take it as a refusal.
    if (App == nullptr)
        return 0;
    return text ? App->DispMessageBox(this, textId, text, CaptionId, flags)
                : App->DispMessageBox(this, textId, CaptionId, flags);
}

void TDataPointsDialog::CreateNewDataSet(const char* name) {
    // The old set is freed here, so a pointer obtained earlier from GetDataPoints or StoredText
    // must not be used afterwards.
    Points = std::make_unique<StrDataPnts>(name ? name : NewSetName);
}

// ---- Filling the grid ----

void TDataPointsDialog::SetNumberPoints() {
    Count->SetText(std::to_string(Points ? Points->GetNumXYZPoints() : 0));
}

void TDataPointsDialog::ClearDialog() {
    ResetGrid();
    SetNumberPoints();
}

void TDataPointsDialog::UpdateDialog() {
    ClearDialog();
    SetupComplete = true;
}

void TDataPointsDialog::ShowYDataPoints(bool show) {
    // The grid reads this flag through ShowsYCells, so it has to change together with the edits.
    // Hiding the column leaves stored y values in the set.
    YCellsShown = show;
    YLabel->Show(show ? SW_SHOW : SW_HIDE);
    for (int row = 0; row < NumRows; ++row)
        Edits[NumRows + row]->Show(show ? SW_SHOW : SW_HIDE);
}

// ---- Scrolling ----

bool TDataPointsDialog::PointsUpDown(TNmUpDown& notify) {
    // A true result refuses the step, as usual for UDN_DELTAPOS, so the arrows do not run ahead of
    // a grid that could not scroll.
    return !ScrollBy(notify.iDelta);
}

// ---- Buttons ----

void TDataPointsDialog::EnableButtons() {
    const int focusIndex = FocusedPoint();
    // Insert and Delete need a focused row that shows an existing point; a row below the last
    // point does not qualify.
    const bool onPoint = FocusRow >= 1 && FocusRow <= NumRows && Points &&
                         Points->GetNumXYZPoints() > 0 && focusIndex >= 0 &&
                         focusIndex <= Points->GetMaxXYZPoint();
    Insert->EnableWindow(onPoint);
    Delete->EnableWindow(onPoint);
    const bool anyText = Points && Points->GetMaxXYZPoint() >= 0;
    Clear->EnableWindow(anyText);
    Save->EnableWindow(anyText);
    EnableFirstLastButtons();
}

void TDataPointsDialog::EnableDataBoxes(bool enable) {
    EnableGridCells(enable);
    Insert->EnableWindow(enable);
    Delete->EnableWindow(enable);
}

void TDataPointsDialog::BNClickedInsertPoint() {
    if (!FocusPoint) {
        Message(qv::str::ThereNoInsertionPoint, nullptr, 0x2030);
        return;
    }
    // With Top at 2 and the focus on row 3 the new empty point gets index 4. For x and y pairs
    // both columns are opened at the same index, which keeps them paired.
    const int index = Top + FocusRow - 1;
    Points->InsertXDataPoint(nullptr, index);
    if (!SingleValues)
        Points->InsertYDataPoint(nullptr, index);
    ShowCells();
    SetNumberPoints();
    EnableButtons();
    DataChanged();
}

void TDataPointsDialog::BNClickedDeletePoint() {
    if (!FocusPoint) {
        Message(qv::str::ThereNoInsertionPoint, nullptr, 0x2030);
        return;
    }
    const int index = Top + FocusRow - 1;
    Points->DeleteXDataPoint(index);
    Points->DeleteYDataPoint(index);
    if (Points->GetMaxXYZPoint() < 0) {
        ClearFocusPoint();
    } else if (index >= Points->xlist.maxfullindex() + 1 &&
               index >= Points->ylist.maxfullindex() + 1) {
        // The last point went: the focus moves to the point before it.
        if (FocusRow == 1)
            IncrementData(false);
        SetFocusPoint(FocusRow - 1);
    }
    ShowCells();
    SetNumberPoints();
    EnableButtons();
    DataChanged();
}

void TDataPointsDialog::BNClickedClearPoints() {
    const std::string name = Points->name.value_or("");
    if (Message(qv::str::DoReallyWantDeleteAll, name.c_str(), 0x2024) != IDYES)
        return;
    CreateNewDataSet(NewSetName);
    ClearDialog();
    DataChanged();
}

// ---- Files ----

void TDataPointsDialog::BNClickedLoadDataFile() {
    if (Owner == nullptr)
        return;
    if (SingleValues)
        ShowYDataPoints(false);
    DynArray<StrPoint, 10> rows;
    std::string path;
    if (!Owner->LoadPointFile(SingleValues, rows, path))
        return;
    if (SingleValues) {
        // A y value anywhere in the file brings the column back, so that the user can see what
        // CheckDataPoints may object to on OK.
        for (int i = 0, last = rows.maxfullindex(); i <= last; ++i) {
            if (StrPoint* row = rows[i]; row && row->y) {
                ShowYDataPoints(true);
                break;
            }
        }
    }
    AddData(qv::tools::FileNameOf(path), rows);
    SetPointText();
    ShowCells();
    EnableButtons();
}

void TDataPointsDialog::StoreRows(int start, DynArray<StrPoint, 10>& rows) {
    // The cell that had the focus was entered before the file was chosen; from here until
    // the cells show the set again its text is older than the set's points.
    CellsOutOfDate();
    // File row i goes to point start + i, so a gap in the file stays a gap in the new points.
    for (int i = 0, last = rows.maxfullindex(); i <= last; ++i) {
        StrPoint* row = rows[i];
        if (row == nullptr)
            continue;
        if (row->x) {
            Points->PutXDataPoint(row->x->c_str(), start + i);
            DataChanged();
        }
        if (row->y) {
            Points->PutYDataPoint(row->y->c_str(), start + i);
            DataChanged();
        }
    }
}

void TDataPointsDialog::AddData(const std::string& fileName, DynArray<StrPoint, 10>& rows) {
    if (Points->GetNumXYZPoints() == 0) {
        Points->SetName(fileName.c_str());
        StoreRows(0, rows);
    } else {
        // Yes appends, No replaces the set, and another answer leaves everything as it was.
        switch (Message(qv::str::WouldLikeAddNewDataCurrent, nullptr, 0x2033)) {
        case IDYES: {
            // One past the highest used index, not the number of points: if the highest is 7, the
            // file's first row becomes point 8.
            const int start = Points->GetMaxXYZPoint() + 1;
            const std::string name = Points->name.value_or("");
            if (!name.empty() && !fileName.empty() && name != fileName)
                Points->SetName((name + " , " + fileName).c_str());
            else
                Points->SetName(fileName.c_str());
            StoreRows(start, rows);
            break;
        }
        case IDNO:
            CreateNewDataSet(fileName.c_str());
            StoreRows(0, rows);
            EnableDataBoxes(true);
            UpdateDialog();
            return;
        default:
            return;
        }
    }
    BNClickedLast();
    SetNumberPoints();
}

void TDataPointsDialog::BNClickedSaveDataFile() {
    if (Points->GetNumXYZPoints() == 0) {
        Message(qv::str::ThereCurrentlyNoDataPoints, nullptr, 0x2030);
        return;
    }
    if (Owner != nullptr)
        Owner->SavePointFile(*Points, Points->name.value_or(""), true);
}

// ---- Confirming ----

bool TDataPointsDialog::CanClose() {
    return TDialog::CanClose() && CheckDataPoints();
}

void TDataPointsDialog::BNClickedOk() {
    // The edit typed in last may still have the focus (Ok by key): its text counts too.
    if (!EnterCurrentCell())
        return;
    if (!CanClose())
        return;
    // The owner gets a plain pointer while the dialog keeps ownership, so the owner must not
    // delete the set.
    if (Owner != nullptr)
        Owner->SetDataPoints(Points.get());
    Destroy(IDOK);
}

// Shows each incomplete point in turn, with null and empty text both counting as missing. OK in
// the box goes on to the next one and another answer ends the walk, but the result is false either
// way. An empty set passes.
bool TDataPointsDialog::CheckDataPoints() {
    bool complete = true;
    const int last = Points->GetMaxXYZPoint();
    for (int i = 0; i <= last; ++i) {
        const std::string* x = Points->GetXDataPoint(i);
        const std::string* y = Points->GetYDataPoint(i);
        const bool hasX = x && !x->empty();
        const bool hasY = y && !y->empty();
        int textId = 0;
        if (SingleValues) {
            if (!hasX) {
                textId = qv::str::PointNoXValue;
            } else if (hasY) {
                ShowYDataPoints(true);
                textId = qv::str::DataPointYCoordinate;
            }
        } else if (!hasX || !hasY) {
            textId = !hasX && !hasY ? qv::str::PointNoXYValues
                                    : (!hasX ? qv::str::PointNoXValue : qv::str::PointNoYValue);
        }
        if (textId == 0)
            continue;
        complete = false;
        SetPointInFocus(i);
        if (Message(textId, std::to_string(i + 1).c_str(), 0x2031) != IDOK)
            break;
    }
    return complete;
}

// Scrolls until the point stands in row 3 where possible. From Top 0, index 7 moves Top to 5 and
// gives row 7 - 5 + 1 = 3; from Top 6, index 1 stops at Top 0 and gives row 2. If a scroll is
// refused, the row follows from where Top then stands.
void TDataPointsDialog::SetPointInFocus(int index) {
    ClearFocusPoint();
    int row = 0;
    if (Top == 0 && index < 3) {
        row = index + 1;
    } else if (index >= Top + 3) {
        while (index > Top + 2)
            if (!ScrollBy(1))
                break;
        row = index - Top + 1;
    } else if (index < Top + 2) {
        while (index < Top + 2 && Top > 0)
            if (!ScrollBy(-1))
                break;
        row = index - Top + 1;
    } else {
        row = 3;
    }
    UpDown->SetPos(Top);
    Position = Top;
    SetFocusPoint(row);
    EnableFirstLastButtons();
}

void TDataPointsDialog::CmHelpKey() {
    if (App != nullptr)
        App->CallContextHelp(19506);
}
