/*
 * Presents a graph's functions and data sets as one numbered run of lines, functions first.
 * GraphLineNames and GraphLineAt must keep the same order, because a position in the names is used
 * to find the line. A TGraphLine points at the graph's own object, so its setters change the graph
 * directly.
 */
#include "graphs/setup/graphlines.h"

#include "platform/owl/listbox.h"

void TGraphLine::SetWidth(int width) const {
    if (function)
        function->line_width = width;
    else if (set)
        set->LineWidth = width;
}

// Needs a line that holds a function or a set; the setters, by contrast, do nothing on an empty
// one.
COLORREF TGraphLine::Color() const {
    return function ? static_cast<COLORREF>(function->color) : set->LineColor;
}

void TGraphLine::SetColor(COLORREF color, bool own) const {
    if (function) {
        function->color = static_cast<int>(color);
        function->color_set = own;
    } else if (set) {
        set->LineColor = color;
        set->LineColorSet = own;
    }
}

std::vector<Function*> FunctionsOf(GraphData& graph) {
    std::vector<Function*> functions;
    // Slots may be empty and are skipped: slots f, null, g give f at 0 and g at 1, so a position
    // here is not a slot number.
    for (int slot = 0; slot <= graph.Functions.maxfullindex(); ++slot)
        if (Function* function = graph.Functions.items[slot])
            functions.push_back(function);
    return functions;
}

std::vector<std::string> GraphLineNames(GraphData& graph) {
    std::vector<std::string> names;
    for (Function* function : FunctionsOf(graph))
        names.push_back(function->full_name);
    for (StrDataPnts* set = graph.DataSets.gethead(); set; set = set->next)
        names.push_back(set->name.value_or(""));
    return names;
}

TGraphLine GraphLineAt(GraphData& graph, int k) {
    TGraphLine line;
    if (k < 0)
        return line;
    const std::vector<Function*> functions = FunctionsOf(graph);
    if (k < static_cast<int>(functions.size())) {
        line.function = functions[static_cast<std::size_t>(k)];
        return line;
    }
    // With 2 functions and 3 sets, k = 3 becomes 1, the second set; k = 5 becomes 3, runs off the
    // list and returns an empty line.
    k -= static_cast<int>(functions.size());
    for (StrDataPnts* set = graph.DataSets.gethead(); set; set = set->next, --k)
        if (k == 0) {
            line.set = set;
            break;
        }
    return line;
}

bool FillLineList(TComboBox& list, const std::vector<std::string>& names) {
    bool same = list.GetCount() == static_cast<int>(names.size());
    for (int i = 0; same && i < list.GetCount(); ++i)
        same = list.GetString(i) == names[static_cast<std::size_t>(i)];
    // An identical list is left alone, which keeps the user's selection; a refill selects the
    // first row and returns true.
    if (same)
        return false;
    list.ClearList();
    for (const std::string& name : names)
        list.AddString(name.c_str());
    if (!names.empty())
        list.SetSelIndex(0);
    return true;
}
