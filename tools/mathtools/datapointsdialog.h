// TDataPointsDialog: the modeless editor of a point set for the curve-fitting page (x and y
// per point) and the statistical plotting page (single values, the y column hidden). It
// edits its own copy of the set in a grid of five rows that scrolls over the whole set,
// keeps each coordinate as the text typed (after checking that it evaluates to a real
// number), loads and saves data point files, and hands the copy to its owner on OK.
//
// The grid is a TPointGrid: its ten coordinate cells are indexed 0 to 4 (x of rows 1..5)
// and 5 to 9 (y of rows 1..5).
#pragma once

#include "engine/datapoints.h"
#include "numerics/textpoint.h"
#include "platform/owl/dialog.h"
#include "worksheet/pointgrid.h"

#include <array>
#include <memory>
#include <string>

class TButton;
class TDataPointsEdit;
class TDataToolPage;
class TRadioButton;
class TStatic;
class TUpDown;
class TZentorApp;
class TWorksheetHub;

class TDataPointsDialog : public TDialog, public TPointGrid {
public:
    TDataPointsDialog(TDataToolPage* owner, TWorksheetHub* hub, int resId);
    ~TDataPointsDialog() override;

    void SetWindowPointTopLeft(TPoint point) { TopLeftPoint = point; }
    void SetWindowPointTopRight(TPoint point) { TopRightPoint = point; }
    // Makes the dialog's set a copy of `points` (named "2dDataSet" when unnamed); a null or
    // empty set changes nothing and gives 0, else the number of points.
    int SetDataPoints(StrDataPnts* points);
    StrDataPnts* GetDataPoints() const { return Points.get(); }
    bool IsSingleValueMode() const { return SingleValues; }

    // The edit of row 1..5, x (true) or y.
    TDataPointsEdit* GetEdit(int row, bool x) const;

    // Handlers (the response table's).
    void BNClickedInsertPoint();
    void BNClickedDeletePoint();
    void BNClickedClearPoints();
    void BNClickedFirst() { ScrollToFirst(); }
    void BNClickedLast() { ScrollToLast(); }
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedOk();
    void CmHelpKey();
    bool PointsUpDown(TNmUpDown& notify);
    void SetFocusPointClicked(int id) { RowButtonClicked(id); }
    void SaveValue(int id) { CellLostFocus(id); }
    void SetValueEditBox(int id) { CellGotFocus(id); }
    void ValueEditBoxChange(int id) { CellChanged(id); }

    bool CanClose() override;

protected:
    void SetupWindow() override;

    // The grid's points.
    TWindow* GridWindow() override { return this; }
    Parser* GridParser() override;
    int GridCaption() const override { return CaptionId; }
    bool HasShownSet() const override { return Points != nullptr; }
    int HighestPoint() const override { return Points ? Points->GetMaxXYZPoint() : -1; }
    const std::string* StoredText(int index) const override;
    void StoreCell(int index, const char* text) override;
    void CellTyped() override { DataChanged(); }
    bool GridLoaded() const override { return SetupComplete; }
    void GridButtonsChanged() override { EnableButtons(); }
    void PointCountChanged() override { SetNumberPoints(); }
    bool ShowsYCells() const override { return YCellsShown; }

private:
    void CreateNewDataSet(const char* name);
    void ClearDialog();
    void UpdateDialog();
    void SetNumberPoints();
    void ShowYDataPoints(bool show);
    void PlaceDialog();

    void EnableButtons();
    void EnableDataBoxes(bool enable);
    void DataChanged();
    void AddData(const std::string& fileName, DynArray<StrPoint, 10>& rows);
    void StoreRows(int start, DynArray<StrPoint, 10>& rows);
    bool CheckDataPoints();
    void SetPointInFocus(int index);
    int Message(int textId, const char* text, unsigned flags);

    TDataToolPage* Owner;
    TWorksheetHub* Hub;
    TZentorApp* App;
    bool SingleValues;
    int CaptionId;
    std::unique_ptr<StrDataPnts> Points;
    bool SetupComplete = false;
    bool YCellsShown = true;
    TPoint TopLeftPoint{0, 0};
    TPoint TopRightPoint{0, 0};

    std::array<TRadioButton*, NumRows> PointButtons{};
    std::array<TDataPointsEdit*, 2 * NumRows> Edits{};
    TUpDown* UpDown;
    TButton* Insert;
    TButton* Delete;
    TButton* Clear;
    TButton* First;
    TButton* Last;
    TButton* Save;
    TStatic* Count;
    TStatic* YLabel;

    DECLARE_RESPONSE_TABLE(TDataPointsDialog);
};
