// The Shapiro-Wilk table files: one line per sample size n from 3 on, "n)" followed by
// comma-separated values (the coefficients, or the critical values at 1, 2, 5 and 10 percent).
#pragma once

#include <istream>

namespace qv {

// Reads the first `count` values of the line for sample size n from a table opened at its
// start. False when the label, its ")" or a separator is wrong or a value cannot be read.
bool readWsTableLine(std::istream& in, int n, int count, long double* values);

} // namespace qv
