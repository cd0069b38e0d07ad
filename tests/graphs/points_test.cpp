// The Points page of the Graph Setup sheet driven offscreen: texts typed into the grid and
// kept as typed, the grid scrolled, data sets named, point files loaded and saved, and the
// data sets checked before a graph is built.
#include "tests/graphs/setupfixture.h"

#include "graphs/setup/graphdataedit.h"
#include "tests/support/scratchfolder.h"

#include <QApplication>
#include <QWidget>

#include <fstream>

class PointsPage : public GraphSetup {
protected:
    // A new graph led on to the Points page through "Graph Data Points".
    void addGraphOfPoints() {
        openSheet();
        graphs().BNClickedAdd();
        graphs().BNClickedGraphPoints();
        ASSERT_NE(document().GetGraphDataPage(false), nullptr);
    }
    void focus(TWindow* control) const {
        QWidget* widget = control->GetHandle();
        QApplication::setActiveWindow(widget->window());
        widget->setFocus();
        QApplication::processEvents();
    }
    // Types `text` into the cell of `row` and leaves it for the next cell.
    void enterCell(int row, bool x, const char* text) {
        TGraphDataEdit* edit = data().GetEdit(row, x);
        focus(edit);
        edit->SetText(text);
        focus(data().GetEdit(row, !x));
    }
    StrDataPnts& shown() const { return *temp().CurrentDataSet; }
    // Answers the next file dialog with `path`.
    void chooseFile(const std::string& path) {
        script.then([path](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return IDOK;
        });
    }
};

TEST_F(PointsPage, TextsAreKeptAsTypedAndWhatIsNotRealIsRefused) {
    addGraphOfPoints();
    data().BNClickedAddDataSet();
    enterCell(1, true, "1+1");
    ASSERT_NE(shown().GetXDataPoint(0), nullptr);
    EXPECT_EQ(*shown().GetXDataPoint(0), "1+1");
    EXPECT_TRUE(temp().DataSetsChanged);
    EXPECT_TRUE(document().GetCurrentGraph()->GraphChanged);

    // The square root of -1 is refused; the cell keeps the focus and nothing is stored.
    script.answer(IDOK);
    enterCell(1, false, "SQRT[-1]");
    EXPECT_TRUE(saidLast(24915));
    EXPECT_EQ(shown().GetYDataPoint(0), nullptr);
    EXPECT_TRUE(data().GetEdit(1, false)->GetHandle()->hasFocus());

    // Emptying a cell removes its text.
    data().GetEdit(1, false)->SetText("");
    enterCell(1, true, "");
    EXPECT_EQ(shown().GetXDataPoint(0), nullptr);
}

TEST_F(PointsPage, SetsAreNamedInTurnAndRenamedOnlyToFreeNames) {
    addGraphOfPoints();
    data().BNClickedAddDataSet();
    data().BNClickedAddDataSet();
    ASSERT_EQ(temp().DataSets.count(), 2);
    EXPECT_EQ(temp().DataSets.gethead()->name, "DataSet1");
    EXPECT_EQ(temp().DataSets.gettail()->name, "DataSet2");
    EXPECT_EQ(temp().CurrentDataSet, temp().DataSets.gettail());

    // Neither a name in use nor an empty one is taken.
    for (const char* name : {"DataSet1", "  "}) {
        script.answer(IDOK);
        EXPECT_FALSE(data().EditCurSetName(name)) << name;
        EXPECT_EQ(temp().DataSets.gettail()->name, "DataSet2") << name;
    }
    EXPECT_TRUE(saidLast(25210));
    EXPECT_TRUE(data().EditCurSetName("Measured"));
    EXPECT_EQ(temp().DataSets.gettail()->name, "Measured");
    EXPECT_TRUE(temp().AttribsChanged);
}

TEST_F(PointsPage, LastShowsTheEndOfTheSetWithAFreeRowBelow) {
    addGraphOfPoints();
    data().BNClickedAddDataSet();
    for (int i = 0; i < 10; ++i) {
        shown().PutXDataPoint(std::to_string(i + 1).c_str(), i);
        shown().PutYDataPoint(std::to_string(2 * i).c_str(), i);
    }
    data().BNClickedLast();
    EXPECT_EQ(data().GetTopIndex(), 6);
    EXPECT_EQ(data().GetPointCaption(1), "Pt 7");
    EXPECT_EQ(data().GetEdit(1, true)->GetText(), "7");
    EXPECT_EQ(data().GetEdit(4, true)->GetText(), "10");
    EXPECT_EQ(data().GetEdit(5, true)->GetText(), "");
    data().BNClickedFirst();
    EXPECT_EQ(data().GetTopIndex(), 0);
    EXPECT_EQ(data().GetEdit(1, true)->GetText(), "1");

    // Enter on the last row scrolls one point on; the focus stays in the row.
    focus(data().GetEdit(5, true));
    data().ExecuteDownArrow();
    EXPECT_EQ(data().GetTopIndex(), 1);
    EXPECT_EQ(data().GetEdit(5, true)->GetText(), "6");
}

TEST_F(PointsPage, AFileLoadedTwiceMakesASecondSetOfANumberedName) {
    const std::string path = scratch.path("points.txt");
    std::ofstream(path, std::ios::binary) << "1, 2\r\n3, 4\r\n5, 6\r\n";
    addGraphOfPoints();
    chooseFile(path);
    data().BNClickedLoadDataFile();
    ASSERT_EQ(temp().DataSets.count(), 1);
    EXPECT_EQ(shown().name, "points.txt");
    EXPECT_EQ(shown().GetNumXYZPoints(), 3);

    chooseFile(path);
    script.answer(IDNO); // a new set rather than more points in this one
    data().BNClickedLoadDataFile();
    ASSERT_EQ(temp().DataSets.count(), 2);
    EXPECT_EQ(shown().name, "points1.txt");
    ASSERT_NE(shown().GetYDataPoint(2), nullptr);
    EXPECT_EQ(*shown().GetYDataPoint(2), "6");
}

// A file loaded while a cell of the grid has the focus comes in whole, whichever cell it
// is: the cell's old text is never entered over the point the file put there, neither when
// the grid scrolls to the file's last point nor when the focus leaves the cell, and the
// check before the graph is built takes the set.
class LoadWithFocus : public PointsPage {
protected:
    void loadWithFocusIn(int cell, const char* file, bool solid = false) {
        SCOPED_TRACE(cell);
        data().BNClickedAddDataSet();
        TGraphDataEdit* edit = data().GetEdit(cell);
        focus(edit);
        ASSERT_TRUE(edit->GetHandle()->hasFocus());
        chooseFile(scratch.path(file));
        if (solid)
            script.answer(IDYES); // 3-D points make the graph a 3-D one
        data().BNClickedLoadDataFile();
        StrDataPnts& set = shown();
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(set.GetXDataPoint(i), nullptr) << i;
            ASSERT_NE(set.GetYDataPoint(i), nullptr) << i;
            EXPECT_EQ(*set.GetXDataPoint(i), std::to_string(2 * i + 1)) << i;
            EXPECT_EQ(*set.GetYDataPoint(i), std::to_string(2 * i + 2)) << i;
        }
        // The focus leaves the cell: what it shows now is what the set holds.
        focus(data().GetEdit(cell == 0 ? 1 : 0));
        EXPECT_EQ(set.GetNumXYZPoints(), 5);
        EXPECT_EQ(*set.GetXDataPoint(4), "9");
        EXPECT_EQ(*set.GetYDataPoint(4), "10");
        // (A 3-D graph needs more than one set before it passes the check.)
        if (!solid) {
            EXPECT_TRUE(data().CheckData(&temp()));
        }
    }
};

TEST_F(LoadWithFocus, InEachCellOfTheRows) {
    scratch.write("flat.txt", "1, 2\r\n3, 4\r\n5, 6\r\n7, 8\r\n9, 10\r\n");
    addGraphOfPoints();
    for (int cell = 0; cell < TGraphDataPage::ZEdit; ++cell)
        loadWithFocusIn(cell, "flat.txt");
}

TEST_F(LoadWithFocus, InTheZCell) {
    scratch.write("solid.txt", "1, 2, 7\r\n3, 4, 7\r\n5, 6, 7\r\n7, 8, 7\r\n9, 10, 7\r\n");
    addGraphOfPoints();
    // The "3D Data" box shows the z cell.
    dynamic_cast<TCheckBox&>(*data().ChildWithId(qv::ctl::setuppoints::ThreeDData))
        .SetCheck(BF_CHECKED);
    data().BNClickedZCheckBox();
    loadWithFocusIn(TGraphDataPage::ZEdit, "solid.txt", true);
    ASSERT_NE(shown().GetZDataPoint(), nullptr);
    EXPECT_EQ(*shown().GetZDataPoint(), "7");
}

TEST_F(PointsPage, ASavedSetWritesItsTextsWithTheSetsZ) {
    addGraphOfPoints();
    data().BNClickedAddDataSet();
    shown().PutZDataPoint("5");
    shown().PutXDataPoint("1", 0);
    shown().PutYDataPoint("2", 0);
    shown().PutXDataPoint("3", 1);
    const std::string path = scratch.path("saved.txt");
    chooseFile(path);
    data().BNClickedSaveDataFile();
    EXPECT_EQ(scratch.read("saved.txt"), "1, 2, 5\r\n3, , 5\r\n");

    // A file that cannot be written is reported.
    chooseFile(scratch.path("missing/folder/saved.txt"));
    script.answer(IDOK);
    data().BNClickedSaveDataFile();
    EXPECT_EQ(script.kinds.back(), TModalRequest::Kind::MessageBox);
}

// A set of a few hundred thousand points, as a document of long measurements holds, whose
// very last point lacks its y value: the check walks the whole set to name that point. The
// walk finds the set's last point once; asking for it on every turn would pass all the empty
// slots above it each time and not end in any reasonable time on a set of this length.
TEST_F(PointsPage, TheCheckNamesTheMissingLastPointOfALongSet) {
    addGraphOfPoints();
    constexpr int count = 300000; // just above a doubling of the lists: many empty slots
    GraphData graph;
    StrDataPnts& set = *graph.DataSets.add();
    set.SetName("Long");
    for (int i = 0; i < count; ++i) {
        const std::string text = std::to_string(i);
        set.PutXDataPoint(text.c_str(), i);
        if (i < count - 1)
            set.PutYDataPoint(text.c_str(), i);
    }
    script.answer(IDOK);
    EXPECT_FALSE(data().CheckData(&graph));
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back().rfind(
                  "Data point 300000 has no y coordinate value in data set Long,", 0),
              0u)
        << script.messages.back();
}

TEST_F(PointsPage, TheCheckRefusesSetsThatCannotMakeAGraph) {
    addGraphOfPoints();
    struct Case {
        const char* what;
        std::vector<const char*> z; // one set per z text
        std::vector<std::vector<const char*>> x;
        int message;
    };
    const Case cases[] = {
        {"one 3-D set", {"1"}, {{"1", "2"}}, 24909},
        {"equal z", {"1", "1"}, {{"1", "2"}, {"1", "2"}}, 24913},
        {"different x", {"1", "2"}, {{"1", "2"}, {"1", "3"}}, 24914},
    };
    for (const Case& c : cases) {
        GraphData graph;
        for (std::size_t s = 0; s < c.z.size(); ++s) {
            StrDataPnts& set =
                addPoints(graph, ("Set" + std::to_string(s)).c_str(), c.x[s], {"5", "6"});
            set.PutZDataPoint(c.z[s]);
        }
        script.answer(IDOK);
        EXPECT_FALSE(data().CheckData(&graph)) << c.what;
        EXPECT_TRUE(saidLast(c.message)) << c.what;
    }

    // Every point is tested, the last one too.
    GraphData imaginary;
    addPoints(imaginary, "Set", {"1", "2"}, {"3", "SQRT[-4]"});
    script.answer(IDOK);
    EXPECT_FALSE(data().CheckData(&imaginary));
    EXPECT_TRUE(saidLast(24925));

    GraphData fine;
    addPoints(fine, "Set", {"1", "2"}, {"3", "4"});
    EXPECT_TRUE(data().CheckData(&fine));
}
