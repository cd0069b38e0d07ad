// Statements, the grammar and the evaluator's own errors.
#include "tests/engine/enginetest.h"

#include <string>

namespace {

// Each test gets its own parser from the base class. Variables last from line to line within a
// test and are gone in the next one.
class Evaluator : public EngineTest {};

// The less obvious rules: a leading sign belongs to the number, so -2^2 is (-2)^2 = 4; a power
// binds before a product, so 2^3*2 is 16; values side by side multiply, so 3!(2) is 6*2 = 12.
// Differences and quotients run from left to right: 10-2-3 is 5 and 12/2/3 is 2.
TEST_F(Evaluator, ExpressionsFollowTheGrammar) {
    expectLines({
        {"2+3", " = 5"},
        {"  2 + 3  ", " = 5"},
        {"-2^2", " = 4"},
        {"2^-1", " = 0.5"},
        {"2^3*2", " = 16"},
        {"(1+1)(2+2)", " = 8"},
        {"2(3)", " = 6"},
        {"3!(2)", " = 12"},
        {"5!", " = 120"},
        {"7%3", " = 1"},
        {"10-2-3", " = 5"},
        {"12/2/3", " = 2"},
        {"1.5e+3", " = 1500"},
        {"2E-2", " = 0.02"},
        {".5", " = 0.5"},
        {"sqrt(4)", " = 2"},
        {"SQRT(4)+sqrt(9)", " = 5"},
        {"PI", " = 3.1415926535898"},
        {"2PI", " = 6.2831853071796"},
        {"3i*2i", " = -6"},
        {"0.1+0.2-0.3", " = 0"},
    });
}

// A chain holds when each neighbouring pair holds. 1<3<2 is 0 because 3<2 fails; taking the result
// of 1<3 onward as a number would compare 1<2 and give 1. In the same way 3>2>=2 is 1. Since 0.1,
// 0.2 and 0.3 have no exact binary form, the equality also has to bear rounding.
TEST_F(Evaluator, RelationsChainAndGiveOneOrZero) {
    expectLines({
        {"1<2<3", " = 1"},
        {"1<3<2", " = 0"},
        {"3>2>=2", " = 1"},
        {"0.1+0.2==0.3", " = 1"},
        {"1!=1", " = 0"},
        {"(1<2)+(2<1)", " = 1"},
        {"SQRT[4]==2", " = 1"},
        {"2<=2", " = 1"},
    });
}

// The second flag decides whether the answer starts with " = ", while the value is handed over as
// a complex number either way. The run helper passes true there, so the other tests expect the
// prefix.
TEST_F(Evaluator, ThePrefixAndTheResultValue) {
    Complex value;
    EXPECT_EQ(parser->eval_exp("2+3", value, true, false, false), "5");
    EXPECT_EQ(value, (Complex{5, 0}));
    EXPECT_EQ(parser->eval_exp("3-4i", value, true, true, false), " = 3-4i");
    EXPECT_EQ(value, (Complex{3, -4}));
}

// The run helper does not clear errors, yet 170! must give its answer after a long row of refused
// lines. Each evaluation therefore has to begin without the error of the one before.
TEST_F(Evaluator, MalformedStatementsAreRefused) {
    // Some pairs differ by little. An exponent needs its sign: 1e+400 is a number that is too
    // large, but 1e400 is 1 followed by the name e400. An unknown name at the start of a longer
    // statement, as in zz+1, gets another wording than one behind an operator, as in 2*zz, and a
    // name standing alone gets a third.
    expectLines({
        {"2^3^2", "! Syntax error!"},
        {"2 3", "! Syntax error!"},
        {"", "! No expression present!"},
        {"   ", "! No expression present!"},
        {"=5", "! Improper assignment!"},
        {"1+", "! Number or expression expected with operator!"},
        {"(*2)", "! Number or expression expected with operator!"},
        {"2*)", "! Unbalanced parentheses in expression!"},
        {"(2", "! Unbalanced parentheses in expression!"},
        {"2)", "! Unbalanced parentheses in expression!"},
        {"SQRT[4", "! Unbalanced function brackets in expression!"},
        {"1.2.3", "! Too many decimal points found in number!"},
        {".x", "! Improper use of decimal point"},
        {"1e+400", "! Numbers greater than 1.0e+307 can not be computed!"},
        {"1e-400", "! Numbers smaller than 1.0e-307 can not be computed!"},
        {"1e400", "! ' e400 ' can not be identified as a variable or a constant!"},
        {"2e", "! No sign on scientific notation exponent!"},
        {"2e+", "! Number missing for scientific notation exponent!"},
        {"2e+1.5", "! Scientific notation exponent must be an integer!"},
        {"i=2", "! The character ' i ' is reserved for complex numbers, it can not be assigned a "
                "value!"},
        {"2 # 3", "! ' # ' is not a legitimate mathematical character!"},
        {"1,2", "! A comma ' , ' can only be used to separate function parameters or define an "
                "incremental variable!"},
        {"PI = 3", "! Internal constant 'PI' can not be assigned a value"},
        {"pi", "! ' pi ' could not be identified as a variable or function."},
        {"2*zz", "! ' zz ' can not be identified as a variable or a constant!"},
        {"zz+1", "! ' zz ' could not be identified as a variable or a constant!"},
        {"FOO[2]", "! ' FOO ' can not be identified as a function!"},
        {"SQRT[4] = 2", "! The 'SQRT' function can not be redefined!"},
        {"170!", " = 7.257415615308e+306"},
        {"171!", "! Factorial argument is beyond it's computational limit!"},
        {"(-1)!", "! Factorial argument must be an integer greater than or equal to zero!"},
        {"2.5!", "! Factorial argument must be an integer greater than or equal to zero!"},
        {"(1+i)!", "! Factorial operator ' ! ' can not be used with complex numbers!"},
        {"1/0", "! Division By Zero Encountered!"},
        {"1e+300*1e+300", "! A Floating Point Overflow Has Occurred!"},
    });
}

// A plain number assigned to a variable gives an empty answer, while a computed one is shown, as y
// = x*2 gives 10. Limits are compared by value: hi is 6, so "c = hi, 6, 5" is refused as having
// equal limits. A bad count is reported before a surplus fourth part, as the line with f[2.25],
// f[1] shows.
TEST_F(Evaluator, AssignmentsAndRangeDeclarations) {
    // The lines depend on their order, since later ones use x, lo, hi, k, zero and f as declared
    // further up. The checks after the list read the variables that these lines leave behind.
    expectLines({
        {"x = 5", ""},
        {"x", " = 5"},
        {"y = x*2", " = 10"},
        {"2x", " = 10"},
        {"x y", " = 50"},
        {"z = 3+4i", ""},
        {"t = 0, 10, 11", ""},
        {"t", " = 0"},
        {"u = 1, 1, 5", "! The lower and higher incremental limits for ' u ' can not be equal"},
        // The number of points is checked on its value, however it is written, and the
        // error names it as typed (with what it came to where it is an expression): a whole
        // number, one point at least, at most 99999999999999.
        {"v = 0, 10, 2.5",
         "! The number of points of the range of ' v ' is 2.5: it must be a whole number!"},
        {"v = 0, 10, 2i", "! The number of points of the range of ' v ' is 2i: it must be a "
                          "whole number!"},
        {"r = -1, +1, +5", ""},
        {"s = 0, 1, 1", ""},
        {"n = 0, 1, -5",
         "! The number of points of the range of ' n ' is -5: it must be 1 or more!"},
        {"n = 0, 1, 0-5", "! The number of points of the range of ' n ' is 0-5 = -5: it must be "
                          "1 or more!"},
        {"n = 0, 1, (-5)", "! The number of points of the range of ' n ' is (-5) = -5: it must "
                           "be 1 or more!"},
        {"n = 0, 1, 0", "! The number of points of the range of ' n ' is 0: it must be 1 or more!"},
        {"n = 0, 1, 2-2", "! The number of points of the range of ' n ' is 2-2 = 0: it must be "
                          "1 or more!"},
        {"n = 0, 1, 1e+18", "! The number of points of the range of ' n ' is 1e+18: it can be at "
                            "most 99999999999999!"},
        {"n = 0, 1, 999999999999999999", "! The number of points of the range of ' n ' is "
                                         "999999999999999999: it can be at most "
                                         "99999999999999!"},
        {"n = 0, 1, 100000000000000", "! The number of points of the range of ' n ' is "
                                      "100000000000000: it can be at most 99999999999999!"},
        {"most = 0, 1, 99999999999999", ""},
        // Limits and the number of points may be any expression: variables, sums, values
        // of functions.
        {"lo = -2", ""},
        {"hi = 6", ""},
        {"k = 9", ""},
        {"a = lo, hi, k", ""},
        {"b = lo*2, SQRT[hi+3], k-4", ""},
        {"c = 0, hi, k/2", "! The number of points of the range of ' c ' is k/2 = 4.5: it must "
                           "be a whole number!"},
        {"zero = 0", ""},
        {"c = 0, hi, zero", "! The number of points of the range of ' c ' is zero = 0: it must "
                            "be 1 or more!"},
        // A count that calls a user function is named as typed, not by the function's body
        // that its evaluation put in place of the call, also behind calls in the limits.
        {"f[x] = x*2", ""},
        {"c = 0, 1, f[2.25]", "! The number of points of the range of ' c ' is f[2.25] = 4.5: it "
                              "must be a whole number!"},
        {"c = f[0], f[hi], f[f[0.3]]", "! The number of points of the range of ' c ' is "
                                       "f[f[0.3]] = 1.2: it must be a whole number!"},
        {"c = 0, 1, f[2.25], f[1]", "! The number of points of the range of ' c ' is f[2.25] = "
                                    "4.5: it must be a whole number!"},
        {"c = 0, 1, f[k]-f[k]", "! The number of points of the range of ' c ' is f[k]-f[k] = 0: "
                                "it must be 1 or more!"},
        {"c = 0, nothing, 5", "! ' nothing ' can not be identified as a variable or a constant!"},
        {"c = hi, 6, 5", "! The lower and higher incremental limits for ' c ' can not be equal"},
        {"w = 0, 10", "! Comma expected after high limit in incremental variable "
                      "declaration Of ' w '"},
        {"w = 0, 1 2 3", "! Comma expected after high limit in incremental variable "
                         "declaration Of ' w '"},
        {"1, 2, 3", "! A comma ' , ' can only be used to separate function parameters or define "
                    "an incremental variable!"},
        {"q =", "! There is an assigment or expression expected!"},
    });
    EXPECT_TRUE(parser->var_changed == false); // the last statement failed before a change
    Variable* t = parser->find_var("t");
    ASSERT_NE(t, nullptr);
    // Eleven points from 0 to 10 leave ten steps, so the increment is (10 - 0) / 10 = 1. The count
    // includes both limits.
    EXPECT_EQ(t->points, 11);
    EXPECT_EQ(t->increment, (Complex{1, 0}));
    Variable* r = parser->find_var("r"); // as the signed limits declared it
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->points, 5);
    EXPECT_EQ(r->low, (Complex{-1, 0}));
    // A range of one point is valid, although it has no step between points to divide the distance
    // by.
    EXPECT_EQ(parser->get_var_numpoints("s"), 1);
    EXPECT_EQ(parser->find_var("n"), nullptr); // no refused count declared it
    // The attempts to declare c fail for different reasons: a bad count, an unknown name, equal
    // limits. None of them may leave a c behind, not even one without a value.
    EXPECT_EQ(parser->find_var("c"), nullptr);
    Variable* a = parser->find_var("a"); // from the values of lo, hi and k
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->low, (Complex{-2, 0}));
    EXPECT_EQ(a->high, (Complex{6, 0}));
    EXPECT_EQ(a->points, 9);
    // With lo = -2, hi = 6 and k = 9 the parts come to -2*2 = -4, the root of 6+3, which is 3, and
    // 9-4 = 5 points.
    Variable* b = parser->find_var("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->low, (Complex{-4, 0}));
    EXPECT_EQ(b->high, (Complex{3, 0}));
    EXPECT_EQ(b->points, 5);
}

// Every part of a range, and the value of an assignment, is evaluated with the values as
// they were before the statement; the statement is read to its end before anything
// changes, so one that fails leaves the variable as it was (value, range, or absence).
TEST_F(Evaluator, RangesSeeTheValuesFromBeforeTheStatement) {
    // One case is a statement to begin with, the statement under test, its answer and the state of
    // q afterwards. A range reads as the value followed by low, high, number of points and
    // increment in parentheses.
    struct Case {
        const char* before; // declares q first ("" for none)
        const char* statement;
        const char* answer;
        const char* declared; // q afterwards, with its range; "-" when there is no q
    };
    // With q = 5, "q = 1, q+5, 10" runs to 10 in nine steps of 1. Had the new low value 1 been
    // stored first, the high limit would come to 6. "q = 1, 10, q" takes 5 points and so four
    // steps of 9/4 = 2.25. A variable with a range counts as its current value: from 2, q*10 gives
    // 20, and the single step to 100 is 80.
    const Case cases[] = {
        {"q = 5", "q = 1, q+5, 10", "", "1 (1,10,10,1)"},
        {"q = 5", "q = 1, 10, q", "", "1 (1,10,5,2.25)"},
        {"q = 5", "q = q, q+1, q", "", "5 (5,6,5,0.25)"},
        {"q = 2, 4, 3", "q = q*10, 100, 2", "", "20 (20,100,2,80)"},
        {"q = 5", "q = q+1", " = 6", "6"},
        {"q = 5", "q = 1, 2, 3, 4", "! Syntax error!", "5"},
        {"q = 0, 8, 5", "q = 1, 2, 3, 4", "! Syntax error!", "0 (0,8,5,2)"},
        {"q = 0, 8, 5", "q = 1, 2, 3 4", "! Syntax error!", "0 (0,8,5,2)"},
        {"q = 5", "q = 7 7", "! Syntax error!", "5"},
        {"", "q = 1, 2, 3, 4", "! Syntax error!", "-"},
        {"", "q = 1, q, 3", "! ' q ' can not be identified as a variable or a constant!", "-"},
        {"q = 5", "q = 1, 5, q-5",
         "! The number of points of the range of ' q ' is q-5 = 0: it must be 1 or more!", "5"},
        // A count beyond the largest is refused naming that largest, which is accepted.
        {"q = 5", "q = 0, 1, 100000000000000",
         "! The number of points of the range of ' q ' is 100000000000000: it can be at most "
         "99999999999999!",
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.statement);
        // A new parser for each case removes the q of the case before; otherwise the cases that
        // expect no q could not be told from ones that kept an old one. The display setting
        // belongs to the parser, so it is set again too.
        parser = std::make_unique<Parser>(folder.path() + "/", folder.path() + "/");
        parser->show_inc_vars = true;
        if (*c.before != '\0') {
            // A failed line would start with "! ", and the search from position 0 looks only
            // there. The second run of the line, in the message, takes place only when this check
            // fails.
            ASSERT_EQ(run(c.before).rfind("! ", 0), std::string::npos) << run(c.before);
        }
        EXPECT_EQ(run(c.statement), c.answer);
        // The lookup comes first because the value text is dereferenced, which must not happen
        // when there is no q.
        EXPECT_EQ(parser->find_var("q") ? *parser->get_var_str_value("q", 14, false) : "-",
                  c.declared);
    }
    // The largest count the notice names is accepted, as itself.
    const std::string refused = run("q = 0, 1, 1e+18");
    const std::string::size_type most = refused.find("at most ");
    ASSERT_NE(most, std::string::npos) << refused;
    // Cuts the number out of the notice: it starts after the 8 characters of "at most " and ends
    // before the closing exclamation mark, hence 9 off the remaining length. Taking it from the
    // text ties the limit that users are told to the one that is enforced.
    const std::string largest = refused.substr(most + 8, refused.size() - most - 9);
    EXPECT_EQ(run("q = 0, 1, " + largest), "");
    // Compared as text, so a count that lost its last digits in a floating point conversion would
    // show.
    EXPECT_EQ(std::to_string(parser->get_var_numpoints("q")), largest);
}

// A declaration that fails leaves the variable it names as it was.
TEST_F(Evaluator, AFailedDeclarationLeavesItsVariableAsItWas) {
    // The statements break off at different stages: an exponent without a sign, a count that is
    // not whole, an operator with nothing behind it, and no count at all. The first also has equal
    // limits.
    const char* failing[] = {"q = 255, 255, 2e", "q = 1, 2, 2.5", "q = 1, 3, 1+", "q = 1, 3"};
    // Two points from 5 to 7 leave one step of 2, which is the "5 (5,7,2,2)" expected after each
    // failure. The parser is not renewed in the loop, so damage done by one statement would also
    // show in the checks that follow.
    run("q = 5, 7, 2");
    parser->show_inc_vars = true;
    for (const char* statement : failing) {
        run(statement);
        EXPECT_EQ(*parser->get_var_str_value("q", 14, false), "5 (5,7,2,2)") << statement;
    }
}

// Both flags are watched: var_changed tells of the last statement, and vars_saved of the whole
// table. It is set to true by hand to stand for a table just saved; a mere calculation leaves it
// so, and an assignment takes it back.
TEST_F(Evaluator, AChangedVariableMarksTheTableUnsaved) {
    parser->vars_saved = true;
    run("2+2");
    EXPECT_TRUE(parser->vars_saved);
    EXPECT_FALSE(parser->var_changed);
    run("x = 5");
    EXPECT_FALSE(parser->vars_saved);
    EXPECT_TRUE(parser->var_changed);
}

// With allow_flag_vars on, a lone unknown name declares a variable that has no value, and the
// answer is empty. Switching the setting off again does not remove the variable.
TEST_F(Evaluator, ALoneUnknownNameBecomesAFlagVariableOnlyWhenAllowed) {
    EXPECT_EQ(run("flag"), "! ' flag ' could not be identified as a variable or function.");
    parser->allow_flag_vars = true;
    EXPECT_EQ(run("flag"), "");
    parser->allow_flag_vars = false;
    ASSERT_TRUE(parser->is_variable("flag"));
    EXPECT_FALSE(parser->var_assigned("flag"));
    // The variable exists, so the error is now about its missing value and not about an unknown
    // name. The wording again depends on whether the name stands behind an operator or begins the
    // statement.
    EXPECT_EQ(run("2*flag"), "! No value for variable ' flag ' could be found!");
    EXPECT_EQ(run("flag+1"), "! ' flag ' does not have a value yet");
}

// The lock stops reading but does not touch the value: once it is lifted, x is still 2 and x+1
// gives 3.
TEST_F(Evaluator, ALockedVariableCannotBeRead) {
    run("x = 2");
    parser->set_var_lock("x", true);
    EXPECT_EQ(run("x+1"),
              "! Variable ' x ' has been temporarily locked by another running process!");
    parser->set_var_lock("x", false);
    EXPECT_EQ(run("x+1"), " = 3");
}

// The first flag of eval_exp is the silent one; with false, the error is shown in a box as well as
// kept. Caption and flags depend on the kind of error, so a calculation, a syntax and a name error
// are tried in turn.
TEST_F(Evaluator, ErrorsAreShownUnlessSilentAndKeptUntilCleared) {
    EXPECT_EQ(parser->eval_exp("1/0", false, true, false), "");
    EXPECT_TRUE(parser->IsAnError());
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{
                                 {"Division By Zero Encountered!", "Mathematics Error", 0x30}}));
    // The sink collects every box, and the comparisons are with the whole list, so it is emptied
    // before each new error.
    sink.messages.clear();
    parser->eval_exp("2^3^2", false, true, false);
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{{"Syntax error!", "Parser Error", 0x2030}}));
    sink.messages.clear();
    parser->eval_exp("zz", false, true, false);
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{{"' zz ' could not be identified as a variable or "
                                             "function.",
                                             "VARIABLE", 0x2020}}));
    // Showing the box does not use up the error: it can still be read afterwards, until
    // ClearLastError removes it.
    EXPECT_EQ(parser->GetLastError(), "' zz ' could not be identified as a variable or function.");
    parser->ClearLastError();
    EXPECT_FALSE(parser->IsAnError());
    EXPECT_EQ(parser->GetLastError(), "");
    sink.messages.clear();
    parser->eval_exp("1/0", true, true, false);
    EXPECT_TRUE(sink.messages.empty());
}

// Parentheses, function calls and implied products each have to reach the depth limit and come
// back as an ordinary error. A hundred levels must still work, so the limit can't be lowered at
// will.
TEST_F(Evaluator, NestingIsBoundedInsteadOfExhaustingTheStack) {
    const std::string deepParentheses = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_EQ(run(deepParentheses), "! The expression is nested too deeply to be evaluated!");
    std::string deepCalls;
    for (int i = 0; i < 5000; ++i) {
        deepCalls += "ABS[";
    }
    deepCalls += "-1" + std::string(5000, ']');
    EXPECT_EQ(run(deepCalls), "! The expression is nested too deeply to be evaluated!");
    EXPECT_EQ(run(std::string(100, '(') + "1" + std::string(100, ')')), " = 1");
    // No bracket is opened here, but a row of names side by side is a chain of implied products,
    // and a long one must meet the same limit.
    std::string imaginaryUnits;
    for (int i = 0; i < 5000; ++i) {
        imaginaryUnits += "i ";
    }
    EXPECT_EQ(run(imaginaryUnits + "2"), "! The expression is nested too deeply to be evaluated!");
    // After three refusals a simple sum has to work on the same parser. A depth count that was not
    // taken back on the way out of an error would make it fail.
    EXPECT_EQ(run("2+2"), " = 4");
}

// get_token returns the position just behind the token: two blanks and three letters give 5 for "
// abc+1", and "<=" is taken as one token that ends at 2. Text without a valid token, whether
// malformed or empty, gives no position at all.
TEST_F(Evaluator, TokensOfAText) {
    std::string token;
    int type = -1;
    EXPECT_EQ(parser->get_token("  abc+1", token, type), std::optional<std::size_t>(5));
    EXPECT_EQ(token, "abc");
    EXPECT_EQ(type, Parser::Name);
    EXPECT_EQ(parser->get_token("<=2", token, type), std::optional<std::size_t>(2));
    EXPECT_EQ(token, "<=");
    EXPECT_EQ(parser->get_token("1.2.3", token, type), std::nullopt);
    EXPECT_EQ(parser->get_token("", token, type), std::nullopt);
    // The search compares whole tokens and minds the case, so y is found in 2*x+y, but Y is not,
    // and x is not found inside the name xy.
    EXPECT_TRUE(parser->find_token("2*x+y", "y"));
    EXPECT_FALSE(parser->find_token("2*x+y", "Y"));
    EXPECT_FALSE(parser->find_token("2*xy", "x"));
}

} // namespace
