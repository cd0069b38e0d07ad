// The graph sections: "GRAPHS" lists the graphs, and one section per graph holds its
// titles, axis variables, type, colours, view, functions, data sets and notes. Reading
// evaluates every axis limit and coordinate through the document's parser, so that what
// no longer evaluates is reported; the texts are kept as they were written.
#include "worksheet/document/documentfile.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/win/profile/inidocument.h"
#include "qvcommon/inifile.h"
#include "qvcommon/savedtext.h"
#include "worksheet/document/boundedvalue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <tuple>

namespace {

// The section that WriteGraphs fills with one GraphN=name line per graph. ReadGraphs takes each
// key of it as the name of the section that holds that graph.
constexpr std::string_view graphsSection = "GRAPHS";
constexpr COLORREF red = RGB(255, 0, 0);
// The text stored as the Y value of a point that has none. ReadDataSet puts it for an empty Y, for
// one that does not evaluate and for a point whose key is missing.
constexpr const char* hole = "1E+308";

// Graphs, functions, data sets and notes are numbered from 1, so numbered("Label", 3) is Label3.
// The points of a data set are numbered from 0 and build their keys themselves.
std::string numbered(std::string_view key, int n) {
    return std::string(key) + std::to_string(n);
}

// The colours in the order of the file, with the kind of graph they are written for.
enum class For { all, twoD, threeD };
// One row serves both directions: WriteGraphs writes the field under the key, and ReadGraph fills
// it from there. The fallback matters to reading only.
struct ColorKey {
    const char* key;
    COLORREF GraphData::*field;
    COLORREF fallback;
    For kind;
};
// The spelling of a key is part of the file format, GraphForegrondColor included: a changed key
// would no longer find the colour in documents already saved.
constexpr ColorKey colorKeys[] = {
    {"BackgroundColor", &GraphData::BackgroundColor, RGB(64, 128, 128), For::all},
    {"ForegroundColor", &GraphData::ForegroundColor, RGB(0, 0, 0), For::all},
    {"DataAreaBackgroundColor", &GraphData::DataAreaBackgroundColor, RGB(255, 255, 255), For::all},
    {"DataAreaForegroundColor", &GraphData::DataAreaForegroundColor, RGB(0, 0, 0), For::twoD},
    {"FooterBackgroundColor", &GraphData::FooterBackgroundColor, RGB(0, 0, 0), For::all},
    {"FooterForegroundColor", &GraphData::FooterForegroundColor, RGB(255, 255, 255), For::all},
    {"GraphBackgroundColor", &GraphData::GraphBackgroundColor, RGB(0, 0, 0), For::all},
    {"GraphForegrondColor", &GraphData::GraphForegroundColor, red, For::all},
    {"HeaderBackgroundColor", &GraphData::HeaderBackgroundColor, RGB(0, 0, 0), For::all},
    {"HeaderForegroundColor", &GraphData::HeaderForegroundColor, RGB(255, 255, 255), For::all},
    {"LegendBackgroundColor", &GraphData::LegendBackgroundColor, RGB(255, 255, 255), For::all},
    {"LegendForegroundColor", &GraphData::LegendForegroundColor, RGB(0, 0, 0), For::all},
    {"MeshBottomColor", &GraphData::MeshBottomColor, RGB(0, 0, 0), For::threeD},
    {"MeshTopColor", &GraphData::MeshTopColor, RGB(0, 0, 0), For::threeD},
    {"SurfaceBottomColor", &GraphData::SurfaceBottomColor, RGB(0, 0, 0), For::threeD},
    {"SurfaceTopColor", &GraphData::SurfaceTopColor, RGB(255, 255, 255), For::threeD},
};

// Graph type 1 is the 2-D kind and type 2 the 3-D kind. A graph of another type gets just the
// colours marked For::all.
bool writtenFor(For kind, int graphType) {
    return kind == For::all || (kind == For::twoD && graphType == 1) ||
           (kind == For::threeD && graphType == 2);
}

// The view of a 2-D graph: whole numbers within what the view can hold, and switches
// read as non-zero.
struct ViewInt {
    const char* key;
    int GraphData::*field;
    int fallback;
    // Rows that give no bounds accept the full range of an int, so that only the margins and the
    // depth can be replaced for being too small or too large.
    int low = INT_MIN;
    int high = INT_MAX;
};
constexpr int deepest = GraphData::DeepestView;
constexpr int widest = GraphData::WidestMargin;
// The order of the rows is the order of the keys in the file. Reading looks each key up by name,
// so a row may move without harm to saved documents, but its key may not change.
constexpr ViewInt viewInts[] = {
    {"Depth", &GraphData::Depth, 20, 0, deepest},
    {"Inclination", &GraphData::Inclination, 15},
    {"Rotation", &GraphData::Rotation, 10},
    {"DefaultInclination", &GraphData::DefaultInclination, 15},
    {"DefaultRotation", &GraphData::DefaultRotation, 10},
    {"MarginBottom2D", &GraphData::MarginBottom2D, 75, -widest, widest},
    {"MarginTop2D", &GraphData::MarginTop2D, 16, -widest, widest},
    {"MarginLeft2D", &GraphData::MarginLeft2D, 67, -widest, widest},
    {"MarginRight2D", &GraphData::MarginRight2D, 9, -widest, widest},
    {"DefaultMarginBottom2D", &GraphData::DefaultMarginBottom2D, 75, -widest, widest},
    {"DefaultMarginTop2D", &GraphData::DefaultMarginTop2D, 16, -widest, widest},
    {"DefaultMarginLeft2D", &GraphData::DefaultMarginLeft2D, 67, -widest, widest},
    {"DefaultMarginRight2D", &GraphData::DefaultMarginRight2D, 9, -widest, widest},
    {"XAxisLogarithmic", &GraphData::XAxisLogarithmic, 0},
    {"YAxisLogarithmic", &GraphData::YAxisLogarithmic, 0},
};
// The fallback is an int because the switch passes through ReadBoundedInt. It is written as 1 or
// 0, and a 5 in the file reads as true.
struct ViewSwitch {
    const char* key;
    bool GraphData::*field;
    int fallback;
};
constexpr ViewSwitch viewSwitches[] = {
    {"GraphTwoSolutions", &GraphData::GraphTwoSolutions, 1},
    {"AskGraphTwoSolutions", &GraphData::AskGraphTwoSolutions, 1},
    {"ApplyAllLineWidths", &GraphData::ApplyAllLineWidths, 0},
};

// The view of a 3-D graph: single-precision reals written with "%.3f".
struct ViewReal {
    // No bounds stand here: ReadGraph asks GraphData::View3DRange for them by this key, so a new
    // row needs a range there too.
    const char* key;
    float GraphData::*field;
    float fallback;
};
constexpr ViewReal viewReals[] = {
    {"PerspectiveDepth", &GraphData::PerspectiveDepth, 20.0f},
    {"XRotation", &GraphData::XRotation, 25.0f},
    {"YRotation", &GraphData::YRotation, 0.34f},
    {"ZRotation", &GraphData::ZRotation, 310.0f},
    {"XTranslate", &GraphData::XTranslate, 0.0f},
    {"YTranslate", &GraphData::YTranslate, 0.0f},
    {"Scale", &GraphData::Scale, 1.0f},
    {"DefaultPerspectiveDepth", &GraphData::DefaultPerspectiveDepth, 20.0f},
    {"DefaultXRotation", &GraphData::DefaultXRotation, 25.0f},
    {"DefaultYRotation", &GraphData::DefaultYRotation, 0.34f},
    {"DefaultZRotation", &GraphData::DefaultZRotation, 310.0f},
    {"DefaultXTranslate", &GraphData::DefaultXTranslate, 0.0f},
    {"DefaultYTranslate", &GraphData::DefaultYTranslate, 0.0f},
    {"DefaultScale", &GraphData::DefaultScale, 1.0f},
};

// The widths of a line that the Graph Setup styles page offers; a wider pen would take
// the chart's drawing for ever.
constexpr int thinnestLine = 1;
// ReadBoundedInt gets these two as its bounds with 1 as the default, so a width of 0 or 11 becomes
// 1 and is noted as repaired.
constexpr int widestLine = 10;

constexpr int firstChartType = 1;
// ReadGraph turns a 2-D chart type outside 1 to 16 into type 1. It reads the number with the full
// int range, so a 17 is replaced without a line in the repaired notice.
constexpr int lastChartType = 16;

// The functions of a graph in their order.
template <class Visit> void forEachFunction(DynArray<Function, 10>& functions, Visit visit) {
    // Walks the whole capacity and not the filled count, since empty slots are passed over. The
    // visitor numbers the functions it gets, so the keys in the file have no gaps, which ReadGraph
    // needs: it stops at the first number that is missing.
    for (int slot = 0; slot < functions.capacity; ++slot)
        if (Function* function = functions.items[slot])
            visit(*function);
}

// A number read from a file may stand for any count; a count beyond the entries of its
// section cannot be real, since each counted item has keys of its own there.
int boundedCount(int count, const std::vector<qv::win::IniEntry>& entries) {
    // A count of 2000000000 in a section of 40 entries becomes 40, a negative one 0. This keeps a
    // damaged number from driving a loop or filling memory.
    return std::clamp(count, 0, static_cast<int>(entries.size()));
}

// The highest number n up to `limit` of a key "<prefix>n" of the section (0 when none):
// items counted beyond it have no key at all, so nothing of them can be read.
int lastNumbered(const std::vector<qv::win::IniEntry>& entries,
                 std::initializer_list<std::string_view> prefixes, int limit) {
    // With the keys DataSet1 and DataLabel3 and a limit of 5 the answer is 3: a number counts as
    // soon as one of the prefixes carries it, so a set that lost only its name is still visited
    // and reported.
    int last = 0;
    for (const qv::win::IniEntry& entry : entries)
        for (std::string_view prefix : prefixes) {
            const std::string_view key = entry.key;
            // The key must be longer than the prefix, or there is no number to read. Case is
            // ignored in the comparison.
            if (key.size() <= prefix.size() ||
                !qv::win::equalsIgnoringCase(key.substr(0, prefix.size()), prefix))
                continue;
            int n = 0;
            const char* end = key.data() + key.size();
            auto [next, error] = std::from_chars(key.data() + prefix.size(), end, n);
            // The number must reach the end of the key. The key DataSet1NumPts, which belongs to
            // the points of a set named DataSet1, stops at the N and is passed over; a number too
            // large for an int sets the error and is passed over too.
            if (error == std::errc() && next == end && n > last && n <= limit)
                last = n;
        }
    return last;
}

// One line about the items of a graph that a file counts and that could not be loaded:
// how many, and the numbers of the first of them.
std::string lostItems(std::string_view graphName, int counted, std::string_view kind,
                      const std::vector<std::string>& numbers, long long uncounted,
                      std::string_view what) {
    // At most five numbers are spelled out. With seven numbers and three uncounted items ten are
    // lost: five are named and the text ends with "and 5 more".
    constexpr std::size_t named = 5;
    // Summed as long long because the uncounted part comes from a count in the file and can be
    // close to INT_MAX by itself.
    const long long lost = static_cast<long long>(numbers.size()) + uncounted;
    std::string text = "Graph \"" + std::string(graphName) + "\" counts " +
                       std::to_string(counted) + " " + std::string(kind) + "; " +
                       std::to_string(lost) + " of them " + std::string(what);
    // Without numbers, when all the lost items lie beyond the last numbered key, the parenthesis
    // is left out and the total stands alone.
    if (!numbers.empty()) {
        text += " (";
        for (std::size_t i = 0; i < numbers.size() && i < named; ++i)
            text += (i == 0 ? "#" : ", #") + numbers[i];
        if (const long long more = lost - static_cast<long long>(std::min(named, numbers.size())))
            text += " and " + std::to_string(more) + " more";
        text += ")";
    }
    return text + ".";
}

} // namespace

// Writes the list of graphs first and then one section per graph. Sections are named by the
// position of the graph and not by its name, so two graphs of the same name, or a name that would
// make a poor section header, cause no clash.
bool DocumentFile::WriteGraphs() {
    LinkList<GraphData>& graphs = content.Graphs;
    // Without graphs not even the GRAPHS header is written, and ReadGraphs then finds no entries.
    // The return also protects the division by the count below.
    if (graphs.count() == 0)
        return true;
    Announce("Writing And Saving Graphs", 5);
    const int share = 100 / graphs.count();
    int percent = 5;

    writer->Section(graphsSection);
    int n = 1;
    for (GraphData* graph = graphs.gethead(); graph != nullptr; graph = graph->next, ++n)
        writer->Write(numbered("Graph", n), graph->Name);

    // The second walk must number the graphs as the first did: the N of a section is what ties it
    // to its line in GRAPHS.
    n = 1;
    for (GraphData* graph = graphs.gethead(); graph != nullptr; graph = graph->next, ++n) {
        const std::string section = numbered("Graph", n);
        writer->Section(section);
        // An empty title is left out, since ReadGraph takes a missing key as an empty title.
        for (auto [key, title] :
             {std::pair{"Header", &graph->Header}, std::pair{"Footer", &graph->Footer},
              std::pair{"XAxisTitle", &graph->XAxisTitle},
              std::pair{"YAxisTitle", &graph->YAxisTitle},
              std::pair{"ZAxisTitle", &graph->ZAxisTitle}})
            if (!title->empty())
                writer->Write(key, *title);
        // A loaded variable is written in the form name(low,high,points) that splitAxisVariable
        // takes apart. The kept text goes out only while there is no variable, so one that the
        // user has set since then replaces what could not be loaded.
        for (auto [key, variable, kept] :
             {std::tuple{"XAxisVariable", graph->XAxisVariable.get(), &graph->KeptXAxisVariable},
              std::tuple{"ZAxisVariable", graph->ZAxisVariable.get(), &graph->KeptZAxisVariable}})
            if (variable != nullptr)
                writer->Write(key, variable->name + "(" + variable->GetVarIncValueStr(14) + ")");
            else if (!kept->empty())
                writer->Write(key, *kept);

        const int type = graph->GetGraphType();
        if (type == 1)
            writer->WriteInt("Type", graph->Type);
        else if (type == 2)
            writer->Write("Type", std::to_string(graph->Type3D));
        // The test for the grid lines stands outside the test of the kind and compares the field,
        // not the position: ShowGridLines follows DataAreaBackgroundColor in the file for every
        // type of graph.
        for (const ColorKey& color : colorKeys) {
            if (writtenFor(color.kind, type))
                writer->WriteColor(color.key, graph->*color.field);
            if (color.field == &GraphData::DataAreaBackgroundColor)
                writer->WriteInt("ShowGridLines", graph->ShowGridLines);
        }
        if (type == 1) {
            for (const ViewInt& view : viewInts)
                writer->WriteInt(view.key, graph->*view.field);
            for (const ViewSwitch& view : viewSwitches)
                writer->WriteInt(view.key, graph->*view.field ? 1 : 0);
        } else if (type == 2) {
            for (const ViewReal& view : viewReals)
                writer->Write(view.key, qvdoc::realText(graph->*view.field));
        }

        // One counter runs through the loaded functions and then the kept ones, so that Function1,
        // Function2 and so on follow each other without a gap.
        int k = 1;
        forEachFunction(graph->Functions, [&](Function& function) {
            Parser& parser = content.parser;
            // The body comes from the parser when it still knows the function, so a function
            // redefined since the graph was made is saved with its present body. The graph's own
            // copy serves when the parser no longer has it.
            const int current = parser.find_function(function.full_name);
            const std::string* body = current >= 0 ? parser.get_func_value(current) : nullptr;
            writer->Write(numbered("Function", k),
                          function.full_name + "=" + (body ? *body : function.value));
            if (!function.label.empty())
                writer->Write(numbered("Label", k), function.label);
            // The presence of this key is itself information: ReadGraph sets color_set when it
            // finds the key. Writing the colour always would turn an unset colour into a chosen
            // one.
            if (function.color_set)
                writer->WriteColor(numbered("FuncLineColor", k), function.color);
            writer->WriteInt(numbered("FuncLineWidth", k), function.line_width);
            ++k;
        });
        // Kept entries go behind the loaded functions and may get a new number: if Function1 was
        // kept and Function2 loaded, they change places on the next save. Label, colour and width
        // move along under the same number, as the texts that were read.
        for (const GraphData::KeptFunction& kept : graph->KeptFunctions) {
            writer->Write(numbered("Function", k), kept.entry);
            writer->WriteText(numbered("Label", k), kept.label);
            writer->WriteText(numbered("FuncLineColor", k), kept.lineColor);
            writer->WriteText(numbered("FuncLineWidth", k), kept.lineWidth);
            ++k;
        }

        if (graph->DataSets.count() > 0) {
            writer->WriteInt("NumDataSets", graph->DataSets.count());
            // The number is the place of the set in the list: it goes up even for a set without a
            // name, for which WriteDataSet writes nothing.
            k = 1;
            for (StrDataPnts* set = graph->DataSets.gethead(); set != nullptr; set = set->next)
                WriteDataSet(*set, k++);
        }
        const int notes = graph->Notes.count();
        if (notes > 0) {
            writer->WriteInt("NumNotes", notes);
            k = 1;
            for (GraphNote* note = graph->Notes.gethead(); note != nullptr;
                 note = note->next, ++k) {
                if (const std::string* text = note->GetIniNote())
                    writer->Write(numbered("NoteText", k), *text);
                writer->WriteInt(numbered("NoteXPoint", k), note->XPoint);
                writer->WriteInt(numbered("NoteYPoint", k), note->YPoint);
                writer->WriteInt(numbered("NoteIsNote", k), note->NoteIsNote ? 1 : 0);
            }
        }
        percent += share;
        SetPercent(percent);
        // Asked once per graph, after its section is complete. The section stands only in the
        // writer's memory, so stopping here leaves the file on disk as it was.
        if (Cancelled())
            return false;
    }
    return true;
}

void DocumentFile::WriteDataSet(StrDataPnts& set, int k) {
    if (!set.name || set.name->empty())
        return;
    const std::string& name = *set.name;
    writer->Write(numbered("DataSet", k), name);
    if (set.label && !set.label->empty())
        writer->Write(numbered("DataLabel", k), *set.label);
    if (set.LineColorSet)
        writer->WriteColor(numbered("DataLineColor", k), set.LineColor);
    writer->WriteInt(numbered("DataLineWidth", k), set.LineWidth);
    // GetMaxXYZPoint gives the highest index in use, and indexes start at 0, hence the one added.
    const int points = set.GetMaxXYZPoint() + 1;
    // A set without X and Y values keeps its name, label and line, but no NumPts key; the reader
    // then takes the count as 0.
    if (set.xlist.filled == 0 && set.ylist.filled == 0)
        return;
    // The name starts the keys of the points: written so that it reads back as a key.
    const std::string stem = qv::saved::KeyName(name);
    // A set named data with two points gives dataNumPts=2, dataPt0 and dataPt1.
    writer->WriteInt(stem + "NumPts", points);
    // A data set has a single Z value, which is repeated in each of its points.
    const std::string* z = set.GetZDataPoint();
    for (int i = 0; i < points; ++i) {
        const std::string* x = set.GetXDataPoint(i);
        // A missing X or Y is written as an empty part, which keeps the point at its index.
        // ReadDataSet reads an empty X back as no value and an empty Y as a hole.
        const std::string* y = set.GetYDataPoint(i);
        writer->Write(stem + "Pt" + std::to_string(i),
                      IniFile::PointText(x ? *x : "", y ? *y : "", z ? *z : ""));
    }
}

// Goes through the lines of GRAPHS, whose key names a section and whose value is the title of the
// graph, and lets ReadGraph fill each new graph from its section.
bool DocumentFile::ReadGraphs() {
    const std::vector<qv::win::IniEntry>& graphs = reader->Entries(graphsSection);
    if (graphs.empty()) {
        SetPercent(100);
        return true;
    }
    Announce("Reading And Defining Graphs, Please Wait!", 0);
    // The first 10 percent are given at once and the graphs share the other 90. With four graphs
    // the share is 22, of which ReadGraph adds 5 four times: the gauge reaches 90, and the last
    // SetPercent closes the gap that the rounding leaves.
    const int share = 90 / static_cast<int>(graphs.size());
    int percent = 10;
    SetPercent(percent);
    for (const qv::win::IniEntry& entry : graphs) {
        // The graph joins the list before it is read, so a cancelled load leaves the graph it was
        // working on in the list, partly filled.
        GraphData* graph = content.Graphs.add();
        if (graph == nullptr)
            return false;
        // A graph listed without a name is called by its key, for example Graph2, so that messages
        // about it have something to say.
        graph->SetName((entry.value.empty() ? entry.key : entry.value).c_str());
        // Only noted here: ReadGraph still runs on the missing section, finds no keys and gives
        // the graph the default values.
        if (!reader->HasSection(entry.key))
            Repaired("Graph \"" + graph->Name + "\" is listed without its section [" + entry.key +
                     "]: its definition was lost, and it is loaded empty.");
        if (!ReadGraph(*graph, entry.key, share, percent))
            return false;
    }
    SetPercent(100);
    return true;
}

namespace {

// "name(low,high,points)" split into its four texts; false when a part is missing.
bool splitAxisVariable(const std::string& value, std::string& name, std::string (&limits)[3]) {
    // The first opening and the last closing parenthesis are taken, so limits may hold parentheses
    // of their own: x(0,2*(1+1),50) gives the name x and the texts 0, 2*(1+1) and 50.
    const std::size_t open = value.find('(');
    const std::size_t close = value.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    name = value.substr(0, open);
    std::string_view inner = std::string_view(value).substr(open + 1, close - open - 1);
    for (int i = 0; i < 3; ++i) {
        // The first two commas separate the texts. The third text is not searched and takes all
        // that is left, which substr does when it is given npos.
        const std::size_t comma = i < 2 ? inner.find(',') : std::string_view::npos;
        if (i < 2 && comma == std::string_view::npos)
            return false;
        limits[i] = inner.substr(0, comma);
        if (i < 2)
            inner.remove_prefix(comma + 1);
    }
    // When the answer is false, the name and some limits may already be filled; the caller uses
    // them only after a true answer.
    return !name.empty();
}

} // namespace

// Fills a graph in an order that matters: functions come before the axis variables, which are read
// only if a function was loaded, and the colours and the view come last, because which of them
// apply depends on the type of the graph as filled by then.
bool DocumentFile::ReadGraph(GraphData& graph, const std::string& section, int share,
                             int& percent) {
    Parser& parser = content.parser;
    const std::vector<qv::win::IniEntry>& entries = reader->Entries(section);
    const std::string graphName = graph.Name;
    // Called four times, after the functions, the axis variables, the data sets and at the end, so
    // each call adds a quarter of the graph's share.
    auto advance = [&] {
        percent += share / 4;
        SetPercent(percent);
    };

    graph.SetHeader(reader->GetString(section, "Header", "").c_str(), true);
    graph.SetFooter(reader->GetString(section, "Footer", "").c_str(), true);
    graph.SetXAxisTitle(reader->GetString(section, "XAxisTitle", "").c_str(), true);
    graph.SetYAxisTitle(reader->GetString(section, "YAxisTitle", "").c_str(), true);
    graph.SetZAxisTitle(reader->GetString(section, "ZAxisTitle", "").c_str(), true);

    // The functions have no count in the file: the first number that is missing or empty ends the
    // list.
    for (int n = 1;; ++n) {
        const std::string value = reader->GetString(section, numbered("Function", n), "");
        if (value.empty())
            break;
        // Split at the first equals sign, so the body may hold others: f(x)=x=1 gives the name
        // f(x) and the body x=1.
        const std::size_t equals = value.find('=');
        if (equals != std::string::npos) {
            auto* function = new Function(value.substr(0, equals), value.substr(equals + 1));
            graph.Functions.add(function);
            const std::string label = reader->GetString(section, numbered("Label", n), "");
            if (!label.empty())
                function->SetFuncLabel(label);
            // Tests for the key and not for a good value: a colour that cannot be read becomes
            // red, is noted, and still counts as set.
            if (reader->Value(section, numbered("FuncLineColor", n))) {
                function->color =
                    static_cast<int>(ReadColor(section, numbered("FuncLineColor", n), red));
                function->color_set = true;
            }
            function->line_width =
                ReadBoundedInt(section, numbered("FuncLineWidth", n), 1, thinnestLine, widestLine);
        } else {
            // Label, colour and width are taken as raw texts without bounds or defaults, so that
            // WriteGraphs can give back what the file held.
            graph.KeptFunctions.push_back({value, reader->Value(section, numbered("Label", n)),
                                           reader->Value(section, numbered("FuncLineColor", n)),
                                           reader->Value(section, numbered("FuncLineWidth", n))});
            NotLoaded("Graph \"" + graphName + "\":", {numbered("Function", n), value},
                      "has no \"=\"");
        }
        if (Cancelled())
            return false;
    }
    advance();

    // Counts loaded functions only; entries that went to KeptFunctions are not among them.
    if (graph.Functions.filled > 0) {
        // Each row joins a key with the setter for a variable that evaluates and the field for the
        // text of one that does not, so both axes share the same steps.
        for (auto [key, setter, kept] :
             {std::tuple{"XAxisVariable", &GraphData::SetXAxisVar, &GraphData::KeptXAxisVariable},
              std::tuple{"ZAxisVariable", &GraphData::SetZAxisVar,
                         &GraphData::KeptZAxisVariable}}) {
            const std::string value = reader->GetString(section, key, "");
            if (value.empty())
                continue;
            std::string name;
            std::string limits[3];
            Complex values[3];
            bool evaluated = splitAxisVariable(value, name, limits);
            // Silent: what does not evaluate is named in the repaired notice.
            for (int i = 0; i < 3 && evaluated; ++i) {
                parser.eval_exp(limits[i], values[i], true, true, false);
                // The first limit that fails ends the loop. A real part that is infinite or not a
                // number counts as failed, since it could not serve as an end of the axis.
                evaluated = !parser.IsAnError() && std::isfinite(values[i].re);
            }
            if (evaluated) {
                // A count of 50.9 becomes 50 and one of -3 becomes 0. The upper bound is tested
                // while the number is still a double, because the cast to long below needs a value
                // that fits.
                double points = std::max(std::trunc(values[2].re), 0.0);
                // More points than a graph can hold would only fail at every build.
                if (points > double(GraphData::MostAxisPoints)) {
                    points = double(GraphData::DefaultAxisPoints);
                    ReplacedByDefault(section, key, value,
                                      name + "(" + limits[0] + "," + limits[1] + "," +
                                          std::to_string(GraphData::DefaultAxisPoints) + ")");
                }
                Variable axis(name, values[0], values[1], static_cast<long>(points));
                (graph.*setter)(&axis);
            }
            if (!evaluated) {
                // The setter was not called, and WriteGraphs writes the kept text only when the
                // axis has no variable, so the user's text survives the next save.
                graph.*kept = value;
                NotLoaded("Graph \"" + graphName + "\":", {key, value}, "does not evaluate");
            }
            if (Cancelled())
                return false;
        }
    }
    advance();

    // What of the graph's data sets and notes cannot be loaded is told in one line each
    // of the repaired notice, however much it is.
    GraphLosses losses;
    // The count in the file is taken as it is and kept for the notice, while the loop runs to the
    // last number that has a key. With NumDataSets=1000 and keys up to DataSet3, three sets are
    // read and 997 are reported as uncounted.
    const int declaredSets = ReadBoundedInt(section, "NumDataSets", 0, 0, INT_MAX);
    const int sets =
        lastNumbered(entries, {"DataSet", "DataLabel", "DataLineColor", "DataLineWidth"},
                     boundedCount(declaredSets, entries));
    for (int k = 1; k <= sets; ++k) {
        StrDataPnts* set = graph.DataSets.add();
        if (set == nullptr)
            return false;
        ReadDataSet(*set, section, graphName, losses, k);
        // A set without a name holds nothing and no file can hold it: it is not kept, so
        // that the graph reads back the same after a save.
        if (!set->name)
            graph.DataSets.del(set);
        if (Cancelled())
            return false;
    }
    // The difference cannot be negative: lastNumbered never goes beyond the limit, and the limit
    // never beyond the declared count.
    if (!losses.unnamedSets.empty() || declaredSets > sets)
        Repaired(lostItems(graphName, declaredSets, "data sets", losses.unnamedSets,
                           declaredSets - sets, "have no name and could not be loaded"));
    RepairedPoints("Graph \"" + graphName + "\"", losses);
    advance();

    // Counted like the data sets, but a note that lacks something stays in the graph with what
    // could be read of it; a data set without a name is removed.
    const int declaredNotes = ReadBoundedInt(section, "NumNotes", 0, 0, INT_MAX);
    const int notes = lastNumbered(entries, {"NoteText", "NoteXPoint", "NoteYPoint", "NoteIsNote"},
                                   boundedCount(declaredNotes, entries));
    for (int n = 1; n <= notes; ++n) {
        GraphNote* note = graph.Notes.add();
        if (note == nullptr)
            return false;
        ReadNote(*note, section, losses, n);
        if (Cancelled())
            return false;
    }
    if (!losses.notes.empty() || declaredNotes > notes)
        Repaired(lostItems(graphName, declaredNotes, "notes", losses.notes, declaredNotes - notes,
                           "lack their text or a position and could not be wholly loaded"));

    // The kind is asked of the graph and not read from the file: the Type key only chooses a chart
    // within the kind. Asked any earlier, the answer would come from a graph not yet filled.
    const int type = graph.GetGraphType();
    // Colours of the other kind are neither read nor reset, so they keep the values the graph was
    // created with.
    for (const ColorKey& color : colorKeys)
        if (writtenFor(color.kind, type))
            graph.*color.field = ReadColor(section, color.key, color.fallback);
    if (Cancelled())
        return false;

    // A missing Type reads as 1. A written 0 skips both branches, so that the type and the whole
    // view stay as the graph was created.
    const int typeValue = ReadBoundedInt(section, "Type", 1, INT_MIN, INT_MAX);
    if (typeValue != 0 && type == 1) {
        graph.Type =
            typeValue >= firstChartType && typeValue <= lastChartType ? typeValue : firstChartType;
        for (const ViewInt& view : viewInts)
            graph.*view.field =
                ReadBoundedInt(section, view.key, view.fallback, view.low, view.high);
        for (const ViewSwitch& view : viewSwitches)
            graph.*view.field =
                ReadBoundedInt(section, view.key, view.fallback, INT_MIN, INT_MAX) != 0;
    } else if (typeValue != 0 && type == 2) {
        // Taken over without the range test that a 2-D type gets above.
        graph.Type3D = static_cast<unsigned long>(static_cast<unsigned>(typeValue));
        for (const ViewReal& view : viewReals) {
            const auto [low, high] = GraphData::View3DRange(view.key);
            graph.*view.field =
                static_cast<float>(ReadBoundedReal(section, view.key, view.fallback, low, high));
        }
    }
    graph.ShowGridLines = ReadBoundedInt(section, "ShowGridLines", 1, INT_MIN, INT_MAX);
    advance();
    return true;
}

// Stores the coordinates as the texts of the file. Evaluating them serves only to find out whether
// they can be used; the result is thrown away.
void DocumentFile::ReadDataSet(StrDataPnts& set, std::string_view section,
                               std::string_view graphName, GraphLosses& losses, int k) {
    Parser& parser = content.parser;
    const std::string name = reader->GetString(section, numbered("DataSet", k), "");
    // The name is left unset, which is the sign for ReadGraph to remove the set again. Its points
    // could not be found anyway, since their keys begin with the name.
    if (name.empty()) {
        losses.unnamedSets.push_back(std::to_string(k));
        return;
    }
    set.SetName(name.c_str());
    set.SetLabel(reader->GetString(section, numbered("DataLabel", k), "").c_str());
    if (reader->Value(section, numbered("DataLineColor", k))) {
        set.LineColor = ReadColor(section, numbered("DataLineColor", k), red);
        set.LineColorSet = true;
    }
    set.LineWidth =
        ReadBoundedInt(section, numbered("DataLineWidth", k), 1, thinnestLine, widestLine);

    // Silent: what does not evaluate is told in the one line about the graph's losses.
    auto evaluates = [&](const std::string& text) {
        Complex value;
        parser.eval_exp(text, value, true, true, false);
        return !parser.IsAnError();
    };
    // A name that a key cannot hold as it is was written escaped; a file of an older
    // version wrote every name as it is.
    std::string stem = qv::saved::KeyName(name);
    // The escaped form is tried first. The plain name is used only when NumPts exists under it and
    // not under the escaped form; for a name that needs no escaping both are the same key.
    if (!reader->Value(section, stem + "NumPts") && reader->Value(section, name + "NumPts"))
        stem = name;
    const int points = boundedCount(ReadBoundedInt(section, stem + "NumPts", 0, 0, INT_MAX),
                                    reader->Entries(section));
    bool missingReported = false;
    // A missing point still takes its index, without X and with a hole for Y. If point 2 of 5 is
    // lost, points 3 and 4 stay where they were.
    for (int i = 0; i < points; ++i) {
        const std::optional<std::string> point =
            reader->Value(section, stem + "Pt" + std::to_string(i));
        // Only the first missing point is named, so that a set cut short does not fill the notice
        // with a line for each point.
        if (!point && !missingReported) {
            Repaired("Data set \"" + name + "\" of graph \"" + std::string(graphName) +
                     "\" lacks point #" + std::to_string(i) + " and may lack more: they are lost.");
            missingReported = true;
        }
        std::string x, y, z;
        IniFile::ParsePoint(point.value_or(""), x, y, z);
        const std::string index = std::to_string(i);
        if (x.empty() || !evaluates(x)) {
            set.PutXDataPoint(nullptr, i);
            if (!x.empty())
                losses.points.push_back("the X value of point #" + index + " of \"" + name + "\"");
        } else {
            set.PutXDataPoint(x.c_str(), i);
        }
        // The mark of a hole is recognised before anything is evaluated, and in either case of its
        // letter, so a saved hole never counts as a value.
        if (y.empty() || qv::win::equalsIgnoringCase(y, hole)) {
            set.PutYDataPoint(hole, i);
        } else if (evaluates(y)) {
            set.PutYDataPoint(y.c_str(), i);
        } else {
            // A hole, as the empty value that a save writes for it reads.
            set.PutYDataPoint(hole, i);
            losses.points.push_back("the Y value of point #" + index + " of \"" + name + "\"");
        }
        // The Z value belongs to the whole set and is set anew by each point, so the last point
        // read decides it.
        if (z.empty() || !evaluates(z)) {
            set.PutZDataPoint(nullptr);
            if (!z.empty())
                losses.points.push_back("the Z value of point #" + index + " of \"" + name + "\"");
        } else {
            set.PutZDataPoint(z.c_str());
        }
    }
}

void DocumentFile::ReadNote(GraphNote& note, std::string_view section, GraphLosses& losses, int n) {
    // A note that lacks both its text and a position is listed once, so the number of losses stays
    // a number of notes.
    bool reported = false;
    auto report = [&] {
        if (!reported)
            losses.notes.push_back(std::to_string(n));
        reported = true;
    };
    const std::string text = reader->GetString(section, numbered("NoteText", n), "");
    if (!text.empty())
        note.SetNote(text.c_str());
    else
        report();
    // A missing item is reported (the note once) and never stored, so that the note keeps
    // a position that it writes and reads back alike.
    auto item = [&](const char* key) -> std::optional<int> {
        // The default of -1 stands for a missing item, and the field then keeps the value the new
        // note came with.
        const int value = ReadBoundedInt(section, numbered(key, n), -1, INT_MIN, INT_MAX);
        if (value == -1) {
            report();
            return std::nullopt;
        }
        return value;
    };
    if (auto x = item("NoteXPoint"))
        note.XPoint = *x;
    if (auto y = item("NoteYPoint"))
        note.YPoint = *y;
    if (auto kind = item("NoteIsNote"))
        note.SetIsNote(*kind != 0);
    // The keys count notes from 1, the index from 0.
    note.index = n - 1;
}

COLORREF DocumentFile::ReadColor(std::string_view section, std::string_view key,
                                 COLORREF fallback) {
    // KeysOf and ReplacedIn are bound to the section, so qvdoc::readColor needs to know only the
    // key and the default.
    return qvdoc::readColor(KeysOf(section), ReplacedIn(section), key, fallback);
}

// Names the first three values and counts the others: of five lost values three are spelled out,
// followed by "and 2 more". ReadGraph calls it once after all data sets, so a graph gets at most
// one such line.
void DocumentFile::RepairedPoints(std::string_view owner, const GraphLosses& losses) {
    if (losses.points.empty())
        return;
    constexpr std::size_t named = 3;
    std::string text = std::string(owner) + ": values that do not evaluate were left out: ";
    for (std::size_t i = 0; i < losses.points.size() && i < named; ++i)
        text += (i == 0 ? "" : ", ") + losses.points[i];
    if (losses.points.size() > named)
        text += " and " + std::to_string(losses.points.size() - named) + " more";
    Repaired(text + ".");
}
