// The variable list of every page that steps a variable follows one rule: it offers the
// variables of the expression as typed, keeps the chosen one while the expression reads it,
// and a computation over a typed expression is never refused for the variable of the
// function chosen before.
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/quickids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/toolpageframe.h"

#include <functional>

namespace {

class VariableList : public ToolsTest {
protected:
    std::vector<std::string> entries(TDialog& page, int id) {
        auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
        std::vector<std::string> texts;
        for (int i = 0; combo && i < combo->count(); ++i)
            texts.push_back(combo->itemText(i).toStdString());
        return texts;
    }
};

TEST_F(VariableList, ATypedExpressionReplacesTheVariablesOfTheFunctionChosenBefore) {
    namespace quick = qv::ctl::quickgraph;
    const int second = quick::SecondVariable;
    struct Case {
        const char* page;
        std::function<TToolPage*(TWorksheetHub&)> open;
        int expression, compute;
        // Typed after the function was chosen, and what the lists offer then.
        std::string typed;
        std::vector<std::string> offered;
        std::string chosen;
        // The second variable (a page that has one): offered and chosen.
        std::vector<std::string> offered2;
        std::string chosen2;
        // The ranges' texts by control id.
        std::vector<std::pair<int, std::string>> ranges;
        // The questions the computation asks (answered OK).
        int questions = 0;
    };
    const std::vector<std::pair<int, std::string>> range = {
        {25167, "-2"}, {25169, "2"}, {25168, "5"}};
    const Case cases[] = {
        {"Differentiation",
         [](TWorksheetHub& hub) {
             hub.OpenCalculusUtility("g", 1);
             return hub.GetDifferentiationPage(false);
         },
         qv::ctl::differentiation::Expression,
         25161,
         "x^2 + 1",
         {"x"},
         "x",
         {},
         "",
         range},
        {"Quick Calc",
         [](TWorksheetHub& hub) {
             hub.OpenMathToolsUtility("g", 0);
             return hub.GetQuickCalcPage(false);
         },
         qv::ctl::quickcalc::Expression,
         qv::ctl::Compute,
         "x^2 + 1",
         {"x"},
         "x",
         {},
         "",
         range},
        {"Root Finder",
         [](TWorksheetHub& hub) {
             hub.OpenMathToolsUtility("g", 1);
             return hub.GetRootFinderPage(false);
         },
         qv::ctl::rootfinder::Expression,
         qv::ctl::Compute,
         "x^2 - 1",
         {"x"},
         "x",
         {},
         "",
         range,
         1},
        {"Quick Graph 2-D",
         [](TWorksheetHub& hub) {
             hub.OpenQuickGraphUtility("g", 0);
             return hub.GetQuickGraphFunctionPage(false);
         },
         quick::Expression,
         25173,
         "x^2 + 1",
         {"x"},
         "x",
         {},
         "",
         range},
    };
    startWithDocument();
    enterLine("g[t,s] = t^2 + s");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TToolPage* opened = c.open(document());
        ASSERT_NE(opened, nullptr);
        TDialog& page = *opened;
        EXPECT_EQ(textOf(page, qv::ctl::RangeVariable), "t");

        typeInto(page, c.expression, c.typed);
        EXPECT_EQ(entries(page, qv::ctl::RangeVariable), c.offered);
        EXPECT_EQ(textOf(page, qv::ctl::RangeVariable), c.chosen);
        if (page.GetDlgItem(second)) {
            EXPECT_EQ(entries(page, second), c.offered2);
            EXPECT_EQ(textOf(page, second), c.chosen2);
        }
        for (const auto& [id, text] : c.ranges)
            typeInto(page, id, text);
        for (int i = 0; i < c.questions; ++i)
            script.answer(IDOK);
        click(page, c.compute);
        for (const std::string& message : script.messages)
            EXPECT_EQ(message.find("is not a function of"), std::string::npos) << message;
        script.messages.clear();
        document().CmCloseCalculusUtility();
        document().CmCloseMathToolsUtility();
        document().CmCloseQuickGraphUtility();
    }
}

// The chosen variable stays while the expression reads it; the list follows each keystroke.
TEST_F(VariableList, TheChosenVariableStaysWhileTheExpressionReadsIt) {
    startWithDocument();
    enterLine("a = 2");
    document().OpenCalculusUtility(nullptr, 1);
    TDialog& page = *document().GetDifferentiationPage(false);
    typeInto(page, qv::ctl::differentiation::Expression, "a*u^2");
    // A name that is no variable of the document comes first: it is the one computed over.
    EXPECT_EQ(textOf(page, qv::ctl::RangeVariable), "u");
    pick(page, qv::ctl::RangeVariable, 0);
    const std::string chosen = textOf(page, qv::ctl::RangeVariable);
    QTest::keyClicks(
        qobject_cast<QComboBox*>(page.GetDlgItem(qv::ctl::differentiation::Expression))->lineEdit(),
        "+1");
    EXPECT_EQ(textOf(page, qv::ctl::RangeVariable), chosen);
    typeInto(page, qv::ctl::differentiation::Expression, "5");
    EXPECT_TRUE(entries(page, qv::ctl::RangeVariable).empty());
    EXPECT_EQ(textOf(page, qv::ctl::RangeVariable), "");
}

} // namespace
