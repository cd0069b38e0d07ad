// TDataPointsEdit: one coordinate edit of the data points dialog's grid. The arrow keys
// move through the grid (and scroll it at its edges) before the edit handles them itself.
#pragma once

#include "edit.h"

class TDataPointsDialog;

class TDataPointsEdit : public TEdit {
public:
    TDataPointsEdit(TDataPointsDialog* dialog, int resourceId);

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

private:
    TDataPointsDialog* Dialog;
};
