// TPointGrid: the grid of five rows in which a set of points is typed, shared by the Points
// page of the Graph Setup sheet and the data points dialog of the data tools. Row r (1 to 5)
// shows point top + r - 1; its x and y cells hold the texts typed, checked on entry to be
// real numbers and kept as typed. The grid scrolls over the set with its up-down, its First
// and Last buttons and the arrow keys, and one row may be focused with its radio button (the
// row the Insert and Delete of the owner act on).
//
// Cells are indexed 0 to 4 (x of rows 1..5) and 5 to 9 (y of rows 1..5); an owner may add
// cells outside the rows (the Points page's z cell): Up from them scrolls the grid, the
// other arrows leave them alone. The owner (a window) supplies the points through the
// virtual functions below.
#pragma once

#include "numerics/complex.h"
#include "shell/documenthub.h"

#include <array>
#include <string>
#include <vector>

class Parser;
class TButton;
class TEdit;
class TRadioButton;
class TUpDown;
class TWindow;

class TPointGrid : public TPointGridKeys {
public:
    static constexpr int NumRows = 5;

    // The keys of the grid (also reached through the application's key pre-filter).
    bool IsFocusInDataCtrl() override { return InDataCtrl; }
    void ExecuteDownArrow() override;
    void ExecuteRightArrow(bool forced) override;
    void ExecuteUpArrow();
    void ExecuteLeftArrow();

    // The grid's state, for the owner and for tests.
    int GetTopIndex() const { return Top; }
    int GetFocusRow() const { return FocusPoint ? FocusRow : 0; }
    // The cell of row 1..5, x (true) or y.
    TEdit* GetCell(int row, bool x) const;
    std::string GetPointCaption(int row) const;

protected:
    TPointGrid() = default;
    virtual ~TPointGrid() = default;

    // The grid's controls, made by the owner: the cells in index order, the row buttons of
    // rows 1..5, the up-down and the First and Last buttons. Done once, in the constructor.
    void SetGridControls(std::vector<TEdit*> cells, const std::array<TRadioButton*, NumRows>& rows,
                         TUpDown* upDown, TButton* first, TButton* last);

    // What the owner supplies.
    virtual TWindow* GridWindow() = 0;
    virtual Parser* GridParser() = 0;
    // The caption of the grid's messages.
    virtual int GridCaption() const = 0;
    // A set is shown (the grid has something to edit).
    virtual bool HasShownSet() const = 0;
    // The highest point number of the shown set, -1 without points.
    virtual int HighestPoint() const = 0;
    // The stored text of cell `index` at the current scroll position, or null.
    virtual const std::string* StoredText(int index) const = 0;
    // Stores a cell's text (null removes it) and marks the owner changed.
    virtual void StoreCell(int index, const char* text) = 0;
    // A typed text differs from the stored one: the owner may mark itself changed at once.
    virtual void CellTyped() = 0;
    // The grid is filled and its change notifications mean typing.
    virtual bool GridLoaded() const = 0;
    // The owner's own buttons follow the focused row and the set.
    virtual void GridButtonsChanged() {}
    // The number of points changed.
    virtual void PointCountChanged() {}
    // A text was refused (after its message).
    virtual void CellRefused() {}
    // The y cells are shown; without them the grid is one column of x cells, through which
    // Right and Tab go on to the next row and Left back to the row before.
    virtual bool ShowsYCells() const { return true; }

    static int RowOfCell(int index) { return index % NumRows + 1; }
    static bool IsXCell(int index) { return index < NumRows; }
    int CellIndexOfId(int id) const;
    int CellCount() const { return static_cast<int>(Cells.size()); }
    TEdit* Cell(int index) const { return Cells[static_cast<std::size_t>(index)]; }
    // The point that the focused row shows, -1 without a focused row.
    int FocusedPoint() const { return FocusPoint ? Top + FocusRow - 1 : -1; }

    // Entering a cell's text: checked, stored when it differs, refused (with a message,
    // the cell keeping the focus) when it is not a real number.
    bool EnterCell(int index);
    bool EnterCurrentCell() { return EnterCell(CurrentCell); }
    bool AnyError() const;
    void ClearErrors();
    void FocusFirstError();

    // The notifications of the cells and the row buttons, by control id.
    void CellLostFocus(int id);
    void CellGotFocus(int id);
    void CellChanged(int id);
    void RowButtonClicked(int id);

    // The owner puts points into the shown set itself (a file loaded into it): the cells'
    // texts are out of date until ShowCells shows the set again, and meanwhile no cell is
    // entered over the new points (left for a message box, or scrolled away from).
    void CellsOutOfDate() { StaleCells = true; }

    // Filling and scrolling.
    void ShowCells();
    void SetPointText();
    // Scrolls by `delta` points as the up-down does; false when the current cell's text was
    // refused.
    bool ScrollBy(int delta);
    bool IncrementData(bool down);
    void ScrollToFirst();
    void ScrollToLast();
    // Back to the first point without a focused row.
    void ResetGrid();
    void SetFocusPoint(int row);
    void ClearFocusPoint();
    void RefreshFocusPoint();
    void EnableFirstLastButtons();
    // The cells of the rows, the row buttons and the up-down.
    void EnableGridCells(bool enable);

    int Top = 0;
    int Position = 0;
    bool FocusPoint = false;
    int FocusRow = 0;
    int CurrentCell = -1;
    bool InDataCtrl = false;
    bool RefreshAllowed = true;

private:
    void FocusCell(int row, bool x, bool caretAtEnd);
    bool CheckCellText(const std::string& text);

    std::vector<TEdit*> Cells;
    std::vector<bool> ErrorFlags;
    bool StaleCells = false;
    std::array<TRadioButton*, NumRows> Rows{};
    TUpDown* UpDown = nullptr;
    TButton* First = nullptr;
    TButton* Last = nullptr;
};
