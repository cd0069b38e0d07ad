// Number tests, integer functions, the base converter and the work arrays of Mathematics.
#include "numerics/mathematics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <new>

int Mathematics::sign(long double x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Two bounds instead of a distance: with a finite tolerance, equal infinities pass, whereas their
// difference would be NaN. Both ends are inclusive.
bool Mathematics::are_equal(long double a, long double b, long double tolerance) {
    return b - tolerance <= a && a <= b + tolerance;
}

long double Mathematics::trunc(long double x) {
    return std::trunc(x);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Whole values return early, so adding a
// half cannot disturb a value too large to hold it.
long double Mathematics::round(long double x) {
    if (x == trunc(x)) {
        return x;
    }
    return x > 0 ? trunc(x + 0.5L) : trunc(x - 0.5L);
}

bool Mathematics::is_integer(long double x) {
    return x == round(x);
}

bool Mathematics::is_even(long double x) {
    return is_integer(x) && Fmod(x, 2) == 0;
}

// The remainder keeps the sign of a, so Fmod(-7, 3) is -1. One that lands within 1e-307 of b
// counts as a full turn and becomes 0.
long double Mathematics::Fmod(long double a, long double b) {
    long double r = std::fmod(a, b);
    return std::fabs(r - b) <= 1e-307L ? 0 : r;
}

Complex& Mathematics::round_zero(Complex& z, long double threshold) {
    if (std::fabs(static_cast<long double>(z.re)) < threshold) {
        z.re = 0;
    }
    if (std::fabs(static_cast<long double>(z.im)) < threshold) {
        z.im = 0;
    }
    return z;
}

long double& Mathematics::round_zero(long double& x, long double threshold) {
    if (std::fabs(x) < threshold) {
        x = 0;
    }
    return x;
}

// Counts whole digits by repeated division by ten, then decimals: 12.5 gives 2 + 1 = 3. A zero
// whole part adds nothing, so 0.25 gives 2.
int Mathematics::precision(long double x) {
    long double magnitude = std::fabs(x);
    long double whole = std::floor(magnitude);
    int count = 0;
    for (long double w = whole; w >= 1; w = std::floor(w / 10)) {
        ++count;
    }
    // Decimals: multiply the fraction by ten while it has digits left, dropping the integer
    // part each time it reaches one; at most 20 steps.
    long double f = magnitude - whole;
    for (int step = 0; step < 20 && std::ceil(f) == 1; ++step) {
        f *= 10;
        ++count;
        if (std::ceil(f) > 1) {
            f -= std::floor(f);
        }
    }
    return count;
}

bool Mathematics::is_delim(char c) {
    return c == '\0' || std::strchr("!+-<>/*%^=()[]{},;:#$@&?~`'\"|\\\t\r ", c) != nullptr;
}

// Screens characters without converting them. One leading sign is free; a further sign is allowed
// only in a complex form ending in i, so 3-2i passes and 3-2 does not.
bool Mathematics::is_number(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        return false;
    }
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    int innerSigns = 0;
    bool finalI = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ') {
            continue;
        }
        // Signs and the closing i must be handled before the last test, which would reject them as
        // a delimiter and a letter.
        if (c == '+' || c == '-') {
            ++innerSigns;
        } else if (c == 'i' && i + 1 == text.size()) {
            finalI = true;
        } else if (is_delim(c) || std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return innerSigns == 0 || (innerSigns == 1 && finalI);
}

// Digits come out lowest first and are reversed at the end: 26 in base 16 gives A, then 1, hence
// 1A. The fraction is dropped, 0 still yields one digit, and a refusal leaves text empty.
bool Mathematics::basecon(long double value, int base, std::string& text) {
    text.clear();
    if (!std::isfinite(value) || value < 0 || base < 2 || base > 16) {
        return false;
    }
    static const char digits[] = "0123456789ABCDEF";
    long double v = std::floor(value);
    do {
        long double digit = std::fmod(v, static_cast<long double>(base));
        text += digits[static_cast<int>(digit)];
        v = (v - digit) / base;
    } while (v >= 1);
    std::reverse(text.begin(), text.end());
    return true;
}

// Truncates toward zero. The test is a negated less-than so that NaN, which fails comparisons, is
// refused too; out is then left untouched.
bool Mathematics::integerArgument(long double x, int64_t& out) {
    long double whole = std::trunc(x);
    // Open range: the most negative 64-bit value is left out, so no remainder can trap.
    if (!(std::fabs(whole) < 9223372036854775808.0L)) {
        math_exception(IntegerOutOfRange);
        return false;
    }
    out = static_cast<int64_t>(whole);
    return true;
}

// Euclid's algorithm on the truncated arguments: 12 and 18 go through (18, 12) and (12, 6) to (6,
// 0). Two zeros give 0, which lcm tests for before dividing.
long double Mathematics::gcd(long double a, long double b) {
    int64_t x = 0, y = 0;
    if (!integerArgument(a, x) || !integerArgument(b, y)) {
        return 0;
    }
    while (y != 0) {
        int64_t r = x % y;
        x = y;
        y = r;
    }
    return static_cast<long double>(x);
}

long double Mathematics::lcm(long double a, long double b) {
    int64_t x = 0, y = 0;
    if (!integerArgument(a, x) || !integerArgument(b, y)) {
        return 0;
    }
    long double divisor = gcd(a, b);
    if (divisor == 0) {
        return 0;
    }
    // Both factors are below 2^63 in size, so the 128-bit product cannot overflow before the
    // division brings it down.
    __int128 result = static_cast<__int128>(x) * y / static_cast<int64_t>(divisor);
    if (result >= static_cast<__int128>(INT64_MAX) || result <= -static_cast<__int128>(INT64_MAX)) {
        math_exception(IntegerOutOfRange);
        return 0;
    }
    return static_cast<long double>(result);
}

Complex Mathematics::modulus(Complex a, Complex b) {
    if (a.im != 0 || b.im != 0) {
        math_exception(ComplexModulus);
        return {};
    }
    if (!is_integer(a.re) || !is_integer(b.re)) {
        math_exception(ModulusNotInteger);
        return {};
    }
    int64_t x = 0, y = 0;
    // Infinities pass is_integer and are stopped here.
    if (!integerArgument(a.re, x) || !integerArgument(b.re, y)) {
        return {};
    }
    if (y == 0) {
        math_exception(DivisionByZero);
        return {};
    }
    return {static_cast<double>(x % y), 0};
}

// Change of base: log(8) / log(2) gives 3 for base 2. The complex logarithm lets z be negative,
// which adds an imaginary part.
Complex Mathematics::logarithm(Complex z, long double base) {
    std::complex<long double> w =
        std::log10(std::complex<long double>(z.re, z.im)) / std::log10(base);
    return {static_cast<double>(w.real()), static_cast<double>(w.imag())};
}

namespace {

// Elements from min(low, 0) to high: index 0 stays inside the block, so the returned
// pointer never points before it.
long extent(long low, long high) {
    // Indices 1 to 5 take 6 elements, with index 0 spare; -2 to 3 also take 6. Overflow gives -1,
    // which the callers refuse.
    long count = 0;
    if (__builtin_sub_overflow(high, std::min(low, 0L), &count) ||
        __builtin_add_overflow(count, 1L, &count)) {
        return -1;
    }
    return count;
}

} // namespace

long double* Mathematics::vector(long nl, long nh) {
    long count = extent(nl, nh);
    bool valid = nh >= nl && count > 0 &&
                 static_cast<unsigned long>(count) <= SIZE_MAX / sizeof(long double);
    long double* block =
        valid ? new (std::nothrow) long double[static_cast<size_t>(count)]() : nullptr;
    if (block == nullptr) {
        math_exception(VectorAllocation);
        return nullptr;
    }
    // Shifts the pointer so that index nl works directly: for nl = -2 it points at block[2],
    // making v[-2] the first element. free_vector needs the same nl to undo this.
    return block - std::min(nl, 0L);
}

void Mathematics::free_vector(long double* v, long nl, long) {
    if (v != nullptr) {
        delete[](v + std::min(nl, 0L));
    }
}

long double** Mathematics::matrix(long nrl, long nrh, long ncl, long nch) {
    long rows = extent(nrl, nrh);
    long columns = extent(ncl, nch);
    // Dividing the limit keeps rows * columns from wrapping, and columns > 0 is tested first so
    // the division is never by zero.
    bool valid = nrh >= nrl && nch >= ncl && rows > 0 && columns > 0 &&
                 static_cast<unsigned long>(rows) <=
                     SIZE_MAX / sizeof(long double) / static_cast<unsigned long>(columns);
    long double** rowBlock =
        valid ? new (std::nothrow) long double*[static_cast<size_t>(rows)] : nullptr;
    long double* data = rowBlock != nullptr
                            ? new (std::nothrow) long double[static_cast<size_t>(rows) *
                                                             static_cast<size_t>(columns)]()
                            : nullptr;
    if (data == nullptr) {
        delete[] rowBlock;
        math_exception(MatrixAllocation);
        return nullptr;
    }
    for (long r = 0; r < rows; ++r) {
        // The rows share one block, each pointer shifted as in vector: with columns -1 to 2, the
        // pointer for r is data + 4r + 1.
        rowBlock[r] = data + r * columns - std::min(ncl, 0L);
    }
    return rowBlock - std::min(nrl, 0L);
}

void Mathematics::free_matrix(long double** m, long nrl, long, long ncl, long) {
    if (m == nullptr) {
        return;
    }
    // Undoes the shifts with the same lower bounds. The data address comes from the first row
    // pointer, so that pointer must be unchanged and read before the table is freed.
    long double** rowBlock = m + std::min(nrl, 0L);
    delete[](rowBlock[0] + std::min(ncl, 0L));
    delete[] rowBlock;
}
