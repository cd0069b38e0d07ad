// Frame windows. TFrameWindow is a QMainWindow with a client window in its middle and a
// menu bar made from its menu descriptor; menu and accelerator commands start at the
// frame's command target (the focused window inside it, else a default) and travel up.
// TDecoratedFrame adds decorations: control bars at an edge and the status bar.
#pragma once

#include "platform/owl/menu.h"
#include "platform/owl/window.h"

#include <QPointer>

#include <functional>
#include <optional>

class QMenuBar;
class TMenuBarFocus;

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);

    TWindow* GetClientWindow() const { return ClientWnd; }
    // Makes `client` the client window (owned, as a child) and returns the previous one.
    virtual TWindow* SetClientWindow(TWindow* client);

    bool AssignMenu(TResId menuId);
    void SetMenuDescr(const TMenuDescr& descr);
    const TMenuDescr* GetMenuDescr() const { return MenuDescr ? &*MenuDescr : nullptr; }
    // Shows the frame's bar merged with `childMenu` (an MDI child's); RestoreMenu undoes it.
    bool MergeMenu(const TMenuDescr& childMenu);
    bool RestoreMenu();
    // The menu bar as shown now (merged or not).
    const TMenu& GetShownMenu() const { return ShownMenu; }

    void SetIcon(TResId iconId);
    void SetIconSm(TResId iconId) { SetIcon(iconId); }

    // Runs command `commandId` when `keys` (for example "Ctrl+N" or "F5") are pressed
    // anywhere in the frame, unless the application's pre-filter took them first. It runs
    // as a menu choice made with a key does (menuchoice.h): once the key has been
    // delivered, with the keys typed after it waiting behind it.
    void AddAccelerator(const char* keys, int commandId);

    // The window that commands of the menu bar, tool bars and accelerators start at.
    TWindow* GetCommandTarget();

    void Destroy(int retVal = 0) override;
    bool IdleAction(long idleCount) override;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    // Where commands start when no window inside the frame has the focus.
    virtual TWindow* GetDefaultCommandTarget();
    // Whether commands may start at `focused`, the window with the focus (not in a window
    // that is closing: commands then start at the default target).
    virtual bool MayTakeCommands(const TWindow& focused) const { return true; }
    // Puts the client's widget into the frame's widget.
    virtual void PlaceClient(QWidget* clientWidget);
    // The Qt menu bar of the frame, or null when the frame's widget has none.
    virtual QMenuBar* GetMenuBarWidget() const;
    // Builds the Qt menu bar from the menu shown now.
    virtual void RealizeMenu();

    TWindow* ClientWnd = nullptr;
    std::optional<TMenuDescr> MenuDescr;
    TMenu ShownMenu;
    bool ShrinkToClient;
    TResId IconId;
    std::vector<std::pair<std::string, int>> Accelerators;

private:
    void InstallAccelerator(const std::string& keys, int commandId);
    // The window that the frame's commands go to when a menu choice or an accelerator runs
    // (none once the frame has gone).
    std::function<TWindow*()> CommandTargetLater();

    QPointer<TMenuBarFocus> MenuBarFocus;
};

class TDecoratedFrame : public TFrameWindow {
public:
    enum TLocation { Top, Bottom, Left, Right };

    TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd,
                    bool trackMenuSelection = false, TModule* module = nullptr);

    // Places a control bar at an edge, or the status bar at the bottom. The decoration is
    // a child window of the frame (owned by it).
    void Insert(TWindow& decoration, TLocation location = Top);
    // Takes a control bar out of its edge; it stays owned by the frame.
    void RemoveDecoration(TWindow& decoration);

protected:
    void SetupWindow() override;

private:
    void Place(TWindow& decoration, TLocation location);
    std::vector<std::pair<TWindow*, TLocation>> Decorations;
};
