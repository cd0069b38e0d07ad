// TDataPointsEdit: one coordinate edit of the data points dialog's grid. The arrow keys
// move through the grid (and scroll it at its edges) before the edit handles them itself;
// in the dialog's x/y mode Enter moves down a row and Tab to the next coordinate, and
// neither reaches the dialog's default button or its tab chain.
#pragma once

#include "edit.h"

class TDataPointsDialog;

class TDataPointsEdit : public TEdit {
public:
    TDataPointsEdit(TDataPointsDialog* dialog, int resourceId);

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvChar(unsigned key, unsigned repeatCount, unsigned flags) override;

private:
    TDataPointsDialog* Dialog;
    bool SwallowChar = false; // the key-down handler took the key's character too
};
