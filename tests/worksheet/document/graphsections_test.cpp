#include "tests/worksheet/document/documenttest.h"

namespace {

using GraphSectionsTest = DocumentTest;

// A document with one graph named G whose section holds `keys` (lines ended by CR LF).
std::string oneGraph(const std::string& keys) {
    return "text\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\n" + keys;
}

struct DamageCase {
    const char* what;
    std::string keys;
    std::size_t messages; // the parser's own boxes come first
    std::string last;
};

TEST_F(GraphSectionsTest, EachDamagedItemIsReportedAndReadingGoesOn) {
    const std::string corrupt = " Your file may be corrupt!";
    const std::vector<DamageCase> cases = {
        {"a data set without a name", "Function1=f[x]=x\r\nNumDataSets=1\r\nDataLineWidth1=1\r\n",
         1,
         "File data for data set 1 of graph \"G\" does not have a name and could not be loaded." +
             corrupt},
        {"a note without text", "NumNotes=1\r\nNoteYPoint1=2\r\n", 1,
         "File data for note 1 of graph \"G\" does not have any text and could not be loaded." +
             corrupt},
        {"a note without its x position",
         "NumNotes=1\r\nNoteText1=hi\r\nNoteYPoint1=2\r\nNoteIsNote1=1\r\n", 1,
         "File data for note 1 of graph \"G\" does not have an X position and could not be "
         "completely loaded." +
             corrupt},
        {"an x value that does not evaluate",
         "NumDataSets=1\r\nDataSet1=S\r\nSNumPts=2\r\nSPt0=1,2,\r\nSPt1=1+,2,\r\n", 2,
         "File data for data set \"S\" (X Data Point #1) in graph \"G\" could not be completely "
         "loaded." +
             corrupt},
        {"a z value that does not evaluate",
         "NumDataSets=1\r\nDataSet1=S\r\nSNumPts=1\r\nSPt0=1,2,*\r\n", 2,
         "File data for data set \"S\" (Z Data Point #0) in graph \"G\" could not be completely "
         "loaded." +
             corrupt},
        {"an axis variable without its point count", "Function1=f[x]=x\r\nXAxisVariable=x(1,2)\r\n",
         1,
         "File data for the variables in graph \"G\" could not be completely loaded, your file "
         "may be corrupt!"},
        {"an axis limit that does not evaluate", "Function1=f[x]=x\r\nZAxisVariable=y(1,2,q+)\r\n",
         2,
         "File data for the variables in graph \"G\" could not be completely loaded, your file "
         "may be corrupt!"},
    };
    for (const DamageCase& c : cases) {
        auto document = load(oneGraph(c.keys));
        ASSERT_EQ(document->graphs.count(), 1) << c.what;
        ASSERT_EQ(sink.messages.size(), c.messages) << c.what;
        EXPECT_EQ(sink.messages.back(), (RecordedMessage{c.last, "File Open", 0x2030})) << c.what;
    }
}

TEST_F(GraphSectionsTest, DamagedItemsStayInTheGraphAsFarAsTheyWereRead) {
    auto document = load(oneGraph("Function1=f[x]=x\r\nFunction3=g[x]=x\r\n"
                                  "XAxisVariable=x(1,2)\r\nZAxisVariable=z(0,1,5)\r\n"
                                  "NumDataSets=2\r\nDataSet2=S\r\nSNumPts=3\r\nSPt0=1,,\r\n"
                                  "SPt1=,1e+308,\r\nSPt2=q+,7,\r\n"
                                  "NumNotes=1\r\nNoteXPoint1=4\r\n"));
    GraphData& graph = *document->graphs.gethead();
    EXPECT_EQ(graph.Functions.filled, 1) << "functions after a gap are not read";
    EXPECT_EQ(graph.XAxisVariable, nullptr);
    ASSERT_NE(graph.ZAxisVariable, nullptr);
    EXPECT_EQ(graph.ZAxisVariable->points, 5);

    ASSERT_EQ(graph.DataSets.count(), 2);
    StrDataPnts& unnamed = *graph.DataSets.gethead();
    EXPECT_FALSE(unnamed.name);
    StrDataPnts& set = *unnamed.next;
    EXPECT_EQ(*set.GetXDataPoint(0), "1");
    EXPECT_EQ(*set.GetYDataPoint(0), "1E+308") << "an empty y is a hole";
    EXPECT_EQ(set.GetXDataPoint(1), nullptr);
    EXPECT_EQ(*set.GetYDataPoint(1), "1E+308");
    EXPECT_EQ(set.GetXDataPoint(2), nullptr);
    EXPECT_EQ(*set.GetYDataPoint(2), "7");

    GraphNote& note = *graph.Notes.gethead();
    EXPECT_FALSE(note.text);
    EXPECT_EQ(note.XPoint, 4) << "after the first report the values are stored as read";
    EXPECT_EQ(note.YPoint, -1);
    EXPECT_EQ(note.index, 0);
}

TEST_F(GraphSectionsTest, AxisVariablesBelongToGraphsWithFunctions) {
    auto document = load(oneGraph("XAxisVariable=x(1,2,3)\r\nNumDataSets=1\r\nDataSet1=S\r\n"
                                  "SNumPts=1\r\nSPt0=1,2,\r\n"));
    EXPECT_EQ(document->graphs.gethead()->XAxisVariable, nullptr);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(GraphSectionsTest, TheViewIsReadForTheKindOfGraph) {
    GraphData fresh(nullptr);
    auto empty = load(oneGraph("Type=5\r\nDepth=99\r\nScale=3.000\r\n"));
    GraphData& none = *empty->graphs.gethead();
    EXPECT_EQ(none.Type, fresh.Type) << "a graph without contents has no type";
    EXPECT_EQ(none.Depth, fresh.Depth);
    EXPECT_EQ(none.Scale, fresh.Scale);

    auto untyped = load(oneGraph("Function1=g[x,y]=x*y\r\nXAxisVariable=x(0,1,5)\r\n"
                                 "ZAxisVariable=y(0,1,5)\r\nScale=3.000\r\n"));
    GraphData& threeD = *untyped->graphs.gethead();
    EXPECT_EQ(threeD.GetGraphType(), 2);
    EXPECT_EQ(threeD.Type3D, 1u) << "a missing type is the digit word 1";
    EXPECT_FLOAT_EQ(threeD.Scale, 3.0f);
    EXPECT_FLOAT_EQ(threeD.XRotation, 25.0f);
}

TEST_F(GraphSectionsTest, AGraphWithoutANameTakesItsKey) {
    auto document = load("[SETUP]\r\n[GRAPHS]\r\nGraph1=\r\nGraph2=Second\r\n");
    ASSERT_EQ(document->graphs.count(), 2);
    EXPECT_EQ(document->graphs.gethead()->Name, "Graph1");
    EXPECT_EQ(document->graphs.gettail()->Name, "Second");
}

} // namespace
