// Menus as data: TMenu holds the items (text, command id, check and grey state, pop-ups),
// loaded from a menu template or built in code; Qt menus are made from it when shown.
// TPopupMenu tracks a pop-up through the modal hook. TMenuDescr is a menu bar in six
// groups (File, Edit, Container, Object, Window, Help) that an MDI child's menu merges
// into group by group.
#pragma once

#include "platform/owl/modalhook.h"
#include "platform/owl/owldefinitions.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class TWindow;
namespace qv::res {
struct MenuItemTemplate;
struct MenuTemplate;
} // namespace qv::res

enum : unsigned {
    MF_BYCOMMAND = 0x0000,
    MF_STRING = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
};
enum : unsigned { TPM_RETURNCMD = 0x0100 };

class TMenu {
public:
    struct TItem {
        std::string Text;
        int Id = 0;
        unsigned Flags = MF_STRING;
        std::shared_ptr<TMenu> Popup;
    };

    TMenu() = default;
    explicit TMenu(TResId menuId); // empty when there is no such menu
    explicit TMenu(const qv::res::MenuTemplate& menuTemplate);
    TMenu(const TMenu& other);
    TMenu& operator=(const TMenu& other);
    virtual ~TMenu() = default;

    int GetMenuItemCount() const { return static_cast<int>(Items.size()); }
    // The command id at a position: 0 for a separator, -1 for a pop-up opener.
    int GetMenuItemID(int pos) const;
    TMenu* GetSubMenu(int pos) const;
    std::string GetMenuString(int item, unsigned flags = MF_BYCOMMAND) const;
    unsigned GetMenuState(int item, unsigned flags = MF_BYCOMMAND) const;

    bool AppendMenu(unsigned flags, int id = 0, const char* text = nullptr);
    bool AppendMenu(unsigned flags, const TMenu& popup, const char* text);
    bool InsertMenu(int pos, unsigned flags, int id = 0, const char* text = nullptr);
    bool DeleteMenu(int item, unsigned flags = MF_BYCOMMAND);
    bool RemoveMenu(int item, unsigned flags = MF_BYCOMMAND) { return DeleteMenu(item, flags); }
    unsigned CheckMenuItem(int item, unsigned check);
    unsigned EnableMenuItem(int item, unsigned enable);
    bool ModifyMenu(int item, unsigned flags, int newId, const char* text);

    const std::vector<TItem>& GetItems() const { return Items; }

    // Fills a Qt menu with the items. Each time a menu is about to show, the enablers of
    // its commands are asked through the window that `target` gives; a chosen command is
    // routed from that window when `routeChoice` is set (pop-ups route it themselves).
    void Realize(QMenu* menu, std::function<TWindow*()> target, bool routeChoice) const;

protected:
    TItem* Locate(int item, unsigned flags);
    const TItem* Locate(int item, unsigned flags) const;

    std::vector<TItem> Items;
};

class TPopupMenu : public TMenu {
public:
    TPopupMenu() = default;
    explicit TPopupMenu(const TMenu& menu) : TMenu(menu) {}

    // Shows the pop-up at screen point x, y through the modal hook. The chosen command
    // goes to `owner` (and on up), or, with TPM_RETURNCMD, is returned; 0 when none.
    int TrackPopupMenu(unsigned flags, int x, int y, TWindow* owner);

    // What every tracked pop-up goes through after it is filled and before it shows (the
    // frame draws it as it draws its menu bar); an empty one leaves pop-ups as they are.
    using TPreparer = std::function<void(QMenu&)>;
    static void SetPreparer(TPreparer preparer);
};

class TMenuDescr : public TMenu {
public:
    enum TGroup { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup };
    static constexpr int NumGroups = 6;

    TMenuDescr() = default;
    // A menu bar whose top-level pop-ups are counted into the groups in order.
    TMenuDescr(TResId menuId, int fileCount, int editCount, int containerCount, int objectCount,
               int windowCount, int helpCount);
    TMenuDescr(const TMenu& menu, const int (&groupCounts)[NumGroups]);

    int GetGroupCount(int group) const { return GroupCount[group]; }
    // The bar with `other`'s pop-ups in each group where `other` has any.
    TMenuDescr Merge(const TMenuDescr& other) const;

private:
    int GroupCount[NumGroups] = {};
};

// The request of a tracked pop-up; a test answers with a command id (0 for none).
class TPopupMenuRequest : public TModalRequest {
public:
    TPopupMenuRequest(QWidget* owner, const TPopupMenu& menu, QPoint at, TWindow* target)
        : TModalRequest(Kind::PopupMenu, owner), Menu(menu), At(at), Target(target) {}
    int RunDefault() override;
    // Whether the command's enabler (through the target window) enables it.
    bool IsEnabled(int id) const;

    const TPopupMenu& Menu;
    QPoint At;
    TWindow* Target;
};

// The command id a Qt menu action stands for (0 when none).
int CommandIdOf(const class QAction* action);
