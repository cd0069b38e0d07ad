/*
 * Skips n - 3 line feeds to reach the line for sample size n, then checks its label and reads the
 * leading values, stopping at the first mismatch.
 */
#include "numerics/shapirowilktable.h"

namespace qv {

bool readWsTableLine(std::istream& in, int n, int count, long double* values) {
    // Line L holds the entry for n = L + 2.
    for (int feeds = 0; feeds < n - 3;) {
        const int ch = in.get();
        if (ch == std::char_traits<char>::eof()) {
            return false;
        }
        if (ch == '\n') {
            ++feeds;
        }
    }
    int label = 0;
    if (!(in >> label) || label != n || in.peek() != ')') {
        return false;
    }
    // The first pass consumes the ")" only peeked at above; later passes demand a comma.
    for (int i = 0; i < count; ++i) {
        char separator = 0;
        if (!(in >> separator) || (i > 0 && separator != ',')) {
            return false;
        }
        if (!(in >> values[i])) {
            return false;
        }
    }
    return true;
}

} // namespace qv
