// The forms of the statistical, distribution, deviate, capability and electrical built-ins
// as data: for each instruction code, the built-in it belongs to, how its arguments are read,
// the tests its values must pass in order, and what computes its value. A call from text and
// a replay of the recorded code run the same form, so both compute the same value.
#pragma once

#include "numerics/complex.h"
#include "numerics/dynamicarray.h"

#include <array>

class Parser;

namespace statistical {

using DataList = DynArray<long double, 10>;

// A test of one value; `message` is the math library message it raises in a call from
// text, `replayMessage` the one a replay raises.
enum class Test : unsigned char {
    Positive,           // > 0
    NonNegative,        // >= 0
    Probability,        // from 0 to 1
    InnerProbability,   // between 0 and 1, both left out (a quantile unbounded at the ends)
    AboveOne,           // > 1
    NotAboveOne,        // <= 1
    NotAboveDofLimit,   // <= 3500, the largest dof the t density is computed for
    NotBelowOther,      // >= the value `other`
    NonNegativeInteger, // a whole number >= 0
    ListVaries,         // the list's values are not all equal (its deviation is not 0)
};

struct Check {
    signed char value = -1; // the value tested, counted from 0; -1 ends the checks
    Test test = Test::Positive;
    signed char other = -1;
    unsigned char message = 0;
    unsigned char replayMessage = 0;
};

using Compute = long double (*)(Parser& parser, DataList& list, const long double* values);

struct Form {
    int f = -1;              // the built-in; -1 for a code that is no form of this table
    bool list = false;       // a data list in braces comes first
    int values = 0;          // values read (after the list): 0 to 5
    bool surplusTest = true; // message 8 for a further argument (the readers of one, four and
                             // five values make it themselves)
    bool closingTest = true; // a one-list form: message 0 when the list is not followed by "]"
    std::array<Check, 4> checks{};
    Compute compute = nullptr;
};

// The form recorded as `code`; null for a code of no form here.
const Form* form(int code);

// The form's value for the real parts of `arguments` (form.values of them), kept as the
// double whose 14 digits are the value's own: the double nearest to the extended value may
// lie across a halfway point of the 14th digit from it, which would round that digit twice.
double evaluate(const Form& form, Parser& parser, DataList& list, const Complex* arguments);

} // namespace statistical
