// What the number library's families share: the working numbers and the conversions between
// the value forms and the decimal numbers.
#pragma once

#include "numerics/precisearithmetic.h"

namespace mpa {

// Working numbers: operands X1, Y1 (first), X2, Y2 (second); results U, V.
struct Work {
    M_APM x1 = nullptr, y1 = nullptr, x2 = nullptr, y2 = nullptr;
    M_APM u = nullptr, v = nullptr;
    M_APM half = nullptr, minusHalf = nullptr;
    M_APM rounded = nullptr;
    M_APM scratch1 = nullptr, scratch2 = nullptr; // for operations that need a middle value
};
Work& work();
int scale();

// Reads a double into a decimal number; false (error 6) for an infinity or NaN.
bool fromDouble(M_APM target, double value);
// Reads a decimal text; false (error 7 for a missing text, 6 for one that is not a number).
bool fromText(M_APM target, const char* text);
// The number as a double through its text at the scale: underflow, overflow and texts that
// are not numbers give 0 with errors 4, 5 and 6; no memory gives 0 with error 7.
double toDouble(M_APM number);
// The number as an allocated text at the scale; null (error 7) without memory.
char* toText(M_APM number);

// Sets an error number from an operation of the library.
void fail(const char* name, int code);

} // namespace mpa
