/*
 * Keeps the root finder's coefficient texts in a slot list that grows on demand, and converts the
 * 3-D graph type word from and to its file text.
 */
#include "worksheet/document/toolparameters.h"

#include "platform/win/profile/privateprofile.h"

#include <optional>

ToolParameters::ToolParameters() : RootFinderXp(initialCoefficientSlots) {}

void ToolParameters::SetRootFinderXp(const char* text, int n) {
    if (n < 0)
        return;
    const std::size_t slot = static_cast<std::size_t>(n);
    // Growth adds to the present size, so the slot always fits: with 110 slots, n = 110 gives 221,
    // the new ones empty.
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
    // Points into the slot list: invalid once the list grows or is cleared, or this slot is
    // emptied.
    return &*RootFinderXp[n];
}

void ToolParameters::ClearRootFinderXp() {
    RootFinderXp.assign(initialCoefficientSlots, std::nullopt);
}

bool ToolParameters::SetQuickGraph3DGraphType(const char* text) {
    const std::optional<int> word =
        text != nullptr ? qv::win::profileInteger(text) : std::optional<int>();
    if (word && *word >= 0) {
        QuickGraph3DGraphType = static_cast<unsigned long>(*word);
        return true;
    }
    // A text of "-3" ends here and answers false; null or empty text takes the same default but
    // answers true.
    GraphData::SetDefault3DAttributes(QuickGraph3DGraphType);
    return text == nullptr || *text == '\0';
}

std::string ToolParameters::GetQuickGraph3DGraphTypeString() const {
    return std::to_string(static_cast<long>(QuickGraph3DGraphType));
}
