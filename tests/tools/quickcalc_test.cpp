// The Quick Calc page: the table of a function over a range, both branches of a root, rows
// that fail, Insert Ans., Save Ans. and Graph Ans.
#include "engine/graphdata.h"
#include "platform/owl/listwindow.h"
#include "resources/commonids.h"
#include "tests/support/scratchfolder.h"
#include "tests/tools/toolsfixture.h"
#include "tools/mathtools/quickcalcpage.h"
#include "worksheet/mathtoolssheet.h"

#include <fstream>
#include <sstream>

namespace {

class QuickCalc : public ToolsTest {
protected:
    TQuickCalcPage& open() {
        document().OpenMathToolsUtility(nullptr, 0);
        return page<TQuickCalcPage>(document().GetQuickCalcPage(false));
    }
    void compute(TQuickCalcPage& page, const std::string& expression, const std::string& start,
                 const std::string& end, const std::string& points) {
        typeInto(page, 25211, expression);
        typeInto(page, 25167, start);
        typeInto(page, 25169, end);
        typeInto(page, 25168, points);
        click(page, 25181);
    }
    static std::vector<std::string> column(TQuickCalcPage& page, int subItem) {
        std::vector<std::string> texts;
        for (int row = 0; row < page.GetTable().GetItemCount(); ++row)
            texts.push_back(page.GetTable().GetItemText(row, subItem));
        return texts;
    }
    ScratchFolder scratch;
};

TEST_F(QuickCalc, BothBranchesOfARootGiveTwoNMinusOneRows) {
    startWithDocument();
    TQuickCalcPage& quick = open();
    script.answer(IDYES);
    compute(quick, "SQRT[x]", "4", "0", "5");
    EXPECT_EQ(script.messages.back(),
              "Two solutions to this expression exist, would you like to compute both solutions?");
    EXPECT_EQ(column(quick, 0),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(column(quick, 1),
              (std::vector<std::string>{"0", "1", "1.4142135623731", "1.7320508075689", "2",
                                        "-1.7320508075689", "-1.4142135623731", "-1", "0"}));
    EXPECT_TRUE(enabled(quick, 25255));
    EXPECT_TRUE(played("QClick.wav"));
    EXPECT_FALSE(parser().is_variable("x"));

    // One branch only: the n rows.
    script.answer(IDNO);
    click(quick, 25181);
    EXPECT_EQ(quick.GetTable().GetItemCount(), 5);
}

TEST_F(QuickCalc, AFailedRowIsMarkedAndLeftOutOfTheFile) {
    startWithDocument();
    TQuickCalcPage& quick = open();
    script.answer(IDOK);
    compute(quick, "1/x", "-1", "1", "3");
    EXPECT_EQ(script.messages.back().rfind("An error occurred while computing the function at x "
                                           "= 0 : ",
                                           0),
              0u)
        << script.messages.back();
    EXPECT_EQ(column(quick, 1), (std::vector<std::string>{"-1", "*****Error*****", "1"}));

    // After a precision change it still reads as failed.
    TNmUpDown change{};
    change.iDelta = 1;
    quick.UDNPrecisionUpDown(change);
    EXPECT_EQ(column(quick, 1)[1], "*****Error*****");

    const std::string path = scratch.path("points.txt");
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
        return IDOK;
    });
    click(quick, 25255);
    std::ifstream file(path, std::ios::binary);
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), "-1, -1\r\n1, 1\r\n");

    script.answer(IDYES);
    click(quick, 25129);
    EXPECT_EQ(text(), "x=-1   f (x)=-1\r\nx=0   f (x)=*****Error*****\r\nx=1   f (x)=1\r\n");
}

// A range through 0 in steps that no double holds (1/12) reaches 0 exactly: the row there is
// the division error, and no row carries a sum of rounded steps. The references, checked
// with Python's fractions.Fraction: x = -1 + k/12 (its 14-digit texts from Python's decimal
// module) and 1/x = 12 / (k - 12), which each shown value meets within the unit of its
// last digit (14-digit operands make 1/(-1/6) read -5.9999999999999, as on the worksheet).
TEST_F(QuickCalc, ARangeThroughZeroFailsAtZeroAndNowhereElse) {
    startWithDocument();
    TQuickCalcPage& quick = open();
    script.answer(IDOK);
    compute(quick, "1/x", "-1", "1", "25");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages.back().rfind("An error occurred while computing the function at x "
                                           "= 0 : Division By Zero",
                                           0),
              0u)
        << script.messages.back();
    EXPECT_EQ(column(quick, 0),
              (std::vector<std::string>{"-1",    "-0.91666666666667", "-0.83333333333333",
                                        "-0.75", "-0.66666666666667", "-0.58333333333333",
                                        "-0.5",  "-0.41666666666667", "-0.33333333333333",
                                        "-0.25", "-0.16666666666667", "-0.083333333333333",
                                        "0",     "0.083333333333333", "0.16666666666667",
                                        "0.25",  "0.33333333333333",  "0.41666666666667",
                                        "0.5",   "0.58333333333333",  "0.66666666666667",
                                        "0.75",  "0.83333333333333",  "0.91666666666667",
                                        "1"}));
    const std::vector<std::string> values = column(quick, 1);
    ASSERT_EQ(values.size(), 25u);
    EXPECT_EQ(values[12], "*****Error*****");
    for (int k = 0; k < 25; ++k) {
        if (k == 12)
            continue;
        const long double exact = 12.0L / (k - 12);
        EXPECT_LE(std::fabs(std::stold(values[k]) - exact), lastDigitUnit(values[k]))
            << "row " << k << ": " << values[k];
    }
}

TEST_F(QuickCalc, RefusedInputsComputeNothing) {
    startWithDocument();
    TQuickCalcPage& quick = open();
    struct Case {
        std::string expression, start, end, points, message;
    } cases[] = {
        {"x^2", "1", "1", "5", "The upper and lower computation limits can not be equal."},
        {"x^2", "0", "1", "0", "The number of computation steps must be greater than zero."},
        // A negative count is no count of steps either, nor is a fraction of one.
        {"x^2", "0", "1", "-5", "The number of computation steps must be greater than zero."},
        {"x^2", "0", "1", "-0.5", "The number of computation steps must be greater than zero."},
        {"x^2", "", "1", "5", "A computation limit is missing."},
    };
    for (const Case& c : cases) {
        script.answer(IDOK);
        compute(quick, c.expression, c.start, c.end, c.points);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), c.message);
        EXPECT_EQ(quick.GetTable().GetItemCount(), 0);
        EXPECT_FALSE(parser().is_variable("x"));
    }
    // The list offers y for y^2; a variable typed that the expression does not read is
    // refused.
    typeInto(quick, 25211, "y^2");
    EXPECT_EQ(textOf(quick, 25170), "y");
    typeInto(quick, 25170, "x");
    typeInto(quick, 25167, "0");
    script.answer(IDOK);
    click(quick, 25181);
    EXPECT_EQ(script.messages.back(),
              "y^2 is not a function of x and can not be computed with respect to it.");
    EXPECT_EQ(quick.GetTable().GetItemCount(), 0);
    script.answer(IDOK);
    quick.BNClickedSaveAnswer();
    EXPECT_EQ(script.messages.back(), "There are currently no data points to be saved!");

    // An empty variable box computes over x.
    script.messages.clear();
    typeInto(quick, 25170, "");
    compute(quick, "x^2", "0", "1", "2");
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(quick.GetTable().GetItemCount(), 2);
}

TEST_F(QuickCalc, GraphAnswerDrawsTheTable) {
    startWithDocument();
    TQuickCalcPage& quick = open();
    compute(quick, "y=x^2", "0", "2", "3");
    EXPECT_EQ(column(quick, 1), (std::vector<std::string>{"0", "1", "4"}));
    // While the graph is drawn the document counts as building a graph, and only then.
    std::vector<bool> building;
    TGraphSetupLinks links;
    links.EnablePages = [&](bool) { building.push_back(document().IsGraphBuilding()); };
    document().SetGraphSetupLinks(links);
    click(quick, 25173);
    EXPECT_EQ(building, (std::vector<bool>{true, true}));
    EXPECT_FALSE(document().IsGraphUpdating());
    EXPECT_FALSE(document().IsGraphBuilding());
    GraphData* graph = document().GetGraphList().gethead();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Name, "Graph of: x^2");
    EXPECT_EQ(graph->Footer, "Solutions for: x^2");
    ASSERT_EQ(graph->DataSets.count(), 1);
    EXPECT_EQ(*graph->DataSets.gethead()->GetYDataPoint(2), "4");
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(parser().is_variable("x"));
}

// Advanced is one state for the math tools pages: whichever page's box is clicked, the
// others show or hide their advanced controls with it and tick their boxes alike.
TEST_F(QuickCalc, AdvancedIsOneStateForTheMathToolsPages) {
    startWithDocument();
    open();
    TPropertySheet& sheet = *document().GetMathToolsPropertySheet();
    std::vector<TToolPage*> pages;
    for (TToolPage* page :
         {document().GetQuickCalcPage(true), document().GetRootFinderPage(true),
          document().GetDeridUzitingPage(true), document().GetStatPlottingPage(true)}) {
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(sheet.SelectPage(*page));
        pages.push_back(page);
    }
    auto boxTicked = [](TToolPage* page) {
        auto* box = qobject_cast<QAbstractButton*>(page->GetDlgItem(qv::ctl::Advanced));
        return box && box->isChecked();
    };
    bool on = boxTicked(pages[0]);
    // Edit Variable (25158) is an advanced control of every one of these pages.
    for (TToolPage* clicked : pages) {
        on = !on;
        ASSERT_TRUE(sheet.SelectPage(*clicked));
        click(*clicked, 25185);
        for (TToolPage* page : pages) {
            EXPECT_EQ(boxTicked(page), on)
                << page->GetPageId() << " after " << clicked->GetPageId();
            EXPECT_EQ(visible(*page, 25158), on)
                << page->GetPageId() << " after " << clicked->GetPageId();
        }
    }
}

} // namespace
