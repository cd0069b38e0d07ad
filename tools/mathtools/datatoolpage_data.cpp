// TDataToolPage: the page's set of points: taken from the data points dialog, loaded from and
// saved to a data point file, cleared, and named in the solution box and the answer graph.
#include "tools/mathtools/datatoolpage.h"

#include "engine/graphdata.h"
#include "platform/owl/button.h"
#include "platform/owl/static.h"
#include "resources/stringids.h"
#include "tools/toolgraph.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/worksheethub.h"

// The page's answers and old points go first, so a null `points` still leaves the page empty and
// gives 0. Points keep their index, gaps included, and y texts are dropped when the page takes
// single values.
int TDataToolPage::SetDataPoints(StrDataPnts* points) {
    ClearAnswer(true);
    if (points == nullptr)
        return 0;
    // The earlier value is put back at the end instead of false, so a call made while the page is
    // busy does not end that state.
    const bool wasBusy = Busy;
    Busy = true;
    Data.SetName(points->name && !points->name->empty() ? points->name->c_str() : DefaultSetName);
    for (int i = 0, last = points->GetMaxXYZPoint(); i <= last; ++i) {
        if (const std::string* x = points->GetXDataPoint(i))
            Data.PutXDataPoint(x->c_str(), i);
        if (const std::string* y = points->GetYDataPoint(i); y && !TakesSingleValues())
            Data.PutYDataPoint(y->c_str(), i);
    }
    WriteData();
    Busy = wasBusy;
    MarkChanged();
    return Data.GetNumXYZPoints();
}

void TDataToolPage::BNClickedAddEditData() {
    OpenDataPointsDialog(Data);
}

void TDataToolPage::BNClickedLoadDataFile() {
    DynArray<StrPoint, 10> rows;
    std::string path;
    // The rows are read into a local array, so a cancelled or refused file leaves the present set
    // as it is.
    if (Busy || !LoadPointFile(TakesSingleValues(), rows, path))
        return;
    Busy = true;
    ClearAnswer(true);
    Data.SetName(qv::tools::FileNameOf(path).c_str());
    // `last` is an index, not a count: a null row in between is a gap and is passed over, and the
    // rows after it keep their numbers.
    for (int i = 0, last = rows.maxfullindex(); i <= last; ++i) {
        if (StrPoint* row = rows[i]) {
            if (row->x)
                Data.PutXDataPoint(row->x->c_str(), i);
            if (row->y)
                Data.PutYDataPoint(row->y->c_str(), i);
        }
    }
    // Computing needs at least two points.
    Compute->EnableWindow(Data.GetNumXYZPoints() >= 2);
    UpdateSolutionText();
    WriteData();
    Busy = false;
}

void TDataToolPage::BNClickedSaveDataFile() {
    if (Data.GetNumXYZPoints() == 0) {
        Message(qv::str::ThereCurrentlyNoDataPoints, 0x2030);
        return;
    }
    // An empty path means that nothing was written, and the set keeps its name. After a save it
    // goes by the file's name, which the solution text then shows.
    const std::string path = SavePointFile(Data, Data.name.value_or(""), !TakesSingleValues());
    if (path.empty())
        return;
    Data.SetName(qv::tools::FileNameOf(path).c_str());
    UpdateSolutionText();
}

void TDataToolPage::BNClickedClear() {
    if (Data.GetNumXYZPoints() < 2)
        return;
    // Any answer but Yes leaves points and answers alone.
    if (Message(qv::str::ClearingRemoveCurrentData, 0x2024) != IDYES)
        return;
    ClearAnswer(true);
    SolutionBox->SetText("Solution");
}

void TDataToolPage::UpdateSolutionText() {
    std::string text = "Solution - Based on " + std::to_string(Data.GetNumXYZPoints()) + " points";
    if (Data.name && !Data.name->empty())
        text += " from " + *Data.name;
    SolutionBox->SetText(text);
}

std::string TDataToolPage::DataName() const {
    return Data.name && !Data.name->empty() ? *Data.name : std::string(DefaultSetName);
}

int TDataToolPage::LastDataPoint() const {
    // The two change counters and the z flag stand for the set's state. LastPointState starts
    // empty, so the first call does search.
    const SetState state{Data.xlist.changes, Data.ylist.changes, Data.zvalue.has_value()};
    if (LastPointState != state) {
        LastPoint = Data.GetMaxXYZPoint();
        LastPointState = state;
    }
    return LastPoint;
}

GraphData* TDataToolPage::TakeAnswerGraph(const std::string& title, bool& found) {
    found = false;
    if (Hub == nullptr)
        return nullptr;
    // A graph found under the title is returned as it is; only a new one gets the empty directory
    // and the data layout.
    GraphData* graph = qv::tools::TakeGraphNamed(*Hub, title, found);
    if (graph != nullptr && !found) {
        graph->SetDirectory("");
        graph->DataLayout = 1;
    }
    return graph;
}
