/*
 * Feeds small document texts to the fixture's load and checks what becomes of the graphs they
 * describe. Most tests build their text with oneGraph, load it, then look in two places: the
 * GraphData in the document's graph list, for what was kept, and sink.messages, for what the user
 * was told. Missing or damaged items should cost as little of the graph as possible and be told in
 * a single notice. The expected notices hold exact wording and counts, so rewording a message
 * means changing them here too.
 */
#include "tests/worksheet/document/documenttest.h"

namespace {

using GraphSectionsTest = DocumentTest;

// A document with one graph named G whose section holds `keys` (lines ended by CR LF).
std::string oneGraph(const std::string& keys) {
    // Graph1=G both names the graph, as the notices quote it, and points to the section [Graph1].
    // The keys come last, so they all land in that section.
    return "text\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\n" + keys;
}

// One damaged section and the outcome expected of it; what labels a failed check, since all cases
// run through the same loop.
struct DamageCase {
    const char* what;
    std::string keys;
    std::size_t messages; // boxes shown while the document loads
    std::string last;
};

TEST_F(GraphSectionsTest, EachDamagedItemIsReportedAndReadingGoesOn) {
    // Data sets, notes and points that cannot be loaded are told in the one repaired notice.
    auto repaired = [this](const std::string& line) {
        // Builds the full text of the box, with the path of the loaded file, because the loop
        // compares whole messages and not parts of them.
        return "File data of \"" + folder.path("in.qvd") +
               "\" could not be completely loaded and was repaired, your file may be corrupt! "
               "Nothing is written back to it until the document is saved.\n\n" +
               line;
    };
    const std::string unnamedSet =
        "Graph \"G\" counts 1 data sets; 1 of them have no name and could not be loaded (#1).";
    const std::string incompleteNote = "Graph \"G\" counts 1 notes; 1 of them lack their text or "
                                       "a position and could not be wholly loaded (#1).";
    // A set's name is the prefix of its point keys: DataSet1=S leads to SNumPts and SPt0. Sets and
    // notes are numbered from 1, points from 0, so the bad SPt1 is told as point #1 and is the
    // second one. The axis cases carry a Function1 because axis variables are not read without a
    // function.
    const std::vector<DamageCase> cases = {
        {"a data set without a name", "Function1=f[x]=x\r\nNumDataSets=1\r\nDataLineWidth1=1\r\n",
         1, repaired(unnamedSet)},
        {"a note without text", "NumNotes=1\r\nNoteYPoint1=2\r\n", 1, repaired(incompleteNote)},
        {"a note without its x position",
         "NumNotes=1\r\nNoteText1=hi\r\nNoteYPoint1=2\r\nNoteIsNote1=1\r\n", 1,
         repaired(incompleteNote)},
        {"an x value that does not evaluate",
         "NumDataSets=1\r\nDataSet1=S\r\nSNumPts=2\r\nSPt0=1,2,\r\nSPt1=1+,2,\r\n", 1,
         repaired("Graph \"G\": values that do not evaluate were left out: the X value of point "
                  "#1 of \"S\".")},
        {"a z value that does not evaluate",
         "NumDataSets=1\r\nDataSet1=S\r\nSNumPts=1\r\nSPt0=1,2,*\r\n", 1,
         repaired("Graph \"G\": values that do not evaluate were left out: the Z value of point "
                  "#0 of \"S\".")},
        {"an axis variable without its point count", "Function1=f[x]=x\r\nXAxisVariable=x(1,2)\r\n",
         1,
         repaired("Graph \"G\": XAxisVariable=x(1,2) does not evaluate: not loaded, kept as "
                  "written.")},
        {"an axis limit that does not evaluate", "Function1=f[x]=x\r\nZAxisVariable=y(1,2,q+)\r\n",
         1,
         repaired("Graph \"G\": ZAxisVariable=y(1,2,q+) does not evaluate: not loaded, kept as "
                  "written.")},
    };
    for (const DamageCase& c : cases) {
        auto document = load(oneGraph(c.keys));
        ASSERT_EQ(document->graphs.count(), 1) << c.what;
        // Stops the test on a wrong count, as back() on an empty list is undefined. The count is
        // per load, so messages of an earlier case must not remain in the sink.
        ASSERT_EQ(sink.messages.size(), c.messages) << c.what;
        EXPECT_EQ(sink.messages.back(), (RecordedMessage{c.last, "File Open", 0x2030})) << c.what;
    }
}

TEST_F(GraphSectionsTest, DamagedItemsStayInTheGraphAsFarAsTheyWereRead) {
    // One section with a gap in the functions, an unnamed first set, an axis without its point
    // count, three incomplete points and a note that has just its x position.
    auto document = load(oneGraph("Function1=f[x]=x\r\nFunction3=g[x]=x\r\n"
                                  "XAxisVariable=x(1,2)\r\nZAxisVariable=z(0,1,5)\r\n"
                                  "NumDataSets=2\r\nDataSet2=S\r\nSNumPts=3\r\nSPt0=1,,\r\n"
                                  "SPt1=,1e+308,\r\nSPt2=q+,7,\r\n"
                                  "NumNotes=1\r\nNoteXPoint1=4\r\n"));
    GraphData& graph = *document->graphs.gethead();
    EXPECT_EQ(graph.Functions.filled, 1) << "functions after a gap are not read";
    EXPECT_EQ(graph.XAxisVariable, nullptr);
    // z(0,1,5) has both limits and a point count, so it loads although the x axis beside it fails.
    ASSERT_NE(graph.ZAxisVariable, nullptr);
    EXPECT_EQ(graph.ZAxisVariable->points, 5);

    ASSERT_EQ(graph.DataSets.count(), 1) << "a set without a name holds nothing: not kept";
    StrDataPnts& set = *graph.DataSets.gethead();
    EXPECT_EQ(set.name, "S");
    EXPECT_EQ(*set.GetXDataPoint(0), "1");
    EXPECT_EQ(*set.GetYDataPoint(0), "1E+308") << "an empty y is a hole";
    // A null x stands for an empty field here and, at point 2, for q+ that does not evaluate; in
    // both cases the y of the point is still kept.
    EXPECT_EQ(set.GetXDataPoint(1), nullptr);
    EXPECT_EQ(*set.GetYDataPoint(1), "1E+308");
    EXPECT_EQ(set.GetXDataPoint(2), nullptr);
    EXPECT_EQ(*set.GetYDataPoint(2), "7");

    GraphNote& note = *graph.Notes.gethead();
    EXPECT_FALSE(note.text);
    EXPECT_EQ(note.XPoint, 4);
    EXPECT_EQ(note.YPoint, 0) << "a missing position is never stored";
    EXPECT_EQ(note.index, 0);
}

TEST_F(GraphSectionsTest, AxisVariablesBelongToGraphsWithFunctions) {
    // x(1,2,3) is well formed, so the null pointer comes from the missing function and not from a
    // bad value. It is passed over without a notice.
    auto document = load(oneGraph("XAxisVariable=x(1,2,3)\r\nNumDataSets=1\r\nDataSet1=S\r\n"
                                  "SNumPts=1\r\nSPt0=1,2,\r\n"));
    EXPECT_EQ(document->graphs.gethead()->XAxisVariable, nullptr);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(GraphSectionsTest, TheViewIsReadForTheKindOfGraph) {
    // A newly made graph supplies the expected defaults, so the checks hold even if those defaults
    // change.
    GraphData fresh(nullptr);
    auto empty = load(oneGraph("Type=5\r\nDepth=99\r\nScale=3.000\r\n"));
    GraphData& none = *empty->graphs.gethead();
    EXPECT_EQ(none.Type, fresh.Type) << "a graph without contents has no type";
    EXPECT_EQ(none.Depth, fresh.Depth);
    EXPECT_EQ(none.Scale, fresh.Scale);

    // The function takes x and y and no Type key is given. With contents present, the same
    // Scale=3.000 that was ignored above is now read.
    auto untyped = load(oneGraph("Function1=g[x,y]=x*y\r\nXAxisVariable=x(0,1,5)\r\n"
                                 "ZAxisVariable=y(0,1,5)\r\nScale=3.000\r\n"));
    GraphData& threeD = *untyped->graphs.gethead();
    EXPECT_EQ(threeD.GetGraphType(), 2);
    EXPECT_EQ(threeD.Type3D, 1u) << "a missing type is the digit word 1";
    EXPECT_FLOAT_EQ(threeD.Scale, 3.0f);
    // No key sets the rotation, so this is the value a graph of this kind gets without one.
    EXPECT_FLOAT_EQ(threeD.XRotation, 25.0f);
}

TEST_F(GraphSectionsTest, AGraphWithoutANameTakesItsKey) {
    // Neither graph has a section of its own, yet both are kept, in file order.
    auto document = load("[SETUP]\r\n[GRAPHS]\r\nGraph1=\r\nGraph2=Second\r\n");
    ASSERT_EQ(document->graphs.count(), 2);
    EXPECT_EQ(document->graphs.gethead()->Name, "Graph1");
    EXPECT_EQ(document->graphs.gettail()->Name, "Second");
}

// However many data sets, notes and points of a graph cannot be loaded, and however many
// a graph counts, one line each tells them: the first of them and how many more.
TEST_F(GraphSectionsTest, ManyLostItemsGiveOneNoticeThatNamesTheFirst) {
    // Gives x values 0+ to 499+, none of which evaluates, each with a valid y of 1.
    std::string points;
    for (int i = 0; i < 500; ++i)
        points += "SPt" + std::to_string(i) + "=" + std::to_string(i) + "+,1,\r\n";
    auto document = load(oneGraph("NumDataSets=9\r\nDataSet4=S\r\nSNumPts=500\r\n" + points +
                                  "NumNotes=2147483647\r\nNoteText2=n\r\n"));
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& notice = sink.messages.front().text;
    // Only DataSet4 is named, so 9 - 1 = 8 are lost: #1, #2 and #3 are listed and #5 to #9 make up
    // the 5 more.
    EXPECT_NE(notice.find("Graph \"G\" counts 9 data sets; 8 of them have no name and could not "
                          "be loaded (#1, #2, #3 and 5 more)."),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("Graph \"G\": values that do not evaluate were left out: the X value "
                          "of point #0 of \"S\", the X value of point #1 of \"S\", the X value "
                          "of point #2 of \"S\" and 497 more."),
              std::string::npos)
        << notice;
    // The count is the largest 32-bit signed integer. Note 2 has a text but no position, so it
    // counts as incomplete too; 2 listed plus 2147483645 gives the total.
    EXPECT_NE(notice.find("Graph \"G\" counts 2147483647 notes; 2147483647 of them lack their "
                          "text or a position and could not be wholly loaded (#1, #2 and "
                          "2147483645 more)."),
              std::string::npos)
        << notice;
    GraphData& graph = *document->graphs.gethead();
    EXPECT_EQ(graph.DataSets.count(), 1) << "the one named";
    // The list ends at NoteText2, so a huge NumNotes does not create a note for every number it
    // counts.
    EXPECT_EQ(graph.Notes.count(), 2) << "the notes up to the last one with a key";
}

} // namespace
