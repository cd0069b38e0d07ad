// How far the series and continued fractions of the special functions run: to the precision
// of the extended type, so that their results carry every digit the program shows.
#pragma once

#include <limits>

namespace qv {

// A few units of the extended type's last place: a term below this share of the sum, or a
// continued-fraction factor this close to 1, no longer changes the result.
inline constexpr long double seriesTolerance = 4 * std::numeric_limits<long double>::epsilon();

// The terms needed grow with the square root of the shape parameters; this many reach that
// precision for parameters up to about a million.
inline constexpr int seriesTerms = 20000;

} // namespace qv
