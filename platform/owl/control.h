// TControl: a window that is a standard control. Made in code (parent, id, text, place)
// it builds its own widget; made from a resource id it binds, when its parent dialog is
// set up, to the widget that the dialog's template made for that id. Either way its
// notifications (clicks, changes, selections, focus) reach its parent's response table
// with the control's id.
#pragma once

#include "platform/owl/window.h"

#include <string>

namespace qv::res {
struct ControlTemplate;
}

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
             TModule* module = nullptr);
    TControl(TWindow* parent, TResId resourceId, TModule* module = nullptr);
    ~TControl() override;

    bool Create() override;
    bool IsBoundToTemplate() const { return FromTemplate; }

    // The control's text (its caption for buttons and statics).
    std::string GetText() const { return GetWindowText(); }
    void SetText(const char* text) { SetWindowText(text); }
    void SetText(const std::string& text) { SetWindowText(text.c_str()); }
    int GetTextLen() const { return static_cast<int>(GetWindowText().size()); }
    std::string GetWindowText() const override;
    void SetWindowText(const char* text) override;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    // Builds the widget of a control made in code.
    virtual QWidget* MakeControl(QWidget* parentWidget) = 0;

private:
    bool FromTemplate;
};

// The widget of control `id` among the descendants of `root`, or null.
QWidget* FindControlWidget(const QWidget* root, int id);
// The same among the widgets that are shown: of a property sheet, the current page's.
QWidget* FindShownControlWidget(const QWidget* root, int id);
// Builds the widget of a template control under `parent`, wired for notifications.
QWidget* BuildTemplateControl(const qv::res::ControlTemplate& control, QWidget* parent);
// Wires a control widget so that its notifications reach the window of its parent widget.
void ConnectNotifications(QWidget* widget, int id);
// The text and caption of any control widget.
std::string ControlWidgetText(const QWidget* widget);
void SetControlWidgetText(QWidget* widget, const std::string& text);
