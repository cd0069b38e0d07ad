// TGraphDataEdit: one cell of the Points page's grid. Enter and Tab reach the page through
// the application's key pre-filter.
#pragma once

#include "worksheet/pointgridedit.h"

class TGraphDataPage;

class TGraphDataEdit : public TPointGridEdit {
public:
    TGraphDataEdit(TGraphDataPage* page, int resourceId);
};
