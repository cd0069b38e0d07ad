// Context menus of the worksheet documents' panes: the variables list (1006), the
// functions list (1007) and the math editor (1009). Each is one pop-up.
#include "resources/commandids.h"
#include "resources/menutemplate.h"

namespace qv::res {

namespace {

namespace cmd = qv::cmd;

// Each menu has exactly one top-level item, and its commands are one level down: the first command
// of 1006 is items[0].popup[0], not items[0]. The mnemonic letters after "&" are distinct within
// each pop-up here, so check the neighbours before adding one; in 1007 the letters D, A, I, F, S,
// C, M, Q and P are taken. The editing commands of 1009 use the same command ids as the document's
// Edit menu but leave out the shortcut text, while the manager entries keep theirs.
const MenuTemplate menus[] = {
    {1006,
     {
         {"&Options",
          {
              {"&Delete Variable...", cmd::DeleteVariable},
              {"Delete &All Variables...", cmd::ClearAllVariables},
              {"&Insert Variable", cmd::InsertVariable},
              MenuSeparator(),
              {"&Variables Manager...\tF6", cmd::VariableManager},
              {"Precision/&Format...", cmd::PrecisionFormat},
              {"&Show Incrementals", cmd::ShowIncrementals},
              MenuSeparator(),
              {"&Print Variables...", cmd::PrintVariables},
          }},
     }},
    {1007,
     {
         {"&Function Options",
          {
              {"&Delete Function...", cmd::DeleteFunction},
              {"Delete &All Functions...", cmd::ClearAllFunctions},
              MenuSeparator(),
              {"&Insert Function", cmd::InsertFunction},
              {"&Function Manager...\tF7", cmd::FunctionManager},
              MenuSeparator(),
              {"Function &Solver...", cmd::FunctionSolver},
              {"&Calculus Utility...", cmd::CalculusUtility},
              {"&Math Tools Utility...", cmd::MathToolsUtility},
              {"&Quick Graph Utility...", cmd::QuickGraphUtility},
              MenuSeparator(),
              {"&Print Functions...", cmd::PrintFunctions},
          }},
     }},
    {1009,
     {
         {"&Options",
          {
              {"&Undo", cmd::EditUndo},
              MenuSeparator(),
              {"Cu&t", cmd::EditCut},
              {"&Copy", cmd::EditCopy},
              {"&Paste", cmd::EditPaste},
              {"&Delete", cmd::EditDelete},
              MenuSeparator(),
              {"&Function Manager...\tF7", cmd::FunctionManager},
              {"&Variables Manager...\tF6", cmd::VariableManager},
              {"&Quick Graph...", cmd::QuickGraphUtility},
              MenuSeparator(),
              {"Show &Graph Window\tF9", cmd::ShowGraphWindow},
          }},
     }},
};

} // namespace

// Views the static table without copying it, so pointers to its entries stay valid until the
// program exits. Menu 1008 is not among them; it comes from graphsMenus.
std::span<const MenuTemplate> worksheetMenus() {
    return menus;
}

} // namespace qv::res
