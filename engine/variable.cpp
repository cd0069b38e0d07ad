/*
 * Steps a complex variable through a range and writes its value or range as text. The setters
 * update the limits, increment, position and flags together. Point computes a value from a
 * position alone, and Increment and Decrement move the position by one and take the new value from
 * Point, so stepping never uses the stored increment. The text methods share two stream writers,
 * and those that return a string build it in a member that the next such call overwrites.
 */
#include "engine/variable.h"

#include <cmath>
#include <utility>

namespace {

// Point k of n steps from low to high as (low (n - k) + high k) / n: the products come
// before the one division, so integer limits give the nearest double to each point. Limits
// so large that a product overflows are divided first.
double between(double low, double high, long k, long n) {
    const double steps = static_cast<double>(n);
    const double left = static_cast<double>(n - k);
    const double right = static_cast<double>(k);
    // From 0 to 1 in 10 steps, point 3 is (0 * 7 + 1 * 3) / 10 = 0.3, while adding 0.1 three times
    // would give 0.30000000000000004.
    const double point = (low * left + high * right) / steps;
    // From -1e308 to 1e308 in 10 steps, point 5 gives -infinity plus infinity, a NaN that the
    // finite test also catches; dividing first gives -5e307 + 5e307 = 0.
    return std::isfinite(point) ? point : low / steps * left + high / steps * right;
}

} // namespace

Variable::Variable(std::string name, Complex value, bool assigned)
    : name(std::move(name)), assigned(assigned), value(value) {}

Variable::Variable(std::string name, Complex low, Complex high, long points)
    : name(std::move(name)), low(low), high(high) {
    SetVarNumPoints(points);
    // With fewer than two points the setter returns before it touches the value, so the low limit
    // is put in here.
    value = low;
}

Variable::Variable(const Variable* other) {
    *this = *other;
    locked = false;
}

Variable& Variable::operator=(const Variable& other) {
    if (this != &other) {
        name = other.name;
        text.clear();
        assigned = other.assigned;
        value = other.value;
        low = other.low;
        high = other.high;
        increment = other.increment;
        increments = other.increments;
        points = other.points;
        incremented = other.incremented;
        index = other.index;
    }
    return *this;
}

bool Variable::KeepDeclaration() {
    if (declared)
        return false;
    // The copy is made through the pointer constructor, which leaves its own kept declaration
    // empty, so copies never chain.
    declared = std::make_shared<const Variable>(this);
    return true;
}

void Variable::recomputeIncrement() {
    increment = {(high.re - low.re) / static_cast<double>(increments),
                 (high.im - low.im) / static_cast<double>(increments)};
}

bool Variable::SetVarNumIncrmnts(long n) {
    if (n <= 0) {
        increments = 0;
        points = 1;
        increment = {};
        assigned = false;
        incremented = false;
        index = 0;
        return false;
    }
    increments = n;
    points = n + 1;
    // Equal limits leave nothing to step through: the variable gets its value, but Increment and
    // Decrement refuse to move.
    incremented = !(low == high);
    if (incremented) {
        recomputeIncrement();
    }
    value = low;
    index = 0;
    assigned = true;
    return true;
}

bool Variable::SetVarNumPoints(long n) {
    // Five points make four increments; fewer than two points clear the range.
    return SetVarNumIncrmnts(n >= 2 ? n - 1 : 0);
}

bool Variable::SetVarLowLimit(Complex l) {
    return setLimit(low, l);
}

bool Variable::SetVarHiLimit(Complex h) {
    return setLimit(high, h);
}

bool Variable::setLimit(Complex& limit, Complex l) {
    // The number of increments and the points survive here, so a later call with a different limit
    // opens the range again.
    if (l == limit) {
        increment = {};
        assigned = false;
        incremented = false;
        return false;
    }
    limit = l;
    value = limit;
    // The limit is a reference to a member, so its address tells which end was set; the position
    // moves to that end to match the value.
    index = &limit == &high ? increments : 0;
    incremented = increments != 0;
    if (incremented) {
        recomputeIncrement();
    }
    assigned = true;
    return true;
}

Complex Variable::Point(long k) const {
    if (k <= 0 || increments <= 0) {
        return low;
    }
    if (k >= increments) {
        return high;
    }
    return {between(low.re, high.re, k, increments), between(low.im, high.im, k, increments)};
}

bool Variable::Increment() {
    // The first call on an unassigned variable only places it on the low limit, so this false does
    // not mean the end was reached.
    if (!assigned) {
        value = low;
        index = 0;
        assigned = true;
        return false;
    }
    if (!incremented || index >= increments) {
        return false;
    }
    value = Point(++index);
    return true;
}

bool Variable::Decrement() {
    if (!incremented || index <= 0) {
        return false;
    }
    value = Point(--index);
    return true;
}

void Variable::ResetIncrement() {
    if (incremented) {
        value = low;
        index = 0;
    }
}

void Variable::StreamVariable(Complex value, AnswerStream& out, int precision) {
    if (precision > 0) {
        out.setPrecision(precision);
    } else if (precision == 0) {
        out.setPrecision(1);
    }
    writeComplex(out, value, [&out](double part, bool imaginary) {
        if (imaginary) {
            out.writeMagnitude(part);
        } else {
            out << part;
        }
    });
}

void Variable::writeRange(AnswerStream& out, int precision) const {
    StreamVariable(low, out, precision);
    out << ',';
    StreamVariable(high, out, precision);
    out << ',' << static_cast<std::int64_t>(points);
}

void Variable::GetVarValueStr(AnswerStream& out, int precision, bool withRange) const {
    if (!assigned) {
        out << '?';
        return;
    }
    StreamVariable(value, out, precision);
    if (withRange && incremented) {
        out << " (";
        writeRange(out, precision);
        out << ',';
        StreamVariable(increment, out, precision);
        out << ')';
    }
}

const std::string& Variable::GetVarValueStr(int precision, bool withRange) {
    AnswerStream out;
    GetVarValueStr(out, precision, withRange);
    // The returned reference is to this member, so a caller that needs the text beyond the next
    // call or assignment must copy it.
    text = out.str();
    return text;
}

void Variable::GetVarDefStr(AnswerStream& out, int precision, bool withRange) const {
    if (!assigned) {
        out << '?';
    } else if (withRange && incremented) {
        writeRange(out, precision);
    } else {
        StreamVariable(value, out, precision);
    }
}

void Variable::GetVarIncValueStr(AnswerStream& out, int precision) const {
    if (incremented) {
        writeRange(out, precision);
    } else {
        out << "0,0,0";
    }
}

const std::string& Variable::GetVarIncValueStr(int precision) {
    AnswerStream out;
    GetVarIncValueStr(out, precision);
    text = out.str();
    return text;
}
