// Menu templates as data: menu bars and pop-up menus with their texts and command ids.
// A text may hold "&" before its mnemonic and a tab before its shortcut ("&Open...\tCtrl+O").
#pragma once

#include <span>
#include <utility>
#include <vector>

namespace qv::res {

enum MenuItemFlags : unsigned {
    mfNone = 0,
    mfSeparator = 1u << 0,
    mfChecked = 1u << 1,
    mfGrayed = 1u << 2,
};

struct MenuItemTemplate {
    // A command: {"&Copy\tCtrl+C", 24323}; a pop-up opener: {"&Edit", {items...}}.
    MenuItemTemplate(const char* text, int id, unsigned flags = mfNone)
        : text(text), id(id), flags(flags) {}
    MenuItemTemplate(const char* text, std::vector<MenuItemTemplate> popup)
        : text(text), popup(std::move(popup)) {}

    const char* text = nullptr;
    int id = 0;                          // the command id; 0 for a pop-up or a separator
    std::vector<MenuItemTemplate> popup; // the items of a pop-up opener
    unsigned flags = mfNone;
};

struct MenuTemplate {
    int id;
    std::vector<MenuItemTemplate> items;
};

// A separator item, for readable tables.
inline MenuItemTemplate MenuSeparator() {
    return {nullptr, 0, mfSeparator};
}

// The template of menu `id`, or null when there is none.
const MenuTemplate* FindMenuTemplate(int id);

// The table files; each part of the program keeps its menus in one.
std::span<const MenuTemplate> shellMenus();
std::span<const MenuTemplate> worksheetMenus();
std::span<const MenuTemplate> graphsMenus();
// The Margins, Orientation and Axis Settings submenus of the graph menus.
std::vector<MenuItemTemplate> graphViewMenus();

} // namespace qv::res
