// A computed value shown only with the digits that its own error estimate supports: the
// integration and differentiation pages round their results with it, so that no digit the
// method could not vouch for reaches the answer field, the table or the document.
#pragma once

// `value` rounded to the last decimal place that lies at least ten times above `error`
// (keeping at least its leading digit); unchanged when the error is 0 or not finite.
long double RoundToSupportedDigits(long double value, long double error);
// The significant digits of `value` that RoundToSupportedDigits keeps, at least 1 and at
// most `most` (`most` when the error is 0 or not finite).
int SupportedDigits(long double value, long double error, int most = 14);
// The value shown for a quantity known only to lie in [low, high]: rounded at the finest
// decimal place, with at most `digits` significant digits, at which both ends round alike,
// so that every digit kept is the same for any value of the interval.
long double RoundWithinBounds(long double low, long double high, int digits = 14);
