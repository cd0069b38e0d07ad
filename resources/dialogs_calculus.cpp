// The pages of the calculus and root-finding tools: integration, differentiation and the
// root finder. The gauge, the precision up-down, the slider and the results lists are made
// by the pages' code.
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"

namespace qv::res {

namespace {

using K = ControlKind;

// Fixed controls come first, then the loop appends the three parameter rows. Each entry gives
// kind, id, text, x, y, width, height and, where needed, style flags. Later code finds the rows by
// computed ids, so their place in the list matters less than their numbers.
std::vector<ControlTemplate> integrationControls() {
    // Single carries csGroup and the two radio buttons after it don't, which makes the three one
    // group; a control put between them should keep that. Compute and Stop share one rectangle,
    // with Stop hidden at first, and Insert Ans. starts disabled.
    std::vector<ControlTemplate> c = {
        {K::Static, 25159, "Functions", 15, 8, 100, 18},
        {K::ComboBox, qv::ctl::integration::Expression, "", 15, 26, 370, 24, csEditable},
        {K::Button, qv::ctl::EditFunction, "Edit Func.", 395, 26, 65, 24},
        {K::Button, qv::ctl::integration::FunctionLibrary, "Func Lib.", 465, 26, 60, 24},
        {K::RadioButton, qv::ctl::integration::Single, "Single", 15, 60, 70, 20, csGroup},
        {K::RadioButton, qv::ctl::integration::Double, "Double", 90, 60, 70, 20},
        {K::RadioButton, qv::ctl::integration::Triple, "Triple", 165, 60, 70, 20},
        {K::Button, qv::ctl::EditVariable, "Edit Var.", 395, 58, 65, 24},
        {K::Button, qv::ctl::PageHelp, "Help", 465, 58, 60, 24},
        {K::Static, -1, "Upper Limit", 205, 80, 95, 16},
        {K::Static, -1, "Lower Limit", 305, 80, 95, 16},
        {K::Static, 1007, "Precision", 445, 95, 80, 18},
        {K::Edit, qv::ctl::PrecisionEdit, "", 445, 115, 45, 24, csReadOnly},
        {K::Static, 25141, "Answer : ", 15, 203, 65, 20},
        {K::Edit, qv::ctl::integration::Answer, "", 80, 200, 320, 24, csReadOnly},
        {K::Static, 25155, "Speed", 10, 258, 60, 18},
        {K::Static, 25156, "Accuracy", 200, 258, 60, 18, csRight},
        {K::Button, qv::ctl::integration::Integrate, "Compute", 290, 268, 75, 30},
        {K::Button, qv::ctl::Stop, "Stop", 290, 268, 75, 30, csHidden},
        {K::Button, qv::ctl::InsertAnswer, "Insert Ans.", 375, 268, 80, 30, csDisabled},
    };
    // One row per integration variable: its label, its combo, the integral sign, the upper
    // and lower limits, the differential, and the blank covers of the unused signs.
    const char* labels[] = {"X Parameter", "Y Parameter", "Z Parameter"};
    const char* differentials[] = {"dx", "dy", "dz"};
    // Each pair holds the id of the cover over the integral sign, then the one over the
    // differential. Row 0 has no covers, and its zeros are never used because of the i > 0 test
    // below.
    const int covers[][2] = {{0, 0}, {25150, 25151}, {25143, 25144}};
    // The id ranges leave room for exactly three rows. A fourth would give its upper limit 25138,
    // the id of Edit Func., and its integral sign 1132, the id of the first differential.
    for (int i = 0; i < 3; ++i) {
        // Rows start at y 95, 130 and 165; the last edit ends at 189, above the answer field at
        // 200.
        int y = 95 + 35 * i;
        c.push_back({K::Static, 25152 + i, labels[i], 15, y + 3, 80, 18});
        // These are Parameter0 to Parameter2, 25145 to 25147.
        c.push_back({K::ComboBox, 25145 + i, "", 95, y, 80, 24, csEditable | csSorted});
        c.push_back({K::Static, 1129 + i, "\xE2\x88\xAB", 185, y, 14, 24});
        // For i = 1 the two limits get 25134 and 25135, which are UpperLimit1 and LowerLimit1.
        c.push_back({K::Edit, 25132 + 2 * i, "", 205, y, 95, 24});
        c.push_back({K::Edit, 25133 + 2 * i, "", 305, y, 95, 24});
        c.push_back({K::Static, 1132 + i, differentials[i], 405, y + 3, 25, 18});
        // The covers have the very rectangles of the sign and differential in their row and start
        // hidden, so all three rows look active until a cover is shown.
        if (i > 0) {
            c.push_back({K::Static, covers[i][0], "", 185, y, 14, 24, csHidden});
            c.push_back({K::Static, covers[i][1], "", 405, y + 3, 25, 18, csHidden});
        }
    }
    return c;
}

// The space from y 118, below the check boxes, to the buttons at 312 stays empty for the results
// list that the page's code makes. The hidden status text lies across the expression row at the
// top, so showing it collides with the controls there unless they are hidden.
std::vector<ControlTemplate> differentiationControls() {
    return {
        {K::Static, 1017, "Functions", 15, 8, 100, 18},
        {K::ComboBox, qv::ctl::differentiation::Expression, "", 15, 26, 330, 24, csEditable},
        {K::Button, qv::ctl::FunctionLibrary, "fL", 350, 26, 28, 24},
        {K::Static, 1016, "F(x)", 385, 29, 30, 18},
        {K::Button, qv::ctl::EditFunction, "Edit Func.", 420, 26, 55, 24},
        {K::Button, qv::ctl::PageHelp, "Help", 480, 26, 45, 24},
        {K::Static, 1015, "Variable", 15, 56, 60, 18},
        {K::ComboBox, qv::ctl::RangeVariable, "", 15, 74, 100, 24, csEditable},
        {K::Static, 1018, "Xo", 125, 56, 25, 18},
        {K::Static, 1019, "Start Value", 150, 56, 75, 18},
        {K::Edit, qv::ctl::RangeStart, "", 125, 74, 100, 24},
        {K::Static, 1020, "Xn", 235, 56, 25, 18},
        {K::Static, 1021, "End Value", 260, 56, 75, 18},
        {K::Edit, qv::ctl::RangeEnd, "", 235, 74, 100, 24},
        {K::Static, 1022, "n", 345, 56, 15, 18},
        {K::Static, 1023, "Steps", 360, 56, 50, 18},
        {K::Edit, qv::ctl::RangePoints, "", 345, 74, 60, 24},
        {K::Button, qv::ctl::EditVariable, "Edit Var.", 420, 74, 55, 24},
        {K::Static, 1007, "Precision", 480, 56, 50, 18},
        {K::Edit, qv::ctl::PrecisionEdit, "", 480, 74, 28, 24, csReadOnly},
        {K::CheckBox, qv::ctl::differentiation::Function, "f (x)", 15, 100, 80, 18},
        {K::CheckBox, qv::ctl::differentiation::FirstDerivative, "f '(x)", 100, 100, 80, 18},
        {K::CheckBox, qv::ctl::differentiation::SecondDerivative, "f ''(x)", 185, 100, 80, 18},
        {K::CheckBox, qv::ctl::differentiation::ThirdDerivative, "f '''(x)", 270, 100, 80, 18},
        {K::Static, qv::ctl::StatusText, "", 15, 28, 505, 18, csHidden},
        {K::Button, qv::ctl::differentiation::Differentiate, "Compute", 15, 312, 75, 28},
        {K::Button, qv::ctl::Stop, "Stop", 15, 312, 75, 28, csHidden},
        {K::Button, qv::ctl::InsertAnswer, "Insert Ans.", 100, 312, 80, 28, csDisabled},
        {K::Button, qv::ctl::GraphAnswer, "Graph Ans.", 190, 312, 80, 28, csDisabled},
    };
}

// The controls for a function and those for a polynomial overlap between y 34 and 130, and neither
// set has csHidden. The template therefore doesn't settle which set is seen; that depends on the
// mode chosen by the radio buttons at the top. The status text shares the same area but starts
// hidden. Controls used in both modes, such as Compute and the solution frame, lie outside it.
std::vector<ControlTemplate> rootFinderControls() {
    std::vector<ControlTemplate> c = {
        {K::RadioButton, qv::ctl::rootfinder::RealRootsOnly, "Real Roots Only", 15, 8, 120, 20,
         csGroup},
        {K::RadioButton, qv::ctl::rootfinder::ComplexRoots, "Complex Roots", 140, 8, 120, 20},
        {K::CheckBox, qv::ctl::Advanced, "Advanced", 270, 8, 90, 20},
        {K::Button, qv::ctl::PageHelp, "Help", 480, 8, 45, 22},
        {K::Button, qv::ctl::EditFunction, "Edit Func.", 445, 34, 80, 22},
        {K::Button, qv::ctl::EditVariable, "Edit Var.", 445, 60, 80, 22},
        {K::Static, 1007, "Precision", 445, 84, 60, 18},
        {K::Edit, qv::ctl::PrecisionEdit, "", 445, 102, 40, 22, csReadOnly},
        // Real roots of a function.
        {K::Static, 1017, "Functions", 50, 34, 80, 18},
        {K::Static, qv::ctl::rootfinder::FunctionLabel, "F(X)", 15, 56, 35, 18},
        {K::ComboBox, qv::ctl::rootfinder::Expression, "", 50, 52, 320, 24, csEditable},
        {K::Static, 1024, "= 0", 375, 56, 30, 18},
        {K::Button, qv::ctl::FunctionLibrary, "fL", 410, 52, 28, 24},
        {K::Static, 1015, "Variable", 15, 82, 60, 18},
        {K::ComboBox, qv::ctl::RangeVariable, "", 15, 100, 100, 24, csEditable},
        {K::Static, 1018, "Xo", 125, 82, 25, 18},
        {K::Static, 1019, "Start Value", 150, 82, 75, 18},
        {K::Edit, qv::ctl::RangeStart, "", 125, 100, 100, 24},
        {K::Static, 1020, "Xn", 235, 82, 25, 18},
        {K::Static, 1021, "End Value", 260, 82, 75, 18},
        {K::Edit, qv::ctl::RangeEnd, "", 235, 100, 100, 24},
        {K::Static, 1022, "n", 345, 82, 15, 18},
        {K::Static, 1023, "Steps", 360, 82, 50, 18},
        {K::Edit, qv::ctl::RangePoints, "", 345, 100, 60, 24},
        // Roots of a polynomial: its window of six coefficients, highest power at the left.
        {K::Static, 1037, "F(X) =", 15, 74, 45, 18},
        {K::Button, qv::ctl::rootfinder::PolynomialFirst, "<<", 60, 108, 35, 22},
        {K::Button, qv::ctl::rootfinder::PolynomialPrevious, "<", 100, 108, 35, 22},
        {K::Button, qv::ctl::rootfinder::PolynomialNext, ">", 140, 108, 35, 22},
        {K::Button, qv::ctl::rootfinder::PolynomialLast, ">>", 180, 108, 35, 22},
        {K::Button, qv::ctl::Clear, "Clear", 230, 108, 60, 22},
        // Results.
        {K::GroupBox, qv::ctl::SolutionGroup, "Solution", 10, 138, 515, 192},
        {K::Static, qv::ctl::StatusText, "", 15, 34, 420, 18, csHidden},
        {K::Button, qv::ctl::Compute, "Compute", 15, 338, 75, 28},
        {K::Button, qv::ctl::Stop, "Stop", 15, 338, 75, 28, csHidden},
        {K::Button, qv::ctl::InsertAnswer, "Insert Ans.", 100, 338, 80, 28, csDisabled},
        {K::Button, qv::ctl::GraphFunction, "Graph F(x)", 190, 338, 80, 28},
    };
    for (int j = 0; j < 6; ++j) {
        // Columns are 62 apart: a 36 wide edit, a gap of 2 and a 24 wide text, so the text of the
        // first column ends at 122, where the next edit begins.
        int x = 60 + 62 * j;
        int slot = 5 - j; // the leftmost edit shows the highest power
        // Slot ids match Coefficient0 to Coefficient5: the left column, j = 0, gets slot 5 and id
        // 1043 at x 60, while the right one gets slot 0 and id 1038 at x 370.
        c.push_back({K::Edit, 1038 + slot, "", x, 70, 36, 24});
        // The ids run from 1031 to 1036, right below the 1037 of the "F(X) =" label. The rightmost
        // text closes the equation, so it is wider than the others.
        c.push_back({K::Static, slot == 0 ? 1031 : 1031 + slot, slot == 0 ? "X  =  0" : "X +",
                     x + 38, 74, slot == 0 ? 50 : 24, 18});
        // The exponent is a blank label set 18 higher than the X beside it, so that a number put
        // there reads as a power. Its ids are 1025 to 1030; a seventh slot would run into 1031.
        c.push_back({K::Static, 1025 + slot, "", x + 46, 56, 16, 14});
    }
    return c;
}

// Each entry gives id, title, width, height and controls, and the lowest buttons end a few units
// above the given height, as at 366 of 372 in the Root Finder. The control lists are vectors
// filled by function calls, so the table is built during static initialisation.
const DialogTemplate dialogs[] = {
    {25131, "Integration", 535, 310, integrationControls()},
    {25160, "Differentiation", 535, 345, differentiationControls()},
    {25180, "Root Finder", 535, 372, rootFinderControls()},
};

} // namespace

// The span only points into the static table, so callers need not free anything and may keep it
// while the program runs. It must not be read from another file's static initialiser, which could
// run before the table is filled.
std::span<const DialogTemplate> calculusDialogs() {
    return dialogs;
}

} // namespace qv::res
