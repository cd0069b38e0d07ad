// TStatic: a text line (QLabel); TGroupBox: a framed group (QGroupBox).
#pragma once

#include "platform/owl/control.h"

// A text control made either from a caption and a rectangle or from a dialog resource. Both
// constructors leave the work to TControl; this class adds the widget it creates.
class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
            unsigned textLimit = 0, TModule* module = nullptr)
        : TControl(parent, id, title, x, y, w, h, module) {}
    TStatic(TWindow* parent, TResId resourceId, unsigned textLimit = 0, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}
    // Empties the text but keeps the control, so a new text can be set afterwards.
    void Clear() { SetText(""); }

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
};

// Follows the same pattern as TStatic, with its own widget from MakeControl.
class TGroupBox : public TControl {
public:
    TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
              TModule* module = nullptr)
        : TControl(parent, id, text, x, y, w, h, module) {}
    TGroupBox(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
};
