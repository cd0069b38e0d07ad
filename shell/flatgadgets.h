// The tool bar's flat gadgets: a button that shows its border only while the mouse is
// over it (or while it is pressed), and a separator drawn as an etched vertical line.
#pragma once

#include "platform/owl/gadgets.h"

class TFlatButtonGadget : public TButtonGadget {
public:
    using TButtonGadget::TButtonGadget;
    bool IsFlat() const override { return true; }
};

class TFlatSeparatorGadget : public TSeparatorGadget {
public:
    // A height of 0 takes five times the height of a sizing frame.
    explicit TFlatSeparatorGadget(int width = 6, int height = 0, int id = 0);
    int GetHeight() const { return Height; }

protected:
    std::unique_ptr<QAction> MakeAction(QToolBar* bar) override;

private:
    int Height;
};
