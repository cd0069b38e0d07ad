/*
 * Finds a menu by its id with a linear search through the menu tables of the program's parts.
 */
#include "resources/menutemplate.h"

namespace qv::res {

// The first match wins, so ids must be unique across the tables, but their order within a table
// does not matter. For 1008 the search passes the three shell and three worksheet menus before it
// matches in the graph table. The result points into that table, so the caller must not delete it.
const MenuTemplate* FindMenuTemplate(int id) {
    // A new table function has to be added to this list, or its menus are never found. Copying a
    // span copies only the view, but the inner loop variable must stay a reference, since its
    // address is returned.
    for (auto part : {shellMenus(), worksheetMenus(), graphsMenus()})
        for (const MenuTemplate& menu : part)
            if (menu.id == id)
                return &menu;
    return nullptr;
}

} // namespace qv::res
