// C++ ownership of decimal numbers: a value that frees itself, and text helpers that size
// their buffers, so callers never pair m_apm_init with m_apm_free by hand.
#pragma once

#include "m_apm.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace qv {

class MapmValue {
public:
    MapmValue() : value_(m_apm_init()) {}
    explicit MapmValue(const char* text) : MapmValue() { m_apm_set_string(value_, text); }
    explicit MapmValue(long number) : MapmValue() { m_apm_set_long(value_, number); }
    ~MapmValue() {
        if (value_ != nullptr) {
            m_apm_free(value_);
        }
    }
    MapmValue(MapmValue&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    MapmValue& operator=(MapmValue&& other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    MapmValue(const MapmValue&) = delete;
    MapmValue& operator=(const MapmValue&) = delete;

    M_APM get() const { return value_; }
    operator M_APM() const { return value_; }

private:
    M_APM value_;
};

// N numbers that live together, with their handles in one array for functions that take
// working numbers by position.
template <size_t N> class MapmValueSet {
public:
    MapmValueSet() {
        for (size_t i = 0; i < N; ++i) {
            handles_[i] = values_[i].get();
        }
    }
    MapmValueSet(const MapmValueSet&) = delete;
    MapmValueSet& operator=(const MapmValueSet&) = delete;

    M_APM operator[](size_t index) const { return handles_.at(index); }
    M_APM const* data() const { return handles_.data(); }

private:
    std::array<MapmValue, N> values_;
    std::array<M_APM, N> handles_{};
};

// The exponent form "[-]d.ddd...E+n" with `places` decimals.
inline std::string mapmToString(M_APM value, int places) {
    std::string text(static_cast<size_t>(m_apm_string_capacity(places, value)), '\0');
    m_apm_to_string(text.data(), places, value);
    text.resize(text.find('\0'));
    return text;
}

// The fixed-point form with `places` decimals (every digit when negative).
inline std::string mapmToFixedString(M_APM value, int places) {
    std::string text(static_cast<size_t>(m_apm_string_capacity(places, value)), '\0');
    m_apm_to_fixpt_string(text.data(), places, value);
    text.resize(text.find('\0'));
    return text;
}

} // namespace qv
