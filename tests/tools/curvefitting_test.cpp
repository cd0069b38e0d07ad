// The curve-fitting page fits through the built library of the Bin folder and reports a
// library that is missing, does not load or lacks its functions in its own words.
#include "engine/graphdata.h"
#include "graphs/graphwindow.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/owldefinitions.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "tests/tools/datatoolsfixture.h"
#include "tests/tools/toolsfixture.h"
#include "tools/mathtools/curvefittingpage.h"

#include <QLineEdit>
#include <QWidget>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

class CurveFitting : public DataToolsTest {
protected:
    TDeridUzitingPage& openFitter() {
        startWithDocument();
        return openPage<TDeridUzitingPage>();
    }
    static void give(TDeridUzitingPage& page,
                     const std::vector<std::pair<const char*, const char*>>& points) {
        StrDataPnts set("measured");
        for (std::size_t i = 0; i < points.size(); ++i) {
            set.PutXDataPoint(points[i].first, static_cast<int>(i));
            set.PutYDataPoint(points[i].second, static_cast<int>(i));
        }
        page.SetDataPoints(&set);
    }
    static std::vector<std::string> column(TDeridUzitingPage& page, int subItem) {
        auto& list = control<TListWindow>(page, 104);
        std::vector<std::string> cells;
        for (int i = 0; i < list.GetItemCount(); ++i)
            cells.push_back(list.GetItemText(i, subItem));
        return cells;
    }
};

TEST_F(CurveFitting, FitsAParabolaThroughTheLibrary) {
    TDeridUzitingPage& page = openFitter();
    ASSERT_TRUE(page.IsLibraryBound());
    give(page, {{"1", "1"}, {"2", "4"}, {"3", "3*3"}, {"4", "16"}});
    TNmUpDown up{2, 1};
    EXPECT_FALSE(page.UDNNumCoefficientsUpDown(up));
    page.BNClickedCompute();

    // Coefficients 0, 0 and 1: the zero terms are left out of the text.
    EXPECT_EQ(page.GetPolynomialText(), "+1x^2");
    EXPECT_EQ(control<TEdit>(page, 25252).GetText(), "1");
    EXPECT_EQ(control<TEdit>(page, 25261).GetText(), "1");
    EXPECT_EQ(column(page, 2), (std::vector<std::string>{"1", "4", "9", "16"}));
    EXPECT_EQ(column(page, 3), (std::vector<std::string>{"0", "0", "0", "0"}));
    // The variable x the evaluation used is gone again.
    EXPECT_EQ(parser().find_var("x"), nullptr);
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(CurveFitting, AStraightLineAndItsFunction) {
    TDeridUzitingPage& page = openFitter();
    give(page, {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "4"}});
    page.BNClickedCompute();
    EXPECT_EQ(page.GetPolynomialText(), "0.5+0.8x");
    EXPECT_EQ(control<TEdit>(page, 25252).GetText(), "0.8");

    script.answer(IDOK);
    page.BNClickedDefineFunction();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages.back(), text(25273, "PolyFunc1[x]"));
    EXPECT_EQ(parser().eval_exp("PolyFunc1[10]", true, false, false), "8.5");
    // A second definition asks; No makes a new name.
    script.answer(IDNO).answer(IDOK);
    page.BNClickedDefineFunction();
    EXPECT_EQ(script.messages[1], text(25274, "PolyFunc1[x]"));
    EXPECT_EQ(page.GetLastFuncName(), "PolyFunc2[x]");
}

TEST_F(CurveFitting, CoefficientsShowTheDigitsTheTableShowsAndResultsFitTheirFields) {
    TDeridUzitingPage& page = openFitter();
    // y = 2.02x - 0.02: the fit in double precision leaves noise far below the values.
    give(page, {{"1", "2"}, {"2", "4.02"}, {"3", "6.04"}, {"4", "8.06"}});
    page.BNClickedCompute();
    EXPECT_EQ(page.GetPolynomialText(), "-0.02+2.02x");
    EXPECT_EQ(column(page, 2), (std::vector<std::string>{"2", "4.02", "6.04", "8.06"}));
    // A lower precision rounds the coefficients and the table alike.
    give(page, {{"1", "1.234567"}, {"2", "2.469134"}, {"3", "3.703701"}});
    page.BNClickedCompute();
    for (int step = 14; step > 4; --step) {
        TNmUpDown down{step, -1};
        page.UDNPrecisionUpDown(down);
    }
    // The constant, far below a unit of the fourth digit, is left out.
    EXPECT_EQ(page.GetPolynomialText(), "+1.235x");
    EXPECT_EQ(column(page, 2), (std::vector<std::string>{"1.235", "2.469", "3.704"}));

    // A correlation of 14 digits shows whole, from its start.
    TNmUpDown up{4, 10};
    page.UDNPrecisionUpDown(up);
    give(page, {{"1", "1"}, {"2", "2.1"}, {"3", "2.9"}, {"4", "4.3"}, {"5", "4.8"}});
    page.BNClickedCompute();
    for (int id : {qv::ctl::curvefitter::CorrelationCoefficient,
                   qv::ctl::curvefitter::CoefficientOfDetermination}) {
        auto* field = qobject_cast<QLineEdit*>(control<TEdit>(page, id).GetHandle());
        ASSERT_NE(field, nullptr);
        EXPECT_GE(field->text().size(), 15) << field->text().toStdString();
        EXPECT_EQ(field->cursorPosition(), 0);
        const int room = field->contentsRect().width() - 2 * 4; // the frame's text margins
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
            << field->text().toStdString();
    }
}

TEST_F(CurveFitting, APointWithoutYIsReportedAndNothingIsFitted) {
    TDeridUzitingPage& page = openFitter();
    StrDataPnts set;
    set.PutXDataPoint("1", 0);
    set.PutYDataPoint("1", 0);
    set.PutXDataPoint("2", 1);
    page.SetDataPoints(&set);
    script.answer(IDOK);
    page.BNClickedCompute();
    EXPECT_EQ(script.messages, std::vector<std::string>{text(25286, "2")});
    EXPECT_EQ(page.GetPolynomialText(), "");
}

TEST_F(CurveFitting, InsertAnswerCopiesThePolynomialAndOnRequestTheTable) {
    TDeridUzitingPage& page = openFitter();
    // The least-squares line through these points is 0.5 + 0.8x (by hand: Sx = 10, Sy = 10,
    // Sxx = 30, Sxy = 28), with F(x) = 1.3, 2.1, 2.9, 3.7.
    give(page, {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "4"}});
    page.BNClickedCompute();
    editor().SetWindowText("");
    script.answer(IDNO);
    page.BNClickedCopyAnswer();
    EXPECT_EQ(script.messages.back(), text(25287));
    EXPECT_EQ(text(), "0.5+0.8x");

    editor().SetWindowText("");
    script.answer(IDYES);
    page.BNClickedCopyAnswer();
    std::string inserted = text();
    inserted.erase(std::remove(inserted.begin(), inserted.end(), '\r'), inserted.end());
    EXPECT_EQ(inserted, "0.5+0.8x\n\n"
                        "   x = 1   y = 1   F(x) = 1.3   F(x)-y = 0.3\n"
                        "   x = 2   y = 3   F(x) = 2.1   F(x)-y = -0.9\n"
                        "   x = 3   y = 2   F(x) = 2.9   F(x)-y = 0.9\n"
                        "   x = 4   y = 4   F(x) = 3.7   F(x)-y = -0.3\n");

    // Cancel inserts nothing.
    editor().SetWindowText("");
    script.answer(IDCANCEL);
    page.BNClickedCopyAnswer();
    EXPECT_EQ(text(), "");
}

// Far from 0 the F(x)-y column comes from the fit's own coefficients, not from the rounded
// polynomial text, and shows only digits that are true. The data lie near y = 3 + 2x for x
// = 1000000 .. 1000009; the least-squares line's exact values are from Python's fractions
// (F(x) as 20 digits, F(x)-y as exact fractions).
TEST_F(CurveFitting, ResidualsFarFromZeroShowOnlyTrueDigits) {
    TDeridUzitingPage& page = openFitter();
    const std::vector<const char*> ys = {"2000003.1",  "2000004.8", "2000007.05", "2000009.3",
                                         "2000010.85", "2000013",   "2000015.25", "2000016.9",
                                         "2000019.2",  "2000020.65"};
    std::vector<std::string> xs;
    for (int i = 0; i < 10; ++i)
        xs.push_back(std::to_string(1000000 + i));
    std::vector<std::pair<const char*, const char*>> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({xs[i].c_str(), ys[i]});
    give(page, points);
    page.BNClickedCompute();
    const std::vector<long double> values = {2000003.0645454544574L, 2000005.0524242424872L,
                                             2000007.0403030302841L, 2000009.0281818180811L,
                                             2000011.0160606061108L, 2000013.0039393939078L,
                                             2000014.9918181817047L, 2000016.9796969697345L,
                                             2000018.9675757575314L, 2000020.9554545455612L};
    const std::vector<long double> residuals = {
        -39.0L / 1100, 833.0L / 3300, -8.0L / 825,   -299.0L / 1100, 137.0L / 825,
        13.0L / 3300,  -71.0L / 275,  263.0L / 3300, -767.0L / 3300, 84.0L / 275};
    const std::vector<std::string> fx = column(page, 2), difference = column(page, 3);
    ASSERT_EQ(fx.size(), 10u);
    ASSERT_EQ(difference.size(), 10u);
    // Every shown digit true: within half a unit of the last one (and a little for the
    // reading); F(x) with its 14 digits, F(x)-y down to at least the eighth decimal place
    // (the double coefficients at x = 1e6 carry about 1e-9).
    auto expectTrue = [](const std::string& text, long double exact, std::size_t row) {
        EXPECT_LE(std::fabs(std::strtold(text.c_str(), nullptr) - exact),
                  0.51L * lastDigitUnit(text))
            << row << ": " << text;
    };
    // The coefficients, 3637283/300 and 328/165, show only digits the data's rounding to
    // double precision leaves certain: the constant moves by 1e-5 when the slope moves by
    // 1e-11.
    const std::string polynomial = page.GetPolynomialText();
    const auto plus = polynomial.find('+', 1);
    ASSERT_NE(plus, std::string::npos) << polynomial;
    ASSERT_EQ(polynomial.back(), 'x') << polynomial;
    expectTrue(polynomial.substr(0, plus), 3637283.0L / 300, 0);
    expectTrue(polynomial.substr(plus + 1, polynomial.size() - plus - 2), 328.0L / 165, 1);
    for (std::size_t i = 0; i < 10; ++i) {
        expectTrue(fx[i], values[i], i);
        expectTrue(difference[i], residuals[i], i);
        EXPECT_LE(lastDigitUnit(difference[i]), 1e-8L) << i << ": " << difference[i];
    }
}

bool insertEnabled(TDeridUzitingPage& page) {
    QWidget* button = page.GetDlgItem(qv::ctl::InsertAnswer); // Insert Ans.
    return button != nullptr && button->isEnabled();
}

// Insert Ans. waits for an answer: a stored polynomial without values is none.
TEST_F(CurveFitting, InsertAnswerIsEnabledOnlyWithAnAnswer) {
    startWithDocument();
    editor().GetToolParameters().DeridUzitingPolynomial = "1+2x";
    TDeridUzitingPage& page = openPage<TDeridUzitingPage>();
    EXPECT_EQ(page.GetPolynomialText(), "1+2x");
    EXPECT_FALSE(insertEnabled(page));
    give(page, {{"1", "1"}, {"2", "3"}, {"3", "2"}, {"4", "4"}});
    EXPECT_FALSE(insertEnabled(page));
    page.BNClickedCompute();
    EXPECT_TRUE(insertEnabled(page));
    give(page, {{"1", "1"}, {"2", "3"}});
    EXPECT_FALSE(insertEnabled(page));
}

TEST_F(CurveFitting, RemoveOutliersTakesAwayThePointsFarFromTheFit) {
    TDeridUzitingPage& page = openFitter();
    // 29 points on y = 2x + 1, the one at x = 12 raised by 50. Of the residuals of the
    // least-squares line only that point's lies beyond 3 standard deviations (by hand: its
    // residual is about 46, the others about 1.7 and less, the deviation about 8.7).
    std::vector<std::string> xs, ys;
    for (int i = 1; i <= 29; ++i) {
        xs.push_back(std::to_string(i));
        ys.push_back(std::to_string(2 * i + 1 + (i == 12 ? 50 : 0)));
    }
    std::vector<std::pair<const char*, const char*>> points;
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.push_back({xs[i].c_str(), ys[i].c_str()});
    give(page, points);
    page.BNClickedCompute();

    // Cancel in the sigma dialog changes nothing.
    script.answer(IDCANCEL);
    page.BNClickedRemoveOutliers();
    EXPECT_EQ(column(page, 0).size(), 29u);

    // Three standard deviations: one outlier, and fewer than 30 points give the note.
    script.answer(IDOK).answer(IDOK);
    page.BNClickedRemoveOutliers();
    EXPECT_EQ(script.messages.back(), text(24956, "1"));
    std::vector<std::string> remaining = column(page, 0);
    ASSERT_EQ(remaining.size(), 28u);
    EXPECT_EQ(std::count(remaining.begin(), remaining.end(), "12"), 0);
    EXPECT_EQ(remaining.front(), "1");
    EXPECT_EQ(remaining.back(), "29");

    // Until new data arrive a second removal is refused.
    script.answer(IDOK);
    page.BNClickedRemoveOutliers();
    EXPECT_EQ(script.messages.back(), text(25279));

    // A fit of the remaining points finds no more outliers: they lie on the line.
    give(page, {{"1", "3"}, {"2", "5"}, {"3", "7.01"}, {"4", "9"}});
    page.BNClickedCompute();
    script.answer(IDOK).answer(IDOK);
    page.BNClickedRemoveOutliers();
    EXPECT_EQ(script.messages.back(), text(25281, "3"));
}

TEST_F(CurveFitting, TheNumberOfCoefficientsTypedIsTheOneFittedWith) {
    TDeridUzitingPage& page = openFitter();
    ASSERT_TRUE(page.IsLibraryBound());
    // y = x^3 - x: a cubic needs four coefficients; the straight line of two misses it.
    give(page, {{"-2", "-6"}, {"-1", "0"}, {"0", "0"}, {"1", "0"}, {"2", "6"}, {"3", "24"}});
    typeIntoNumberBox(page, qv::ctl::curvefitter::CoefficientCount, "4\t");
    EXPECT_EQ(page.GetNumCoefficients(), 4);
    page.BNClickedCompute();
    EXPECT_EQ(column(page, 2), (std::vector<std::string>{"-6", "0", "0", "0", "6", "24"}));
}

TEST_F(CurveFitting, GraphAnswerDrawsTheDataAndAHundredPointCurve) {
    TDeridUzitingPage& page = openFitter();
    give(page, {{"3", "9"}, {"1", "1"}, {"2", "4"}});
    TNmUpDown up{2, 1};
    page.UDNNumCoefficientsUpDown(up);
    page.BNClickedCompute();
    page.BNClickedGraphAnswer();
    page.BNClickedGraphAnswer(); // the same graph again

    ASSERT_EQ(document().GetGraphList().count(), 1);
    GraphData* graph = document().GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Name, "Best Fit Polynomial for: measured");
    ASSERT_EQ(graph->DataSets.count(), 2);
    StrDataPnts* curve = graph->DataSets.gethead()->next;
    EXPECT_EQ(*curve->name, "Polynomial");
    EXPECT_EQ(curve->GetNumXYZPoints(), 100);
    // From the first point's x to the last point's x, in the set's order.
    EXPECT_EQ(*curve->GetXDataPoint(0), "3");
    EXPECT_EQ(*curve->GetXDataPoint(99), "2");
    EXPECT_EQ(*curve->GetYDataPoint(99), "4");
    EXPECT_EQ(graph->DataLayout, 2);
    EXPECT_EQ(parser().find_var("x"), nullptr);

    // The graph is drawn: the points and the curve.
    TGraphWindow* window = document().GetGraphWindow();
    ASSERT_TRUE(window && window->IsActiveGraph());
    EXPECT_EQ(window->GetGraphData(), graph);
    XrtHandle data = window->Get2DData();
    ASSERT_EQ(XrtDataGetNSets(data), 2);
    // The points of each set that are not holes.
    std::multiset<int> sizes;
    for (int set = 0; set < 2; ++set) {
        int shown = 0;
        for (int i = 0; i < XrtDataGetNPoints(data, set); ++i) {
            double y = 0;
            XrtDataGetYElementIndirect(data, set, i, &y);
            shown += y != TGraphWindow::Hole;
        }
        sizes.insert(shown);
    }
    EXPECT_EQ(sizes, (std::multiset<int>{3, 100}));
}

// The page's messages when the library of the Bin folder is missing, does not load or lacks
// its functions; a library that lacks them stays unbound without a second message.
class MissingLibrary : public CurveFitting {
protected:
    // The program installed in a scratch folder whose Bin folder holds `library` as the
    // curve-fitting library (none when empty).
    void startWithBin(const std::string& library) {
        const std::string program = scratch.path("program");
        for (const char* folder : {"Library", "Sounds", "Help", "Examples", "Tutorials"})
            std::filesystem::create_directory_symlink(stageFolder() + folder,
                                                      program + "/" + folder);
        std::filesystem::create_directories(program + "/Bin");
        if (!library.empty()) {
            scratch.write("program/Bin/libFitmod.so", library);
            // A library that loads stays mapped to the test's end: the sanitizer build's leak
            // checker scans the thread-local blocks that an unloaded library used, and
            // crashed at the test's exit once their memory had been given to something else.
            dlopen(scratch.path("program/Bin/libFitmod.so").c_str(), RTLD_NOW | RTLD_NODELETE);
        }
        beReturningUser();
        app =
            std::make_unique<TZentorApp>(settingsPath(), std::vector<std::string>{}, program + "/");
        app->InitInstance();
        QApplication::processEvents();
    }
    static std::string fileBytes(const char* path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(MissingLibrary, EachFailureHasItsMessage) {
    struct Case {
        std::string library;
        int message;
    };
    std::vector<Case> cases = {{"", 25268}, {"not a shared object", 25267}};
#ifdef QV_OTHER_LIBRARY
    cases.push_back({fileBytes(QV_OTHER_LIBRARY), 25266});
#endif
    for (const Case& c : cases) {
        std::filesystem::create_directories(scratch.path("program"));
        startWithBin(c.library);
        script.answer(IDOK);
        TDeridUzitingPage& page = openPage<TDeridUzitingPage>();
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), text(c.message)) << c.message;
        EXPECT_FALSE(page.IsLibraryBound());
        // Compute tries again: the missing file and the broken one are reported again, a
        // library without the functions is not.
        give(page, {{"1", "1"}, {"2", "2"}});
        if (c.message != 25266)
            script.answer(IDOK);
        page.BNClickedCompute();
        EXPECT_EQ(page.GetPolynomialText(), "");
        closeSheet();
        app.reset();
        script.messages.clear();
        std::filesystem::remove_all(scratch.path("program"));
    }
}

} // namespace
