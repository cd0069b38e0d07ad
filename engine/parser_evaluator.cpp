// The evaluator: the checks before evaluation, the statement forms, the grammar by
// recursive descent and the atoms.
#include "engine/parser.h"

#include "engine/answerstream.h"
#include "engine/computationlock.h"
#include "engine/messagetext.h"
#include "engine/tokencharacters.h"
#include "engine/variable.h"
#include "numerics/recovery.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <algorithm>

using qv::tokens::isDigit;
using qv::tokens::isWhiteSpace;

namespace {

// Checks a statement, finds its form and evaluates it by recursive descent. eval_exp0 tells
// function declarations, assignments, ranges and flag variables from plain expressions; these go
// down from eval_exp1 to atom, one level for each binding strength. The levels share the current
// token and prog: each starts on its first token and leaves the first one it did not use.
// implicit_mult carries a multiplication without a sign up to eval_exp3. While mapping is on,
// record notes each step after its operands, so that the equation can be replayed.
constexpr std::string_view kIllegalCharacters = ";#$@&?~`'|\"";

// Reads a number token. Answers false when it starts with no number at all.
bool parseNumber(const std::string& text, long double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars stops at the first character that does not belong to the number and ignores the
    // rest, so the caller must pass a clean token.
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::invalid_argument) {
        return false;
    }
    if (error == std::errc::result_out_of_range) {
        // Beyond the long double range: too large, or below every positive number.
        std::string_view digits(first, static_cast<std::size_t>(end - first));
        std::size_t e = digits.find_first_of("eE");
        bool large = false;
        if (e != std::string_view::npos && e + 1 < digits.size()) {
            large = digits[e + 1] != '-';
        } else {
            // Without an exponent, a nonzero digit before the point means too large; only zeros
            // there mean the value was too small.
            for (char c : digits.substr(0, digits.find('.'))) {
                large = large || (c >= '1' && c <= '9');
            }
        }
        value = large ? std::numeric_limits<long double>::infinity()
                      : std::numeric_limits<long double>::denorm_min();
    }
    return true;
}

// Reads the digits of an exponent, held to a range where they cannot overflow a sum.
long long parseExponent(std::string_view digits) {
    constexpr long long kLimit = 1000000;
    long long value = 0;
    for (char c : digits) {
        if (!isDigit(c)) {
            break;
        }
        // Clamped at each digit, so a digit string of any length is harmless: 99999999 stops at
        // 1000000. That is far beyond the long double exponents, so the number is out of range
        // either way.
        value = std::min(kLimit, value * 10 + (c - '0'));
    }
    return value;
}

} // namespace

// Bounds the recursion, which would otherwise use up the stack on input such as thousands of
// opening parentheses. eval_exp1, call_builtin and imaginary_atom each take a guard, as the
// grammar re-enters itself through them.
Parser::NestingGuard::NestingGuard(Parser& parser) : parser_(parser) {
    if (++parser_.nesting > kMaxNesting) {
        parser_.special_exception("The expression is nested too deeply to be evaluated!", "");
        // Never go deeper, whatever the error mode.
        throw qv::RecoveryJump{1};
    }
}

// Does nothing unless an equation is being mapped, so the evaluator can call it unconditionally.
// Calls come after the operands were evaluated: 2+3 is noted as push 2, push 3, Add.
void Parser::record(int code, Complex value, const std::string& name) {
    if (mapping && equation != nullptr) {
        equation->set_instruction(code, value, name.empty() ? nullptr : name.c_str());
    }
}

void Parser::remove_end_spaces(std::string& text) {
    while (!text.empty() && isWhiteSpace(text.back())) {
        text.pop_back();
    }
}

void Parser::check_valid_input() {
    std::size_t first = work_text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) {
        parser_exception(4);
    }
    if (work_text[first] == '=') {
        parser_exception(11);
    }
    for (char c : work_text) {
        if (kIllegalCharacters.find(c) != std::string_view::npos) {
            special_exception("' %c ' is not a legitimate mathematical character!", c);
        }
    }
    // Only square brackets count: a comma between them separates arguments, while one inside
    // parentheses alone is still at depth 0.
    int depth = 0;
    for (char c : work_text) {
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            // The scan may stop here, since declare_variable checks the later commas itself. The
            // call moves prog and the current token, which eval_exp0 sets anew.
            if (comma_declares_range()) {
                return;
            }
            special_exception("A comma ' , ' can only be used to separate function parameters or "
                              "define an incremental variable!",
                              "");
        }
    }
}

// Looks only at the start of the statement: x = 1, 10, 5 passes because a name and an equals sign
// come first.
bool Parser::comma_declares_range() {
    prog = 0;
    get_token();
    if (token_type != Name) {
        return false;
    }
    get_token();
    if (!token_is("=")) {
        return false;
    }
    // The limits and the number of points are expressions like any value assigned (a
    // variable, a sum, a function's value): the declaration evaluates them and names the
    // one that is missing or wrong.
    return true;
}

void Parser::check_balanced_parens() {
    check_bracket_balance(work_text);
}

// Returns false only when the statement declared a function, so that result holds no value.
// Statement forms are tried before the expression, and each trial that reads ahead has to restore
// prog and the token.
bool Parser::eval_exp0(AnswerStream& out, Complex& result) {
    prog = 0;
    get_token();
    if (at_end()) {
        parser_exception(4);
    }
    // i is read as a Number token, so an assignment to it would not be noticed by the checks on
    // names below. If no equals sign follows, reading starts over.
    if (token_type == Number && token == "i") {
        get_token();
        if (token_is("=")) {
            parser_exception(13);
        }
        prog = 0;
        get_token();
    }
    if (token_type == Name && !is_internal_function(token)) {
        std::string name = token;
        if (is_function_declaration()) {
            prog = 0;
            if (is_library_function(name)) {
                special_exception("' %s ' has already been defined as a mathematical library "
                                  "function. You can not redefine this function! Please choose "
                                  "another name!",
                                  name);
            }
            declare_function();
            return false;
        }
    }

    // This can replace calls by function bodies and so change work_text; positions and tokens read
    // before it no longer hold.
    insert_functions();
    prog = 0;
    get_token();
    if (token_type == Name && !next_char_is('[')) {
        // Kept because the look at the next token overwrites the current one. declare_variable and
        // declare_flag_variable take the name from saved_name.
        SavedToken name = copy_token();
        saved_name = token;
        if (!is_variable(saved_name) && !is_constant(saved_name)) {
            get_token();
            if (token_is("=")) {
                declare_variable(out, result);
                return true;
            }
            // A lone unknown name is either declared without a value or reported, depending on
            // allow_flag_vars. In front of anything else, as in y + 1, it is an error in both
            // cases.
            if (at_end() || token_is(",")) {
                if (allow_flag_vars) {
                    declare_flag_variable(out);
                    return true;
                }
                parser_error = true;
                error_text = qv::formatMessage(
                    "' %s ' could not be identified as a variable or function.", {saved_name});
                deliver_error("VARIABLE", qv::MB_OK | qv::MB_ICONQUESTION | qv::MB_TASKMODAL);
            }
            special_exception("' %s ' could not be identified as a variable or a constant!",
                              saved_name);
        } else if (is_variable(saved_name)) {
            get_token();
            if (token_is("=")) {
                declare_variable(out, result);
                return true;
            }
            if (!var_assigned(saved_name)) {
                special_exception("' %s ' does not have a value yet", saved_name);
            }
            // Two steps undo the look ahead: putback moves prog before the token just read, and
            // copy_token_back makes the name current again, where eval_exp1 must start.
            putback();
            copy_token_back(name);
        } else {
            get_token();
            if (token_is("=")) {
                special_exception("Internal constant '%s' can not be assigned a value", saved_name);
            }
            putback();
            copy_token_back(name);
        }
    }
    eval_exp1(out, result);
    return true;
}

// Entered with the equals sign as the current token and the name in saved_name. Handles both x =
// value and x = low, high, points.
void Parser::declare_variable(AnswerStream& out, Complex& result) {
    const std::string name = saved_name;
    // A running graph or tool steps a locked variable: a new value or range would change
    // it under that computation, which would then give the old range back over it.
    if (const Variable* variable = find_var(name); variable != nullptr && variable->locked) {
        special_exception(qv::engine::VariableLockedError, name);
    }
    std::size_t restStart = prog;
    while (restStart < work_text.size() && isWhiteSpace(work_text[restStart])) {
        ++restStart;
    }
    if (restStart >= work_text.size()) {
        parser_exception(7);
    }
    // Tested on the text, not the value: 5 is a plain number, 2+3 is not. It decides about the
    // mark written at the end.
    bool plainNumber = Mathematics::is_number(work_text.substr(restStart));
    // Every part is evaluated, and the statement read to its end, before the variable
    // changes: the limits and the number of points of a range see the values as they were
    // before the statement, as the right side of an assignment does (after x = 5,
    // x = 1, x+5, 10 runs from 1 to 10), and a statement that fails changes nothing.
    get_token();
    eval_exp1(out, result);
    record(DeclareVariable, {}, name);
    const bool range = token_is(",");
    Complex high, points;
    if (!range) {
        record(AssignVariable, {}, name);
    } else {
        record(SetLowLimit, {}, name);
        get_token();
        eval_exp1(out, high);
        if (!token_is(",")) {
            special_exception("Comma expected after high limit in incremental variable "
                              "declaration Of ' %s '",
                              name);
        }
        record(SetHighLimit, {}, name);
        if (result == high) {
            special_exception("The lower and higher incremental limits for ' %s ' can not be equal",
                              name);
        }
        get_token();
        // prog stands behind the current token, so subtracting the token's length gives its start.
        // The same sum after the evaluation gives the start of the token behind the count, which
        // is where the count ends.
        const std::size_t countStart = prog - std::min(prog, token.size());
        eval_exp1(out, points);
        const std::size_t countEnd = prog - std::min(prog, token.size());
        // Named as typed, not by the bodies that the calls of functions in it became.
        const std::size_t typedStart = typed_position(countStart);
        check_range_points(
            points, typed_text.substr(typedStart, typed_position(countEnd) - typedStart), name);
        record(SetNumPoints, {}, name);
    }
    // Comes before the variable is touched, so leftover text such as the closing parenthesis in x
    // = 5) changes nothing.
    check_statement_end();
    // Where errors return instead of jumping, a failed part still leaves everything as it was.
    if (IsAnError()) {
        return;
    }
    if (!is_variable(name)) {
        add_variable(new Variable(name, {}, false));
    }
    if (!range) {
        set_var_value(result, name.c_str());
    } else {
        set_var_lowlimit(result, name.c_str());
        set_var_hilimit(high, name.c_str());
        // The cast loses nothing: check_range_points has limited the count to whole numbers from 1
        // to kMostRangePoints.
        set_var_numpoints(static_cast<long>(points.re), name.c_str());
    }
    // Declared by the statement: a run that declared the name for itself no longer removes
    // it at its end.
    find_var(name)->temporary = false;
    var_changed = true;
    // x = 5 and a range write the mark; x = 2+3 does not, and its value is found in result alone.
    if (plainNumber || range) {
        out << "FLAG";
    }
}

void Parser::check_statement_end() {
    if (!at_end()) {
        parser_exception(token_is(")") ? 2 : 1);
    }
}

// Raises an error unless the count is real, whole and within its limits. The first failed test
// gives the wording.
void Parser::check_range_points(Complex points, std::string typed, const std::string& name) {
    // The count is named as typed; one taken from a variable or an expression is named
    // with what it came to, as the variables list shows a value.
    AnswerStream value;
    Variable::StreamVariable(points, value, 14);
    while (!typed.empty() && isWhiteSpace(typed.back()))
        typed.pop_back();
    std::string shown = typed;
    // A count typed as 10 is shown as it is, while n with the value 2.5 is shown as n = 2.5.
    if (!Mathematics::is_number(typed) && typed != value.str())
        shown += " = " + value.str();
    std::string problem;
    if (points.im != 0 || !is_integer(points.re)) {
        problem = "must be a whole number";
    } else if (!(points.re >= 1)) {
        // A range holds one point at least.
        problem = "must be 1 or more";
    } else if (!(points.re <= static_cast<long double>(kMostRangePoints))) {
        problem = "can be at most " + std::to_string(kMostRangePoints);
    }
    if (!problem.empty()) {
        error_text = qv::formatMessage("The number of points of the range of ' %s ' is %s: it %s!",
                                       {name, shown, problem});
        special_exception();
    }
}

// Creates the variable as declare_variable does, but stores no value in it.
void Parser::declare_flag_variable(AnswerStream& out) {
    add_variable(new Variable(saved_name, {}, false));
    record(DeclareVariable, {}, saved_name);
    var_changed = true;
    out << "FLAG";
}

// Handles relations, the weakest binding. Without one, the value of eval_exp2 passes through
// unchanged; with one, the result is 1 or 0.
void Parser::eval_exp1(AnswerStream& out, Complex& result) {
    NestingGuard guard(*this);
    eval_exp2(out, result);
    if (token_relation == NoRelation) {
        return;
    }
    bool chain = true;
    Complex left = result;
    record(StartRelation);
    while (token_relation != NoRelation) {
        // Saved first, because reading the right operand overwrites token_relation, which then
        // tells whether the chain goes on.
        int relation = token_relation;
        get_token();
        Complex right;
        eval_exp2(out, right);
        relation_body(relation, chain, left, right);
        // The offset from Less selects the instruction, so both sets of codes must list the
        // relations in the same order.
        record(RelationLess + relation - Less);
        // Makes 1 < 2 < 3 compare neighbours: first 1 < 2, then 2 < 3, not the truth value of the
        // first pair with 3.
        left = right;
    }
    result = {chain ? 1.0 : 0.0, 0};
    record(EndRelation);
}

// The loop folds from the left: 10-4-3 becomes 6-3 and gives 3. Recursion on the right operand
// would give 9.
void Parser::eval_exp2(AnswerStream& out, Complex& result) {
    eval_exp3(out, result);
    while (token_is("+") || token_is("-")) {
        char op = token[0];
        get_token();
        if (at_end() || token_is(")")) {
            parser_exception(5);
        }
        Complex operand;
        eval_exp3(out, operand);
        int instruction = op == '+' ? Add : Subtract;
        result = arithmetic_body(instruction, result, operand);
        record(instruction);
    }
}

void Parser::eval_exp3(AnswerStream& out, Complex& result) {
    eval_exp4(out, result);
    for (;;) {
        char op = 0;
        // The token behind the missing sign is already current. putback returns it so that the
        // get_token below reads it again, as if a typed * had stood before it. In 1/2(4) the
        // product is formed after the division and gives 2.
        if (implicit_mult) {
            implicit_mult = false;
            putback();
            op = '*';
        } else if (token_is("*") || token_is("/") || token_is("%")) {
            op = token[0];
        } else {
            return;
        }
        get_token();
        if (at_end() || token_is(")")) {
            parser_exception(5);
        }
        Complex operand;
        eval_exp4(out, operand);
        int instruction = op == '*' ? Multiply : (op == '/' ? Divide : Modulo);
        result = arithmetic_body(instruction, result, operand);
        record(instruction);
    }
}

// Both sides come from eval_exp5, so each may carry a sign: 2^-1 is accepted, and in -2^2 the sign
// belongs to the base, which gives 4.
void Parser::eval_exp4(AnswerStream& out, Complex& result) {
    eval_exp5(out, result);
    if (token_is("^")) {
        get_token();
        Complex exponent;
        eval_exp5(out, exponent);
        result = _pow(result, exponent);
        record(Power);
    }
}

void Parser::eval_exp5(AnswerStream& out, Complex& result) {
    char op = 0;
    if (token_is("-") || token_is("+")) {
        op = token[0];
        get_token();
    }
    eval_exp6(out, result);
    if (op == '-') {
        result = {-result.re, -result.im};
        record(Negate);
    }
    if (token_is("!")) {
        result = _factorial(result);
        record(FactorialOf);
        get_token();
        // Lets 3!(2) multiply. atom and eval_exp6 set the same flag for what may follow them.
        if (token_is("(")) {
            implicit_mult = true;
        }
    }
}

void Parser::eval_exp6(AnswerStream& out, Complex& result) {
    if (!token_is("(")) {
        atom(out, result);
        return;
    }
    get_token();
    if (token_is("*") || token_is("/")) {
        parser_exception(5);
    }
    eval_exp1(out, result);
    if (!token_is(")")) {
        parser_exception(2);
    }
    get_token();
    // Covers (2)(3), (2)3 and (2)x. eval_exp3 picks the flag up on the way back.
    if (token_is("(") || token_type == Number || token_type == Name) {
        implicit_mult = true;
    }
}

// A name is tried as a call, then as a constant, then as a variable, so a constant hides a
// variable of the same name.
void Parser::atom(AnswerStream& out, Complex& result) {
    if (token_type == Name) {
        if (next_char_is('[')) {
            call_builtin(out, result);
        } else if (is_constant(token)) {
            result = {static_cast<double>(get_constant_value(token)), 0};
        } else if (Variable* variable = find_var(token)) {
            if (variable->locked) {
                special_exception(qv::engine::VariableLockedError, token);
            }
            if (!variable->assigned) {
                special_exception("No value for variable ' %s ' could be found!", token);
            }
            result = get_var_value(token);
        } else {
            special_exception("' %s ' can not be identified as a variable or a constant!", token);
        }
        // Each branch leaves the last token of the atom current, for a call its closing bracket,
        // so one step reaches what follows.
        get_token();
        if (token_is("(") || token_type == Name || token_type == Number) {
            implicit_mult = true;
        }
        return;
    }
    if (token_type == Number) {
        if (token == "i") {
            imaginary_atom(out, result);
        } else {
            number_atom(result);
            record(PushNumber, result);
        }
        get_token();
        // 2x and 2(3) multiply, but a second number behind a number does not, so 2 3 is left over
        // as an error.
        if (token_is("(") || token_type == Name) {
            implicit_mult = true;
        }
        return;
    }
    parser_exception(1);
}

void Parser::call_builtin(AnswerStream& out, Complex& result) {
    const std::string name = token;
    // Finds the bracket that closes this call, skipping those of nested calls, before anything is
    // evaluated. A missing one or an assignment behind the call is thus reported before the
    // arguments are.
    std::size_t open = work_text.find('[', prog);
    int depth = 0;
    std::size_t close = std::string::npos;
    for (std::size_t i = open; i < work_text.size(); ++i) {
        if (work_text[i] == '[') {
            ++depth;
        } else if (work_text[i] == ']' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close == std::string::npos) {
        special_exception("The '%s' is missing a right function bracket ] or parenthesis!", name);
    }
    std::size_t after = work_text.find_first_not_of(" \t\r\n\v\f", close + 1);
    // "= value" behind the call defines it; "==" compares it.
    if (after != std::string::npos && work_text[after] == '=' &&
        (after + 1 >= work_text.size() || work_text[after + 1] != '=')) {
        special_exception("The '%s' function can not be redefined!", name);
    }
    int f = internal_function(name);
    if (f < 0) {
        special_exception("' %s ' can not be identified as a function!", name);
    }
    // The first step reaches the opening bracket, the second the first token of the arguments,
    // where the handler starts. The handler must stop on the closing bracket.
    get_token();
    get_token();
    NestingGuard guard(*this);
    result =
        finite_result((this->*internal_functions[static_cast<std::size_t>(f)].handler)(out, f), f);
    if (!token_is("]")) {
        parser_exception(3);
    }
}

// Keeps NaN and infinity out of further arithmetic. Where the report returns to the caller, zero
// takes the value's place.
Complex Parser::finite_result(Complex value, int f) {
    if (std::isnan(value.re) || std::isnan(value.im)) {
        mathlib_exception(38, f);
        return {};
    }
    if (std::isinf(value.re) || std::isinf(value.im)) {
        mathlib_exception(34, f);
        return {};
    }
    return value;
}

void Parser::imaginary_atom(AnswerStream& out, Complex& result) {
    get_token();
    if (token_type == Number || token_type == Name) {
        // i followed by an atom: the atom's real part times i. The recording pushes the
        // atom and multiplies its real part by i, so a replay computes the same.
        NestingGuard guard(*this);
        Complex factor;
        atom(out, factor);
        // The inner atom may have set this for a token that is put back below. In i2x the outer
        // atom reads x again and sets the flag itself.
        implicit_mult = false;
        result = {0, factor.re};
        record(internal_functions[builtin::REAL].code);
        record(PushNumber, {0, 1});
        record(Multiply);
    } else {
        result = {0, 1};
        record(PushNumber, result);
    }
    putback();
}

void Parser::number_atom(Complex& result) {
    if (limit_digits) {
        // Leading zeros and the point are not counted as digits, so 007.5 has two. A token of
        // zeros alone finds no start and passes.
        std::size_t first = token.find_first_not_of('0');
        std::size_t digits = 0;
        for (std::size_t i = first; i < token.size(); ++i) {
            digits += token[i] != '.';
        }
        if (first != std::string::npos && digits > 14) {
            special_exception("The specified operation on the number ' %s ' can not be performed "
                              "because this number has more significant digits than the "
                              "operation can support.",
                              token);
        }
    }
    long double value = 0;
    if (!parseNumber(token, value)) {
        parser_exception(19);
    }
    if (prog < work_text.size() && (work_text[prog] == 'e' || work_text[prog] == 'E')) {
        SavedToken number = copy_token();
        std::size_t position = prog;
        // Only a lone e begins an exponent. In 2exp[1] the token is exp, so prog and the number
        // are restored and the name is later multiplied.
        get_token();
        if (token_type == Name && qv::tokens::equalNoCase(token, "e")) {
            value = get_scientific_value(value);
        } else {
            prog = position;
            copy_token_back(number);
        }
    }
    if (value > 1e307L) {
        parser_exception(24);
    }
    // Zero is let through by the first comparison; only positive values below the limit are too
    // small.
    if (value > 0 && value < 1e-307L) {
        parser_exception(25);
    }
    // A directly following i makes the number imaginary: 3i gives {0, 3}. Any other token is put
    // back for atom to read.
    get_token();
    if (token_type == Number && token == "i") {
        result = {0, static_cast<double>(value)};
    } else {
        putback();
        result = {static_cast<double>(value), 0};
    }
}

// Entered on the e, it needs a sign, so 2e+5 is accepted and 2e5 is error 9. The value is built as
// decimal text and parsed once, not multiplied by powers of ten, which would add rounding errors.
long double Parser::get_scientific_value(long double mantissa) {
    get_token();
    if (!token_is("+") && !token_is("-")) {
        parser_exception(9);
    }
    bool negative = token_is("-");
    get_token();
    if (token_type != Number || token == "i") {
        parser_exception(10);
    }
    if (token.find('.') != std::string::npos) {
        parser_exception(8);
    }
    long long exponent = parseExponent(token);
    if (negative) {
        exponent = -exponent;
    }
    AnswerStream text;
    init_variable_stream(text);
    text.setShowPos(false);
    Complex value = {static_cast<double>(mantissa), 0};
    stream_variable(value, text, 14);
    std::string number = text.str();
    std::size_t e = number.find_first_of("eE");
    // The printed mantissa may have an exponent of its own, and a number can hold only one. For
    // 1.5E+20 followed by e+3 the shift 20 is added to 3, the old exponent is cut off and 1.5E+23
    // is parsed.
    if (e != std::string::npos) {
        bool negativeShift = e + 1 < number.size() && number[e + 1] == '-';
        std::size_t digits = number.find_first_of("0123456789", e);
        long long shift = parseExponent(std::string_view(number).substr(digits));
        exponent += negativeShift ? -shift : shift;
        number.erase(e);
    }
    // to_string writes the minus itself, so only the plus has to be added.
    number += exponent >= 0 ? "E+" : "E";
    number += std::to_string(exponent);
    long double result = 0;
    if (!parseNumber(number, result)) {
        parser_exception(10);
    }
    return result;
}
