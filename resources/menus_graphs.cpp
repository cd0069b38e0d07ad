// The graph window's context menu (1008): one pop-up, "&Graph Options", whose view
// submenus the document menu's "&Graph" shares (graphViewMenus).
#include "resources/commandids.h"
#include "resources/menutemplate.h"

namespace qv::res {

namespace cmd = qv::cmd;

// Builds a new list on each call and reads no menu table, so both menu files can call it while
// their own tables are being set up. The order is part of the contract: the document menu takes
// entries 0, 1 and 2 by index, while graphOptions appends whatever is returned. A fourth submenu
// would therefore show up only in menu 1008, and with fewer than three the indexing would run past
// the end.
std::vector<MenuItemTemplate> graphViewMenus() {
    return {
        {"&Margins",
         {
             {"&Increase Margins", cmd::IncreaseMargins},
             {"Decrease &Margins", cmd::DecreaseMargins},
             {"Set &Default", cmd::SetDefaultMargins},
             {"&Save As Default", cmd::SaveAsDefaultMargins},
         }},
        {"&Orientation",
         {
             {"Set &Default", cmd::SetDefaultOrientation},
             {"&Save As Default", cmd::SaveAsDefaultOrientation},
             {"Set &2D Perspective", cmd::Set2DPerspective},
         }},
        {"&Axis Settings",
         {
             {"Logarithmic &X-Axis", cmd::XAxisLogarithmic},
             {"Logarithmic &Y-Axis", cmd::YAxisLogarithmic},
             {"Grid Lines", cmd::ShowGridLines},
         }},
    };
}

namespace {

// The fixed commands end with a separator, so the submenus appended after them form a group of
// their own. The commands from opening a graph file to removing all notes are also listed by hand
// in the document menu; a change to one list does not reach the other.
std::vector<MenuItemTemplate> graphOptions() {
    std::vector<MenuItemTemplate> items = {
        {"Show &Math Window\tF9", cmd::ShowMathWindow},
        {"&Graph Setup...", cmd::GraphSetup},
        {"&Quick Graph...", cmd::QuickGraphUtility},
        MenuSeparator(),
        {"&Open Graph From File", cmd::OpenGraphFile},
        {"&Save Graph To File", cmd::SaveGraphFile},
        {"&Copy Graph To Clip Board", cmd::CopyGraph},
        {"&Print Graph", cmd::PrintGraph},
        MenuSeparator(),
        {"Set Point &Labels", cmd::PointLabels},
        {"&Remove All Point Labels", cmd::RemoveAllPointLabels},
        {"Insert &Note", cmd::InsertNote},
        {"Remove All Notes", cmd::RemoveAllNotes},
        MenuSeparator(),
    };
    // The returned vector lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (MenuItemTemplate& view : graphViewMenus())
        items.push_back(std::move(view));
    return items;
}

// The inner braces make one item whose second argument is a vector, which selects the pop-up
// constructor and leaves the item's command id at 0.
const MenuTemplate menus[] = {
    {1008, {{"&Graph Options", graphOptions()}}},
};

} // namespace

std::span<const MenuTemplate> graphsMenus() {
    return menus;
}

} // namespace qv::res
