// The number library's state: scale, error number, working numbers, and the conversions.
#include "numerics/precisearithmetic_work.h"

#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/numberconversions.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Holds the last error until another is signalled or clr_error resets it; a successful operation
// leaves it alone.
int mpa_errno = 0;
// The number of known codes, 0 to 7. The list below has one entry more: index 8 is the text for
// codes outside that range, so a new code must go before it and raise this number.
const int mpa_nerr = 8;
const char* const mpa_errlist[] = {
    "No error", "Division by zero", "Out of domain", "Bad exponent",       "Underflow",
    "Overflow", "Not a number",     "Out of memory", "Undocumented error",
};

namespace {

constexpr int defaultScale = 18;
constexpr int largestScale = 50;
int iscale = defaultScale;
mpa::Work working;

} // namespace

namespace mpa {

// One set of working numbers serves every operation, so each call overwrites the operands and
// results of the one before, and two threads must not calculate at the same time.
Work& work() {
    return working;
}

int scale() {
    return iscale;
}

void fail(const char* name, int code) {
    sig_error(name, nullptr, code);
}

bool fromDouble(M_APM target, double value) {
    if (m_apm_set_double(target, value) != 0) {
        fail("fromDouble", 6);
        return false;
    }
    return true;
}

bool fromText(M_APM target, const char* text) {
    if (text == nullptr) {
        // Null is tested apart because XRisvalid also answers 0 for it, which would turn error 7
        // into error 6.
        fail("fromText", 7);
        return false;
    }
    if (!XRisvalid(text)) {
        fail("fromText", 6);
        return false;
    }
    m_apm_set_string(target, text);
    return true;
}

// The way through num2str limits the result to the digits of the scale: at scale 3, Rdiv(1, 3)
// gives 0.3333.
double toDouble(M_APM number) {
    char* text = num2str(number);
    if (text == nullptr) {
        fail("toDouble", 7);
        return 0;
    }
    double value = 0;
    const int code = stodbl(text, &value);
    // Released before the switch, so that none of its branches has to.
    str_free(text);
    switch (code) {
    case numbutils::done:
        return value;
    case numbutils::below:
        fail("toDouble", 4);
        return 0;
    case numbutils::above:
        fail("toDouble", 5);
        return 0;
    case numbutils::noMemory:
        fail("toDouble", 7);
        return 0;
    default:
        fail("toDouble", 6);
        return 0;
    }
}

char* toText(M_APM number) {
    char* text = num2str(number);
    if (text == nullptr) {
        fail("toText", 7);
    }
    return text;
}

} // namespace mpa

// Must run before any operation, as the working numbers are null until then. Numbers that exist
// already are kept, so a repeated call allocates none of them twice.
void mpa_start() {
    mpa::Work& w = working;
    for (M_APM* n : {&w.x1, &w.y1, &w.x2, &w.y2, &w.u, &w.v, &w.half, &w.minusHalf, &w.rounded,
                     &w.scratch1, &w.scratch2}) {
        if (*n == nullptr) {
            *n = m_apm_init();
        }
    }
    m_apm_set_string(w.half, "0.5");
    m_apm_set_string(w.minusHalf, "-0.5");
    m_apmc_init();
}

// Each pointer is set back to null after its release, so mpa_start can build the set anew. The
// library's own memory goes last, after the numbers that were taken from it.
void mpa_end() {
    mpa::Work& w = working;
    for (M_APM* n : {&w.x1, &w.y1, &w.x2, &w.y2, &w.u, &w.v, &w.half, &w.minusHalf, &w.rounded,
                     &w.scratch1, &w.scratch2}) {
        if (*n != nullptr) {
            m_apm_free(*n);
            *n = nullptr;
        }
    }
    m_apmc_done();
    m_apm_free_all_mem();
}

int getscale() {
    return iscale;
}

int setscale(int n) {
    if (n < 0) {
        iscale = 0;
        return 0;
    }
    iscale = n > largestScale ? largestScale : n;
    return n;
}

int defscale() {
    return defaultScale;
}

int maxscale() {
    return largestScale;
}

const char* str_error(int code) {
    // Codes such as -1 or 8 get the extra last entry, so the index never leaves the list.
    return code >= 0 && code < mpa_nerr ? mpa_errlist[code] : mpa_errlist[mpa_nerr];
}

void p_error(const char* prefix) {
    if (prefix != nullptr && prefix[0] != '\0') {
        std::fprintf(stderr, "%s: %s\n", prefix, str_error(mpa_errno));
    } else {
        std::fprintf(stderr, "%s\n", str_error(mpa_errno));
    }
}

void clr_error() {
    mpa_errno = 0;
}

// An unknown code is printed and leaves mpa_errno as it was. The code is handed back in both
// cases.
int sig_error(const char* name, const char* /*description*/, int code) {
    if (code >= 0 && code < mpa_nerr) {
        mpa_errno = code;
        return code;
    }
    std::fprintf(stderr, "%s: Unknown error, cannot set mpa_errno !\n",
                 name != nullptr ? name : " *** ");
    return code;
}

char* num2str(M_APM number) {
    // Rounding goes into a separate number, so the caller's value keeps all its digits. The -1
    // then asks for every digit that is left, written without an exponent. The caller releases the
    // text with str_free.
    m_apm_round(working.rounded, iscale, number);
    return m_apm_to_fixpt_stringexp(-1, working.rounded, '.', 0, 0);
}

char* str_dup(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

void str_free(char* text) {
    std::free(text);
}

int sprint(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // A text that did not fit counts as a failure (-1), like a formatting error.
    if (needed < 0 || static_cast<std::size_t>(needed) >= size) {
        return -1;
    }
    return needed;
}
