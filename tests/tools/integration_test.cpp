// The integration page: single, double and triple integrals through the page, their
// checks, the variables they leave as they were, Stop, the answer into the math editor and
// the inputs kept with the document.
#include "resources/calculusids.h"
#include "resources/commandids.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/integrationpage.h"
#include "worksheet/calculussheet.h"

#include <QComboBox>
#include <QSlider>
#include <QTimer>

#include <cmath>
#include <string>

namespace {

class Integration : public ToolsTest {
protected:
    TIntegrationPage& open() {
        document().OpenCalculusUtility(nullptr, 0);
        return page<TIntegrationPage>(document().GetIntegrationPage(false));
    }
    // Fills the expression and the limits of the rows given, then computes.
    void integrate(TIntegrationPage& integration, const std::string& expression,
                   std::vector<std::pair<std::string, std::string>> limits) {
        typeInto(integration, 25149, expression);
        for (std::size_t row = 0; row < limits.size(); ++row) {
            typeInto(integration, 25133 + 2 * int(row), limits[row].first);
            typeInto(integration, 25132 + 2 * int(row), limits[row].second);
        }
        click(integration, 25148);
    }
    std::string answer(TIntegrationPage& integration) { return textOf(integration, 25142); }
};

TEST_F(Integration, ASingleIntegralIsComputedAndInsertedIntoTheDocument) {
    startWithDocument();
    TIntegrationPage& integration = open();
    EXPECT_EQ(textOf(integration, 25145), "x");
    EXPECT_FALSE(enabled(integration, 25129));
    integrate(integration, "x^2", {{"0", "3"}});
    EXPECT_EQ(answer(integration), "9");
    EXPECT_TRUE(played("QClick.wav"));
    EXPECT_TRUE(enabled(integration, 25129));
    // The variable was made for the run only.
    EXPECT_FALSE(parser().is_variable("x"));

    click(integration, 25129);
    EXPECT_EQ(text(), "9");

    // Limits given the other way round give the same answer; a new input clears it.
    integrate(integration, "x^2", {{"3", "0"}});
    EXPECT_EQ(answer(integration), "9");
    typeInto(integration, 25132, "4");
    EXPECT_EQ(answer(integration), "");
    EXPECT_FALSE(enabled(integration, 25129));
}

TEST_F(Integration, AnswersShowOnlyTheDigitsTheirErrorEstimateSupports) {
    startWithDocument();
    TIntegrationPage& integration = open();
    parser().angle_mode = 1;
    // Reference values: mpmath at 50 digits. At the starting accuracy (1e-4) the integral of
    // 1/(1+x^2) over 0..1, pi/4 = 0.785398163397448..., shows fewer digits, all of them right.
    struct Case {
        const char* expression;
        const char* low;
        const char* high;
        int slider;
        long double reference;
    };
    const Case cases[] = {
        {"1/(1+x^2)", "0", "1", 20, 0.78539816339744830962L},
        {"SIN[1/x]", "0.01", "1", 40, 0.50398189317541546778L},
        {"SQRT[x]", "0", "1", 40, 0.66666666666666666667L},
        {"EXP[-(x^2)]", "-10", "10", 60, 1.7724538509055160273L},
        // Integrands that oscillate many times over the interval, so that the first points
        // taken lie periods apart: their estimates once agreed on a wrong value (SIN[x] showed
        // -82.4199). References: tests/data/make-oscillating-integral-reference.py.
        {"SIN[x]", "0", "1000", 20, 0.43762092370929700892L},
        {"EXP[-x]*SIN[100*x]", "0", "10", 20, 0.0099987410521618427066L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        qobject_cast<QSlider*>(integration.GetDlgItem(qv::ctl::integration::AccuracySlider))
            ->setValue(c.slider);
        integrate(integration, c.expression, {{c.low, c.high}});
        const std::string shown = answer(integration);
        ASSERT_FALSE(shown.empty());
        // Every digit shown is right: the reference rounds to the text shown.
        const std::size_t point = shown.find('.');
        const int decimals = point == std::string::npos ? 0 : int(shown.size() - point - 1);
        const long double unit = std::pow(10.0L, -decimals);
        EXPECT_LE(std::fabs(std::stold(shown) - c.reference), unit / 2 + 1e-15L) << shown;
        // And the accuracy asked for (0.01 / 10^(slider / 10)) still shows: the estimate
        // meets it, and one digit is kept in reserve.
        EXPECT_GE(decimals, c.slider / 10) << shown;
    }
    EXPECT_TRUE(script.messages.empty());
}

// An estimate whose error reaches its own size supports no digit: the notice says so, and
// no answer is shown or inserted. A jump at 0.3, which no halving meets exactly, leaves such
// an estimate of an integral of 0.
TEST_F(Integration, AnEstimateThatSupportsNoDigitIsOnlyInTheNotice) {
    startWithDocument();
    TIntegrationPage& integration = open();
    script.answer(IDOK);
    integrate(integration, "FLOOR[3*x+0.1]-1.1", {{"0", "1"}});
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages.back().rfind("The integral could not be computed", 0), 0u)
        << script.messages.back();
    EXPECT_NE(script.messages.back().find("no digit of an answer is certain, so none is shown"),
              std::string::npos)
        << script.messages.back();
    EXPECT_EQ(answer(integration), "");
    EXPECT_FALSE(enabled(integration, 25129));
}

TEST_F(Integration, DoubleIntegralsSumOverTheMidpointsOfTheOuterVariable) {
    startWithDocument();
    TIntegrationPage& integration = open();
    click(integration, 21731);
    EXPECT_EQ(textOf(integration, 25146), "y");
    // An empty expression integrates 1: the area of the rectangle.
    integrate(integration, "", {{"0", "2"}, {"3", "1"}});
    EXPECT_EQ(answer(integration), "4");
    // An inner limit may depend on the outer variable: the triangle under y = x.
    integrate(integration, "", {{"0", "y"}, {"0", "2"}});
    EXPECT_EQ(answer(integration), "2");
    EXPECT_FALSE(parser().is_variable("x"));
    EXPECT_FALSE(parser().is_variable("y"));
}

// Double and triple integrals estimate the error of their outer midpoint sums too, and
// their answers follow the rule of single ones: only the digits the estimate supports, and
// the notice with the estimate when the inner accuracy (1e-4) is not reached. Reference
// values: mpmath at 50 digits (quad, erf).
TEST_F(Integration, DoubleAndTripleIntegralsShowOnlyTheDigitsTheirEstimateSupports) {
    startWithDocument();
    TIntegrationPage& integration = open();
    struct Case {
        int type; // the radio button: 21731 double, 21732 triple
        const char* expression;
        std::vector<std::pair<std::string, std::string>> limits; // x, y, z
        long double reference;
        bool notice;
        int slider = 20; // N = 2 * slider outer points
    };
    // Shown: 1, 0.558, 1.318, 0.44 (with the notice) and 1.2 (with the notice).
    const Case cases[] = {
        {21731, "x*y", {{"0", "1"}, {"0", "2"}}, 1.0L, false},
        {21731, "EXP[-(x^2+y^2)]", {{"0", "1"}, {"0", "1"}}, 0.5577462853510336407746361L, false},
        {21731, "EXP[-(x^2+y^2)]", {{"-1", "1"}, {"0", "2"}}, 1.317519339452250299634071L, false},
        // The square root's slope is unbounded at 0: the outer sum converges slowly.
        {21731, "SQRT[x*y]", {{"0", "1"}, {"0", "1"}}, 4.0L / 9, true},
        {21732, "x*y*z+z^2", {{"0", "1"}, {"0", "2"}, {"0", "1"}}, 7.0L / 6, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        click(integration, c.type);
        qobject_cast<QSlider*>(integration.GetDlgItem(qv::ctl::integration::AccuracySlider))
            ->setValue(c.slider);
        script.messages.clear();
        if (c.notice)
            script.answer(IDOK);
        integrate(integration, c.expression, c.limits);
        const std::string shown = answer(integration);
        ASSERT_FALSE(shown.empty());
        const std::size_t point = shown.find('.');
        const int decimals = point == std::string::npos ? 0 : int(shown.size() - point - 1);
        const long double unit = std::pow(10.0L, -decimals);
        // Rounded to a unit at least ten times the estimate: within 0.6 of it if the
        // estimate is honest.
        EXPECT_LE(std::fabs(std::stold(shown) - c.reference), 0.6L * unit) << shown;
        EXPECT_EQ(!script.messages.empty(), c.notice) << shown;
        if (c.notice && !script.messages.empty()) {
            EXPECT_EQ(script.messages.back().rfind("The integral could not be computed", 0), 0u)
                << script.messages.back();
        }
    }
}

TEST_F(Integration, RefusedInputsSayWhyAndLeaveNoAnswer) {
    startWithDocument();
    enterLine("a = 2");
    TIntegrationPage& integration = open();
    struct Case {
        std::string expression, low, high, message;
    } cases[] = {
        {"x^2", "1", "1", "The upper and lower Dx limits can not be equal."},
        {"x^2", "", "1", "An Integration limit is missing."},
        {"x^2", "0", "x+1", "The integration limit can not be a function of x."},
        {"x^2", "0", "SQRT[-1]",
         "The integration limits CAN NOT be imaginary number, they must be real numbers."},
        {"x*b", "0", "1",
         "' b ' can not be identified as a variable or a constant! You may either integrate "
         "with respect to this variable, or you must assign this variable a value."},
    };
    for (const Case& c : cases) {
        script.answer(IDOK);
        integrate(integration, c.expression, {{c.low, c.high}});
        ASSERT_FALSE(script.messages.empty());
        EXPECT_EQ(script.messages.back(), c.message);
        EXPECT_EQ(answer(integration), "");
        EXPECT_FALSE(parser().is_variable("x"));
    }
    // A variable the expression does not hold.
    typeInto(integration, 25145, "a");
    script.answer(IDOK);
    integrate(integration, "x^2", {{"0", "1"}});
    EXPECT_EQ(script.messages.back(),
              "x^2 is not a function of a and can not be integrated with respect to it.");
    EXPECT_TRUE(played("Error.wav"));
}

TEST_F(Integration, AVariableOfTheDocumentComesBackAsItWas) {
    startWithDocument();
    enterLine("x = 5");
    TIntegrationPage& integration = open();
    integrate(integration, "x^2", {{"0", "3"}});
    EXPECT_EQ(answer(integration), "9");
    ASSERT_TRUE(parser().is_variable("x"));
    EXPECT_EQ(parser().get_var_value("x"), (Complex{5, 0}));
    EXPECT_FALSE(parser().is_var_locked("x"));
    EXPECT_FALSE(parser().var_incremented("x"));
}

TEST_F(Integration, AFunctionOfTheDocumentGivesTheIntegrationVariables) {
    startWithDocument();
    enterLine("f[z,x,y] = x*y*z");
    document().OpenCalculusUtility("f", 0);
    TIntegrationPage& integration = page<TIntegrationPage>(document().GetIntegrationPage(false));
    EXPECT_EQ(textOf(integration, 25149), "f[z,x,y] = x*y*z");
    EXPECT_EQ(textOf(integration, 25145), "x");
    EXPECT_EQ(textOf(integration, 25146), "y");
    EXPECT_EQ(textOf(integration, 25147), "z");
    EXPECT_TRUE(visible(integration, 25147));
    // Two combos never name the same variable.
    pick(integration, 25146, 0);
    EXPECT_EQ(textOf(integration, 25146), "x");
    EXPECT_EQ(textOf(integration, 25145), "y");
    click(integration, 21730);
    EXPECT_FALSE(visible(integration, 25146));
    EXPECT_EQ(textOf(integration, 25145), "y");

    // A new function of the document joins the list; the choice stays.
    enterLine("g[t] = t^2");
    EXPECT_EQ(textOf(integration, 25149), "f[z,x,y] = x*y*z");
    auto* combo =
        qobject_cast<QComboBox*>(integration.GetDlgItem(qv::ctl::integration::Expression));
    EXPECT_EQ(combo->count(), 2);
}

// A typed expression offers the names it reads, the one that is no variable of the document
// first, also while functions of the document are listed and none is chosen.
TEST_F(Integration, ATypedExpressionOffersItsVariables) {
    startWithDocument();
    enterLine("a = 2");
    enterLine("g[t] = t^2");
    TIntegrationPage& integration = open();
    auto entries = [&](int id) {
        auto* combo = qobject_cast<QComboBox*>(integration.GetDlgItem(id));
        std::vector<std::string> texts;
        for (int i = 0; combo && i < combo->count(); ++i)
            texts.push_back(combo->itemText(i).toStdString());
        return texts;
    };
    integrate(integration, "a*u^2 + PI*0", {{"0", "3"}});
    EXPECT_EQ(entries(25145), (std::vector<std::string>{"a", "u"})); // sorted
    EXPECT_EQ(textOf(integration, 25145), "u");
    EXPECT_EQ(answer(integration), "18");
    EXPECT_TRUE(script.messages.empty());

    // A name the user chose stays while the text offers it; the double integral offers
    // both rows.
    pick(integration, 25145, 0);
    QTest::keyClicks(
        qobject_cast<QComboBox*>(integration.GetDlgItem(qv::ctl::integration::Expression))
            ->lineEdit(),
        "+u");
    EXPECT_EQ(textOf(integration, 25145), "a");
    click(integration, 21731);
    typeInto(integration, 25149, "v*w + sin(v)");
    EXPECT_EQ(entries(25145), (std::vector<std::string>{"v", "w"}));
    EXPECT_EQ(textOf(integration, 25145), "v");
    EXPECT_EQ(textOf(integration, 25146), "w");
}

TEST_F(Integration, StopEndsALongComputationAndTheSheetStaysOpenMeanwhile) {
    startWithDocument();
    TIntegrationPage& integration = open();
    click(integration, 21732);
    qobject_cast<QSlider*>(integration.GetDlgItem(qv::ctl::integration::AccuracySlider))
        ->setValue(100);
    bool refusedToClose = false;
    script.answer(IDOK);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(integration.IsComputing());
        refusedToClose = !document().CmCloseCalculusUtility();
        command(qv::cmd::FileClose); // the document stays while the integral runs
        click(integration, 25148);   // a second Compute is ignored
        click(integration, 25172);
    });
    integrate(integration, "x*y*z", {{"0", "1"}, {"0", "1"}, {"0", "1"}});
    EXPECT_TRUE(refusedToClose);
    EXPECT_EQ(documents(), 1);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "You are currently computing an integral, you must first stop "
                                  "the computation process before closing the window?");
    EXPECT_FALSE(integration.IsComputing());
    EXPECT_EQ(answer(integration), "");
    EXPECT_TRUE(played("Delete.wav"));
    EXPECT_FALSE(app->GetStopFlag());
    for (const char* name : {"x", "y", "z"})
        EXPECT_FALSE(parser().is_variable(name)) << name;
    EXPECT_TRUE(visible(integration, 25148));
    EXPECT_FALSE(visible(integration, 25172));
    EXPECT_TRUE(document().CmCloseCalculusUtility());
}

TEST_F(Integration, TheInputsAreKeptWithTheDocument) {
    startWithDocument();
    TIntegrationPage& integration = open();
    integrate(integration, "x^3", {{"1", "2"}});
    document().GetCalculusPropertySheet()->Apply();
    const ToolParameters& kept = editor().GetToolParameters();
    EXPECT_EQ(kept.IntFunc, "x^3");
    EXPECT_EQ(kept.IntXLoLimit, "1");
    EXPECT_EQ(kept.IntXHiLimit, "2");
    EXPECT_EQ(kept.IntXParam, "x");
    EXPECT_EQ(kept.IntType, 1);

    const std::string path = scratch.path("kept.qvd");
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
        return IDOK;
    });
    command(qv::cmd::FileSave);
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    TIntegrationPage& reopened = open();
    EXPECT_EQ(textOf(reopened, 25149), "x^3");
    EXPECT_EQ(textOf(reopened, 25133), "1");
    EXPECT_EQ(textOf(reopened, 25132), "2");
    EXPECT_EQ(textOf(reopened, 21727), "14");
    click(reopened, 25148);
    EXPECT_EQ(answer(reopened), "3.75");
}

} // namespace
