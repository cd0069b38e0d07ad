// TSolverEdit: one parameter box of the function solver. Up and Shift+Tab move to the
// box above, Down, Enter and Tab to the box below; past the first or the last box a data
// list scrolls by one value. The "=" key is left to the solver, which evaluates.
#pragma once

#include "platform/owl/edit.h"

class TFunctionSolverDialog;

class TSolverEdit : public TEdit {
public:
    TSolverEdit(TFunctionSolverDialog* dialog, int resourceId);

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvSetFocus(HWND lostFocus) override;
    void EvKillFocus(HWND gainFocus) override;

private:
    TFunctionSolverDialog* Dialog;
    int Box; // from 0
};
