// Six decimal working numbers that one object lends to one operation at a time. Taking
// them while they are lent is a fault of the program, reported at once instead of waiting;
// a Lease gives them back at the end of its scope, on every path out.
#pragma once

#include "platform/mapm/mapm_value.h"

#include <memory>

namespace qv {

class MapmWorkingValues {
public:
    static constexpr int kCount = 6;

    MapmWorkingValues() = default;
    // A copy has working values of its own, free.
    MapmWorkingValues(const MapmWorkingValues&) : MapmWorkingValues() {}
    MapmWorkingValues& operator=(const MapmWorkingValues&) { return *this; }

    bool isFree() const { return free_; }
    // Takes the values; throws std::logic_error when they are already taken.
    void take();
    // Gives them back; nothing happens when they are free.
    void release();
    M_APM operator[](int index) const;
    // The six numbers in order, for functions that take them as an array.
    M_APM const* data() const;

    class Lease {
    public:
        explicit Lease(MapmWorkingValues& values) : values_(values) { values_.take(); }
        ~Lease() { values_.release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        MapmWorkingValues& values_;
    };

private:
    bool free_ = true;
    std::unique_ptr<MapmValueSet<kCount>> values_;
};

} // namespace qv
