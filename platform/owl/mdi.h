// MDI: TMDIClient is a QMdiArea holding the document frames; TMDIChild is a frame in a
// QMdiSubWindow; TDecoratedMDIFrame is the decorated main frame around the client. The
// active child's menu merges into the frame's bar and its client window is where the
// frame's commands start. A closed child is deleted by its client on a later turn of
// the loop (never delete one yourself after closing it).
#pragma once

#include "platform/owl/framewindow.h"

#include <QPointer>

#include <memory>
#include <vector>

class QMdiArea;
class QMenu;
class TMDIChild;
class TWindowGuard;

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TModule* module = nullptr);
    ~TMDIClient() override;

    // The active child, also while another window (a dialog, another program) has the focus;
    // none while that child is closing.
    TMDIChild* GetActiveMDIChild() const;
    // The children that are not going (one that is asking whether it may close is listed).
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
    // Makes `child` the active one in front, maximized when the active one was, otherwise
    // restored when it was minimized; the others stay as they are.
    void BringForward(TMDIChild& child);
    // Lists every child in `menu` below its own entries, numbered, the active one checked;
    // choosing one brings it forward. Made again each time the menu opens.
    void ListChildrenIn(QMenu& menu);
    // Asks every child; closes (and deletes) those that agree. True when all closed.
    bool CloseChildren();
    // True when every child agrees to close; false while one is asking already.
    bool CanClose() override;

    // Deletes a destroyed child on a later turn of the loop, once no modal step is open and
    // no work processes waiting messages (what opened them may belong to the child).
    void Condemn(TMDIChild* child);

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void CmCascadeChildren() { CascadeChildren(); }
    void CmTileChildren() { TileChildren(); }
    void CmArrangeIcons() { ArrangeIcons(); }
    void CmCloseChildren() { CloseChildren(); }
    // The child that `guard` holds while it is still one of the children and not going.
    TMDIChild* StillOpen(const TWindowGuard& guard) const;

private:
    friend class TMDIChild;
    void ChildActivated(TMDIChild* child);
    // Takes a child's window out of the area as it is destroyed.
    void RemoveChild(TMDIChild& child);
    // Gives the active child the keyboard focus where it last had it.
    void SettleFocus();
    // A child went to an icon or came back from one.
    void ChildStateChanged(TMDIChild& child, Qt::WindowStates before, Qt::WindowStates now);
    // The frame's title is its own caption, and while a child is maximized, that child's
    // name after it; `childGone`: a child has just gone (the last one may have).
    void ShowFrameTitle(bool childGone);
    TMDIChild* LastActive = nullptr;
    // The client moves the focus itself: what Qt does with it meanwhile (handing it to the
    // next widget of the chain when a focused one goes) is no choice of the user's.
    bool MovingFocus = false;
    // Sees every focus change of the program and keeps, per child, where it was chosen.
    class TFocusWatch : public QObject {
    public:
        explicit TFocusWatch(TMDIClient& client) : Client(client) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

        QPointer<QWidget> Pressed; // the widget that a mouse button was last pressed on

    private:
        TMDIClient& Client;
        QPointer<QWidget> Previous; // the widget that lost the focus last
    };
    std::unique_ptr<TFocusWatch> FocusWatch;
    // Puts the frame's title right whenever Qt has set it (see ShowFrameTitle).
    class TFrameTitleWatch : public QObject {
    public:
        explicit TFrameTitleWatch(TMDIClient& client) : Client(client) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        TMDIClient& Client;
    };
    std::unique_ptr<TFrameTitleWatch> FrameTitleWatch;
    // The active child went while maximized: the one that takes its place is maximized.
    bool MaximizeNextActive = false;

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
    // Asks CanClose, marked as closing meanwhile: a command that its question lets in (one
    // queued behind the close) finds the child closing and leaves it alone.
    bool AskToClose();
    // Asking whether it may close, or going: commands that act on the active or the current
    // child pass it over.
    bool IsClosing() const { return Asking || IsGoing(); }
    // Destroyed, being destroyed or waiting to be deleted.
    bool IsGoing() const { return Destroying || !IsWindow(); }
    // The widget that takes the keyboard focus when the child becomes the active one: where
    // the user last had it in this child, else the default.
    QWidget* FocusToRestore() const;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    void PlaceClient(QWidget* clientWidget) override;
    QMenuBar* GetMenuBarWidget() const override { return nullptr; }
    TWindow* GetDefaultCommandTarget() override;
    // Where the focus goes in a child that had none of its own yet: its client window.
    virtual QWidget* GetDefaultFocus() const;

private:
    friend class TMDIClient;
    bool Asking = false;
    bool Destroying = false;
    QPointer<QWidget> LastFocus; // the widget that last had the focus while this was active
};

class TDecoratedMDIFrame : public TDecoratedFrame {
public:
    TDecoratedMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd,
                       bool trackMenuSelection = false, TModule* module = nullptr);

    TMDIClient* GetMDIClient() const;

protected:
    TWindow* GetDefaultCommandTarget() override;
    bool MayTakeCommands(const TWindow& focused) const override;
    // The Window menu (the one with Cascade) lists the open children when it opens.
    void RealizeMenu() override;
};
