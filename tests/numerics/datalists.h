// Data lists for the statistics tests.
#pragma once

#include "numerics/dynamicarray.h"

#include <initializer_list>
#include <memory>
#include <vector>

using DataList = DynArray<long double, 10>;

// Fills `list` with the values in order.
inline void fill(DataList& list, std::initializer_list<long double> values) {
    for (long double x : values) {
        list.add(new long double(x));
    }
}

inline void fill(DataList& list, const std::vector<long double>& values) {
    for (long double x : values) {
        list.add(new long double(x));
    }
}

// The values of the list's filled slots in slot order.
inline std::vector<long double> valuesOf(DataList& list) {
    std::vector<long double> out;
    for (int i = 0; i < list.capacity; ++i) {
        if (list.items[i] != nullptr) {
            out.push_back(*list.items[i]);
        }
    }
    return out;
}
