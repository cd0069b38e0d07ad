// Menus of the application shell: the main frame's menu bar (1004: the File and Help
// groups) and the menus each document merges into it (1005: two Edit-group menus, one
// Container, two Object and one Window menu).
#include "resources/commandids.h"
#include "resources/menutemplate.h"

namespace qv::res {

namespace {

namespace cmd = qv::cmd;

// The second argument of an item decides its kind: a number makes a command, a braced list makes a
// pop-up opener. The six top-level menus of 1005 match the group counts given at the top, 2 + 1 +
// 2 + 1: Edit and View, then Tools, then Graph and Setup, then Window. Keep order and counts in
// step when adding or moving one. An initializer list cannot splice in a vector, so the Graph menu
// picks the shared submenus one at a time: 0 is Margins, 1 Orientation, 2 Axis Settings. The link
// menu 103 writes its command ids as plain numbers.
const MenuTemplate menus[] = {
    {1004,
     {
         {"&File",
          {
              {"&New\tCtrl+N", cmd::FileNew},
              {"&Open...\tCtrl+O", cmd::FileOpen},
              {"&Close", cmd::FileClose},
              MenuSeparator(),
              {"&Save File...\tCtrl+S", cmd::FileSave},
              {"Save &As...", cmd::FileSaveAs},
              MenuSeparator(),
              {"&Print...\tCtrl+P", cmd::FilePrint},
              {"Print Pre&view...", cmd::FilePrintPreview},
              {"P&rint Setup...", cmd::FilePrintSetup},
              MenuSeparator(),
              {"&Examples...", cmd::Examples},
              MenuSeparator(),
              {"E&xit", cmd::Exit},
          }},
         {"&Help",
          {
              {"&Contents", cmd::HelpContents},
              {"&Math Functions", cmd::HelpMathFunctions},
              {"Context &Help\tShift+F1", cmd::ContextHelp},
              MenuSeparator(),
              {"&Tip Of The Day...", cmd::TipOfTheDay},
              {"T&utorials...", cmd::Tutorials},
              {"Check For New &Version...", cmd::CheckVersion},
              MenuSeparator(),
              {"&About Quarvel...", cmd::HelpAbout},
          }},
     }},
    {1005,
     {
         {"&Edit",
          {
              {"&Undo\tCtrl+Z", cmd::EditUndo},
              MenuSeparator(),
              {"Cu&t\tCtrl+X", cmd::EditCut},
              {"&Copy\tCtrl+C", cmd::EditCopy},
              {"&Paste\tCtrl+V", cmd::EditPaste},
              {"&Delete\tDel", cmd::EditDelete},
              {"Clear &All\tCtrl+Del", cmd::EditClear},
              MenuSeparator(),
              {"&Find...\tCtrl+F", cmd::EditFind},
              {"&Replace...\tCtrl+R", cmd::EditReplace},
              {"Find &Next\tF3", cmd::EditFindNext},
          }},
         {"&View",
          {
              {"&Tool Bar", cmd::ShowToolBar},
              {"&Hints", cmd::ShowHints},
              MenuSeparator(),
              {"&Variables List\tF11", cmd::VariablesList},
              {"&Functions List\tF12", cmd::FunctionsList},
              {"Move List Windows To &Right", cmd::ListsToTheRight},
              {"Move List Windows To &Top", cmd::ListsToTheTop},
              MenuSeparator(),
              {"Show &Math Window\tF9", cmd::ShowMathWindow},
              {"Show &Graph Window\tF9", cmd::ShowGraphWindow},
              MenuSeparator(),
              {"&Calculator\tF5", cmd::Calculator},
          }},
         {"&Tools",
          {
              {"V&ariables Manager...\tF6", cmd::VariableManager},
              {"F&unction Manager...\tF7", cmd::FunctionManager},
              {"Function &Library...\tF8", cmd::FunctionLibrary},
              MenuSeparator(),
              {"C&alculus...", cmd::CalculusUtility},
              {"&Math Tools...", cmd::MathToolsUtility},
              {"&Quick Graph...", cmd::QuickGraphUtility},
              MenuSeparator(),
              {"&Fractions", cmd::Fractions},
              {"&Recall Last Computed Value", cmd::RecallLastValue},
          }},
         {"&Graph",
          {
              {"&Graph Setup...", cmd::GraphSetup},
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
              graphViewMenus()[0],
              graphViewMenus()[1],
              graphViewMenus()[2],
          }},
         {"&Setup",
          {
              {"&Options...", cmd::Options},
              {"Precision/&Format...", cmd::PrecisionFormat},
              {"&Font...", cmd::ChooseFont},
              MenuSeparator(),
              {"&Sound", cmd::Sound},
          }},
         {"&Window",
          {
              {"&Cascade", cmd::CascadeChildren},
              {"&Tile", cmd::TileChildren},
              {"Arrange &Icons", cmd::ArrangeIcons},
              {"Close &All", cmd::CloseChildren},
          }},
     }},
    // The context menu of a hyperlink.
    {103,
     {
         {"Link",
          {
              {"&Open", 32776},
              MenuSeparator(),
              {"Copy Shor&tcut", 32771},
              MenuSeparator(),
              {"Add to &Favorites", 32774},
              {"Add to &Desktop", 32775},
              MenuSeparator(),
              {"P&roperties", 32773},
          }},
     }},
};

} // namespace

// The span views the static array and takes its length from it, so a menu added to the table needs
// no change here. The array is filled during static initialisation, because its items hold
// vectors, and the order of that between source files is not fixed; an initialiser in another file
// must not rely on finding menus here. Once built, the entries stay in place until the program
// exits, which lets FindMenuTemplate hand out pointers to them. That lookup searches this table
// first, so an id used here would hide the same id in the worksheet or graph tables.
std::span<const MenuTemplate> shellMenus() {
    return menus;
}

} // namespace qv::res
