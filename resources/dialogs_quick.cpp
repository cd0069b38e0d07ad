// The pages of quick calculation and the quick graphs: the Quick Calc page of the math tools
// sheet and the quick 2-D and 3-D graph pages of the quick graph sheet. The gauges and the
// results list are made by the pages' code.
#include "resources/charttypeicons.h"
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"
#include "resources/quickids.h"

namespace qv::res {

namespace {

using K = ControlKind;

// The expression row and the two variable rows that the three pages share: the primary
// variable with its start, end and points edits, and (`secondary`) a second variable with
// its own three edits labelled by `names` (start, end, count).
void addInputRows(std::vector<ControlTemplate>& c, int expressionId, const char* primaryLabel,
                  const char* secondaryLabel, const char* const names[3], bool secondary) {
    // Coordinates are x, y, width and height. The rows use the space from x 15 to about 415 and
    // leave everything from x 420 rightwards to the caller, whose Edit and Help buttons stand
    // there at the heights of the edits, y 40, 88 and 136. Widening a control here can therefore
    // run into buttons that are added in another function.
    c.push_back({K::Static, 1017, "Functions", 15, 22, 100, 18});
    c.push_back({K::ComboBox, expressionId, "", 15, 40, 330, 24, csEditable});
    c.push_back({K::Button, qv::ctl::FunctionLibrary, "fL", 350, 40, 28, 24});
    c.push_back({K::Static, 1016, "F(x)", 385, 43, 30, 18});
    c.push_back({K::Static, 1015, primaryLabel, 15, 70, 100, 18});
    // Each label stands 18 above its edit, 70 against 88, and shares its left edge, so a label and
    // its edit have to be moved together.
    c.push_back({K::ComboBox, qv::ctl::RangeVariable, "", 15, 88, 100, 24, csEditable});
    c.push_back({K::Static, 1018, "Xo", 125, 70, 22, 18});
    c.push_back({K::Static, 1019, "Start Value", 147, 70, 78, 18});
    c.push_back({K::Edit, qv::ctl::RangeStart, "", 125, 88, 100, 24});
    c.push_back({K::Static, 1020, "Xn", 235, 70, 22, 18});
    c.push_back({K::Static, 1021, "End Value", 257, 70, 78, 18});
    c.push_back({K::Edit, qv::ctl::RangeEnd, "", 235, 88, 100, 24});
    c.push_back({K::Static, 1022, "n", 345, 70, 15, 18});
    c.push_back({K::Static, 1023, "Points", 360, 70, 50, 18});
    // The points edit is the only one of this row with a starting text, so all three pages open
    // with 25 points.
    c.push_back({K::Edit, qv::ctl::RangePoints, "25", 345, 88, 60, 24});
    // Without `secondary` the controls of the second variable are not created at all, rather than
    // hidden. On such a page a search for SecondVariable, SecondStart, SecondEnd or SecondCount
    // finds nothing, and `names` is never read.
    if (!secondary)
        return;
    // The second row repeats the first one 48 lower with the same left edges: labels go from y 70
    // to 118 and edits from 88 to 136. A change to one row needs the same change in the other to
    // keep the columns aligned.
    c.push_back({K::Static, 1024, secondaryLabel, 15, 118, 100, 18});
    c.push_back(
        {K::ComboBox, qv::ctl::quickgraph::SecondVariable, "", 15, 136, 100, 24, csEditable});
    c.push_back({K::Static, 1026, names[0], 125, 118, 22, 18});
    c.push_back({K::Static, 1027, "Start Value", 147, 118, 78, 18});
    c.push_back({K::Edit, qv::ctl::quickgraph::SecondStart, "", 125, 136, 100, 24});
    c.push_back({K::Static, 1028, names[1], 235, 118, 22, 18});
    c.push_back({K::Static, 1029, "End Value", 257, 118, 78, 18});
    c.push_back({K::Edit, qv::ctl::quickgraph::SecondEnd, "", 235, 136, 100, 24});
    c.push_back({K::Static, 1030, "n", 345, 118, 15, 18});
    c.push_back({K::Static, 1031, names[2], 360, 118, 60, 18});
    // The count starts empty because its meaning differs by page: a number of curves in 2-D,
    // points along the z axis in 3-D. A page that wants a default fills it in after this call.
    c.push_back({K::Edit, qv::ctl::quickgraph::SecondCount, "", 345, 136, 60, 24});
}

// Builds the page from the group box, the shared input rows and then the page's own controls. The
// box ends at y 114 (2 + 112), just below the single variable row, and the check boxes start under
// it at 118.
std::vector<ControlTemplate> quickCalcControls() {
    std::vector<ControlTemplate> c = {
        {K::GroupBox, 1047, "Quick Calc Parameters", 8, 2, 519, 112},
    };
    // Placeholders only, since `names` must be given even where the second row is left out.
    const char* const none[3] = {"", "", ""};
    addInputRows(c, 25211, "Variable", "", none, false);
    // Stop has the same rectangle as Compute and starts hidden, so code that shows one has to hide
    // the other. The status line also starts hidden, because it lies across the "Functions"
    // heading and the top of the expression box. Insert Ans. and Graph Ans. start disabled and
    // stay so until the page's code enables them.
    c.insert(c.end(),
             {
                 {K::Button, qv::ctl::EditFunction, "Edit Func.", 420, 40, 55, 24},
                 {K::Button, qv::ctl::PageHelp, "Help", 480, 40, 40, 24},
                 {K::Button, qv::ctl::EditVariable, "Edit Var.", 420, 88, 55, 24},
                 {K::Static, 1007, "Precision", 475, 70, 50, 18},
                 {K::Edit, qv::ctl::PrecisionEdit, "", 480, 88, 24, 24, csReadOnly},
                 {K::CheckBox, qv::ctl::Advanced, "Advanced", 15, 118, 90, 20},
                 {K::CheckBox, qv::ctl::quickcalc::AutoUpdateGraph, "Auto Update Graph", 110, 118,
                  150, 20},
                 {K::Button, qv::ctl::quickcalc::SaveAnswer, "Save Ans.", 440, 116, 80, 24},
                 {K::Static, qv::ctl::StatusText, "", 15, 28, 420, 18, csHidden},
                 {K::GroupBox, qv::ctl::SolutionGroup, "Solution", 8, 142, 519, 190},
                 {K::Button, qv::ctl::Compute, "Compute", 15, 340, 75, 28},
                 {K::Button, qv::ctl::Stop, "Stop", 15, 340, 75, 28, csHidden},
                 {K::Button, qv::ctl::InsertAnswer, "Insert Ans.", 100, 340, 80, 28, csDisabled},
                 {K::Button, qv::ctl::GraphAnswer, "Graph Ans.", 190, 340, 80, 28, csDisabled},
             });
    return c;
}

// Joins the shared rows, with the second variable, to the graph buttons, the chart types and the
// error list. Its group box is 194 high against 112 on the Quick Calc page, to hold the second row
// and the buttons at y 166.
std::vector<ControlTemplate> quickGraph2DControls() {
    std::vector<ControlTemplate> c = {
        {K::GroupBox, 1047, "Quick Graph 2-D Function Parameters", 8, 2, 519, 194},
    };
    const char* const names[3] = {"Vo", "Vn", "# Curves"};
    addInputRows(c, 25195, "Variable", "Variable", names, true);
    // Three pairs share a rectangle: Edit Func. with Slower, Edit Var. with Faster, and Graph F(x)
    // with Stop. The second of each pair starts hidden, and Slower and Faster are disabled as
    // well, so showing them is not enough to make them usable.
    c.insert(
        c.end(),
        {
            {K::Button, qv::ctl::EditFunction, "Edit Func.", 420, 40, 55, 24},
            {K::Button, qv::ctl::quickgraph2d::Slower, "Slower", 420, 40, 55, 24,
             csHidden | csDisabled},
            {K::Button, qv::ctl::PageHelp, "Help", 480, 40, 40, 24},
            {K::Button, qv::ctl::EditVariable, "Edit Var.", 420, 88, 55, 24},
            {K::Button, qv::ctl::quickgraph2d::Faster, "Faster", 420, 88, 55, 24,
             csHidden | csDisabled},
            {K::Button, qv::ctl::quickgraph2d::ClearSecondVariable, "Clear Var 2", 420, 136, 100,
             24},
            {K::CheckBox, qv::ctl::Advanced, "Advanced", 15, 168, 90, 20},
            {K::CheckBox, qv::ctl::quickgraph2d::AutoPoints, "Auto Points", 110, 168, 100, 20},
            {K::Button, qv::ctl::quickgraph::NewGraph, "New Graph", 220, 166, 80, 24},
            {K::Button, qv::ctl::quickgraph::GraphData, "Graph Data", 310, 166, 80, 24},
            {K::Button, qv::ctl::quickgraph2d::Simulate, "Simulate", 400, 166, 80, 24, csDisabled},
            {K::Static, qv::ctl::StatusText, "", 15, 28, 420, 18, csHidden},
            {K::GroupBox, 24725, "2-D Graphs Types", 8, 200, 519, 92},
            {K::GroupBox, 1045, "Graph Errors", 8, 296, 519, 84},
            {K::ListBox, qv::ctl::GraphErrors, "", 15, 314, 505, 60},
            {K::Button, qv::ctl::GraphFunction, "Graph F(x)", 15, 388, 90, 28},
            {K::Button, qv::ctl::Stop, "Stop", 15, 388, 90, 28, csHidden},
        });
    struct Type {
        int id;
        const char* text;
        int picture;
    };
    // Each chart type with its picture beside it.
    const Type types[] = {
        {24747, "Line", LineIcon},       {24726, "Plot", PlotIcon},
        {24746, "Scatter", ScatterIcon}, {24728, "Area", AreaIcon},
        {24727, "Bar", BarIcon},         {24729, "Stacking Bar", StackingBarIcon},
        {24731, "HiLo", HiLoIcon},       {24732, "HiLo Open Close", HiLoOpenCloseIcon},
        {24733, "Candle", CandleIcon},   {24734, "Polar", PolarIcon},
        {24735, "Radar", RadarIcon},     {24736, "Radar Filled", RadarFilledIcon}};
    // Fills four columns and three rows: i = 7, HiLo Open Close, gives x 20 + 126 * 3 = 398 and y
    // 218 + 22 * 1 = 240. Only the first button carries csGroup, so the twelve form one choice.
    // The bound 12 is written out and must change with the table; a thirteenth button would start
    // at y 284 and run past the bottom of the box at 292.
    for (int i = 0; i < 12; ++i)
        c.push_back({K::RadioButton, types[i].id, types[i].text, 20 + 126 * (i % 4),
                     218 + 22 * (i / 4), 124, 20, i == 0 ? csGroup : csNone, types[i].picture});
    return c;
}

// Uses the same expression id, 25195, and the same second row ids as the 2-D page, so code common
// to both pages can address either one. The z axis default is set at the end by searching for id
// 25197; if no control has that number, the loop changes nothing and the edit stays empty.
std::vector<ControlTemplate> quickGraph3DControls() {
    std::vector<ControlTemplate> c = {
        {K::GroupBox, 1047, "Quick Graph 3-D Function Parameters", 8, 2, 519, 194},
    };
    const char* const names[3] = {"Zo", "Zn", "Points"};
    addInputRows(c, 25195, "X-Axis Variable", "Z-Axis Variable", names, true);
    // Surface and Bar are one radio choice, opened by csGroup on Surface, while the six check
    // boxes beside them can be combined freely. Stop starts both hidden and disabled here, unlike
    // on the 2-D page, so it has to be enabled as well as shown.
    c.insert(c.end(),
             {
                 {K::Button, qv::ctl::EditFunction, "Edit Func.", 420, 40, 55, 24},
                 {K::Button, qv::ctl::PageHelp, "Help", 480, 40, 40, 24},
                 {K::Button, qv::ctl::EditVariable, "Edit Var.", 420, 88, 55, 24},
                 {K::CheckBox, qv::ctl::Advanced, "Advanced", 15, 168, 90, 20},
                 {K::Button, qv::ctl::quickgraph::NewGraph, "New Graph", 220, 166, 80, 24},
                 {K::Button, qv::ctl::quickgraph::GraphData, "Graph Data", 310, 166, 80, 24},
                 {K::Static, qv::ctl::StatusText, "", 15, 28, 420, 18, csHidden},
                 {K::GroupBox, 24737, "3-D Graph Options", 8, 200, 519, 92},
                 {K::RadioButton, qv::ctl::graphtype::Surface, "Surface", 20, 218, 110, 20, csGroup,
                  SurfaceIcon},
                 {K::RadioButton, qv::ctl::graphtype::Bars3D, "Bar", 20, 242, 110, 20, csNone,
                  Bar3DIcon},
                 {K::CheckBox, qv::ctl::graphtype::Mesh, "Mesh", 140, 218, 120, 20},
                 {K::CheckBox, qv::ctl::graphtype::Shaded, "Shaded", 140, 242, 120, 20},
                 {K::CheckBox, qv::ctl::graphtype::Contours, "Contours", 140, 266, 120, 20},
                 {K::CheckBox, qv::ctl::graphtype::Zones, "Zones", 270, 218, 120, 20},
                 {K::CheckBox, qv::ctl::graphtype::HiddenLines, "Hidden Lines", 270, 242, 120, 20},
                 {K::CheckBox, qv::ctl::graphtype::Projection, "Projection", 270, 266, 120, 20},
                 {K::GroupBox, 1045, "Graph Errors", 8, 296, 519, 84},
                 {K::ListBox, qv::ctl::GraphErrors, "", 15, 314, 505, 60},
                 {K::Button, qv::ctl::GraphFunction, "Graph F(x)", 15, 388, 90, 28},
                 {K::Button, qv::ctl::Stop, "Stop", 15, 388, 90, 28, csHidden | csDisabled},
             });
    // The 3-D page's points edit of the z axis starts at 25 like the x axis's.
    for (ControlTemplate& control : c)
        if (control.id == 25197)
            control.text = "25";
    return c;
}

// Each row holds id, title, width, height and controls. The heights leave a margin of 8 below the
// lowest button: 340 + 28 + 8 = 376 for Quick Calc and 388 + 28 + 8 = 424 for the graph pages.
// Control ids repeat between the pages, so a control is identified only together with its page.
const DialogTemplate dialogs[] = {
    {25210, "Quick Calc", 535, 376, quickCalcControls()},
    {25193, "Graph Function 2D", 535, 424, quickGraph2DControls()},
    {25194, "Graph Function 3D", 535, 424, quickGraph3DControls()},
};

} // namespace

std::span<const DialogTemplate> quickDialogs() {
    return dialogs;
}

} // namespace qv::res
