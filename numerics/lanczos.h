// The six-term Lanczos series for ln Gamma shared by the log-gamma functions of the
// statistics; held in extended precision (the random deviates' version reads them as
// doubles).
#pragma once

namespace qv {

inline constexpr long double lanczosCoefficients[6] = {
    76.18009172947146L,  -86.50532032941678L,   24.01409824083091L,
    -1.231739572460166L, 0.001208650973866179L, -0.000005395239384953L,
};
inline constexpr long double lanczosFirst = 1.000000000190015L;
inline constexpr long double lanczosSqrtTwoPi = 2.5066282746310005L;

} // namespace qv
