// The Points page's data point files (loading with the merge into the data sets, saving the
// shown set) and its check of a graph's data sets before the graph is built.
#include "graphs/setup/graphdatapage.h"

#include "engine/parser.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/commondialogs.h"
#include "platform/win/profile/filestore.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/worksheethub.h"

#include <cerrno>
#include <string>

namespace {

constexpr unsigned Warning = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr unsigned Question = MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO;

// The name a loaded file gives its set: the file's name, with a number put before its
// extension while a set of that name exists (data.txt, data1.txt, data2.txt ...).
template <class Exists> std::string uniqueSetName(const std::string& fileName, Exists exists) {
    // The last dot splits the name, so a.b.txt becomes a.b1.txt, and a name without a dot gets the
    // number at its end (data, data1). The loop has no upper limit and ends at the first number
    // for which exists answers false.
    if (!exists(fileName))
        return fileName;
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
    for (int n = 1;; ++n) {
        std::string name = stem + std::to_string(n) + extension;
        if (!exists(name))
            return name;
    }
}

} // namespace

// ---- Loading ----

void TGraphDataPage::BNClickedLoadDataFile() {
    if (!MayAddData())
        return;
    GraphData* temp = Temp();
    TZentorClient* client = App ? App->GetClient() : nullptr;
    TOpenSaveDialog::TData fallback;
    // The dialog works directly on the client's TextData, which outlives this call and is shared
    // with saving; the local fallback serves when there is no client.
    TOpenSaveDialog::TData& data = client ? client->TextData : fallback;
    data.FileName.clear();
    if (TFileOpenDialog(this, data, 0, "Open Data Point File").Execute() != IDOK)
        return;
    const std::string path = data.FileName;
    const std::string name = uniqueSetName(qv::tools::FileNameOf(path),
                                           [this](const std::string& n) { return FindSet(n); });
    DynArray<StrPoint, 10> points;
    Parser* parser = GetParser();
    if (!parser || !parser->get_file_points(points, path, -1, false, false, false))
        return;
    // kind tells what the file holds: 0 for no coordinate, 1 for x or y only, 2 as soon as one
    // point has a z. Points (1, 2) and (3, 4, 5) give 1 and then 2, and the search stops there
    // since nothing ranks higher.
    int kind = 0;
    for (int i = 0, last = points.maxfullindex(); i <= last; ++i) {
        StrPoint* point = points[i];
        if (!point)
            continue;
        if (point->z) {
            kind = 2;
            break;
        }
        if (point->x || point->y)
            kind = 1;
    }
    const int graphType = temp->GetGraphType();
    // A 3-D graph (type 2) that has functions takes no data. This check and the questions below
    // come before AddData, so turning back leaves the sets untouched.
    if (temp->Functions.filled > 0 && graphType == 2) {
        Message(qv::str::NotGraphEquationData, Warning);
        return;
    }
    if (kind == 0) {
        Message(qv::str::NoDataFoundSelected, Warning);
        return;
    }
    if (kind == 1 && graphType == 2 && Message(qv::str::WarningAdding2dData, Question) != IDYES)
        return;
    if (kind == 2 && graphType == 1 && Message(qv::str::WarningAdding3dData, Question) != IDYES)
        return;
    AddData(points, kind, name);
    SetPointText();
    ShowCells();
    SetNumberPoints();
    EnableButtons();
    EnableSetButtons();
}

// Without a shown set a new one is made; a shown set without points takes the file's name and its
// points from index 0. Apart from the x-only case below, the user otherwise chooses between
// appending (Yes), a new set (No) and leaving everything as it is (Cancel, which also skips the
// two calls at the end).
void TGraphDataPage::AddData(DynArray<StrPoint, 10>& points, int kind, const std::string& name) {
    StrDataPnts* set = ShownSet();
    if (!set) {
        CreateNewDataSet(points, name);
    } else if (set->GetMaxXYZPoint() < 0) {
        ChangeSetName(name);
        AddDataPoints(points, 0);
    } else if (kind == 2 && set->ylist.filled == 0 && !set->GetZDataPoint()) {
        // x values alone make no 3-D set: the file's points take their place.
        set->xlist.flush();
        AddDataPoints(points, 0);
    } else {
        switch (Message(qv::str::WouldLikeAddNewDataCurrent,
                        MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNOCANCEL)) {
        case IDNO:
            CreateNewDataSet(points, name);
            break;
        case IDYES: {
            const int start = set->GetMaxXYZPoint() + 1;
            if (kind == 2) {
                const int needed = set->GetMaxXYZPoint() + points.maxfullindex();
                for (StrDataPnts* other = Temp()->DataSets.gethead(); other; other = other->next)
                    if (other != set && other->GetMaxXYZPoint() < needed) {
                        Message(qv::str::NewDataSetAdd, Warning);
                        break;
                    }
            }
            // A set has a single z for all its points. The file's z values are compared with it as
            // text first and by value only when the texts differ, so 2 and 2.0 agree. The first
            // one that differs or cannot be evaluated is reported and ends the check; the points
            // are appended all the same, and the set keeps its own z.
            if (const std::string* z = set->GetZDataPoint()) {
                Complex own;
                const bool ownKnown = Hub->ComputeValue(z->c_str(), own);
                for (int i = 0, last = points.maxfullindex(); ownKnown && i <= last; ++i) {
                    StrPoint* point = points[i];
                    if (!point || !point->z || *point->z == *z)
                        continue;
                    Complex value;
                    if (!Hub->ComputeValue(point->z->c_str(), value)) {
                        if (Parser* parser = GetParser(); parser && App)
                            App->DispMessageBox(this, parser->GetLastError().c_str(),
                                                qv::str::GraphingUtility, Warning);
                        break;
                    }
                    if (value.re != own.re || value.im != own.im) {
                        Message(qv::str::DataLoadingContainsZ, Warning);
                        break;
                    }
                }
            }
            AddDataPoints(points, start);
            break;
        }
        default:
            return;
        }
    }
    BNClickedLast();
    SetNumberPoints();
}

// AddDataPoints looks up the shown set itself, so the new set has to be the shown one, with the
// page cleared and loaded for it, before the points are put in. An empty name is replaced by one
// from GetNewSetName.
void TGraphDataPage::CreateNewDataSet(DynArray<StrPoint, 10>& points, const std::string& name) {
    AddDataSet(name.empty() ? GetNewSetName() : name);
    Shown = ShownSet();
    ClearPage();
    LoadDataSet();
    AddDataPoints(points, 0);
}

// Puts file point i at index start + i, so gaps in the file stay gaps: with start 5, slots 0 and 2
// land at 5 and 7. A coordinate that the file lacks is passed on as null.
void TGraphDataPage::AddDataPoints(DynArray<StrPoint, 10>& points, int start) {
    StrDataPnts* set = ShownSet();
    if (!set)
        return;
    // The cell that had the focus was entered before the file was chosen; from here until
    // the cells show the set again its text is older than the set's points.
    CellsOutOfDate();
    // The file's last point is found once: finding it passes every empty slot above it, as
    // many as the points after the list last doubled, and a loop asking on every turn would
    // take time growing with the square of the file's length.
    const int last = points.maxfullindex();
    // Noted before the set receives a z, because afterwards GetZDataPoint no longer tells whether
    // the z came from this file. For a set that already had one, AddData has made the comparison.
    const bool zFromFile = !set->GetZDataPoint();
    if (zFromFile)
        if (StrPoint* first = last >= 0 ? points[0] : nullptr; first && first->z)
            set->PutZDataPoint(first->z->c_str());
    bool stored = false;
    bool toldInconsistent = false;
    for (int i = 0; i <= last; ++i) {
        StrPoint* point = points[i];
        if (!point)
            continue;
        const int k = start + i;
        PutX(point->x ? point->x->c_str() : nullptr, k);
        set->PutYDataPoint(point->y ? point->y->c_str() : nullptr, k);
        stored = stored || point->x || point->y;
        // When the first point has no z, the first later one that has sets it. With z texts none,
        // 3, 3, 4 the set gets 3 and the warning comes once, at the fourth point. Texts are
        // compared here, so 3 and 3.0 count as different.
        if (!set->GetZDataPoint() && point->z)
            set->PutZDataPoint(point->z->c_str());
        const std::string* z = set->GetZDataPoint();
        if (zFromFile && z && point->z && *point->z != *z && !toldInconsistent) {
            Message(qv::str::InconsistentZDataPoint, Warning, z->c_str());
            toldInconsistent = true;
        }
    }
    ShowCells();
    if (stored && Current())
        DataChanged();
}

// ---- Saving ----

void TGraphDataPage::BNClickedSaveDataFile() {
    if (!Temp() || !IsDataSets())
        return;
    // Text still being typed in a cell has to reach the set before its points are counted and
    // written.
    EnterCurrentCell();
    StrDataPnts* set = ShownSet();
    if (set->GetMaxXYZPoint() < 0) {
        Message(qv::str::ThereCurrentlyNoDataPoints, Warning);
        return;
    }
    TZentorClient* client = App ? App->GetClient() : nullptr;
    TOpenSaveDialog::TData fallback;
    TOpenSaveDialog::TData& data = client ? client->TextData : fallback;
    data.FileName = set->name.value_or("");
    if (TFileSaveDialog(this, data, 0, "Save Data Point File").Execute() != IDOK ||
        data.FileName.empty())
        return;
    // A file that cannot be written is reported; the old one stays as it was.
    if (const std::string failure = SaveDataPoints(data.FileName); !failure.empty() && App)
        App->DispMessageBox(this, failure.c_str(), qv::str::GraphingUtility, Warning);
}

std::string TGraphDataPage::SaveDataPoints(const std::string& path) {
    // The result is the text of the failure, empty when the file was written. Without a shown set
    // nothing is written and the text for EINVAL comes back.
    StrDataPnts* set = ShownSet();
    return set ? qv::tools::SaveDataPoints(path, *set, true)
               : qv::win::notWrittenText(path, EINVAL);
}

// ---- Checking ----

bool TGraphDataPage::Refuse(int id, const char* first, const char* second) {
    // The page is brought up before the message, so the user sees the data it speaks of. The
    // result is false in every case, which lets a check end with return Refuse(...).
    SelectPageId(qv::graphsetup::PointsPage);
    Message(id, Warning, first, second);
    return false;
}

bool TGraphDataPage::ComputeValue(const std::string& text, Complex& value) {
    return Hub->ComputeValue(text.c_str(), value);
}

bool TGraphDataPage::CheckData(GraphData* graph) {
    if (!graph)
        return false;
    if (!graph->DataSets.gethead()) {
        if (graph->Functions.filled > 0)
            return true;
        return Refuse(qv::str::GraphFunctionOrPointsContinue, nullptr);
    }
    // The first set that fails ends the check; its message has been given by then. failedPoint
    // stays -1 when no single point is to be shown.
    for (StrDataPnts* set = graph->DataSets.gethead(); set; set = set->next) {
        int failedPoint = -1;
        if (CheckDataSet(*graph, *set, failedPoint))
            continue;
        if (graph == Temp()) {
            // The failing set is shown, scrolled to the point that failed.
            graph->CurrentDataSet = set;
            LoadDataSetList();
            ClearPage();
            LoadDataSet();
            if (failedPoint >= 0)
                SetPointInFocus(failedPoint);
        }
        return false;
    }
    if (graph->GetGraphType() == 1) {
        if (!Hub->SetGraphDataType(graph))
            return false;
        // The type is read after SetGraphDataType, which is given the graph to work on. Layout 2
        // goes through only with types 1, 5, 9, 13 and 14; a refusal leads to the Types page, so
        // Refuse, tied to the Points page, is not used.
        const int type = graph->Type;
        const bool anyLayout = type == 1 || type == 14 || type == 5 || type == 9 || type == 13;
        if (graph->DataLayout == 2 && !anyLayout) {
            SelectPageId(qv::graphsetup::TypesPage);
            Message(qv::str::XAxisCoordinateValues, Warning);
            return false;
        }
        return true;
    }
    return Check3DSets(*graph);
}

bool TGraphDataPage::CheckDataSet(GraphData& graph, StrDataPnts& set, int& failedPoint) {
    const char* name = set.name ? set.name->c_str() : "";
    const bool hasX = set.xlist.filled > 0;
    const bool hasY = set.ylist.filled > 0;
    const bool hasZ = set.GetZDataPoint() != nullptr;
    // The six refusals that follow leave only sets with both x and y, with or without a z.
    if (!hasX && !hasY && !hasZ)
        return Refuse(qv::str::ThereNotAnyData, name);
    if (hasX && !hasY && !hasZ)
        return Refuse(qv::str::ThereNoYZ, name);
    if (!hasX && hasY && !hasZ)
        return Refuse(qv::str::ThereNoXZ, name);
    if (!hasX && !hasY && hasZ)
        return Refuse(qv::str::ThereNoXY, name);
    if (hasZ && hasX && !hasY)
        return Refuse(qv::str::QuantityXZCoordinate, name);
    if (hasZ && !hasX && hasY)
        return Refuse(qv::str::QuantityYZCoordinate, name);
    if (set.xlist.filled != set.ylist.filled) {
        // The first point that lacks a coordinate is named and shown.
        for (int i = 0, last = set.GetMaxXYZPoint(); i <= last; ++i) {
            const bool x = set.GetXDataPoint(i) != nullptr;
            const bool y = set.GetYDataPoint(i) != nullptr;
            if (x && y)
                continue;
            // Indexes count from 0 and the message from 1, so a missing y at index 3 is reported
            // as point 4.
            failedPoint = i;
            const std::string number = std::to_string(i + 1);
            return Refuse(!x && !y ? qv::str::SetPointNoXYValues
                                   : (!x ? qv::str::SetPointNoXValue : qv::str::SetPointNoYValue),
                          number.c_str(), name);
        }
        return Refuse(hasZ ? qv::str::QuantityXYZ : qv::str::QuantityXYCoordinate, name);
    }
    // Equal counts can still sit at different places: x at 0, 1, 2 and y at 0, 1, 3 are three
    // each, but the highest indexes are 2 and 3.
    if (set.xlist.maxfullindex() != set.ylist.maxfullindex())
        return Refuse(qv::str::IncompleteCoordinateValuesDetected, name);
    const bool threeD = graph.GetGraphType() == 2;
    const int highest = set.xlist.maxfullindex();
    // Every point is examined, the last one included.
    for (int i = 0; i <= highest; ++i) {
        const std::string* texts[] = {set.GetXDataPoint(i), set.GetYDataPoint(i),
                                      set.GetZDataPoint()};
        Complex x;
        bool xKnown = false;
        // A coordinate that is missing or cannot be evaluated is passed over here; one with an
        // imaginary part refuses the set.
        for (int c = 0; c < 3; ++c) {
            Complex value;
            if (!texts[c] || !ComputeValue(*texts[c], value))
                continue;
            if (value.im != 0) {
                failedPoint = i;
                return Refuse(qv::str::ImaginaryCoordinateValuesDetected, name);
            }
            if (c == 0) {
                x = value;
                xKnown = true;
            }
        }
        // In a 3-D graph x must rise strictly from point to point. For 1, 2, 2 the pair at indexes
        // 1 and 2 fails and failedPoint is 2, the later of the two.
        if (!threeD || i == highest || !xKnown)
            continue;
        Complex next;
        if (const std::string* text = set.GetXDataPoint(i + 1);
            text && ComputeValue(*text, next) && !(x.re < next.re)) {
            failedPoint = i + 1;
            return Refuse(qv::str::InvalidProgressionXValues, name);
        }
    }
    return true;
}

bool TGraphDataPage::Check3DSets(GraphData& graph) {
    StrDataPnts* first = graph.DataSets.gethead();
    // first is used without a test because CheckData turns away graphs without data sets before it
    // calls this. A single set is enough only when Get3DTypeBit(5) is 1.
    if (!first->next && graph.Get3DTypeBit(5) != 1)
        return Refuse(qv::str::MustMoreThanOne, nullptr);
    auto nameOf = [](const StrDataPnts* set) { return set->name ? set->name->c_str() : ""; };
    for (StrDataPnts* a = first; a; a = a->next) {
        if (!a->GetZDataPoint())
            return Refuse(qv::str::IncompleteCoordinateValuesDetected, nameOf(a));
        // Each pair of sets is compared once, by value, so z texts 2 and 2.0 clash. A z that
        // cannot be evaluated clashes with none.
        for (StrDataPnts* b = a->next; b; b = b->next) {
            if (!b->GetZDataPoint())
                return Refuse(qv::str::IncompleteCoordinateValuesDetected, nameOf(b));
            Complex za, zb;
            if (ComputeValue(*a->GetZDataPoint(), za) && ComputeValue(*b->GetZDataPoint(), zb) &&
                za.re == zb.re && za.im == zb.im)
                return Refuse(qv::str::ZDataPointValues, nameOf(a), nameOf(b));
        }
    }
    // Neighbouring sets are compared for equal x values at the same index; equality carries over
    // from pair to pair, so the first set need not be held against each of the others.
    for (StrDataPnts* a = first; a && a->next; a = a->next) {
        StrDataPnts* b = a->next;
        for (int i = 0, last = a->xlist.maxfullindex(); i <= last; ++i) {
            const std::string* xa = a->GetXDataPoint(i);
            const std::string* xb = b->GetXDataPoint(i);
            if (!xa)
                return Refuse(qv::str::IncompleteCoordinateValuesDetected, nameOf(a));
            if (!xb)
                return Refuse(qv::str::IncompleteCoordinateValuesDetected, nameOf(b));
            Complex va, vb;
            if (ComputeValue(*xa, va) && ComputeValue(*xb, vb) &&
                (va.re != vb.re || va.im != vb.im))
                return Refuse(qv::str::XDataPointValues, nameOf(a), nameOf(b));
        }
    }
    return true;
}
