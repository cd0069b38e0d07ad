// The graph definition, its data sets and its notes.
#include "engine/graphdata.h"
#include "qvcommon/inifile.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The new Function is handed to the graph's list as a pointer, and no test deletes it.
void addFunction(GraphData& graph, const char* fullName) {
    graph.Functions.add(new Function(fullName, "1"));
}

// The x texts go to points 0, 1, 2 and so on, in the order given; without them the set is added
// with no points. A null name is allowed, and DefaultTitles relies on that.
StrDataPnts* addDataSet(GraphData& graph, const char* name, std::vector<const char*> xs = {}) {
    StrDataPnts* set = graph.DataSets.add();
    set->SetName(name);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        set->PutXDataPoint(xs[i], static_cast<int>(i));
    }
    return set;
}

// Names come out in list order, from the head along next, so the tests check the order of the
// variables as well as which ones are there.
std::vector<std::string> commonNames(const GraphData& graph) {
    std::vector<std::string> names;
    for (Variable* v = graph.CommonVariables.gethead(); v != nullptr; v = v->next) {
        names.push_back(v->name);
    }
    return names;
}

TEST(GraphData, ANewDefinition) {
    GraphData graph("g1");
    EXPECT_EQ(graph.Name, "g1");
    EXPECT_EQ(graph.Header, "Header");
    EXPECT_EQ(graph.Footer, "Footer");
    EXPECT_EQ(graph.Type, 1);
    EXPECT_EQ(graph.Type3D, 1111u);
    // Type and GetGraphType are separate: Type starts at 1, while GetGraphType works out its
    // answer from the axis variables and data, and gives 0 when there are none.
    EXPECT_EQ(graph.GetGraphType(), 0);
    EXPECT_FALSE(graph.IsGraphData());
    EXPECT_TRUE(graph.FuncsChanged && graph.DataSetsChanged && graph.AttribsChanged);
    EXPECT_FALSE(graph.GraphChanged || graph.Reload || graph.ApplyToAll || graph.RootLabels ||
                 graph.Simulation);
    EXPECT_TRUE(graph.GraphTwoSolutions && graph.AskGraphTwoSolutions);
    EXPECT_EQ(graph.BackgroundColor, RGB(64, 128, 128));
    EXPECT_EQ(graph.GraphForegroundColor, RGB(255, 0, 0));
    EXPECT_FLOAT_EQ(graph.YRotation, 0.34f);
    EXPECT_EQ(graph.DefaultMarginLeft2D, 67);
}

TEST(GraphData, DefaultTitles) {
    GraphData graph;
    addFunction(graph, "f[x]");
    addFunction(graph, "g[x]");
    addDataSet(graph, "d");
    // With false, a default title is built only if the user has not set one. The functions' names
    // come first, then the data sets', joined by " , ".
    graph.SetDefaultHeader(false);
    EXPECT_EQ(graph.Header, "Graph of: f[x] , g[x] , d");
    graph.SetHeader("Mine", true);
    graph.SetDefaultHeader(false);
    EXPECT_EQ(graph.Header, "Mine");
    // True replaces even a title the user set, and clears HeaderSet, so later defaults apply
    // again.
    graph.SetDefaultHeader(true);
    EXPECT_EQ(graph.Header, "Graph of: f[x] , g[x] , d");
    EXPECT_FALSE(graph.HeaderSet);

    graph.SetFooter("Kept", true);
    graph.SetDefaultFooter(false);
    EXPECT_EQ(graph.Footer, "Kept");
    // The false marks this text as not set by the user, which is why the next default may
    // overwrite it although "Kept" survived.
    graph.SetFooter("Replaced", false);
    graph.SetDefaultFooter(false);
    EXPECT_EQ(graph.Footer, "Graph of: f[x] , g[x] , d");
    graph.SetDefaultYAxisTitle(false);
    EXPECT_EQ(graph.YAxisTitle, "f[x] , g[x] , d");

    addDataSet(graph, nullptr); // a data set without a name keeps its separator
    graph.SetDefaultHeader(true);
    EXPECT_EQ(graph.Header, "Graph of: f[x] , g[x] , d , ");

    graph.ClearTitles();
    EXPECT_EQ(graph.Header, "Header");
    EXPECT_EQ(graph.YAxisTitle, "");
}

TEST(GraphData, AxisVariablesAndGraphType) {
    GraphData graph;
    addFunction(graph, "f[x]");
    Variable x("x", {2, 0}, true);
    graph.SetXAxisVar(&x);
    // x has no range and there is no data set to take a size from, so the count falls back to 25.
    EXPECT_EQ(graph.GetNumXAxisPoints(), 25);
    EXPECT_EQ(graph.XAxisTitle, "x");
    EXPECT_EQ(graph.GetGraphType(), 1);
    // This variable carries a range, -1 to 1, and its own count of 7, which is used unchanged.
    Variable z("t", {-1, 0}, {1, 0}, 7);
    graph.SetZAxisVar(&z);
    EXPECT_EQ(graph.GetNumZAxisPoints(), 7);
    EXPECT_EQ(graph.ZAxisTitle, "t");
    EXPECT_EQ(graph.GetGraphType(), 2);

    // Taking the variable off the axis drops the point count to 0 but leaves the title standing.
    graph.SetXAxisVar(nullptr);
    EXPECT_EQ(graph.XAxisVariable, nullptr);
    EXPECT_EQ(graph.XAxisTitle, "x");
    EXPECT_EQ(graph.GetNumXAxisPoints(), 0);

    // A variable without a range on the x axis takes the first data set's size.
    addDataSet(graph, "d", {"1", "2", "3"});
    graph.SetXAxisVar(&x);
    EXPECT_EQ(graph.GetNumXAxisPoints(), 3);
    EXPECT_TRUE(graph.DataPointsEqual());
    addDataSet(graph, "e", {"1", "2"});
    EXPECT_FALSE(graph.DataPointsEqual());
    // With the z variable gone, the z point added next is all that still makes this graph type 2.
    graph.SetZAxisVar(nullptr);
    graph.DataSets.gettail()->PutZDataPoint("5");
    EXPECT_EQ(graph.GetGraphType(), 2);
}

TEST(GraphData, CommonVariablesInTheVariablesPagesOrder) {
    GraphData graph;
    addFunction(graph, "f[x,y]");
    addFunction(graph, "g[y,x,t]");
    // Only variables that both functions take are kept: t occurs in g alone and is left out.
    graph.SetComVarList();
    EXPECT_EQ(commonNames(graph), (std::vector<std::string>{"y", "x"}));
    Variable* y = graph.CommonVariables.gethead();
    // No data set is present here, so a common variable gets the range 1 to 10 with 25 points.
    EXPECT_EQ(y->low, (Complex{1, 0}));
    EXPECT_EQ(y->high, (Complex{10, 0}));
    EXPECT_EQ(y->points, 25);

    // A single function of x and y puts y first, so x stays on the x axis of the page.
    GraphData single;
    addFunction(single, "h[x,y]");
    addDataSet(single, "d", {"0.5", "2", "4.5"});
    single.SetComVarList();
    EXPECT_EQ(commonNames(single), (std::vector<std::string>{"y", "x"}));
    // With a data set, the limits come from its x texts, 0.5 and 4.5, and the count from its three
    // points.
    EXPECT_EQ(single.CommonVariables.gethead()->low, (Complex{0.5, 0}));
    EXPECT_EQ(single.CommonVariables.gethead()->high, (Complex{4.5, 0}));
    EXPECT_EQ(single.CommonVariables.gethead()->points, 3);

    Variable t("t", {0, 0}, true);
    // t belongs to g but not to f, so DelUncommonVars must take it off the x axis.
    graph.SetXAxisVar(&t);
    graph.DelUncommonVars();
    EXPECT_EQ(graph.XAxisVariable, nullptr);
}

TEST(GraphData, ThreeDTypeDigits) {
    GraphData graph;
    // Type3D holds its flags as decimal digits, counted from 1 at the right. Setting digit 5 adds
    // 10000 to 1111, and clearing digit 2 below takes 10 away, giving 1101. A digit beyond the
    // number's length reads as 0.
    graph.Set3DTypeBit(5, 1);
    EXPECT_EQ(graph.Type3D, 11111u);
    unsigned long word = 1111;
    EXPECT_EQ(GraphData::Get3DTypeBit(word, 6), 0);
    EXPECT_EQ(GraphData::Get3DTypeBit(word, 4), 1);
    GraphData::Set3DTypeBit(word, 2, 0);
    EXPECT_EQ(word, 1101u);
    unsigned long zero = 0;
    GraphData::SetDefault3DAttributes(zero);
    EXPECT_EQ(zero, 1111u);
}

TEST(GraphData, NotesAndLabelSets) {
    GraphData graph;
    addFunction(graph, "f[x]");
    addFunction(graph, "g[x]");
    // For a label the two numbers after the text are its label set and its number in that set; the
    // next one is its index in the list. Label sets count the functions first, so here 0 and 1 are
    // functions and 2 and 3 are data sets.
    graph.SetNote("(1 , 2)", 0, 1, 0, false);
    graph.SetNote("(3 , 4)", 2, 0, 1, false);
    graph.SetNote("(5 , 6)", 3, 0, 2, false);
    graph.SetNote("a note", 40, 50, 3, true);
    EXPECT_EQ(graph.GetNumNotes(), 1);
    // -1 counts the labels of all sets, without the note; two arguments count a range of sets,
    // both ends included.
    EXPECT_EQ(graph.GetNumLabels(-1), 3);
    EXPECT_EQ(graph.GetNumLabels(2, 3), 2);
    EXPECT_EQ(*graph.GetLabel(0, 1)->xtext, "1");

    graph.RemoveLabelSet(0, false); // data set 0 is label set 2
    // Removing set 2 moves the labels of set 3 down by one, so "(5 , 6)" is now found in set 2.
    EXPECT_EQ(graph.GetNumLabels(2), 1);
    EXPECT_EQ(*graph.GetLabel(2, 0)->xtext, "5");
    EXPECT_EQ(graph.GetNumLabels(3), 0);

    addFunction(graph, "h[x]");
    graph.IncrementLabelSets(3); // the data set's labels follow the three functions
    EXPECT_EQ(graph.GetNumLabels(3), 1);
    EXPECT_EQ(graph.GetNumLabels(0), 1);

    graph.DeleteNote(0);
    EXPECT_EQ(graph.GetLabel(0, 1), nullptr);
    // Two entries are left, yet the last still carries index 2; the numbers run from 0 without a
    // gap only after ResetNoteIndexes.
    EXPECT_EQ(graph.Notes.gettail()->index, 2);
    graph.ResetNoteIndexes();
    EXPECT_EQ(graph.Notes.gettail()->index, 1);
    graph.FlushLabels();
    EXPECT_EQ(graph.GetNumLabels(-1), 0);
    EXPECT_EQ(graph.GetNumNotes(), 1);
    graph.FlushNotes();
    EXPECT_EQ(graph.Notes.count(), 0);
}

TEST(GraphData, SettingsFileSections) {
    ScratchFolder folder;
    const std::string path = folder.path("Quarvel.ini");
    folder.write("Quarvel.ini", "[Graph Default Orientation]\r\nYRotation3D=45\r\nDepth2D=30\r\n"
                                "[Graph Default Colors]\r\nBackground=1,2,3\r\n");
    IniFile settings(path);
    GraphData graph;
    graph.SetDefaultOrientation(&settings);
    graph.SetDefaultColors(&settings);
    EXPECT_FLOAT_EQ(graph.YRotation, 45.0f);
    // Reading the file changes the current rotation but not the built-in default. ZRotation has no
    // key in the file and keeps its default of 310.
    EXPECT_FLOAT_EQ(graph.DefaultYRotation, 0.34f);
    EXPECT_EQ(graph.Depth, 30);
    EXPECT_FLOAT_EQ(graph.ZRotation, 310.0f);
    EXPECT_EQ(graph.BackgroundColor, RGB(1, 2, 3));
    EXPECT_EQ(graph.SurfaceTopColor, RGB(255, 255, 255));

    graph.GraphForegroundColor = RGB(10, 20, 30);
    graph.SaveDefaultColors(&settings);
    // Colors are stored as decimal red, green and blue. The key has to be spelled exactly like
    // this to be found.
    EXPECT_EQ(settings.GetString("Graph Default Colors", "GraphForegrond", ""), "10,20,30");
    EXPECT_EQ(settings.GetString("Graph Default Colors", "Background", ""), "1,2,3");
    // A new graph starts with RGB(255, 0, 0), so 10, 20, 30 can only have come from the file.
    GraphData reread;
    reread.SetDefaultColors(&settings);
    EXPECT_EQ(reread.GraphForegroundColor, RGB(10, 20, 30));
}

TEST(GraphNote, TextsAndLabelCoordinates) {
    GraphNote note;
    // This has to come before SetNote, which splits a text into coordinates only when the object
    // is a label. The line break is kept as "||" in the settings file, where a value takes one
    // line.
    note.SetIsNote(true);
    note.SetNote("first||second");
    EXPECT_EQ(*note.text, "first\r\nsecond");
    EXPECT_EQ(*note.GetIniNote(), "first||second");
    note.SetNote("(1 , 2)");
    EXPECT_FALSE(note.xtext.has_value()); // a note has no coordinates

    struct Case {
        const char* text;
        std::optional<std::string> x, y, z;
    };
    // Coordinates need the parentheses and a comma with a blank on each side. Blanks around the
    // whole are ignored, and the parts stay texts, so "a" is accepted.
    const Case labels[] = {
        {"(1.5 , 2)", "1.5", "2", {}}, {"(1 , 2 , 3)", "1", "2", "3"}, {"  (a , b) ", "a", "b", {}},
        {"(1,2)", {}, {}, {}},         {"1 , 2", {}, {}, {}},
    };
    for (const Case& c : labels) {
        GraphNote label;
        label.SetNote(c.text);
        EXPECT_EQ(label.xtext, c.x) << c.text;
        EXPECT_EQ(label.ytext, c.y) << c.text;
        EXPECT_EQ(label.ztext, c.z) << c.text;
    }
    GraphNote empty;
    EXPECT_EQ(empty.GetIniNote(), nullptr);
}

// Graph Setup copies every data set of the graph it opens, also one of the hundreds of
// thousands of points that a Quick Graph leaves. The set's lists have just grown past a
// doubling, so that most of their slots stand empty above the last point: a copy that looked
// for the last point again at every point would not end within the suite's time.
TEST(DataSets, ACopyOfAManyPointSetEnds) {
    constexpr int points = 720896;
    StrDataPnts set("many");
    for (int k = 0; k < points; ++k) {
        set.PutXDataPoint(std::to_string(k).c_str(), k);
        set.PutYDataPoint(std::to_string(-k).c_str(), k);
    }
    // This guards the test's premise: the capacity must exceed 720896 + 360448 = 1081344. If the
    // lists grew differently, the copy would no longer meet the many empty slots it is tested
    // with.
    ASSERT_GT(set.xlist.capacity, points + points / 2);
    StrDataPnts copy;
    copy.CopyTexts(set);
    EXPECT_EQ(copy.GetMaxXYZPoint(), points - 1);
    EXPECT_EQ(copy.GetNumXYZPoints(), points);
    EXPECT_EQ(*copy.GetXDataPoint(points - 1), std::to_string(points - 1));
    EXPECT_EQ(*copy.GetYDataPoint(points - 1), std::to_string(1 - points));
}

TEST(DataSets, PointsKeepTheirNumbersUntilDeleted) {
    StrDataPnts set("d");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(set.PutXDataPoint(std::to_string(k * 10).c_str(), k), 1);
    }
    // A null text empties point 3 without moving point 4; DeleteXDataPoint closes the gap, so "40"
    // moves from 4 to 3.
    EXPECT_EQ(set.PutXDataPoint(nullptr, 3), 0);
    EXPECT_EQ(set.GetXDataPoint(3), nullptr);
    EXPECT_EQ(*set.GetXDataPoint(4), "40");
    EXPECT_TRUE(set.DeleteXDataPoint(3));
    EXPECT_EQ(*set.GetXDataPoint(3), "40");
    EXPECT_EQ(set.GetXDataPoint(500), nullptr);
    EXPECT_EQ(set.GetMaxXYZPoint(), 3);
    EXPECT_TRUE(set.InsertXDataPoint("5", 1));
    EXPECT_EQ(*set.GetXDataPoint(2), "10");
    set.PutYDataPoint("y", 6);
    EXPECT_EQ(set.GetMaxXYZPoint(), 6);
    // The x list holds five points and the y list one, at 6. The count is that of the fullest
    // list, not the highest number plus one, which would be 7.
    EXPECT_EQ(set.GetNumXYZPoints(), 5);

    StrDataPnts empty;
    EXPECT_EQ(empty.GetMaxXYZPoint(), -1);
    // Without a number, a point is appended, and a deletion takes the last one, returning false
    // once the list is empty.
    empty.PutZDataPoint("1");
    EXPECT_EQ(empty.GetMaxXYZPoint(), 0);
    EXPECT_TRUE(empty.DeleteZDataPoint());
    EXPECT_FALSE(empty.DeleteZDataPoint());

    DataPnts values("v");
    EXPECT_TRUE(values.PutXDataPoint({1, 2}, 2));
    EXPECT_EQ(*values.GetXDataPoint(2), (Complex{1, 2}));
    // Storing at 2 leaves 0 and 1 empty; an empty point and one past the end both read as null.
    EXPECT_EQ(values.GetXDataPoint(1), nullptr);
    EXPECT_EQ(values.GetYDataPoint(99), nullptr);
}

} // namespace
