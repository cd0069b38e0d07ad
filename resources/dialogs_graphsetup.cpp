// Dialogs of the Graph Setup sheet: its eight pages and the Points page's rename dialog.
#include "resources/charttypeicons.h"
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"
#include "resources/graphsetupids.h"
#include "resources/pictureids.h"

namespace qv::res {

namespace {

// Prev, Help and Next along the lower edge of every page but Graphs.
void addWalkButtons(std::vector<ControlTemplate>& c, int y) {
    // Next has to remain the last control added here, because stylesControls changes the text of
    // the final entry after calling this function. The callers pass y = 352, so the buttons end at
    // 378 on pages 384 high.
    c.push_back(
        {ControlKind::Button, qv::ctl::graphsetup::Previous, "Prev", 250, y, 80, 26, csNone, 1139});
    c.push_back({ControlKind::Button, 9, "Help", 335, y, 80, 26, csNone, 1056});
    c.push_back(
        {ControlKind::Button, qv::ctl::graphsetup::Next, "Next", 420, y, 80, 26, csNone, 1141});
}

// This page leaves out the walk buttons and adds its own Help button. That button takes the place
// Next has on the other pages, at x = 420 and y = 352.
std::vector<ControlTemplate> graphsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Graph Name", 10, 8, 200, 18});
    c.push_back({ControlKind::Edit, qv::ctl::graphlist::Name, "", 10, 28, 250, 22});
    c.push_back(
        {ControlKind::Button, qv::ctl::graphlist::Add, "Add", 270, 26, 70, 26, csNone, 1060});
    c.push_back(
        {ControlKind::Button, qv::ctl::graphlist::Edit, "Edit", 345, 26, 70, 26, csNone, 1064});
    c.push_back(
        {ControlKind::Button, qv::ctl::graphlist::Delete, "Delete", 420, 26, 80, 26, csNone, 1062});
    c.push_back({ControlKind::Static, -1, "Graph List", 10, 58, 200, 18});
    c.push_back({ControlKind::ListBox, qv::ctl::graphlist::Graphs, "", 10, 78, 250, 130});
    // The four wide buttons follow each other in steps of 34, at 78, 112, 146 and 180. The last
    // one ends at 208, level with the bottom of the graph list at 78 + 130.
    c.push_back({ControlKind::Button, qv::ctl::graphlist::GraphFunctions, "Graph Functions", 270,
                 78, 230, 28, csNone, 1094});
    c.push_back({ControlKind::Button, qv::ctl::graphlist::GraphDataPoints, "Graph Data Points", 270,
                 112, 230, 28, csNone, 1094});
    c.push_back({ControlKind::Button, qv::ctl::graphlist::CheckGraph, "Check Graph", 270, 146, 230,
                 28, csNone, qv::pic::OkTick});
    c.push_back({ControlKind::Button, qv::ctl::graphlist::BuildGraph, "Build Graph", 270, 180, 230,
                 28, csNone, 1076});
    c.push_back({ControlKind::GroupBox, -1, "Graph Errors", 10, 216, 490, 130});
    c.push_back({ControlKind::ListBox, qv::ctl::GraphErrors, "", 18, 236, 474, 102});
    c.push_back({ControlKind::Button, 9, "Help", 420, 352, 80, 26, csNone, 1056});
    return c;
}

// Two lists of equal size stand at x 10 to 210 and 300 to 500, with Add and Remove in the gap
// between them. Widening either list would run it into those buttons.
std::vector<ControlTemplate> functionsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Defined Functions", 10, 8, 200, 18});
    c.push_back(
        {ControlKind::ListBox, qv::ctl::setupfunctions::DefinedFunctions, "", 10, 28, 200, 280});
    c.push_back(
        {ControlKind::Button, qv::ctl::setupfunctions::Add, "Add", 218, 100, 74, 26, csNone, 1060});
    c.push_back({ControlKind::Button, qv::ctl::setupfunctions::Remove, "Remove", 218, 134, 74, 26,
                 csNone, 1062});
    c.push_back({ControlKind::Static, -1, "Functions To Graph", 300, 8, 200, 18});
    c.push_back(
        {ControlKind::ListBox, qv::ctl::setupfunctions::FunctionsToGraph, "", 300, 28, 200, 280});
    // The id comes from the setupfunctions namespace and not from the constant the tool pages use
    // for their button of the same text. The picture number 30589 is the same in both places.
    c.push_back({ControlKind::Button, qv::ctl::setupfunctions::EditFunction, "Edit Function", 10,
                 318, 95, 26, csNone, 30589});
    c.push_back({ControlKind::Button, qv::ctl::setupfunctions::FunctionLibrary, "Func Library", 110,
                 318, 95, 26, csNone, 21553});
    addWalkButtons(c, 352);
    return c;
}

// The lower half is a small table with columns at x 10, 130, 255 and 380. It has a row for the X
// axis and one for the Z axis, but no row for Y.
std::vector<ControlTemplate> variablesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Functions Selected To Be Graphed", 10, 8, 300, 18});
    c.push_back({ControlKind::ListBox, qv::ctl::setupvariables::Functions, "", 10, 28, 320, 90});
    c.push_back({ControlKind::Static, -1, "Common Variables", 340, 8, 160, 18});
    c.push_back(
        {ControlKind::ListBox, qv::ctl::setupvariables::CommonVariables, "", 340, 28, 160, 90});
    // These three headings serve both rows below them, which is why the Z row has only its own
    // axis caption. Moving a column means moving its heading and the fields of both rows.
    c.push_back({ControlKind::Static, -1, "Lower Limit", 130, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "Upper Limit", 255, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "Number Points", 380, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "X-Axis", 10, 128, 110, 18});
    // With csSorted the list orders its own entries, so the position of a variable says nothing
    // about when it was added. Select and read entries by their text, or by the index the list
    // returns. The Z list works the same way.
    c.push_back({ControlKind::ComboBox, qv::ctl::setupvariables::XVariable, "", 10, 148, 110, 24,
                 csSorted});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::XLow, "", 130, 148, 120, 22});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::XHigh, "", 255, 148, 120, 22});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::XPoints, "", 380, 148, 120, 22});
    c.push_back({ControlKind::Static, -1, "Z-Axis", 10, 180, 110, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::setupvariables::ZVariable, "", 10, 200, 110, 24,
                 csSorted});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::ZLow, "", 130, 200, 120, 22});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::ZHigh, "", 255, 200, 120, 22});
    c.push_back({ControlKind::Edit, qv::ctl::setupvariables::ZPoints, "", 380, 200, 120, 22});
    // A single button covers the whole Z row, its variable as well as both limits and the number
    // of points. The X row has no counterpart.
    c.push_back({ControlKind::Button, qv::ctl::setupvariables::ClearZAxis, "Clear Z Axis", 10, 236,
                 110, 26, csNone, 1081});
    c.push_back({ControlKind::Button, qv::ctl::setupvariables::EditVariables, "Edit Variables", 10,
                 318, 110, 26, csNone, 31589});
    addWalkButtons(c, 352);
    return c;
}

std::vector<ControlTemplate> typesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, 24725, "2-D Graphs Types", 10, 8, 280, 330});
    // The picture defaults to 0, so one struct serves the chart types, which have a picture, and
    // the 3-D options, which give only an id and a text.
    struct Row {
        int id;
        const char* text;
        int picture = 0;
    };
    // Each chart type with its picture beside it.
    const Row types2D[] = {
        {24726, "Plot", PlotIcon},       {24747, "Line", LineIcon},
        {24727, "Bar", BarIcon},         {24728, "Area", AreaIcon},
        {24746, "Scatter", ScatterIcon}, {24729, "Stacking Bar", StackingBarIcon},
        {24731, "HiLo", HiLoIcon},       {24732, "HiLo Open Close", HiLoOpenCloseIcon},
        {24733, "Candle", CandleIcon},   {24734, "Polar", PolarIcon},
        {24735, "Radar", RadarIcon},     {24736, "Radar Filled", RadarFilledIcon},
        {24730, "Pie", PieIcon}};
    // Fills two columns of seven downwards: i / 7 picks the column and i % 7 the row. Entry 6,
    // HiLo, lands at x 20, y 272, and entry 7, HiLo Open Close, starts the second column at x 155,
    // y 32. The bound 13 is written by hand and has to match the table. The ids do not follow the
    // screen order, so a position cannot be worked out from an id.
    for (int i = 0; i < 13; ++i)
        c.push_back({ControlKind::RadioButton, types2D[i].id, types2D[i].text, 20 + 135 * (i / 7),
                     32 + 40 * (i % 7), 130, 22, i == 0 ? csGroup : csNone, types2D[i].picture});
    c.push_back({ControlKind::GroupBox, 24737, "3-D Graph Options", 300, 8, 200, 330});
    // csGroup starts a second radio group here, so a 2-D type and a 3-D type can both be checked
    // at once. Without the flag, choosing Surface would clear the 2-D choice.
    c.push_back({ControlKind::RadioButton, qv::ctl::graphtype::Surface, "Surface", 310, 32, 180, 22,
                 csGroup, SurfaceIcon});
    c.push_back({ControlKind::RadioButton, qv::ctl::graphtype::Bars3D, "Bar", 310, 62, 180, 22,
                 csNone, Bar3DIcon});
    // The ids skip from 24741 to 24744, so they have to be listed and cannot be counted up from
    // the first one.
    const Row options3D[] = {{24738, "Mesh"},  {24739, "Shaded"},       {24740, "Contours"},
                             {24741, "Zones"}, {24744, "Hidden Lines"}, {24745, "Projection"}};
    // These are check boxes, so they can be combined freely with each other and with either 3-D
    // type. Steps of 36 put the last one at y = 282, inside the frame that ends at 338.
    for (int i = 0; i < 6; ++i)
        c.push_back({ControlKind::CheckBox, options3D[i].id, options3D[i].text, 310, 102 + 36 * i,
                     180, 22});
    addWalkButtons(c, 352);
    return c;
}

// The point controls use the ids of the separate Data Points dialog, so code that works through
// those ids can serve both. The layout differs: rows are 26 apart instead of 25, and controls for
// data sets and Z values are added.
std::vector<ControlTemplate> pointsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Data Set Name", 10, 8, 180, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::setuppoints::SetName, "", 10, 28, 180, 24});
    c.push_back({ControlKind::Button, qv::ctl::setuppoints::AddSet, "Add Set", 195, 26, 80, 26,
                 csNone, 1060});
    c.push_back({ControlKind::Button, qv::ctl::setuppoints::EditSetName, "Edit Set Name", 280, 26,
                 120, 26, csNone, 1064});
    c.push_back({ControlKind::Button, qv::ctl::setuppoints::RemoveSet, "Remove", 405, 26, 95, 26,
                 csNone, 1062});
    // The page has two pairs labelled Prev and Next. This one, with PreviousSet and NextSet,
    // belongs to the data sets, while the pair at the bottom belongs to the pages; only the ids
    // and pictures tell them apart.
    c.push_back({ControlKind::Button, qv::ctl::setuppoints::PreviousSet, "Prev", 10, 58, 70, 26,
                 csNone, 1137});
    c.push_back(
        {ControlKind::Button, qv::ctl::setuppoints::NextSet, "Next", 85, 58, 70, 26, csNone, 1135});
    c.push_back({ControlKind::Button, qv::ctl::LoadDataFile, "Load Data File", 270, 58, 112, 26,
                 csNone, 1087});
    c.push_back({ControlKind::Button, qv::ctl::SaveDataFile, "Save Data File", 388, 58, 112, 26,
                 csNone, 1089});
    c.push_back({ControlKind::GroupBox, 24859, "Data Points", 10, 90, 330, 215});
    c.push_back({ControlKind::Static, -1, "X Values", 70, 108, 100, 18});
    c.push_back({ControlKind::Static, -1, "Y Values", 180, 108, 100, 18});
    // The same irregular id tables as in the Data Points dialog, in screen order from the top. The
    // two copies must stay equal for code that treats both places alike.
    const int points[] = {24860, 24861, 24862, 24864, 24863};
    const int xs[] = {24874, 24873, 24872, 24871, 24870};
    const int ys[] = {24865, 24866, 24867, 24868, 24869};
    for (int row = 0; row < 5; ++row) {
        const int y = 130 + 26 * row;
        c.push_back({ControlKind::RadioButton, points[row], "Pt", 15, y, 52, 22,
                     row == 0 ? csGroup : csNone});
        c.push_back({ControlKind::Edit, xs[row], "", 70, y, 105, 22});
        c.push_back({ControlKind::Edit, ys[row], "", 180, y, 105, 22});
    }
    // The height matches the rows: four steps of 26 plus a field height of 22 give 126, from y 130
    // to 256.
    c.push_back({ControlKind::UpDown, qv::ctl::ValuesUpDown, "", 292, 130, 20, 126});
    c.push_back({ControlKind::Button, qv::ctl::FirstPoint, "First", 15, 270, 60, 26, csNone, 1139});
    c.push_back({ControlKind::Button, qv::ctl::LastPoint, "Last", 80, 270, 60, 26, csNone, 1141});
    c.push_back({ControlKind::Static, -1, "Number Of Points : ", 150, 274, 120, 18});
    c.push_back({ControlKind::Static, qv::ctl::PointCount, "0", 270, 274, 60, 18});
    c.push_back(
        {ControlKind::CheckBox, qv::ctl::setuppoints::ThreeDData, "3D Data", 350, 100, 150, 22});
    c.push_back(
        {ControlKind::Static, qv::ctl::setuppoints::ZValuesLabel, "Z Values", 350, 126, 150, 18});
    // There is one Z field for the page and not one in each row, so the five X and Y pairs on
    // screen have no Z field of their own beside them.
    c.push_back({ControlKind::Edit, qv::ctl::setuppoints::ZValues, "", 350, 146, 150, 22});
    c.push_back(
        {ControlKind::Button, qv::ctl::InsertPoint, "Insert", 350, 190, 90, 26, csNone, 1083});
    c.push_back(
        {ControlKind::Button, qv::ctl::DeletePoint, "Delete", 350, 222, 90, 26, csNone, 1085});
    c.push_back(
        {ControlKind::Button, qv::ctl::ClearPoints, "Clear", 350, 254, 90, 26, csNone, 1111});
    addWalkButtons(c, 352);
    return c;
}

// Close to the dialog that renames a matrix, but its caption stands above the field, which can
// then use the full width of 265. Its buttons also carry pictures.
std::vector<ControlTemplate> editSetNameControls() {
    return {
        {ControlKind::Static, -1, "Data Set Name", 10, 10, 265, 18},
        {ControlKind::Edit, qv::ctl::datasetname::Name, "", 10, 30, 265, 22},
        {ControlKind::DefButton, 1, "OK", 105, 64, 80, 26, csNone, qv::pic::OkTick},
        {ControlKind::Button, 2, "Cancel", 195, 64, 80, 26, csNone, qv::pic::CancelCross},
    };
}

std::vector<ControlTemplate> labelsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, 24691, "Titles", 10, 8, 490, 160});
    // The button starts at x = 340 because the wide Header field beside it ends at 20 + 310 = 330.
    // Widening that field would push it under the button.
    c.push_back({ControlKind::Button, qv::ctl::setuplabels::DefaultTitles, "Set Default Titles",
                 340, 24, 150, 26});
    // The coordinates are those of a whole title block. The loop below puts the caption 4 units
    // above y and the field 12 units below it, so a title is moved by changing one pair of
    // numbers.
    struct Title {
        const char* text;
        int id;
        int x, y;
    };
    // The axis ids run downwards, 24687 for X to 24685 for Z. Code that walks the axes by id
    // therefore meets them in the reverse of their screen order.
    const Title titles[] = {{"Header", 24681, 20, 28},
                            {"Footer", 24682, 20, 76},
                            {"X Axis", 24687, 20, 124},
                            {"Y Axis", 24686, 180, 124},
                            {"Z Axis", 24685, 340, 124}};
    for (const Title& title : titles) {
        // The vertical position decides the width: titles above y = 124 get 310 and those in the
        // axis row 150. Header has its caption at 24 and its field at 40, and is wide. X Axis has
        // them at 120 and 136, and its narrow field ends at 170, clear of Y Axis at 180. Moving
        // the axis row up would make its fields wide and overlapping.
        const bool wide = title.y < 124;
        c.push_back({ControlKind::Static, -1, title.text, title.x, title.y - 4, 150, 16});
        c.push_back({ControlKind::Edit, title.id, "", title.x, title.y + 12, wide ? 310 : 150, 22});
    }
    c.push_back({ControlKind::GroupBox, 24692, "Data Sets and Functions", 10, 176, 490, 168});
    c.push_back({ControlKind::ListBox, qv::ctl::setuplabels::Items, "", 20, 196, 250, 140});
    c.push_back({ControlKind::Static, -1, "-->>", 278, 218, 34, 18});
    c.push_back({ControlKind::Static, -1, "Labels", 316, 196, 170, 18});
    // One field serves the whole list, so it can hold the label of only one item at a time and has
    // to be refilled when the selection changes.
    c.push_back({ControlKind::Edit, qv::ctl::setuplabels::Label, "", 316, 216, 174, 22});
    addWalkButtons(c, 352);
    return c;
}

std::vector<ControlTemplate> colorsControls() {
    std::vector<ControlTemplate> c;
    struct Swatch {
        int id;
        const char* text;
    };
    // The order here is the screen order, first column and then second. The Header pair stands
    // before the Footer pair although its ids are higher.
    const Swatch swatches[] = {
        {24931, "Window Background Color"},    {24932, "Window Foreground Color"},
        {24933, "Graph Background Color"},     {24934, "Graph Text Color"},
        {24935, "Data Area Background Color"}, {24936, "Data Area Text Color"},
        {24939, "Header Background Color"},    {24940, "Header Text Color"},
        {24937, "Footer Background Color"},    {24938, "Footer Text Color"},
        {24941, "Legend Background Color"},    {24942, "Legend Text Color"}};
    for (int i = 0; i < 12; ++i) {
        // The first six entries go to the column at x = 10 and the rest to x = 260. Entry 7,
        // Header Text Color, gets x = 260 and y = 12 + 34 = 46. The last row ends at 204, above
        // the shared area that starts at 222.
        const int x = i < 6 ? 10 : 260;
        const int y = 12 + 34 * (i % 6);
        c.push_back({ControlKind::Button, swatches[i].id, "...", x, y, 40, 22});
        c.push_back({ControlKind::Static, -1, swatches[i].text, x + 48, y + 3, 190, 18});
    }
    // The 3-D colours and the line colour share one place; the page shows one group.
    const Swatch mesh[] = {{24943, "Mesh Bottom Color"},
                           {24944, "Mesh Top Color"},
                           {24945, "Surface Bottom Color"},
                           {24955, "Surface Top Color"}};
    // These captions have ids of their own, where those of the fixed swatches use -1, because the
    // page must be able to hide them together with their buttons.
    const int meshLabels[] = {24956, 24957, 24958, 24959};
    for (int i = 0; i < 4; ++i) {
        // Two columns of two, with rows at y 222 and 256. The lower row ends at 278, which leaves
        // room for the default buttons at y = 300.
        const int x = i < 2 ? 10 : 260;
        const int y = 222 + 34 * (i % 2);
        c.push_back({ControlKind::Button, mesh[i].id, "...", x, y, 40, 22});
        c.push_back({ControlKind::Static, meshLabels[i], mesh[i].text, x + 48, y + 3, 190, 18});
    }
    // The line group occupies y 222 to 266, where the mesh and surface swatches also lie. Neither
    // group carries csHidden, so the page has to hide one of them before the area can be read.
    c.push_back({ControlKind::Static, qv::ctl::setupcolors::LineColorLabel, "Line Color", 10, 222,
                 200, 18});
    c.push_back({ControlKind::ComboBox, qv::ctl::setupcolors::Lines, "", 10, 242, 240, 24});
    c.push_back({ControlKind::Button, qv::ctl::setupcolors::LineSwatch, "...", 258, 243, 40, 22});
    c.push_back({ControlKind::Button, qv::ctl::setupcolors::SetDefault, "Set Default", 10, 300, 130,
                 26, csNone, 1097});
    c.push_back({ControlKind::Button, qv::ctl::setupcolors::SaveAsDefault, "Save As Default", 145,
                 300, 130, 26, csNone, 1098});
    addWalkButtons(c, 352);
    return c;
}

// The line width samples are centred on one line: a sample starts at 122 - width and is 2 * width
// + 2 high, so its middle is 123 for every width. Width 1 gives y 121 and height 4, and width 10
// gives y 112 and height 22. Their ids are 24778 + width, so 24779 to 24788, and a width leads
// straight to its sample.
std::vector<ControlTemplate> stylesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, 24790, "2D Graph Line Styles", 10, 8, 490, 200});
    c.push_back({ControlKind::ComboBox, qv::ctl::setupstyles::Lines, "", 24, 36, 260, 24});
    c.push_back({ControlKind::CheckBox, qv::ctl::setupstyles::ApplyToAll, "Apply To All", 300, 38,
                 180, 22});
    c.push_back({ControlKind::Static, 1014, "Line Width", 24, 84, 160, 18});
    // One sample per width, all at one place; the page shows the one that fits.
    // Each sample shows its width in two pixels a step inside its black frame.
    for (int width = 1; width <= 10; ++width)
        c.push_back({ControlKind::Button, 24778 + width, "", 24, 122 - width, 180, 2 * width + 2,
                     csHidden});
    // No number field goes with this up-down; the visible sample is what tells the user the
    // current width. All samples start hidden, so one has to be shown when the page opens.
    c.push_back({ControlKind::UpDown, qv::ctl::setupstyles::LineWidthUpDown, "", 214, 104, 20, 36});
    addWalkButtons(c, 352);
    // Relabels the button that addWalkButtons has just added last. It keeps the id Next, so the
    // page still receives Next when Finish is pressed. The line must directly follow that call; a
    // control added in between would get the text instead.
    c.back().text = "Finish";
    return c;
}

// The eight pages share the size 510 by 384, so switching between them does not change the space
// they need. The rename dialog opens by itself and is smaller. The array is built at program start
// and keeps the control lists until the end.
const DialogTemplate dialogs[] = {
    {20601, "Graphs", 510, 384, graphsControls()},
    {24620, "Functions", 510, 384, functionsControls()},
    {24642, "Variables", 510, 384, variablesControls()},
    {24720, "Types", 510, 384, typesControls()},
    {24850, "Points", 510, 384, pointsControls()},
    {18100, "Edit Data Set Name", 285, 100, editSetNameControls()},
    {24680, "Labels", 510, 384, labelsControls()},
    {24930, "Colors", 510, 384, colorsControls()},
    {24775, "Styles", 510, 384, stylesControls()},
};

} // namespace

// Hands out a view and no copy, under the same condition as dataToolsDialogs: it is not to be read
// while other globals are still being initialized.
std::span<const DialogTemplate> graphSetupDialogs() {
    return dialogs;
}

} // namespace qv::res
