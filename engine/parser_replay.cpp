// The replay of a recorded equation: its instructions run on a stack of complex values,
// reading variables and constants by name at the moment of the replay and calling the same
// bodies as the evaluation of text, so a replay computes what evaluating the recorded text
// with the present values would give.
#include "engine/parser.h"

#include "engine/complexlayer.h"
#include "engine/computationlock.h"
#include "engine/fastelementary.h"
#include "engine/statisticalforms.h"
#include "numerics/roundeddecimal.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kMaxListLevel = 4; // the replay opens data lists 0 to 4
// The codes of the built-in functions' rows.
constexpr int kFirstFunction = 28;
constexpr int kLastFunction = 193;
static_assert(kLastFunction < OpenList && Power > kFirstFunction);
constexpr int kExponentialCode = 32;
constexpr int kSineCode = 56;
constexpr int kCosineCode = 57;

// Replace the top entry, or the top two (the second argument on top), by the value of
// `body`, in place; false for a stack too short, which a recording never leaves. The body
// takes its arguments by value, so nothing it does can pull them from under it.
template <class Body> bool replaceTop(std::vector<Complex>& stack, Body body) {
    if (stack.empty()) {
        return false;
    }
    Complex value = body(stack.back());
    stack.back() = value;
    return true;
}

template <class Body> bool replaceTopTwo(std::vector<Complex>& stack, Body body) {
    const std::size_t n = stack.size();
    if (n < 2) {
        return false;
    }
    Complex value = body(stack[n - 2], stack[n - 1]);
    stack.resize(n - 1);
    stack.back() = value;
    return true;
}

// +, -, * and / of two real operands, and a negation, in place by the rounded arithmetic
// itself. False leaves the stack as it was, for the general step: a complex operand, a
// division by zero, an overflow or a stack too short, each of which it reports.
bool realArithmetic(std::vector<Complex>& stack, int code) {
    const std::size_t n = stack.size();
    if (code == Negate) {
        if (n == 0) {
            return false;
        }
        stack.back() = {-stack.back().re, -stack.back().im};
        return true;
    }
    if (n < 2) {
        return false;
    }
    const Complex a = stack[n - 2], b = stack[n - 1];
    if (a.im != 0 || b.im != 0 || !std::isfinite(a.re) || !std::isfinite(b.re)) {
        return false;
    }
    using qv::rounded::Operation;
    const Operation op = code == Add        ? Operation::Add
                         : code == Subtract ? Operation::Subtract
                         : code == Multiply ? Operation::Multiply
                                            : Operation::Divide;
    long double result = 0;
    if ((op == Operation::Divide && b.re == 0) || !qv::rounded::realFast(op, a.re, b.re, result)) {
        return false;
    }
    const double value = static_cast<double>(result);
    if (!std::isfinite(value)) {
        return false;
    }
    stack[n - 2] = {value, 0};
    stack.pop_back();
    return true;
}

// A stack too short for the instruction (`done` false) ends the replay with the mapper's
// message; `done` comes back.
bool stackSufficed(Parser& parser, bool done, bool silent) {
    if (!done) {
        parser.mapper_exception(5, silent);
    }
    return done;
}

// Names of variables are short: compared character by character in place, which a call
// of the library's comparison would cost more than.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The replay's lookup of a variable by its name, which remembers where it found it; kept
// out of line so that the usual way, through the remembered slot, stays short.
[[gnu::noinline]] Complex variableByName(Parser& parser, Equation& eq, std::size_t index) {
    const std::string& wanted = eq.names[index];
    eq.name_slots[index] = parser.find_variable(wanted);
    return parser.get_var_value(wanted);
}

// The value of the variable named by the equation's name `index`, as get_var_value answers
// it, read from the slot where the replay found it last while that slot still holds it.
Complex variableOf(Parser& parser, Equation& eq, std::size_t index) {
    const int slot = eq.name_slots[index];
    if (slot >= 0 && slot < parser.variables.capacity) {
        const Variable* variable = parser.variables.items[static_cast<std::size_t>(slot)];
        if (variable != nullptr && sameName(variable->name, eq.names[index])) {
            parser.variables.cursor = slot;
            return variable->value;
        }
    }
    return variableByName(parser, eq, index);
}

} // namespace

Complex Parser::solve_equation(int n, bool, bool silent, bool) {
    if (refuse_while_busy(silent)) {
        return {};
    }
    // A replay reads variables through get_var_value, which records while mapping: off
    // for the replay's length, whatever an interrupted request left, and given back after.
    struct NotRecording {
        bool& mapping;
        bool was;
        ~NotRecording() { mapping = was; }
    } notRecording{mapping, std::exchange(mapping, false)};
    real_root_taken = false;
    replay_stack.clear();
    replay_chains.clear();
    SetSilentMode(silent);
    ClearLastError();
    if (n >= 1) {
        if (n > equations.count()) {
            mapper_exception(1, silent);
            return {};
        }
        Equation* walk = equations.gethead();
        for (int i = 1; i < n; ++i) {
            walk = walk->next;
        }
        equation = walk;
    }
    if (equation == nullptr) {
        mapper_exception(1, silent);
        return {};
    }
    Equation& eq = *equation;
    // Only a replay fills the lists, so those of an equation that opened none are empty.
    if (eq.lists_opened) {
        eq.clear_data();
    }
    eq.current_list = -1;
    if (eq.name_slots.size() != eq.names.size()) {
        eq.name_slots.assign(eq.names.size(), -1);
    }
    std::size_t operand = 0, name = 0;
    SetSolvingMap(true);
    for (int code : eq.ops) {
        // The pushes, most of every equation, raise nothing: they skip the general step.
        if (code == PushNumber) {
            push(operand < eq.operands.size() ? eq.operands[operand++] : Complex{});
            continue;
        }
        if (code == PushVariable && name < eq.names.size()) {
            push(variableOf(*this, eq, name++));
            continue;
        }
        if (code >= Add && code <= Divide && realArithmetic(replay_stack, code)) {
            continue;
        }
        // Built-in functions (the power among them) skip the general step too.
        bool done = true;
        if (code == Power) {
            done = stackSufficed(
                *this,
                replaceTopTwo(replay_stack, [this](Complex x, Complex y) { return _pow(x, y); }),
                silent_mode);
        } else if (code >= kFirstFunction && code <= kLastFunction) {
            done = replay_elementary(code) || replay_function(eq, code);
        } else {
            done = replay_instruction(eq, code, operand, name);
        }
        if (!done) {
            SetSolvingMap(false);
            return {};
        }
        if (IsAnError()) {
            break;
        }
    }
    SetSolvingMap(false);
    return replay_stack.empty() ? Complex{} : replay_stack.back();
}

bool Parser::pop_arguments(Complex* values, int count) {
    if (replay_stack.size() < static_cast<std::size_t>(count)) {
        mapper_exception(5, silent_mode);
        return false;
    }
    std::size_t first = replay_stack.size() - static_cast<std::size_t>(count);
    for (int i = 0; i < count; ++i) {
        values[i] = replay_stack[first + static_cast<std::size_t>(i)];
    }
    replay_stack.resize(first);
    return true;
}

bool Parser::replay_instruction(Equation& eq, int code, std::size_t& operand, std::size_t& name) {
    auto replaced = [this](bool done) { return stackSufficed(*this, done, silent_mode); };
    // The text of a named code.
    auto text = [&]() -> const std::string& {
        static const std::string none;
        return name < eq.names.size() ? eq.names[name++] : none;
    };
    switch (code) {
    case DeclareVariable: {
        const std::string& v = text();
        if (!is_variable(v)) {
            add_variable(new Variable(v, {}, false));
        }
        return true;
    }
    case AssignVariable:
    case SetLowLimit:
    case SetHighLimit:
    case SetNumPoints: {
        const std::string& v = text();
        if (replay_stack.empty()) {
            mapper_exception(5, silent_mode);
            return false;
        }
        // A running graph or tool steps a locked variable; a replay does not change it.
        if (const Variable* variable = find_var(v); variable != nullptr && variable->locked) {
            special_exception(qv::engine::VariableLockedError, v);
            return false;
        }
        if (code == AssignVariable) {
            set_var_value(replay_stack.back(), v.c_str());
            return true;
        }
        // A range changes its variable once all three parts are evaluated, as the statement
        // did: the low limit, the high limit and the number of points, left on the stack in
        // that order, are set at the last of its instructions.
        if (code != SetNumPoints) {
            return true;
        }
        const std::size_t n = replay_stack.size();
        if (n < 3) {
            mapper_exception(5, silent_mode);
            return false;
        }
        set_var_lowlimit(replay_stack[n - 3], v.c_str());
        set_var_hilimit(replay_stack[n - 2], v.c_str());
        set_var_numpoints(static_cast<long>(std::trunc(replay_stack[n - 1].re)), v.c_str());
        return true;
    }
    case PushVariable:
        push(get_var_value(text()));
        return true;
    case DeclareFunction: {
        const std::string& fn = text();
        if (!is_function(fn)) {
            functions.add(new Function(fn, ""));
        }
        return true;
    }
    case SetFunctionBody:
        if (is_function(-1) && functions.items[functions.cursor]->locked) {
            special_exception(qv::engine::FunctionLockedError,
                              functions.items[functions.cursor]->short_name);
            return false;
        }
        set_func_value(text(), nullptr);
        return true;
    case SelectFunction:
        find_function(text());
        return true;
    case PushConstant:
        push({static_cast<double>(get_constant_value(text())), 0});
        return true;
    case PushNumber:
        push(operand < eq.operands.size() ? eq.operands[operand++] : Complex{});
        return true;
    case StartRelation:
        if (replay_stack.empty()) {
            mapper_exception(5, silent_mode);
            return false;
        }
        replay_chains.push_back({replay_stack.back(), true});
        return true;
    case EndRelation:
        if (!replay_chains.empty()) {
            replay_chains.pop_back();
        }
        return true;
    case Add:
    case Subtract:
    case Multiply:
    case Divide:
    case Modulo:
        return replaced(replaceTopTwo(replay_stack, [this, code](Complex x, Complex y) {
            return arithmetic_body(code, x, y);
        }));
    case Negate:
        return replaced(replaceTop(replay_stack, [](Complex z) { return Complex{-z.re, -z.im}; }));
    case FactorialOf:
        return replaced(replaceTop(replay_stack, [this](Complex z) { return _factorial(z); }));
    case OpenList:
        if (eq.current_list >= kMaxListLevel) {
            mapper_exception(2, silent_mode);
            return false;
        }
        ++eq.current_list;
        eq.lists_opened = true;
        eq.data_lists[eq.current_list].flush();
        return true;
    case CloseList:
        --eq.current_list;
        return true;
    case AppendToList: {
        Complex a[1];
        if (!pop_arguments(a, 1)) {
            return false;
        }
        if (a[0].im != 0) {
            mapper_exception(0, silent_mode);
            return false;
        }
        if (eq.current_list >= 0) {
            DataList& list = eq.data_lists[eq.current_list];
            list.replace(new long double(a[0].re), list.filled);
        }
        return true;
    }
    case ReadDataFile: {
        const std::string& path = text();
        if (eq.current_list >= 0) {
            get_file_data(eq.data_lists[eq.current_list], path, -1);
        }
        return true;
    }
    case EndStatement:
        return true;
    default:
        if (code >= RelationLess && code < RelationLess + 6) {
            Complex a[2];
            if (replay_chains.empty() || !pop_arguments(a, 2)) {
                mapper_exception(5, silent_mode);
                return false;
            }
            RelationChain& chain = replay_chains.back();
            Complex result =
                relation_body(Less + code - RelationLess, chain.truth, chain.left, a[1]);
            chain.left = a[1];
            push(result);
            return true;
        }
        return replay_function(eq, code);
    }
}

bool Parser::replay_elementary(int code) {
    if (replay_stack.empty() || replay_stack.back().im != 0 ||
        !std::isfinite(replay_stack.back().re)) {
        return false;
    }
    // What the bodies answer first for a real argument, with nothing to check after: the
    // fast way answers only finite values, and e^x only for |x| <= 700, inside the range
    // that the body of EXP lets through to it.
    double& top = replay_stack.back().re;
    double value = 0;
    bool decided = false;
    if (code == kSineCode || code == kCosineCode) {
        decided = code == kSineCode ? qv::fastpath::sine(top, angle_mode == 0, value)
                                    : qv::fastpath::cosine(top, angle_mode == 0, value);
    } else if (code == kExponentialCode) {
        decided = qv::fastpath::exponential(top, value);
    }
    if (decided) {
        top = value;
    }
    return decided;
}

bool Parser::replay_function(Equation& eq, int code) {
    if (!replay_builtin(eq, code)) {
        return false;
    }
    if (!replay_stack.empty()) {
        replay_stack.back() = finite_result(replay_stack.back(), builtin::ofCode(code));
    }
    return true;
}

bool Parser::replay_builtin(Equation& eq, int code) {
    using namespace builtin;
    auto replaced = [this](bool done) { return stackSufficed(*this, done, silent_mode); };
    auto unary = [&](auto body) { return replaced(replaceTop(replay_stack, body)); };
    auto binary = [&](auto body) { return replaced(replaceTopTwo(replay_stack, body)); };
    Complex a[5];
    switch (code) {
    case 28:
        return unary([this](Complex z) { return _sqrt(z); });
    case 29:
        return unary([this](Complex z) { return _log(z); });
    case 30:
        return unary([this](Complex z) { return _log10(z); });
    case kExponentialCode:
        return unary([this](Complex z) { return _exp(z); });
    case 34:
        return unary([this](Complex z) { return _abs(z); });
    case 35:
        return unary([this](Complex z) { return _round(z); });
    case 36:
        return unary([this](Complex z) { return _trunc(z); });
    case 40:
        return unary([this](Complex z) { return _floor(z); });
    case 41:
        return unary([this](Complex z) { return _ceil(z); });
    case 51:
        return unary([this](Complex z) { return _angle(z); });
    case 54:
        return unary([this](Complex z) { return _degree(z); });
    case 55:
        return unary([this](Complex z) { return _radian(z); });
    case 193:
        return unary([this](Complex z) { return _cubert(z); });
    case 47:
        return unary([](Complex z) { return Complex{z.re, 0}; });
    case 48:
        return unary([](Complex z) { return Complex{z.im, 0}; });
    case 49:
        return unary([](Complex z) { return _norm(z); });
    case 50:
        return unary([](Complex z) { return _mag(z); });
    case 53:
        return unary([](Complex z) { return Complex{z.re, -z.im}; });
    case 31:
        return binary([this](Complex x, Complex y) { return _logarithm(x, y); });
    case 39:
        return binary([this](Complex x, Complex y) { return _fmod(x, y); });
    case 42:
        return binary([this](Complex x, Complex y) { return _gcd(x, y); });
    case 43:
        return binary([this](Complex x, Complex y) { return _lcm(x, y); });
    case 44:
        return binary([this](Complex x, Complex y) { return _rtop(x, y); });
    case 45:
        return binary([this](Complex x, Complex y) { return _ptor(x, y); });
    case 46:
        return binary([this](Complex x, Complex y) { return _basecon(x, y, nullptr); });
    case 52:
        return binary([this](Complex x, Complex y) { return _polar(x, y); });
    case 68:
        return binary([this](Complex x, Complex y) { return _hypot(x, y); });
    case 187:
    case 188:
    case 189:
    case 190: {
        const int f = code == 187 ? AND : code == 188 ? OR : code == 189 ? NOT : IF;
        const int count = code == 189 ? 1 : code == 190 ? 3 : 2;
        if (!pop_arguments(a, count)) {
            return false;
        }
        const int logical = code == 190 ? 1 : count;
        for (int i = 0; i < logical; ++i) {
            if (!is_logical(a[i], f)) {
                return false;
            }
        }
        if (code == 187) {
            push({a[0].re == 1 && a[1].re == 1 ? 1.0 : 0.0, 0});
        } else if (code == 188) {
            push({a[0].re == 1 || a[1].re == 1 ? 1.0 : 0.0, 0});
        } else if (code == 189) {
            push({a[0].re == 0 ? 1.0 : 0.0, 0});
        } else {
            push(a[0].re == 1 ? a[1] : a[2]);
        }
        return true;
    }
    default:
        break;
    }
    if (code >= kSineCode && code <= kSineCode + 11) {
        static constexpr int kTrig[] = {SIN,  COS,  TAN,  SINH,  COSH,  TANH,
                                        ASIN, ACOS, ATAN, ASINH, ACOSH, ATANH};
        const int f = kTrig[code - kSineCode];
        return unary([this, code, f](Complex z) {
            if (code <= 58) {
                return _trig_func(z, f);
            }
            if (code <= 61) {
                return _hyp_trig_func(z, f);
            }
            if (code <= 64) {
                return _arc_trig_func(z, f);
            }
            return _arc_hyp_trig_func(z, f);
        });
    }
    const statistical::Form* form = statistical::form(code);
    if (form == nullptr) {
        mapper_exception(5, silent_mode);
        return false;
    }
    if (!pop_arguments(a, form->values)) {
        return false;
    }
    DataList& list =
        form->list && eq.current_list >= 0 ? eq.data_lists[eq.current_list] : replay_no_list;
    if (form_fails(code, a, list, true)) {
        return false;
    }
    push({statistical::evaluate(*form, *this, list, a), 0});
    return true;
}
