// The statistical plotting page sorts single values into classes of equal width and shows
// them as a table, a histogram or a Pareto chart.
#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "platform/owl/edit.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/owldefinitions.h"
#include "resources/datatoolsids.h"
#include "tests/tools/datatoolsfixture.h"
#include "tools/mathtools/statplottingpage.h"

#include <QStyle>
#include <QTreeView>

namespace {

class StatPlotting : public DataToolsTest {
protected:
    TStatPlottingPage& openWith(const std::vector<const char*>& values) {
        startWithDocument();
        TStatPlottingPage& page = openPage<TStatPlottingPage>();
        StrDataPnts set;
        for (std::size_t i = 0; i < values.size(); ++i)
            set.PutXDataPoint(values[i], static_cast<int>(i));
        page.SetDataPoints(&set);
        return page;
    }
    static std::vector<std::string> table(TStatPlottingPage& page) {
        auto& list = control<TListWindow>(page, 105);
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(list.GetItemText(i, 0) + " | " + list.GetItemText(i, 1));
        return rows;
    }
};

TEST_F(StatPlotting, FrequencyDistributionOfFourValues) {
    TStatPlottingPage& page = openWith({"1", "2", "1+2", "4"});
    page.BNClickedCompute();
    // The whole square root of four values gives two classes from 1 to 4.
    EXPECT_EQ(table(page), (std::vector<std::string>{"1 to 2.5 | 2", "2.5+ to 4 | 2"}));
}

TEST_F(StatPlotting, ExplicitIntervalsAndTheParetoOrder) {
    TStatPlottingPage& page = openWith({"1", "1", "1", "2", "4", "4"});
    page.BNClickedSetIntervals();
    TNmUpDown up{10, -7};
    page.UDNIntervalsUpDown(up);
    ASSERT_EQ(page.GetNumIntervals(), 3);
    page.BNClickedCompute();
    EXPECT_EQ(table(page), (std::vector<std::string>{"1 to 2 | 4", "2+ to 3 | 0", "3+ to 4 | 2"}));
    page.BNClickedPareto(); // computes at once
    EXPECT_EQ(table(page), (std::vector<std::string>{"1 to 2 | 4", "3+ to 4 | 2", "2+ to 3 | 0"}));
}

TEST_F(StatPlotting, TheNumberOfIntervalsTypedIsTheOneComputedWith) {
    TStatPlottingPage& page = openWith({"1", "1", "1", "2", "4", "4"});
    page.BNClickedSetIntervals();
    typeIntoNumberBox(page, qv::ctl::statplot::Intervals, "3\t");
    EXPECT_EQ(page.GetNumIntervals(), 3);
    page.BNClickedCompute();
    EXPECT_EQ(table(page), (std::vector<std::string>{"1 to 2 | 4", "2+ to 3 | 0", "3+ to 4 | 2"}));
    // A count outside 2 to 99 is refused as the arrows refuse it: the box shows 3 again.
    typeIntoNumberBox(page, qv::ctl::statplot::Intervals, "100\t");
    EXPECT_EQ(page.GetNumIntervals(), 3);
    EXPECT_EQ(control<TEdit>(page, qv::ctl::statplot::Intervals).GetText(), "3");
}

TEST_F(StatPlotting, HistogramAndParetoGraphs) {
    TStatPlottingPage& page = openWith({"1", "2", "3", "4"});
    page.BNClickedCompute();
    page.BNClickedGraphAnswer();
    GraphData* graph = document().GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Name, "Frequency Plot for Data Set");
    EXPECT_EQ(graph->Type, 15);
    EXPECT_EQ(graph->Footer, "Histogram for Data Set");
    ASSERT_EQ(graph->DataSets.count(), 1);
    StrDataPnts* set = graph->DataSets.gethead();
    EXPECT_EQ(*set->label, "Freq. Dist");
    EXPECT_EQ(*set->GetXDataPoint(0), "1.75");
    EXPECT_EQ(*set->GetXDataPoint(1), "3.25");
    EXPECT_EQ(*set->GetYDataPoint(1), "2");
    // Drawn in the graph window: one set of the two classes.
    TGraphWindow* window = document().GetGraphWindow();
    ASSERT_TRUE(window && window->IsActiveGraph());
    ASSERT_EQ(XrtDataGetNSets(window->Get2DData()), 1);
    EXPECT_EQ(XrtDataGetNPoints(window->Get2DData(), 0), 2);

    // The same graph again, as a Pareto chart, keeps its data set's own colour.
    set->LineColor = RGB(1, 2, 3);
    set->LineColorSet = true;
    page.BNClickedPareto();
    page.BNClickedGraphAnswer();
    EXPECT_EQ(document().GetGraphList().count(), 1);
    EXPECT_EQ(graph->Type, 16);
    ASSERT_EQ(graph->DataSets.count(), 1);
    EXPECT_TRUE(graph->DataSets.gethead()->LineColorSet);
    EXPECT_EQ(graph->DataSets.gethead()->LineColor, RGB(1, 2, 3));
}

TEST_F(StatPlotting, AValueThatDoesNotEvaluateStopsCompute) {
    startWithDocument();
    TStatPlottingPage& page = openPage<TStatPlottingPage>();
    StrDataPnts set;
    set.PutXDataPoint("1", 0);
    set.PutXDataPoint("unknown", 1);
    set.PutXDataPoint("3", 2);
    script.answer(IDOK);
    page.SetDataPoints(&set); // the data list shows an empty row for it
    EXPECT_NE(script.messages.back().find("unknown"), std::string::npos);
    script.answer(IDOK);
    page.BNClickedCompute();
    EXPECT_EQ(script.messages.back(), text(25285, "2"));
    EXPECT_TRUE(table(page).empty());
}

TEST_F(StatPlotting, InsertAnswerWritesTheTableIntoTheEditor) {
    TStatPlottingPage& page = openWith({"-1", "1", "2", "4"});
    page.BNClickedCompute();
    script.answer(IDNO);
    page.BNClickedCopyAnswer();
    EXPECT_EQ(text(), "\r\n-1 to 1.5    2\r\n 1.5+ to 4    2\r\n");
}

} // namespace

namespace {

// At 14 digits the intervals show whole: their column takes the width of "8.6666666666667+
// to 15.333333333333" (they were cut at the edge of a column of fixed width).
TEST_F(StatPlotting, TheIntervalsShowWholeAtFourteenDigits) {
    startWithDocument();
    editor().GetToolParameters().StatPlottingPrecision = 14;
    TStatPlottingPage& page = openPage<TStatPlottingPage>();
    StrDataPnts set;
    // Nine values from 2 to 22: three classes 20/3 wide.
    const char* values[] = {"2", "4", "6", "8", "10", "12", "14", "18", "22"};
    for (int i = 0; i < 9; ++i)
        set.PutXDataPoint(values[i], i);
    page.SetDataPoints(&set);
    page.BNClickedCompute();
    auto& list = control<TListWindow>(page, 105);
    ASSERT_GT(list.GetItemCount(), 1);
    auto* view = qobject_cast<QTreeView*>(list.GetHandle());
    ASSERT_NE(view, nullptr);
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const QString text = QString::fromStdString(list.GetItemText(row, c));
            EXPECT_GE(list.GetColumnWidth(c), view->fontMetrics().horizontalAdvance(text) + margins)
                << text.toStdString();
        }
    EXPECT_EQ(list.GetItemText(1, 0), "8.6666666666667+ to 15.333333333333");
}

} // namespace
