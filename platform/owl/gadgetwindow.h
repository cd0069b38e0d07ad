// Gadget windows: a row of gadgets. TControlBar is a QToolBar (TDockableControlBar one the
// user may move or float); TStatusBar is a QStatusBar with a message area, text gadgets
// and mode indicators. A gadget window owns the gadgets inserted into it; Remove hands
// one back to the caller. On idle the button gadgets ask their enablers.
#pragma once

#include "platform/owl/gadgets.h"
#include "platform/owl/window.h"

#include <memory>
#include <vector>

class TGadgetWindow : public TWindow {
public:
    enum TTileDirection { Horizontal, Vertical };
    enum TPlacement { Before, After };
    enum THintMode { PressHints = 1, EnterHints = 2 };

    TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                  TModule* module = nullptr);
    ~TGadgetWindow() override;

    // Inserts `gadget` (taking ownership) after or before `sibling` (the end or the
    // start when null).
    void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
    // Takes `gadget` out and hands it back; null when it is not here.
    TGadget* Remove(TGadget& gadget);
    TGadget* GadgetWithId(int id) const;
    int GadgetCount() const { return static_cast<int>(Gadgets.size()); }
    TGadget* GadgetAt(int index) const { return Gadgets.at(index).get(); }

    void SetHintMode(THintMode mode);
    THintMode GetHintMode() const { return HintMode; }

    bool IdleAction(long idleCount) override;
    // Where the commands of the buttons start: the frame's command target.
    TWindow* GetCommandTarget();

protected:
    void SetupWindow() override;
    virtual void PlaceGadget(TGadget& gadget, TGadget* next);
    virtual void UnplaceGadget(TGadget& gadget);

    std::vector<std::unique_ptr<TGadget>> Gadgets;
    TTileDirection Direction;
    THintMode HintMode = EnterHints;
};

class TControlBar : public TGadgetWindow {
public:
    TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                TModule* module = nullptr);

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
};

class TDockableControlBar : public TControlBar {
public:
    TDockableControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                        TModule* module = nullptr);
    bool IsFloating() const;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
};

class TStatusBar : public TGadgetWindow {
public:
    enum TModeIndicator {
        ExtendSelection = 1,
        CapsLock = 2,
        NumLock = 4,
        ScrollLock = 8,
        Overtype = 16,
        RecordingMacro = 32,
        SizeGrip = 64,
    };

    TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
               unsigned modeIndicators = 0, TModule* module = nullptr);

    // The text of the message area.
    void SetText(const char* text);
    std::string GetText() const;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    void PlaceGadget(TGadget& gadget, TGadget* next) override;
    void UnplaceGadget(TGadget& gadget) override;

private:
    unsigned ModeIndicators;
    std::string Text;
};
