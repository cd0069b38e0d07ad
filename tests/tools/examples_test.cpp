// The example documents that ship with the program, used as their texts say: every tool page
// that an example prepares computes and graphs its inputs without a word, and what the
// examples' worksheet lines promise is what the pages find.
#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "platform/owl/listbox.h"
#include "platform/owl/propertysheet.h"
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/integrationpage.h"
#include "tools/mathtools/matricespage.h"
#include "tools/mathtools/rootfinderpage.h"
#include "tools/mathtools/statplottingpage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>

namespace {

class ShippedExamples : public ToolsTest {
protected:
    static std::vector<std::filesystem::path> examples() {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(stageFolder() + "Examples"))
            if (entry.path().extension() == ".qvd")
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    void open(const std::filesystem::path& example) {
        ASSERT_TRUE(client().OpenFile(example.c_str()));
        QApplication::processEvents();
    }
    ToolParameters& prepared() const { return editor().GetToolParameters(); }

    // Shows the page as its sheet does, at its tab.
    using TOpen = void (TZentorComLineWindow::*)(const char*, int);
    using TGet = TToolPage* (TZentorComLineWindow::*)(bool) const;
    TToolPage& show(TOpen open, int tab, TGet get) {
        (document().*open)(nullptr, tab);
        TToolPage* page = (document().*get)(true);
        EXPECT_NE(page, nullptr);
        dynamic_cast<TPropertySheet&>(*page->GetParent()).SelectPage(*page);
        QApplication::processEvents();
        return *page;
    }
    // Compute, then the page's graph when it has one, as the user presses them.
    void computeAndGraph(TToolPage& page, int compute) const {
        ASSERT_TRUE(enabled(page, compute));
        click(page, compute);
        QApplication::processEvents();
        if (!page.GetDlgItem(qv::ctl::GraphAnswer))
            return;
        ASSERT_TRUE(enabled(page, qv::ctl::GraphAnswer));
        click(page, qv::ctl::GraphAnswer);
        QApplication::processEvents();
        TGraphWindow* window = document().GetGraphWindow();
        EXPECT_TRUE(window && window->IsActiveGraph());
    }
    // Picks a matrix of the Matrices page and an operation, as the user does.
    static void choose(TMatricesPage& page, int matrix, int operation) {
        dynamic_cast<TComboBox*>(page.ChildWithId(qv::ctl::matrices::MatrixA))->SetSelIndex(matrix);
        dynamic_cast<TComboBox*>(page.ChildWithId(qv::ctl::matrices::Operation))
            ->SetSelIndex(operation);
        page.CBNSelchangeOperation();
    }
};

TEST_F(ShippedExamples, EachPreparedToolPageComputesAndGraphsWithoutAWord) {
    startWithDocument();
    using Hub = TZentorComLineWindow;
    struct Prepared {
        std::function<bool(const ToolParameters&)> holds;
        TOpen open;
        int tab;
        TGet page;
        int compute;
    };
    auto given = [](const ParameterText& input) { return input && !input->empty(); };
    const Prepared pages[] = {
        {[&](auto& p) { return given(p.IntFunc); }, &Hub::OpenCalculusUtility, 0,
         &Hub::GetIntegrationPage, qv::ctl::integration::Integrate},
        {[&](auto& p) { return given(p.DiffFunc); }, &Hub::OpenCalculusUtility, 1,
         &Hub::GetDifferentiationPage, qv::ctl::differentiation::Differentiate},
        {[&](auto& p) { return given(p.QuickCalcFunc); }, &Hub::OpenMathToolsUtility, 0,
         &Hub::GetQuickCalcPage, qv::ctl::Compute},
        {[&](auto& p) { return given(p.RootFinderFunc); }, &Hub::OpenMathToolsUtility, 1,
         &Hub::GetRootFinderPage, qv::ctl::Compute},
        {[](auto& p) { return p.DeridUzitingData.GetNumXYZPoints() > 0; },
         &Hub::OpenMathToolsUtility, 2, &Hub::GetDeridUzitingPage, qv::ctl::Compute},
        {[](auto& p) { return p.StatPlottingData.GetNumXYZPoints() > 0; },
         &Hub::OpenMathToolsUtility, 4, &Hub::GetStatPlottingPage, qv::ctl::Compute},
    };
    int computed = 0;
    for (const std::filesystem::path& example : examples()) {
        SCOPED_TRACE(example.filename().string());
        const std::size_t askedBefore = script.kinds.size();
        open(example);
        for (const Prepared& each : pages) {
            if (!each.holds(prepared()))
                continue;
            TToolPage& page = show(each.open, each.tab, each.page);
            SCOPED_TRACE(page.GetPageId());
            computeAndGraph(page, each.compute);
            ++computed;
        }
        // Each matrix of the document goes through an operation that suits every shape.
        if (!prepared().Matrices.empty()) {
            auto& matrices = dynamic_cast<TMatricesPage&>(
                show(&Hub::OpenMathToolsUtility, 3, &Hub::GetMatricesPage));
            // Each answer joins the list: only the document's own matrices are taken.
            const int stored = static_cast<int>(prepared().Matrices.size());
            for (int i = 0; i < stored; ++i) {
                choose(matrices, i, TMatricesPage::Transpose);
                matrices.BNClickedCompute();
                EXPECT_NE(matrices.GetAnswerText(), "") << i;
                ++computed;
            }
        }
        // Nothing asked or reported: a message would have been a step the script lacks.
        EXPECT_EQ(script.kinds.size(), askedBefore);
    }
    EXPECT_GE(computed, 6);
}

TEST_F(ShippedExamples, TheirWorksheetLinesAgreeWithTheirPages) {
    startWithDocument();
    const std::string folder = stageFolder() + "Examples/";
    using Hub = TZentorComLineWindow;

    // "press Enter" on the line below r = 2.5: the document brings r along.
    open(folder + "Getting Started.qvd");
    const std::string area = "area = PI*r^2";
    const std::size_t end = text().find(area) + area.size();
    ASSERT_NE(text().find(area), std::string::npos);
    editor().SetSelection(static_cast<int>(end), static_cast<int>(end));
    press(Qt::Key_Return);
    char answer[32]; // pi times 2.5 squared at the 14 digits the worksheet shows
    std::snprintf(answer, sizeof answer, "%.14g", std::numbers::pi * 2.5 * 2.5);
    EXPECT_NE(text().find(area + " = " + answer + "\r\n"), std::string::npos) << text();

    // "the Integration page integrates f from 0 to PI (the answer is 2)"
    open(folder + "Calculus.qvd");
    auto& integration = dynamic_cast<TIntegrationPage&>(
        show(&Hub::OpenCalculusUtility, 0, &Hub::GetIntegrationPage));
    click(integration, qv::ctl::integration::Integrate);
    EXPECT_EQ(integration.GetAnswerText(), "2");

    // "-1 is a root, and so are (1-SQRT[5])/2 and (1+SQRT[5])/2"
    open(folder + "Roots.qvd");
    auto& roots = dynamic_cast<TRootFinderPage&>(
        show(&Hub::OpenMathToolsUtility, 1, &Hub::GetRootFinderPage));
    click(roots, qv::ctl::Compute);
    std::vector<long double> found = roots.GetRealRoots();
    std::sort(found.begin(), found.end());
    const double expected[] = {-1, (1 - std::sqrt(5.0)) / 2, (1 + std::sqrt(5.0)) / 2};
    ASSERT_EQ(found.size(), 3u);
    // The search evaluates with 14-digit operands, which leaves the last digits open.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(static_cast<double>(found[i]), expected[i], 1e-12) << i;

    // "The determinant of A: 1*4 - 2*3"
    open(folder + "Matrices.qvd");
    auto& matrices =
        dynamic_cast<TMatricesPage&>(show(&Hub::OpenMathToolsUtility, 3, &Hub::GetMatricesPage));
    choose(matrices, 0, TMatricesPage::Determinant);
    matrices.BNClickedCompute();
    EXPECT_EQ(matrices.GetAnswerText(), "-2");
    EXPECT_EQ(script.kinds.size(), 0u);
}

// The Statistics example's worksheet lines take the mean and deviation of twelve samples;
// its Stat Plot page holds the same samples and its graph "Histogram" shows their classes.
TEST_F(ShippedExamples, TheStatisticsHistogramCountsItsSamples) {
    startWithDocument();
    open(stageFolder() + "Examples/Statistics.qvd");
    const std::vector<double> samples = {12, 15, 11, 14, 13, 17, 12, 16, 14, 13, 15, 14};
    ASSERT_NE(text().find("MEAN[{12,15,11,14,13,17,12,16,14,13,15,14}]"), std::string::npos);

    // The classes counted here: equal widths from the smallest to the largest sample, the
    // first class closed at both ends and every other one open below.
    const ToolParameters& stored = prepared();
    ASSERT_TRUE(stored.StatPlottingSetIntervals);
    const int classes = stored.StatPlottingNumIntervals;
    const double low = *std::min_element(samples.begin(), samples.end());
    const double high = *std::max_element(samples.begin(), samples.end());
    const double width = (high - low) / classes;
    std::vector<int> counts(classes, 0);
    std::vector<double> middles;
    for (int k = 0; k < classes; ++k)
        middles.push_back(low + (k + 0.5) * width);
    for (double x : samples) {
        int k = 0;
        while (k < classes - 1 && x > low + (k + 1) * width)
            ++k;
        ++counts[k];
    }

    auto& page =
        dynamic_cast<TStatPlottingPage&>(show(&TZentorComLineWindow::OpenMathToolsUtility, 4,
                                              &TZentorComLineWindow::GetStatPlottingPage));
    ASSERT_EQ(page.GetData().GetNumXYZPoints(), static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string* value = page.GetData().GetXDataPoint(static_cast<int>(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(std::stod(*value), samples[i]) << i;
    }
    click(page, qv::ctl::Compute);
    ASSERT_EQ(page.GetClasses().filled, classes);
    for (int k = 0; k < classes; ++k)
        EXPECT_EQ(page.GetClasses()[k]->count, counts[k]) << k;

    GraphData* histogram = nullptr;
    for (GraphData* graph = document().GetGraphList().gethead(); graph; graph = graph->next)
        if (graph->Name == "Histogram")
            histogram = graph;
    ASSERT_NE(histogram, nullptr);
    StrDataPnts* bars = histogram->DataSets.gethead();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->GetNumXYZPoints(), classes);
    for (int k = 0; k < classes; ++k) {
        EXPECT_EQ(std::stod(*bars->GetXDataPoint(k)), middles[k]) << k;
        EXPECT_EQ(std::stoi(*bars->GetYDataPoint(k)), counts[k]) << k;
    }
    EXPECT_EQ(script.kinds.size(), 0u);
}

} // namespace
