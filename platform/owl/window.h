// TWindow: one window object of the program, owning one Qt widget (its handle). The widget
// is built by Create (CreateHandle gives its Qt class), which then calls SetupWindow;
// Destroy calls CleanupWindow first. Qt events reach the Ev... handlers through a bridge
// (an event filter); a handler that wants the widget's own processing calls
// DefaultProcessing, which runs it at once.
//
// Ownership: a window object owns its child window objects and deletes them with itself
// (but for a dialog in its modal loop, which its runner owns); deleting a child removes it
// from its parent first. Widgets belong to Qt's tree: when a
// window's widget goes, Qt takes the child widgets along, and the window objects only
// forget them. So each object has exactly one deleter. A window object deleted by its
// parent is destroyed first (its CleanupWindow runs); one deleted directly should be
// destroyed by its owner before, since a destructor cannot reach the derived clean-up.
#pragma once

#include "platform/owl/eventhandler.h"
#include "platform/owl/owldefinitions.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class TDC;
class TApplication;
class TEventBridge;
class TWindowGuard;
class TPopupMenu;
struct TMsg;

// The files dropped on a window, in the order given.
class TDropInfo {
public:
    explicit TDropInfo(std::vector<std::string> files, TPoint point = {})
        : Files(std::move(files)), Point(point) {}
    int DragQueryFileCount() const { return static_cast<int>(Files.size()); }
    std::string DragQueryFile(int index) const { return Files.at(index); }
    TPoint DragQueryPoint() const { return Point; }

    std::vector<std::string> Files;
    TPoint Point;
};

class TWindow : public TEventHandler {
public:
    struct TWindowAttr {
        unsigned Style = WS_CHILD | WS_VISIBLE;
        int X = 0, Y = 0, W = 0, H = 0; // a width of 0 keeps the widget's own size
        int Id = 0;
    };

    explicit TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Life of the widget.
    virtual bool Create();
    virtual void Destroy(int retVal = 0);
    virtual bool CanClose();
    virtual void CloseWindow(int retVal = 0);
    virtual bool IdleAction(long idleCount);
    virtual bool PreProcessMsg(TMsg& msg);

    QWidget* GetHandle() const { return Handle.data(); }
    // The context to give every Qt connection whose slot calls into this window object.
    // It goes when the window is destroyed or deleted and takes those connections along:
    // a signal sent after that (by a widget that Qt deletes only later, or by input queued
    // behind the command that closed the window) reaches nothing.
    QObject* GetSignalContext();
    // An object that lives exactly as long as this window object (TWindowGuard).
    QObject* GetLifeToken() const { return LifeToken.get(); }
    operator HWND() const { return GetHandle(); }
    bool IsWindow() const { return GetHandle() != nullptr; }
    // The window object of a widget, or null when the widget has none.
    static TWindow* GetWindowPtr(const QWidget* widget);
    // The window object of a widget or of its nearest ancestor that has one.
    static TWindow* FindWindowFor(const QWidget* widget);

    // The window tree.
    TWindow* GetParentO() const { return Parent; }
    TWindow* GetParent() const { return Parent; }
    void SetParent(TWindow* newParent);
    const std::vector<TWindow*>& GetChildren() const { return Children; }
    // The child that `guard` holds, while it is still there and still a child of this
    // window. A step on one child may delete or move another (a document's clean-up closes
    // its sheets; a question of a close lets other commands in), so a loop over children
    // that runs such steps takes each through this, after the steps before it.
    TWindow* StillChild(const TWindowGuard& guard) const;
    TWindow* ChildWithId(int id) const;
    TApplication* GetApplication() const;
    int GetId() const { return Attr.Id; }

    // Caption and text.
    void SetCaption(const char* title);
    void SetCaption(const std::string& title) { SetCaption(title.c_str()); }
    const std::string& GetCaption() const { return Title; }
    virtual std::string GetWindowText() const;
    virtual void SetWindowText(const char* text);

    // Showing, placing and focus.
    bool Show(int cmdShow);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    bool IsZoomed() const;
    void MoveWindow(int x, int y, int w, int h, bool repaint = false);
    void MoveWindow(const TRect& rect, bool repaint = false);
    TRect GetWindowRect() const; // on the screen
    TRect GetClientRect() const; // from 0,0
    void BringWindowToTop();
    // A window of its own (a dialog, a sheet) takes the focus back where it last was in it
    // (the field the user left), as it does when activated again; it takes it itself when
    // none of its widgets had it.
    void SetFocus();
    // True while SetFocus hands the focus to a window: the program's own choice, as against
    // the focus Qt moves by itself (to the next widget when the focused one goes).
    static bool IsSettingFocus();
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void Invalidate(bool erase = true);
    void UpdateWindow();
    void DragAcceptFiles(bool accept);

    // Timers: EvTimer(id) every `ms` milliseconds until KillTimer(id).
    int SetTimer(int timerId, int ms);
    bool KillTimer(int timerId);

    // A message box owned by this window, through the modal hook.
    int MessageBox(const char* text, const char* caption = nullptr, unsigned type = MB_OK);

    // The pop-up shown by EvContextMenu's default; not owned.
    void AssignContextMenu(TPopupMenu* menu) { ContextPopup = menu; }
    TPopupMenu* GetContextMenu() const { return ContextPopup; }

    // Routing. A command travels from this window up through its parents, then to the
    // application; true when a handler ran. Enablers travel the same way; a command
    // without an enabler is enabled when some handler on the way takes it.
    bool RouteCommand(int id);
    void RouteCommandEnable(TCommandEnabler& enabler);
    // A control notification to this window (the control's parent); unhandled button
    // clicks go on as commands of the control's id. Returns the handler's result.
    long DispatchNotify(int controlId, int code, void* argument = nullptr);

    // Event handlers; each default lets the widget do its own processing.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual void EvSize(unsigned sizeType, const TSize& size);
    virtual void EvMove(const TPoint& clientOrigin);
    virtual void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void EvKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void EvChar(unsigned key, unsigned repeatCount, unsigned flags);
    virtual void EvLButtonDown(unsigned modKeys, const TPoint& point);
    virtual void EvLButtonUp(unsigned modKeys, const TPoint& point);
    virtual void EvLButtonDblClk(unsigned modKeys, const TPoint& point);
    virtual void EvRButtonDown(unsigned modKeys, const TPoint& point);
    virtual void EvRButtonUp(unsigned modKeys, const TPoint& point);
    virtual void EvMouseMove(unsigned modKeys, const TPoint& point);
    virtual void EvSetFocus(HWND lostFocus);
    virtual void EvKillFocus(HWND getFocus);
    virtual void EvTimer(unsigned timerId);
    virtual void EvClose();
    virtual void EvContextMenu(HWND childHwnd, int x, int y);
    virtual void EvDropFiles(TDropInfo dropInfo);

    TWindowAttr Attr;

protected:
    virtual void SetupWindow();
    virtual void CleanupWindow();
    // Builds the widget under `parentWidget`; the default is a plain QWidget.
    virtual QWidget* CreateHandle(QWidget* parentWidget);
    // The widget that children are placed in (the handle, unless a class says otherwise).
    virtual QWidget* GetChildParentWidget() const { return GetHandle(); }
    // Creates the children that have no widget yet (called by SetupWindow).
    void CreateChildren();
    // Destroys and deletes every child window. A class whose children call back into it
    // while they clean up calls this in its own destructor, while it is still whole.
    void DeleteChildren();
    // Adopts a widget as this window's handle. A widget that the window does not own (a
    // control of a dialog template) is only let go by Destroy, not deleted.
    void AttachHandle(QWidget* widget, bool owned = true);
    // Runs the widget's own processing of the event being handled, now.
    void DefaultProcessing();

    TWindow* Parent = nullptr;
    std::string Title;

private:
    friend class TEventBridge;
    void DetachHandle();

    std::unique_ptr<QObject> LifeToken;
    std::unique_ptr<QObject> SignalContext;
    QPointer<QWidget> Handle;
    QPointer<TEventBridge> Bridge;
    bool OwnsHandle = true;
    std::vector<TWindow*> Children;
    std::map<int, std::unique_ptr<QTimer>> Timers;
    TPopupMenu* ContextPopup = nullptr;
};
