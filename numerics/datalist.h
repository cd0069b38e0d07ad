// Reading the numeric data lists of the statistics.
#pragma once

#include "numerics/dynamicarray.h"

namespace qv {

// Visits the values of a data list in slot order, through the list's own position.
template <class Visit> void forEachValue(DynArray<long double, 10>& list, Visit visit) {
    if (list.filled <= 0) {
        return;
    }
    list.resetfirst();
    for (long double* x = list.items[list.cursor]; x != nullptr; x = list.next()) {
        visit(*x);
    }
}

// The value in slot `index`; an index outside the list is the array's index error, and an
// empty slot (or a refused index that does not leave the evaluation) reads as 0.
inline long double valueAt(DynArray<long double, 10>& list, int index) {
    const long double* x = list[index];
    return x != nullptr ? *x : 0;
}

} // namespace qv
