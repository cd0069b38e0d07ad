// Mathematics: arithmetic rounded through the decimal library, number tests, text
// conversions, the decimal-to-fraction search, work arrays and the error report of the math
// classes. It is a base of the parser and a member of the statistics classes.
//
// Rounded arithmetic: each operand is written with 14 significant digits, the operation is
// exact (a division is correct to 15 digits), and each result is rounded to 15 significant
// digits and read back. So 0.1 + 0.2 gives the double nearest to 0.3.
//
// Errors: an error stores its text as the last error, shows it in a message box (caption
// "Mathematics Error") unless the object is silent, and throws qv::RecoveryJump unless the
// no-jump flag is set; then the operation returns and its result is not meaningful.
#pragma once

#include "numerics/complex.h"
#include "numerics/fraction.h"
#include "numerics/mapmworkingvalues.h"

#include "platform/mapm/m_apm.h"

#include <cstdint>
#include <string>

class Mathematics {
public:
    // Error codes of math_exception.
    enum ErrorCode {
        DivisionByZero = 0,
        ComplexModulus = 1,
        ModulusNotInteger = 2,
        VectorAllocation = 3,
        MatrixAllocation = 4,
        FloatingPointOverflow = 5,
        IntegerOutOfRange = 6,
    };
    static const char* errorMessage(int code);

    Mathematics() = default;
    ~Mathematics();
    Mathematics(const Mathematics&) = default;
    Mathematics& operator=(const Mathematics&) = default;

    // Rounded arithmetic on complex values. complex_div by 0 + 0i raises error 0.
    Complex complex_add(Complex a, Complex b);
    Complex complex_sub(Complex a, Complex b);
    Complex complex_mult(Complex a, Complex b);
    Complex complex_div(Complex a, Complex b);

    // Rounded arithmetic on long doubles; with `text` the 15-digit result text is kept there.
    // real_div raises error 0 for a divisor whose magnitude is below 1e-307.
    long double real_add(long double a, long double b, std::string* text = nullptr);
    long double real_sub(long double a, long double b, std::string* text = nullptr);
    long double real_mult(long double a, long double b, std::string* text = nullptr);
    long double real_div(long double a, long double b, std::string* text = nullptr);
    long double real_abs(long double a, std::string* text = nullptr);

    // The same on number texts, read unchanged; char_div has no zero test (a zero divisor
    // gives 0).
    long double char_add(const std::string& a, const std::string& b, std::string* text = nullptr);
    long double char_sub(const std::string& a, const std::string& b, std::string* text = nullptr);
    long double char_mult(const std::string& a, const std::string& b, std::string* text = nullptr);
    long double char_div(const std::string& a, const std::string& b, std::string* text = nullptr);
    long double char_abs(const std::string& a, std::string* text = nullptr);

    // x in the exponent form "d.ddd...E+n" with `digits` decimals, rounded halves away from
    // zero from x's exact value.
    std::string real_string(long double x, int digits);
    // x rounded to n + 1 significant digits.
    long double trunc_toprec(long double x, int n);
    // Significant digits of real_string(x, 14), trailing zeros not counted.
    int numsigfig(long double x);
    // Sets `target` from the value written with 14 significant digits. A value that is not
    // finite raises error 5 (target becomes 0).
    void SetMapmValue(double value, M_APM target);
    void SetMapmValue(long double value, M_APM target);
    // The six working values, for callers that compute with the decimal library directly.
    // Taking them twice is a fault of the program (std::logic_error).
    void InitMapmValues();
    void FreeMapmValues();
    M_APM WorkingValue(int index) const { return temps[index]; }

    // Number tests and small functions.
    static int sign(long double x);
    static bool are_equal(long double a, long double b, long double tolerance);
    static long double trunc(long double x);
    static long double round(long double x);
    static bool is_integer(long double x);
    static bool is_even(long double x);
    static long double Fmod(long double a, long double b);
    static Complex& round_zero(Complex& z, long double threshold);
    static long double& round_zero(long double& x, long double threshold);
    static int precision(long double x);
    static bool is_number(const std::string& text);
    static bool is_delim(char c);
    // The integer part of a non-negative value in base 2 to 16 ("0123456789ABCDEF"); false
    // (and an empty text) for a negative or non-finite value or another base.
    static bool basecon(long double value, int base, std::string& text);

    // Integer functions on the integer parts as 64-bit values; a value outside that range
    // raises error 6.
    long double gcd(long double a, long double b);
    long double lcm(long double a, long double b);
    // The remainder of a by b with the sign of a, for real integers: an imaginary part raises
    // error 1, a non-integer error 2, a zero divisor error 0, a value beyond 64 bits error 6.
    Complex modulus(Complex a, Complex b);
    // The complex base-10 logarithm of z over the base-10 logarithm of the base.
    static Complex logarithm(Complex z, long double base);

    // Work arrays addressable from nl to nh (and [nrl..nrh][ncl..nch]); allocation failure
    // raises error 3 (vector) or 4 (matrix) and gives null.
    long double* vector(long nl, long nh);
    static void free_vector(long double* v, long nl, long nh);
    long double** matrix(long nrl, long nrh, long ncl, long nch);
    static void free_matrix(long double** m, long nrl, long nrh, long ncl, long nch);

    // Nearest fraction within the tolerance, through the rounded arithmetic.
    Fraction DecToFrac(long double x, long double tolerance, Fraction::eFracRetvalue& status);
    // DecToFrac of a value with more digits than are shown: the fraction of a small
    // denominator that shows the same 14 significant digits, or TooManyDigits.
    Fraction fractionAsShown(long double x, long double tolerance, Fraction::eFracRetvalue& status);

    // Error handling.
    void SetLastError(const std::string& text);
    void ClearLastError();
    void math_exception(int code);
    bool IsMathError() const { return error; }
    const std::string& GetMathError() const { return lastError; }
    void SetSilent(bool on) { silent = on; }
    bool IsSilent() const { return silent; }
    void SetNoJump(bool on) { nojump = on; }
    bool IsNoJump() const { return nojump; }

    // The optional symbolic-solver library does not exist on this platform: loading reports
    // that nothing was loaded and changes nothing.
    bool LoadSymbolicDll(const std::string& path, int value);
    void UnloadSymbolicDll();
    bool IsSymbolicLoaded() const { return symbolic_loaded; }

private:
    // Reports error 5 and answers false when a value is not finite.
    bool finiteOperands(long double a, long double b);
    long double readBackChecked(long double value);
    Complex roundedComplex(int operation, Complex a, Complex b);
    long double roundedReal(int operation, long double a, long double b, std::string* text);
    long double roundedText(int operation, const std::string& a, const std::string& b,
                            std::string* text);
    bool integerArgument(long double x, int64_t& out);

    qv::MapmWorkingValues temps;
    bool silent = false;
    bool nojump = false;
    bool error = false;
    std::string lastError;
    bool symbolic_loaded = false;
};
