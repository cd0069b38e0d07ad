// The pool of working numbers and its nesting count.
#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/decimalcomplex/decimalcomplex_work.h"

#include <vector>

namespace {

// Working numbers move between `spare` and the live Work objects instead of being allocated each
// time; `depth` counts the open m_apmc_init calls.
struct Pool {
    int depth = 0;
    std::vector<M_APM> spare;
    M_APM half = nullptr;
    M_APM minusHalf = nullptr;
    M_APM one = nullptr;

    void createConstants() {
        if (half != nullptr) {
            return;
        }
        half = m_apm_init();
        minusHalf = m_apm_init();
        one = m_apm_init();
        m_apm_set_string(half, "0.5");
        m_apm_set_string(minusHalf, "-0.5");
        m_apm_set_long(one, 1);
    }

    // Frees only idle numbers; one held by a live Work joins `spare` again when that Work ends.
    void release() {
        for (M_APM value : spare) {
            m_apm_free(value);
        }
        spare.clear();
        for (M_APM* constant : {&half, &minusHalf, &one}) {
            m_apm_free(*constant);
            *constant = nullptr;
        }
    }

    ~Pool() { release(); }
};

Pool pool;

} // namespace

namespace mapmx {

Work::Work() {
    if (pool.spare.empty()) {
        value_ = m_apm_init();
    } else {
        value_ = pool.spare.back();
        pool.spare.pop_back();
        // A reused number still holds its last value; clearing it makes a Work start at 0, which
        // code such as `Work zero` relies on.
        m_apm_set_long(value_, 0);
    }
}

Work::~Work() {
    pool.spare.push_back(value_);
}

M_APM half() {
    pool.createConstants();
    return pool.half;
}

M_APM minusHalf() {
    pool.createConstants();
    return pool.minusHalf;
}

M_APM one() {
    pool.createConstants();
    return pool.one;
}

// Halves go away from zero: 2.5 splits into 2 and 0.5 and gives 3, -2.5 into -2 and -0.5 and gives
// -3.
void nearestInt(M_APM result, M_APM x) {
    Work q, r;
    m_apm_integer_div_rem(q, r, x, one());
    if (m_apm_compare(r, half()) >= 0) {
        m_apm_add(result, q, one());
    } else if (m_apm_compare(r, minusHalf()) > 0) {
        m_apm_copy(result, q);
    } else {
        m_apm_subtract(result, q, one());
    }
}

void integerPart(M_APM result, M_APM x) {
    m_apm_integer_divide(result, x, one());
}

// The decimal exponent, not the digit count: 123.45 gives 2, and magnitudes below 10 give 0.
int intDigits(M_APM x) {
    int e = m_apm_exponent(x);
    return e > 0 ? e : 0;
}

void sumOfSquares(M_APM result, M_APM x, M_APM y) {
    Work xx, yy;
    m_apm_multiply(xx, x, x);
    m_apm_multiply(yy, y, y);
    m_apm_add(result, xx, yy);
}

void store(M_APM rr, M_APM ri, M_APM re, M_APM im) {
    m_apm_copy(rr, re);
    m_apm_copy(ri, im);
}

} // namespace mapmx

extern "C" {

void m_apmc_init(void) {
    if (pool.depth++ == 0) {
        pool.createConstants();
    }
}

void m_apmc_done(void) {
    // A surplus call is ignored; a negative depth would make the next m_apmc_init skip its setup.
    if (pool.depth == 0) {
        return;
    }
    if (--pool.depth == 0) {
        pool.release();
    }
}

} // extern "C"
