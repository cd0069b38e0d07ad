// TGraphDataEdit: one cell of the Points page's grid. The arrow keys move through the grid
// (and scroll it at its edges) before the edit handles them itself; Enter and Tab reach the
// page through the application's key pre-filter.
#pragma once

#include "edit.h"

class TGraphDataPage;

class TGraphDataEdit : public TEdit {
public:
    TGraphDataEdit(TGraphDataPage* page, int resourceId);

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

private:
    TGraphDataPage* Page;
};
