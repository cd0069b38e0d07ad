// TDataPointsEdit: one coordinate cell of the data points dialog's grid. Enter moves down a
// row and Tab to the next coordinate (the next row's value where the y column is hidden).
#pragma once

#include "worksheet/pointgridedit.h"

class TDataPointsDialog;

class TDataPointsEdit : public TPointGridEdit {
public:
    TDataPointsEdit(TDataPointsDialog* dialog, int resourceId);
};
