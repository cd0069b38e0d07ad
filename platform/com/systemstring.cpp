/*
 * Allocates length-prefixed UTF-16 strings and converts them to and from UTF-8. One malloc block
 * holds the byte count, the characters and a terminating zero; the pointer handed out addresses
 * the first character, so measuring and freeing step back over the prefix. Both conversions work
 * by code point and replace malformed input one byte or one unit at a time instead of failing.
 */
#include "platform/com/systemstring.h"

#include "platform/win/profile/utf8encoding.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The length prefix holds the size in bytes, as a 32-bit number.
using Prefix = std::uint32_t;
// Doubled, this is 0xFFFFFFFC, so the byte count still fits the 32-bit prefix.
constexpr std::uint32_t kMaxLength = 0x7FFFFFFEu;
constexpr char32_t kReplacement = 0xFFFD;

// Valid only for a pointer from SysAllocStringLen; both callers rule out null first.
Prefix* prefixOf(BSTR text) {
    return reinterpret_cast<Prefix*>(text) - 1;
}

// The code point starting at text[i]; advances i past it. A byte that does not start a
// well-formed sequence yields the replacement character and is skipped alone.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text loses only its lead byte, so a final E2 82 gives
    // two replacements.
    if (i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms such as C0 80, values past the Unicode range, and encoded surrogates
    // such as ED A0 80.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return code;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
    if (length > kMaxLength)
        return nullptr;
    void* block = std::malloc(sizeof(Prefix) + (std::size_t{length} + 1) * sizeof(OLECHAR));
    if (!block)
        return nullptr;
    *static_cast<Prefix*>(block) = length * sizeof(OLECHAR);
    BSTR string = reinterpret_cast<BSTR>(static_cast<Prefix*>(block) + 1);
    if (text)
        std::memcpy(string, text, std::size_t{length} * sizeof(OLECHAR));
    else
        std::memset(string, 0, std::size_t{length} * sizeof(OLECHAR));
    string[length] = 0;
    return string;
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(prefixOf(text));
}

std::uint32_t SysStringLen(BSTR text) {
    return text ? *prefixOf(text) / sizeof(OLECHAR) : 0;
}

BSTR SysAllocStringFromUtf8(std::string_view text) {
    std::vector<OLECHAR> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = decodeUtf8(text, i);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
            units.push_back(static_cast<OLECHAR>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<OLECHAR>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<OLECHAR>(code));
        }
    }
    // Tested before the cast, which would cut a larger size down to a wrong length.
    if (units.size() > kMaxLength)
        return nullptr;
    return SysAllocStringLen(units.data(), static_cast<std::uint32_t>(units.size()));
}

std::string Utf8FromSysString(BSTR text) {
    std::string out;
    const std::uint32_t length = SysStringLen(text);
    for (std::uint32_t i = 0; i < length; ++i) {
        char32_t code = text[i];
        // A high surrogate pairs only with a low one inside the counted length: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        qv::win::appendUtf8(out, code);
    }
    return out;
}
