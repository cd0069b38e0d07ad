// Gadgets: the items of a control bar or status bar. A button gadget is a tool-bar action
// that sends its command id (its enabler runs on idle); a separator is a gap; a text
// gadget is a label; a control gadget hosts a control window (a combo box, say).
#pragma once

#include "platform/owl/owldefinitions.h"

#include <QPointer>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QToolBar;
class TGadgetWindow;
class TWindow;

class TGadget {
public:
    enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };

    explicit TGadget(int id = 0, TBorderStyle borderStyle = None);
    virtual ~TGadget();
    TGadget(const TGadget&) = delete;
    TGadget& operator=(const TGadget&) = delete;

    int GetId() const { return Id; }
    TGadgetWindow* GetGadgetWindow() const { return Window; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return Enabled; }
    void SetVisible(bool visible);
    bool IsVisible() const { return Visible; }

    // The Qt action of the gadget on a tool bar (made on first use).
    QAction* GetAction(QToolBar* bar);
    QAction* GetAction() const { return Action.get(); }
    // The widget of the gadget on a status bar, or null when it shows nothing there.
    virtual QWidget* GetStatusWidget(QWidget* bar) { return nullptr; }
    // Asks the gadget's command enabler (on idle).
    virtual void CommandEnable() {}

protected:
    friend class TGadgetWindow;
    virtual std::unique_ptr<QAction> MakeAction(QToolBar* bar) = 0;
    void ApplyState();

    int Id;
    TBorderStyle BorderStyle;
    bool Enabled = true;
    bool Visible = true;
    TGadgetWindow* Window = nullptr;
    std::unique_ptr<QAction> Action;
};

class TButtonGadget : public TGadget {
public:
    enum TType { Command, Exclusive, NonExclusive, RepeatCmd };
    enum TState { Up, Down, Indeterminate };

    TButtonGadget(TResId glyphResId, int id, TType type = Command, bool enabled = false,
                  TState state = Up, bool sharedGlyph = false);

    void SetButtonState(TState state);
    TState GetButtonState() const { return State; }
    TType GetButtonType() const { return Type; }
    // Flat buttons show their border only while the mouse is over them.
    virtual bool IsFlat() const { return false; }
    void CommandEnable() override;
    // A click: routes the command from the gadget window's command target.
    virtual void Activate();

protected:
    std::unique_ptr<QAction> MakeAction(QToolBar* bar) override;

    TResId GlyphId;
    TType Type;
    TState State;
};

class TSeparatorGadget : public TGadget {
public:
    explicit TSeparatorGadget(int size = 6, int id = 0);

protected:
    std::unique_ptr<QAction> MakeAction(QToolBar* bar) override;
    int Size;
};

class TTextGadget : public TGadget {
public:
    enum TAlign { Left, Center, Right };

    TTextGadget(int id = 0, TBorderStyle borderStyle = Recessed, TAlign align = Left,
                unsigned numChars = 10, const char* text = nullptr);
    ~TTextGadget() override;

    void SetText(const char* text);
    const std::string& GetText() const { return Text; }
    QWidget* GetStatusWidget(QWidget* bar) override;

protected:
    std::unique_ptr<QAction> MakeAction(QToolBar* bar) override;
    QLabel* MakeLabel(QWidget* parent);

    TAlign Align;
    unsigned NumChars;
    std::string Text;
    QPointer<QLabel> Label; // owned here, unless its bar or action took it first
};

// Hosts a control window on a bar. The control stays owned by its own parent window.
class TControlGadget : public TGadget {
public:
    explicit TControlGadget(TWindow& control, TBorderStyle borderStyle = None);
    TWindow* GetControl() const { return &Control; }

protected:
    std::unique_ptr<QAction> MakeAction(QToolBar* bar) override;
    TWindow& Control;
};
