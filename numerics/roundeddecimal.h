// The rounding rule of the rounded operations of Mathematics: each operand is written with
// 14 significant digits (as "%.14Lg" writes it), the operation is exact (a division is
// rounded to 15 significant digits), and each result is rounded to 15 significant digits,
// halves away from zero, and read back as a long double.
//
// Two ways give the same numbers: the text path does exactly what the rule says, through
// decimal text and the decimal library; the fast path does it on 64- and 128-bit integers
// without allocating, and declines operands it cannot handle, which then take the text path.
#pragma once

#include "platform/mapm/m_apm.h"

#include <cstdint>

#include <string>

namespace qv::rounded {

enum class Operation { Add, Subtract, Multiply, Divide };

struct Pair {
    long double re = 0;
    long double im = 0;
};

// Fast path. False when these finite operands fall outside what the integers hold.
bool complexFast(Operation operation, double x, double y, double u, double v, Pair& result);
bool realFast(Operation operation, long double a, long double b, long double& result);
bool realFast(Operation operation, double a, double b, long double& result);
// |a| by the rule (always possible).
long double absoluteFast(long double a);

// Text path. The working numbers are the caller's: six for the complex operations
// (x, y, u, v, real result, imaginary result), three for the real ones (a, b, result).
// When `reText` or `imText` is given, the 15-digit result text is stored there.
Pair complexByText(Operation operation, long double x, long double y, long double u, long double v,
                   M_APM const* work, std::string* reText = nullptr, std::string* imText = nullptr);
long double realByText(Operation operation, const char* a, const char* b, M_APM const* work,
                       std::string* text = nullptr);

// The operand text: 14 significant digits in general notation.
std::string operandText(long double value);
// The same operand as digits: operandText(value) writes n * 10^k, |n| < 10^14, with the
// trailing zeros of n dropped (n = 0 for 0). The value must be finite.
struct OperandDigits {
    int64_t n = 0;
    int k = 0;
};
OperandDigits operandDigits(long double value);
OperandDigits operandDigits(double value);
// Records that the 14-digit operand of the double d is n * 10^k (n without trailing zeros),
// so that taking d up as an operand needs no conversion; the caller has made sure of it.
void rememberOperand(double d, int64_t n, int k);
// m * 10^e as readText reads the text of that number.
long double readDigits(int64_t m, int e);
// Reads a decimal text as strtold reads it in the C locale, whatever the process locale is.
long double readText(const char* text);
// Writes `value` as the 15-digit result text and reads it back.
long double readBack(M_APM value, std::string* text);

// The double an answer is kept as, so that showing it with 14 significant digits rounds
// once, from the value itself: the double nearest to the value, or, when printf's 14 digits
// of that double are not the value's own 14 digits (halves away from zero), its neighbour
// toward the value, which has them. 0, an infinity or a subnormal double is the nearest.
double readNearest(M_APM value);
// The same for an extended value, taken exactly (an infinity or NaN stays as it is).
double readNearest(long double value);
// Sets `target` to the finite extended value exactly (a long double is the sum of two
// doubles, each exact in decimal).
void setExact(M_APM target, long double value);

} // namespace qv::rounded
