// MDI: TMDIClient is a QMdiArea holding the document frames; TMDIChild is a frame in a
// QMdiSubWindow; TDecoratedMDIFrame is the decorated main frame around the client. The
// active child's menu merges into the frame's bar and its client window is where the
// frame's commands start. A closed child is deleted by its client on the next turn of
// the loop (never delete one yourself after closing it).
#pragma once

#include "platform/owl/framewindow.h"

#include <vector>

class QMdiArea;
class TMDIChild;

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TModule* module = nullptr);
    ~TMDIClient() override;

    // The active child, also while another window (a dialog, another program) has the focus.
    TMDIChild* GetActiveMDIChild() const;
    std::vector<TMDIChild*> GetMDIChildren() const;
    QMdiArea* GetMdiArea() const;

    // Lays the shown children over each other, each one title bar lower and further right
    // and as large as the room left allows, the active one on top.
    void CascadeChildren();
    // Puts a child that is not maximized one cascade step beside `previous`, or back at the
    // top left when it would leave the area.
    void PlaceBeside(TMDIChild& child, const TMDIChild& previous) const;
    void TileChildren();
    void ArrangeIcons();
    // Asks every child; closes (and deletes) those that agree. True when all closed.
    bool CloseChildren();
    bool CanClose() override;

    // Deletes a destroyed child on the next turn of the loop.
    void Condemn(TMDIChild* child);

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void CmCascadeChildren() { CascadeChildren(); }
    void CmTileChildren() { TileChildren(); }
    void CmArrangeIcons() { ArrangeIcons(); }
    void CmCloseChildren() { CloseChildren(); }

private:
    void ChildActivated(TMDIChild* child);
    TMDIChild* LastActive = nullptr;

    DECLARE_RESPONSE_TABLE(TMDIClient);
};

class TMDIChild : public TFrameWindow {
public:
    TMDIChild(TMDIClient& parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
              bool shrinkToClient = false, TModule* module = nullptr);
    ~TMDIChild() override;

    TMDIClient* GetMDIClient() const;
    void CloseWindow(int retVal = 0) override;
    void Destroy(int retVal = 0) override;
    // Called when the child becomes the active one or stops being it.
    virtual void EvMDIActivate(bool active) {}
    // Makes this the active child.
    void Activate();

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    void PlaceClient(QWidget* clientWidget) override;
    QMenuBar* GetMenuBarWidget() const override { return nullptr; }
    TWindow* GetDefaultCommandTarget() override;
};

class TDecoratedMDIFrame : public TDecoratedFrame {
public:
    TDecoratedMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd,
                       bool trackMenuSelection = false, TModule* module = nullptr);

    TMDIClient* GetMDIClient() const;

protected:
    TWindow* GetDefaultCommandTarget() override;
};
