// The built-ins whose forms stand in the statistical table: descriptive statistics, the
// normal distribution, counting and error functions, the continuous distributions, random
// deviates, process capability and the electrical resistances. A call from text reads its
// arguments as its form says; a replay hands over the values it has on its stack.
#include "engine/parser.h"

#include "engine/statisticalforms.h"
#include "numerics/datalist.h"

#include <cmath>

#define QV_DEFINE_HANDLER(name)                                                                    \
    Complex Parser::call_##name(AnswerStream& out, int f) {                                        \
        return statistical_call(out, f);                                                           \
    }
QV_FORM_HANDLERS(QV_DEFINE_HANDLER)
#undef QV_DEFINE_HANDLER

namespace {

// True when every value of the list is the same: its standard deviation is 0.
bool allEqual(statistical::DataList& list) {
    bool first = true, equal = true;
    long double seen = 0;
    qv::forEachValue(list, [&](long double x) {
        equal = equal && (first || x == seen);
        seen = x;
        first = false;
    });
    return equal;
}

bool passes(const statistical::Check& c, const Complex* values, statistical::DataList& list) {
    using statistical::Test;
    const double v = c.value >= 0 ? values[c.value].re : 0;
    switch (c.test) {
    case Test::Positive:
        return v > 0;
    case Test::NonNegative:
        return v >= 0;
    case Test::Probability:
        return v >= 0 && v <= 1;
    case Test::InnerProbability:
        return v > 0 && v < 1;
    case Test::AboveOne:
        return v > 1;
    case Test::NotAboveOne:
        return v <= 1;
    case Test::NotAboveDofLimit:
        return v <= 3500;
    case Test::NotBelowOther:
        return v >= values[c.other].re;
    case Test::NonNegativeInteger:
        return v >= 0 && Mathematics::is_integer(v);
    case Test::ListVaries:
        return !allEqual(list);
    }
    return true;
}

} // namespace

bool Parser::form_fails(int code, const Complex* values, DataList& list, bool replay) {
    const statistical::Form& form = *statistical::form(code);
    for (int i = 0; i < form.values; ++i) {
        if (values[i].im != 0) {
            mathlib_exception(13, form.f);
            return true;
        }
    }
    for (const statistical::Check& c : form.checks) {
        if (c.value < 0 && c.test != statistical::Test::ListVaries) {
            break;
        }
        if (!passes(c, values, list)) {
            mathlib_exception(replay ? c.replayMessage : c.message, form.f);
            return true;
        }
    }
    return false;
}

Complex Parser::statistical_call(AnswerStream& out, int f) {
    int code = internal_functions[static_cast<std::size_t>(f)].code;
    // A second form: the list form when the arguments open with "{", the form of default
    // parameters when the brackets are empty.
    if (const statistical::Form* second = statistical::form(code + 1);
        second != nullptr && second->f == f &&
        ((second->list && token_is("{")) || (second->values == 0 && token_is("]")))) {
        ++code;
    }
    const statistical::Form& form = *statistical::form(code);
    DataList list;
    if (form.list || form.values > 0) {
        check_no_right_bracket(2, f);
    }
    if (form.list) {
        record(OpenList);
        get_data(out, list, f);
        if (form.values == 0) {
            if (form.closingTest) {
                check_right_bracket(0, f);
            }
        } else {
            check_no_right_bracket(3, f);
            check_comma(1, f);
            get_token();
        }
    }
    Complex v[5];
    switch (form.values) {
    case 1:
        get_one_real_par(out, v[0], f);
        break;
    case 2:
        if (code == internal_functions[builtin::COMB].code ||
            code == internal_functions[builtin::PERM].code) {
            get_two_real_pos_pars(out, v[0], v[1], f);
        } else {
            get_two_real_pars(out, v[0], v[1], f);
        }
        break;
    case 3:
        get_three_real_pars(out, v[0], v[1], v[2], f);
        break;
    case 4:
        get_four_real_pars(out, v[0], v[1], v[2], v[3], f);
        break;
    case 5:
        get_five_real_pars(out, v[0], v[1], v[2], v[3], v[4], f);
        break;
    default:
        break;
    }
    if (form.values > 1 && form.surplusTest) {
        check_no_other_parameter(8, f);
    }
    if (IsAnError() || form_fails(code, v, list, false)) {
        return {};
    }
    const double value = statistical::evaluate(form, *this, list, v);
    record(code);
    if (form.list) {
        record(CloseList);
    }
    return {value, 0};
}
