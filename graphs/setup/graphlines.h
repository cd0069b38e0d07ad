// The lines of a 2-D graph as the Colors and Styles pages list them: the graph's functions
// in their order, then its data sets in list order. Entry k below the number of functions
// is function k; the entries after them are the data sets.
#pragma once

#include "engine/graphdata.h"

#include <string>
#include <vector>

class TComboBox;

struct TGraphLine {
    Function* function = nullptr;
    StrDataPnts* set = nullptr;

    explicit operator bool() const { return function || set; }
    int Width() const { return function ? function->line_width : set->LineWidth; }
    void SetWidth(int width) const;
    bool HasOwnColor() const { return function ? function->color_set : set->LineColorSet; }
    COLORREF Color() const;
    void SetColor(COLORREF color, bool own) const;
};

// The functions of a graph in their order (its slots may have gaps).
std::vector<Function*> FunctionsOf(GraphData& graph);
// The full names of the functions, then the names of the data sets.
std::vector<std::string> GraphLineNames(GraphData& graph);
TGraphLine GraphLineAt(GraphData& graph, int k);

// Fills `list` with `names` and selects the first, unless it holds exactly these already
// (then its selection stays). True when it was filled anew.
bool FillLineList(TComboBox& list, const std::vector<std::string>& names);
