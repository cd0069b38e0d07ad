/*
 * Reads a whole number by key, falling back to a default when it lies outside its range, and words
 * the notice line about such a replacement.
 */
#include "worksheet/document/boundedint.h"

#include "platform/win/profile/privateprofile.h"

namespace qvdoc {

int readInt(const KeyReader& read, const Replaced& replaced, std::string_view key, int fallback,
            int low, int high) {
    std::string text = read(key, "");
    // An empty text counts as a missing key, so the default is returned without a report.
    if (text.empty())
        return fallback;
    const int value = qv::win::profileInteger(text);
    if (value >= low && value <= high)
        return value;
    replaced(key, text, std::to_string(fallback));
    return fallback;
}

std::string replacedLine(std::string_view section, std::string_view key, const std::string& value,
                         const std::string& fallback) {
    return "[" + std::string(section) + "] " + std::string(key) + "=" + value +
           " cannot be right; the default " + fallback + " is used.";
}

} // namespace qvdoc
