// Dialogs of the Graph Setup sheet: the Graphs, Functions, Variables and Types pages.
#include "dialogtemplate.h"

namespace qv::res {

namespace {

// Prev, Help and Next along the lower edge of every page but Graphs.
void addWalkButtons(std::vector<ControlTemplate>& c, int y) {
    c.push_back({ControlKind::Button, 20610, "Prev", 250, y, 80, 26, csNone, 1139});
    c.push_back({ControlKind::Button, 9, "Help", 335, y, 80, 26, csNone, 1056});
    c.push_back({ControlKind::Button, 20611, "Next", 420, y, 80, 26, csNone, 1141});
}

std::vector<ControlTemplate> graphsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Graph Name", 10, 8, 200, 18});
    c.push_back({ControlKind::Edit, 20602, "", 10, 28, 250, 22});
    c.push_back({ControlKind::Button, 20603, "Add", 270, 26, 70, 26, csNone, 1060});
    c.push_back({ControlKind::Button, 20604, "Edit", 345, 26, 70, 26, csNone, 1064});
    c.push_back({ControlKind::Button, 20605, "Delete", 420, 26, 80, 26, csNone, 1062});
    c.push_back({ControlKind::Static, -1, "Graph List", 10, 58, 200, 18});
    c.push_back({ControlKind::ListBox, 20606, "", 10, 78, 250, 130});
    c.push_back({ControlKind::Button, 20614, "Graph Functions", 270, 78, 230, 28, csNone, 1094});
    c.push_back({ControlKind::Button, 20613, "Graph Data Points", 270, 112, 230, 28, csNone, 1094});
    c.push_back({ControlKind::Button, 20608, "Check Graph", 270, 146, 230, 28, csNone, 1050});
    c.push_back({ControlKind::Button, 20607, "Build Graph", 270, 180, 230, 28, csNone, 1076});
    c.push_back({ControlKind::GroupBox, -1, "Graph Errors", 10, 216, 490, 130});
    c.push_back({ControlKind::ListBox, 20609, "", 18, 236, 474, 102});
    c.push_back({ControlKind::Button, 9, "Help", 420, 352, 80, 26, csNone, 1056});
    return c;
}

std::vector<ControlTemplate> functionsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Defined Functions", 10, 8, 200, 18});
    c.push_back({ControlKind::ListBox, 1012, "", 10, 28, 200, 280});
    c.push_back({ControlKind::Button, 24624, "Add", 218, 100, 74, 26, csNone, 1060});
    c.push_back({ControlKind::Button, 24625, "Remove", 218, 134, 74, 26, csNone, 1062});
    c.push_back({ControlKind::Static, -1, "Functions To Graph", 300, 8, 200, 18});
    c.push_back({ControlKind::ListBox, 1013, "", 300, 28, 200, 280});
    c.push_back({ControlKind::Button, 24626, "Edit Function", 10, 318, 95, 26, csNone, 30589});
    c.push_back({ControlKind::Button, 24627, "Func Library", 110, 318, 95, 26, csNone, 21553});
    addWalkButtons(c, 352);
    return c;
}

std::vector<ControlTemplate> variablesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::Static, -1, "Functions Selected To Be Graphed", 10, 8, 300, 18});
    c.push_back({ControlKind::ListBox, 24651, "", 10, 28, 320, 90});
    c.push_back({ControlKind::Static, -1, "Common Variables", 340, 8, 160, 18});
    c.push_back({ControlKind::ListBox, 24652, "", 340, 28, 160, 90});
    c.push_back({ControlKind::Static, -1, "Lower Limit", 130, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "Upper Limit", 255, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "Number Points", 380, 128, 120, 18});
    c.push_back({ControlKind::Static, -1, "X-Axis", 10, 128, 110, 18});
    c.push_back({ControlKind::ComboBox, 24643, "", 10, 148, 110, 24, csSorted});
    c.push_back({ControlKind::Edit, 24645, "", 130, 148, 120, 22});
    c.push_back({ControlKind::Edit, 24647, "", 255, 148, 120, 22});
    c.push_back({ControlKind::Edit, 24649, "", 380, 148, 120, 22});
    c.push_back({ControlKind::Static, -1, "Z-Axis", 10, 180, 110, 18});
    c.push_back({ControlKind::ComboBox, 24644, "", 10, 200, 110, 24, csSorted});
    c.push_back({ControlKind::Edit, 24646, "", 130, 200, 120, 22});
    c.push_back({ControlKind::Edit, 24648, "", 255, 200, 120, 22});
    c.push_back({ControlKind::Edit, 24650, "", 380, 200, 120, 22});
    c.push_back({ControlKind::Button, 24654, "Clear Z Axis", 10, 236, 110, 26, csNone, 1081});
    c.push_back({ControlKind::Button, 24653, "Edit Variables", 10, 318, 110, 26, csNone, 31589});
    addWalkButtons(c, 352);
    return c;
}

std::vector<ControlTemplate> typesControls() {
    std::vector<ControlTemplate> c;
    c.push_back({ControlKind::GroupBox, 24725, "2-D Graphs Types", 10, 8, 280, 330});
    struct Row {
        int id;
        const char* text;
    };
    const Row types2D[] = {
        {24726, "Plot"},    {24747, "Line"},         {24727, "Bar"},   {24728, "Area"},
        {24746, "Scatter"}, {24729, "Stacking Bar"}, {24731, "HiLo"},  {24732, "HiLo Open Close"},
        {24733, "Candle"},  {24734, "Polar"},        {24735, "Radar"}, {24736, "Radar Filled"},
        {24730, "Pie"}};
    for (int i = 0; i < 13; ++i)
        c.push_back({ControlKind::RadioButton, types2D[i].id, types2D[i].text, 20 + 135 * (i / 7),
                     32 + 40 * (i % 7), 130, 22, i == 0 ? csGroup : csNone});
    c.push_back({ControlKind::GroupBox, 24737, "3-D Graph Options", 300, 8, 200, 330});
    c.push_back({ControlKind::RadioButton, 24743, "Surface", 310, 32, 180, 22, csGroup});
    c.push_back({ControlKind::RadioButton, 24742, "Bar", 310, 62, 180, 22});
    const Row options3D[] = {{24738, "Mesh"},  {24739, "Shaded"},       {24740, "Contours"},
                             {24741, "Zones"}, {24744, "Hidden Lines"}, {24745, "Projection"}};
    for (int i = 0; i < 6; ++i)
        c.push_back({ControlKind::CheckBox, options3D[i].id, options3D[i].text, 310, 102 + 36 * i,
                     180, 22});
    addWalkButtons(c, 352);
    return c;
}

const DialogTemplate dialogs[] = {
    {20601, "Graphs", 510, 384, graphsControls()},
    {24620, "Functions", 510, 384, functionsControls()},
    {24642, "Variables", 510, 384, variablesControls()},
    {24720, "Types", 510, 384, typesControls()},
};

} // namespace

std::span<const DialogTemplate> graphSetupDialogs() {
    return dialogs;
}

} // namespace qv::res
