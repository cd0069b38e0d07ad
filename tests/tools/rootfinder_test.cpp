// The root finder page: the roots of a polynomial typed into the coefficient window, the
// real roots of a function over a range, the root plot in the graph window, Stop and the
// document kept open while a search runs; and the differentiation page's graph.
#include "graphs/graphwindow.h"
#include "platform/owl/listwindow.h"
#include "resources/calculusids.h"
#include "resources/stringtable.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/differentiationpage.h"
#include "tools/expressiontext.h"
#include "tools/mathtools/rootfinderpage.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

class RootFinder : public ToolsTest {
protected:
    TRootFinderPage& open() {
        document().OpenMathToolsUtility(nullptr, 1);
        return page<TRootFinderPage>(document().GetRootFinderPage(true));
    }
    TRootFinderPage& openPolynomial() {
        TRootFinderPage& finder = open();
        click(finder, 25184);
        EXPECT_FALSE(finder.IsRealMode());
        return finder;
    }
    // Types the coefficient of X^power into the window at position 0 (power 0 at edit 1038).
    void coefficient(TRootFinderPage& finder, int power, const std::string& text) {
        typeInto(finder, 1038 + power, text);
    }
    void search(TRootFinderPage& finder, const std::string& expression, const std::string& start,
                const std::string& end, const std::string& steps,
                const std::string& variable = "x") {
        typeInto(finder, 25182, expression);
        typeInto(finder, 25170, variable);
        typeInto(finder, 25167, start);
        typeInto(finder, 25169, end);
        typeInto(finder, 25168, steps);
        click(finder, 25181);
    }
    static std::vector<std::string> column(TListWindow& list, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    static std::vector<std::string> sorted(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    static std::string message(int id) {
        const char* loaded = qv::res::LoadString(id);
        return loaded ? loaded : "";
    }
};

TEST_F(RootFinder, PolynomialRootsByJenkinsTraubAndLaguerre) {
    startWithDocument();
    TRootFinderPage& finder = openPolynomial();
    coefficient(finder, 2, "1");
    coefficient(finder, 1, "0");
    coefficient(finder, 0, "-2");
    click(finder, 25181);
    TListWindow& list = finder.GetResults();
    EXPECT_EQ(sorted(column(list, 0)),
              (std::vector<std::string>{"-1.4142135623731", "1.4142135623731"}));
    // Each value at a root is computed from the texts shown: small, not zero.
    ASSERT_EQ(finder.GetPolyRootValues().size(), 2u);
    for (const Complex& value : finder.GetPolyRootValues())
        EXPECT_LT(std::fabs(value.re), 1e-12);
    EXPECT_EQ(textOf(finder, 25163), "Solution - 2 roots found");
    EXPECT_TRUE(enabled(finder, 25129));
    EXPECT_TRUE(played("QClick.wav"));

    // A complex coefficient: x^2 + 2i x has the roots 0 and -2i, by Laguerre's method.
    coefficient(finder, 1, "2i");
    coefficient(finder, 0, "");
    click(finder, 25181);
    ASSERT_EQ(finder.GetPolyRoots().size(), 2u);
    std::vector<std::pair<double, double>> roots;
    for (const Complex& root : finder.GetPolyRoots())
        roots.push_back({std::round(root.re * 1e9) / 1e9, std::round(root.im * 1e9) / 1e9});
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots, (std::vector<std::pair<double, double>>{{0, -2}, {0, 0}}));

    // A leading coefficient of exactly 0 is dropped: 0x^3 + x^2 - 4 has the roots -2 and 2.
    coefficient(finder, 3, "0");
    coefficient(finder, 1, "");
    coefficient(finder, 0, "-4");
    click(finder, 25181);
    EXPECT_EQ(sorted(column(list, 0)), (std::vector<std::string>{"-2", "2"}));

    // A constant has no roots and gives no message; no coefficient at all says so.
    click(finder, 25190);
    coefficient(finder, 0, "5");
    click(finder, 25181);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(script.messages.empty());
    click(finder, 25190);
    script.answer(IDOK);
    click(finder, 25181);
    EXPECT_EQ(script.messages, std::vector<std::string>{message(14223)});
}

TEST_F(RootFinder, TheCoefficientWindowScrollsOverTheHundredSlots) {
    startWithDocument();
    TRootFinderPage& finder = openPolynomial();
    coefficient(finder, 5, "7");
    click(finder, 25186); // down from 0: stays
    EXPECT_EQ(finder.GetPolyPos(), 0);
    click(finder, 25188); // to the highest
    EXPECT_EQ(finder.GetPolyPos(), 94);
    EXPECT_EQ(textOf(finder, 1025), "94");
    EXPECT_EQ(textOf(finder, 1043), "");
    click(finder, 25187); // up from 94: stays
    EXPECT_EQ(finder.GetPolyPos(), 94);
    click(finder, 25189);
    EXPECT_EQ(textOf(finder, 1043), "7"); // typed text survives scrolling

    // An invalid coefficient out of view is brought into view and selected.
    editor().GetToolParameters().SetRootFinderXp("2+", 57);
    script.answer(IDOK);
    click(finder, 25181);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(finder.GetPolyPos(), 54);
    EXPECT_EQ(textOf(finder, 1025), "54");
    auto* edit = qobject_cast<QLineEdit*>(finder.GetDlgItem(qv::ctl::rootfinder::Coefficient3));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "2+");
    EXPECT_EQ(edit->selectedText().toStdString(), "2+");
    EXPECT_EQ(finder.GetResults().GetItemCount(), 0);

    // Clear empties every slot, also those out of view.
    click(finder, 25190);
    EXPECT_EQ(editor().GetToolParameters().GetRootFinderXp(57), nullptr);
    EXPECT_EQ(editor().GetToolParameters().GetRootFinderXp(5), nullptr);
}

TEST_F(RootFinder, RealRootsAreListedOnce) {
    startWithDocument();
    TRootFinderPage& finder = open();
    EXPECT_TRUE(finder.IsRealMode());
    search(finder, "x^2-2", "-3", "3", "101");
    EXPECT_EQ(column(finder.GetResults(), 0),
              (std::vector<std::string>{"-1.4142135623731", "1.4142135623731"}));
    EXPECT_EQ(finder.GetFunctionValues().size(), 2u);
    EXPECT_FALSE(parser().is_variable("x"));
    EXPECT_TRUE(played("QClick.wav"));

    // A root on the boundary of two steps is found in both and listed once.
    script.answer(IDYES);
    search(finder, "x-1", "0", "2", "3");
    EXPECT_EQ(script.messages, std::vector<std::string>{message(14221)});
    EXPECT_EQ(column(finder.GetResults(), 0), std::vector<std::string>{"1"});

    // The negative branch of the square root finds nothing more.
    search(finder, "SQRT[x]-1", "0", "4", "101");
    EXPECT_EQ(column(finder.GetResults(), 0), std::vector<std::string>{"1"});

    // Reversed limits are searched upwards.
    search(finder, "x-1", "2", "0", "101");
    EXPECT_EQ(column(finder.GetResults(), 0), std::vector<std::string>{"1"});

    // Insert Ans. with no row chosen asks, and takes all rows on OK.
    script.answer(IDOK);
    click(finder, 25129);
    EXPECT_NE(text().find("x=1"), std::string::npos);
}

// Every digit a root's text shows is true: the text is the reference rounded at its own last
// digit, and it keeps at least `digits` significant digits of the reference. The references
// are mpmath's at 50 digits (tests/data/make-root-reference.py).
struct KnownRoots {
    const char* expression;
    const char* start;
    const char* end;
    std::vector<long double> roots;
    int digits;
};

int lastDigitExponent(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::size_t mantissaEnd = text.find_first_of("eE");
    const std::size_t end = mantissaEnd == std::string::npos ? text.size() : mantissaEnd;
    const int exponent = mantissaEnd == std::string::npos ? 0 : std::stoi(text.substr(end + 1));
    if (point == std::string::npos || point > end)
        return exponent;
    return exponent - static_cast<int>(end - point - 1);
}

void expectTrueDigits(const std::vector<std::string>& texts, const std::vector<long double>& roots,
                      int digits) {
    ASSERT_EQ(texts.size(), roots.size());
    for (const std::string& text : texts) {
        const long double shown = std::stold(text);
        long double reference = roots.front();
        for (long double root : roots)
            if (std::fabs(root - shown) < std::fabs(reference - shown))
                reference = root;
        const long double error = std::fabs(shown - reference);
        const long double half = 0.5L * std::pow(10.0L, lastDigitExponent(text));
        EXPECT_LE(error, half * (1 + 1e-6L)) << text << " for " << reference;
        const long double scale = reference == 0 ? 1 : std::fabs(reference);
        const long double kept =
            0.5L * std::pow(10.0L, std::floor(std::log10(scale)) - (digits - 1));
        EXPECT_LE(error, kept) << text << " keeps fewer than " << digits << " digits";
    }
}

TEST_F(RootFinder, EveryDigitOfARealRootIsTrue) {
    startWithDocument();
    TRootFinderPage& finder = open();
    parser().angle_mode = 1;
    const KnownRoots cases[] = {
        // The noise of 2x rounded to 14 digits moves the search 7e-14 off the root -0.618...
        {"x^3-2*x-1",
         "-3",
         "3",
         {-1, -0.6180339887498948482045868L, 1.618033988749894848204587L},
         11},
        {"x^2-2", "-3", "3", {-1.414213562373095048801689L, 1.414213562373095048801689L}, 14},
        {"1000*x^2-2000",
         "-3",
         "3",
         {-1.414213562373095048801689L, 1.414213562373095048801689L},
         12},
        // A triple root: the noise of 1e-14 leaves the root unsure by about 2e-5.
        {"x^3-3*x^2+3*x-1", "0", "3", {1}, 4},
        {"x^4-10*x^3+35*x^2-50*x+24", "0.5", "4.5", {1, 2, 3, 4}, 12},
        {"EXP[x]-2", "0", "1", {0.6931471805599453094172321L}, 12},
        {"COS[x]-x", "0", "1", {0.7390851332151606416553121L}, 12},
        {"SIN[x]", "3", "3.5", {3.141592653589793238462643L}, 12},
        {"x^5-x-1", "0", "2", {1.167303978261418684256046L}, 11},
        {"EXP[-x]-x/10", "0", "3", {1.745528002740699383074301L}, 11},
        // A root at 0, where the engine's grid is far finer than elsewhere.
        {"x^3-x", "-3", "3", {-1, 0, 1}, 14},
    };
    for (const KnownRoots& c : cases) {
        SCOPED_TRACE(c.expression);
        search(finder, c.expression, c.start, c.end, "101");
        expectTrueDigits(column(finder.GetResults(), 0), c.roots, c.digits);
        // The roots kept for Insert Ans. and a change of precision are the listed ones.
        ASSERT_EQ(finder.GetRealRoots().size(), c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            const long double kept = finder.GetRealRoots()[i];
            EXPECT_NEAR(static_cast<double>(kept),
                        std::stod(finder.GetResults().GetItemText(static_cast<int>(i), 0)),
                        1e-15 * std::fabs(static_cast<double>(kept)));
        }
    }
}

TEST_F(RootFinder, EveryDigitOfAPolynomialRootIsTrue) {
    startWithDocument();
    TRootFinderPage& finder = openPolynomial();
    struct Case {
        std::vector<const char*> coefficients; // of x^0, x^1, ...
        std::vector<long double> roots;
        int digits;
    } cases[] = {
        {{"-1", "-2", "0", "1"},
         {-1, -0.6180339887498948482045868L, 1.618033988749894848204587L},
         13},
        {{"-2", "0", "1"}, {-1.414213562373095048801689L, 1.414213562373095048801689L}, 14},
        {{"24", "-50", "35", "-10", "1"}, {1, 2, 3, 4}, 13},
        // (x-1)^3: rounding spreads the triple root into three roots 3e-10 apart, two with
        // imaginary parts, none of whose digits are true beyond the spread of about 1e-5.
        {{"-1", "3", "-3", "1"}, {1, 1, 1}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficients.size());
        click(finder, 25190); // Clear
        for (std::size_t power = 0; power < c.coefficients.size(); ++power)
            coefficient(finder, static_cast<int>(power), c.coefficients[power]);
        click(finder, 25181);
        // The roots are real: an imaginary part shown would be a digit that is not true.
        for (const std::string& text : column(finder.GetResults(), 0))
            EXPECT_EQ(text.find('i'), std::string::npos) << text;
        expectTrueDigits(column(finder.GetResults(), 0), c.roots, c.digits);
    }
    // x^2 + 2x + 5: -1 + 2i and -1 - 2i, both parts exact.
    click(finder, 25190);
    coefficient(finder, 2, "1");
    coefficient(finder, 1, "2");
    coefficient(finder, 0, "5");
    click(finder, 25181);
    EXPECT_EQ(sorted(column(finder.GetResults(), 0)), (std::vector<std::string>{"-1+2i", "-1-2i"}));
}

TEST_F(RootFinder, PolesAreNoRootsAndTheSizeOfAFunctionKeepsItsRoots) {
    startWithDocument();
    TRootFinderPage& finder = open();
    parser().angle_mode = 1;
    // TAN changes sign at pi/2, where it has a pole, not a root: over 1..2 there is none.
    search(finder, "TAN[x]", "1", "2", "101");
    EXPECT_EQ(column(finder.GetResults(), 0), std::vector<std::string>{});
    // 1e-13 (x - 0.55) has its one root at 0.55, as x - 0.55 has; the grid points are none.
    script.answer(IDYES);
    search(finder, "0.0000000000001*(x-0.55)", "0", "1", "11");
    EXPECT_EQ(column(finder.GetResults(), 0), std::vector<std::string>{"0.55"});
}

TEST_F(RootFinder, EveryRootOfAPolynomialIsFound) {
    startWithDocument();
    TRootFinderPage& finder = openPolynomial();
    // x^n - i, by Laguerre's method, and x^50 - 1, by Jenkins-Traub: n roots each, within
    // 1e-13 of the closed form e^(i (pi/2 + 2 pi k) / n), resp. e^(2 pi i k / 50).
    const long double pi = 3.141592653589793238462643383279502884L;
    struct Case {
        int degree;
        const char* constant;
        long double angle; // of the first root
    };
    for (const Case& c : {Case{8, "-i", pi / 16}, Case{20, "-i", pi / 40}, Case{50, "-1", 0}}) {
        SCOPED_TRACE(c.degree);
        click(finder, 25190); // Clear
        coefficient(finder, 0, c.constant);
        editor().GetToolParameters().SetRootFinderXp("1", c.degree);
        click(finder, 25181);
        const std::vector<Complex>& roots = finder.GetPolyRoots();
        ASSERT_EQ(roots.size(), static_cast<std::size_t>(c.degree));
        EXPECT_EQ(finder.GetResults().GetItemCount(), c.degree);
        for (const Complex& root : roots) {
            long double nearest = 1;
            for (int k = 0; k < c.degree; ++k) {
                const long double angle = c.angle + 2 * pi * k / c.degree;
                nearest = std::min(
                    nearest, std::hypot(root.re - std::cos(angle), root.im - std::sin(angle)));
            }
            EXPECT_LT(nearest, 1e-13L) << root.re << " " << root.im;
        }
    }
}

TEST_F(RootFinder, RefusedInputsSayWhy) {
    startWithDocument();
    TRootFinderPage& finder = open();
    struct Case {
        std::string expression, start, end, steps;
        int message;
        int answer;
        std::string variable = "x";
    } cases[] = {
        {"x^2", "1", "1", "101", 14204, IDOK},
        {"x^2", "0", "1", "0", 14214, IDOK},
        {"x^2", "0", "1", "-5", 14214, IDOK},
        {"x^2", "", "1", "101", 14202, IDOK},
        {"x^2", "0", "1", "100", 14221, IDNO},
        {"y^2", "0", "1", "101", 14207, IDOK},
        // Unlike Quick Calc, the search takes no variable for an empty box.
        {"x^2", "0", "1", "101", 14210, IDOK, ""},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        script.answer(c.answer);
        search(finder, c.expression, c.start, c.end, c.steps, c.variable);
        ASSERT_FALSE(script.messages.empty()) << c.message;
        // The message's own words, after its last inserted text.
        std::string own = message(c.message);
        if (std::size_t inserted = own.rfind("%s"); inserted != std::string::npos)
            own.erase(0, inserted + 2);
        EXPECT_NE(script.messages.front().find(own), std::string::npos) << c.message;
        EXPECT_EQ(finder.GetResults().GetItemCount(), 0) << c.message;
        EXPECT_FALSE(parser().is_variable("x"));
    }

    // An unknown name in the expression is offered to the variable manager; Cancel ends.
    script.messages.clear();
    script.answer(IDCANCEL);
    search(finder, "x^2-a", "0", "1", "101");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("a ' can not be identified"), std::string::npos);
    EXPECT_FALSE(finder.IsComputing());
}

TEST_F(RootFinder, TheNameThatAnEngineErrorIsAbout) {
    struct Case {
        std::string error;
        std::optional<std::string> name;
    } cases[] = {
        {"' abc ' can not be identified as a variable or a constant!", "abc"},
        {"'x1' can not be identified as a variable or a constant!", "x1"},
        {"' ' can not be identified as a variable or a constant!", std::nullopt},
        {"can not be identified as a variable or a constant!", std::nullopt},
        {"' q can not be identified as a variable or a constant!", std::nullopt},
        {"Division by zero", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::tools::UnidentifiedName(c.error), c.name) << c.error;
}

TEST_F(RootFinder, TheRootPlotIsDrawnAndReused) {
    startWithDocument();
    enterLine("f[x] = x^2-4");
    // A new document's empty graph takes the first root plot.
    GraphData* empty = document().GetGraphList().add();
    empty->SetName("DefaultGraphName");
    document().SetCurrentGraph(empty);
    TRootFinderPage& finder = open();
    typeInto(finder, 25182, "x-1");
    typeInto(finder, 25170, "x");
    typeInto(finder, 25167, "0");
    typeInto(finder, 25169, "2");
    typeInto(finder, 25168, "101");
    click(finder, 25173);

    ASSERT_EQ(document().GetGraphList().count(), 1);
    GraphData* graph = document().GetCurrentGraph();
    ASSERT_EQ(graph, empty);
    EXPECT_EQ(graph->Name, "Root Plot for: x-1");
    EXPECT_EQ(graph->Header, "Root Plot for: x-1");
    EXPECT_EQ(graph->Footer, "Roots for: x-1");
    ASSERT_EQ(graph->DataSets.count(), 1);
    EXPECT_EQ(graph->DataSets.gethead()->GetNumXYZPoints(), 101);
    // The table point at the root carries its label.
    GraphNote* label = graph->GetLabel(0, 50);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(*label->text, " (1 , 0) ");
    EXPECT_EQ(finder.GetResults().GetItemCount(), 101);
    EXPECT_FALSE(graph->RootLabels);
    TGraphWindow* window = document().GetGraphWindow();
    ASSERT_TRUE(window && window->IsActiveGraph());
    EXPECT_EQ(window->GetGraphData(), graph);
    EXPECT_FALSE(parser().is_variable("x"));

    // Another expression reuses the last root plot, renamed; a document function is drawn
    // as a function over the range.
    pick(finder, 25182, 0);
    typeInto(finder, 25167, "-3");
    typeInto(finder, 25169, "3");
    click(finder, 25173);
    ASSERT_EQ(document().GetGraphList().count(), 1);
    EXPECT_EQ(graph->Name, "Root Plot for: f[x] = x^2-4");
    EXPECT_EQ(graph->Functions.filled, 1);
    EXPECT_EQ(graph->DataSets.count(), 0);
    ASSERT_NE(graph->XAxisVariable, nullptr);
    EXPECT_EQ(graph->XAxisVariable->points, 101);
    EXPECT_EQ(window->GetGraphData(), graph);
}

TEST_F(RootFinder, ASearchCanBeStoppedAndKeepsTheDocumentOpen) {
    startWithDocument();
    TRootFinderPage& finder = open();
    bool closable = true;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (finder.GetRealRoots().size() >= 1) {
            stopper.stop();
            closable = document().CanClose();
            click(finder, 25172);
        }
    });
    stopper.start(0);
    script.answer(IDOK); // the closing refused
    search(finder, "x-1", "0", "100000", "5000");
    EXPECT_FALSE(closable);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].substr(0, 40), message(14213).substr(0, 40));
    EXPECT_EQ(finder.GetRealRoots().size(), 1u);
    EXPECT_TRUE(played("Delete.wav"));
    EXPECT_TRUE(enabled(finder, 25129));
    EXPECT_FALSE(finder.IsComputing());
    EXPECT_FALSE(parser().is_variable("x"));
}

class DifferentiationGraph : public ToolsTest {};

TEST_F(DifferentiationGraph, GraphAnsDrawsTheFunctionWithItsDerivatives) {
    startWithDocument();
    document().OpenCalculusUtility(nullptr, 1);
    auto& differentiation = page<TDifferentiationPage>(document().GetDifferentiationPage(false));
    typeInto(differentiation, 25162, "x^2");
    typeInto(differentiation, 25167, "0");
    typeInto(differentiation, 25169, "1");
    typeInto(differentiation, 25168, "5");
    click(differentiation, 25161);
    ASSERT_TRUE(enabled(differentiation, 25173));
    click(differentiation, 25173);
    click(differentiation, 25173); // the same graph again

    ASSERT_EQ(document().GetGraphList().count(), 1);
    GraphData* graph = document().GetCurrentGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Name, "Differentials of x^2");
    EXPECT_EQ(graph->Header, "Differentiation Plot");
    EXPECT_EQ(graph->YAxisTitle, "f (x) , f '(x) , f ''(x) , f '''(x)");
    ASSERT_EQ(graph->DataSets.count(), 4);
    StrDataPnts* first = graph->DataSets.gethead()->next;
    EXPECT_EQ(*first->name, "f '(x)");
    EXPECT_EQ(*first->GetXDataPoint(4), "1");
    EXPECT_EQ(*first->GetYDataPoint(4), "2");
    TGraphWindow* window = document().GetGraphWindow();
    ASSERT_TRUE(window && window->IsActiveGraph());
    EXPECT_EQ(XrtDataGetNSets(window->Get2DData()), 4);
}

} // namespace
