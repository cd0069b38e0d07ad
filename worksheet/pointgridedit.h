// TPointGridEdit: one cell of a point grid (TPointGrid). The arrow keys move through the
// grid (and scroll it at its edges) before the edit handles them itself. A grid that takes
// Enter and Tab itself moves down a row on Enter and to the next cell on Tab, and neither
// key reaches the window's default button or its tab chain; otherwise the application's
// key pre-filter hands them to the grid.
#pragma once

#include "platform/owl/edit.h"

class TPointGrid;

class TPointGridEdit : public TEdit {
public:
    TPointGridEdit(TWindow* parent, TPointGrid* grid, int resourceId, bool takesEnterAndTab);

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvChar(unsigned key, unsigned repeatCount, unsigned flags) override;

private:
    TPointGrid* Grid;
    bool TakesEnterAndTab;
    bool SwallowChar = false; // the key-down handler took the key's character too
};
