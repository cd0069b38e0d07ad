// Fast paths of the built-in bodies on real arguments. The decimal way writes the argument
// with 14 significant digits, computes the function in the decimal library to more than 21
// digits and keeps the result as the double that shows its own 14 digits
// (rounded::readNearest). These functions give the same 14 digits without the decimal
// library, and the same double but next to the middle between two doubles: the digits are
// decided from an extended-precision value whose error is bounded rigorously, and whenever
// that bound leaves them open they answer false, and the caller takes the decimal way.
#pragma once

namespace qv::fastpath {

// sin and cos of the 14-digit operand of x, in radians, or in degrees when `degrees`.
bool sine(double x, bool degrees, double& result);
bool cosine(double x, bool degrees, double& result);
// e to the 14-digit operand of x.
bool exponential(double x, double& result);
// The square of the 14-digit operand of x, rounded to 22 digits as the decimal library's
// integer power rounds it, and kept as the decimal way keeps it.
bool square(double x, double& result);

} // namespace qv::fastpath
