// Keeps the complex layer's pool of working numbers for its own lifetime.
#pragma once

#include "numerics/decimalcomplex/decimalcomplex.h"

class ComplexLayerScope {
public:
    ComplexLayerScope() { m_apmc_init(); }
    ~ComplexLayerScope() { m_apmc_done(); }
    ComplexLayerScope(const ComplexLayerScope&) = delete;
    ComplexLayerScope& operator=(const ComplexLayerScope&) = delete;
};
