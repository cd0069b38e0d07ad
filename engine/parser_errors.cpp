// The parser's error state, its error reports and their message tables.
#include "engine/parser.h"

#include "engine/messagetext.h"
#include "numerics/errorreport.h"
#include "numerics/messagesink.h"

#include <iterator>

namespace {

// Keeps the parser's last error, turns numeric codes into message texts and reports them. The
// raising methods fill error_text, set parser_error and, for parser and math library errors, end
// in deliver_error, which reads solving_map to decide whether control comes back to the caller.
// mapper_exception shows its own box instead and returns. The silent and no-jump modes are held in
// several places at once, so they are changed through their setters. A code is the index of its
// text, so the tables must keep their order.
const char* const kParserMessages[] = {
    "Not enough memory available in buffer to process expression!",
    "Syntax error!",
    "Unbalanced parentheses in expression!",
    "Brackets of type [ or ] expected for function call!",
    "No expression present!",
    "Number or expression expected with operator!",
    "Exponent must be an integer, use pow function!",
    "There is an assigment or expression expected!",
    "Scientific notation exponent must be an integer!",
    "No sign on scientific notation exponent!",
    "Number missing for scientific notation exponent!",
    "Improper assignment!",
    "Invalid spaces in the expression!",
    "The character ' i ' is reserved for complex numbers, it can not be assigned a value!",
    "Relational operators ' <, >, <=, >= ' can not be used for complex numbers!",
    "Factorial operator ' ! ' can not be used with complex numbers!",
    "Factorial argument must be an integer greater than or equal to zero!",
    "Factorial argument is beyond it's computational limit!",
    "Too many decimal points found in number!",
    "Improper use of decimal point",
    "Equation is invalid!",
    "Division by zero encountered!",
    "Division by zero encountered, data point lost!",
    "Division by zero encountered, calculation aborted!",
    "Numbers greater than 1.0e+307 can not be computed!",
    "Numbers smaller than 1.0e-307 can not be computed!",
    "A floating point overflow has occurred!",
    "Fractional display of values less than 0.0000000005 (5e-10) are not supported!",
    "Fractional display of values with more than 14 significant figures are not supported!",
    "A error occurred while trying to display the answer in fractional format!",
    "Unbalanced function brackets in expression!",
};

// The codes of this table are counted apart from the parser's: 4 means a zero step size here, but
// a missing expression in kParserMessages.
const char* const kMapperMessages[] = {
    "Complex data point encountered, data must be real!",
    "Equation mapper is trying to solve an expression that has not been mapped!",
    "Some algorithms do not support more than 5 recursive calls to functions with data list "
    "arguments, you are implimenting one of them!",
    "Then integration algorithm could not converge within the specified accuracy to obtain a "
    "solution!",
    "Step size is zero in derivative algorithm!",
    "Unrecognized or missing command in expression mapping algorithm!",
    "Complex numbers have been encountered in the slope computation of the differential "
    "algorithm!",
    "An error occurred while interpolating between two point values!",
    "The derivative could not be computed to the accuracy asked for!",
};

// Codes 15 to 18, 31 and 33 have two slots and need a text from the caller of mathlib_exception;
// the others have one slot, for the function name. Where there are two, the function name comes
// last.
const char* const kMathlibMessages[] = {
    "%s function call is incomplete, may require a closing bracket!",
    "Comma expected between expressions in %s function call!",
    "No parameters given in %s function call!",
    "Parameter required in %s function call !",
    "Two parameters required in %s function call!",
    "Three parameters required in %s function call!",
    "Four parameters required in %s function call!",
    "Five parameters required in %s function call!",
    "Too many parameters detected in %s function!",
    "Comma is out of place in %s function call!",
    "Two or more data points are expected in list for %s function call!",
    "Bracket of type [ or ] out of place or missing in %s function call!",
    "Brace/s of type { or } missing for data list or data file in %s function call!",
    "The parameters for %s function call must be real numbers!",
    "A data point in the %s function call in not a real number!",
    "Data file ' %s ' could not be located for %s function call!",
    "No data found in the ' %s ' data file for %s function call!",
    "Too many data points found in the ' %s ' data file for %s function call!",
    "Invalid data found in the ' %s ' data file for %s function call!",
    "The parameters for %s function call must be non negative integers!",
    "The %s function can not be used in a mathematical expression!",
    "Can not compute the %s of zero, calculation aborted!",
    "Non-logical expression in %s function call!",
    "A logical expression plus two parameters required in %s function call!",
    "The number to be converted must be a positive integer in %s function call!",
    "The base value must be an integer between 2 and 16 in %s function call!",
    "Base value must be greater than or equal to 2 in %s function call!",
    "N can not be less than R in %s function call!",
    "You can not calculate the %s of a complex number in 'DEGREES' mode.\nYou must change to "
    "'RADIANS' mode in the mathematical options dialog!",
    "To properly compute the %s of the specific argument, you must\nchange to 'RADIANS' mode "
    "in the mathematical options dialog!",
    "Sorry, the function \"%s\" is not currently available!",
    "%s is not a valid parameter for the function %s, the function can not be evaluated at "
    "this value!",
    "The value of alpha must be less than or equal to one in the %s function.",
    "%s : the error occurred in %s function call!",
    "Evaluation of the ' %s ' function generated a floating point overflow!",
    "The parameters for the ' %s ' function must be between -1 and 1 !",
    "The imaginary value for the ' %s ' function can not be greater than 354!",
    "Only base 10 mathematics are currently supported. The %s function call is not using base "
    "10",
    "The %s function can not be evaluated at the specified parameter value!",
    "Solution of the %s function can not be displayed within the number of significant digits "
    "allowed!",
    "The parameter to the %s must be a real number!",
    "The probability parameter in the %s must be between the values of 0 and 1!",
    "The value of alpha must be greater than 0 in the %s function.",
    "The value of beta must be greater than 0 in the %s function.",
    "The number of trials must be greater than 0 in the %s function.",
    "The degrees of freedom (dof) must be greater than 0 in the %s function.",
    "The degrees of freedom (dof) must be greater than 1 in the %s function.",
    "The degrees of freedom (dof) is too large and the %s function can not be evaluated.",
    "The non-centralized parameter must be greater than or equal to 0 in the %s function.",
    "The value of the shape parameter must be greater than 0 in the %s function.",
    "The value of the mean must be greater than 0 in the %s function.",
    "The value of the variance must be greater than 0 in the %s function.",
    "A can not be greater than B in the %s function.",
    "The value of gamma must be greater than 0 in the %s function.",
    "The value of lambda must be greater than 0 in the %s function.",
    "The value of standard deviation must be greater than 0 in the %s function.",
    "The value of x can not be creater than 1 in the %s function.",
    "The value of x must be greater than 0 in the %s function.",
    "An Exception Occurred While Computing The ' %s ' Function!",
};
// A comma lost between two entries would join them into one string and shift the codes behind them
// by one; these counts stop that at compile time. They do not notice entries that changed places,
// so a new text belongs at the end, with its count raised.
static_assert(std::size(kParserMessages) == 31);
static_assert(std::size(kMapperMessages) == 9);
static_assert(std::size(kMathlibMessages) == 59);

// N is taken from the array itself, so one function serves tables of different lengths. A code
// outside the table, such as the -1 set by ClearLastError, gives an empty string and not a null
// pointer, so the result can be stored or formatted without a check.
template <std::size_t N> const char* messageOf(const char* const (&table)[N], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < N ? table[code] : "";
}

// For the box that mapper_exception shows itself, without the flags parameter of deliver_error.
constexpr unsigned kErrorBox = qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL;

} // namespace

const char* Parser::parser_message(int code) {
    return messageOf(kParserMessages, code);
}

const char* Parser::mapper_message(int code) {
    return messageOf(kMapperMessages, code);
}

const char* Parser::mathlib_message(int code) {
    return messageOf(kMathlibMessages, code);
}

// GetLastError looks in four places, so all four are reset together; otherwise an old error of one
// part could be taken for the result of the next run. The silent and no-jump modes stay as they
// are.
void Parser::ClearLastError() {
    parser_error = false;
    error_code = -1;
    error_text.clear();
    Mathematics::ClearLastError();
    Statistics::ClearLastError();
    Deviates::ClearLastError();
}

// The first source with an error wins: the parser's own text, then Statistics, the math error and
// Deviates. A parser error without text, as an unknown code produces, does not hide the others.
// Without an error the result is empty.
std::string Parser::GetLastError() const {
    if (parser_error && !error_text.empty()) {
        return error_text;
    }
    if (Statistics::error) {
        return Statistics::lastError;
    }
    if (IsMathError()) {
        return GetMathError();
    }
    if (Deviates::error) {
        return Deviates::lastError;
    }
    return {};
}

// The parts report errors on their own and each reads its own flag, so the copies must agree.
// deliver_error uses silent_mode.
void Parser::SetSilentMode(bool on) {
    SetSilent(on);
    Statistics::silent = on;
    Deviates::silent = on;
    silent_mode = on;
}

// Switches the no-jump mode, in which an error report returns to its caller. solving_map is the
// copy that deliver_error and get_data read; setting it alone would leave the math parts in the
// other mode.
void Parser::SetSolvingMap(bool on) {
    SetNoJump(on);
    Statistics::nojump = on;
    Deviates::nojump = on;
    solving_map = on;
}

// Only stores the error; nothing is shown and control returns. parser_exception calls it before it
// delivers.
void Parser::SetLastError(std::string_view text, int code) {
    parser_error = true;
    error_code = code;
    error_text = text;
}

// In the no-jump mode this returns, so code behind a call must cope with running on after the
// error.
void Parser::parser_exception(int code) {
    SetLastError(parser_message(code), code);
    special_exception();
}

// For messages outside the tables. error_code keeps its earlier value, as there is no index to
// store. A format without a slot is passed with an empty text.
void Parser::special_exception(std::string_view format, std::string_view text) {
    error_text = qv::formatMessage(format, {text});
    special_exception();
}

// The view covers the parameter c itself and is valid only during this call, which is enough
// because the formatted text is stored in error_text.
void Parser::special_exception(std::string_view format, char c) {
    error_text = qv::formatMessage(format, {std::string_view(&c, 1)});
    special_exception();
}

// Expects error_text to be filled already. check_range_points calls it directly because its
// message has three slots.
void Parser::special_exception() {
    parser_error = true;
    deliver_error("Parser Error");
}

// Unlike the other reports, this one does not pass through deliver_error: it neither releases
// mapm_values nor jumps, and it follows its own silent argument, not silent_mode. The caller gets
// control back and has to stop by itself.
void Parser::mapper_exception(int code, bool silent) {
    parser_error = true;
    error_text = mapper_message(code);
    if (!silent) {
        qv::showMessage(error_text, "EXPRESSION SOLVER", kErrorBox);
    }
    // Ends the no-jump mode as deliver_error does, so the next error takes the normal way.
    SetSolvingMap(false);
}

// f is the index of the built-in that failed. A negative index or a missing name becomes an empty
// string, since a null pointer must not reach the formatting.
void Parser::mathlib_exception(int code, int f, std::string_view text) {
    parser_error = true;
    error_code = code;
    const char* name = f >= 0 ? get_function_name(f) : "";
    if (name == nullptr) {
        name = "";
    }
    // The slots are filled in order, so the extra text goes before the name. Code 15 with the text
    // a.txt and a function named SUM gives "Data file ' a.txt ' could not be located for SUM
    // function call!".
    error_text = text.empty() ? qv::formatMessage(mathlib_message(code), {name})
                              : qv::formatMessage(mathlib_message(code), {text, name});
    deliver_error("MATH LIBRARY ERROR");
}

void Parser::deliver_error(const char* caption, unsigned flags) {
    // In the no-jump mode the report returns to its caller once and the mode ends, so a
    // second error of the same run takes the normal way.
    bool returnToCaller = solving_map;
    if (returnToCaller) {
        // The local copy was taken first because this call clears solving_map, while the delivery
        // below still has to know the mode in which the error arose.
        SetSolvingMap(false);
    } else {
        // Released before control leaves the evaluation, as get_data does before it throws. When
        // the report returns, the caller runs on and the values stay.
        mapm_values.release();
    }
    qv::deliverError(error_text, caption, flags, silent_mode, returnToCaller);
}
