// The differentiation page's Graph Ans.: the function and derivative columns of the table
// as point sets over the variable column, in the document's "Differentials of" graph of the
// expression.
#include "tools/calculus/differentiationpage.h"

#include "engine/datapoints.h"
#include "engine/graphdata.h"
#include "platform/owl/listbox.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/toolgraph.h"
#include "worksheet/worksheethub.h"

// The title doubles as the key by which the graph is found again: the same expression leads back
// to the same graph, while an edited expression no longer matches the graph drawn before.
std::string TDifferentiationPage::GraphTitle() const {
    return "Differentials of " + GetCurFunction(*Expression);
}

// This is more than a query: on its way it can close the setup sheet, even when the answer turns
// out to be false.
bool TDifferentiationPage::ShowsTableGraph() {
    TWorksheetHub* hub = GetHub();
    if (!hub || !hub->IsGraphWindowOpen())
        return false;
    const std::string title = GraphTitle();
    // The Graph Setup sheet's copy of that graph would be out of date.
    if (GraphData* temp = hub->GetTempGraph(); temp && temp->Name == title)
        hub->CmCloseGraphFunctionsSetup();
    GraphData* current = hub->GetCurrentGraph();
    return current && current->Name == title;
}

void TDifferentiationPage::BNClickedGraphAnswer() {
    TWorksheetHub* hub = GetHub();
    const std::vector<long double>& x = Solution[VariableColumn];
    if (!hub || qv::tools::Trim(Expression->GetText()).empty() || x.empty())
        return;
    const std::string title = GraphTitle();
    const std::string variable = GetCurDiffVariable();
    if (TZentorClient* client = App ? App->GetClient() : nullptr)
        client->setComLineWindowFocus(hub);

    // TakeGraphNamed reports through found whether the graph existed; only a new one gets its
    // name, header, footer and x title below.
    bool found = false;
    GraphData* graph = qv::tools::TakeGraphNamed(*hub, title, found);
    if (!graph)
        return;
    if (found) {
        // The point sets go with their labels; the graph's functions stay.
        while (StrDataPnts* set = graph->DataSets.gettail()) {
            // The label set is addressed by the index of the last data set, so it has to go while
            // that set is still counted.
            graph->RemoveLabelSet(graph->DataSets.count() - 1, false);
            graph->DataSets.del(set);
        }
    } else {
        graph->SetDirectory("");
        graph->SetName(qv::tools::UniqueGraphName(*hub, title, graph).c_str());
        graph->SetHeader("Differentiation Plot", true);
        graph->SetFooter(title.c_str(), true);
        graph->SetXAxisTitle(variable.c_str(), true);
        graph->Type = 1;
    }
    // Orientation and colors are set for a reused graph too.
    if (App) {
        graph->SetDefaultOrientation(&App->GetSettings());
        graph->SetDefaultColors(&App->GetSettings());
    }

    std::string yTitle;
    for (int column = FunctionColumn; column <= ThirdColumn; ++column) {
        const std::vector<long double>& values = Solution[column];
        // A column without values adds neither a point set nor a part of the y title.
        if (values.empty())
            continue;
        const std::string label = Label(column);
        StrDataPnts* set = graph->DataSets.add();
        set->SetName(label.c_str());
        set->SetLabel(label.c_str());
        // The shorter column sets the length: five x values and three function values give three
        // points.
        for (std::size_t row = 0; row < x.size() && row < values.size(); ++row) {
            set->PutXDataPoint(AnswerText(x[row]).c_str(), static_cast<int>(row));
            set->PutYDataPoint(AnswerText(values[row]).c_str(), static_cast<int>(row));
        }
        yTitle += (yTitle.empty() ? "" : " , ") + label;
    }
    // In a reused graph the functions that stayed are named after the columns, as in "f (x) , f
    // '(x) , g(x)". Slots can be empty, hence the null test.
    for (int slot = 0; slot <= graph->Functions.maxfullindex(); ++slot)
        if (Function* function = graph->Functions.items[slot])
            yTitle += " , " + function->full_name;
    graph->SetYAxisTitle(yTitle.c_str(), true);
    qv::tools::DrawToolGraph(*hub, *graph, false);
}
