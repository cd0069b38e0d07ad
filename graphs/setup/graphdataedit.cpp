/*
 * Builds a grid cell, passing the page as both window and grid.
 */
#include "graphs/setup/graphdataedit.h"

#include "graphs/setup/graphdatapage.h"

TGraphDataEdit::TGraphDataEdit(TGraphDataPage* page, int resourceId)
    : TPointGridEdit(page, page, resourceId, false) {}
