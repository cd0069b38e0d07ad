/*
 * Creates the numbers at the first take and keeps them through release, so a later take only
 * changes the flag and finds the old contents.
 */
#include "numerics/mapmworkingvalues.h"

#include <stdexcept>

namespace qv {

void MapmWorkingValues::take() {
    if (!free_) {
        throw std::logic_error("decimal working values taken twice");
    }
    if (!values_) {
        values_ = std::make_unique<MapmValueSet<kCount>>();
    }
    free_ = false;
}

void MapmWorkingValues::release() {
    free_ = true;
}

M_APM MapmWorkingValues::operator[](int index) const {
    if (!values_) {
        throw std::logic_error("decimal working values used before they were taken");
    }
    return (*values_)[static_cast<size_t>(index)];
}

M_APM const* MapmWorkingValues::data() const {
    // Null before the first take, where operator[] throws instead.
    return values_ ? values_->data() : nullptr;
}

} // namespace qv
