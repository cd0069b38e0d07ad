/*
 * Holds menus as plain trees of items that can be searched, edited and copied, and turns them into
 * Qt menus when they are to be shown. A tree comes from a resource template or is built by
 * appending; popups are cloned on copying, so editing one menu leaves its copies alone. Realizing
 * a tree gives each action its command id as a property, and as a menu opens the target window is
 * asked for the state of each command. Choices go to the target through the posted route, or, for
 * a tracked popup, come back as an id that is then routed to the owner. Menus divided into six
 * groups can also be merged.
 */
#include "platform/owl/menu.h"

#include "platform/owl/menuchoice.h"
#include "platform/owl/modalwidget.h"
#include "platform/owl/recentfiles.h"
#include "platform/owl/window.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "resources/menutemplate.h"

#include <QAction>
#include <QMenu>

#include <numeric>

namespace {

constexpr const char* commandProperty = "qvCommand";

// One hook for the whole program; it runs on each popup after it is filled and before it is shown.
TPopupMenu::TPreparer popupPreparer;

void appendFrom(TMenu& menu, const std::vector<qv::res::MenuItemTemplate>& items) {
    for (const qv::res::MenuItemTemplate& source : items) {
        if (source.flags & qv::res::mfSeparator) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        unsigned flags = MF_STRING;
        if (source.flags & qv::res::mfChecked)
            flags |= MF_CHECKED;
        if (source.flags & qv::res::mfGrayed)
            flags |= MF_GRAYED;
        // An entry with children becomes a popup, built by recursion at any depth, and its id is
        // dropped. One without children is a plain command.
        if (!source.popup.empty()) {
            TMenu popup;
            appendFrom(popup, source.popup);
            menu.AppendMenu(flags | MF_POPUP, popup, source.text);
        } else {
            menu.AppendMenu(flags, source.id, source.text);
        }
    }
}

// Applies what the enablers say to the actions of a menu about to show.
void runEnablers(QMenu* menu, TWindow* target) {
    // Without a target the states that Realize set from the item flags stay as they are.
    if (!target)
        return;
    for (QAction* action : menu->actions()) {
        int id = CommandIdOf(action);
        // Separators and submenu entries carry no command property, so they read as 0 and are
        // passed over.
        if (!id)
            continue;
        TCommandEnabler enabler(id);
        target->RouteCommandEnable(enabler);
        action->setEnabled(enabler.Enabled);
        // An enabler that says nothing about the check mark or the text leaves the action's
        // present one in place.
        if (enabler.CheckSet) {
            action->setCheckable(true);
            action->setChecked(enabler.CheckState == TCommandEnabler::Checked);
        }
        if (enabler.TextSet)
            action->setText(QString::fromStdString(enabler.Text));
    }
}

} // namespace

// A null action and one without the property both give 0, so 0 means "no command" throughout.
int CommandIdOf(const QAction* action) {
    return action ? action->property(commandProperty).toInt() : 0;
}

// An unknown id leaves the menu empty.
TMenu::TMenu(TResId menuId) {
    if (const qv::res::MenuTemplate* source = qv::res::FindMenuTemplate(menuId))
        appendFrom(*this, source->items);
}

TMenu::TMenu(const qv::res::MenuTemplate& menuTemplate) {
    appendFrom(*this, menuTemplate.items);
}

TMenu::TMenu(const TMenu& other) {
    *this = other;
}

TMenu& TMenu::operator=(const TMenu& other) {
    // Clearing the items first would empty the source when a menu is assigned to itself.
    if (this == &other)
        return *this;
    Items.clear();
    for (const TItem& item : other.Items) {
        TItem copy = item;
        if (item.Popup)
            copy.Popup = std::make_shared<TMenu>(*item.Popup); // deep: menus never share
        Items.push_back(std::move(copy));
    }
    return *this;
}

// By position this looks at the top level alone; by command id it searches depth first through the
// popups and returns the first match. Popups and separators never match by id. The pointer goes
// stale when items are inserted or removed.
const TMenu::TItem* TMenu::Locate(int item, unsigned flags) const {
    if (flags & MF_BYPOSITION)
        return item >= 0 && item < GetMenuItemCount() ? &Items[item] : nullptr;
    for (const TItem& entry : Items) {
        if (!(entry.Flags & (MF_POPUP | MF_SEPARATOR)) && entry.Id == item)
            return &entry;
        if (entry.Popup)
            if (const TItem* found = entry.Popup->Locate(item, flags))
                return found;
    }
    return nullptr;
}

TMenu::TItem* TMenu::Locate(int item, unsigned flags) {
    return const_cast<TItem*>(static_cast<const TMenu*>(this)->Locate(item, flags));
}

// Gives -1 for a popup and 0 for a position out of range.
int TMenu::GetMenuItemID(int pos) const {
    const TItem* item = Locate(pos, MF_BYPOSITION);
    if (!item)
        return 0;
    return (item->Flags & MF_POPUP) ? -1 : item->Id;
}

// The submenu still belongs to this menu: don't delete it, and don't keep it past the removal of
// its item.
TMenu* TMenu::GetSubMenu(int pos) const {
    const TItem* item = Locate(pos, MF_BYPOSITION);
    return item ? item->Popup.get() : nullptr;
}

std::string TMenu::GetMenuString(int item, unsigned flags) const {
    const TItem* found = Locate(item, flags);
    return found ? found->Text : std::string();
}

// All bits set means not found, so test for ~0u before testing single flags.
unsigned TMenu::GetMenuState(int item, unsigned flags) const {
    const TItem* found = Locate(item, flags);
    return found ? found->Flags : ~0u;
}

bool TMenu::AppendMenu(unsigned flags, int id, const char* text) {
    // Position -1 falls through to the end in InsertMenu.
    return InsertMenu(-1, flags | MF_BYPOSITION, id, text);
}

bool TMenu::AppendMenu(unsigned flags, const TMenu& popup, const char* text) {
    TItem item;
    item.Text = text ? text : "";
    item.Flags = flags | MF_POPUP;
    item.Popup = std::make_shared<TMenu>(popup);
    Items.push_back(std::move(item));
    return true;
}

bool TMenu::InsertMenu(int pos, unsigned flags, int id, const char* text) {
    TItem item;
    // MF_BYPOSITION says how to read `pos` and is no state of the item, so it isn't stored.
    item.Flags = flags & ~MF_BYPOSITION;
    if (!(flags & MF_SEPARATOR)) {
        item.Text = text ? text : "";
        item.Id = id;
    }
    // Whatever finds no place goes to the end: a negative or too large position, or an id that
    // isn't at this level. With three items, position 1 inserts before the second and position 3
    // appends.
    auto where = Items.end();
    if (pos >= 0) {
        if (flags & MF_BYPOSITION) {
            if (pos < GetMenuItemCount())
                where = Items.begin() + pos;
        } else {
            where = std::find_if(Items.begin(), Items.end(),
                                 [pos](const TItem& entry) { return entry.Id == pos; });
        }
    }
    Items.insert(where, std::move(item));
    return true;
}

bool TMenu::DeleteMenu(int item, unsigned flags) {
    if (flags & MF_BYPOSITION) {
        if (item < 0 || item >= GetMenuItemCount())
            return false;
        Items.erase(Items.begin() + item);
        return true;
    }
    for (auto it = Items.begin(); it != Items.end(); ++it) {
        if (!(it->Flags & (MF_POPUP | MF_SEPARATOR)) && it->Id == item) {
            Items.erase(it);
            return true;
        }
        // The same flags go down, so nested commands are also deleted by id, and the search stops
        // at the first one removed.
        if (it->Popup && it->Popup->DeleteMenu(item, flags))
            return true;
    }
    return false;
}

unsigned TMenu::CheckMenuItem(int item, unsigned check) {
    TItem* found = Locate(item, check & MF_BYPOSITION);
    if (!found)
        return ~0u;
    unsigned previous = found->Flags & MF_CHECKED;
    // Only the check bit is replaced; the caller gets the former one, or ~0u if there is no such
    // item.
    found->Flags = (found->Flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

unsigned TMenu::EnableMenuItem(int item, unsigned enable) {
    TItem* found = Locate(item, enable & MF_BYPOSITION);
    if (!found)
        return ~0u;
    unsigned previous = found->Flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so passing neither enables the item.
    found->Flags =
        (found->Flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

bool TMenu::ModifyMenu(int item, unsigned flags, int newId, const char* text) {
    TItem* found = Locate(item, flags & MF_BYPOSITION);
    if (!found)
        return false;
    // `flags` serves just to find the item, whose state flags stay; a null text keeps the old one.
    found->Id = newId;
    if (text)
        found->Text = text;
    return true;
}

// Fills `menu` from the tree. The connections capture copies of `target` and the ids, not this
// TMenu, so the tree may go before the Qt menu does. `target` is called afresh each time a menu
// opens, since the window that takes commands may have changed.
void TMenu::Realize(QMenu* menu, std::function<TWindow*()> target, bool routeChoice) const {
    for (const TItem& item : Items) {
        if (item.Flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromStdString(item.Text);
        if (item.Popup) {
            QMenu* sub = menu->addMenu(text);
            // Each submenu makes its own aboutToShow connection, so its commands are asked about
            // when it opens itself.
            item.Popup->Realize(sub, target, routeChoice);
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setProperty(commandProperty, item.Id);
        action->setEnabled(!(item.Flags & (MF_GRAYED | MF_DISABLED)));
        if (item.Flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (routeChoice)
            QObject::connect(action, &QAction::triggered,
                             [target, id = item.Id] { PostMenuChoice(target, id); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, [menu, target, routeChoice] {
        // The File menu (the one with Exit) lists the recent files above Exit.
        TRecentFiles* recent = TRecentFiles::GetInstance();
        const QList<QAction*> actions = menu->actions();
        bool hasExit = std::any_of(actions.cbegin(), actions.cend(),
                                   [](QAction* a) { return CommandIdOf(a) == qv::cmd::Exit; });
        if (recent && routeChoice && hasExit)
            recent->FillMenu(menu, qv::cmd::Exit, [target](int id) { PostMenuChoice(target, id); });
        // Comes after the recent files are filled in, so that the enablers see the list as it will
        // be shown.
        runEnablers(menu, target());
    });
}

// Returns the chosen id, or 0 when nothing was chosen. With TPM_RETURNCMD the caller handles the
// id; otherwise it is also routed to the owner if that still has its window.
int TPopupMenu::TrackPopupMenu(unsigned flags, int x, int y, TWindow* owner) {
    TPopupMenuRequest request(owner ? owner->GetHandle() : nullptr, *this, QPoint(x, y), owner);
    TWindowGuard guard(owner);
    int id = RunModal(request);
    // The menu's loop lets other input in, which may have closed the owner.
    owner = guard.Get();
    if (id && owner && owner->IsWindow() && !(flags & TPM_RETURNCMD))
        owner->RouteCommand(id);
    return id;
}

void TPopupMenu::SetPreparer(TPreparer preparer) {
    popupPreparer = std::move(preparer);
}

int TPopupMenuRequest::RunDefault() {
    TModalWidget<QMenu> menu(GetOwner());
    // Choices aren't routed from the actions here, because TrackPopupMenu does that with the
    // returned id; doing both would run a command twice. The guard makes the target null once its
    // window has gone while the menu is open.
    Menu.Realize(
        menu.get(),
        [target = TWindowGuard(Target)]() -> TWindow* {
            TWindow* window = target.Get();
            return window && window->IsWindow() ? window : nullptr;
        },
        false);
    if (popupPreparer)
        popupPreparer(*menu);
    QAction* chosen = menu->exec(At);
    // The actions belong to the menu, which may be deleted during exec along with its owner;
    // `chosen` may be read only while the menu exists. A dismissed menu gives a null action and so
    // 0.
    return menu ? CommandIdOf(chosen) : 0;
}

bool TPopupMenuRequest::IsEnabled(int id) const {
    if (!Target)
        return false;
    TCommandEnabler enabler(id);
    Target->RouteCommandEnable(enabler);
    return enabler.Enabled;
}

TMenuDescr::TMenuDescr(TResId menuId, int fileCount, int editCount, int containerCount,
                       int objectCount, int windowCount, int helpCount)
    : TMenu(menuId), GroupCount{fileCount,   editCount,   containerCount,
                                objectCount, windowCount, helpCount} {}

TMenuDescr::TMenuDescr(const TMenu& menu, const int (&groupCounts)[NumGroups]) : TMenu(menu) {
    std::copy(std::begin(groupCounts), std::end(groupCounts), GroupCount);
}

// Builds a bar group by group, taking the other menu's group wherever it has items and this one's
// elsewhere. Counts are of consecutive top-level items. With items A B C D counted {1,2,0,0,0,1}
// and X counted {0,1,0,0,0,0}, the result is A X D with {1,1,0,0,0,1}.
TMenuDescr TMenuDescr::Merge(const TMenuDescr& other) const {
    TMenuDescr merged;
    int mine = 0, theirs = 0;
    for (int group = 0; group < NumGroups; ++group) {
        bool takeOther = other.GroupCount[group] > 0;
        const TMenuDescr& source = takeOther ? other : *this;
        int& start = takeOther ? theirs : mine;
        for (int i = 0; i < source.GroupCount[group] && start + i < source.GetMenuItemCount(); ++i)
            merged.Items.push_back(source.Items[start + i]);
        merged.GroupCount[group] = source.GroupCount[group];
        // Both positions move on whichever side was taken, so a replaced group is skipped: in the
        // example `mine` goes from 1 to 3 and the last group starts at D.
        mine += GroupCount[group];
        theirs += other.GroupCount[group];
    }
    // The items pushed above still share their popups with the source menus; cloning them keeps
    // later edits apart.
    for (TItem& item : merged.Items)
        if (item.Popup)
            item.Popup = std::make_shared<TMenu>(*item.Popup);
    return merged;
}
