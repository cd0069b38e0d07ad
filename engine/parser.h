// The expression engine of one worksheet document. eval_exp takes one statement (an
// expression, a relation, an assignment, a range declaration of a variable or a function
// definition), evaluates it by recursive descent over complex values and returns the answer
// text. The parser keeps the document's variables and user functions, expands calls of user
// and library functions as text, calls the built-in functions, records statements as
// instruction lists while mapping is on, and reports every error through message boxes and
// a last-error text.
//
// One class in several files, one concern each: parser.cpp (life cycle and eval_exp),
// parser_errors.cpp, parser_tokenizer.cpp, parser_evaluator.cpp, parser_constants.cpp
// (constants and number formats), parser_variables.cpp, parser_functions.cpp (user
// functions and declarations), parser_library.cpp (call brackets, library lookup and call
// expansion), parser_arguments.cpp (argument readers and guards of built-ins),
// parser_datalists.cpp (data lists in braces), parser_datafiles.cpp (data list and data point
// files), parser_builtins.cpp (the call protocol and the decimal working conventions),
// builtintable.cpp (the table of built-ins), one file per family of built-ins:
// parser_powers.cpp, parser_rounding.cpp, parser_trig.cpp, parser_complex.cpp,
// parser_statistics.cpp (with the forms of statisticalforms.cpp: statistics, distributions,
// deviates, capability, electrical) and parser_logical.cpp; fastelementary.cpp holds the
// fast paths of the decimal bodies; parser_replay.cpp replays recorded equations and
// parser_calculus.cpp integrates, differentiates and finds roots on them.
//
// Errors: a report stores its text as the last error, shows it unless the parser is silent,
// and throws qv::RecoveryJump, which eval_exp catches, unless the no-jump mode (solving_map)
// is on; then the report switches that mode off and returns to its caller.
#pragma once

#include "engine/answerstream.h"
#include "engine/builtintable.h"
#include "engine/calculushooks.h"
#include "engine/complexlayer.h"
#include "engine/equation.h"
#include "engine/function.h"
#include "engine/libraryfilecache.h"
#include "engine/nameindex.h"
#include "engine/precisionformat.h"
#include "engine/variable.h"
#include "numerics/complex.h"
#include "numerics/dynamicarray.h"
#include "numerics/linkedlist.h"
#include "numerics/mapmworkingvalues.h"
#include "numerics/mathematics.h"
#include "numerics/messagesink.h"
#include "numerics/statistics.h"
#include "numerics/textpoint.h"
#include "qvcommon/functionfiles.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The handlers that run a form of the statistical table, by their names.
#define QV_FORM_HANDLERS(X)                                                                        \
    X(mean)                                                                                        \
    X(gmean)                                                                                       \
    X(hmean)                                                                                       \
    X(qmean)                                                                                       \
    X(median)                                                                                      \
    X(mode)                                                                                        \
    X(min)                                                                                         \
    X(max)                                                                                         \
    X(sumx)                                                                                        \
    X(sumxsq)                                                                                      \
    X(sumdev)                                                                                      \
    X(avgdev)                                                                                      \
    X(sumdevsq)                                                                                    \
    X(range)                                                                                       \
    X(count)                                                                                       \
    X(rank)                                                                                        \
    X(svariance)                                                                                   \
    X(pvariance)                                                                                   \
    X(sstdev) X(pstdev) X(ststdev) X(normdis) X(normprob) X(normx) X(zscore) X(skew) X(kurt)       \
        X(percentile) X(loquartile) X(upquartile) X(binoco) X(permutate) X(wsnorm) X(erf) X(erfc)  \
            X(rms) X(unidev) X(nordev) X(expdev) X(raydev) X(berdev) X(betadev) X(bnldev)          \
                X(caudev) X(chidev) X(dexpdev) X(fdev) X(gamdev) X(logdev) X(nchidev) X(betacdf)   \
                    X(betapdf) X(betax) X(cauchycdf) X(cauchypdf) X(cauchyx) X(dblexpcdf)          \
                        X(dblexppdf) X(dblexpx) X(expcdf) X(exppdf) X(expx) X(gammacdf)            \
                            X(gammapdf) X(gammax) X(logisticcdf) X(logisticpdf) X(logisticx)       \
                                X(lognormcdf) X(lognormpdf) X(lognormx) X(rayleighcdf)             \
                                    X(rayleighpdf) X(rayleighx) X(uniformcdf) X(uniformpdf)        \
                                        X(uniformx) X(weibullcdf) X(weibullpdf) X(weibullx)        \
                                            X(chisqcdf) X(chisqpdf) X(chisqx) X(fratiocdf)         \
                                                X(fratiopdf) X(fratiox) X(normalcdf) X(normalpdf)  \
                                                    X(normalx) X(studtcdf) X(studtpdf) X(studtx)   \
                                                        X(cp) X(cpl) X(cpu) X(cpk) X(cpm) X(pp)    \
                                                            X(ppl) X(ppu) X(ppk) X(sresist)        \
                                                                X(presist)

class Parser : public Statistics, public Mathematics {
public:
    using DataList = DynArray<long double, 10>;

    // Token types.
    enum TokenType : unsigned char { Delimiter = 0, Name = 1, Number = 2 };
    // Relational operators as the tokenizer reads them, in the order of their instructions.
    enum Relation : int { NoRelation = 0, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

    // Statements may nest parentheses, brackets and calls this deep.
    static constexpr int kMaxNesting = 256;
    // Calls of user and library functions may expand inside each other this deep, at most
    // this many times in one statement, and into a statement of at most this length.
    static constexpr int kMaxExpansionDepth = 64;
    static constexpr int kMaxExpansions = 10000;
    static constexpr std::size_t kMaxStatementLength = 65536;
    // The built-in bodies compute in the decimal library to this many digits.
    static constexpr int kDecimalDigits = 21;

    // `libFolder` holds "Quarvel.lib", `userFolder` "QuarvelUser.lib" (both end with a
    // path separator); a library file that cannot be opened is reported and left out.
    Parser(const std::string& libFolder, const std::string& userFolder);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // ---- Evaluation (parser.cpp) ----
    // Evaluates one statement. The answer (" = " first when `prefix`, fractions when
    // `fraction`) stays valid until the next evaluation; it is empty after an error and
    // for statements without an answer. With `silent` errors are only kept, not shown.
    const std::string& eval_exp(std::string_view text, Complex& result, bool silent, bool prefix,
                                bool fraction);
    const std::string& eval_exp(std::string_view text, bool silent, bool prefix, bool fraction);
    // Evaluates the text of one value (a data point, a range limit) quietly. False after an
    // error, whose text is then in `error`; the error stays set for the caller to report.
    // No text gives false and no error.
    bool evaluate_value(const char* text, Complex& value, std::string& error);
    // Ends an evaluation: drops its texts and switches mapping off.
    void reset();
    void set_neg_sqrt(bool on) { neg_sqrt = on; }
    // Records `text` as a new equation at the end of the list while evaluating it (quietly
    // when `silent`), and answers its number, from 1; the evaluation's error, if any, stays
    // set and the equation stays for the caller to keep or delete. While a running
    // computation pumps messages the request is refused (0, the busy error set) before
    // anything changes: no equation is added and the parser is not left recording, so the
    // computation replays its own equation undisturbed afterwards.
    int record_equation(std::string_view text, bool silent, bool prefix);
    // Deletes recorded equation n (from 1); n beyond the list is error 20.
    void delete_equation(int n);
    // True when the file can be read; otherwise shows why and answers false.
    static bool CheckFunctionLibraryAccess(const std::string& path);

    // ---- Tokens of a text (parser_tokenizer.cpp) ----
    // The first token of `text`, its type, and the position behind it; nullopt when the
    // text has none or a number in it is malformed.
    std::optional<std::size_t> get_token(std::string_view text, std::string& out, int& type);
    // True when `text` holds a name token equal to `name` (exact case).
    bool find_token(std::string_view text, std::string_view name, char unused = 0);

    // ---- Error state and reports (parser_errors.cpp) ----
    void ClearLastError();
    // The parser's error text, else that of its Statistics, Mathematics or Deviates part;
    // empty when there is no error.
    std::string GetLastError() const;
    bool IsAnError() const {
        return parser_error || IsMathError() || Statistics::error || Deviates::error;
    }
    void SetSilentMode(bool on);
    void SetSolvingMap(bool on);
    void SetLastError(std::string_view text, int code);
    void parser_exception(int code);
    void special_exception(std::string_view format, std::string_view text);
    void special_exception(std::string_view format, char c);
    void special_exception();
    void mapper_exception(int code, bool silent);
    // A built-in's error: message `code` of the math library table naming built-in `f`
    // (empty for -1), with `text` first where the message takes two texts.
    void mathlib_exception(int code, int f, std::string_view text = {});
    static const char* parser_message(int code);
    static const char* mapper_message(int code);
    static const char* mathlib_message(int code);

    // ---- Constants and number formats (parser_constants.cpp) ----
    static bool is_constant(std::string_view name);
    static int constant_index(std::string_view name);
    static std::string get_constant_name(int k);
    // What the function library shows for constant k (empty beyond the constants).
    static const char* get_constant_description(int k);
    // The value (0 for a name not in the table); records the constant while mapping.
    long double get_constant_value(std::string_view name);
    static bool is_internal_function(std::string_view name);
    static int internal_function(std::string_view name);
    // The name of built-in k, "" for the end row 147, null outside 0..147.
    static const char* get_function_name(int k);
    void init_answer_stream(AnswerStream& out);
    // Writes the value in the answer format; parts below its zero threshold become 0, also
    // in `value`. A precision of 0 or less means the format's own.
    void stream_answer(Complex& value, AnswerStream& out, int precision, bool fraction);
    void init_variable_stream(AnswerStream& out);
    void stream_variable(Complex& value, AnswerStream& out, int precision);
    void init_function_stream(AnswerStream& out);

    // ---- Variables (parser_variables.cpp) ----
    int find_variable(std::string_view name);
    std::size_t max_var_length();
    bool is_variable(std::string_view name);
    bool is_variable(int k);
    Variable* find_var(std::string_view name);
    bool var_assigned(std::string_view name);
    bool var_assigned(int k);
    bool var_incremented(std::string_view name);
    Complex get_var_lowlimit(std::string_view name);
    Complex get_var_hilimit(std::string_view name);
    long get_var_numpoints(std::string_view name);
    // A null name means the current variable.
    void set_var_lowlimit(Complex value, const char* name);
    void set_var_hilimit(Complex value, const char* name);
    void set_var_numpoints(long points, const char* name);
    void set_var_value(Complex value, const char* name);
    // The value (0 for a name that is not a variable); records the reference while mapping.
    Complex get_var_value(std::string_view name);
    const std::string* get_var_value(int k, int precision);
    const std::string* get_var_value(std::string_view name, int precision);
    bool is_var_locked(std::string_view name);
    void set_var_lock(std::string_view name, bool on);
    const std::string* get_var_str_value(std::string_view name, int precision, bool definition);
    const std::string* get_var_str_value(int k, int precision, bool definition);
    // As get_var_str_value's value text, of the variable as the user declared it when a
    // computation steps it in place meanwhile (Variable::declared).
    const std::string* get_var_declared_str(int k, int precision);
    const std::string* get_var_str(int k, int precision, bool definition);
    const std::string* get_var_name(int k);
    // Cuts "value (low,high,points,increment)" to "low,high,points", in place.
    static std::string& get_var_dec_value(std::string& text);
    // A locked variable is stepped by a running graph or tool, which holds it while it lets
    // the program's messages run: neither call deletes one (delete_variable answers false).
    bool delete_variable(int k);
    void delete_all_vars();
    // Adds a variable that the parser declares; keeps the name index in step.
    int add_variable(Variable* variable);

    // ---- User functions (parser_functions.cpp) ----
    void add_new_function(std::string_view fullName, std::string_view value);
    int find_function(std::string_view name);
    // The function of that short name, found without making it the current one; null
    // when there is none.
    Function* function_named(std::string_view shortName);
    // A running graph or tool replays an expression built from a locked function.
    bool is_func_locked(std::string_view name);
    bool is_function(std::string_view name);
    bool is_function(int k);
    int get_num_func_vars(int k);
    const std::string* get_func_name(int k);
    void set_func_name(std::string_view fullName, int k);
    const std::string* get_func_short_name(int k);
    const std::string* get_func_name_ex(int k);
    const std::string* get_func_value_ex(std::string_view name);
    const std::string* get_func_value_ex(int k);
    const std::string* get_func_value(std::string_view name);
    const std::string* get_func_value(int k);
    const std::string* get_func_modvalue(int k);
    int get_func_value_len(std::string_view name);
    int get_func_value_len(int k);
    void set_func_value(std::string_view value, const char* name);
    void set_func_variables(std::string_view fullName, const char* name);
    std::optional<std::string> get_func_variable(std::string_view name, bool restart);
    std::optional<std::string> get_func_variable(int k, bool restart);
    bool modify_func_value(int i, std::string_view argument, int k);
    void reset_func_modvalue(int k);
    const std::string* get_func_name_value(int k);
    const std::string* get_func_str(int k);
    bool delete_function(int k);
    void delete_all_funcs();
    // Mode 1 turns '(' and ')' into '[' and ']' in place, mode 0 the reverse.
    static void replace_brackets(std::string& text, int mode);

    // ---- Call brackets, library functions and call expansion (parser_library.cpp) ----
    void insert_brackets(std::string& text, int mode);
    bool is_library_function(std::string_view name);
    // A new Function of that name from the selected category of the shipped or the user's
    // library file; null when it is not there.
    std::unique_ptr<Function> get_lib_function(std::string_view name);
    std::unique_ptr<Function> get_user_function(std::string_view name);

    // ---- Argument readers and guards of built-ins (parser_arguments.cpp) ----
    void get_one_par(AnswerStream& out, Complex& z, int f);
    void get_two_pars(AnswerStream& out, Complex& z1, Complex& z2, int f);
    void get_three_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, int f);
    void get_four_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                       int f);
    void get_five_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                       Complex& z5, int f);
    void get_one_real_par(AnswerStream& out, Complex& z, int f);
    void get_two_real_pars(AnswerStream& out, Complex& z1, Complex& z2, int f);
    void get_three_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, int f);
    void get_two_real_pos_pars(AnswerStream& out, Complex& z1, Complex& z2, int f);
    void get_four_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                            int f);
    void get_five_real_pars(AnswerStream& out, Complex& z1, Complex& z2, Complex& z3, Complex& z4,
                            Complex& z5, int f);
    void check_no_right_bracket(int code, int f);
    void check_right_bracket(int code, int f);
    void check_no_right_brace(int code, int f);
    void check_left_brace(int code, int f);
    void check_comma(int code, int f);
    void check_no_comma(int code, int f);
    void check_more(int code, int f);
    void check_no_other_parameter(int code, int f);
    bool check_no_imag_compnts(int code, int f, Complex z1, Complex z2 = {}, Complex z3 = {},
                               Complex z4 = {}, Complex z5 = {});
    bool check_pos_integers(int f, Complex z1, Complex z2);
    // Reads `count` comma-separated arguments; a missing one is message `missingCode`.
    void read_arguments(AnswerStream& out, Complex* const* values, int count, int missingCode,
                        int f);

    // ---- Data lists in braces, data list files and data point files (parser_datalists.cpp,
    // parser_datafiles.cpp) ----
    void get_data(AnswerStream& out, DataList& list, int f);
    void get_comline_data(AnswerStream& out, DataList& list, int f);
    // Empties `list` and fills it with the values of the items of a data list file; false,
    // with the error reported (as message 33 of built-in f, or as the file's own message for
    // f = -1), when the file cannot be read or an item is no real number.
    bool get_file_data(DataList& list, const std::string& path, int f);
    // Appends the item texts of a data list file; the number of columns (at least 1), or 0
    // when the file cannot be read, is empty or holds too many items.
    int get_file_data(DynArray<std::string, 10>& items, const std::string& path, int f);
    // Removes column `column` (from 1) of items laid out in `columns` columns.
    static bool rem_data_column(DynArray<std::string, 10>& items, int columns, int column);
    // Appends the rows of a data point file: x, y and z texts of each line. `singleValues`
    // reads one value a line (a comma belongs to it). False after a reported failure or when
    // the user cancels at a row of the wrong shape.
    bool get_file_points(DynArray<StrPoint, 10>& points, const std::string& path, int f, bool stop,
                         bool quiet, bool singleValues);
    // Data files refer to data files through their items at most this deep.
    static constexpr int kMaxDataFileNesting = 8;
    // One data list reads at most this many data files in all, however its files refer to
    // each other: items that each read a file which again reads files multiply the readings.
    static constexpr int kMaxDataFilesPerList = 256;
    // Data list files hold fewer items than this.
    static constexpr int kMaxDataItems = 32767;
    // Data point files hold at most this many points (lines of x, y and z).
    static constexpr int kMaxDataPoints = 32767;
    // What the reader says of a data point file of more points than that; the writer
    // refuses such a set with the same words.
    static std::string too_many_points_message(const std::string& path);

    // ---- Built-in handlers. Each reads its arguments, checks them, records its code while
    // mapping and returns its value; the bodies (leading underscore) compute from values
    // already read and are what a replay calls. ----

    // Powers, roots, logarithms and the operator bodies (parser_powers.cpp).
    Complex call_sqrt(AnswerStream& out, int f);
    Complex call_cubert(AnswerStream& out, int f);
    Complex call_pow(AnswerStream& out, int f);
    Complex call_exp(AnswerStream& out, int f);
    Complex call_log(AnswerStream& out, int f);
    Complex call_log10(AnswerStream& out, int f);
    Complex call_logarithm(AnswerStream& out, int f);
    Complex call_abs(AnswerStream& out, int f);
    Complex _sqrt(Complex z);
    Complex _cubert(Complex z);
    Complex _pow(Complex base, Complex exponent);
    Complex _exp(Complex z);
    Complex _log(Complex z);
    Complex _log10(Complex z);
    Complex _logarithm(Complex z, Complex base);
    Complex _abs(Complex z);
    Complex _factorial(Complex z);
    // Relational bodies: while `chain` is set it becomes the outcome of comparing a with b
    // at 14 significant digits; the result is the chain as 1 or 0.
    Complex _equal(bool& chain, Complex a, Complex b);
    Complex _nequal(bool& chain, Complex a, Complex b);
    Complex _greater(bool& chain, Complex a, Complex b);
    Complex _greateq(bool& chain, Complex a, Complex b);
    Complex _less(bool& chain, Complex a, Complex b);
    Complex _leseq(bool& chain, Complex a, Complex b);
    Complex relation_body(int relation, bool& chain, Complex a, Complex b);
    // The operators +, -, *, / and % by the instruction that records them (Add to Modulo):
    // the rounded arithmetic of the Mathematics part; a part beyond every double is its
    // overflow error.
    Complex arithmetic_body(int instruction, Complex a, Complex b);

    // Rounding, remainders, divisors and converters (parser_rounding.cpp).
    Complex call_round(AnswerStream& out, int f);
    Complex call_trunc(AnswerStream& out, int f);
    Complex call_floor(AnswerStream& out, int f);
    Complex call_ceil(AnswerStream& out, int f);
    Complex call_fmod(AnswerStream& out, int f);
    Complex call_gcd(AnswerStream& out, int f);
    Complex call_lcm(AnswerStream& out, int f);
    Complex call_rtop(AnswerStream& out, int f);
    Complex call_ptor(AnswerStream& out, int f);
    Complex call_basecon(AnswerStream& out, int f);
    Complex _round(Complex z);
    Complex _trunc(Complex z);
    Complex _floor(Complex z);
    Complex _ceil(Complex z);
    Complex _fmod(Complex a, Complex b);
    Complex _gcd(Complex a, Complex b);
    Complex _lcm(Complex a, Complex b);
    Complex _rtop(Complex x, Complex y);
    Complex _ptor(Complex r, Complex theta);
    // With `digits` the digits of n in base b are stored there; without (a replay) the base
    // must be 10.
    Complex _basecon(Complex n, Complex b, std::string* digits);

    // Trigonometric and hyperbolic functions (parser_trig.cpp).
    Complex call_degree(AnswerStream& out, int f);
    Complex call_radian(AnswerStream& out, int f);
    Complex call_sin(AnswerStream& out, int f);
    Complex call_cos(AnswerStream& out, int f);
    Complex call_tan(AnswerStream& out, int f);
    Complex call_sinh(AnswerStream& out, int f);
    Complex call_cosh(AnswerStream& out, int f);
    Complex call_tanh(AnswerStream& out, int f);
    Complex call_asin(AnswerStream& out, int f);
    Complex call_acos(AnswerStream& out, int f);
    Complex call_atan(AnswerStream& out, int f);
    Complex call_asinh(AnswerStream& out, int f);
    Complex call_acosh(AnswerStream& out, int f);
    Complex call_atanh(AnswerStream& out, int f);
    Complex call_hypot(AnswerStream& out, int f);
    Complex _degree(Complex z);
    Complex _radian(Complex z);
    Complex _trig_func(Complex z, int f);
    Complex _hyp_trig_func(Complex z, int f);
    Complex _arc_trig_func(Complex z, int f);
    Complex _arc_hyp_trig_func(Complex z, int f);
    Complex _hypot(Complex a, Complex b);

    // Complex-number built-ins (parser_complex.cpp).
    Complex call_real(AnswerStream& out, int f);
    Complex call_imag(AnswerStream& out, int f);
    Complex call_norm(AnswerStream& out, int f);
    Complex call_mag(AnswerStream& out, int f);
    Complex call_angle(AnswerStream& out, int f);
    Complex call_polar(AnswerStream& out, int f);
    Complex call_conj(AnswerStream& out, int f);
    Complex _angle(Complex z);
    static Complex _norm(Complex z);
    static Complex _mag(Complex z);
    Complex _polar(Complex magnitude, Complex angle);

    // The statistical, distribution, deviate, capability and electrical built-ins: each runs
    // its form of the table in statisticalforms.cpp (parser_statistics.cpp).
#define QV_DECLARE_HANDLER(name) Complex call_##name(AnswerStream& out, int f);
    QV_FORM_HANDLERS(QV_DECLARE_HANDLER)
#undef QV_DECLARE_HANDLER
    // Reads the arguments of the form that built-in f takes here, tests them, computes and
    // records the form's code.
    Complex statistical_call(AnswerStream& out, int f);
    // Raises the message of the first test the values (and the list) of the form recorded
    // as `code` fail, with the replay's message numbers when `replay`; true after one.
    bool form_fails(int code, const Complex* values, DataList& list, bool replay);

    // Logical built-ins (parser_logical.cpp).
    Complex call_and(AnswerStream& out, int f);
    Complex call_or(AnswerStream& out, int f);
    Complex call_not(AnswerStream& out, int f);
    Complex call_if(AnswerStream& out, int f);
    // A truth value: exactly 1 or 0 with no imaginary part; otherwise message 22 naming f.
    bool is_logical(Complex z, int f);

    // ---- Replay of recorded equations (parser_replay.cpp) ----
    // Runs the instructions of equation n (from 1; 0 the current one) with the variables'
    // present values and returns the value; errors are kept (IsAnError).
    Complex solve_equation(int n, bool resume, bool silent, bool symbolic);

    // ---- Integration, derivatives and roots of recorded equations (parser_calculus.cpp) ----
    // The program around a long computation; null while there is none (tests set their own).
    CalculusHooks* calculus_hooks = nullptr;
    long double RombIntegrate(int n, const char* var, long double a, long double b, long double tol,
                              bool silent);
    // The trapezoid estimate of `level`; `sum` carries the running estimate from one level to
    // the next within one integration.
    long double Trapazoid(int n, const char* var, long double a, long double b, int level,
                          long double& sum);
    void PolyInterpolate(long double* xa, long double* ya, int k, long double x, long double* y,
                         long double* dy);
    long double Derivative(int n, const char* var, const long double& x, const long double& h,
                           int order, long double& tol, bool silent);
    bool Slope(int n, const char* var, const long double& x, const long double& hh,
               const long double& h, int order, long double& tol, long double& out, bool silent);
    bool Root(int n, const char* var, long double a, long double b, long double tol, int maxit,
              long double& root, bool unused);
    long double GetY(int n, const char* var, long double x, long double k, long double& ymax,
                     long double& ymin, bool& found);
    // How closely the engine's own arithmetic pins a root that Root found in a step of
    // `width`: near a root the function's value is rounding noise, so the root can only be
    // placed within [low, high], the interval outside which the function's sign is sure
    // (parser_rootbounds.cpp). False, with `low` and `high` a step's width around the root,
    // when the function cannot be evaluated on both sides; no error is left set.
    struct RootBounds {
        long double low = 0;
        long double high = 0;
    };
    bool BoundRoot(int n, const char* var, long double root, long double width, RootBounds& bounds);
    // How far the last integral or derivative can be trusted: the absolute error estimate of
    // its value, and whether that estimate met the tolerance asked for.
    struct CalculusAccuracy {
        long double error = 0;
        bool reached = true;
    };
    CalculusAccuracy calculus_accuracy;

    // ---- The document's state, read and written by the worksheet and the tools ----
    bool sound_on = false;        // beep after a statement (no part of the program sets it)
    bool square_brackets = false; // the lists show calls with square brackets
    bool show_inc_vars = false;   // variable texts carry their range
    int angle_mode = 0;           // 0 degrees, 1 radians
    bool allow_flag_vars = false; // a lone unknown name becomes a flag variable
    bool limit_digits = false;    // number literals of more than 14 digits are refused
    bool real_root_taken = false; // the last statement took a root of a real number
    bool neg_sqrt = false;        // roots of real numbers take the negative value
    // How answers and variable values are shown; set as a whole, so that a display setting
    // changes together with the others of its format.
    const PrecformType& answer_format() const {
        return ans_format;
    }
    void set_answer_format(const PrecformType& format) {
        ans_format = format;
    }
    int answer_precision() const {
        return ans_format.Precision;
    }
    float zero_threshold() const {
        return ans_format.ZeroPrecision;
    }
    const PrecformType& variable_format() const {
        return var_format;
    }
    void set_variable_format(const PrecformType& format) {
        var_format = format;
    }
    std::string answer_text;
    std::string var_text;
    std::string func_text;
    std::string ex_text;
    bool vars_saved = true;
    bool var_changed = false;
    bool funcs_saved = true;
    bool func_changed = false;
    DynArray<Variable, 10> variables;
    NameIndex<Variable, &Variable::name> variable_index; // the slot of each name in `variables`
    DynArray<Function, 10> functions;
    NameIndex<Function, &Function::short_name> function_index; // each short name's slot
    LinkList<Equation> equations;
    Equation* equation = nullptr; // the target of recording, the last equation replayed
    // On while a statement is recorded into `equation`; a replay switches it off for its
    // own length, so it never appends to the instructions it walks.
    bool mapping = false;
    std::string lib_folder;
    std::string lib_path;
    std::string user_folder;
    std::string user_lib_path;
    std::unique_ptr<VarFunIniFile> lib_file;      // null when it cannot be read
    std::unique_ptr<VarFunIniFile> user_lib_file; // null when it cannot be read
    std::unique_ptr<Function> found_lib_function; // found by the last library lookup
    // What the shipped or the user's library file holds as the file is now: read again
    // when it changed since the parser last read it (the Function Library dialog lists
    // these).
    const VarFunIniFile::LibraryContents& library_contents(bool user);
    // The same as last read, without looking at the file.
    const VarFunIniFile::LibraryContents& kept_library_contents(bool user) const;

private:
    PrecformType ans_format;
    PrecformType var_format;

    // The variable's text in var_text, in the variable format.
    const std::string* variable_text(const Variable& variable, int precision, bool definition);

    // Counts one level of nesting for its lifetime; too deep a nesting ends the statement.
    class NestingGuard {
    public:
        explicit NestingGuard(Parser& parser);
        ~NestingGuard() { --parser_.nesting; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        Parser& parser_;
    };

    struct SavedToken {
        std::string text;
        unsigned char type = Delimiter;
        int relation = NoRelation;
    };

    // Shows the error text unless silent, then leaves for the recovery point, or returns
    // once in the no-jump mode.
    void deliver_error(const char* caption,
                       unsigned flags = qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);

    // Tokenizer (parser_tokenizer.cpp).
    void get_token();
    // Reports the character at `position` of the statement as one no token can hold.
    void illegal_character(std::size_t position);
    void putback();
    SavedToken copy_token() const;
    void copy_token_back(const SavedToken& saved);
    bool next_char_is(char c) const;
    bool token_is(std::string_view text) const {
        return token_type == Delimiter && token == text;
    }
    bool at_end() const {
        return token.empty();
    }

    // Evaluator (parser_evaluator.cpp).
    bool eval_exp0(AnswerStream& out, Complex& result);
    void eval_exp1(AnswerStream& out, Complex& result);
    void eval_exp2(AnswerStream& out, Complex& result);
    void eval_exp3(AnswerStream& out, Complex& result);
    void eval_exp4(AnswerStream& out, Complex& result);
    void eval_exp5(AnswerStream& out, Complex& result);
    void eval_exp6(AnswerStream& out, Complex& result);
    void atom(AnswerStream& out, Complex& result);
    void call_builtin(AnswerStream& out, Complex& result);
    // The value of built-in f as a statement may use it: an infinite part is reported as
    // the built-in's overflow, an undefined part as a value outside its domain (0 comes
    // back then). Calls from text and replays both pass their built-ins' values here.
    Complex finite_result(Complex value, int f);
    void number_atom(Complex& result);
    void imaginary_atom(AnswerStream& out, Complex& result);
    long double get_scientific_value(long double mantissa);
    // An assignment or a range declaration, with prog behind its "=": evaluates every part
    // and reads the statement to its end before it changes the variable, so a statement
    // that fails leaves the variables as they were.
    void declare_variable(AnswerStream& out, Complex& result);
    // Parser error 2 for a ')', else 1, unless the statement has been read to its end.
    void check_statement_end();
    // Refuses the number of points of a range that is no whole number from 1 to
    // kMostRangePoints, naming the variable and the number as `typed`.
    void check_range_points(Complex points, std::string typed, const std::string& name);
    // The most points a range holds: every whole number up to it keeps its value through
    // the 14 significant digits of the arithmetic and of the texts that show it, so the
    // largest count the notice names is itself accepted.
    static constexpr long kMostRangePoints = 99'999'999'999'999;
    void declare_flag_variable(AnswerStream& out);
    static void remove_end_spaces(std::string& text);
    void check_valid_input();
    bool comma_declares_range();
    void check_balanced_parens();
    void record(int code, Complex value = {}, const std::string& name = {});

    // Declarations and expansion (parser_functions.cpp, parser_library.cpp).
    bool is_function_declaration();
    void declare_function();
    bool looks_like_declaration(const std::string& text);
    void insert_functions();
    // Where a position of the expanded statement, one outside the bodies put in place of
    // calls, stands in the statement as typed (typed_text).
    std::size_t typed_position(std::size_t position) const;
    void eval_function(int k, std::size_t start);
    void eval_lib_function(std::size_t start);
    void insert_function(const std::string& body, std::size_t start, std::size_t end);
    void check_bracket_balance(const std::string& text);
    std::unique_ptr<Function> read_library_function(VarFunIniFile& file, std::string_view name);
    // The functions of the shipped or the user's library file, as the file is now.
    const LibraryFileCache& library_functions(bool user);
    std::vector<std::string> read_call_arguments(const std::string& name, bool skipEmpty);
    bool scan_for_name(std::string_view text, std::string_view name, bool ignoreCase);
    void argument_count_error(const std::string& name, int required, int used);

    // Decimal working conventions of the built-in bodies (parser_builtins.cpp).
    void set_decimal(Complex z, M_APM re, M_APM im);
    Complex read_decimal(M_APM re, M_APM im, int f);
    long double read_decimal(M_APM value, int f);
    using ComplexFunction = void (*)(M_APM, M_APM, int, M_APM, M_APM);
    using CheckedComplexFunction = int (*)(M_APM, M_APM, int, M_APM, M_APM);
    Complex decimal_unary(Complex z, int f, ComplexFunction function);
    Complex decimal_unary(Complex z, int f, CheckedComplexFunction function);
    // Whether the statement, leading blanks aside, begins with `name` in any case; whether
    // nothing but blanks follows the current position. The converters use them to allow only
    // a whole statement.
    bool statement_begins_with(std::string_view name) const;
    bool rest_of_statement_is_empty() const;
    // Records the instruction of built-in f (its second form with `form` 1).
    void record_builtin(int f, int form = 0) {
        record(internal_functions[f].code + form);
    }

    // A built-in of one argument: reads it, computes its value by `body`, records the code.
    template <class Body> Complex one_argument_call(AnswerStream& out, int f, Body body) {
        Complex z;
        get_one_par(out, z, f);
        Complex value = body(z);
        record_builtin(f);
        return value;
    }
    // What a built-in of two arguments accepts: any values, real values, or non-negative
    // integers (the readers' messages 13 and 19; these make no surplus test of their own).
    enum class Arguments { Any, Real, NonNegativeIntegers };
    template <class Body>
    Complex two_argument_call(AnswerStream& out, int f, Arguments kind, Body body) {
        Complex a, b;
        if (kind == Arguments::Any) {
            get_two_pars(out, a, b, f);
        } else if (kind == Arguments::Real) {
            get_two_real_pars(out, a, b, f);
        } else {
            get_two_real_pos_pars(out, a, b, f);
        }
        if (kind != Arguments::NonNegativeIntegers) {
            check_no_other_parameter(8, f);
        }
        Complex value = body(a, b);
        record_builtin(f);
        return value;
    }
    // A built-in of one data list: records the list level around the list's instructions.
    template <class Compute> Complex one_list_call(AnswerStream& out, int f, Compute compute) {
        check_no_right_bracket(2, f);
        record(OpenList);
        DataList list;
        get_data(out, list, f);
        check_right_bracket(0, f);
        long double value = compute(list);
        record_builtin(f);
        record(CloseList);
        return {static_cast<double>(value), 0};
    }

    // Bodies shared inside a family.
    Complex power_body(Complex base, Complex exponent, int f);
    Complex exp_body(Complex z, int f);
    Complex rounding_body(Complex z, int f, void (*function)(M_APM, M_APM, M_APM, M_APM));
    Complex degree_conversion(Complex z, bool toDegrees, int f);
    Complex converter_call(AnswerStream& out, int f, Complex (Parser::*body)(Complex, Complex));
    void write_fraction(AnswerStream& out, double part);

    // Working state of one evaluation.
    std::string work_text;
    std::string token;
    unsigned char token_type = Delimiter;
    int token_relation = NoRelation;
    std::size_t prog = 0;
    std::string saved_name;
    bool implicit_mult = false;
    bool answer_prefix = false;
    int nesting = 0;
    std::vector<std::size_t> expansion_ends; // ends of the expanded bodies around the scan
    // The statement before its calls were expanded, and for each outermost call expanded, in
    // order, the end of its body in the expanded statement and how much longer the expanded
    // statement is than the typed one up to there.
    std::string typed_text;
    std::vector<std::pair<std::size_t, std::size_t>> expanded_calls;
    int expansion_count = 0;
    bool evaluating = false;
    LibraryFileCache library_cache;
    LibraryFileCache user_library_cache;
    bool library_checked = false; // the library files were looked at in this evaluation
    bool user_library_checked = false;
    qv::MapmWorkingValues mapm_values;
    // The complex layer stays ready while the parser lives: a replay would otherwise build
    // and free its constants every time.
    ComplexLayerScope complex_layer;

    // Data files read through data files: how deep this parser reads (0 for a document's).
    int file_depth = 0;
    // While a data list is read: the data files it may still read, shared by the parsers
    // that read its files' items.
    int* data_files_left = nullptr;

    // Replay (parser_replay.cpp): the value stack and the open relation chains, kept between
    // replays so that a replay allocates nothing.
    struct RelationChain {
        Complex left;
        bool truth = true;
    };
    std::vector<Complex> replay_stack;
    std::vector<RelationChain> replay_chains;
    DataList replay_no_list; // what a form without a list is handed
    // Runs one instruction; false when the replay must stop at once with the value 0.
    bool replay_instruction(Equation& eq, int code, std::size_t& operand, std::size_t& name);
    bool replay_builtin(Equation& eq, int code);
    // A built-in function's code, its answer checked as the evaluation checks it.
    bool replay_function(Equation& eq, int code);
    // sin, cos or e^x of a real top of the stack where the fast way decides it, in place;
    // false leaves everything else to replay_function.
    bool replay_elementary(int code);
    // Takes `count` values off the stack into `values` (first argument first); false for a
    // stack too short, which a recording never leaves.
    bool pop_arguments(Complex* values, int count);
    void push(Complex z) {
        replay_stack.push_back(z);
    }

    // Calculus (parser_calculus.cpp). True while the program's waiting messages are
    // dispatched from inside a calculus run: a second evaluation on this parser is refused.
    bool pumping = false;
    // Refuses (error, box unless silent) an evaluation that a message dispatched during a
    // calculus run would start.
    bool refuse_while_busy(bool silent);
    bool stop_requested() const;
    // The user-interface step before an evaluation: false when the user asked to stop.
    bool interface_step();
    // Sets the variable to p, takes the user-interface step when `interfaceStep`, and
    // replays equation n into `value`; false when the user stopped the run before it.
    bool evaluate_at(int n, const char* var, long double p, bool interfaceStep, Complex& value);
    // A comparison of the calculus (a relation code of Relation) at 14 significant digits.
    bool rounded(int relation, long double a, long double b);
    // One Romberg integration of equation n over [a, b]: converged when the error estimate
    // is within `tol` of the value or within `absolute` and the panel's points resolve the
    // equation (probe_resolution), stalled when they do not, when the estimates stop
    // improving or when `levels` run out, failed on an error or Stop.
    enum class PanelOutcome { Converged, Stalled, Failed };
    PanelOutcome romberg_panel(int n, const char* var, long double a, long double b,
                               long double tol, long double absolute, int levels,
                               long double& value, long double& error);
    // Whether the grid of `level` over [a, b] resolves equation n: Converged when the
    // equation's values at probe points off the grid match the polynomial through their grid
    // neighbours, to within what an error of `allowed` over the panel permits; Stalled when
    // they do not, Failed on an error or Stop.
    PanelOutcome probe_resolution(int n, const char* var, long double a, long double b, int level,
                                  long double allowed);
    // Whether the derivative table's last two columns, `before` (the step before hh) and
    // `last` (step hh), with their summed noise, resolve equation n at x: a difference with
    // a step that is no power of the table's ratio times theirs must fall where they put it.
    // False as well on an error or Stop.
    bool steps_resolve(int n, const char* var, long double x, long double hh, long double h,
                       int order, long double tol, long double before, long double last,
                       long double noise, bool silent);
    // The evaluations one pass of the halving may make: counted from `firstEvaluation`;
    // `exhausted` tells that a panel was left unsplit for lack of depth or evaluations.
    struct SplitBudget {
        long firstEvaluation = 0;
        bool exhausted = false;
    };
    // Integrates [a, b] as two halves, each by Romberg's method or, where that stalls, split
    // again; adds their values and error estimates. False on an error or Stop.
    bool integrate_halves(int n, const char* var, long double a, long double b,
                          long double absolute, int depth, SplitBudget& budget, long double& value,
                          long double& error);
    // The largest |f| met in the running integration or derivative, and the number of
    // evaluations made in the running integration.
    long double integrand_size = 0;
    long integrand_evaluations = 0;
    // What the rounding of the function values can make of the last difference Slope took.
    long double slope_noise = 0;

    // Error state.
    bool solving_map = false;
    bool parser_error = false;
    int error_code = -1;
    bool silent_mode = false;
    std::string error_text;
};
