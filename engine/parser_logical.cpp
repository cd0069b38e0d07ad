// The logical built-ins AND, OR, NOT and IF over truth values, the real numbers 1 and 0.
#include "engine/parser.h"

// The comparison is exact, so 0.9999999 or a NaN is refused. Error 22 is already raised under f
// when this returns false, and callers only have to return.
bool Parser::is_logical(Complex z, int f) {
    if (z.im != 0 || (z.re != 0 && z.re != 1)) {
        mathlib_exception(22, f);
        return false;
    }
    return true;
}

namespace {

// AND and OR differ in the value that decides: AND is 0 once an argument is 0, OR is 1 once
// an argument is 1.
struct Junction {
    double start;
    double deciding;
};

} // namespace

// A deciding argument does not end the loop: later ones are still parsed and checked. OR[0,1,0]
// takes value through 0, 1, 1.
Complex Parser::call_and(AnswerStream& out, int f) {
    check_no_right_bracket(2, f);
    const bool isAnd = f == builtin::AND;
    const Junction junction = isAnd ? Junction{1, 0} : Junction{0, 1};
    double value = junction.start;
    for (bool first = true;; first = false) {
        Complex argument;
        eval_exp1(out, argument);
        if (!is_logical(argument, f)) {
            return {};
        }
        if (argument.re == junction.deciding) {
            value = junction.deciding;
        }
        // The replay's AND and OR pop two values each, so n arguments need n - 1 records, each
        // after its second operand. A lone argument records nothing.
        if (!first) {
            record_builtin(f);
        }
        if (token_is("]")) {
            return {value, 0};
        }
        check_more(0, f);
        check_comma(1, f);
        get_token();
        if (token_is(",") || token_is("]")) {
            mathlib_exception(9, f);
            return {};
        }
    }
}

Complex Parser::call_or(AnswerStream& out, int f) {
    return call_and(out, f);
}

Complex Parser::call_not(AnswerStream& out, int f) {
    check_no_right_bracket(3, f);
    Complex argument;
    eval_exp1(out, argument);
    if (!is_logical(argument, f)) {
        return {};
    }
    check_no_other_parameter(8, f);
    record_builtin(f);
    // The subtraction swaps 1 and 0 only because is_logical has excluded every other value.
    return {1 - argument.re, 0};
}

// Both branches are evaluated whatever the condition, since the replay's IF pops three values and
// chooses among them with the condition of that moment.
Complex Parser::call_if(AnswerStream& out, int f) {
    check_no_right_bracket(23, f);
    Complex condition;
    eval_exp1(out, condition);
    if (!is_logical(condition, f)) {
        return {};
    }
    check_no_right_bracket(23, f);
    check_comma(1, f);
    get_token();
    check_no_comma(9, f);
    check_more(9, f);
    Complex whenTrue;
    eval_exp1(out, whenTrue);
    check_no_right_bracket(23, f);
    check_comma(1, f);
    get_token();
    check_no_comma(9, f);
    check_no_right_bracket(23, f);
    Complex whenFalse;
    eval_exp1(out, whenFalse);
    check_no_other_parameter(8, f);
    record_builtin(f);
    return condition.re == 1 ? whenTrue : whenFalse;
}
