#include "platform/win/profile/storabletext.h"

#include <algorithm>

namespace qv::win {

std::size_t dropUnstorable(std::string& text) {
    // Every unstorable character is one ASCII byte, never part of a longer sequence.
    const auto kept = std::remove_if(text.begin(), text.end(), [](char c) {
        return isUnstorable(static_cast<unsigned char>(c));
    });
    const auto dropped = static_cast<std::size_t>(text.end() - kept);
    text.erase(kept, text.end());
    return dropped;
}

} // namespace qv::win
