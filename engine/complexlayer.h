// Keeps the complex layer's pool of working numbers for its own lifetime.
#pragma once

#include "m_apmc.h"

class ComplexLayerScope {
public:
    ComplexLayerScope() { m_apmc_init(); }
    ~ComplexLayerScope() { m_apmc_done(); }
    ComplexLayerScope(const ComplexLayerScope&) = delete;
    ComplexLayerScope& operator=(const ComplexLayerScope&) = delete;
};
