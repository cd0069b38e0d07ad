/*
 * Keeps what a graph shows: functions, data sets, axis variables, titles, colours and notes, and
 * derives defaults for them. SetComVarList works out which variables the functions share, and
 * DelUncommonVars then drops an axis that is not among them, so it needs the list to be current.
 * Titles carry a flag that tells the user's text from a generated one. Notes and data point labels
 * share one list, told apart by NoteIsNote; a label keeps its set number in XPoint and its point
 * in YPoint, with the functions numbered before the data sets. Adding or removing a set therefore
 * means renumbering labels.
 */
#include "engine/graphdata.h"

#include "numerics/roundeddecimal.h"
#include "qvcommon/inifile.h"

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr const char* kOrientationSection = "Graph Default Orientation";
constexpr const char* kColorSection = "Graph Default Colors";

// The settings keys of the 16 colours, in field order ("GraphForegrond" as every file has
// it).
constexpr const char* kColorKeys[16] = {
    "Background",       "Foreground",       "DataAreaBackground", "DataAreaForeground",
    "FooterBackground", "FooterForeground", "GraphBackground",    "GraphForegrond",
    "HeaderBackground", "HeaderForeground", "LegendBackground",   "LegendForeground",
    "MeshBottom",       "MeshTop",          "SurfaceBottom",      "SurfaceTop"};

// A new copy of `variable`; one without a range gets `points` points.
std::unique_ptr<Variable> axisCopy(const Variable* variable, long points) {
    if (variable == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<Variable>(variable);
    if (copy->points < 2) {
        copy->SetVarNumPoints(points);
    }
    return copy;
}

// Gives 10 to the power k - 1, the place value of decimal digit k counted from 1 at the right: 1
// for k = 1, 100 for k = 3.
unsigned long powerOfTen(int k) {
    unsigned long p = 1;
    for (int i = 1; i < k; ++i) {
        p *= 10;
    }
    return p;
}

// Shared by all graphs and raised before use, so the first graph gets 1. Numbers are not given
// back when a graph is destroyed.
unsigned long lastGraphNumber = 0;

} // namespace

GraphData::GraphData(const char* name) : Number(++lastGraphNumber) {
    SetName(name);
    SetDefault3DAttributes();
}

GraphData::ViewRange GraphData::View3DRange(std::string_view key) {
    // A scale is limited by a number and its reciprocal, so shrinking and enlarging stop at the
    // same factor; other values reach equally far on both sides of zero.
    if (key.ends_with("Scale"))
        return {1 / WidestView3D, WidestView3D};
    return {-WidestView3D, WidestView3D};
}

GraphData::~GraphData() {
    Clear();
}

void GraphData::SetDefaultOrientation(const IniFile* settings) {
    if (settings == nullptr) {
        return;
    }
    Depth = settings->GetInt(kOrientationSection, "Depth2D", 20);
    Inclination = settings->GetInt(kOrientationSection, "Inclination2D", 15);
    Rotation = settings->GetInt(kOrientationSection, "Rotation", 10);
    // Whole degrees as the settings keep them; what the view cannot hold takes the default.
    auto view = [&](const char* key, int fallback) {
        const double value = settings->GetInt(kOrientationSection, key, fallback);
        const auto [low, high] = View3DRange(key);
        // A value out of range is replaced by the fallback, not moved to the nearer limit. The
        // fallback itself is not checked, so the range has to include each one passed below, up to
        // 310.
        return static_cast<float>(value >= low && value <= high ? value : fallback);
    };
    PerspectiveDepth = view("PerspectiveDepth", 20);
    XRotation = view("XRotation3D", 25);
    YRotation = view("YRotation3D", 0);
    ZRotation = view("ZRotation3D", 310);
}

void GraphData::SetDefaultColors(const IniFile* settings) {
    if (settings == nullptr) {
        return;
    }
    // A newly built graph supplies the initial colours, whatever this one has now. Building it
    // uses up a graph number, so the numbers of real graphs can have gaps.
    const GraphData defaults;
    // Entry i of this array, of initial and of kColorKeys must mean the same colour. A different
    // order in one of them would still compile and load colours into the wrong fields.
    COLORREF* fields[16] = {
        &BackgroundColor,         &ForegroundColor,       &DataAreaBackgroundColor,
        &DataAreaForegroundColor, &FooterBackgroundColor, &FooterForegroundColor,
        &GraphBackgroundColor,    &GraphForegroundColor,  &HeaderBackgroundColor,
        &HeaderForegroundColor,   &LegendBackgroundColor, &LegendForegroundColor,
        &MeshBottomColor,         &MeshTopColor,          &SurfaceBottomColor,
        &SurfaceTopColor};
    const COLORREF* initial[16] = {
        &defaults.BackgroundColor,         &defaults.ForegroundColor,
        &defaults.DataAreaBackgroundColor, &defaults.DataAreaForegroundColor,
        &defaults.FooterBackgroundColor,   &defaults.FooterForegroundColor,
        &defaults.GraphBackgroundColor,    &defaults.GraphForegroundColor,
        &defaults.HeaderBackgroundColor,   &defaults.HeaderForegroundColor,
        &defaults.LegendBackgroundColor,   &defaults.LegendForegroundColor,
        &defaults.MeshBottomColor,         &defaults.MeshTopColor,
        &defaults.SurfaceBottomColor,      &defaults.SurfaceTopColor};
    for (int i = 0; i < 16; ++i) {
        settings->GetColor(kColorSection, kColorKeys[i], *initial[i], *fields[i]);
    }
}

void GraphData::SaveDefaultColors(const IniFile* settings) const {
    if (settings == nullptr) {
        return;
    }
    // The order must follow kColorKeys here too, or saved colours come back under other names.
    const COLORREF colors[16] = {
        BackgroundColor,         ForegroundColor,       DataAreaBackgroundColor,
        DataAreaForegroundColor, FooterBackgroundColor, FooterForegroundColor,
        GraphBackgroundColor,    GraphForegroundColor,  HeaderBackgroundColor,
        HeaderForegroundColor,   LegendBackgroundColor, LegendForegroundColor,
        MeshBottomColor,         MeshTopColor,          SurfaceBottomColor,
        SurfaceTopColor};
    for (int i = 0; i < 16; ++i) {
        char text[32];
        // A COLORREF holds red in its lowest byte, then green, then blue: 0x00FF8000 is written as
        // 0,128,255.
        std::snprintf(text, sizeof text, "%d,%d,%d", static_cast<int>(colors[i] & 0xFF),
                      static_cast<int>((colors[i] >> 8) & 0xFF),
                      static_cast<int>((colors[i] >> 16) & 0xFF));
        settings->WriteString(kColorSection, kColorKeys[i], text);
    }
}

void GraphData::Clear() {
    ClearTitles();
    XAxisVariable.reset();
    ZAxisVariable.reset();
    CLXAxisVariable.reset();
    CLZAxisVariable.reset();
    Functions.flush();
    CommonVariables.flush();
    DataSets.flush();
    Notes.flush();
    // The flush has emptied the list, so a pointer to one of its data sets must not remain. Name,
    // directory, colours and 3D attributes are left as they are.
    CurrentDataSet = nullptr;
}

void GraphData::SetName(const char* text) {
    if (text != nullptr) {
        Name = text;
    }
}

void GraphData::SetDirectory(const char* text) {
    if (text != nullptr) {
        Directory = text;
    }
}

namespace {

// Null changes neither the text nor the flag, while an empty string is stored as a title. The flag
// decides later whether a default may replace the text.
void setTitle(std::string& title, bool& flag, const char* text, bool userSet) {
    if (text != nullptr) {
        title = text;
        flag = userSet;
    }
}

} // namespace

void GraphData::SetHeader(const char* text, bool userSet) {
    setTitle(Header, HeaderSet, text, userSet);
}

void GraphData::SetFooter(const char* text, bool userSet) {
    setTitle(Footer, FooterSet, text, userSet);
}

void GraphData::SetXAxisTitle(const char* text, bool userSet) {
    setTitle(XAxisTitle, XAxisTitleSet, text, userSet);
}

void GraphData::SetYAxisTitle(const char* text, bool userSet) {
    setTitle(YAxisTitle, YAxisTitleSet, text, userSet);
}

void GraphData::SetZAxisTitle(const char* text, bool userSet) {
    setTitle(ZAxisTitle, ZAxisTitleSet, text, userSet);
}

// Appends to what the buffer holds, so the caller puts a prefix in or clears it first. Functions
// f[x] and g[x] with a data set d give "f[x] , g[x] , d". Empty function slots are skipped, but a
// data set without a name still adds its separator.
void GraphData::AddDefaultTitleString(std::string& buffer) const {
    bool first = true;
    auto append = [&](const std::string& name) {
        if (!first) {
            buffer += " , ";
        }
        buffer += name;
        first = false;
    };
    for (int i = 0; i < Functions.capacity; ++i) {
        if (const Function* f = Functions.items[static_cast<std::size_t>(i)]) {
            append(f->full_name);
        }
    }
    for (const StrDataPnts* set = DataSets.gethead(); set != nullptr; set = set->next) {
        append(set->name.value_or(""));
    }
}

void GraphData::SetDefaultHeader(bool force) {
    // An empty header set by the user is kept, unlike an empty axis title, which the axis setters
    // below treat as missing. A generated header clears the flag, so later calls can renew it.
    if (!HeaderSet || force) {
        Header = "Graph of: ";
        AddDefaultTitleString(Header);
        HeaderSet = false;
    }
}

void GraphData::SetDefaultFooter(bool force) {
    if (!FooterSet || force) {
        Footer = "Graph of: ";
        AddDefaultTitleString(Footer);
        FooterSet = false;
    }
}

void GraphData::SetDefaultYAxisTitle(bool force) {
    if (YAxisTitleSet && !YAxisTitle.empty() && !force) {
        return;
    }
    YAxisTitle.clear();
    AddDefaultTitleString(YAxisTitle);
    YAxisTitleSet = false;
}

void GraphData::SetDefaultXAxisTitle(bool force) {
    // Without an axis variable there is no name to use, and the old title stays even with force.
    if (!XAxisVariable || (XAxisTitleSet && !XAxisTitle.empty() && !force)) {
        return;
    }
    XAxisTitle = XAxisVariable->name;
    XAxisTitleSet = false;
}

void GraphData::SetDefaultZAxisTitle(bool force) {
    if (!ZAxisVariable || (ZAxisTitleSet && !ZAxisTitle.empty() && !force)) {
        return;
    }
    ZAxisTitle = ZAxisVariable->name;
    ZAxisTitleSet = false;
}

void GraphData::ClearTitles() {
    // Placeholder texts; with the flags cleared below, the default setters may replace them
    // without force.
    Header = "Header";
    Footer = "Footer";
    XAxisTitle.clear();
    YAxisTitle.clear();
    ZAxisTitle.clear();
    XAxisTitleSet = YAxisTitleSet = ZAxisTitleSet = FooterSet = HeaderSet = false;
}

void GraphData::SetXAxisVar(const Variable* variable) {
    const StrDataPnts* first = DataSets.gethead();
    // This count matters for a variable with fewer than two points of its own; axisCopy leaves
    // other counts alone. A first data set with 50 x values then gives an axis of 50 points.
    long points =
        first != nullptr && first->xlist.filled >= 2 ? first->xlist.filled : DefaultAxisPoints;
    XAxisVariable = axisCopy(variable, points);
    // Passing null removes the axis but leaves its title text in place.
    if (XAxisVariable && !XAxisTitleSet) {
        SetDefaultXAxisTitle(false);
    }
}

void GraphData::SetZAxisVar(const Variable* variable) {
    ZAxisVariable = axisCopy(variable, DefaultAxisPoints);
    if (ZAxisVariable && !ZAxisTitleSet) {
        SetDefaultZAxisTitle(false);
    }
}

// The worksheet's variable exactly as it was, so that it gets its value back after a build.
void GraphData::SetCLXAxisVar(const Variable* variable) {
    CLXAxisVariable = variable ? std::make_unique<Variable>(variable) : nullptr;
}

void GraphData::SetCLZAxisVar(const Variable* variable) {
    CLZAxisVariable = variable ? std::make_unique<Variable>(variable) : nullptr;
}

int GraphData::GetNumXAxisPoints() const {
    return XAxisVariable ? static_cast<int>(XAxisVariable->points) : 0;
}

int GraphData::GetNumZAxisPoints() const {
    return ZAxisVariable ? static_cast<int>(ZAxisVariable->points) : 0;
}

void GraphData::SetComVarList() {
    CommonVariables.flush();
    if (functionCount() == 0) {
        return;
    }
    // The range of a new common variable: the first data set's x values, else 1 to 10.
    Complex low{1, 0}, high{10, 0};
    long points = DefaultAxisPoints;
    if (StrDataPnts* first = DataSets.gethead(); first != nullptr && first->xlist.filled >= 2) {
        const std::string* lowText = nullptr;
        const std::string* highText = nullptr;
        // Takes the first and last x values present by position, not the smallest and largest: 5,
        // 2, 9 give the range 5 to 9. The check for two filled points above is what lets both
        // pointers be dereferenced after the loop.
        for (int i = 0; i < first->xlist.capacity; ++i) {
            if (const std::string* x = first->GetXDataPoint(i)) {
                lowText = lowText == nullptr ? x : lowText;
                highText = x;
            }
        }
        low = {static_cast<double>(qv::rounded::readText(lowText->c_str())), 0};
        high = {static_cast<double>(qv::rounded::readText(highText->c_str())), 0};
        points = first->xlist.filled;
    }
    auto find = [&](const std::string& name) {
        for (Variable* v = CommonVariables.gethead(); v != nullptr; v = v->next) {
            if (v->name == name) {
                return v;
            }
        }
        return static_cast<Variable*>(nullptr);
    };
    // First pass: collects each parameter name once over all functions. For f[a,b,c] the order of
    // adding is c, a, b.
    for (int i = 0; i < Functions.capacity; ++i) {
        const Function* f = Functions.items[static_cast<std::size_t>(i)];
        if (f == nullptr || f->parameters.empty()) {
            continue;
        }
        // The last parameter first, then the first to the next-to-last.
        std::vector<const std::string*> order{&f->parameters.back()};
        for (std::size_t p = 0; p + 1 < f->parameters.size(); ++p) {
            order.push_back(&f->parameters[p]);
        }
        for (const std::string* name : order) {
            if (find(*name) == nullptr) {
                Variable* v = CommonVariables.add();
                *v = Variable(*name, low, high, points);
            }
        }
    }
    // Second pass: drops a variable as soon as one function lacks it. From f[x,y] and g[x,z] the
    // first pass collects y, x, z and x remains; a function without parameters leaves nothing.
    for (Variable* v = CommonVariables.gethead(); v != nullptr;) {
        // Read before the inner loop, because del may remove v and its link with it; the break
        // keeps v from being used after that.
        Variable* following = v->next;
        for (int i = 0; i < Functions.capacity; ++i) {
            const Function* f = Functions.items[static_cast<std::size_t>(i)];
            if (f != nullptr && !f->IsFuncVariable(v->name)) {
                CommonVariables.del(v);
                break;
            }
        }
        v = following;
    }
}

// Compares by name with CommonVariables as SetComVarList last left it. If that list is empty, both
// axes are removed.
void GraphData::DelUncommonVars() {
    auto common = [&](const std::unique_ptr<Variable>& axis) {
        for (Variable* v = CommonVariables.gethead(); v != nullptr; v = v->next) {
            if (v->name == axis->name) {
                return true;
            }
        }
        return false;
    };
    if (XAxisVariable && !common(XAxisVariable)) {
        SetXAxisVar(nullptr);
    }
    if (ZAxisVariable && !common(ZAxisVariable)) {
        SetZAxisVar(nullptr);
    }
}

// Returns 0 for an empty graph, 1 for a plane one and 2 for a spatial one. A single data set with
// z values is enough for 2; otherwise both axis variables must be present.
int GraphData::GetGraphType() const {
    if (functionCount() == 0 && DataSets.count() == 0) {
        return 0;
    }
    for (const StrDataPnts* set = DataSets.gethead(); set != nullptr; set = set->next) {
        if (set->zvalue) {
            return 2;
        }
    }
    return XAxisVariable && ZAxisVariable ? 2 : 1;
}

bool GraphData::IsGraphData() const {
    return functionCount() > 0 || DataSets.count() > 0;
}

bool GraphData::DataPointsEqual() const {
    const StrDataPnts* first = DataSets.gethead();
    if (first == nullptr) {
        return true;
    }
    // The x axis sets the count to match; without one, the first data set does. An axis of 100
    // points with sets of 100 and 80 gives false, and a graph without data sets gives true.
    int n = GetNumXAxisPoints();
    if (n == 0) {
        n = first->xlist.filled;
    }
    for (const StrDataPnts* set = first; set != nullptr; set = set->next) {
        if (set->xlist.filled != n) {
            return false;
        }
    }
    return true;
}

int GraphData::Get3DTypeBit(unsigned long word, int k) {
    if (k < 1) {
        return 0;
    }
    // For word 1234 and k = 2, 1234 / 10 is 123, and the remainder by 10 is the digit 3.
    return static_cast<int>((word / powerOfTen(k)) % 10);
}

void GraphData::Set3DTypeBit(unsigned long& word, int k, int value) {
    if (k < 1) {
        return;
    }
    // Takes the old digit out and puts the new one in: 1234 with k = 2 and value 7 becomes 1234 -
    // 30 + 70 = 1274. The value must lie in 0 to 9, or it would spill into the neighbouring
    // digits.
    unsigned long place = powerOfTen(k);
    word = word - place * static_cast<unsigned long>(Get3DTypeBit(word, k)) +
           place * static_cast<unsigned long>(value);
}

void GraphData::SetDefault3DAttributes(unsigned long& word) {
    // Sets digits 1 to 4 to one and 5 to 7 to zero, so a word of 0 becomes 1111. Higher digits
    // keep their values.
    for (int k = 1; k <= 7; ++k) {
        Set3DTypeBit(word, k, k <= 4 ? 1 : 0);
    }
}

void GraphData::SetNote(const char* text, int xPoint, int yPoint, int index, bool isNote) {
    GraphNote* note = Notes.add();
    note->SetNote(text);
    note->XPoint = xPoint;
    note->YPoint = yPoint;
    note->index = index;
    note->SetIsNote(isNote);
}

// Adds a new entry with the same contents; the note passed in stays with its owner.
void GraphData::SetNote(const GraphNote* note) {
    if (note != nullptr) {
        SetNote(note->text ? note->text->c_str() : nullptr, note->XPoint, note->YPoint, note->index,
                note->NoteIsNote);
    }
}

void GraphData::DeleteNote(int index) {
    for (GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        if (note->index == index) {
            Notes.del(note);
            // The loop must end here, since its step would read next from the deleted note.
            break;
        }
    }
    // Closes the gap: after deleting 1 from the indexes 0, 1, 2, 3 the rest are 0, 1, 2.
    DecrementNoteIndexes(index);
}

// Numbers notes and labels together from 0 in list order.
void GraphData::ResetNoteIndexes() {
    int index = 0;
    for (GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        note->index = index++;
    }
}

void GraphData::DecrementNoteIndexes(int index) {
    for (GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        if (note->index > index) {
            --note->index;
        }
    }
}

int GraphData::GetNumNotes() const {
    int count = 0;
    for (const GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        count += note->NoteIsNote ? 1 : 0;
    }
    return count;
}

int GraphData::GetNumLabels(int set) const {
    int count = 0;
    for (const GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        // A set of -1 counts the labels of all sets.
        count += !note->NoteIsNote && (set == -1 || note->XPoint == set) ? 1 : 0;
    }
    return count;
}

int GraphData::GetNumLabels(int first, int last) const {
    int count = 0;
    for (const GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        // Both ends belong to the range, so first equal to last counts one set.
        count += !note->NoteIsNote && note->XPoint >= first && note->XPoint <= last ? 1 : 0;
    }
    return count;
}

GraphNote* GraphData::GetLabel(int set, int point) const {
    for (GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        if (!note->NoteIsNote && note->XPoint == set && note->YPoint == point) {
            // The entry still belongs to Notes, so the pointer is of no use once that note is
            // deleted.
            return note;
        }
    }
    return nullptr;
}

// Calls doomed once for each entry, which lets the callback also change the entries it keeps, as
// RemoveLabelSet does. The previous link is read first because del may take the entry away.
// Indexes are not closed up here; ResetNoteIndexes does that.
template <class Doomed> void GraphData::deleteNotes(Doomed doomed) {
    for (GraphNote* note = Notes.gettail(); note != nullptr;) {
        GraphNote* previous = note->prev;
        if (doomed(*note)) {
            Notes.del(note);
        }
        note = previous;
    }
}

void GraphData::RemoveLabelSet(int k, bool isFunction) {
    // Data sets are numbered after the functions: with 3 functions, data set 0 is set 3. Its
    // labels go, and those of set 4 move down to 3. For a data set, functionCount() must still be
    // the count by which the labels were numbered.
    const int set = isFunction ? k : functionCount() + k;
    deleteNotes([set](GraphNote& note) {
        if (note.NoteIsNote) {
            return false;
        }
        if (note.XPoint == set) {
            return true;
        }
        if (note.XPoint > set) {
            --note.XPoint;
        }
        return false;
    });
}

void GraphData::FlushNotes() {
    deleteNotes([](const GraphNote& note) { return note.NoteIsNote; });
}

void GraphData::FlushLabels() {
    deleteNotes([](const GraphNote& note) { return !note.NoteIsNote; });
}

void GraphData::IncrementLabelSets(int functions) {
    for (GraphNote* note = Notes.gethead(); note != nullptr; note = note->next) {
        // Frees the number functions - 1 for a new last function: with functions = 3, labels of
        // sets 2, 3 and 4 move to 3, 4 and 5. The argument therefore counts the new function as
        // well.
        if (!note->NoteIsNote && note->XPoint >= functions - 1) {
            ++note->XPoint;
        }
    }
}
