#include "worksheet/document/toolparameters.h"

#include <cstdlib>

ToolParameters::ToolParameters() : RootFinderXp(initialCoefficientSlots) {}

void ToolParameters::SetRootFinderXp(const char* text, int n) {
    if (n < 0)
        return;
    const std::size_t slot = static_cast<std::size_t>(n);
    if (slot >= RootFinderXp.size())
        RootFinderXp.resize(RootFinderXp.size() + slot + 1);
    if (text != nullptr)
        RootFinderXp[slot] = text;
    else
        RootFinderXp[slot].reset();
}

const std::string* ToolParameters::GetRootFinderXp(int n) const {
    if (n < 0 || static_cast<std::size_t>(n) >= RootFinderXp.size() || !RootFinderXp[n])
        return nullptr;
    return &*RootFinderXp[n];
}

void ToolParameters::ClearRootFinderXp() {
    RootFinderXp.assign(initialCoefficientSlots, std::nullopt);
}

void ToolParameters::SetQuickGraph3DGraphType(const char* text) {
    if (text != nullptr && *text != '\0')
        QuickGraph3DGraphType = static_cast<unsigned long>(std::atol(text));
    else
        GraphData::SetDefault3DAttributes(QuickGraph3DGraphType);
}

std::string ToolParameters::GetQuickGraph3DGraphTypeString() const {
    return std::to_string(static_cast<long>(QuickGraph3DGraphType));
}
