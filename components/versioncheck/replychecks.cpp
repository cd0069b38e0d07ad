/*
 * Holds a server reply to a strict form before it is stored: digit fields for a version, a
 * printable web address for a download. Nothing is repaired; a text either passes whole or is
 * refused. Sizes are compared with "<" against the caller's buffers, so the terminating zero still
 * fits.
 */
#include "components/versioncheck/replychecks.h"

#include "components/versioncheck/relquery.h"

#include <algorithm>
#include <cctype>

namespace {

// The largest field, 999999999, still fits a 32-bit signed integer.
constexpr std::size_t kLongestVersionField = 9;
constexpr int kMostVersionFields = 4;

// `prefix` must be in lower case, because only the characters of `text` are lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

} // namespace

bool LooksLikeVersion(std::string_view text) {
    // The field limits alone would allow 39 characters (four times nine and three dots), so the
    // length is tested separately.
    if (text.empty() || text.size() >= kLatestVersionBufferSize)
        return false;
    int fields = 0;
    std::size_t start = 0;
    for (;;) {
        // After a trailing dot, as in "1.2.", the next field is empty and the text is refused.
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view field = text.substr(start, dot - start);
        if (field.empty() || field.size() > kLongestVersionField ||
            !std::all_of(field.begin(), field.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            ++fields > kMostVersionFields)
            return false;
        if (dot == text.size())
            return true;
        start = dot + 1;
    }
}

bool LooksLikeDownloadUrl(std::string_view text) {
    std::size_t scheme = 0;
    if (startsWithNoCase(text, "https://"))
        scheme = 8;
    else if (startsWithNoCase(text, "http://"))
        scheme = 7;
    return scheme != 0 && text.size() > scheme && text.size() < kDownloadUrlBufferSize &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}
