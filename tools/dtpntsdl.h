// TDataPointsDialog: the modeless editor of a point set for the curve-fitting page (x and y
// per point) and the statistical plotting page (single values, the y column hidden). It
// edits its own copy of the set in a grid of five rows that scrolls over the whole set,
// keeps each coordinate as the text typed (after checking that it evaluates to a real
// number), loads and saves data point files, and hands the copy to its owner on OK.
//
// Rows are numbered 1 to 5 from the top; the point shown in row r is top + r - 1. The ten
// coordinate edits are indexed 0 to 4 (x of rows 1..5) and 5 to 9 (y of rows 1..5).
#pragma once

#include "datapnts.h"
#include "dialog.h"
#include "documenthub.h"
#include "strpoint.h"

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
class TZentorComLineWindow;

class TDataPointsDialog : public TDialog, public TPointGridKeys {
public:
    static constexpr int NumRows = 5;

    TDataPointsDialog(TDataToolPage* owner, TZentorComLineWindow* hub, int resId);
    ~TDataPointsDialog() override;

    void SetWindowPointTopLeft(TPoint point) { TopLeftPoint = point; }
    void SetWindowPointTopRight(TPoint point) { TopRightPoint = point; }
    // Makes the dialog's set a copy of `points` (named "2dDataSet" when unnamed); a null or
    // empty set changes nothing and gives 0, else the number of points.
    int SetDataPoints(StrDataPnts* points);
    StrDataPnts* GetDataPoints() const { return Points.get(); }
    bool IsSingleValueMode() const { return SingleValues; }

    // The keys of the grid (also reached through the application's key pre-filter).
    bool IsFocusInDataCtrl() override { return InDataCtrl; }
    void ExecuteDownArrow() override;
    void ExecuteRightArrow(bool forced) override;
    void ExecuteUpArrow();
    void ExecuteLeftArrow();

    // The grid's state, for the owner and for tests.
    int GetTopIndex() const { return Top; }
    int GetFocusRow() const { return FocusPoint ? FocusRow : 0; }
    // The edit of row 1..5, x (true) or y.
    TDataPointsEdit* GetEdit(int row, bool x) const;

    // Handlers (the response table's).
    void BNClickedInsertPoint();
    void BNClickedDeletePoint();
    void BNClickedClearPoints();
    void BNClickedFirst();
    void BNClickedLast();
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedOk();
    void CmHelpKey();
    bool PointsUpDown(TNmUpDown& notify);
    void SetFocusPointClicked(int id);
    void SaveValue(int id);
    void SetValueEditBox(int id);
    void ValueEditBoxChange(int id);

    bool CanClose() override;

protected:
    void SetupWindow() override;

private:
    int EditIndex(const TDataPointsEdit* edit) const;
    int RowOfEdit(int index) const { return index % NumRows + 1; }
    bool IsXEdit(int index) const { return index < NumRows; }
    int EditIndexOfId(int id) const;
    // The stored text of an edit's slot, or null.
    const std::string* StoredText(int index) const;

    void CreateNewDataSet(const char* name);
    void ClearDialog();
    void UpdateDialog();
    void SetPointText();
    void ShowRows();
    void SetNumberPoints();
    void ShowYDataPoints(bool show);
    void PlaceDialog();

    // Scrolls by `delta` points as the up-down does; false when the current edit's text
    // was refused.
    bool ScrollBy(int delta);
    void MoveData(int position);
    bool IncrementData(bool down);

    bool GetDataPoint(TDataPointsEdit* edit);
    bool AnyError() const;
    void FocusFirstError();
    void SetFocusPoint(int row);
    void RefreshFocusPoint();
    void ClearFocusPoint();
    void SetPointSelection(int row);
    void EnableButtons();
    void EnableFirstLastButtons();
    void EnableDataBoxes(bool enable);
    void FocusEdit(int row, bool x, bool caretAtEnd);
    void DataChanged();
    void AddData(const std::string& fileName, DynArray<StrPoint, 10>& rows);
    void StoreRows(int start, DynArray<StrPoint, 10>& rows);
    bool CheckDataPoints();
    void SetPointInFocus(int index);
    int Message(int textId, const char* text, unsigned flags);

    TDataToolPage* Owner;
    TZentorComLineWindow* Hub;
    TZentorApp* App;
    bool SingleValues;
    int CaptionId;
    std::unique_ptr<StrDataPnts> Points;
    int Top = 0;
    int Position = 0;
    bool FocusPoint = false;
    int FocusRow = 0;
    int Highlighted = 0;
    TDataPointsEdit* CurrentEdit = nullptr;
    bool InDataCtrl = false;
    std::array<bool, 2 * NumRows> ErrorFlags{};
    bool SetupComplete = false;
    bool RefreshAllowed = true;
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
