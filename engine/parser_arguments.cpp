// The argument readers of the built-in functions and the guards they test the token with
// between arguments. Each argument is a relation-level expression; each failure is a math
// library error naming the built-in.
#include "engine/parser.h"

// Reads the bracketed arguments of a built-in by walking the token stream: a guard looks at the
// current token, eval_exp1 reads an expression, and get_token steps over the comma. The guards
// consume nothing, so their order decides which error code a malformed list gets. The readers for
// two to five arguments share read_arguments, and the real variants then test the values already
// stored in the caller's variables. Readers stop at the token after the last argument and leave
// the closing bracket to the caller.
void Parser::check_no_right_bracket(int code, int f) {
    if (token_is("]") || at_end()) {
        mathlib_exception(code, f);
    }
}

void Parser::check_right_bracket(int code, int f) {
    if (!token_is("]")) {
        mathlib_exception(code, f);
    }
}

void Parser::check_no_right_brace(int code, int f) {
    if (token_is("}") || at_end()) {
        mathlib_exception(code, f);
    }
}

void Parser::check_left_brace(int code, int f) {
    if (!token_is("{")) {
        mathlib_exception(code, f);
    }
}

void Parser::check_comma(int code, int f) {
    if (!token_is(",")) {
        mathlib_exception(code, f);
    }
}

void Parser::check_no_comma(int code, int f) {
    if (token_is(",")) {
        mathlib_exception(code, f);
    }
}

void Parser::check_more(int code, int f) {
    if (at_end()) {
        mathlib_exception(code, f);
    }
}

// Same test as check_no_comma, but made after an argument, where a comma means one argument too
// many; there it follows a comma and means an empty argument.
void Parser::check_no_other_parameter(int code, int f) {
    if (token_is(",")) {
        mathlib_exception(code, f);
    }
}

bool Parser::check_no_imag_compnts(int code, int f, Complex z1, Complex z2, Complex z3, Complex z4,
                                   Complex z5) {
    for (const Complex& z : {z1, z2, z3, z4, z5}) {
        // The comparison is exact, so even an imaginary part of 1e-20 is refused. The first
        // offender ends the loop, giving one error per call.
        if (z.im != 0) {
            mathlib_exception(code, f);
            return true;
        }
    }
    return false;
}

bool Parser::check_pos_integers(int f, Complex z1, Complex z2) {
    for (const Complex& z : {z1, z2}) {
        // Zero passes despite the name: 0 and 3 are accepted, -1 and 2.5 are not. Imaginary parts
        // are ignored here, so callers test them first.
        if (z.re < 0 || !is_integer(z.re)) {
            mathlib_exception(19, f);
            return true;
        }
    }
    return false;
}

void Parser::get_one_par(AnswerStream& out, Complex& z, int f) {
    check_no_right_bracket(3, f);
    eval_exp1(out, z);
    check_no_other_parameter(8, f);
}

void Parser::get_two_pars(AnswerStream& out, Complex& z1, Complex& z2, int f) {
    Complex* values[] = {&z1, &z2};
    read_arguments(out, values, 2, 4, f);
}

void Parser::get_three_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, int f) {
    Complex* values[] = {&z1, &z2, &z3};
    read_arguments(out, values, 3, 5, f);
}

void Parser::get_four_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                           int f) {
    Complex* values[] = {&z1, &z2, &z3, &z4};
    read_arguments(out, values, 4, 6, f);
}

void Parser::get_five_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                           Complex& z5, int f) {
    Complex* values[] = {&z1, &z2, &z3, &z4, &z5};
    read_arguments(out, values, 5, 7, f);
}

void Parser::read_arguments(AnswerStream& out, Complex* const* values, int count, int missingCode,
                            int f) {
    // Handles all but the last argument, since only these need a comma after them; with a count of
    // 3 it runs twice.
    for (int i = 0; i + 1 < count; ++i) {
        check_no_right_bracket(2, f);
        eval_exp1(out, *values[i]);
        // Must precede the comma test, so that a list ending early reports missingCode rather than
        // a missing comma.
        check_no_right_bracket(missingCode, f);
        check_comma(1, f);
        get_token();
        check_no_comma(9, f);
    }
    // With a count of 2, "1,]" ends here with missingCode, while "]" alone gives code 2 in the
    // loop.
    check_no_right_bracket(missingCode, f);
    eval_exp1(out, *values[count - 1]);
}

void Parser::get_one_real_par(AnswerStream& out, Complex& z, int f) {
    get_one_par(out, z, f);
    check_no_imag_compnts(13, f, z);
}

void Parser::get_two_real_pars(AnswerStream& out, Complex& z1, Complex& z2, int f) {
    get_two_pars(out, z1, z2, f);
    check_no_imag_compnts(13, f, z1, z2);
}

void Parser::get_three_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, int f) {
    get_three_pars(out, z1, z2, z3, f);
    check_no_imag_compnts(13, f, z1, z2, z3);
}

void Parser::get_two_real_pos_pars(AnswerStream& out, Complex& z1, Complex& z2, int f) {
    get_two_pars(out, z1, z2, f);
    // The integer test runs only on real values, so a complex argument reports code 13 alone.
    if (!check_no_imag_compnts(13, f, z1, z2)) {
        check_pos_integers(f, z1, z2);
    }
}

void Parser::get_four_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3,
                                Complex& z4, int f) {
    get_four_pars(out, z1, z2, z3, z4, f);
    check_no_imag_compnts(13, f, z1, z2, z3, z4);
    check_no_other_parameter(8, f);
}

void Parser::get_five_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3,
                                Complex& z4, Complex& z5, int f) {
    get_five_pars(out, z1, z2, z3, z4, z5, f);
    check_no_imag_compnts(13, f, z1, z2, z3, z4, z5);
    check_no_other_parameter(8, f);
}
