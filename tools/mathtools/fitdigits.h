// How many significant digits of a fitted polynomial's coefficient mean something. The
// fit is made in double precision, so a coefficient carries rounding noise about as large
// as the data's values times the machine epsilon; printed at 14 digits, a constant term of
// -0.02 reads -0.020000000000005. A coefficient is shown down to the decimal place that
// changes the polynomial's values at the data by a unit of their last shown digit, as the
// table of F(x) shows them, and no further.
#pragma once

// The digits to show of `coefficient` (the factor of x^`power`) for a table shown at
// `precision` significant digits, with the data's largest |x| and |y|: between 1 and
// `precision`, or 0 when the coefficient lies below what the table can show at all. With
// no data scale (0), `precision`.
int CoefficientDigits(double coefficient, int power, int precision, double largestX,
                      double largestY);
