/*
 * Moves texts between the edit cells and the points the owner stores. Leaving a cell runs
 * CellLostFocus, EnterCell and CheckCellText in that order, and an accepted text reaches the owner
 * through StoreCell. ScrollBy enters the current cell before it changes Top, because StoredText
 * looks a cell up at the current scroll position. SetGridControls has to run first, since the row
 * buttons and the First and Last buttons are used without a null check.
 */
#include "worksheet/pointgrid.h"

#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/rangecontrols.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>

void TPointGrid::SetGridControls(std::vector<TEdit*> cells,
                                 const std::array<TRadioButton*, NumRows>& rows, TUpDown* upDown,
                                 TButton* first, TButton* last) {
    Cells = std::move(cells);
    // One flag for each cell, an owner's extra cells included, so an index into Cells is also
    // valid here.
    ErrorFlags.assign(Cells.size(), false);
    Rows = rows;
    UpDown = upDown;
    First = first;
    Last = last;
}

TEdit* TPointGrid::GetCell(int row, bool x) const {
    if (row < 1 || row > NumRows)
        return nullptr;
    // Row 3 gives index 2 for x and 5 + 3 - 1 = 7 for y.
    return Cell((x ? 0 : NumRows) + row - 1);
}

std::string TPointGrid::GetPointCaption(int row) const {
    return Rows[static_cast<std::size_t>(row - 1)]->GetText();
}

int TPointGrid::CellIndexOfId(int id) const {
    for (int i = 0; i < CellCount(); ++i)
        if (Cell(i)->GetId() == id)
            return i;
    return -1;
}

// ---- Filling and scrolling ----

void TPointGrid::SetPointText() {
    // Captions count points from 1 while Top counts from 0: with Top 7, row 1 reads "Pt 8".
    for (int row = 1; row <= NumRows; ++row)
        Rows[static_cast<std::size_t>(row - 1)]->SetText("Pt " + std::to_string(Top + row));
}

void TPointGrid::ShowCells() {
    // CellChanged returns early while RefreshAllowed is false, so filling is not taken for typing.
    // The earlier value is restored rather than true, because ScrollBy calls this with the flag
    // already down.
    const bool refresh = RefreshAllowed;
    RefreshAllowed = false;
    for (int index = 0; index < CellCount(); ++index) {
        const std::string* text = StoredText(index);
        Cell(index)->SetText(text ? text->c_str() : "");
    }
    RefreshAllowed = refresh;
    // The cells match the set again, so EnterCell may store from them.
    StaleCells = false;
}

void TPointGrid::ResetGrid() {
    // The current cell is not entered first, unlike in ScrollBy: a text typed but not yet stored
    // is overwritten from the set.
    Top = Position = 0;
    FocusPoint = false;
    FocusRow = 0;
    if (UpDown)
        UpDown->SetPos(0);
    SetPointText();
    ShowCells();
    RefreshFocusPoint();
}

bool TPointGrid::ScrollBy(int delta) {
    // Must come before Top changes, as the text belongs to the point the cell shows now.
    if (!EnterCurrentCell())
        return false;
    // Stops at 0 but has no upper limit, so the grid can scroll past the last point to empty rows.
    const int position = std::max(0, Position + delta);
    // The focused row moves the other way, so the focus stays on its point.
    FocusRow += Top - position;
    Position = Top = position;
    UpDown->SetPos(position);
    RefreshAllowed = false;
    SetPointText();
    ShowCells();
    RefreshAllowed = true;
    RefreshFocusPoint();
    return true;
}

bool TPointGrid::IncrementData(bool down) {
    if (!down && Top == 0)
        return false;
    return ScrollBy(down ? 1 : -1);
}

void TPointGrid::ScrollToFirst() {
    if (!HasShownSet() || AnyError())
        return;
    // Each step may be refused by a text that fails its check; then the scrolling stops.
    while (Top > 0)
        if (!ScrollBy(-1))
            break;
    EnableFirstLastButtons();
}

void TPointGrid::ScrollToLast() {
    if (!HasShownSet() || AnyError())
        return;
    // The last point stands on row 4, leaving row 5 free for a new one.
    const int target = HighestPoint() - 3;
    if (target < 1)
        return;
    while (Top != target)
        if (!ScrollBy(Top < target ? 1 : -1))
            break;
    EnableFirstLastButtons();
}

void TPointGrid::EnableFirstLastButtons() {
    if (!HasShownSet() || AnyError()) {
        First->EnableWindow(false);
        Last->EnableWindow(false);
        return;
    }
    // The number of points up to the highest one, 0 for an empty set.
    const int n = HighestPoint() + 1;
    if (Top == 0) {
        First->EnableWindow(false);
        // Agrees with ScrollToLast, whose target n - 4 reaches 1 from n = 5 on.
        Last->EnableWindow(n > 4);
    } else {
        First->EnableWindow(true);
        // n equals Top + 4 exactly at the target of ScrollToLast, for example n 10 and Top 6,
        // where Last has nowhere to go.
        Last->EnableWindow(!(n == Top + 4 || (Top < n && n < 5)));
    }
}

void TPointGrid::EnableGridCells(bool enable) {
    for (int index = 0; index < 2 * NumRows; ++index)
        Cell(index)->EnableWindow(enable);
    UpDown->EnableWindow(enable);
    for (TRadioButton* button : Rows)
        button->EnableWindow(enable);
}

// ---- Keys ----

void TPointGrid::FocusCell(int row, bool x, bool caretAtEnd) {
    TEdit* cell = GetCell(row, x);
    if (!cell)
        return;
    cell->SetFocus();
    CurrentCell = (x ? 0 : NumRows) + row - 1;
    // Moving left enters a cell at its end, so the next Left walks through its text before leaving
    // it.
    if (caretAtEnd)
        cell->SetSelection(cell->GetTextLen(), cell->GetTextLen());
}

void TPointGrid::ExecuteDownArrow() {
    const int index = CurrentCell;
    if (index < 0 || index >= 2 * NumRows)
        return;
    const int row = RowOfCell(index);
    // On row 5 the set scrolls by one under the same cell, which then shows the next point.
    if (row < NumRows)
        FocusCell(row + 1, IsXCell(index), false);
    else
        IncrementData(true);
}

void TPointGrid::ExecuteUpArrow() {
    const int index = CurrentCell;
    if (index < 0)
        return;
    // The range test comes first because RowOfCell would give an extra cell a row as well: index
    // 12 would count as row 3.
    if (index < 2 * NumRows && RowOfCell(index) > 1)
        FocusCell(RowOfCell(index) - 1, IsXCell(index), false);
    else
        IncrementData(false);
}

void TPointGrid::ExecuteLeftArrow() {
    const int index = CurrentCell;
    if (index < 0 || index >= 2 * NumRows)
        return;
    int start = 0, end = 0;
    Cell(index)->GetSelection(start, end);
    // Until the caret or selection starts at 0, the key only moves within the text.
    if (start != 0)
        return;
    const int row = RowOfCell(index);
    // Without y cells the cell before a row's x cell is the x cell of the row above.
    const bool xOnly = !ShowsYCells();
    // From x of row 3 Left goes to y of row 2. On row 1 the set scrolls back a point and the focus
    // lands on row 1 again; at Top 0 nothing moves.
    if (!IsXCell(index) && !xOnly)
        FocusCell(row, true, true);
    else if (row > 1)
        FocusCell(row - 1, xOnly, true);
    else if (IncrementData(false))
        FocusCell(1, xOnly, true);
}

void TPointGrid::ExecuteRightArrow(bool forced) {
    const int index = CurrentCell;
    if (index < 0 || index >= 2 * NumRows)
        return;
    int start = 0, end = 0;
    Cell(index)->GetSelection(start, end);
    // Tab is forced and leaves from any caret position, while Right waits until the caret is at
    // the end of the text.
    if (!forced && end != Cell(index)->GetTextLen())
        return;
    const int row = RowOfCell(index);
    // After y of row 5 the set scrolls and x of row 5 takes the focus, now showing the next point.
    if (IsXCell(index) && ShowsYCells())
        FocusCell(row, false, false);
    else if (row < NumRows)
        FocusCell(row + 1, true, false);
    else if (IncrementData(true))
        FocusCell(NumRows, true, false);
}

// ---- Entering a value ----

bool TPointGrid::CheckCellText(const std::string& text) {
    Parser* parser = GridParser();
    // Without a parser a text is accepted unchecked.
    if (!parser)
        return true;
    TZentorApp* app = TZentorApp::GetZentorApp();
    // Silent only around the evaluation; the error is read back below and shown under the grid's
    // own caption.
    parser->SetSilentMode(true);
    Complex value;
    std::string copy = text;
    parser->eval_exp(copy, value, true, false, false);
    parser->SetSilentMode(false);
    bool accepted = true;
    if (parser->IsAnError()) {
        const std::string error = parser->GetLastError();
        parser->ClearLastError();
        if (app) {
            app->PlayWaveFile(GridWindow(), "Error.wav");
            app->DispMessageBox(GridWindow(), error.c_str(), GridCaption(),
                                MB_TASKMODAL | MB_ICONEXCLAMATION);
        }
        accepted = false;
    } else if (value.im != 0) {
        if (app)
            app->DispMessageBox(GridWindow(), qv::str::DataPointCoordinateValues, GridCaption(),
                                MB_TASKMODAL | MB_ICONEXCLAMATION);
        accepted = false;
    }
    if (!accepted)
        CellRefused();
    return accepted;
}

bool TPointGrid::EnterCell(int index) {
    // True here means that nothing stands in the way: a grid without a current cell (index -1) can
    // still scroll.
    if (index < 0 || index >= CellCount() || !HasShownSet() || StaleCells)
        return true;
    TEdit* cell = Cell(index);
    std::string text = cell->GetText();
    // In a text of blanks alone nothing is found and the whole text is erased, so it counts as
    // empty. Trailing blanks are kept.
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    const bool accepted = text.empty() || CheckCellText(text);
    if (accepted) {
        const std::string* stored = StoredText(index);
        // Stores only a real difference, so passing through a cell does not mark the owner
        // changed. An emptied cell removes its stored text.
        if (text.empty() ? stored != nullptr : !stored || *stored != text)
            StoreCell(index, text.empty() ? nullptr : text.c_str());
        // Shows the text as stored, for example without the leading blanks cut above;
        // RefreshAllowed is down so that CellChanged does not take this for typing.
        if (const std::string* now = StoredText(index); now && cell->GetText() != *now) {
            const bool refresh = RefreshAllowed;
            RefreshAllowed = false;
            cell->SetText(*now);
            RefreshAllowed = refresh;
        }
    }
    ErrorFlags[static_cast<std::size_t>(index)] = !accepted;
    PointCountChanged();
    if (AnyError())
        FocusFirstError();
    return accepted;
}

bool TPointGrid::AnyError() const {
    return std::find(ErrorFlags.begin(), ErrorFlags.end(), true) != ErrorFlags.end();
}

void TPointGrid::ClearErrors() {
    std::fill(ErrorFlags.begin(), ErrorFlags.end(), false);
}

void TPointGrid::FocusFirstError() {
    for (int i = 0; i < CellCount(); ++i)
        if (ErrorFlags[static_cast<std::size_t>(i)]) {
            Cell(i)->SetFocus();
            CurrentCell = i;
            return;
        }
}

void TPointGrid::CellLostFocus(int id) {
    const int index = CellIndexOfId(id);
    if (index < 0)
        return;
    // While a refused cell is flagged no other text is entered, so sending the focus back raises
    // no second message from the cell it leaves.
    if (!AnyError()) {
        EnterCell(index);
        GridButtonsChanged();
    }
    InDataCtrl = false;
}

void TPointGrid::CellGotFocus(int id) {
    const int index = CellIndexOfId(id);
    if (index < 0)
        return;
    InDataCtrl = true;
    for (int i = 0; i < CellCount(); ++i)
        if (ErrorFlags[static_cast<std::size_t>(i)]) {
            // The cell in error keeps the focus until it was left once.
            ClearErrors();
            CurrentCell = i;
            if (i != index)
                Cell(i)->SetFocus();
            return;
        }
    CurrentCell = index;
}

void TPointGrid::CellChanged(int id) {
    const int index = CellIndexOfId(id);
    if (index < 0 || !GridLoaded() || !RefreshAllowed || !HasShownSet())
        return;
    const std::string* stored = StoredText(index);
    // A point without a stored text compares as empty.
    if (Cell(index)->GetText() != (stored ? *stored : std::string()))
        CellTyped();
}

// ---- The focused row ----

void TPointGrid::RowButtonClicked(int id) {
    for (int row = 1; row <= NumRows; ++row) {
        if (Rows[static_cast<std::size_t>(row - 1)]->GetId() != id)
            continue;
        // The focused row's button unfocuses it.
        if (FocusPoint && FocusRow == row)
            ClearFocusPoint();
        else
            SetFocusPoint(row);
        return;
    }
}

void TPointGrid::SetFocusPoint(int row) {
    FocusRow = row;
    FocusPoint = true;
    RefreshFocusPoint();
}

void TPointGrid::ClearFocusPoint() {
    FocusPoint = false;
    FocusRow = 0;
    RefreshFocusPoint();
}

void TPointGrid::RefreshFocusPoint() {
    // ScrollBy can move FocusRow outside 1 to 5; the value is kept, but no button is ticked.
    const int shown = FocusPoint && FocusRow >= 1 && FocusRow <= NumRows ? FocusRow : 0;
    for (int row = 1; row <= NumRows; ++row) {
        TRadioButton* button = Rows[static_cast<std::size_t>(row - 1)];
        // The buttons toggle one by one; the grid decides which one shows ticked.
        if (auto* widget = qobject_cast<QAbstractButton*>(button->GetHandle()))
            widget->setAutoExclusive(false);
        button->SetCheck(row == shown ? BF_CHECKED : BF_UNCHECKED);
        // The focused row's cells show white text on the system's highlight colour.
        const char* style =
            row == shown ? "QLineEdit { color: white; background: palette(highlight); }" : "";
        for (bool x : {true, false})
            if (QWidget* widget = GetCell(row, x)->GetHandle())
                widget->setStyleSheet(style);
    }
    GridButtonsChanged();
    EnableFirstLastButtons();
}
