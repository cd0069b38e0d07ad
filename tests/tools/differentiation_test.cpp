// The differentiation page: the table of a function and its derivatives, its checks, the
// columns shown by the check boxes, Stop, and the rows inserted into the document.
#include "platform/owl/listwindow.h"
#include "resources/calculusids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/differentiationpage.h"

#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using Column = TDifferentiationPage::TColumn;

class Differentiation : public ToolsTest {
protected:
    TDifferentiationPage& open() {
        document().OpenCalculusUtility(nullptr, 1);
        return page<TDifferentiationPage>(document().GetDifferentiationPage(false));
    }
    void tabulate(TDifferentiationPage& page, const std::string& expression,
                  const std::string& start, const std::string& end, const std::string& steps) {
        typeInto(page, 25162, expression);
        typeInto(page, 25167, start);
        typeInto(page, 25169, end);
        typeInto(page, 25168, steps);
        click(page, 25161);
    }
    static std::vector<double> column(TDifferentiationPage& page, Column which) {
        const auto& values = page.GetColumn(which);
        return {values.begin(), values.end()};
    }
};

TEST_F(Differentiation, TabulatesAFunctionAndItsThreeDerivatives) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    tabulate(differentiation, "x^3", "1", "0", "5");
    EXPECT_EQ(column(differentiation, Column::VariableColumn),
              (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    const std::vector<double> x = column(differentiation, Column::VariableColumn);
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(column(differentiation, Column::FunctionColumn)[i], x[i] * x[i] * x[i], 1e-12);
        EXPECT_NEAR(column(differentiation, Column::FirstColumn)[i], 3 * x[i] * x[i], 1e-6);
        EXPECT_NEAR(column(differentiation, Column::SecondColumn)[i], 6 * x[i], 1e-4);
        EXPECT_NEAR(column(differentiation, Column::ThirdColumn)[i], 6, 1e-3);
    }
    TListWindow& table = differentiation.GetTable();
    ASSERT_EQ(table.GetItemCount(), 5);
    EXPECT_EQ(table.GetColumnCount(), 5);
    EXPECT_EQ(table.GetItemText(2, 0), "0.5");
    EXPECT_EQ(table.GetItemText(2, 1), "0.125");
    EXPECT_TRUE(enabled(differentiation, 25129));
    EXPECT_TRUE(played("QClick.wav"));
    EXPECT_FALSE(parser().is_variable("x"));

    // A box turned off takes its column away; turned on again it shows the stored values.
    click(differentiation, 25171);
    EXPECT_EQ(table.GetColumnCount(), 4);
    EXPECT_EQ(textOf(differentiation, 25164), "f '(x)");
    click(differentiation, 25171);
    EXPECT_EQ(table.GetItemText(2, 1), "0.125");
    EXPECT_EQ(table.GetItemCount(), 5);

    // One step gives the smaller limit alone.
    tabulate(differentiation, "x^3", "2", "1", "1");
    EXPECT_EQ(column(differentiation, Column::VariableColumn), (std::vector<double>{1}));
}

TEST_F(Differentiation, AWideRangeKeepsEveryPointAccurate) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    parser().angle_mode = 1;
    // EXP[x] over -100..100: every derivative equals the function (exact values: e^x in long
    // double); the method's tolerance is 1e-4 of the value.
    tabulate(differentiation, "EXP[x]", "-100", "100", "101");
    const std::vector<double> x = column(differentiation, Column::VariableColumn);
    ASSERT_EQ(x.size(), 101u);
    for (Column which : {Column::FirstColumn, Column::SecondColumn, Column::ThirdColumn}) {
        const std::vector<double> values = column(differentiation, which);
        ASSERT_EQ(values.size(), x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(values[i] / std::exp(static_cast<long double>(x[i])), 1, 1e-4)
                << "x = " << x[i];
    }
    // The third derivative of SIN[x] is -COS[x] (reference: the library cosine in long
    // double, far more accurate than the 1e-4 of the method).
    tabulate(differentiation, "SIN[x]", "-3", "3", "13");
    const std::vector<double> points = column(differentiation, Column::VariableColumn);
    const std::vector<double> third = column(differentiation, Column::ThirdColumn);
    ASSERT_EQ(third.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(third[i], -std::cos(static_cast<long double>(points[i])), 1e-6)
            << "x = " << points[i];
    EXPECT_TRUE(script.messages.empty());
}

// Functions far narrower than the first step: the page starts each point's table with a
// tenth of the range, which spans many periods of SIN[1000*x], and whose differences at 0.001
// straddle the pole of 1/x (at x = 1 the first was -2.98604 for 562.379, at 0.001 500.210 for
// -1000000). References: 1000 COS[1000 x] and -1/x^2 in long double, far more accurate than
// the 1e-4 of the method. A function that no step resolves stops the table with the point's
// error, which says that the derivative could not be computed to the accuracy asked for.
TEST_F(Differentiation, FunctionsNarrowerThanTheFirstStepAreRightOrSaySo) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    parser().angle_mode = 1;
    for (int box : {qv::ctl::differentiation::Function, qv::ctl::differentiation::SecondDerivative,
                    qv::ctl::differentiation::ThirdDerivative})
        click(differentiation, box);
    const struct {
        const char* expression;
        const char* start;
        long double (*derivative)(long double);
    } cases[] = {
        {"SIN[1000*x]", "0", [](long double x) { return 1000 * std::cos(1000 * x); }},
        {"1/x", "0.001", [](long double x) { return -1 / (x * x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        tabulate(differentiation, c.expression, c.start, "1", "5");
        const std::vector<double> x = column(differentiation, Column::VariableColumn);
        const std::vector<double> first = column(differentiation, Column::FirstColumn);
        ASSERT_EQ(x.size(), 5u);
        ASSERT_EQ(first.size(), 5u);
        for (std::size_t i = 0; i < first.size(); ++i) {
            const long double reference = c.derivative(x[i]);
            EXPECT_LE(std::fabs(first[i] - reference), 1e-4L * std::fabs(reference))
                << "x = " << x[i] << ": " << first[i];
        }
    }
    EXPECT_TRUE(script.messages.empty());

    script.answer(IDOK);
    tabulate(differentiation, "SIN[10^9*x]", "0", "1", "5");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages.back(), "An error occurred while computing the first differential "
                                      "at x = 0 : The derivative could not be computed to the "
                                      "accuracy asked for!");
    EXPECT_TRUE(column(differentiation, Column::FirstColumn).empty());
}

TEST_F(Differentiation, RefusedInputsSayWhy) {
    startWithDocument();
    enterLine("g[x] = 2*COS[x]");
    TDifferentiationPage& differentiation = open();
    struct Case {
        std::string expression, start, end, steps, message;
    } cases[] = {
        {"x^2", "1", "1", "5", "The upper and lower differentiation limits can not be equal."},
        {"x^2", "0", "1", "0", "The number of differentiation steps must be greater than zero."},
        {"x^2", "0", "", "5", "A differentiation limit is missing."},
        {"SIN[x]", "0", "1", "5",
         "You can not differentiate the trigonometric function SIN while in degrees mode, you "
         "must change to radians to differentiate this function.  Use the Mathematical Options "
         "dialog to change this setting."},
        {"g[x]+1", "0", "1", "5",
         "You can not differentiate the trigonometric function COS while in degrees mode, you "
         "must change to radians to differentiate this function.  Use the Mathematical Options "
         "dialog to change this setting."},
        {"SQRT[x]", "-1", "1", "3",
         "Computation of the specified function at x = -1 has resulted in an complex result "
         "containing an imaginary number which is not allowed in the Differentiation Utility "
         "results set."},
    };
    for (const Case& c : cases) {
        script.answer(IDOK);
        tabulate(differentiation, c.expression, c.start, c.end, c.steps);
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), c.message);
        EXPECT_FALSE(parser().is_variable("x"));
    }
    // In radians the trigonometric functions are tabulated.
    parser().angle_mode = 1;
    tabulate(differentiation, "g[x]+1", "0", "1", "2");
    EXPECT_NEAR(column(differentiation, Column::FirstColumn)[1], -2 * std::sin(1.0), 1e-6);
}

TEST_F(Differentiation, InsertAnswerCopiesTheRowsIntoTheDocument) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    for (int box :
         {qv::ctl::differentiation::SecondDerivative, qv::ctl::differentiation::ThirdDerivative})
        click(differentiation, box);
    tabulate(differentiation, "x^2", "0", "1", "3");
    script.answer(IDCANCEL);
    click(differentiation, 25129);
    EXPECT_EQ(text(), "");
    script.answer(IDYES);
    click(differentiation, 25129);
    EXPECT_EQ(script.messages.back(), "You have not selected a solution value to copy to the "
                                      "Math Editor, would you like to copy the entire solution "
                                      "set?");
    EXPECT_EQ(text(), "x=0   f (x)=0   f '(x)=0\r\n"
                      "x=0.5   f (x)=0.25   f '(x)=1\r\n"
                      "x=1   f (x)=1   f '(x)=2\r\n");
}

TEST_F(Differentiation, StopKeepsTheRowsComputedSoFar) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    // Only the third derivative: the table holds the variable and that column.
    for (int box : {qv::ctl::differentiation::Function, qv::ctl::differentiation::FirstDerivative,
                    qv::ctl::differentiation::SecondDerivative})
        click(differentiation, box);
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (differentiation.GetColumn(Column::ThirdColumn).size() >= 3) {
            stopper.stop();
            click(differentiation, 25172);
        }
    });
    stopper.start(0);
    tabulate(differentiation, "x^4", "0", "1", "400");
    std::size_t computed = differentiation.GetColumn(Column::ThirdColumn).size();
    EXPECT_GE(computed, 3u);
    EXPECT_LT(computed, 400u);
    EXPECT_TRUE(differentiation.GetColumn(Column::FunctionColumn).empty());
    EXPECT_EQ(differentiation.GetTable().GetColumnCount(), 2);
    EXPECT_TRUE(played("Delete.wav"));
    EXPECT_TRUE(enabled(differentiation, 25129));
    EXPECT_FALSE(differentiation.IsComputing());
    EXPECT_FALSE(parser().is_variable("x"));
}

// Each derivative shown is true to a unit of its last digit: the columns keep only the digits
// the error estimate supports. References: mpmath at 50 digits
// (tests/data/make-derivative-reference.py); the second derivative at 1 showed 35.337663771
// for 35.3376637699676, the third at 1.5 253.775645 for 253.775643607893.
TEST_F(Differentiation, TheDerivativesShowOnlyTrueDigits) {
    startWithDocument();
    TDifferentiationPage& differentiation = open();
    tabulate(differentiation, "x^3*EXP[x]", "1", "2", "3");
    const long double reference[3][3] = {
        {10.873127313836180941L, 35.33766376996758806L, 92.421582167607538002L},
        {45.377101837172906329L, 115.96370469499742728L, 253.77564360789292058L},
        {147.78112197861300454L, 325.11846835294861L, 635.45882450803591954L},
    };
    TListWindow& table = differentiation.GetTable();
    ASSERT_EQ(table.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int order = 1; order <= 3; ++order) {
            const std::string shown = table.GetItemText(row, 1 + order);
            const long double value = std::strtold(shown.c_str(), nullptr);
            EXPECT_LE(std::fabs(value - reference[row][order - 1]), lastDigitUnit(shown))
                << "row " << row << ", order " << order << ": " << shown;
        }
}

} // namespace

namespace {

// At 14 digits every value shows whole in its column (e to 14 digits and its derivatives
// were cut at "2.71828182…" while the columns shared the table's width), and the headings
// too; a short table shares the width out.
TEST_F(Differentiation, EveryColumnIsWideEnoughForItsValues) {
    startWithDocument();
    editor().GetToolParameters().DiffPrecision = 14;
    TDifferentiationPage& differentiation = open();
    tabulate(differentiation, "e^x", "1", "3", "2");
    TListWindow& table = differentiation.GetTable();
    ASSERT_EQ(table.GetItemCount(), 2);
    auto* view = qobject_cast<QTreeView*>(table.GetHandle());
    ASSERT_NE(view, nullptr);
    const QFontMetrics metrics = view->fontMetrics();
    // The view draws a cell's text inside its focus frame margins.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int c = 0; c < table.GetColumnCount(); ++c)
        for (int row = 0; row < table.GetItemCount(); ++row) {
            const QString text = QString::fromStdString(table.GetItemText(row, c));
            EXPECT_GE(table.GetColumnWidth(c), metrics.horizontalAdvance(text) + margins)
                << row << "," << c << ": " << text.toStdString();
        }
}

} // namespace
