// The companion dialogs of a worksheet document: the variables manager, the functions
// manager, the function library, the function solver and its data column choice.
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"
#include "resources/pictureids.h"
#include "resources/worksheetids.h"

namespace qv::res {

namespace {

using K = ControlKind;

// The two managers share one layout: name and value, the buttons below, the
// instructions under a separator.
std::vector<ControlTemplate> managerControls(const char* label, int nameId, int valueId, int addId,
                                             int deleteId, int insertId, int insertGlyph,
                                             int solveId) {
    // The seven numbers after the label are all plain ints, so two swapped arguments still compile
    // and give a control the wrong id. For the Variables Manager they are name 31503, value 31509,
    // add 31507, delete 31504, insert 31508, picture 1070 and solve 0. The labels have id -1,
    // which repeats and so cannot be used to find one of them.
    std::vector<ControlTemplate> c = {
        {K::Static, -1, label, 10, 10, 200, 18},
        {K::ComboBox, nameId, "", 10, 28, 200, 24, csEditable},
        {K::Static, -1, "Value", 220, 10, 250, 18},
        {K::Edit, valueId, "", 220, 28, 250, 24},
        {K::Button, addId, "Add/Edit", 10, 64, 75, 28, csNone, 1060},
        {K::Button, deleteId, "Delete", 90, 64, 70, 28, csNone, 1062},
        {K::Button, insertId, "Insert", 165, 64, 70, 28, csNone, insertGlyph},
        {K::Button, 2, "Quit", 320, 64, 60, 28, csNone, qv::pic::CancelCross},
        {K::Button, qv::ctl::Help, "Help", 385, 64, 55, 28, csNone, 1056},
        {K::Button, qv::ctl::manager::ShowDescription, "?", 445, 64, 25, 28, csNone, 24392},
        {K::Static, 1008, "", 10, 100, 460, 2},
        {K::Static, qv::ctl::manager::Instructions, "", 10, 108, 460, 84},
    };
    // A solveId of 0 means no Solve button. The button fills the gap kept between Insert, which
    // ends at 165 + 70 = 235, and Quit at 320; the Variables Manager passes 0 and shows the gap
    // empty. It comes last in the list although it stands in the middle of the row.
    if (solveId)
        c.push_back({K::Button, solveId, "Solve", 240, 64, 70, 28, csNone, 30590});
    return c;
}

// Both list boxes are sorted, so the position of a row need not match the order in which the
// entries were added, and a selection should be read from the entry itself rather than from its
// index. The lists and the description box all end at y 248, just above the separator at 256.
std::vector<ControlTemplate> libraryControls() {
    return {
        {K::Static, -1, "Search", 10, 10, 60, 18},
        {K::Edit, qv::ctl::functionlibrary::Search, "", 70, 8, 230, 24},
        {K::Button, qv::ctl::functionlibrary::Back, "Back", 305, 8, 60, 24, csNone, 1058},
        {K::Static, -1, "Function Category", 10, 40, 170, 18},
        {K::ListBox, qv::ctl::functionlibrary::Types, "FunctionTypeListBox", 10, 58, 170, 190,
         csSorted},
        {K::Static, -1, "Function Name", 190, 40, 175, 18},
        {K::ListBox, qv::ctl::functionlibrary::Names, "FunctionNameListBox", 190, 58, 175, 190,
         csSorted},
        {K::GroupBox, 21606, "Function Prototype", 375, 4, 320, 76},
        {K::Static, qv::ctl::functionlibrary::Prototype, "", 385, 24, 300, 50},
        {K::GroupBox, 21608, "Function Description", 375, 84, 320, 164},
        {K::Static, qv::ctl::functionlibrary::Description, "", 385, 104, 300, 138},
        {K::Static, 1010, "", 10, 256, 685, 2},
        {K::Button, qv::ctl::functionlibrary::HelpFunction, " Help F[x]", 10, 264, 95, 28, csNone,
         1099},
        {K::Button, qv::ctl::functionlibrary::Insert, " Insert F[x]", 110, 264, 100, 28, csNone,
         1068},
        {K::Button, qv::ctl::functionlibrary::SolveFunction, " Solve F[x]", 215, 264, 100, 28,
         csNone, 1101},
        {K::Button, qv::ctl::functionlibrary::EditFunction, "Edit F[x]", 320, 264, 95, 28, csNone,
         1064},
        {K::Button, 2, "Quit", 560, 264, 65, 28, csNone, qv::pic::CancelCross},
        {K::Button, qv::ctl::Help, "Help", 630, 264, 65, 28, csNone, 1056},
    };
}

// Places the prototype, description, parameters and solution in boxes on the left and the buttons
// in a column from x 400 to 510. The two prototype choices, the parameter up-down and the data
// file buttons start hidden, so the plain form shows only the six boxes.
std::vector<ControlTemplate> solverControls() {
    std::vector<ControlTemplate> c = {
        {K::GroupBox, 21702, "Prototype", 10, 4, 380, 62},
        {K::Static, qv::ctl::functionsolver::Prototype, "", 20, 22, 270, 40},
        {K::Button, qv::ctl::functionsolver::HelpFunction, " Help F[x]", 295, 24, 88, 26, csNone,
         1099},
        {K::GroupBox, 21705, "Description", 10, 70, 380, 86},
        {K::Static, qv::ctl::functionsolver::Description, "", 20, 88, 360, 64},
        {K::GroupBox, 21707, "Parameters", 10, 160, 380, 236},
        {K::RadioButton, qv::ctl::functionsolver::Prototype1, "Function Prototype 1", 20, 178, 170,
         20, csGroup | csHidden},
        {K::RadioButton, qv::ctl::functionsolver::Prototype2, "Function Prototype 2", 200, 178, 170,
         20, csHidden},
    };
    // Six labelled parameter boxes; the up-down beside them scrolls a data list.
    for (int i = 0; i < 6; ++i) {
        // Rows are 30 apart, from 204 for i = 0 to 354 for i = 5. The up-down added below is 174
        // high, 5 * 30 + 24, to cover exactly these six edits, and needs the same change if the
        // rows move.
        const int y = 204 + 30 * i;
        static const char* labels[] = {"Parameter1", "Parameter2", "Parameter3",
                                       "Parameter4", "Parameter5", "Parameter6"};
        // Edits take the even ids and labels the odd ones: i = 2 gives edit 21712 and label 21713,
        // so an edit's index is (id - 21708) / 2. A seventh row would take 21720, which already
        // belongs to the Solution box, and would run past the bottom of the Parameters box. The 3
        // added to y centres the label of 18 on the edit of 24.
        c.push_back({K::Static, 21709 + 2 * i, labels[i], 20, y + 3, 140, 18});
        c.push_back({K::Edit, 21708 + 2 * i, "", 165, y, 180, 24});
    }
    c.insert(
        c.end(),
        {
            {K::UpDown, qv::ctl::functionsolver::ParameterUpDown, "", 350, 204, 30, 174,
             csVertical | csHidden},
            {K::Button, qv::ctl::functionsolver::ClearData, "Clear", 400, 176, 110, 28, csNone,
             1105},
            {K::Button, qv::ctl::LoadDataFile, " Load Data        File", 400, 210, 110, 40,
             csHidden, 1107},
            {K::Button, qv::ctl::SaveDataFile, " Save Data        File", 400, 256, 110, 40,
             csHidden, 1109},
            {K::GroupBox, 21720, "Solution", 10, 400, 380, 60},
            {K::Static, qv::ctl::functionsolver::Solution, "", 20, 420, 360, 34},
            {K::Button, qv::ctl::functionsolver::Solve, "Solve", 400, 330, 110, 28, csNone, 1101},
            {K::Button, qv::ctl::functionsolver::InsertFunction, "Insert F[x]", 400, 364, 110, 28,
             csNone, 1068},
            {K::Button, qv::ctl::functionsolver::InsertSolution, "Insert Ans.", 400, 398, 110, 28,
             csNone, 1103},
            {K::Static, 1007, "Precision", 400, 10, 70, 18},
            {K::Edit, qv::ctl::PrecisionEdit, "", 400, 30, 50, 24, csReadOnly | csRight},
            {K::UpDown, qv::ctl::PrecisionUpDown, "", 452, 30, 22, 24},
            {K::Button, 2, "Quit", 400, 434, 52, 28, csNone, qv::pic::CancelCross},
            {K::Button, qv::ctl::Help, "Help", 458, 434, 52, 28, csNone, 1056},
        });
    return c;
}

// The combo box lacks csEditable, unlike the managers' name boxes, so a column can be picked but
// not typed. The message promises that 0 uses all the points, so the code filling the list has to
// offer 0 besides the column numbers.
std::vector<ControlTemplate> dataColumnControls() {
    return {
        {K::Static, 1016,
         "This data file appears to be arranged in more than one column indicating that there "
         "may be more than one data set or that the data represents x y coordinate points.  "
         "Since only a single data set is allowed, you can select the data column you would "
         "like to use from the combo box on the right or select 0 to ignore the columns and "
         "use use all the data points.",
         10, 10, 290, 120},
        {K::ComboBox, qv::ctl::selectcolumn::Column, "", 310, 10, 80, 24},
        {K::DefButton, 1, "OK", 310, 70, 80, 26, csNone, qv::pic::OkTick},
        {K::Button, 2, "Cancel", 310, 102, 80, 26, csNone, qv::pic::CancelCross},
    };
}

// The two managers come from one function and differ only in label, ids, Insert picture and the
// Solve button, so a change of layout there reaches both.
const DialogTemplate dialogs[] = {
    {31501, "Variables Manager", 480, 200,
     managerControls("Variable", 31503, 31509, 31507, 31504, 31508, 1070, 0)},
    {30501, "Functions Manager", 480, 200,
     managerControls("Function", 30503, 30509, 30507, 30504, 21604, 1068, 30511)},
    {21600, "Mathematical Function Library", 705, 300, libraryControls()},
    {21701, "Mathematical Function Solver", 520, 470, solverControls()},
    {24460, "Select Column Number", 400, 140, dataColumnControls()},
};

} // namespace

// Gives a view of the array above, not a copy, and its length follows the number of entries.
std::span<const DialogTemplate> worksheetDialogs() {
    return dialogs;
}

} // namespace qv::res
